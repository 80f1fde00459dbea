// Turns scene and template files (JSON under the assets folder) into entities. An entity is a
// name, tag, active flag, placement, components (with their public fields) and children.
// Everything is checked before any hook runs, so a bad file leaves the current scene in place
// and gives one log line naming the file, the entity and the field.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Ids.h"
#include "platform/scene/FieldCodec.h"

namespace brasvel {

class World;
class Entity;
struct ScenePlan;

struct TemplateData {
    std::string file;
    Json entity;
};

class SceneLoader {
  public:
    static constexpr int kMaxJsonDepth = 48;
    static constexpr int kFormatVersion = 1;
    // Far above any scene we ship; a bigger file is a mistake, not something to parse.
    static constexpr size_t kMaxFileBytes = 64 * 1024 * 1024;
    // Entities of one scene or template file, counting children: far above a level (under a
    // thousand), and a bound on what one file can make a World hold.
    static constexpr size_t kMaxEntities = 20000;

    explicit SceneLoader(World& world) : world_(world) {}

    // Creates the entities of a scene file staged (inactive, no hooks run). On failure nothing
    // is left behind and `error` names the file, entity and field.
    bool InstantiateSceneFile(const std::string& relativePath, std::vector<ObjectId>& roots,
                              std::string& error);
    // Creates a staged copy of a template under `parent`.
    Entity* InstantiateTemplate(const TemplateData& data, Entity* parent, std::string& error);

    std::shared_ptr<const TemplateData> LoadTemplate(const std::string& relativePath,
                                                     std::string& error);
    // A path inside the assets folder: relative, no "..", and the file must exist (a sound in
    // either of its formats, see SoundPathFound).
    bool CheckAssetPath(std::string_view relativePath, std::string& error) const;

  private:
    struct ParsedScene {
        uintmax_t size = 0;
        std::filesystem::file_time_type time;
        std::shared_ptr<const Json> doc;
        std::shared_ptr<const ScenePlan> plan;  // null until its entities checked out
    };
    struct LoadedTemplate {
        std::shared_ptr<const TemplateData> data;
        std::shared_ptr<const ScenePlan> plan;
    };
    bool ReadJsonFile(const std::string& relativePath, Json& out, std::string& error) const;
    // The checked plan of a scene file, from the cache while the file is unchanged.
    std::shared_ptr<const ScenePlan> ScenePlanOf(const std::string& relativePath,
                                                 std::string& error);
    // `owner` keeps data.entity alive as long as the plan (null for a plan used at once).
    std::shared_ptr<const ScenePlan> TemplatePlan(const TemplateData& data,
                                                  std::shared_ptr<const Json> owner,
                                                  std::string& error) const;
    Entity* BuildTemplate(const ScenePlan& plan, const std::string& file, Entity* parent,
                          std::string& error);

    World& world_;
    std::map<std::string, LoadedTemplate, std::less<>> templates_;
    std::vector<std::string> templatesInProgress_;
    std::map<std::string, ParsedScene, std::less<>> sceneFiles_;
};

}  // namespace brasvel
