/*
 * Tests DownloadSource's asset and library lists against a local HTTP server that answers for the
 * asset index and the log configuration. The fixture points the game folder at a temporary folder
 * and serves each path from a map of canned replies, with 404 for the rest. It also counts
 * requests per path, and both maps sit under one mutex that Answer and Hits also take. Version
 * jsons built with IndexRef point their asset index and log configuration at the server. The
 * checks cover the items listed as missing, the URLs of the selected source, what is kept on disk
 * and how many requests each path received.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <mutex>

#include "launch/VersionChain.h"
#include "net/DownloadSource.h"
#include "platform/config/Endpoints.h"
#include "platform/crypto/Sha1.h"
#include "platform/fs/Files.h"
#include "support/TestHttpServer.h"

namespace orvane {
namespace {

using testing::CapturedRequest;
using testing::Reply;
using testing::TestHttpServer;

// Forty-character hashes; the index lists them with sizes 3 and 5, plus an entry whose hash climbs
// out of the objects folder.
const std::string kHashA = "aa11111111111111111111111111111111111111";
const std::string kHashB = "bb22222222222222222222222222222222222222";
const std::string kIndex = R"({"objects":{"icons/a.png":{"hash":")" + kHashA +
                           R"(","size":3},"sounds/b.ogg":{"hash":")" + kHashB +
                           R"(","size":5},"evil":{"hash":"../../../../etc/passwd","size":1}}})";

// A game folder in a temporary folder, with version jsons and a server for the index.
class AssetListsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        config::ClearEndpoints();
        SetGameDirectory(game.path());
        // Every request is counted by target, and targets with no canned reply get 404.
        server.SetHandler([this](const CapturedRequest& r) {
            std::lock_guard lock(mutex);
            ++hits[r.target];
            auto it = answers.find(r.target);
            return it == answers.end() ? Reply::Status(404, "not here") : it->second;
        });
        Answer("/idx.json", Reply::Ok(kIndex));
        Answer("/log.xml", Reply::Ok("<log/>"));
    }
    // The game folder is reset so later tests do not keep pointing into the removed temporary
    // folder.
    void TearDown() override { SetGameDirectory(); }

    void Answer(const std::string& target, Reply reply) {
        std::lock_guard lock(mutex);
        answers[target] = std::move(reply);
    }
    int Hits(const std::string& target) {
        std::lock_guard lock(mutex);
        return hits[target];
    }
    void WriteVersion(const std::string& id, const std::string& json) {
        ASSERT_TRUE(files::CreateFolders(VersionFolder(id)));
        ASSERT_TRUE(files::WriteFileAtomic(VersionJsonPath(id), json));
    }
    // The size written is always kIndex's length, whatever the index is. The log configuration's
    // sha1 is left out when logSha1 is empty.
    std::string IndexRef(const std::string& id, const std::string& sha1, const std::string& logSha1 = "") {
        return R"("assetIndex":{"id":")" + id + R"(","url":")" + server.Url("/idx.json") + R"(","sha1":")" +
               sha1 + R"(","size":)" + std::to_string(kIndex.size()) +
               R"(},"logging":{"client":{"file":{"id":"log.xml","url":")" + server.Url("/log.xml") + "\"" +
               (logSha1.empty() ? "" : R"(,"sha1":")" + logSha1 + "\"") + "}}}";
    }
    std::string IndexFile(const std::string& id) {
        return files::JoinPath(AssetsFolder(), "indexes", id + ".json");
    }

    files::ScopedTempFolder game{"orvane-game"};
    TestHttpServer server{nullptr};
    std::mutex mutex;
    std::map<std::string, Reply> answers;
    std::map<std::string, int> hits;
    DownloadSource source;
};

TEST_F(AssetListsTest, IndexFetchedOnceAndMissingListExact) {
    WriteVersion("v1", "{" + IndexRef("idx", crypto::Sha1Hex(kIndex)) + "}");
    DownloadItemList missing;
    // Only the two well-formed objects become items; object paths and URLs take the first two hash
    // characters as a subfolder.
    source.MissingAssets("v1", missing);
    ASSERT_EQ(missing.size(), 2u);  // the "../" hash never becomes a path
    const std::string objects = files::JoinPath(AssetsFolder(), "objects");
    EXPECT_EQ(missing[0].localPath, objects + "/aa/" + kHashA);
    EXPECT_EQ(missing[0].url, "http://resources.download.minecraft.net/aa/" + kHashA);
    EXPECT_EQ(missing[0].extra, kHashA);
    EXPECT_EQ(missing[0].sha1, kHashA);
    EXPECT_EQ(missing[0].size, 3);
    EXPECT_EQ(files::ReadFile(IndexFile("idx")), kIndex);  // stored as fetched
    EXPECT_EQ(files::ReadFile(files::JoinPath(AssetsFolder(), "log_configs", "log.xml")), "<log/>");

    ASSERT_TRUE(files::CreateFolders(objects + "/bb"));
    // An object file that exists counts as present even when empty, so only the aa object stays
    // missing.
    ASSERT_TRUE(files::WriteFileAtomic(objects + "/bb/" + kHashB, ""));  // present, even empty
    source.SelectSource(1);
    source.MissingAssets("v1", missing);
    ASSERT_EQ(missing.size(), 1u);
    EXPECT_EQ(missing[0].url, "https://bmclapi2.bangbang93.com/assets/aa/" + kHashA);
    // The second listing reads the stored index and log configuration, so the server saw one
    // request for each.
    EXPECT_EQ(Hits("/idx.json"), 1);
    EXPECT_EQ(Hits("/log.xml"), 1);
}

TEST_F(AssetListsTest, SizesNoFileCanHaveReadAsUnknown) {
    const std::string index = R"({"objects":{"a":{"hash":")" + kHashA + R"(","size":1e30},"b":{"hash":")" +
                              kHashB + R"(","size":1e999},"c":{"hash":")" + std::string(40, 'c') +
                              R"(","size":-4}}})";
    WriteVersion("v1", "{" + IndexRef("idx", crypto::Sha1Hex(index)) + "}");
    ASSERT_TRUE(files::CreateFolders(files::ParentFolder(IndexFile("idx"))));
    // The index is stored beforehand with a matching checksum, so nothing is fetched; 1e30, 1e999
    // and -4 all read as size -1.
    ASSERT_TRUE(files::WriteFileAtomic(IndexFile("idx"), index));
    DownloadItemList missing;
    source.MissingAssets("v1", missing);
    ASSERT_EQ(missing.size(), 3u);
    for (const auto& item : missing) EXPECT_EQ(item.size, -1) << item.localPath;
}

TEST_F(AssetListsTest, ABrokenIndexIsFetchedAgain) {
    WriteVersion("v1", "{" + IndexRef("idx", crypto::Sha1Hex(kIndex)) + "}");
    ASSERT_TRUE(files::CreateFolders(files::ParentFolder(IndexFile("idx"))));
    // An empty or unparsable stored index is fetched again in each round, which gives two
    // requests. BuildAssetList returns 1 and lists both objects.
    for (const char* broken : {"", "{not json"}) {
        ASSERT_TRUE(files::WriteFileAtomic(IndexFile("idx"), broken));
        DownloadItemList list;
        EXPECT_EQ(source.BuildAssetList("v1", list), 1) << broken;
        EXPECT_EQ(list.size(), 2u);
    }
    EXPECT_EQ(Hits("/idx.json"), 2);
}

// A 500 reply, a body that fails its checksum and an empty body all make BuildAssetList return 0
// and leave no index file.
TEST_F(AssetListsTest, BadAnswersAreNeverStored) {
    struct Case {
        const char* name;
        Reply reply;
        std::string sha1;
    } cases[] = {
        {"error page", Reply::Status(500, kIndex), crypto::Sha1Hex(kIndex)},
        {"wrong checksum", Reply::Ok(kIndex), std::string(40, '0')},
        {"empty", Reply::Ok(""), ""},
    };
    for (auto& c : cases) {
        Answer("/idx.json", c.reply);
        WriteVersion("v1", "{" + IndexRef("idx", c.sha1) + "}");
        DownloadItemList list;
        EXPECT_EQ(source.BuildAssetList("v1", list), 0) << c.name;
        EXPECT_FALSE(files::Exists(IndexFile("idx"))) << c.name;
    }
}

TEST_F(AssetListsTest, TheLogConfigurationIsStoredOnlyWhenItMatchesItsChecksum) {
    const std::string logFile = files::JoinPath(AssetsFolder(), "log_configs", "log.xml");
    for (const std::string& logSha1 : {std::string(40, '0'), crypto::Sha1Hex("<log/>")}) {
        // The assets folder is removed each round, so the log file's presence reflects only that
        // round; the index itself is accepted both times.
        files::RemoveTree(AssetsFolder());
        WriteVersion("v1", "{" + IndexRef("idx", crypto::Sha1Hex(kIndex), logSha1) + "}");
        DownloadItemList list;
        EXPECT_EQ(source.BuildAssetList("v1", list), 1) << logSha1;
        EXPECT_EQ(files::Exists(logFile), logSha1 != std::string(40, '0')) << logSha1;
    }
    EXPECT_EQ(files::ReadFile(logFile), "<log/>");
}

TEST_F(AssetListsTest, IdsAndParentsResolveSafely) {
    // The index reference is reached through inheritsFrom, jar and patches. After the first fetch
    // the stored index serves the others, so the server gets one request in all.
    WriteVersion("base", "{" + IndexRef("idx", "") + "}");
    WriteVersion("child", R"({"inheritsFrom":"base"})");
    WriteVersion("jarred", R"({"jar":"base"})");
    WriteVersion("patched", R"({"root":"x","patches":[{)" + IndexRef("idx", "") + "}]}");
    WriteVersion("escape", "{" + IndexRef("../../evil", "") + "}");
    DownloadItemList list;
    for (const char* version : {"child", "jarred", "patched"}) {
        EXPECT_EQ(source.BuildAssetList(version, list), 1) << version;
        EXPECT_EQ(list.size(), 2u) << version;
    }
    EXPECT_EQ(Hits("/idx.json"), 1);
    EXPECT_EQ(source.BuildAssetList("escape", list), 0);
    EXPECT_EQ(source.BuildAssetList("../base", list), 0);
    EXPECT_EQ(source.BuildAssetList("nothing", list), 0);
    // The failed calls leave the list empty although it held two items, so a failed BuildAssetList
    // clears it.
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(Hits("/idx.json"), 1);
}

TEST_F(AssetListsTest, LibraryListsAreDedupedAndStable) {
    const std::string artifact =
        R"("downloads":{"artifact":{"path":"org/x/x/1/x-1.jar","url":"https://libraries.minecraft.net/org/x/x/1/x-1.jar","sha1":")" +
        kHashA + R"(","size":7}})";
    WriteVersion(
        "libs", R"({"id":"libs","libraries":[{"name":"org.x:x:1",)" + artifact + R"(},{"name":"org.x:x:1",)" +
                    artifact +
                    R"(}],"downloads":{"client":{"url":"https://launcher.mojang.com/c.jar","sha1":")" +
                    kHashB + R"(","size":9}}})");
    source.SelectSource(1);
    DownloadItemList first, second;
    source.MissingLibraries("libs", first);
    source.MissingLibraries("libs", second);
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(second.size(), first.size());
    EXPECT_EQ(first[0].url, "https://bmclapi2.bangbang93.com/maven/org/x/x/1/x-1.jar");
    EXPECT_EQ(first[0].extra, "");
    EXPECT_EQ(first[0].sha1, kHashA);
    EXPECT_EQ(first[1].localPath, ClientJarPath("libs"));
    EXPECT_EQ(first[1].url, "https://bmclapi2.bangbang93.com/c.jar");
    EXPECT_EQ(first[1].size, 9);
    DownloadItemList all;
    // libs has no asset index, so MissingFiles counts only the two library files.
    EXPECT_EQ(source.MissingFiles("libs", all), 2);
}

}  // namespace
}  // namespace orvane
