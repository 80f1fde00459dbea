// The coin adder: the general way for any part of the game to give the player coins, reached
// through GlobalRefs once it has registered on its first frame. It adds to the balance as
// stored at the moment of the call, so other changes in the same frame are kept.
#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/ClassTable.h"

namespace brasvel {

class AddCoinsManager : public Behaviour {
  public:
    static void Describe(ClassTable<AddCoinsManager>& t) { t.Method<&AddCoinsManager::AddCoins>(); }

    void OnFirstFrame() override;
    void OnFrame() override;
    // A negative amount is refused: this adds coins, it never takes them.
    void AddCoins(int nrCoinsToAdd);

  private:
    int _totalNrOfCoins = 0;
};

}  // namespace brasvel
