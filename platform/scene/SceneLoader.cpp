#include "platform/scene/SceneLoader.h"

#include <algorithm>

#include "platform/environment/SoundFiles.h"
#include "platform/io/JsonDocument.h"
#include "platform/scene/Entity.h"
#include "platform/scene/World.h"

namespace brasvel {

namespace {

struct LoadFailure {
    std::string message;
};

[[noreturn]] void Fail(const std::string& file, const std::string& entity,
                       const std::string& what) {
    std::string where = file;
    if (!entity.empty()) where += ", entity '" + entity + "'";
    throw LoadFailure{"Scene file error: " + where + ": " + what};
}

}  // namespace

// A file's entities checked and decoded once: everything that depends only on the text and
// the registered types (names, placements, component types, which setter each field goes
// to). Building a copy from it repeats none of the key lookups, string compares and number
// conversions. Field values stay JSON: reading them may depend on other files (templates,
// assets), so the setters run at every build, in the file's order.
struct ScenePlan {
    struct EntityPlan {
        std::string name;
        std::string path;  // for messages: names from the root down
        int parent = -1;   // index into entities, -1 for a root
        bool hasTag = false;
        bool active = true;
        std::string tag;
        Placement local;
        uint32_t firstComponent = 0, componentCount = 0;
    };
    struct ComponentPlan {
        const TypeInfo* info = nullptr;
        uint32_t entity = 0;
        int enabled = -1;  // -1 when the file does not say
        uint32_t firstField = 0, fieldCount = 0;
    };
    struct FieldPlan {
        const std::string* key;
        const TypeInfo::FieldSetter* set;  // null: the type has no such field
        const Json* value;
    };

    std::shared_ptr<const Json> doc;  // owns every Json the plan points into
    uint64_t typesGeneration = 0;
    std::vector<EntityPlan> entities;  // in creation order (depth first)
    std::vector<ComponentPlan> components;
    std::vector<FieldPlan> fields;
    // Id (or name) to entity index; -1 when two entities share it.
    std::map<std::string, int, std::less<>> ids;
};

namespace {

// Reads a file's entities into a plan; throws LoadFailure on the first problem, checked in the
// same order as the entities are built.
class PlanCompiler {
  public:
    PlanCompiler(const TypeRegistry& types, const std::string& file, ScenePlan& plan)
        : types_(types), file_(file), plan_(plan) {}

    void AddEntity(const Json& j, int parent, const std::string& parentPath) {
        if (!j.is_object()) Fail(parentPath, "an entity must be an object");
        // The type is checked before the value is taken: value() throws on a non-string.
        const auto nameField = j.find("name");
        if (nameField == j.end() || !nameField->is_string())
            Fail(parentPath.empty() ? "Entity" : parentPath + "/Entity",
                 "missing \"name\" (a string)");
        const std::string& name = nameField->get_ref<const std::string&>();
        std::string path = parentPath.empty() ? name : parentPath + "/" + name;
        // One pass over the keys finds every known one (and the first unknown one).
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

        if (plan_.entities.size() >= SceneLoader::kMaxEntities)
            Fail(path, "more than " + std::to_string(SceneLoader::kMaxEntities) +
                           " entities in one file");
        const int index = static_cast<int>(plan_.entities.size());
        plan_.entities.emplace_back();
        // By index from here: children below add entities and move the vector.
        auto e = [this, index]() -> ScenePlan::EntityPlan& { return plan_.entities[index]; };
        e().name = name;
        e().parent = parent;
        if (const Json* tag = at[kTag]) {
            if (!tag->is_string()) Fail(path, "\"tag\": expected a string");
            e().hasTag = true;
            e().tag = tag->get<std::string>();
        }
        if (const Json* active = at[kActive]) {
            if (!active->is_boolean()) Fail(path, "\"active\": expected true or false");
            e().active = active->get<bool>();
        }
        Placement& p = e().local;
        ReadPlacement(at[kPosition], "position", p.position, path);
        if (const Json* rotation = at[kRotation]; rotation && rotation->is_number()) {
            float angle = 0;
            if (!ToFiniteFloat(*rotation, angle)) Fail(path, "\"rotation\": out of range");
            p.rotation = {0, 0, angle};
        } else
            ReadPlacement(rotation, "rotation", p.rotation, path);
        ReadPlacement(at[kScale], "scale", p.scale, path);

        const std::string& id =
            at[kId] && at[kId]->is_string() ? at[kId]->get_ref<const std::string&>() : name;
        auto [it, inserted] = plan_.ids.emplace(id, index);
        if (!inserted) it->second = -1;  // ambiguous: referring to it is an error

        e().firstComponent = static_cast<uint32_t>(plan_.components.size());
        if (const Json* components = at[kComponents]) {
            if (!components->is_array()) Fail(path, "\"components\": expected an array");
            for (auto& cj : *components) AddComponent(cj, index, path);
        }
        e().componentCount = static_cast<uint32_t>(plan_.components.size()) - e().firstComponent;
        e().path = path;
        if (const Json* children = at[kChildren]) {
            if (!children->is_array()) Fail(path, "\"children\": expected an array");
            for (auto& child : *children) AddEntity(child, index, path);
        }
    }

