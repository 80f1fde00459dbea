#include "platform/SceneLoader.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/AtomicFile.h"
#include "platform/Entity.h"
#include "platform/World.h"
#include "platform/audio/Audio.h"

namespace brasvel {

namespace {

// Far above any scene we ship; a bigger file is a mistake, not something to parse.
constexpr size_t kMaxFileBytes = 64 * 1024 * 1024;

struct LoadFailure {
    std::string message;
};

// One file being turned into entities: the id table for references, and the fields to set
// once every entity of the file exists.
}  // namespace

class SceneFileContext : public LoadContext {
  public:
    SceneFileContext(World& world, SceneLoader& loader, std::string file)
        : world_(world), loader_(loader), file_(std::move(file)) {}

    EntityRef FindEntity(std::string_view id, std::string& error) override {
        auto it = ids_.find(std::string(id));
        if (it == ids_.end()) {
            error = "no entity with id '" + std::string(id) + "'";
            return {};
        }
        if (it->second.generation == 0) {
            error = "entity id '" + std::string(id) + "' is not unique";
            return {};
        }
        return EntityRef(&world_, it->second);
    }
    TemplateRef LoadTemplate(std::string_view path, std::string& error) override {
        return TemplateRef{loader_.LoadTemplate(std::string(path), error)};
    }
    bool CheckAsset(std::string_view path, std::string& error) override {
        return loader_.CheckAssetPath(path, error);
    }

    [[noreturn]] void Fail(const std::string& entity, const std::string& what) {
        std::string where = file_;
        if (!entity.empty()) where += ", entity '" + entity + "'";
        throw LoadFailure{"Scene file error: " + where + ": " + what};
    }

    Entity& Build(const Json& j, Entity* parent, const std::string& parentPath) {
        if (!j.is_object()) Fail(parentPath, "an entity must be an object");
        // The type is checked before the value is taken: value() throws on a non-string.
        const auto nameField = j.find("name");
        if (nameField == j.end() || !nameField->is_string())
            Fail(parentPath.empty() ? "Entity" : parentPath + "/Entity",
                 "missing \"name\" (a string)");
        const std::string name = nameField->get<std::string>();
        const std::string path = parentPath.empty() ? name : parentPath + "/" + name;
        // One pass over the keys finds every known one (and the first unknown one), so each
        // value below is looked up once instead of by name again and again.
        enum Key {
            kName,
            kId,
            kTag,
            kActive,
            kPosition,
            kRotation,
            kScale,
            kComponents,
            kChildren
        };
        static constexpr std::string_view known[] = {"name",   "id",         "tag",
                                                     "active", "position",   "rotation",
                                                     "scale",  "components", "children"};
        const Json* at[std::size(known)] = {};
        for (auto& item : j.items()) {
            const std::string& key = item.key();
            const auto k = std::find(std::begin(known), std::end(known), key);
            if (k == std::end(known)) Fail(path, "unknown key \"" + key + "\"");
            at[k - std::begin(known)] = &item.value();
        }

        Entity& e = world_.NewEntity(name, parent, parent == nullptr);
        if (!parent) roots_.push_back(e.Id());
        if (const Json* tag = at[kTag]) {
            if (!tag->is_string()) Fail(path, "\"tag\": expected a string");
            e.SetTag(tag->get<std::string>());
        }
        if (const Json* active = at[kActive]) {
            if (!active->is_boolean()) Fail(path, "\"active\": expected true or false");
            e.activeSelf_ = active->get<bool>();
        }
        Placement& p = e.local_;
        ReadPlacement(at[kPosition], "position", p.position, path);
        if (const Json* rotation = at[kRotation]; rotation && rotation->is_number()) {
            float angle = 0;
            if (!ToFiniteFloat(*rotation, angle)) Fail(path, "\"rotation\": out of range");
            p.rotation = {0, 0, angle};
        } else
            ReadPlacement(rotation, "rotation", p.rotation, path);
        ReadPlacement(at[kScale], "scale", p.scale, path);

        std::string id = at[kId] && at[kId]->is_string() ? at[kId]->get<std::string>() : name;
        auto [it, inserted] = ids_.emplace(std::move(id), e.Id());
        if (!inserted) it->second = {};  // ambiguous: referring to it is an error

        if (const Json* components = at[kComponents]) {
            if (!components->is_array()) Fail(path, "\"components\": expected an array");
            for (auto& cj : *components) {
                const auto typeField = cj.find("type");  // end() for a non-object too
                if (!cj.is_object() || typeField == cj.end() || !typeField->is_string())
                    Fail(path, "a component needs a \"type\"");
                const std::string& type = typeField->get_ref<const std::string&>();
                const TypeInfo* info = world_.Types().Find(type);
                if (!info) Fail(path, "unknown component type \"" + type + "\"");
                auto owned = info->create();
                Component& c = *owned;
                e.components_.push_back(std::move(owned));
                world_.RegisterComponent(e, c, &info->name);
                if (const auto enabled = cj.find("enabled"); enabled != cj.end()) {
                    if (!enabled->is_boolean())
                        Fail(path, type + ".enabled: expected true or false");
                    c.enabled_ = enabled->get<bool>();
                }
                pending_.push_back({&c, info, &cj, path});
            }
        }
        if (const Json* children = at[kChildren]) {
            if (!children->is_array()) Fail(path, "\"children\": expected an array");
            for (auto& child : *children) Build(child, &e, path);
        }
        return e;
    }

