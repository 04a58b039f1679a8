// The launch road on real version files: a version resolved once, the JVM arguments of its
// jsons, one class-path entry per artifact, and each json opened once per launch.
#include <dlfcn.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdarg>
#include <map>
#include <mutex>

#include "GameFolderFixture.h"
#include "launch/GameLaunch.h"
#include "launch/LibraryLists.h"
#include "launch/NativeExtraction.h"
#include "launch/ResolvedVersion.h"
#include "platform/fs/Files.h"
#include "platform/process/Process.h"

// Every open() of a version json in this program is counted, whoever calls it.
namespace {

// Guards the open counts: the overridden open() may run on any thread that the launch code starts,
// and the test clears and reads the map under this same lock.
std::mutex gOpenLock;
// The map is a function-local static, so it is built on the first call; an open() that comes
// before this file's globals are set up still finds a map.
std::map<std::string, int>& JsonOpens() {
    static std::map<std::string, int> opens;
    return opens;
}

// Counts by the exact path text passed in, so one file reached by two spellings counts as two
// keys. A null path is ignored, and so is any path not ending in ".json": "versions/x/x.json"
// counts, "x.json.tmp" does not.
void CountOpen(const char* path) {
    if (!path) return;
    const std::string_view name(path);
    if (!name.ends_with(".json")) return;
    std::lock_guard<std::mutex> guard(gOpenLock);
    ++JsonOpens()[std::string(name)];
}

// As the C library decides whether a mode argument follows the flags.
bool NeedsMode(int flags) {
    // O_TMPFILE shares bits with O_DIRECTORY, so all of its bits must be set; a plain O_DIRECTORY
    // open carries no mode.
    return (flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE;
}

// RTLD_NEXT looks the name up in the libraries loaded after this program, which reaches the C
// library's own function rather than the override below.
template <typename Real>
Real NextSymbol(const char* name) {
    return reinterpret_cast<Real>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" {
// With C linkage in the test program, this open replaces the C library's for every caller in the
// process, launch code included. The mode is read from the variable arguments only when the flags
// call for one; otherwise 0 is passed on.
int open(const char* path, int flags, ...) {
    mode_t mode = 0;
    if (NeedsMode(flags)) {
        va_list args;
        va_start(args, flags);
        mode = va_arg(args, mode_t);
        va_end(args);
    }
    CountOpen(path);
    // Resolved on the first call and then reused; a static local's initialisation runs once even
    // when threads race.
    static auto real = NextSymbol<int (*)(const char*, int, ...)>("open");
    return real(path, flags, mode);
}
// The same counting for callers that reach the large-file entry point, so a json read is counted
// whichever of the two names a library calls.
int open64(const char* path, int flags, ...) {
    mode_t mode = 0;
    if (NeedsMode(flags)) {
        va_list args;
        va_start(args, flags);
        mode = va_arg(args, mode_t);
        va_end(args);
    }
    CountOpen(path);
    // Looks up "open64", not "open", so each override forwards to its own counterpart.
    static auto real = NextSymbol<int (*)(const char*, int, ...)>("open64");
    return real(path, flags, mode);
}
}

namespace orvane {
namespace {

using namespace std::chrono_literals;
using testing::GameFolderTest;
using testing::SplitLines;
using testing::WaitUntil;

constexpr const char* kForge = "1.20.1-forge-47.3.7";

// Fixture: a game folder holding the real 1.20.1 and Forge jsons and a fake Java 17, with launch
// settings that pick the Forge version.
class LaunchRoadTest : public GameFolderTest {
  protected:
    void SetUp() override {
        GameFolderTest::SetUp();
        // Each id goes into a folder of the same name, so folder and json id agree here;
        // ClientJarIsTheFolders installs a pair that differ.
        for (const char* id : {"1.20.1", kForge}) InstallReal(id, id);
        // A Java 17 in the game folder's own jdk: the builder reads its release file.
        WriteFile("jdk/release", "JAVA_VERSION=\"17.0.9\"\n");
        // A script that does nothing is enough to build a command; the launch test replaces it
        // with one that keeps running.
        WriteFile("jdk/bin/java", "#!/bin/sh\n");
        // Mode 0755 makes the script runnable, which matters once a test actually starts it.
        ASSERT_EQ(::chmod(InGame("jdk/bin/java").c_str(), 0755), 0);
        settings_.version = kForge;
        settings_.javaPath = InGame("jdk/bin/java");
        settings_.playerName = "Steve";
        // Megabytes as text: "2048" turns into "-Xmx2048m" in the old-version test.
        settings_.memory = "2048";
        settings_.accessToken = "T";
        settings_.uuid = "U";
    }
    // Copies the fixture json named file to versions/folder/folder.json. An ASSERT inside this
    // void helper only leaves the helper, so the caller keeps going after a missing fixture,
    // although the failure is recorded.
    void InstallReal(const std::string& file, const std::string& folder) {
        auto text = files::ReadFile(std::string(ORVANE_FIXTURES_DIR) + "/real/versions/" + file + ".json");
        ASSERT_TRUE(text) << file;
        WriteFile("versions/" + folder + "/" + folder + ".json", *text);
    }
    LaunchSettings settings_;
};

// Matches whole elements only, so "-p" does not count "-p/x" or any "--opt=value" form.
std::size_t CountOf(const ArgumentList& list, std::string_view value) {
    return static_cast<std::size_t>(std::count(list.begin(), list.end(), value));
}

// The arguments between the program and the main class.
ArgumentList JvmPart(const ArgumentList& arguments, const std::string& mainClass) {
    // Without the main class, find returns end and the whole list comes back; callers guard
    // against this with a size check.
    const auto main = std::find(arguments.begin(), arguments.end(), mainClass);
    return ArgumentList(arguments.begin(), main);
}

// Builds the Forge command without starting it and checks the options between java and the main
// class.
TEST_F(LaunchRoadTest, ForgeCommandHoldsItsJsonJvmArgumentsOnce) {
    const LaunchCommand command = BuildLaunchCommand(settings_);
    ASSERT_TRUE(command.built()) << command.message;
    const ArgumentList jvm = JvmPart(command.arguments, "cpw.mods.bootstraplauncher.BootstrapLauncher");
    // Fails when the main class is absent, since JvmPart would then be the whole command.
    ASSERT_LT(jvm.size(), command.arguments.size());
    const std::string libraries = game_ + "/libraries";

    // The module path: one argument after -p, every placeholder filled.
    ASSERT_EQ(CountOf(jvm, "-p"), 1u);
    const auto p = std::find(jvm.begin(), jvm.end(), "-p");
    ASSERT_NE(p + 1, jvm.end());
    // rfind(prefix, 0) can only match at position 0, so this checks that the module path starts
    // with the bootstraplauncher jar followed by the securejarhandler folder.
    EXPECT_EQ((p + 1)->rfind(libraries + "/cpw/mods/bootstraplauncher/1.1.2/bootstraplauncher-1.1.2.jar:" +
                                 libraries + "/cpw/mods/securejarhandler/2.1.10/",
                             0),
              0u)
        << *(p + 1);
    EXPECT_EQ((p + 1)->find("${"), std::string::npos);
    const auto modules = std::find(jvm.begin(), jvm.end(), "--add-modules");
    ASSERT_NE(modules, jvm.end());
    EXPECT_EQ(*(modules + 1), "ALL-MODULE-PATH");
    EXPECT_EQ(CountOf(jvm, "--add-modules"), 1u);
    EXPECT_EQ(CountOf(jvm, "--add-opens"), 2u);
    EXPECT_EQ(CountOf(jvm, "--add-exports"), 2u);
    EXPECT_EQ(CountOf(jvm, "java.base/java.util.jar=cpw.mods.securejarhandler"), 1u);

    // Every -D option once; the json's own values where the command had none.
    std::map<std::string, int> properties;
    for (const auto& argument : jvm)
        if (argument.starts_with("-D")) ++properties[argument.substr(0, argument.find('='))];
    for (const auto& [name, count] : properties) EXPECT_EQ(count, 1) << name;
    for (const char* name : {"-DignoreList", "-DmergeModules", "-DlibraryDirectory",
                             "-Djava.net.preferIPv6Addresses", "-Djna.tmpdir", "-Dminecraft.launcher.brand",
                             "-Dminecraft.launcher.version", "-Djava.library.path", "-Dminecraft.client.jar"})
        EXPECT_EQ(properties[name], 1) << name;
    EXPECT_EQ(CountOf(jvm, "-DlibraryDirectory=" + libraries), 1u);
    EXPECT_EQ(CountOf(jvm, "-Dminecraft.launcher.brand=VL"), 1u);
    EXPECT_EQ(
        CountOf(jvm, "-Djava.library.path=" + game_ + "/versions/" + kForge + "/" + kForge + "-natives"), 1u);
    // The client jar on the class path is the root's: the loader's ignore list names its file.
    const auto ignore =
        std::find_if(jvm.begin(), jvm.end(), [](const auto& a) { return a.starts_with("-DignoreList="); });
    ASSERT_NE(ignore, jvm.end());
    EXPECT_TRUE(ignore->ends_with(",forge-,1.20.1.jar")) << *ignore;
    EXPECT_EQ(CountOf(jvm, "-cp"), 1u);
    const auto cp = std::find(jvm.begin(), jvm.end(), "-cp");
    // The client jar is the last class-path entry, taken from the 1.20.1 folder rather than the
    // Forge one.
    EXPECT_TRUE((cp + 1)->ends_with(":" + game_ + "/versions/1.20.1/1.20.1.jar"));
    // The json options come after the launcher's fixed ones; the windows-only one is left out.
    EXPECT_LT(cp, p);
    EXPECT_EQ(CountOf(jvm, "-XstartOnFirstThread"), 0u);

    // The game arguments of both jsons follow the main class.
    EXPECT_EQ(CountOf(command.arguments, "--launchTarget"), 1u);
    // Each appears once, even though both jsons give game arguments.
    EXPECT_EQ(CountOf(command.arguments, "--assetIndex"), 1u);
}

// For an older json, the JVM part is exactly the fixed options and -cp, in this order, followed by
// the class path value.
TEST_F(LaunchRoadTest, OldVersionsKeepTheFixedOptions) {
    InstallReal("1.12.2", "1.12.2");
    settings_.version = "1.12.2";
    const LaunchCommand command = BuildLaunchCommand(settings_);
    ASSERT_TRUE(command.built()) << command.message;
    const ArgumentList jvm = JvmPart(command.arguments, "net.minecraft.client.main.Main");
    const ArgumentList expected = {"-Xmx2048m",
                                   "-Dfml.ignoreInvalidMinecraftCertificates=true",
                                   "-Dfml.ignorePatchDiscrepancies=true",
                                   "-XX:HeapDumpPath=" + std::string(kHeapDumpName),
                                   "-Djava.library.path=" + game_ + "/versions/1.12.2/1.12.2-natives",
                                   "-cp"};
    // The +1 is the class path value after -cp, which std::equal does not compare.
    ASSERT_EQ(jvm.size(), expected.size() + 1);
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), jvm.begin()));
}

// Typed options replace json ones with the same name: the typed brand drops the json's "VL", and
// the typed -p is the only module path.
TEST_F(LaunchRoadTest, TypedOptionsWinOverTheJsonOnes) {
    settings_.jvmArguments = "-Dminecraft.launcher.brand=Mine -p /typed";
    const LaunchCommand command = BuildLaunchCommand(settings_);
    ASSERT_TRUE(command.built()) << command.message;
    EXPECT_EQ(CountOf(command.arguments, "-Dminecraft.launcher.brand=Mine"), 1u);
    EXPECT_EQ(CountOf(command.arguments, "-Dminecraft.launcher.brand=VL"), 0u);
    EXPECT_EQ(CountOf(command.arguments, "-p"), 1u);
    EXPECT_EQ(CountOf(command.arguments, "/typed"), 1u);
}

// A child that names its parent's artifacts again: its own version of each, once.
TEST_F(LaunchRoadTest, RepeatedArtifactKeepsTheChilds) {
    // The child repeats guava, brings a newer commons-lang3, and names an x86_64 epoll; the
    // parent's versions come from the 1.20.1 json.
    WriteFile("versions/pack/pack.json", R"({"id":"pack","inheritsFrom":"1.20.1","libraries":[
        {"name":"com.google.guava:guava:32.1.2-jre"},
        {"name":"org.apache.commons:commons-lang3:3.14.0"},
        {"name":"com.google.guava:guava:32.1.2-jre"},
        {"name":"io.netty:netty-transport-native-epoll:4.1.99.Final:linux-x86_64"}]})");
    settings_.version = "pack";
    // Resolved once; the same version feeds both listing and building.
    const ResolvedVersion version = ResolveVersion("pack");
    LibraryList all;
    ListAllLibraries(version, all);
    std::vector<std::string> guava, epoll;
    for (const auto& entry : all) {
        if (entry.mavenName.starts_with("com.google.guava:guava:")) guava.push_back(entry.mavenName);
        if (entry.mavenName.starts_with("io.netty:netty-transport-native-epoll:"))
            epoll.push_back(entry.mavenName);
        // The parent's older commons-lang3 must be dropped in favour of the child's 3.14.0.
        EXPECT_FALSE(entry.mavenName.starts_with("org.apache.commons:commons-lang3:3.12")) << entry.mavenName;
    }
    EXPECT_EQ(guava, std::vector<std::string>{"com.google.guava:guava:32.1.2-jre"});
    // Another classifier is another artifact: the parent's aarch_64 jar stays.
    EXPECT_EQ(epoll, (std::vector<std::string>{
                         "io.netty:netty-transport-native-epoll:4.1.99.Final:linux-x86_64",
                         "io.netty:netty-transport-native-epoll:4.1.82.Final:linux-aarch_64"}));
    LibraryList missing;
    ListMissingLibraries(version, missing);
    // Only the sizes are compared, not the entries.
    EXPECT_EQ(missing.size(), all.size());  // nothing is installed: the same list

    const LaunchCommand command = BuildLaunchCommand(version, settings_);
    ASSERT_TRUE(command.built()) << command.message;
    const auto cp = std::find(command.arguments.begin(), command.arguments.end(), "-cp");
    const std::string& classPath = *(cp + 1);
    EXPECT_NE(classPath.find("/guava-32.1.2-jre.jar"), std::string::npos);
    EXPECT_EQ(classPath.find("/guava-31.1-jre.jar"), std::string::npos);
    // find equals rfind only when the name appears at most once, and the check above makes it
    // appear at least once.
    EXPECT_EQ(classPath.find("/guava-32.1.2-jre.jar"), classPath.rfind("/guava-32.1.2-jre.jar"));
}