  private:
    void AddComponent(const Json& cj, int entity, const std::string& path) {
        const auto typeField = cj.find("type");  // end() for a non-object too
        if (!cj.is_object() || typeField == cj.end() || !typeField->is_string())
            Fail(path, "a component needs a \"type\"");
        const std::string& type = typeField->get_ref<const std::string&>();
        const TypeInfo* info = types_.Find(type);
        if (!info) Fail(path, "unknown component type \"" + type + "\"");
        ScenePlan::ComponentPlan c;
        c.info = info;
        c.entity = static_cast<uint32_t>(entity);
        if (const auto enabled = cj.find("enabled"); enabled != cj.end()) {
            if (!enabled->is_boolean()) Fail(path, type + ".enabled: expected true or false");
            c.enabled = enabled->get<bool>() ? 1 : 0;
        }
        // A missing field is reported when the fields are set, in the file's order, so the
        // first problem named is the same whichever kind it is.
        c.firstField = static_cast<uint32_t>(plan_.fields.size());
        for (auto& [key, value] : cj.items()) {
            if (key == "type" || key == "enabled") continue;
            const auto field = info->fields.find(key);
            plan_.fields.push_back(
                {&key, field == info->fields.end() ? nullptr : &field->second, &value});
        }
        c.fieldCount = static_cast<uint32_t>(plan_.fields.size()) - c.firstField;
        plan_.components.push_back(c);
    }

    void ReadPlacement(const Json* value, const char* key, Vec3& out, const std::string& path) {
        if (!value) return;
        const Json& v = *value;
        bool ok = v.is_array() && (v.size() == 2 || v.size() == 3);
        float xyz[3] = {out.x, out.y, out.z};
        for (size_t i = 0; ok && i < v.size(); ++i) ok = ToFiniteFloat(v[i], xyz[i]);
        if (!ok) Fail(path, std::string("\"") + key + "\": expected 2 or 3 numbers in range");
        out = {xyz[0], xyz[1], xyz[2]};
    }

    [[noreturn]] void Fail(const std::string& entity, const std::string& what) {
        brasvel::Fail(file_, entity, what);
    }

    const TypeRegistry& types_;
    const std::string& file_;
    ScenePlan& plan_;
};

// The plan of one entity tree (a template) or of a scene file's entity list.
std::shared_ptr<ScenePlan> NewPlan(const TypeRegistry& types, std::shared_ptr<const Json> doc) {
    auto plan = std::make_shared<ScenePlan>();
    plan->doc = std::move(doc);
    plan->typesGeneration = types.Generation();
    return plan;
}

}  // namespace

// One copy of a plan being built: the entities made so far (for references by id) and the
// roots to take down if a field cannot be set.
class SceneFileContext : public LoadContext {
  public:
    SceneFileContext(World& world, SceneLoader& loader, const std::string& file,
                     const ScenePlan& plan)
        : world_(world), loader_(loader), file_(file), plan_(plan) {}

    EntityRef FindEntity(std::string_view id, std::string& error) override {
        auto it = plan_.ids.find(id);
        if (it == plan_.ids.end()) {
            error = "no entity with id '" + std::string(id) + "'";
            return {};
        }
        if (it->second < 0) {
            error = "entity id '" + std::string(id) + "' is not unique";
            return {};
        }
        return EntityRef(&world_, built_[it->second].second);
    }
    TemplateRef LoadTemplate(std::string_view path, std::string& error) override {
        return TemplateRef{loader_.LoadTemplate(std::string(path), error)};
    }
    bool CheckAsset(std::string_view path, std::string& error) override {
        return loader_.CheckAssetPath(path, error);
    }

