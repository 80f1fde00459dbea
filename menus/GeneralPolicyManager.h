// The link buttons: the privacy policy and the maker's page in the app store, both addresses
// built from the deployment settings only. The support button has nothing to open yet.
#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/ClassTable.h"

namespace brasvel {

class GeneralPolicyManager : public Behaviour {
  public:
    static void Describe(ClassTable<GeneralPolicyManager>& t) {
        t.Method("OpenPrivacyPolicy", &GeneralPolicyManager::OpenPrivacyPolicy)
            .Method("OpenStorePage", &GeneralPolicyManager::OpenStorePage)
            .Method("OpenSupport", &GeneralPolicyManager::OpenSupport);
    }

    void OpenPrivacyPolicy();
    void OpenStorePage();
    void OpenSupport() {}
};

}  // namespace brasvel
