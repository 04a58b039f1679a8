/*
 * Fills a GameWorld with content. Build first compiles the three stub main classes, because
 * StubBytes looks them up for the client, bootstrap and loader jars. BuildBase, BuildForge and
 * BuildFabric then make jars and jsons and publish them on the world's servers through
 * GameWorld::Publish, which also puts them on the mirror. GameWorld::Record notes each file a
 * complete installation of a version holds. A jar that cannot be made sets error_ and the later
 * steps still run; Build returns whatever error_ holds at the end.
 */
#include "e2e/world/WorldBuilder.h"

#include "launch/ZipMaker.h"
#include "platform/crypto/Sha1.h"

namespace orvane::testing {
namespace {

using Json = nlohmann::ordered_json;

constexpr const char* kReleaseTime = "2023-06-12T13:25:51+00:00";

// ordered_json keeps keys in the order written, so the same construction always dumps to the same
// bytes. Those bytes matter because their SHA-1 goes into URLs and into the version jsons.
std::string Text(const Json& json) {
    return json.dump(2) + "\n";
}

// A rule list that allows a library on one system only.
Json OnlyOn(const char* system) {
    // Gives [{"action":"allow","os":{"name":system}}]; with a sole allow rule, the item applies
    // only on that system.
    return Json::array({{{"action", "allow"}, {"os", {{"name", system}}}}});
}

// The object layout by hash: the first two hex digits as a folder, then the full hash, so a hash
// starting "ab" goes to "ab/<hash>".
std::string HashPath(const std::string& sha1) {
    return sha1.substr(0, 2) + "/" + sha1;
}

}  // namespace

// Maven-style coordinate with an optional classifier: {"org.orvane.world", "sound", "1.0",
// "natives-linux"} gives "org.orvane.world:sound:1.0:natives-linux".
std::string WorldBuilder::Library::Name() const {
    return group + ":" + artifact + ":" + version + (classifier.empty() ? "" : ":" + classifier);
}

// Only the group's dots become slashes. The same library gives
// org/orvane/world/sound/1.0/sound-1.0-natives-linux.jar.
std::string WorldBuilder::Library::RelativePath() const {
    std::string folder = group;
    for (char& c : folder)
        if (c == '.') c = '/';
    return folder + "/" + artifact + "/" + version + "/" + artifact + "-" + version +
           (classifier.empty() ? "" : "-" + classifier) + ".jar";
}

// Every jar starts with a minimal manifest. The zip is written under the world's jars folder and
// read back, so the returned bytes are those on disk; a second call with the same name replaces
// the file. On failure error_ is set and "" is returned, which callers still publish.
std::string WorldBuilder::Jar(const std::string& name,
                              const std::vector<std::pair<std::string, std::string>>& entries) {
    std::vector<ZipItem> items;
    items.push_back({.name = "META-INF/MANIFEST.MF", .data = "Manifest-Version: 1.0\r\n\r\n"});
    for (const auto& [entry, data] : entries) items.push_back({.name = entry, .data = data});
    const std::string path = files::JoinPath(world_.folder(), "jars", name);
    std::optional<std::string> bytes;
    if (MakeZip(path, items)) bytes = files::ReadFile(path);
    if (!bytes) error_ = "cannot make " + path;
    return bytes.value_or("");
}

// One text entry whose name and text include the classifier and the full coordinate, so different
// libraries get different bytes and SHA-1s.
std::string WorldBuilder::SmallJar(const Library& library) {
    const std::string base = library.artifact + (library.classifier.empty() ? "" : "-" + library.classifier);
    return Jar(base + ".jar",
               {{library.artifact + "/" + base + ".txt", "the " + library.Name() + " library\n"}});
}

// Empty when no compiled stub has that name, including before Build has compiled them.
std::string WorldBuilder::StubBytes(std::string_view mainClass) const {
    for (const StubClass& stub : stubs_)
        if (stub.name == mainClass) return stub.bytes;
    return {};
}

// Publishes the bytes at prefix + "/" + the repository path, records them under libraries/ for
// `version`, and returns the downloads entry of a version json. Its "url" is the official address
// Publish answers, and its "path" is relative to the libraries folder.
WorldBuilder::Json WorldBuilder::PublishLibrary(WorldServer server, const std::string& prefix,
                                                const Library& library, const std::string& bytes,
                                                std::string_view version) {
    const std::string relative = library.RelativePath();
    const std::string url = world_.Publish(server, prefix + "/" + relative, bytes);
    world_.Record(version, "libraries/" + relative, bytes);
    return {{"path", relative}, {"sha1", crypto::Sha1Hex(bytes)}, {"size", bytes.size()}, {"url", url}};
}

void WorldBuilder::Build(std::string& error) {
    std::string compileError;
    auto stubs =
        CompileStubClasses({std::string(GameWorld::kMainClass), std::string(GameWorld::kForgeMainClass),
                            std::string(GameWorld::kFabricMainClass)},
                           files::JoinPath(world_.folder(), "stub"), &compileError);
    // Without the stubs, nothing is built and only the compile message is returned.
    if (!stubs) {
        error = "the stub game: " + compileError;
        return;
    }
    stubs_ = std::move(*stubs);
    BuildBase();
    BuildForge();
    BuildFabric();
    // A jar failure in a later step replaces the message of an earlier one.
    error = error_;
}

void WorldBuilder::BuildBase() {
    const std::string id(GameWorld::kVersion);
    const WorldServer libraries = WorldServer::kLibraries;

    Json list = Json::array();
    // Three plain libraries with checksums. beta and gamma are the paths the mirror serves badly
    // under SetMirrorFaults (kMissingOnMirror and kCorruptOnMirror).
    for (const char* name : {"alpha", "beta", "gamma"}) {
        const Library library{"org.orvane.world", name, "1.0", ""};
        list.push_back(
            {{"name", library.Name()},
             {"downloads", {{"artifact", PublishLibrary(libraries, "", library, SmallJar(library), id)}}}});
    }
    // Native libraries in the two forms versions use: classifiers of a library that has
    // "natives", and (newer) libraries named ...:natives-<system> guarded by rules.
    const Library sound{"org.orvane.world", "sound", "1.0", "natives-linux"};
    // The library file sits at the jar's root beside META-INF, the folder the extract rule below
    // excludes.
    const std::string soundJar = Jar("sound-natives-linux.jar", {{"libworld-sound.so",
                                                                  "\x7f"
                                                                  "ELF sound\n"}});
    // Only the Linux classifier is published and recorded; this windows entry has no content on
    // the libraries server.
    Json soundWindows = {
        {"path", "org/orvane/world/sound/1.0/sound-1.0-natives-windows.jar"},
        {"sha1", std::string(40, '0')},
        {"size", 1},
        {"url", world_.Root(libraries) + "/org/orvane/world/sound/1.0/sound-1.0-natives-windows.jar"}};
    // The older native form: "natives" maps each system to a key of downloads.classifiers.
    list.push_back({{"name", "org.orvane.world:sound:1.0"},
                    {"downloads",
                     {{"classifiers",
                       {{"natives-linux", PublishLibrary(libraries, "", sound, soundJar, id)},
                        {"natives-windows", soundWindows}}}}},
                    {"extract", {{"exclude", Json::array({"META-INF/"})}}},
                    {"natives", {{"linux", "natives-linux"}, {"windows", "natives-windows"}}}});
    // The newer native form: the classifier is part of the library name, and an os rule limits the
    // library to Linux.
    const Library gl{"org.orvane.world", "gl", "1.0", "natives-linux"};
    const std::string glJar = Jar("gl-natives-linux.jar", {{"libworld-gl.so",
                                                            "\x7f"
                                                            "ELF gl\n"}});
    list.push_back({{"name", gl.Name()},
                    {"downloads", {{"artifact", PublishLibrary(libraries, "", gl, glJar, id)}}},
                    {"rules", OnlyOn("linux")}});
    // Never published: a launcher that fetched it would get a 404.
    list.push_back(
        {{"name", "org.orvane.world:windows-only:1.0"},
         {"downloads",
          {{"artifact",
            {{"path", "org/orvane/world/windows-only/1.0/windows-only-1.0.jar"},
             {"sha1", std::string(40, '1')},
             {"size", 1},
             {"url", world_.Root(libraries) + "/org/orvane/world/windows-only/1.0/windows-only-1.0.jar"}}}}},
         {"rules", OnlyOn("windows")}});

    // Assets: three objects, their index, and a log configuration.
    Json objects = Json::object();
    // Each asset is stored under the SHA-1 of its bytes, both on the assets server and in the
    // recorded installation; the index maps each logical name to that hash and size.
    const std::vector<std::pair<std::string, std::string>> assets = {
        {"minecraft/lang/zh_cn.json", "{\"menu.singleplayer\": \"单人游戏\"}\n"},
        {"icons/icon_16x16.png", std::string("\x89PNG\r\n\x1a\n", 8) + "icon"},
        {"minecraft/sounds/ambient/cave/cave1.ogg", "OggS cave"},
    };
    for (const auto& [name, bytes] : assets) {
        const std::string sha1 = crypto::Sha1Hex(bytes);
        world_.Publish(WorldServer::kAssets, "/" + HashPath(sha1), bytes);
        world_.Record(id, "assets/objects/" + HashPath(sha1), bytes);
        objects[name] = {{"hash", sha1}, {"size", bytes.size()}};
    }
    // The index is dumped compactly. Its own SHA-1 is part of its URL and is repeated in the
    // version json's assetIndex.
    const std::string index = Json({{"objects", objects}}).dump();
    const std::string indexId(GameWorld::kAssetIndex);
    const std::string indexUrl = world_.Publish(
        WorldServer::kMeta, "/v1/packages/" + crypto::Sha1Hex(index) + "/" + indexId + ".json", index);
    world_.Record(id, "assets/indexes/" + indexId + ".json", index);
    // Published on the meta server under its hash and recorded under assets/log_configs, matching
    // the logging.client.file entry of the version json.
    const std::string logConfig = "<?xml version=\"1.0\"?>\n<Configuration status=\"WARN\"/>\n";
    const std::string logUrl = world_.Publish(
        WorldServer::kMeta, "/v1/objects/" + crypto::Sha1Hex(logConfig) + "/client-1.12.xml", logConfig);
    world_.Record(id, "assets/log_configs/client-1.12.xml", logConfig);

    // The client jar holds the stub game as the game's main class.
    const std::string client =
        Jar("client.jar", {{StubClass{std::string(GameWorld::kMainClass), {}, {}}.EntryName(),
                            StubBytes(GameWorld::kMainClass)},
                           {"assets/minecraft/lang/en_us.json", "{}\n"}});
    // The client jar's hash appears in its URL and in downloads.client; the installation records
    // it as versions/<id>/<id>.jar.
    const std::string clientUrl =
        world_.Publish(WorldServer::kMeta, "/v1/objects/" + crypto::Sha1Hex(client) + "/client.jar", client);
    world_.Record(id, "versions/" + id + "/" + id + ".jar", client);

    // The ${...} placeholders are left for the launcher to fill. The rule below adds --demo only
    // when the is_demo_user feature is on.
    Json game = Json::array({"--username", "${auth_player_name}", "--version", "${version_name}", "--gameDir",
                             "${game_directory}", "--assetsDir", "${assets_root}", "--assetIndex",
                             "${assets_index_name}", "--uuid", "${auth_uuid}", "--accessToken",
                             "${auth_access_token}", "--userType", "${user_type}", "--versionType",
                             "${version_type}"});
    game.push_back({{"rules", Json::array({{{"action", "allow"}, {"features", {{"is_demo_user", true}}}}})},
                    {"value", "--demo"}});
    // The -cp ${classpath} and -Djava.library.path=${natives_directory} arguments produce the
    // class path and library path the stub reports back. The first-thread flag applies only on
    // osx.
    const Json version = {
        {"arguments",
         {{"game", game},
          {"jvm", Json::array({{{"rules", OnlyOn("osx")}, {"value", Json::array({"-XstartOnFirstThread"})}},
                               "-Djava.library.path=${natives_directory}",
                               "-cp",
                               "${classpath}"})}}},
        {"assetIndex",
         {{"id", indexId},
          {"sha1", crypto::Sha1Hex(index)},
          {"size", index.size()},
          {"totalSize", 0},
          {"url", indexUrl}}},
        {"assets", indexId},
        {"downloads",
         {{"client", {{"sha1", crypto::Sha1Hex(client)}, {"size", client.size()}, {"url", clientUrl}}}}},
        {"id", id},
        {"libraries", list},
        {"logging",
         {{"client",
           {{"argument", "-Dlog4j.configurationFile=${path}"},
            {"file",
             {{"id", "client-1.12.xml"},
              {"sha1", crypto::Sha1Hex(logConfig)},
              {"size", logConfig.size()},
              {"url", logUrl}}},
            {"type", "log4j2-xml"}}}}},
        {"mainClass", GameWorld::kMainClass},
        {"minimumLauncherVersion", 21},
        {"releaseTime", kReleaseTime},
        {"time", kReleaseTime},
        {"type", "release"},
    };
    // The version text is published under its own SHA-1, so the manifest entry below points at
    // exactly these bytes.
    const std::string versionText = Text(version);
    const std::string versionUrl = world_.Publish(
        WorldServer::kMeta, "/v1/packages/" + crypto::Sha1Hex(versionText) + "/" + id + ".json", versionText);
    world_.Record(id, "versions/" + id + "/" + id + ".json", versionText);
    // The mirror's own addresses of the core download.
    world_.PublishOnMirror("/version/" + id + "/client", client);
    // The mirror's json is the same text as the official one, so both sources give the same hash.
    world_.PublishOnMirror("/version/" + id + "/json", versionText);

    Json versions = Json::array();
    const auto entry = [&](const std::string& entryId, const char* type, const std::string& url,
                           const char* time) {
        versions.push_back(
            {{"id", entryId}, {"type", type}, {"url", url}, {"time", time}, {"releaseTime", time}});
    };
    // Besides kVersion, three entries of other types give listings something to filter. Their URLs
    // point under /v1/packages/0/, where nothing is published.
    const std::string meta = world_.Root(WorldServer::kMeta);
    entry("23w31a", "snapshot", meta + "/v1/packages/0/23w31a.json", "2023-08-01T12:00:00+00:00");
    entry(id, "release", versionUrl, kReleaseTime);
    entry("b1.7.3", "old_beta", meta + "/v1/packages/0/b1.7.3.json", "2011-07-07T22:00:00+00:00");
    entry("rd-132211", "old_alpha", meta + "/v1/packages/0/rd-132211.json", "2009-05-13T20:11:00+00:00");
    // latest.release is kVersion; both manifest addresses below serve the same text.
    const std::string manifest =
        Text({{"latest", {{"release", id}, {"snapshot", "23w31a"}}}, {"versions", versions}});
    world_.Publish(WorldServer::kMeta, "/mc/game/version_manifest.json", manifest);
    world_.Publish(WorldServer::kMeta, "/mc/game/version_manifest_v2.json", manifest);
}

void WorldBuilder::BuildForge() {
    const std::string id(GameWorld::kForgeVersion);
    // Every library path on this server sits below /maven, and the URLs returned by PublishLibrary
    // include that prefix.
    const std::string prefix = "/maven";
    Json list = Json::array();
    const Library universal{"net.minecraftforge", "forge", "1.20.1-47.1.0", "universal"};
    list.push_back(
        {{"name", universal.Name()},
         {"downloads",
          {{"artifact", PublishLibrary(WorldServer::kForge, prefix, universal, SmallJar(universal), id)}}}});
    // The bootstrap jar carries the stub compiled for kForgeMainClass, the class this version json
    // names as its mainClass.
    const Library bootstrap{"net.minecraftforge", "bootstrap", "47.1.0", ""};
    const std::string bootstrapJar =
        Jar("bootstrap.jar", {{StubClass{std::string(GameWorld::kForgeMainClass), {}, {}}.EntryName(),
                               StubBytes(GameWorld::kForgeMainClass)}});
    list.push_back(
        {{"name", bootstrap.Name()},
         {"downloads",
          {{"artifact", PublishLibrary(WorldServer::kForge, prefix, bootstrap, bootstrapJar, id)}}}});
    // The older form: a repository address and no checksum.
    const Library eventbus{"net.minecraftforge", "eventbus", "6.0.5", ""};
    const std::string eventbusJar = SmallJar(eventbus);
    world_.Publish(WorldServer::kForge, prefix + "/" + eventbus.RelativePath(), eventbusJar);
    world_.Record(id, "libraries/" + eventbus.RelativePath(), eventbusJar);
    // Listed with only its name and a repository base ending in "/", with no downloads entry,
    // while the file is still published and recorded like the others.
    list.push_back({{"name", eventbus.Name()}, {"url", world_.Root(WorldServer::kForge) + prefix + "/"}});

    // This json is never published on its own; it reaches a game folder only from inside the
    // installer jar.
    const Json version = {
        {"id", id},
        {"inheritsFrom", GameWorld::kVersion},
        {"releaseTime", kReleaseTime},
        {"time", kReleaseTime},
        {"type", "release"},
        {"mainClass", GameWorld::kForgeMainClass},
        {"arguments",
         {{"game", Json::array({"--launchTarget", "forgeclient", "--fml.forgeVersion", "47.1.0"})},
          {"jvm", Json::array({"-Dforge.world=1"})}}},
        {"libraries", list},
    };
    // The install profile points at the json inside the jar ("/version.json") and adds no
    // libraries of its own.
    const Json profile = {{"spec", 1},
                          {"profile", "forge"},
                          {"version", id},
                          {"minecraft", GameWorld::kVersion},
                          {"json", "/version.json"},
                          {"libraries", Json::array()}};
    const std::string installer =
        Jar("forge-1.20.1-47.1.0-installer.jar",
            {{"install_profile.json", Text(profile)}, {"version.json", Text(version)}});
    // The installer file stays in the world's jars folder, where forgeInstaller_ points, and is
    // also published in the repository below.
    world_.forgeInstaller_ = files::JoinPath(world_.folder(), "jars", "forge-1.20.1-47.1.0-installer.jar");
    world_.Publish(WorldServer::kForge,
                   prefix + "/net/minecraftforge/forge/1.20.1-47.1.0/forge-1.20.1-47.1.0-installer.jar",
                   installer);
}

void WorldBuilder::BuildFabric() {
    const std::string id(GameWorld::kFabricVersion);
    // The base ends in "/", so each library entry gives only this address plus its name.
    const std::string repository = world_.Root(WorldServer::kFabricMaven) + "/";
    const Library loader{"net.fabricmc", "fabric-loader", "0.15.0", ""};
    const std::string loaderJar =
        Jar("fabric-loader.jar", {{StubClass{std::string(GameWorld::kFabricMainClass), {}, {}}.EntryName(),
                                   StubBytes(GameWorld::kFabricMainClass)}});
    const Library intermediary{"net.fabricmc", "intermediary", "1.20.1", ""};
    Json list = Json::array();
    // Both libraries use the name-plus-url form with no checksums; only the loader jar holds a
    // stub class.
    for (const auto& [library, bytes] :
         {std::pair{loader, loaderJar}, std::pair{intermediary, SmallJar(intermediary)}}) {
        world_.Publish(WorldServer::kFabricMaven, "/" + library.RelativePath(), bytes);
        world_.Record(id, "libraries/" + library.RelativePath(), bytes);
        list.push_back({{"name", library.Name()}, {"url", repository}});
    }
    // The patch adds the loader and intermediary through "+libraries" and names the loader stub as
    // mainClass.
    const Json patch = {{"formatVersion", 1},
                        {"name", "Fabric Loader"},
                        {"uid", "net.fabricmc.fabric-loader"},
                        {"version", id},
                        {"mainClass", GameWorld::kFabricMainClass},
                        {"+libraries", list}};
    // The pack lists the game, intermediary and loader versions as its components.
    const Json pack = {
        {"components", Json::array({{{"uid", "net.minecraft"}, {"version", GameWorld::kVersion}},
                                    {{"uid", "net.fabricmc.intermediary"}, {"version", "1.20.1"}},
                                    {{"uid", "net.fabricmc.fabric-loader"}, {"version", "0.15.0"}}})},
        {"formatVersion", 1}};
    // Jar's return value is dropped: the pack is used as the file fabricPack_ names.
    Jar("fabric-pack.zip", {{"mmc-pack.json", Text(pack)}, {"patches/net.fabricmc.json", Text(patch)}});
    world_.fabricPack_ = files::JoinPath(world_.folder(), "jars", "fabric-pack.zip");
    // The loader listing for 1.20.1 names 0.15.0, the loader version packed above.
    world_.Publish(WorldServer::kFabricMeta, "/v2/versions/loader/1.20.1",
                   Text(Json::array({{{"loader", {{"version", "0.15.0"}}}}})));
}

}  // namespace orvane::testing