    // Makes every entity and component, staged, then sets the fields once all of them exist
    // (a field may refer to any entity of the file). Throws LoadFailure.
    void Build() {
        const size_t n = plan_.entities.size();
        built_.reserve(n);
        components_.reserve(plan_.components.size());
        for (size_t i = 0; i < n; ++i) {
            const ScenePlan::EntityPlan& ep = plan_.entities[i];
            Entity* parent = ep.parent < 0 ? nullptr : built_[ep.parent].first;
            Entity& e = world_.NewEntity(ep.name, parent, parent == nullptr);
            built_.push_back({&e, e.Id()});
            if (!parent) roots_.push_back(e.Id());
            if (ep.hasTag) e.SetTag(ep.tag);
            e.activeSelf_ = ep.active;
            e.local_ = ep.local;
            for (uint32_t k = 0; k < ep.componentCount; ++k) {
                const ScenePlan::ComponentPlan& cp = plan_.components[ep.firstComponent + k];
                auto owned = cp.info->create(e);
                Component& c = *owned;
                e.components_.push_back(std::move(owned));
                world_.RegisterComponent(e, c, &cp.info->name);
                if (cp.enabled >= 0) c.enabled_ = cp.enabled != 0;
                components_.push_back(&c);
            }
        }
        for (size_t k = 0; k < components_.size(); ++k) {
            const ScenePlan::ComponentPlan& cp = plan_.components[k];
            const std::string& path = plan_.entities[cp.entity].path;
            for (uint32_t f = 0; f < cp.fieldCount; ++f) {
                const ScenePlan::FieldPlan& fp = plan_.fields[cp.firstField + f];
                if (!fp.set) Fail(file_, path, cp.info->name + " has no field \"" + *fp.key + "\"");
                if (auto err = (*fp.set)(*components_[k], *fp.value, *this))
                    Fail(file_, path, cp.info->name + "." + *fp.key + ": " + *err);
            }
        }
    }

    // The first entity made (a template's root) and the roots, in the file's order.
    Entity& First() const { return *built_.front().first; }
    const std::vector<ObjectId>& Roots() const { return roots_; }

    // Entities built by a failed load never ran a hook; free them quietly.
    void DiscardAll() {
        for (ObjectId id : roots_)
            if (Entity* e = world_.GetEntity(id)) world_.DestroyNow(*e);
        roots_.clear();
    }

  private:
    World& world_;
    SceneLoader& loader_;
    const std::string& file_;
    const ScenePlan& plan_;
    std::vector<std::pair<Entity*, ObjectId>> built_;  // by plan index
    std::vector<Component*> components_;               // by plan index
    std::vector<ObjectId> roots_;
};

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
    constexpr JsonDocument::Format kFormat{kFormatVersion, kMaxFileBytes, kMaxJsonDepth, false};
    auto doc = JsonDocument::Read(world_.AssetsRoot() / rel, rel, kFormat, why);
    if (!doc) {
        error = "Scene file error: " + rel + ": " + why;
        return false;
    }
    out = std::move(doc->Root());
    return true;
}

