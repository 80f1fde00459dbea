#include "platform/scene/ComponentIndex.h"

#include <algorithm>

#include "platform/scene/Component.h"
#include "platform/scene/Entity.h"
#include "platform/scene/World.h"

namespace brasvel {

namespace {

bool Before(const ComponentIndex::Entry& e, uint64_t entityOrder, uint64_t componentOrder) {
    return e.entityOrder != entityOrder ? e.entityOrder < entityOrder
                                        : e.componentOrder < componentOrder;
}

}  // namespace

ComponentIndex::ComponentIndex() = default;
ComponentIndex::~ComponentIndex() = default;

const ComponentIndex::Entries& ComponentIndex::List(const std::type_info& type, Cast cast,
                                                    const World& world) {
    if (auto it = byQueryAddress_.find(&type); it != byQueryAddress_.end())
        return it->second->entries;
    if (auto it = byQuery_.find(type); it != byQuery_.end()) {
        byQueryAddress_.emplace(&type, it->second);
        return it->second->entries;
    }
    auto list = std::make_unique<TypeList>();
    list->cast = cast;
    world.ForEachEntity([&](Entity& e) {
        for (auto& c : e.Components())
            if (c->IsLive())
                if (void* typed = cast(*c))
                    list->entries.push_back({e.order_, c->order_, c.get(), typed});
    });
    TypeList& ref = *list;
    lists_.push_back(std::move(list));
    byQuery_.emplace(type, &ref);
    byQueryAddress_.emplace(&type, &ref);
    byClass_.clear();  // every class's memberships now lack the new list
    return ref.entries;
}

const std::vector<ComponentIndex::TypeList*>& ComponentIndex::ListsOf(Component& c) {
    auto [it, added] = byClass_.try_emplace(&typeid(c));
    if (added)
        for (auto& list : lists_)
            if (list->cast(c)) it->second.push_back(list.get());
    return it->second;
}

void ComponentIndex::BecameLive(Component& c) {
    if (lists_.empty()) return;
    const uint64_t eo = c.GetEntity().order_, co = c.order_;
    for (TypeList* list : ListsOf(c)) {
        Entries& v = list->entries;
        // Nearly always the newest: appended.
        auto pos =
            v.empty() || Before(v.back(), eo, co)
                ? v.end()
                : std::lower_bound(v.begin(), v.end(), std::pair{eo, co},
                                   [](const Entry& e, const std::pair<uint64_t, uint64_t>& k) {
                                       return Before(e, k.first, k.second);
                                   });
        if (pos != v.end() && pos->entityOrder == eo && pos->componentOrder == co) {
            if (!pos->component) --list->holes;
            pos->component = &c;
            pos->typed = list->cast(c);
            continue;
        }
        v.insert(pos, {eo, co, &c, list->cast(c)});
    }
}

void ComponentIndex::StoppedLive(Component& c) {
    if (lists_.empty()) return;
    const uint64_t eo = c.GetEntity().order_, co = c.order_;
    for (TypeList* list : ListsOf(c)) {
        Entries& v = list->entries;
        auto pos = std::lower_bound(v.begin(), v.end(), std::pair{eo, co},
                                    [](const Entry& e, const std::pair<uint64_t, uint64_t>& k) {
                                        return Before(e, k.first, k.second);
                                    });
        if (pos == v.end() || pos->component != &c) continue;
        pos->component = nullptr;
        pos->typed = nullptr;
        ++list->holes;
    }
}

void ComponentIndex::Compact() {
    for (auto& list : lists_) {
        if (list->holes == 0) continue;
        std::erase_if(list->entries, [](const Entry& e) { return e.component == nullptr; });
        list->holes = 0;
    }
}

}  // namespace brasvel