// A version installed under a folder other than its json's id: the folder holds the version.
TEST_F(LaunchRoadTest, ClientJarIsTheFolders) {
    // The 1.20.1 json goes into the folder "renamed", so the json's id and the folder name differ.
    InstallReal("1.20.1", "renamed");
    settings_.version = "renamed";
    const std::string jar = game_ + "/versions/renamed/renamed.jar";
    LibraryList withClient;
    // kListWithClientJar is expected to add the client jar as the last entry, at the folder's
    // path, with the json's checksum.
    ListAllLibraries("renamed", withClient, kListWithClientJar);
    ASSERT_FALSE(withClient.empty());
    EXPECT_EQ(withClient.back().localPath, jar);
    EXPECT_EQ(withClient.back().sha1, "0c3ec587af28e5a785c0b4a7b8a30f9a8f78f838");
    const LaunchCommand command = BuildLaunchCommand(settings_);
    ASSERT_TRUE(command.built()) << command.message;
    const auto cp = std::find(command.arguments.begin(), command.arguments.end(), "-cp");
    EXPECT_TRUE((cp + 1)->ends_with(":" + jar));
}

// A real launch: the java script sleeps, so the process outlives the 50 ms early-exit window and
// LaunchGame returns its pid.
TEST_F(LaunchRoadTest, EachJsonOpenedOncePerLaunch) {
    WriteFile("jdk/bin/java", "#!/bin/sh\nexec sleep 30\n");
    GameLaunchRequest request;
    request.settings = settings_;
    request.settings.ignoreIncomplete = true;
    request.earlyExitWindow = 50ms;
    {
        std::lock_guard<std::mutex> guard(gOpenLock);
        // The counter is process-wide, so opens from SetUp and earlier tests are cleared before
        // the launch.
        JsonOpens().clear();
    }
    std::string errorText, commandLine;
    const int pid = LaunchGame(request, errorText, commandLine);
    ASSERT_GT(pid, 0) << errorText;
    ::kill(pid, SIGKILL);
    std::lock_guard<std::mutex> guard(gOpenLock);
    // Exactly two paths, each opened once: a second read of either json, or any other json, makes
    // the maps differ.
    EXPECT_EQ(JsonOpens(),
              (std::map<std::string, int>{{game_ + "/versions/1.20.1/1.20.1.json", 1},
                                          {game_ + "/versions/" + kForge + "/" + kForge + ".json", 1}}));
}