std::shared_ptr<const ScenePlan> SceneLoader::ScenePlanOf(const std::string& rel,
                                                          std::string& error) {
    // Kept parsed and planned while the file stays the same (size and modification time), so
    // reloading a level costs no reading, parsing or checking.
    std::error_code ec;
    const std::filesystem::path path = world_.AssetsRoot() / rel;
    const auto size = std::filesystem::file_size(path, ec);
    const auto time =
        ec ? std::filesystem::file_time_type{} : std::filesystem::last_write_time(path, ec);
    auto it = sceneFiles_.find(rel);
    std::shared_ptr<const Json> doc;
    if (!ec && it != sceneFiles_.end() && it->second.size == size && it->second.time == time) {
        const auto& plan = it->second.plan;
        if (plan && plan->typesGeneration == world_.Types().Generation()) return plan;
        doc = it->second.doc;
    } else {
        auto read = std::make_shared<Json>();
        if (!ReadJsonFile(rel, *read, error)) {
            if (it != sceneFiles_.end()) sceneFiles_.erase(it);
            return nullptr;
        }
        if (!read->contains("entities") || !(*read)["entities"].is_array()) {
            error = "Scene file error: " + rel + ": needs an \"entities\" array";
            return nullptr;
        }
        doc = std::move(read);
        it = ec ? sceneFiles_.end()
                : sceneFiles_.insert_or_assign(rel, ParsedScene{size, time, doc, nullptr}).first;
    }
    std::shared_ptr<ScenePlan> plan = NewPlan(world_.Types(), doc);
    try {
        PlanCompiler compiler(world_.Types(), rel, *plan);
        for (const Json& ej : doc->at("entities")) compiler.AddEntity(ej, -1, "");
    } catch (const LoadFailure& f) {
        error = f.message;
        return nullptr;
    }
    if (it != sceneFiles_.end()) it->second.plan = plan;
    return plan;
}

std::shared_ptr<const ScenePlan> SceneLoader::TemplatePlan(const TemplateData& data,
                                                           std::shared_ptr<const Json> owner,
                                                           std::string& error) const {
    std::shared_ptr<ScenePlan> plan = NewPlan(world_.Types(), std::move(owner));
    try {
        PlanCompiler(world_.Types(), data.file, *plan).AddEntity(data.entity, -1, "");
    } catch (const LoadFailure& f) {
        error = f.message;
        return nullptr;
    }
    return plan;
}

bool SceneLoader::InstantiateSceneFile(const std::string& rel, std::vector<ObjectId>& roots,
                                       std::string& error) {
    const std::shared_ptr<const ScenePlan> plan = ScenePlanOf(rel, error);
    if (!plan) return false;
    SceneFileContext ctx(world_, *this, rel, *plan);
    try {
        ctx.Build();
    } catch (const LoadFailure& f) {
        error = f.message;
        ctx.DiscardAll();
        return false;
    }
    roots.insert(roots.end(), ctx.Roots().begin(), ctx.Roots().end());
    return true;
}

Entity* SceneLoader::BuildTemplate(const ScenePlan& plan, const std::string& file, Entity* parent,
                                   std::string& error) {
    SceneFileContext ctx(world_, *this, file, plan);
    try {
        ctx.Build();
    } catch (const LoadFailure& f) {
        error = f.message;
        ctx.DiscardAll();
        return nullptr;
    }
    Entity* root = &ctx.First();
    if (parent) {
        root->parent_ = parent->Id();
        parent->children_.push_back(root->Id());
    }
    return root;
}

Entity* SceneLoader::InstantiateTemplate(const TemplateData& data, Entity* parent,
                                         std::string& error) {
    // A template loaded here has its plan; one made elsewhere is planned for this copy only.
    if (auto it = templates_.find(data.file);
        it != templates_.end() && it->second.data.get() == &data) {
        if (it->second.plan->typesGeneration != world_.Types().Generation()) {
            auto plan = TemplatePlan(data, {it->second.data, &it->second.data->entity}, error);
            if (!plan) return nullptr;
            it->second.plan = std::move(plan);
        }
        const std::shared_ptr<const ScenePlan> plan = it->second.plan;  // the map may change
        return BuildTemplate(*plan, data.file, parent, error);
    }
    const std::shared_ptr<const ScenePlan> plan = TemplatePlan(data, nullptr, error);
    return plan ? BuildTemplate(*plan, data.file, parent, error) : nullptr;
}

std::shared_ptr<const TemplateData> SceneLoader::LoadTemplate(const std::string& rel,
                                                              std::string& error) {
    if (auto it = templates_.find(rel); it != templates_.end()) return it->second.data;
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
    auto plan = TemplatePlan(*data, {data, &data->entity}, error);
    if (!plan) return nullptr;
    // Check it once by building a staged copy and throwing it away.
    templatesInProgress_.push_back(rel);
    Entity* probe = BuildTemplate(*plan, rel, nullptr, error);
    templatesInProgress_.pop_back();
    if (!probe) return nullptr;
    world_.DestroyNow(*probe);
    templates_[rel] = {data, std::move(plan)};
    return data;
}

}  // namespace brasvel
