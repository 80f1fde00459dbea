// The level-select screen's reader of the star record file: fills the star images of the
// level buttons, mirrors the total into "TotalNumberOfStars" and reports the star
// achievements. Reads nothing until the file has been created.
#pragma once

#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/scene/ClassTable.h"
#include "platform/scene/Refs.h"
#include "platform/ui/UiButton.h"

namespace brasvel {

class StarsXML : public Behaviour {
  public:
    AssetPath FullStarImage;
    // One per level entry, in level order; each carries a LevelSelector. Entries may be unset.
    std::vector<Ref<UiButton>> LevelButtons;

  private:
    int _totalNumberOfStarsGained = 0;

  private:
    int _fileStarsCreated = 0;
    // Three times the number of level entries in the file. Only this class reads it (and it
    // clears it on every first frame), so it is its own field rather than a shared flag.
    int _totalExistentStars = 0;

  public:
    int TotalExistentStars() const { return _totalExistentStars; }

  public:
    static void Describe(ClassTable<StarsXML>& t) {
        t.Field<&StarsXML::FullStarImage>()
            .Field<&StarsXML::LevelButtons>()
            .Method<&StarsXML::ReadXMLFile>();
    }

    void OnFirstFrame() override;
    void ReadXMLFile();

  private:
    void CheckStarsAchievements();
};

}  // namespace brasvel
