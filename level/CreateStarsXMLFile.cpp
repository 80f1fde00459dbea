#include "level/CreateStarsXMLFile.h"

#include <string>

#include "frame/PrefKeys.h"
#include "level/StarsFile.h"
#include "platform/Log.h"
#include "platform/PreferencesStore.h"
#include "platform/World.h"

namespace brasvel {

void CreateStarsXMLFile::OnFirstFrame() {
    if (Prefs().GetInt(PrefKeys::StarsXmlCreated, 0) != 0) return;
    StarsFile file;
    file.MakeInitial();
    std::string error;
    // On failure the flag stays 0, so the next start tries again.
    if (!file.Save(StarsFile::PathIn(GetWorld().DataDir()), error)) {
        Log().Write("Stars file not created: " + error);
        return;
    }
    Prefs().SetInt(PrefKeys::StarsXmlCreated, 1);
    Log().Write("File Created!");
}

}  // namespace brasvel
