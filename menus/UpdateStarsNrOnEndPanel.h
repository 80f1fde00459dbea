// The win panel's star row: at the panel's first frame the won stars get the full-star picture,
// then the slots of "StarsContainer" appear one by one, 0.3 s of scaled time apart, each won
// one with its effect switched on and a "GainStar1". A count above the slots shows every slot
// won; a row with fewer slots than three reveals the slots it has.
#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/ClassTable.h"
#include "platform/scene/Refs.h"

namespace brasvel {

class UpdateStarsNrOnEndPanel : public Behaviour {
  public:
    AssetPath FullStarImage;

    static void Describe(ClassTable<UpdateStarsNrOnEndPanel>& t) {
        t.Field<&UpdateStarsNrOnEndPanel::FullStarImage>()
            .Routine<&UpdateStarsNrOnEndPanel::EnableStars>();
    }

    void OnFirstFrame() override;
    Task EnableStars();

    static constexpr float kRevealInterval = 0.3f;

  private:
    void UpdateStarsImage();
    // The slots that exist, at most _totalNrOfStars, and the won stars among them.
    int SlotCount() const;
    int WonCount() const;

    int _starNumber = 0;
    int _totalNrOfStars = 3;
};

}  // namespace brasvel
