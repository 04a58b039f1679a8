// The download page in the running program: the manifest rows from the loopback world, a chosen
// version downloaded with its status row reaching "下载完毕！", its json and jar in the game
// folder, and the version in the installed-version list of the version-manager form.
#include <gtest/gtest.h>

#include "GameSetup.h"
#include "Player.h"
#include "platform/crypto/Sha1.h"

namespace orvane::e2e {
namespace {

using testing::GameWorld;

// Finds the first row whose first cell equals id; empty rows are skipped so that row[0] exists,
// and nullptr means there is no such row.
const std::vector<std::string>* RowOf(const ControlView& list, std::string_view id) {
    for (const auto& row : list.rows)
        if (!row.empty() && row[0] == id) return &row;
    return nullptr;
}

TEST(DownloadPage, ListsTheManifestDownloadsAVersionAndListsItInstalled) {
    GameWorld world;
    ASSERT_TRUE(world.ok()) << world.error();
    Player player(world, "download_page");
    const std::string id(GameWorld::kVersion);

    STEP(player.Start());
    // A fresh game folder lists no installed versions; the last step of the test relies on this
    // baseline changing.
    const auto empty = player.program().WaitForDump([](const Dump& d) {
        const ControlView* list = d.Control("图标列表框EX1");
        return list && list->rows.empty();
    });
    ASSERT_TRUE(empty) << "a fresh game folder lists installed versions\n" << player.program().Failure();
    STEP(player.OpenFeatureSquare());
    STEP(player.OpenTile("downloadTile", "DownloadPage"));
    EXPECT_EQ(TextOf(player.Last(), "titleLabel"), "Orvane-下载");

    // Every manifest entry of the world, in its order, with its kind.
    const auto listed = player.program().WaitForDump([](const Dump& d) {
        const ControlView* list = d.Control("versionManifestList");
        return list && list->rows.size() == 4;
    });
    ASSERT_TRUE(listed) << player.program().Failure();
    const ControlView& manifest = *listed->Control("versionManifestList");
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"23w31a", "快照版"}, {id, "正式版"}, {"b1.7.3", "测试版"}, {"rd-132211", "远古版"}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        // Each row needs at least three cells: id, kind, and a third that only has to be
        // non-empty.
        ASSERT_GE(manifest.rows[i].size(), 3u);
        EXPECT_EQ(manifest.rows[i][0], expected[i].first);
        EXPECT_EQ(manifest.rows[i][1], expected[i].second);
        EXPECT_FALSE(manifest.rows[i][2].empty());
    }

    // The chosen row's actions, the download, its status row.
    Click(player.Server(), manifest.screen.x + 100, manifest.screen.y + kListRowHeight + kListRowHeight / 2);
    const auto actions =
        player.program().WaitForDump([](const Dump& d) { return Shown(d, "VersionActionsPanel"); });
    ASSERT_TRUE(actions) << player.program().Failure();
    EXPECT_EQ(TextOf(*actions, "chosenVersionLabel"), "您选中了 " + id + " 请选择您需要的操作");
    player.Shot("actions");
    STEP(Press(
        player, "downloadVersionButton", [](const Dump& d) { return !Shown(d, "VersionActionsPanel"); },
        "downloadVersionButton did not start the download"));
    // The actions panel closed when the download started, so the same row is clicked again to
    // bring back its buttons.
    Click(player.Server(), manifest.screen.x + 100, manifest.screen.y + kListRowHeight + kListRowHeight / 2);
    STEP(Press(
        player, "downloadStatusButton", [](const Dump& d) { return Shown(d, "DownloadStatusPage"); },
        "downloadStatusButton did not show the status page"));
    // Polls for up to 60 seconds until the row for id shows the finished status in its second
    // cell.
    const auto done = player.program().WaitForDump(
        [&](const Dump& d) {
            const ControlView* tasks = d.Control("downloadTaskList");
            const auto* row = tasks ? RowOf(*tasks, id) : nullptr;
            return row && row->size() >= 2 && (*row)[1] == "下载完毕！";
        },
        60s);
    ASSERT_TRUE(done) << player.program().Failure();
    // The task list holds only this download.
    EXPECT_EQ(done->Control("downloadTaskList")->rows.size(), 1u);
    EXPECT_EQ(TextOf(*done, "titleLabel"), "Orvane-下载状态");
    player.Shot("downloaded");

    const std::string folder = player.GameFolder() + "/versions/" + id + "/" + id;
    for (const auto& file : world.FilesOf(id)) {
        // Only files under versions/ are compared with the world's SHA-1; the version's other
        // files are left out of this check.
        if (file.relative.starts_with("versions/")) {
            EXPECT_EQ(crypto::Sha1OfFile(player.GameFolder() + "/" + file.relative), file.sha1)
                << file.relative;
        }
    }
    EXPECT_TRUE(files::Exists(folder + ".json"));
    EXPECT_TRUE(files::Exists(folder + ".jar"));

    // The installed versions were refilled after the download: the form lists the version.
    STEP(Press(
        player, "downloadStatusBackButton", [](const Dump& d) { return Shown(d, "DownloadPage"); },
        "downloadStatusBackButton did not return"));
    STEP(Press(
        player, "downloadPageBackButton", [](const Dump& d) { return Shown(d, "HomePanel"); },
        "downloadPageBackButton did not return to the feature square"));
    // Passes only if the version-manager form lists id, which shows that the installed versions
    // were reloaded after the download.
    STEP(ChooseInstalledVersion(player, id, "download_page_version_manager"));
}

}  // namespace
}  // namespace orvane::e2e
