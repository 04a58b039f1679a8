// The download page: the version manifest's rows, the actions panel of a chosen row, the core
// downloads on the download pool with one status row each, the source test, and the refresh of
// the installed versions. The handlers run on the UI thread; the fills and the downloads on
// workers, which reach the controls only through the control message path.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/gfx/Color.h"

namespace orvane {

inline constexpr std::string_view kMessageNoCoreChosen = "请选择一个核心进行下载！";
inline constexpr std::string_view kMessageNoTask = "暂无下载任务！";
inline constexpr std::string_view kSourceSlow = "这个下载源好像被玩坏了呢！要不再等等？";
inline constexpr std::string_view kSourceBroken = "这个下载源已经被玩坏了，建议您更换下载源！";
inline constexpr gfx::Argb kDownloadRowText = 0xC80088FF;
inline constexpr gfx::Argb kVersionRowBack = 0x00FFFFFF;
inline constexpr gfx::Argb kTaskRowBack = 0x96FFFFFF;

void BackFromDownloadPage();
void BackFromPersonalise();
void ShowVersionActions();
void HideVersionActions();
void ShowDownloadStatus();
void BackFromDownloadStatus();
// Queues the core download of the chosen row's version (read now, so a later choice never
// changes it); "请选择一个核心进行下载！" without one.
void StartCoreDownload();
// Refills the list on a worker and reports a source that has sent no rows after 1 s and 2 s.
void TestDownloadSource();

// Worker bodies. The manifest rows arrive in one call to the window, drawn once.
void FillVersionManifestList();
void FillVersionIconList();
// The pool's task: one queued core download with its own status row.
void DownloadCoreTask(std::intptr_t, std::intptr_t);

// Waits `amount` units (0 ms, 1 s, 2 min, 3 h, any other value that many ms per amount) while
// the calling thread's messages are processed; answers 1.
int DelayPumping(int amount, int unit);

}  // namespace orvane