    void SetFields() {
        for (auto& f : pending_) {
            for (auto& [key, value] : f.json->items()) {
                if (key == "type" || key == "enabled") continue;
                auto it = f.info->fields.find(key);
                if (it == f.info->fields.end())
                    Fail(f.path, f.info->name + " has no field \"" + key + "\"");
                if (auto err = it->second(*f.component, value, *this))
                    Fail(f.path, f.info->name + "." + key + ": " + *err);
            }
        }
        pending_.clear();
    }

    // Entities built by a failed load never ran a hook; free them quietly.
    void DiscardAll() {
        for (ObjectId id : roots_)
            if (Entity* e = world_.GetEntity(id)) world_.DestroyNow(*e);
        roots_.clear();
    }

  private:
    struct PendingFields {
        Component* component;
        const TypeInfo* info;
        const Json* json;
        std::string path;
    };

    void ReadPlacement(const Json* value, const char* key, Vec3& out, const std::string& path) {
        if (!value) return;
        const Json& v = *value;
        bool ok = v.is_array() && (v.size() == 2 || v.size() == 3);
        float xyz[3] = {out.x, out.y, out.z};
        for (size_t i = 0; ok && i < v.size(); ++i) ok = ToFiniteFloat(v[i], xyz[i]);
        if (!ok) Fail(path, std::string("\"") + key + "\": expected 2 or 3 numbers in range");
        out = {xyz[0], xyz[1], xyz[2]};
    }

    World& world_;
    SceneLoader& loader_;
    std::string file_;
    std::map<std::string, ObjectId> ids_;
    std::vector<PendingFields> pending_;
    std::vector<ObjectId> roots_;
};

namespace {}  // namespace

namespace {

// True when some value of the text sits inside more than `limit` arrays and objects. Only
// brackets outside strings count; a text that is not JSON is left for the parser to reject.
// Checked before parsing, so the parser needs no callback per token.
bool NestedDeeperThan(const std::string& text, int limit) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
            continue;
        }
        switch (c) {
            case ' ':
            case '\t':
            case '\n':
            case '\r':
            case ',':
            case ':':
                continue;
            case ']':
            case '}':
                --depth;
                continue;
            default:
                break;
        }
        // A value (or key) starts here, `depth` containers deep.
        if (depth > limit) return true;
        if (c == '[' || c == '{')
            ++depth;
        else if (c == '"')
            inString = true;
    }
    return false;
}

}  // namespace

std::optional<Json> SceneLoader::ParseBounded(const std::string& text, std::string& error) {
    if (NestedDeeperThan(text, kMaxJsonDepth)) {
        error = "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
        return std::nullopt;
    }
    try {
        return Json::parse(text);
    } catch (const Json::exception& e) {
        // parse_error for bad syntax, out_of_range for a number beyond a double.
        error = e.what();
        return std::nullopt;
    }
}

bool SceneLoader::CheckAssetPath(std::string_view rel, std::string& error) const {
    const std::filesystem::path p(rel);
    if (rel.empty() || p.is_absolute() || rel.find('\\') != std::string_view::npos) {
        error = "asset path '" + std::string(rel) + "' must be relative to the assets folder";
        return false;
    }
    for (auto& part : p)
        if (part == "..") {
            error = "asset path '" + std::string(rel) + "' leaves the assets folder";
            return false;
        }
    std::error_code ec;
    if (!std::filesystem::is_regular_file(world_.AssetsRoot() / p, ec) &&
        !SoundPathFound(world_.AssetsRoot(), p)) {
        error = "asset '" + std::string(rel) + "' does not exist";
        return false;
    }
    return true;
}

