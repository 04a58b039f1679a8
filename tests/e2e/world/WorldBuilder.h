// Makes the world's files (jars, version jsons, asset index and objects, the manifest, the
// installers' inputs) and publishes them on the world's servers.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "e2e/world/GameWorld.h"

namespace orvane::testing {

class WorldBuilder {
  public:
    explicit WorldBuilder(GameWorld& world) : world_(world) {}
    // Sets `error` when something could not be made.
    void Build(std::string& error);

  private:
    using Json = nlohmann::ordered_json;
    struct Library {
        std::string group, artifact, version, classifier;
        std::string Name() const;          // group:artifact:version[:classifier]
        std::string RelativePath() const;  // under the libraries folder
    };

    // The bytes of a jar holding these entries (name, data).
    std::string Jar(const std::string& name, const std::vector<std::pair<std::string, std::string>>& entries);
    // Publishes a library jar on `server` (whose path prefix is `prefix`) and answers its
    // "downloads" entry; `version` records it as one of that version's files.
    Json PublishLibrary(WorldServer server, const std::string& prefix, const Library& library,
                        const std::string& bytes, std::string_view version);
    std::string SmallJar(const Library& library);

    void BuildBase();
    void BuildForge();
    void BuildFabric();
    std::string StubBytes(std::string_view mainClass) const;

    GameWorld& world_;
    std::vector<StubClass> stubs_;
    std::string error_;
};

}  // namespace orvane::testing
