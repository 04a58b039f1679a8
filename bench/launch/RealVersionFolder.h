// A temporary game folder holding the real 1.20.1 and 1.20.1-forge-47.3.7 version jsons, set as
// the game folder while it lives.
#pragma once

#include <string>

#include "launch/VersionChain.h"
#include "platform/fs/Files.h"

namespace orvane::bench {

inline constexpr const char* kVanilla = "1.20.1";
inline constexpr const char* kForge = "1.20.1-forge-47.3.7";

class RealVersionFolder {
  public:
    // `folder_` is declared before `game_`, so it exists when `game_` is built from its path;
    // reordering the fields would read an unbuilt folder.
    RealVersionFolder() : game_(folder_.path() + "/.minecraft") {
        SetGameDirectory(game_);
        // A fixture that cannot be read still gets its version folder, but no json is written
        // there.
        for (const std::string id : {kVanilla, kForge}) {
            const auto text =
                files::ReadFile(std::string(ORVANE_FIXTURES_DIR) + "/real/versions/" + id + ".json");
            files::CreateFolders(game_ + "/versions/" + id);
            if (text) files::WriteFileAtomic(game_ + "/versions/" + id + "/" + id + ".json", *text);
        }
    }
    // Called without a path as the object ends.
    ~RealVersionFolder() { SetGameDirectory(); }
    RealVersionFolder(const RealVersionFolder&) = delete;
    RealVersionFolder& operator=(const RealVersionFolder&) = delete;

    const std::string& game() const { return game_; }
    // `relative` is taken under the game folder, and its parent folders are created first.
    void Write(const std::string& relative, const std::string& data) const {
        files::CreateFolders(files::ParentFolder(game_ + "/" + relative));
        files::WriteFileAtomic(game_ + "/" + relative, data);
    }

  private:
    files::ScopedTempFolder folder_{"orvane-bench"};
    std::string game_;
};

}  // namespace orvane::bench
