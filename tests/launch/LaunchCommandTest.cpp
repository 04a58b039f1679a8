/*
 * Tests how a launch command is put together: game arguments gathered from version jsons and their
 * inheritsFrom chains, splitting and de-duplicating option text, the agent option and server
 * address for an external login, and BuildLaunchCommand itself. LaunchCommandTest fills a
 * LaunchSettings with a fake java and a player. Each test changes some fields, calls Build and
 * compares the argument list against pieces joined by Concat and Head. The last test runs the
 * script form with the machine's JDK when there is one.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "GameFolderFixture.h"
#include "launch/ExternalLogin.h"
#include "launch/GameArguments.h"
#include "launch/LaunchCommand.h"
#include "launch/LauncherUtils.h"
#include "platform/fs/Files.h"
#include "platform/sysinfo/Arch.h"

namespace orvane {
namespace {

using testing::GameFolderTest;

class GameArgumentsTest : public GameFolderTest {};

TEST_F(GameArgumentsTest, FromChains) {
    // Each json written here shows one source of game arguments: the list form, a child's text
    // form, a patched root, a patch list, and none. legacy and modern are expected as the two
    // texts below, and child puts its own tweakClass before modern's.
    WriteFile(
        "versions/objects/objects.json",
        R"({"arguments":{"game":[{"value":["--a","x"]},{"value":"--single"},{"rules":[],"value":["--b"]}]}})");
    // The child's text already repeats legacy's options after --tweakClass T, and the result holds
    // them only once.
    WriteFile(
        "versions/extends/extends.json",
        R"({"inheritsFrom":"legacy","minecraftArguments":"--tweakClass T --username ${auth_player_name} --version ${version_name} --gameDir ${game_directory} --assetsDir ${assets_root} --assetIndex ${assets_index_name} --uuid ${auth_uuid} --accessToken ${auth_access_token} --userType ${user_type} --versionType ${version_type}"})");
    // With root true, the first patch's text form is used even though its list form is empty. With
    // root false, the patch's list form is read and the object inside it is left out.
    WriteFile("versions/patched/patched.json",
              R"({"root":true,"patches":[{"minecraftArguments":"--patched yes","arguments":{"game":[]}}]})");
    WriteFile("versions/patchlist/patchlist.json",
              R"({"root":false,"patches":[{"arguments":{"game":["--p","1",{"rules":[]},"--q"]}}]})");
    // No arguments and no json at all both give empty text.
    WriteFile("versions/bare/bare.json", R"({"id":"bare"})");
    const std::string legacy =
        "--username ${auth_player_name} --version ${version_name} --gameDir ${game_directory} --assetsDir "
        "${assets_root} --assetIndex ${assets_index_name} --uuid ${auth_uuid} --accessToken "
        "${auth_access_token} "
        "--userType ${user_type} --versionType ${version_type}";
    const std::string modern =
        "--username ${auth_player_name} --version ${version_name} --gameDir ${game_directory} --assetsDir "
        "${assets_root} --assetIndex ${assets_index_name} --uuid ${auth_uuid} --accessToken "
        "${auth_access_token} "
        "--clientId ${clientid} --userType ${user_type} --versionType ${version_type}";
    struct Case {
        std::string version, arguments;
    } cases[] = {
        {"legacy", legacy},
        {"modern", modern},
        {"child", "--tweakClass com.example.Tweaker " + modern},
        {"objects", "--a --b"},
        {"extends", "--tweakClass T " + legacy},
        {"patched", "--patched yes"},
        {"patchlist", "--p 1 --q"},
        {"bare", ""},
        {"absent", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(GetGameArguments(c.version), c.arguments) << c.version;
}

TEST(GameArguments, SplitAndRemoveDuplicates) {
    // Blanks and tabs split the text, and so do the escaped bytes before last. Quotes group words
    // and are removed, so a quoted pair alone is an empty argument and an unclosed quote is simply
    // dropped.
    struct Split {
        std::string text;
        ArgumentList arguments;
    } splits[] = {
        {"  -Xss1M   -Dp=\"a b\" \"C:\\x y\\z\"\t\xE3\x80\x80last ",
         {"-Xss1M", "-Dp=a b", "C:\\x y\\z", "last"}},
        {"\"\" open\"quote", {"", "openquote"}},
        {"", {}},
    };
    for (const auto& s : splits) EXPECT_EQ(SplitArguments(s.text), s.arguments) << s.text;
    // A later repeat of an option is removed along with its value, a quoted value counting as one
    // word. A repeated flag with no value is removed alone. Steve--version is one word, not an
    // option, so the real --version after it is the first one.
    struct Dedup {
        std::string text, result;
    } dedups[] = {
        {"--username A --version B --username C --width 1", "--username A --version B --width 1"},
        {"--title \"a b\" --x 1 --title \"c d\" --y", "--title \"a b\" --x 1 --y"},
        {"--username Steve--version --version 1.0 --version 2.0", "--username Steve--version --version 1.0"},
        {"--demo --demo --fullscreen", "--demo --fullscreen"},
        {"plain words only", "plain words only"},
        {"--last --last", "--last"},
    };
    for (const auto& d : dedups) EXPECT_EQ(RemoveDuplicateOptions(d.text), d.result) << d.text;
}

TEST(ExternalLogin, AgentArgumentAndAuthUrl) {
    // For kSkinSite, url gets one trailing slash if it has none, and the agent option appends
    // api/yggdrasil/ to it. AuthServerUrl appends api/yggdrasil/authserver to the same slash-ended
    // form, then leaves url with one trailing slash fewer. kUnifiedCode puts the code itself after
    // the agent and into a fixed auth address. Kinds 0 and 3 give empty text and leave url alone.
    struct Case {
        int kind;
        std::string server, agent, serverAfterAgent, auth, serverAfterAuth;
    } cases[] = {
        {kSkinSite, "https://skin.example",
         "-javaagent:\"/g/a b/authlib.jar\"=https://skin.example/api/yggdrasil/", "https://skin.example/",
         "https://skin.example/api/yggdrasil/authserver", "https://skin.example"},
        {kSkinSite, "https://skin.example/",
         "-javaagent:\"/g/a b/authlib.jar\"=https://skin.example/api/yggdrasil/", "https://skin.example/",
         "https://skin.example/api/yggdrasil/authserver", "https://skin.example"},
        {kSkinSite, "https://skin.example//",
         "-javaagent:\"/g/a b/authlib.jar\"=https://skin.example//api/yggdrasil/", "https://skin.example//",
         "https://skin.example//api/yggdrasil/authserver", "https://skin.example/"},
        {kUnifiedCode, "abc123", "-javaagent:\"/g/a b/authlib.jar\"=abc123", "abc123",
         "https://auth.mc-user.com:233/abc123/authserver", "abc123"},
        {0, "https://x/", "", "https://x/", "", "https://x/"},
        {3, "https://x", "", "https://x", "", "https://x"},
    };
    for (const auto& c : cases) {
        std::string url = c.server;
        EXPECT_EQ(LauncherUtils::JavaAgentArgument(c.kind, "/g/a b/authlib.jar", c.server, url), c.agent);
        EXPECT_EQ(url, c.serverAfterAgent);
        url = c.server;
        EXPECT_EQ(LauncherUtils::AuthServerUrl(c.kind, c.server, url), c.auth);
        EXPECT_EQ(url, c.serverAfterAuth);
    }
    // The agent text quotes the jar path because of its blank. Splitting removes the quotes and
    // keeps the option as one argument.
    EXPECT_EQ(SplitArguments("-javaagent:\"/g/a b/authlib.jar\"=abc"),
              ArgumentList{"-javaagent:/g/a b/authlib.jar=abc"});
}

class LaunchCommandTest : public GameFolderTest {
  protected:
    void SetUp() override {
        GameFolderTest::SetUp();
        // The java must exist, since a missing one gives kLaunchNoJava. Memory 2048 becomes
        // -Xmx2048m in Head. Settings persist across Build calls within a test, so each change
        // carries into later builds.
        java_ = InGame("runtime/bin/java");
        WriteFile("runtime/bin/java", "#!/bin/sh\n");
        settings_.javaPath = java_;
        settings_.playerName = "Steve";
        settings_.accessToken = "TOKEN";
        settings_.uuid = "UUID";
        settings_.memory = "2048";
    }
    LaunchCommand Build(const std::string& version) {
        settings_.version = version;
        return BuildLaunchCommand(settings_);
    }
    std::string Natives(const std::string& file) const {
        return game_ + "/libraries/org/lwjgl/lwjgl/lwjgl-platform/2.9.4/" + file;
    }
    // Options every command holds, in this order and ending with the class path: heap size from
    // memory, two fml properties, a heap-dump path, the natives folder named after the launched
    // version even when it inherits, then -cp.
    ArgumentList Head(const std::string& version, const std::string& classPath) const {
        return {"-Xmx2048m",
                "-Dfml.ignoreInvalidMinecraftCertificates=true",
                "-Dfml.ignorePatchDiscrepancies=true",
                "-XX:HeapDumpPath=MojangTricksIntelDriversForPerformance_javaw.exe_minecraft.exe.heapdump",
                "-Djava.library.path=" + game_ + "/versions/" + version + "/" + version + "-natives",
                "-cp",
                classPath};
    }
    std::string java_;
    LaunchSettings settings_;
};

ArgumentList Concat(std::initializer_list<ArgumentList> parts) {
    ArgumentList all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Unlike SplitArguments, this keeps empty parts: a::b gives three parts and empty text gives one
// empty part, so the class-path size counts every separator.
ArgumentList SplitAt(const std::string& text, char separator) {
    ArgumentList parts(1);
    for (char c : text) {
        if (c == separator) {
            parts.emplace_back();
        } else {
            parts.back() += c;
        }
    }
    return parts;
}

TEST_F(LaunchCommandTest, GoldenLegacy) {
    // The native jar's name carries the system's 32 or 64 bits.
    const std::string arch = sysinfo::IsSystem64Bit() ? "64" : "32";
    const std::string lib = game_ + "/libraries/com/example/";
    std::string classPath = Natives("lwjgl-platform-2.9.4-natives-linux-" + arch + ".jar") + ":" + lib +
                            "plain/1.0/plain-1.0.jar:" + lib + "repo/2.0/repo-2.0.jar:" + lib +
                            "nourl/3.0/nourl-3.0.zip:";
    // A four-letter machine name starting with i adds a library that is listed only for such a
    // machine.
    if (sysinfo::MachineName().size() == 4 && sysinfo::MachineName()[0] == 'i') {
        classPath += lib + "old-x86/1.0/old-x86-1.0.jar:";
    }
    // The client jar comes last on the class path.
    classPath += game_ + "/versions/legacy/legacy.jar";
    settings_.playerName = "A B";
    settings_.windowTitle = "Test";
    // The user's JVM text is split into arguments with its quotes dropped, and it comes before
    // everything else.
    settings_.jvmArguments = "-Xss2M \"-Dlabel=two words\"";
    // host:port becomes separate --server and --port arguments.
    settings_.server = "myserver:25566";
    const LaunchCommand command = Build("legacy");
    ASSERT_TRUE(command.built()) << command.message;
    // With no size set, --height 480 --width 854 follow the main class. The window title goes
    // before the version text in both --version and --versionType.
    const ArgumentList expected = Concat({
        {"-Xss2M", "-Dlabel=two words"},
        Head("legacy", classPath),
        {"net.minecraft.client.main.Main",
         "--height",
         "480",
         "--width",
         "854",
         "--server",
         "myserver",
         "--port",
         "25566",
         "--username",
         "A B",
         "--version",
         "Test - VL 2.6.328",
         "--gameDir",
         game_,
         "--assetsDir",
         game_ + "/assets",
         "--assetIndex",
         "1.12",
         "--uuid",
         "UUID",
         "--accessToken",
         "TOKEN",
         "--userType",
         "mojang",
         "--versionType",
         "Test - VL 2.6.328"},
    });
    EXPECT_EQ(command.arguments, expected);
    // The display text quotes the name that holds a blank, and it starts with the java path and a
    // space.
    EXPECT_NE(command.displayText.find("'A B'"), std::string::npos);
    EXPECT_EQ(command.displayText.rfind(java_ + " ", 0), 0u);
}

TEST_F(LaunchCommandTest, GoldenModernAndChild) {
    const std::string lwjgl = game_ + "/libraries/org/lwjgl/lwjgl/3.3.1/";
    const ArgumentList game = {"--username",    "Steve",
                               "--version",     "VL 2.6.328",
                               "--gameDir",     game_ + "/versions/child",
                               "--assetsDir",   game_ + "/assets",
                               "--assetIndex",  "5",
                               "--uuid",        "UUID",
                               "--accessToken", "TOKEN",
                               "--clientId",    "${clientid}",
                               "--userType",    "mojang",
                               "--versionType", "VL 2.6.328"};
    settings_.isolate = true;
    settings_.windowHeight = "600";
    settings_.windowWidth = "800";
    settings_.postArguments = "--fullscreen";
    settings_.preArguments = "-Dpre=1";
    LaunchCommand command = Build("child");
    ASSERT_TRUE(command.built()) << command.message;
    // The child's command starts with its parent's client jar as a property, before preArguments.
    // Its class path is its own loader, the parent's libraries and the parent's jar. postArguments
    // follow the main class, then come the sizes, the child's tweakClass and modern's game
    // options. The game folder is versions/child because isolate is on, and ${clientid} is left as
    // written.
    EXPECT_EQ(command.arguments,
              Concat({{"-Dminecraft.client.jar=" + game_ + "/versions/modern/modern.jar", "-Dpre=1"},
                      Head("child", game_ + "/libraries/com/example/loader/0.1/loader-0.1.jar:" + lwjgl +
                                        "lwjgl-3.3.1.jar:" + lwjgl + "lwjgl-3.3.1-natives-linux.jar:" +
                                        game_ + "/versions/modern/modern.jar"),
                      {"com.example.loader.Main", "--fullscreen", "--height", "600", "--width", "800",
                       "--tweakClass", "com.example.Tweaker"},
                      game}));

    // Without isolation the modern version plays in the game folder; missing jars stay off the
    // class path when incomplete libraries are ignored.
    settings_.isolate = false;
    // Only the lwjgl jar is written, so with ignoreIncomplete the absent native jar stays off the
    // class path. With the width cleared, both sizes fall back to 480 by 854, even though the
    // height is still 600.
    settings_.ignoreIncomplete = true;
    settings_.preArguments.clear();
    settings_.postArguments.clear();
    settings_.windowWidth.clear();
    WriteFile("libraries/org/lwjgl/lwjgl/3.3.1/lwjgl-3.3.1.jar", "jar");
    ArgumentList modernGame = game;
    // Index 5 is the --gameDir value.
    modernGame[5] = game_;
    command = Build("modern");
    ASSERT_TRUE(command.built()) << command.message;
    EXPECT_EQ(command.arguments,
              Concat({Head("modern", lwjgl + "lwjgl-3.3.1.jar:" + game_ + "/versions/modern/modern.jar"),
                      {"net.minecraft.client.main.Main", "--height", "480", "--width", "854"},
                      modernGame}));
}

// The real version jsons: the game in its list and text forms, the Forge and Fabric versions
// that inherit from it, and an old version with virtual assets, as launched on Linux.
TEST_F(LaunchCommandTest, RealVersions) {
    for (const std::string id : {"1.20.1", "1.20.1-forge-47.3.7", "fabric-loader-0.14.22-1.20.1", "1.12.2",
                                 "1.12.2-forge-14.23.5.2859", "1.6.4"}) {
        auto text = files::ReadFile(std::string(ORVANE_FIXTURES_DIR) + "/real/versions/" + id + ".json");
        ASSERT_TRUE(text) << id;
        WriteFile("versions/" + id + "/" + id + ".json", *text);
    }
    // Once this folder exists, the 1.6.4 case expects its assets there.
    ASSERT_TRUE(files::CreateFolders(InGame("assets/virtual/legacy")));
    const std::string vl = "VL 2.6.328", assets = game_ + "/assets";
    const ArgumentList game120 = {"--username",    "Steve",
                                  "--version",     vl,
                                  "--gameDir",     game_,
                                  "--assetsDir",   assets,
                                  "--assetIndex",  "5",
                                  "--uuid",        "UUID",
                                  "--accessToken", "TOKEN",
                                  "--clientId",    "${clientid}",
                                  "--xuid",        "${auth_xuid}",
                                  "--userType",    "mojang",
                                  "--versionType", vl};
    const ArgumentList forge120 = {
        "--launchTarget", "forgeclient",      "--fml.forgeVersion", "47.3.7",           "--fml.mcVersion",
        "1.20.1",         "--fml.forgeGroup", "net.minecraftforge", "--fml.mcpVersion", "20230612.114412"};
    const ArgumentList game112 = {"--username",    "Steve", "--version",    vl,      "--gameDir", game_,
                                  "--assetsDir",   assets,  "--assetIndex", "1.12",  "--uuid",    "UUID",
                                  "--accessToken", "TOKEN", "--userType",   "mojang"};
    struct Case {
        std::string version, parent, mainClass;
        std::size_t classPathSize;  // libraries allowed on Linux, native jars first, then the client jar
        std::string firstLibrary;
        ArgumentList game;
        std::size_t jsonJvmOptions = 0;  // from the jsons' "arguments.jvm", after -cp
    } cases[] = {
        {"1.20.1", "", "net.minecraft.client.main.Main", 53,
         "com/github/oshi/oshi-core/6.2.2/oshi-core-6.2.2.jar", game120, 5},
        // Forge's module path, modules and properties come after vanilla's own options.
        {"1.20.1-forge-47.3.7", "1.20.1", "cpw.mods.bootstraplauncher.BootstrapLauncher", 29 + 52 + 1,
         "cpw/mods/securejarhandler/2.1.10/securejarhandler-2.1.10.jar", Concat({forge120, game120}),
         5 + 4 + 12},
        {"fabric-loader-0.14.22-1.20.1", "1.20.1", "net.fabricmc.loader.impl.launch.knot.KnotClient",
         11 + 52 + 1,
         "net/fabricmc/tiny-mappings-parser/0.3.0+build.17/tiny-mappings-parser-0.3.0+build.17.jar", game120,
         6},
        {"1.12.2", "", "net.minecraft.client.main.Main", 35,
         "org/lwjgl/lwjgl/lwjgl-platform/2.9.4-nightly-20150209/"
         "lwjgl-platform-2.9.4-nightly-20150209-natives-linux.jar",
         Concat({game112, {"--versionType", vl}})},
        // The child's text form repeats its parent's options: the child's values stay. It names
        // three of its parent's libraries again (jopt-simple exactly, log4j 2.15.0 over 2.8.1): one jar each.
        {"1.12.2-forge-14.23.5.2859", "1.12.2", "net.minecraft.launchwrapper.Launch", 23 + 34 + 1 - 3,
         "org/lwjgl/lwjgl/lwjgl-platform/2.9.4-nightly-20150209/"
         "lwjgl-platform-2.9.4-nightly-20150209-natives-linux.jar",
         Concat({game112,
                 {"--tweakClass", "net.minecraftforge.fml.common.launcher.FMLTweaker", "--versionType",
                  "Forge"}})},
        {"1.6.4",
         "",
         "net.minecraft.client.main.Main",
         19,
         "org/lwjgl/lwjgl/lwjgl-platform/2.9.0/lwjgl-platform-2.9.0-natives-linux.jar",
         {"--username", "Steve", "--session", "TOKEN", "--version", vl, "--gameDir", game_, "--assetsDir",
          assets + "/virtual/legacy"}},
    };
    for (const auto& c : cases) {
        const LaunchCommand command = Build(c.version);
        ASSERT_TRUE(command.built()) << c.version << ": " << command.message;
        const ArgumentList& a = command.arguments;
        // The first argument is the parent's client-jar property exactly when the version has a
        // parent.
        EXPECT_EQ(
            a[0] == "-Dminecraft.client.jar=" + game_ + "/versions/" + c.parent + "/" + c.parent + ".jar",
            !c.parent.empty())
            << c.version;
        const auto cp = std::find(a.begin(), a.end(), "-cp");
        // After -cp there must be room for the class path value, the main class and its four size
        // arguments.
        ASSERT_TRUE(cp != a.end() && a.end() - cp > 7) << c.version;
        const ArgumentList classPath = SplitAt(*(cp + 1), ':');
        // The client jar that ends the class path is the root version's.
        const std::string root = c.parent.empty() ? c.version : c.parent;
        EXPECT_EQ(classPath.size(), c.classPathSize) << c.version;
        EXPECT_EQ(classPath.front(), game_ + "/libraries/" + c.firstLibrary) << c.version;
        EXPECT_EQ(classPath.back(), game_ + "/versions/" + root + "/" + root + ".jar") << c.version;
        const auto main = std::find(cp + 2, a.end(), c.mainClass);
        ASSERT_TRUE(a.end() - main > 5) << c.version;
        // Counts the options the jsons add between the class path value and the main class.
        EXPECT_EQ(static_cast<std::size_t>(main - (cp + 2)), c.jsonJvmOptions) << c.version;
        // The four size arguments follow the main class at once, and the game options end the
        // command.
        EXPECT_EQ(ArgumentList(main, main + 5),
                  (ArgumentList{c.mainClass, "--height", "480", "--width", "854"}));
        EXPECT_EQ(ArgumentList(main + 5, a.end()), c.game) << c.version;
    }
}

TEST_F(LaunchCommandTest, Refusals) {
    WriteFile("versions/patched/patched.json", R"({"root":false,"minecraftArguments":"--a b"})");
    WriteFile("versions/bare/bare.json", R"({"id":"bare"})");
    // An empty player, a memory of 512 or of text, and a java that is not there are all refused,
    // while 513 builds. A quoted agent jar that is not there and a json carrying root, false here,
    // are refused too. Only these last two write their message into errorText.
    struct Case {
        std::string version, player, memory, java, agent;
        int code;
        std::string_view message;
        bool errorText;
    } cases[] = {
        {"legacy", "", "2048", java_, "", kLaunchRefused, kMessageNoPlayerName, false},
        {"legacy", "S", "512", java_, "", kLaunchRefused, kMessageBadMemory, false},
        {"legacy", "S", "abc", java_, "", kLaunchRefused, kMessageBadMemory, false},
        {"legacy", "S", "4096", java_ + ".missing", "", kLaunchNoJava, kMessageNoJava, false},
        {"legacy", "S", "4096", java_, "-javaagent:\"/nowhere/authlib.jar\"=x", kLaunchRefused,
         kMessageNoAgentJar, true},
        {"patched", "S", "4096", java_, "", kLaunchRefused, kMessagePatchedVersion, true},
        {"bare", "S", "4096", java_, "", kLaunchNoGameArguments, kMessageNoGameArguments, false},
        {"legacy", "S", "513", java_, "-javaagent:unquoted=x", kLaunchBuilt, "", false},
    };
    for (const auto& c : cases) {
        settings_.version = c.version;
        settings_.playerName = c.player;
        settings_.memory = c.memory;
        settings_.javaPath = c.java;
        settings_.agentArgument = c.agent;
        std::string errorText = "unchanged";
        const LaunchCommand command = BuildLaunchCommand(settings_, &errorText);
        EXPECT_EQ(command.code, c.code) << c.version << " " << c.memory;
        EXPECT_EQ(command.message, c.message);
        EXPECT_EQ(errorText, c.errorText ? std::string(c.message) : "unchanged");
        // A command counts as built exactly when it has arguments.
        EXPECT_EQ(command.built(), command.arguments.size() > 0);
    }
}

TEST_F(LaunchCommandTest, PlaceholdersAndValues) {
    // A leading blank and an m suffix are ignored. A G suffix is dropped without scaling, so 3G
    // gives 3. -1 stays -1, and empty text gives 0.
    struct Memory {
        std::string text;
        int value;
    } memories[] = {{"2048", 2048},
                    {"2048m", 2048},
                    {" 3G", 3},
                    {"\xEF\xBC\x92\xEF\xBC\x90\xEF\xBC\x94\xEF\xBC\x98", 2048},
                    {"\xE3\x80\x80"
                     "1024",
                     1024},
                    {"-1", -1},
                    {"", 0}};
    for (const auto& m : memories) EXPECT_EQ(ParseMemoryText(m.text), m.value) << m.text;

    // Upper-case names such as GAME_ASSETS and AUTH_UUID are replaced like lower-case ones, but
    // the mixed-case name and resolution_width stay as written. auth_session gives the token and
    // user_properties gives {}. A value that itself looks like a placeholder is not replaced
    // again.
    WriteFile(
        "versions/ph/ph.json",
        R"({"mainClass":"M","arguments":{"game":["${GAME_ASSETS}","${auth_session}","${Auth_Player_Name}",)"
        R"("${auth_player_name}","pre${user_properties}post","${resolution_width}","${AUTH_UUID}"]}})");
    settings_.playerName = "${auth_access_token}";
    settings_.memory = "2048m";
    LaunchCommand command = Build("ph");
    ASSERT_TRUE(command.built());
    EXPECT_NE(std::find(command.arguments.begin(), command.arguments.end(), "-Xmx2048m"),
              command.arguments.end());
    const ArgumentList tail(command.arguments.end() - 7, command.arguments.end());
    EXPECT_EQ(tail, (ArgumentList{game_ + "/assets", "TOKEN", "${Auth_Player_Name}", "${auth_access_token}",
                                  "pre{}post", "${resolution_width}", "UUID"}));
    // With assets/virtual/legacy present, ${GAME_ASSETS} points into it.
    ASSERT_TRUE(files::CreateFolders(InGame("assets/virtual/legacy")));
    // With no token or uuid, both are made up. The session is 32 upper-case hex digits, the uuid
    // differs from it, and each Build makes a new uuid.
    settings_.accessToken.clear();
    settings_.uuid.clear();
    command = Build("ph");
    const ArgumentList fresh(command.arguments.end() - 7, command.arguments.end());
    EXPECT_EQ(fresh[0], game_ + "/assets/virtual/legacy");
    EXPECT_EQ(fresh[1].size(), 32u);
    EXPECT_EQ(fresh[1].find_first_not_of("0123456789ABCDEF"), std::string::npos);
    EXPECT_NE(fresh[1], fresh[6]);
    EXPECT_NE(Build("ph").arguments.back(), fresh[6]);  // a fresh uuid at every call
}

// The agent option stays one argument whatever the typed server address holds.
TEST_F(LaunchCommandTest, AgentOptionIsOneArgument) {
    // The jar path holds a blank, so the option must not be split there.
    const std::string jar = InGame("auth lib.jar");
    WriteFile("auth lib.jar", "jar");
    struct Case {
        int kind;
        std::string server, option;
    } cases[] = {
        {kSkinSite, "https://skin.example/x -Dinjected=1",
         "-javaagent:" + jar + "=https://skin.example/x -Dinjected=1/api/yggdrasil/"},
        {kUnifiedCode, "abc ", "-javaagent:" + jar + "=abc"},
    };
    // The skin-site address keeps its blank and the -D text inside the single option, while the
    // code's trailing blank is dropped. The option sits right before the main class, after the
    // class path value.
    for (const auto& c : cases) {
        std::string url = c.server;
        settings_.agentArgument = LauncherUtils::JavaAgentArgument(c.kind, jar, c.server, url);
        const LaunchCommand command = Build("legacy");
        ASSERT_TRUE(command.built()) << command.message;
        const auto main =
            std::find(command.arguments.begin(), command.arguments.end(), "net.minecraft.client.main.Main");
        ASSERT_NE(main, command.arguments.begin());
        EXPECT_EQ(*(main - 1), c.option);
        EXPECT_TRUE((main - 2)->ends_with("/versions/legacy/legacy.jar")) << "the class path comes before it";
    }
}

// A parent that is not installed has no json, which is not the patched form: the command is
// built with the parent's jar named. A parent id that names a folder outside gives no jar at
// all: no client-jar property, and no empty class-path element (Java reads one as the working
// folder).
TEST_F(LaunchCommandTest, ParentMissingOrOutside) {
    // The last two arguments come from the kid's text form, --a b.
    const ArgumentList tail = {"M", "--height", "480", "--width", "854", "--a", "b"};
    const std::string absentJar = game_ + "/versions/absent/absent.jar";
    struct Case {
        std::string parent;
        ArgumentList arguments;
    } cases[] = {
        {"absent", Concat({{"-Dminecraft.client.jar=" + absentJar}, Head("kid", absentJar), tail})},
        {"../x", Concat({Head("kid", ""), tail})},
    };
    for (const auto& c : cases) {
        WriteFile("versions/kid/kid.json",
                  R"({"inheritsFrom":")" + c.parent + R"(","mainClass":"M","minecraftArguments":"--a b"})");
        const LaunchCommand command = Build("kid");
        ASSERT_TRUE(command.built()) << c.parent << ": " << command.message;
        EXPECT_EQ(command.arguments, c.arguments) << c.parent;
    }
}

TEST_F(LaunchCommandTest, ConcurrentMarkSweepOnlyForOldJava) {
    struct Case {
        std::string release;
        bool cms;
    } cases[] = {{"JAVA_VERSION=\"1.8.0_392\"\n", true}, {"JAVA_VERSION=\"11.0.2\"\n", true},
                 {"JAVA_VERSION=\"13\"\n", true},        {"JAVA_VERSION=\"14.0.1\"\n", false},
                 {"JAVA_VERSION=\"17.0.15\"\n", false},  {"", false}};
    // The release file sits beside runtime/bin, so it describes this java. Versions up to 13 get
    // the option, 14 and later do not, and no JAVA_VERSION means no option.
    for (const auto& c : cases) {
        WriteFile("runtime/release", c.release);
        const LaunchCommand command = Build("legacy");
        const bool hasCms = std::find(command.arguments.begin(), command.arguments.end(),
                                      "-XX:+UseConcMarkSweepGC") != command.arguments.end();
        EXPECT_EQ(hasCms, c.cms) << c.release;
    }
}

// Compiles a main class that writes the arguments it received, one a line, into args.txt in
// its working folder, then runs the script form of the command with the machine's java.
TEST_F(LaunchCommandTest, SmokeRunsWithRealJava) {
    if (std::system("command -v javac >/dev/null 2>&1 && command -v jar >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "no JDK installed (scripts/setup installs default-jdk-headless)";
    }
    const std::string src = InGame("src/net/minecraft/client/main");
    WriteFile("src/net/minecraft/client/main/Main.java",
              "package net.minecraft.client.main;\n"
              "public class Main { public static void main(String[] a) throws Exception {\n"
              "  StringBuilder b = new StringBuilder();\n"
              "  for (String s : a) b.append(s).append('\\n');\n"
              "  java.nio.file.Files.write(java.nio.file.Paths.get(\"args.txt\"), "
              "b.toString().getBytes(\"UTF-8\"));\n"
              "}}\n");
    // Compiles the printing Main into legacy.jar, so launching the legacy version runs it.
    const std::string build = "cd '" + InGame("src") +
                              "' && javac -d classes net/minecraft/client/main/Main.java && jar cf '" +
                              game_ + "/versions/legacy/legacy.jar' -C classes . ";
    ASSERT_EQ(std::system(build.c_str()), 0);
    settings_.javaPath = "/usr/bin/java";
    // The apostrophe tests how the script text quotes an argument.
    settings_.playerName = "It's Me";
    settings_.scriptForm = true;
    settings_.memory = "600";
    const LaunchCommand command = Build("legacy");
    ASSERT_TRUE(command.built()) << command.message;
    ASSERT_TRUE(files::WriteFileAtomic(InGame("launch.sh"), command.scriptText));
    // Runs from the game folder, which is where args.txt gets written.
    const std::string run = "cd '" + game_ + "' && sh launch.sh";
    ASSERT_EQ(std::system(run.c_str()), 0);
    const auto received = files::ReadFile(InGame("args.txt"));
    ASSERT_TRUE(received);
    const ArgumentList lines = testing::SplitLines(*received);
    const auto main =
        std::find(command.arguments.begin(), command.arguments.end(), "net.minecraft.client.main.Main");
    ASSERT_NE(main, command.arguments.end());
    // Every argument after the main class reaches Java whole and in order, the apostrophe
    // included.
    EXPECT_EQ(lines, ArgumentList(main + 1, command.arguments.end()));
    EXPECT_NE(std::find(lines.begin(), lines.end(), "It's Me"), lines.end());
}

}  // namespace
}  // namespace orvane
