/*
 * Checks LauncherUtilsTable, an ordered list of slot number, name and untyped routine pointer, and
 * calls a few routines through it by casting each pointer back to the signature its slot holds. A
 * second test covers the download slot, which forwards to whatever routine
 * LauncherUtils::SetDownloadRoutine installed and answers kDownloadNoSession while none is
 * installed. InstallDownloadService then puts the library's own routine in place of the test one.
 */
#include "net/LauncherUtilsTable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/DownloadFile.h"

namespace orvane {
namespace {

// Casts the stored pointer back to Function; the type given must match the routine in that slot,
// since calling through any other signature is undefined behaviour.
template <typename Function>
Function* Slot(int slot) {
    return reinterpret_cast<Function*>(LauncherUtilsTable()[slot].routine);
}

TEST(LauncherUtilsTable, SlotsInOrderAndCallable) {
    // Expected names by position; each position is also the slot number, so inserting or moving a
    // routine renumbers every later slot and breaks the fixed numbers used below.
    const std::vector<std::string_view> names{"DestroyInstance",
                                              "CopyInstance",
                                              "FindJava",
                                              "JavaBits",
                                              "FindJavaOnPath",
                                              "IsNewerVersion",
                                              "RecommendedHeap",
                                              "MemoryStatusMB",
                                              "SetWindowText",
                                              "AuthServerUrl",
                                              "PortalSlides",
                                              "NewsList",
                                              "ForumSlides",
                                              "RootVersion",
                                              "ListInstalledVersions",
                                              "AppendModuleLog",
                                              "RandomWallpaper",
                                              "TrimWorkingSet",
                                              "CopyFolderFiles",
                                              "ListMods",
                                              "CheckVersionDependencies",
                                              "JavaAgentArgument",
                                              "InstallForgeFromJar",
                                              "InstallFabricFromPack",
                                              "VersionInfo",
                                              "ReadModInfo",
                                              "WriteOptions",
                                              "BlankOptions",
                                              "ReadOptions",
                                              "DownloadFile",
                                              "RegisterUrlProtocol",
                                              "ReadOwnResourceText",
                                              "WriteOwnResourceText"};
    auto table = LauncherUtilsTable();
    ASSERT_EQ(table.size(), names.size());
    for (std::size_t i = 0; i < table.size(); ++i) {
        // A slot's number must equal its index in the table, with no gaps.
        EXPECT_EQ(table[i].slot, static_cast<int>(i));
        EXPECT_EQ(table[i].name, names[i]);
        EXPECT_NE(table[i].routine, nullptr) << names[i];
    }

    // Calls through the table reach the routine of the slot.
    EXPECT_TRUE((Slot<bool(const std::string&, const std::string&)>(5)("1.8", "1.10")));
    EXPECT_FALSE((Slot<bool(const std::string&, const std::string&)>(5)("1.10", "1.8")));
    // Slot 3 answers "-1" for a path with no java binary behind it.
    EXPECT_EQ(Slot<std::string(const std::string&)>(3)("/nonexistent/bin/java"), "-1");
    EXPECT_EQ(Slot<int(int)>(7)(6), 0);
    // Slot 13 returns an unknown version name unchanged.
    EXPECT_EQ(Slot<std::string(const std::string&)>(13)("no-such-version"), "no-such-version");
}

// The download slot reaches the routine the downloads library installed; with none installed it
// answers "no session" instead of calling nothing.
TEST(LauncherUtilsTable, DownloadGoesThroughTheInstalledRoutine) {
    // Static so that the lambda below, which captures nothing, can still record what it was called
    // with.
    static std::string seenUrl;
    static DownloadExpectation seenExpectation;
    // Clearing the routine first makes the no-session answer independent of anything an earlier
    // test installed.
    LauncherUtils::SetDownloadRoutine(nullptr);
    EXPECT_EQ(LauncherUtils::DownloadFile("http://127.0.0.1:9/a", "/nonexistent/a"), kDownloadNoSession);

    LauncherUtils::SetDownloadRoutine(
        [](const std::string& url, const std::string&, const DownloadProgressCallback&, std::optional<int>,
           std::optional<std::string>, const DownloadExpectation& expected) -> std::uint8_t {
            seenUrl = url;
            seenExpectation = expected;
            return kDownloadOpenFailed;
        });
    using Download = std::uint8_t(const std::string&, const std::string&, const DownloadProgressCallback&,
                                  std::optional<int>, std::optional<std::string>, const DownloadExpectation&);
    // Port 9 and the nonexistent path are never touched, because the installed routine returns at
    // once; the expectation with size 7 must arrive unchanged.
    EXPECT_EQ(Slot<Download>(29)("http://127.0.0.1:9/b", "/nonexistent/b", {}, std::nullopt, std::nullopt,
                                 {"00", 7}),
              kDownloadOpenFailed);
    EXPECT_EQ(seenUrl, "http://127.0.0.1:9/b");
    EXPECT_EQ(seenExpectation.size, 7);

    // Once the service is installed the test routine is no longer reached: seenUrl keeps the /b
    // address, and the real routine cannot open the nonexistent target.
    InstallDownloadService();
    EXPECT_EQ(LauncherUtils::DownloadFile("http://127.0.0.1:9/c", "/nonexistent/c"), kDownloadOpenFailed);
    EXPECT_NE(seenUrl, "http://127.0.0.1:9/c");
}

}  // namespace
}  // namespace orvane
