// The World's lists of live components by type, so a system finds its renderers, canvases or
// cameras without walking every entity. A list is made on its first query and then kept in
// step as components become live and stop being live; it holds them in creation order (the
// entity's, then the component's within it), the order in which a walk of the world met them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace brasvel {

class Component;
class World;

class ComponentIndex {
  public:
    struct Entry {
        uint64_t entityOrder;
        uint64_t componentOrder;
        Component* component;  // null once it stopped being live (swept by Compact)
        void* typed;           // the same object as the queried type
    };
    using Entries = std::vector<Entry>;
    using Cast = void* (*)(Component&);

    ComponentIndex();
    ~ComponentIndex();

    // The live components that `cast` accepts, for the query type `type`.
    const Entries& List(const std::type_info& type, Cast cast, const World& world);
    void BecameLive(Component& c);
    void StoppedLive(Component& c);
    // Drops the entries of components that stopped being live. Never called during a walk.
    void Compact();

  private:
    struct TypeList {
        Cast cast;
        Entries entries;
        size_t holes = 0;
    };
    // The lists a concrete class belongs to, worked out once per class and list.
    const std::vector<TypeList*>& ListsOf(Component& c);

    std::vector<std::unique_ptr<TypeList>> lists_;
    std::unordered_map<std::type_index, TypeList*> byQuery_;
    // The same lists by the address of the type's identity object (a pointer hash, not a
    // hash of the type's name): `All<Camera>()` and the like run every frame.
    std::unordered_map<const std::type_info*, TypeList*> byQueryAddress_;
    // Keyed by the class's type_info object: hashing its address is cheap, and should one class
    // have two such objects, each simply gets its own (equal) entry.
    std::unordered_map<const std::type_info*, std::vector<TypeList*>> byClass_;
};

// A view of one live list as T*. It reads the list as it is at each step, so it stays safe when
// components become live or stop during the walk (those may or may not be visited).
template <class T>
class LiveList {
  public:
    explicit LiveList(const ComponentIndex::Entries& entries) : entries_(&entries) {}

    class iterator {
      public:
        iterator(const ComponentIndex::Entries* e, size_t i) : entries_(e), i_(i) { Skip(); }
        T* operator*() const { return static_cast<T*>((*entries_)[i_].typed); }
        iterator& operator++() {
            ++i_;
            Skip();
            return *this;
        }
        bool operator==(const iterator& o) const {
            return Done() == o.Done() && (Done() || i_ == o.i_);
        }

      private:
        bool Done() const { return i_ >= entries_->size(); }
        void Skip() {
            while (!Done() && !(*entries_)[i_].component) ++i_;
        }
        const ComponentIndex::Entries* entries_;
        size_t i_;
    };

    iterator begin() const { return {entries_, 0}; }
    iterator end() const { return {entries_, static_cast<size_t>(-1)}; }
    bool empty() const { return begin() == end(); }
    T* First() const { return empty() ? nullptr : *begin(); }
    size_t Count() const {
        size_t n = 0;
        for (auto it = begin(); it != end(); ++it) ++n;
        return n;
    }
    // A copy, for walks that may add or remove many.
    std::vector<T*> ToVector() const {
        std::vector<T*> out;
        for (T* t : *this) out.push_back(t);
        return out;
    }

  private:
    const ComponentIndex::Entries* entries_;
};

}  // namespace brasvel