bool SceneLoader::ReadJsonFile(const std::string& rel, Json& out, std::string& error) const {
    std::string why;
    if (!CheckAssetPath(rel, why)) {
        error = "Scene file error: " + rel + ": " + why;
        return false;
    }
    std::error_code ec;
    const auto text = ReadWholeFile(world_.AssetsRoot() / rel, &ec, kMaxFileBytes);
    if (!text) {
        error = "Scene file error: " + rel + ": cannot read: " + ec.message();
        return false;
    }
    auto j = ParseBounded(*text, why);
    if (!j) {
        error = "Scene file error: " + rel + ": " + why;
        return false;
    }
    if (!j->is_object() || !(*j)["version"].is_number_integer() ||
        (*j)["version"].get<int>() != kFormatVersion) {
        error =
            "Scene file error: " + rel + ": needs \"version\": " + std::to_string(kFormatVersion);
        return false;
    }
    out = std::move(*j);
    return true;
}

std::shared_ptr<const Json> SceneLoader::SceneDocument(const std::string& rel, std::string& error) {
    // Kept parsed while the file stays the same (size and modification time), so reloading a
    // level costs no reading or parsing.
    std::error_code ec;
    const std::filesystem::path path = world_.AssetsRoot() / rel;
    const auto size = std::filesystem::file_size(path, ec);
    const auto time =
        ec ? std::filesystem::file_time_type{} : std::filesystem::last_write_time(path, ec);
    auto it = sceneFiles_.find(rel);
    if (!ec && it != sceneFiles_.end() && it->second.size == size && it->second.time == time)
        return it->second.doc;
    auto doc = std::make_shared<Json>();
    if (!ReadJsonFile(rel, *doc, error)) {
        if (it != sceneFiles_.end()) sceneFiles_.erase(it);
        return nullptr;
    }
    if (!doc->contains("entities") || !(*doc)["entities"].is_array()) {
        error = "Scene file error: " + rel + ": needs an \"entities\" array";
        return nullptr;
    }
    if (!ec) sceneFiles_.insert_or_assign(rel, ParsedScene{size, time, doc});
    return doc;
}

bool SceneLoader::InstantiateSceneFile(const std::string& rel, std::vector<ObjectId>& roots,
                                       std::string& error) {
    const std::shared_ptr<const Json> doc = SceneDocument(rel, error);
    if (!doc) return false;
    SceneFileContext ctx(world_, *this, rel);
    std::vector<Entity*> built;
    try {
        for (const Json& ej : doc->at("entities")) built.push_back(&ctx.Build(ej, nullptr, ""));
        ctx.SetFields();
    } catch (const LoadFailure& f) {
        error = f.message;
        ctx.DiscardAll();
        return false;
    }
    for (Entity* e : built) roots.push_back(e->Id());
    return true;
}

Entity* SceneLoader::InstantiateTemplate(const TemplateData& data, Entity* parent,
                                         std::string& error) {
    SceneFileContext ctx(world_, *this, data.file);
    Entity* root = nullptr;
    try {
        root = &ctx.Build(data.entity, nullptr, "");
        ctx.SetFields();
    } catch (const LoadFailure& f) {
        error = f.message;
        ctx.DiscardAll();
        return nullptr;
    }
    if (parent) {
        root->parent_ = parent->Id();
        parent->children_.push_back(root->Id());
    }
    return root;
}

std::shared_ptr<const TemplateData> SceneLoader::LoadTemplate(const std::string& rel,
                                                              std::string& error) {
    if (auto it = templates_.find(rel); it != templates_.end()) return it->second;
    if (std::find(templatesInProgress_.begin(), templatesInProgress_.end(), rel) !=
        templatesInProgress_.end()) {
        error = "template '" + rel + "' contains itself";
        return nullptr;
    }
    Json j;
    if (!ReadJsonFile(rel, j, error)) return nullptr;
    if (!j.contains("entity") || !j["entity"].is_object()) {
        error = "Scene file error: " + rel + ": a template needs an \"entity\" object";
        return nullptr;
    }
    auto data = std::make_shared<TemplateData>(TemplateData{rel, std::move(j["entity"])});
    // Check it once by building a staged copy and throwing it away.
    templatesInProgress_.push_back(rel);
    Entity* probe = InstantiateTemplate(*data, nullptr, error);
    templatesInProgress_.pop_back();
    if (!probe) return nullptr;
    world_.DestroyNow(*probe);
    templates_[rel] = data;
    return data;
}

}  // namespace brasvel
