#include "platform/ui/Animator.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Entity.h"
#include "platform/scene/World.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiMeshGraphic.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiText.h"

namespace brasvel {

namespace {

constexpr const char* kProperties[] = {"x", "y", "scaleX", "scaleY", "alpha",
                                       "r", "g", "b",      "active"};

FieldError ReadTrack(const Json& j, AnimationTrack& out) {
    if (!j.is_object()) return "a track is an object";
    for (auto& [key, value] : j.items())
        if (key != "path" && key != "property" && key != "keys")
            return "a track has no key \"" + key + "\"";
    if (j.contains("path")) {
        if (!j["path"].is_string()) return "a track's path is a string";
        out.path = j["path"].get<std::string>();
    }
    if (!j.contains("property") || !j["property"].is_string())
        return "a track needs a \"property\"";
    out.property = j["property"].get<std::string>();
    if (std::find(std::begin(kProperties), std::end(kProperties), out.property) ==
        std::end(kProperties))
        return "unknown animated property \"" + out.property + "\"";
    if (!j.contains("keys") || !j["keys"].is_array() || j["keys"].empty())
        return "a track needs \"keys\": [[time, value], ...]";
    for (const Json& k : j["keys"]) {
        if (!k.is_array() || k.size() != 2 || !k[0].is_number() || !k[1].is_number())
            return "a key is [time, value]";
        out.keys.push_back({k[0].get<float>(), k[1].get<float>()});
    }
    std::stable_sort(out.keys.begin(), out.keys.end(),
                     [](auto& a, auto& b) { return a.first < b.first; });
    return std::nullopt;
}

// Linear between keys, held before the first and after the last. Active flags step instead:
// each key holds until the next.
float Sample(const AnimationTrack& track, float t, bool stepped) {
    const auto& k = track.keys;
    if (t <= k.front().first) return k.front().second;
    if (t >= k.back().first) return k.back().second;
    auto next = std::upper_bound(k.begin(), k.end(), t,
                                 [](float v, const auto& key) { return v < key.first; });
    auto prev = next - 1;
    if (stepped) return prev->second;
    const float span = next->first - prev->first;
    const float f = span > 0 ? (t - prev->first) / span : 1.0f;
    return Lerp(prev->second, next->second, f);
}

void SetChannel(Color& c, const std::string& property, float v) {
    if (property == "alpha")
        c.a = v;
    else if (property == "r")
        c.r = v;
    else if (property == "g")
        c.g = v;
    else
        c.b = v;
}

template <class T>
ObjectId IdOf(const Entity& e) {
    const T* c = e.Get<T>();
    return c ? c->Id() : ObjectId{};
}

// The component behind a binding's id; the id was taken from a T, and ids are never reused.
template <class T>
T* Bound(World& world, ObjectId id) {
    return id.IsNull() ? nullptr : static_cast<T*>(world.GetComponent(id));
}

}  // namespace

FieldError FieldCodec<AnimationClip>::Read(const Json& j, AnimationClip& out, LoadContext&) {
    if (!j.is_object()) return "a clip is an object";
    for (auto& [key, value] : j.items())
        if (key != "name" && key != "trigger" && key != "duration" && key != "loop" &&
            key != "tracks")
            return "a clip has no key \"" + key + "\"";
    if (!j.contains("name") || !j["name"].is_string() || j["name"].get<std::string>().empty())
        return "a clip needs a \"name\"";
    out = AnimationClip{};
    out.name = j["name"].get<std::string>();
    if (j.contains("trigger")) {
        if (!j["trigger"].is_string()) return "clip '" + out.name + "': trigger is a name";
        out.trigger = j["trigger"].get<std::string>();
    }
    if (j.contains("duration")) {
        if (!j["duration"].is_number() || j["duration"].get<float>() < 0 ||
            !std::isfinite(j["duration"].get<float>()))
            return "clip '" + out.name + "': duration is a number of seconds, 0 or more";
        out.duration = j["duration"].get<float>();
    }
    if (j.contains("loop")) {
        if (!j["loop"].is_boolean()) return "clip '" + out.name + "': loop is true or false";
        out.loop = j["loop"].get<bool>();
    }
    if (j.contains("tracks")) {
        if (!j["tracks"].is_array()) return "clip '" + out.name + "': tracks is an array";
        for (size_t i = 0; i < j["tracks"].size(); ++i) {
            AnimationTrack track;
            if (auto err = ReadTrack(j["tracks"][i], track))
                return "clip '" + out.name + "', track " + std::to_string(i) + ": " + *err;
            out.tracks.push_back(std::move(track));
        }
    }
    return std::nullopt;
}

bool Animator::SetTrigger(const std::string& trigger) {
    if (trigger.empty()) return false;
    for (const AnimationClip& clip : Clips)
        if (clip.trigger == trigger) return Play(clip.name);
    return false;
}

bool Animator::Play(const std::string& clipName) {
    const AnimationClip* clip = Find(clipName);
    if (!clip) return false;
    current_ = clip->name;
    time_ = 0;
    playing_ = true;
    Bind(*clip);
    if (IsLive()) {
        pendingStart_ = false;
        Apply(*clip);
    } else {
        // Starts when the animator becomes live, in place of its default clip.
        pendingStart_ = true;
    }
    return true;
}

bool Animator::Rewind() {
    const AnimationClip* clip = Find(current_);
    if (!clip) return false;
    time_ = 0;
    playing_ = false;
    pendingStart_ = false;
    Apply(*clip);
    return true;
}

void Animator::OnEnable() {
    if (pendingStart_) {
        pendingStart_ = false;
        if (const AnimationClip* clip = Find(current_)) Apply(*clip);
        return;
    }
    if (!DefaultClip.empty()) Play(DefaultClip);
}

void Animator::Advance(float dt) {
    if (!playing_ || !IsLive()) return;
    const AnimationClip* clip = Find(current_);
    if (!clip) {
        playing_ = false;
        return;
    }
    time_ += std::max(0.0f, dt);
    if (time_ >= clip->duration) {
        if (clip->loop && clip->duration > 0) {
            time_ = std::fmod(time_, clip->duration);
        } else {
            time_ = clip->duration;
            playing_ = false;  // the last values stay
        }
    }
    Apply(*clip);
}

const AnimationClip* Animator::Find(const std::string& clipName) const {
    for (const AnimationClip& clip : Clips)
        if (clip.name == clipName) return &clip;
    return nullptr;
}

Animator::Binding Animator::BindTrack(const AnimationTrack& track) const {
    Binding b;
    Entity* target = &GetEntity();
    if (!track.path.empty()) target = target->FindChild(track.path).Get();
    if (!target) return b;  // a missing child is skipped, like a missing binding
    b.entity = target->Id();
    b.rect = IdOf<UiRect>(*target);
    b.image = IdOf<UiImage>(*target);
    b.text = IdOf<UiText>(*target);
    b.mesh = IdOf<UiMeshGraphic>(*target);
    b.sprite = IdOf<SpriteRenderer>(*target);
    return b;
}

void Animator::Bind(const AnimationClip& clip) {
    bindings_.clear();
    for (const AnimationTrack& track : clip.tracks) bindings_.push_back(BindTrack(track));
}

void Animator::Apply(const AnimationClip& clip) {
    World& world = GetWorld();
    if (bindings_.size() != clip.tracks.size()) Bind(clip);
    for (size_t i = 0; i < clip.tracks.size(); ++i) {
        const AnimationTrack& track = clip.tracks[i];
        if (track.keys.empty()) continue;
        Binding& b = bindings_[i];
        Entity* e = world.GetEntity(b.entity);
        if (!e) {
            b = BindTrack(track);
            if (!(e = world.GetEntity(b.entity))) continue;
        }
        const std::string& property = track.property;
        const bool stepped = property == "active";
        const float v = Sample(track, time_, stepped);
        if (property == "x" || property == "y") {
            const bool isX = property == "x";
            if (UiRect* r = Bound<UiRect>(world, b.rect)) {
                (isX ? r->Position.x : r->Position.y) = v;
            } else {
                Vec3 p = e->LocalPosition();
                (isX ? p.x : p.y) = v;
                e->SetLocalPosition(p);
            }
        } else if (property == "scaleX" || property == "scaleY") {
            Vec3 s = e->LocalScale();
            (property == "scaleX" ? s.x : s.y) = v;
            e->SetLocalScale(s);
        } else if (stepped) {
            e->SetActive(v >= 0.5f);
        } else {
            if (auto* c = Bound<UiImage>(world, b.image)) SetChannel(c->Tint, property, v);
            if (auto* c = Bound<UiText>(world, b.text)) SetChannel(c->Tint, property, v);
            if (auto* c = Bound<UiMeshGraphic>(world, b.mesh)) SetChannel(c->Tint, property, v);
            if (auto* c = Bound<SpriteRenderer>(world, b.sprite)) SetChannel(c->Tint, property, v);
        }
    }
}

}  // namespace brasvel
