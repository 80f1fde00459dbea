// The link buttons: the privacy policy and the maker's page in the app store, both addresses
// built from the deployment settings only. The support button has nothing to open yet.
#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/ClassTable.h"

namespace brasvel {

class GeneralPolicyManager : public Behaviour {
  public:
    static void Describe(ClassTable<GeneralPolicyManager>& t) {
        t.Method<&GeneralPolicyManager::OpenPrivacyPolicy>()
            .Method<&GeneralPolicyManager::OpenStorePage>()
            .Method<&GeneralPolicyManager::OpenSupport>();
    }

    void OpenPrivacyPolicy();
    void OpenStorePage();
    void OpenSupport() {}
};

}  // namespace brasvel
