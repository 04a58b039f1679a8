// The core download against a loopback BMCLAPI mirror: the json and the jar land checked, a jar
// that does not match its json leaves nothing under either name, and unsafe ids go nowhere.
#include "app/download/CoreDownload.h"

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "launch/VersionChain.h"
#include "net/DownloadFile.h"
#include "platform/config/Endpoints.h"
#include "platform/crypto/Sha1.h"
#include "platform/fs/Files.h"
#include "support/TestHttpServer.h"

namespace orvane {
namespace {

using testing::CapturedRequest;
using testing::Reply;
using testing::TestHttpServer;

// The client jar the mirror serves, and whose SHA-1 and size the json advertises.
const std::string kJar = "client jar bytes";

// For example, id "1.20.1" with kJar gives
// {"id":"1.20.1","downloads":{"client":{"sha1":"<hex>","size":16}}}, since kJar is 16 bytes.
std::string VersionJson(const std::string& id, const std::string& jar) {
    return R"({"id":")" + id + R"(","downloads":{"client":{"sha1":")" + crypto::Sha1Hex(jar) +
           R"(","size":)" + std::to_string(jar.size()) + "}}}";
}

class CoreDownloadTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(folder_.valid());
        InstallDownloadService();
        SetGameDirectory(files::JoinPath(folder_.path(), ".minecraft"));
        config::SetEndpoint("bmclapiRoot", mirror_.Url(""));
    }
    void TearDown() override {
        SetGameDirectory();
        config::ClearEndpoints();
    }
    // Collects every status text DownloadCore reports and checks its result against expectLanded,
    // naming the id if it differs.
    std::vector<std::string> Run(const std::string& id, bool expectLanded) {
        std::vector<std::string> statuses;
        EXPECT_EQ(DownloadCore(id, [&](std::string_view s) { statuses.emplace_back(s); }), expectLanded)
            << id;
        return statuses;
    }
    // Runs on the server's thread; the mutex guards jarAnswer_, which a test sets before calling
    // Run.
    Reply Answer(const CapturedRequest& r) {
        std::lock_guard lock(mutex_);
        if (r.target == "/version/1.20.1/json") return Reply::Ok(VersionJson("1.20.1", kJar));
        if (r.target == "/version/1.20.1/client") return Reply::Ok(jarAnswer_);
        // The json's id is "x", unlike the requested id; the files still land under the requested
        // name, as the check below shows.
        if (r.target == "/version/1.14%20Pre-Release%201/json") return Reply::Ok(VersionJson("x", kJar));
        if (r.target == "/version/1.14%20Pre-Release%201/client") return Reply::Ok(kJar);
        return Reply::Status(404);
    }

    files::ScopedTempFolder folder_{"orvane-core"};
    std::mutex mutex_;
    std::string jarAnswer_ = kJar;
    TestHttpServer mirror_{[this](const CapturedRequest& r) { return Answer(r); }};
};

TEST_F(CoreDownloadTest, JarAndJsonLandChecked) {
    EXPECT_EQ(Run("1.20.1", true), (std::vector<std::string>{"正在下载", "下载完毕！"}));
    EXPECT_EQ(files::ReadFile(ClientJarPath("1.20.1")), kJar);
    EXPECT_EQ(files::ReadFile(VersionJsonPath("1.20.1")), VersionJson("1.20.1", kJar));
    // No temporary ".download" file is left next to the json.
    EXPECT_FALSE(files::Exists(VersionJsonPath("1.20.1") + ".download"));

    // Ids with blanks are asked for percent-encoded and keep their name as the folder.
    EXPECT_EQ(Run("1.14 Pre-Release 1", true).back(), "下载完毕！");
    EXPECT_TRUE(files::IsRegularFile(ClientJarPath("1.14 Pre-Release 1")));

    // Again: the installed version is replaced.
    EXPECT_EQ(Run("1.20.1", true).back(), "下载完毕！");
}

TEST_F(CoreDownloadTest, WrongJarLeavesNothingUnderTheTargetNames) {
    // Same size as kJar, so only the SHA-1 check rejects it.
    jarAnswer_ = std::string(kJar.size(), 'z');
    // The core status appears three times before the failure, and no file remains under any of the
    // three names.
    EXPECT_EQ(Run("1.20.1", false), (std::vector<std::string>{"正在下载", "正在下载核心", "正在下载核心",
                                                              "正在下载核心", "下载失败！"}));
    EXPECT_FALSE(files::Exists(ClientJarPath("1.20.1")));
    EXPECT_FALSE(files::Exists(VersionJsonPath("1.20.1")));
    EXPECT_FALSE(files::Exists(VersionJsonPath("1.20.1") + ".download"));
}

TEST_F(CoreDownloadTest, MissingJsonAndUnsafeIds) {
    // The json request gets 404, its status appears three times, and the task then fails.
    EXPECT_EQ(Run("9.9", false), (std::vector<std::string>{"正在下载", "正在下载JSON", "正在下载JSON",
                                                           "正在下载JSON", "下载失败！"}));
    // The count is taken now so the loop below can show that no unsafe id sent any request.
    const std::size_t asked = mirror_.RequestCount();
    // Empty, dot names, path separators of both kinds, a leading dot and a control character are
    // all refused before any request.
    for (const char* id : {"", ".", "..", "../evil", "a/b", ".hidden", "a\\b", "tab\there"}) {
        EXPECT_EQ(Run(id, false), (std::vector<std::string>{"正在下载", "下载失败！"})) << id;
        EXPECT_FALSE(IsSafeVersionFolderName(id)) << id;
    }
    EXPECT_EQ(mirror_.RequestCount(), asked);
    EXPECT_TRUE(IsSafeVersionFolderName("1.20.1"));
    // Non-ASCII characters are accepted in a folder name.
    EXPECT_TRUE(IsSafeVersionFolderName("20w14∞"));
}

// Two tasks of one version at once run one after the other and both end landed.
TEST_F(CoreDownloadTest, TwoTasksOfOneVersion) {
    bool first = false, second = false;
    std::thread a([&] { first = DownloadCore("1.20.1", [](std::string_view) {}); });
    std::thread b([&] { second = DownloadCore("1.20.1", [](std::string_view) {}); });
    a.join();
    b.join();
    EXPECT_TRUE(first);
    EXPECT_TRUE(second);
    EXPECT_EQ(files::ReadFile(ClientJarPath("1.20.1")), kJar);
}

}  // namespace
}  // namespace orvane
