/*
 * Lists the LauncherUtils routines by slot number and name, each with its address stored untyped,
 * and hands the list out as a read-only span.
 */
#include "net/LauncherUtilsTable.h"

#include <array>

#include "launch/LauncherUtils.h"
#include "net/StartPageFetchers.h"

namespace orvane {
namespace {

using L = LauncherUtils;

// Each entry's slot equals its index in the array. The 33 in the type must match the entries: more
// entries fail to compile, and fewer leave the rest zeroed with an empty name and a null routine.
// A routine must be cast back to the exact type it came from before it is called; calling it
// through any other type is undefined behaviour.
const std::array<LauncherUtilsSlot, 33> kTable{{
    {0, "DestroyInstance", AsLauncherRoutine(&L::DestroyInstance)},
    {1, "CopyInstance", AsLauncherRoutine(&L::CopyInstance)},
    {2, "FindJava", AsLauncherRoutine(&L::FindJava)},
    {3, "JavaBits", AsLauncherRoutine(&L::JavaBits)},
    {4, "FindJavaOnPath", AsLauncherRoutine(&L::FindJavaOnPath)},
    {5, "IsNewerVersion", AsLauncherRoutine(&L::IsNewerVersion)},
    {6, "RecommendedHeap", AsLauncherRoutine(&L::RecommendedHeap)},
    {7, "MemoryStatusMB", AsLauncherRoutine(&L::MemoryStatusMB)},
    {8, "SetWindowText", AsLauncherRoutine(&L::SetWindowText)},
    {9, "AuthServerUrl", AsLauncherRoutine(&L::AuthServerUrl)},
    {10, "PortalSlides", AsLauncherRoutine(&L::PortalSlides)},
    {11, "NewsList", AsLauncherRoutine(&L::NewsList)},
    {12, "ForumSlides", AsLauncherRoutine(&L::ForumSlides)},
    {13, "RootVersion", AsLauncherRoutine(&L::RootVersion)},
    {14, "ListInstalledVersions", AsLauncherRoutine(&L::ListInstalledVersions)},
    {15, "AppendModuleLog", AsLauncherRoutine(&L::AppendModuleLog)},
    {16, "RandomWallpaper", AsLauncherRoutine(&L::RandomWallpaper)},
    {17, "TrimWorkingSet", AsLauncherRoutine(&L::TrimWorkingSet)},
    {18, "CopyFolderFiles", AsLauncherRoutine(&L::CopyFolderFiles)},
    {19, "ListMods", AsLauncherRoutine(&L::ListMods)},
    {20, "CheckVersionDependencies", AsLauncherRoutine(&L::CheckVersionDependencies)},
    {21, "JavaAgentArgument", AsLauncherRoutine(&L::JavaAgentArgument)},
    {22, "InstallForgeFromJar", AsLauncherRoutine(&L::InstallForgeFromJar)},
    {23, "InstallFabricFromPack", AsLauncherRoutine(&L::InstallFabricFromPack)},
    {24, "VersionInfo", AsLauncherRoutine(&L::VersionInfo)},
    {25, "ReadModInfo", AsLauncherRoutine(&L::ReadModInfo)},
    {26, "WriteOptions", AsLauncherRoutine(&L::WriteOptions)},
    {27, "BlankOptions", AsLauncherRoutine(&L::BlankOptions)},
    {28, "ReadOptions", AsLauncherRoutine(&L::ReadOptions)},
    {29, "DownloadFile", AsLauncherRoutine(&L::DownloadFile)},
    {30, "RegisterUrlProtocol", AsLauncherRoutine(&L::RegisterUrlProtocol)},
    {31, "ReadOwnResourceText", AsLauncherRoutine(&L::ReadOwnResourceText)},
    {32, "WriteOwnResourceText", AsLauncherRoutine(&L::WriteOwnResourceText)},
}};

}  // namespace

// The span refers to the static table, so it stays valid for the whole run.
std::span<const LauncherUtilsSlot> LauncherUtilsTable() {
    return kTable;
}

}  // namespace orvane
