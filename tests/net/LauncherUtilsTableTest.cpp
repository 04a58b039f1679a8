#include "net/LauncherUtilsTable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orvane {
namespace {

template <typename Function>
Function* Slot(int slot) {
    return reinterpret_cast<Function*>(LauncherUtilsTable()[slot].routine);
}

TEST(LauncherUtilsTable, SlotsInOrderAndCallable) {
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
        EXPECT_EQ(table[i].slot, static_cast<int>(i));
        EXPECT_EQ(table[i].name, names[i]);
        bool fetcherNotBuilt = i == 10 || i == 11 || i == 12 || i == 16;
        EXPECT_EQ(table[i].routine == nullptr, fetcherNotBuilt) << names[i];
    }

    // Calls through the table reach the routine of the slot.
    EXPECT_TRUE((Slot<bool(const std::string&, const std::string&)>(5)("1.8", "1.10")));
    EXPECT_FALSE((Slot<bool(const std::string&, const std::string&)>(5)("1.10", "1.8")));
    EXPECT_EQ(Slot<std::string(const std::string&)>(3)("/nonexistent/bin/java"), "-1");
    EXPECT_EQ(Slot<int(int)>(7)(6), 0);
    EXPECT_EQ(Slot<std::string(const std::string&)>(13)("no-such-version"), "no-such-version");
}

}  // namespace
}  // namespace orvane
