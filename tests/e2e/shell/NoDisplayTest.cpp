// Started where there is no X display (from a console, over ssh without forwarding), the program
// says why it cannot open its window and ends with an error instead of running unseen.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

#include "Spawn.h"

namespace orvane::e2e {
namespace {

using namespace std::chrono_literals;

// A display number no server on this machine answers.
std::string MissingDisplay() {
    for (int number = 917;; ++number) {
        struct stat info {};
        const std::string socket = "/tmp/.X11-unix/X" + std::to_string(number);
        const std::string lock = "/tmp/.X" + std::to_string(number) + "-lock";
        if (stat(socket.c_str(), &info) != 0 && stat(lock.c_str(), &info) != 0)
            return ":" + std::to_string(number);
    }
}

Environment WithoutDisplay(const Environment& base) {
    Environment result = base;
    std::erase_if(result, [](const std::string& line) { return line.starts_with("DISPLAY="); });
    return result;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(NoDisplay, TheProgramSaysThereIsNoDisplayAndEndsWithAnError) {
    const std::string root = testing::TempDir() + "orvane-no-display";
    mkdir(root.c_str(), 0700);
    const Environment folders =
        EnvironmentWith({"HOME=" + root, "XDG_CONFIG_HOME=" + root + "/config",
                         "XDG_DATA_HOME=" + root + "/data", "ORVANE_PROGRAM_DIR=" + root});
    const struct {
        const char* name;
        std::string display;  // empty: no DISPLAY at all
    } cases[] = {{"unset", ""}, {"no server", MissingDisplay()}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Environment environment = WithoutDisplay(folders);
        if (!c.display.empty()) environment.push_back("DISPLAY=" + c.display);
        const std::string log = root + "/" + c.name + ".log";
        std::remove(log.c_str());
        const auto pid = Spawn({.argv = {ORVANE_PROGRAM}, .environment = environment, .logPath = log});
        ASSERT_TRUE(pid);
        const auto status = WaitForChild(*pid, 20s);
        if (!status) StopChild(*pid);
        ASSERT_TRUE(status) << "the program kept running without a display";
        ASSERT_TRUE(WIFEXITED(*status));
        EXPECT_NE(WEXITSTATUS(*status), 0);
        EXPECT_NE(ReadFile(log).find("cannot open the X display"), std::string::npos) << ReadFile(log);
    }
}

}  // namespace
}  // namespace orvane::e2e
