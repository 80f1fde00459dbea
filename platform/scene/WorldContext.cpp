#include "platform/scene/WorldContext.h"

#include <stdexcept>
#include <string>

namespace brasvel {

WorldContext::~WorldContext() {
    // The last made first: a later object may use an earlier one while it ends.
    while (!entries_.empty()) {
        const Entry e = entries_.back();
        entries_.pop_back();
        e.destroy(e.object);
    }
}

void WorldContext::AlreadyThere(const std::type_info& key) {
    throw std::logic_error(std::string("the World already has one ") + key.name());
}

}  // namespace brasvel