// Runs a program to its end; true when it ended with 0.
bool RunToEnd(const std::vector<std::string>& argv, const std::string& folder) {
    // False if the start failed, the 120 s wait ran out, or the exit code is not 0; the && chain
    // reads ExitCode only after a finished wait.
    process::StartOptions options;
    options.argv = argv;
    options.workingFolder = folder;
    auto started = process::Process::Start(options);
    return started && started->WaitFor(120s) && started->ExitCode() == 0;
}

// A stand-in for the mod loader's boot class, started by the real Java with the built command:
// the module path and the module options reach the virtual machine as options of their own.
TEST_F(LaunchRoadTest, RealJavaTakesTheModuleOptions) {
    const std::string java = "/usr/bin/java";
    const std::string javac = "/usr/bin/javac", jar = "/usr/bin/jar";
    // Skips the test when no JDK is installed at these fixed paths, instead of failing.
    if (!files::IsRegularFile(java) || !files::IsRegularFile(javac) || !files::IsRegularFile(jar))
        GTEST_SKIP() << "no JDK";
    const std::string source = InGame("stub/cpw/mods/bootstraplauncher/BootstrapLauncher.java");
    // The class writes its properties, JVM input arguments and program arguments to stub.tmp, then
    // moves it atomically to stub.out, so the poll below never reads a half-written file.
    WriteFile("stub/cpw/mods/bootstraplauncher/BootstrapLauncher.java", R"(package cpw.mods.bootstraplauncher;
public class BootstrapLauncher {
    public static void main(String[] args) throws Exception {
        StringBuilder out = new StringBuilder();
        out.append("modulepath=").append(System.getProperty("jdk.module.path")).append('\n');
        out.append("ignoreList=").append(System.getProperty("ignoreList")).append('\n');
        for (String a : java.lang.management.ManagementFactory.getRuntimeMXBean().getInputArguments())
            out.append("jvm=").append(a).append('\n');
        for (String a : args) out.append("arg=").append(a).append('\n');
        java.nio.file.Path folder = java.nio.file.Path.of(System.getProperty("user.dir"));
        java.nio.file.Files.writeString(folder.resolve("stub.tmp"), out.toString());
        java.nio.file.Files.move(folder.resolve("stub.tmp"), folder.resolve("stub.out"),
                                 java.nio.file.StandardCopyOption.ATOMIC_MOVE);
    }
}
)");
    ASSERT_TRUE(RunToEnd({javac, "-d", InGame("stub/classes"), source}, InGame("stub")));
    ASSERT_TRUE(files::CreateFolders(InGame("versions/1.20.1")));
    // Packs the compiled class into the 1.20.1 client jar, which the command puts on the class
    // path, so java can find the main class there.
    ASSERT_TRUE(RunToEnd({jar, "cf", InGame("versions/1.20.1/1.20.1.jar"), "-C", InGame("stub/classes"), "."},
                         InGame("stub")));

    settings_.javaPath = java;
    const LaunchCommand command = BuildLaunchCommand(settings_);
    ASSERT_TRUE(command.built()) << command.message;
    // Runs in the game folder, which becomes user.dir, so stub.out lands where InGame looks.
    ASSERT_GT(StartProcess(java, command.arguments, game_), 0);
    // Polls for up to 120 s, since the test does not wait on the process itself.
    ASSERT_TRUE(WaitUntil([&] { return files::Exists(InGame("stub.out")); }, 120s));
    const auto lines = SplitLines(*files::ReadFile(InGame("stub.out")));
    const auto has = [&](const std::string& line) {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    };
    const auto p = std::find(command.arguments.begin(), command.arguments.end(), "-p");
    ASSERT_NE(p, command.arguments.end());
    // The module path value after -p reaches the JVM unchanged as jdk.module.path.
    EXPECT_TRUE(has("modulepath=" + *(p + 1))) << ::testing::PrintToString(lines);
    // The Java launcher joins each option it took with its value.
    EXPECT_TRUE(has("jvm=--module-path=" + *(p + 1)));
    EXPECT_TRUE(has("jvm=--add-modules=ALL-MODULE-PATH"));
    EXPECT_TRUE(has("jvm=--add-opens=java.base/java.util.jar=cpw.mods.securejarhandler"));
    EXPECT_TRUE(has("jvm=--add-exports=jdk.naming.dns/com.sun.jndi.dns=java.naming"));
    EXPECT_TRUE(
        has("ignoreList=bootstraplauncher,securejarhandler,asm-commons,asm-util,asm-analysis,asm-tree,asm,"
            "JarJarFileSystems,client-extra,fmlcore,javafmllanguage,lowcodelanguage,mclanguage,forge-,"
            "1.20.1.jar"));
    EXPECT_TRUE(has("arg=--launchTarget"));
    EXPECT_TRUE(has("arg=forgeclient"));
    // No unfilled ${...} placeholder may reach any option the JVM received.
    for (const auto& line : lines) {
        if (line.starts_with("jvm=")) {
            EXPECT_EQ(line.find("${"), std::string::npos) << line;
        }
    }
}

}  // namespace
}  // namespace orvane
