// The objects a World has one of each: shared flags of the game's classes, tables read at
// start-up, outside-service clients and the engine's systems. Each is kept under one key type,
// owned here, and ends with its World (the last made first), so two Worlds never share one.
//   Emplace<K>(...)  makes the one K (or adopts an object of a class derived from K); a second
//                    one of the same key is a mistake and throws.
//   Find<K>()        the one K, or null.
//   Get<K>()         the one K, made with its defaults on first use (shared flags).
// An object is found by the key it was emplaced under, never by a base or derived class: a
// client of an outside service goes in under its interface (Emplace<GameServices>(...)).
#pragma once

#include <concepts>
#include <memory>
#include <typeinfo>
#include <utility>
#include <vector>

namespace brasvel {

class WorldContext {
  public:
    WorldContext() = default;
    WorldContext(const WorldContext&) = delete;
    WorldContext& operator=(const WorldContext&) = delete;
    ~WorldContext();

    template <class K, class... Args>
    requires std::constructible_from<K, Args...> K& Emplace(Args&&... args) {
        return Adopt<K>(std::make_unique<K>(std::forward<Args>(args)...));
    }
    template <class K = void, class D>
    requires(std::same_as<K, void> ||
             std::derived_from<D, K>) auto& Emplace(std::unique_ptr<D> object) {
        using Key = std::conditional_t<std::same_as<K, void>, D, K>;
        return Adopt<Key>(std::unique_ptr<Key>(std::move(object)));
    }

    template <class K>
    K* Find() const {
        for (const Entry& e : entries_)
            if (e.key == &typeid(K)) return static_cast<K*>(e.object);
        return nullptr;
    }

    template <class K>
    requires std::default_initializable<K> K& Get() {
        if (K* found = Find<K>()) return *found;
        return Adopt<K>(std::make_unique<K>());
    }

  private:
    struct Entry {
        const std::type_info* key;
        void* object;
        void (*destroy)(void*);
    };

    template <class K>
    K& Adopt(std::unique_ptr<K> object) {
        if (Find<K>()) AlreadyThere(typeid(K));
        K* raw = object.release();
        entries_.push_back({&typeid(K), raw, [](void* p) { delete static_cast<K*>(p); }});
        return *raw;
    }
    [[noreturn]] static void AlreadyThere(const std::type_info& key);

    // A few dozen keys at most, compared by the address of the type's identity object: a walk
    // of one contiguous list beats a hash table's bucket chase, and behaviours reach their
    // flags every frame.
    std::vector<Entry> entries_;
};

}  // namespace brasvel
