/*
 * Handles the download page's buttons on the UI thread, and runs the manifest fill, the
 * installed-version refresh and the core downloads on workers. A chosen id is pushed onto
 * gQueuedVersions under gQueueLock. Each DownloadCoreTask posted to the pool then takes one id, so
 * the id is fixed at the click. Workers touch the lists only inside OnControl calls. A download
 * that lands starts FillVersionIconList to refresh the installed versions. The handlers end by
 * pumping pending input.
 */
#include "app/download/DownloadPage.h"

#include <deque>
#include <mutex>
#include <vector>

#include "app/Globals.h"
#include "app/behaviour/ControlCalls.h"
#include "app/behaviour/Navigation.h"
#include "app/behaviour/Services.h"
#include "app/download/CoreDownload.h"
#include "launch/FolderRoutines.h"
#include "launch/LauncherUtils.h"
#include "ui/core/MessageLoop.h"

namespace orvane {
namespace {

// Versions chosen for download and not yet taken by a task, first chosen first.
std::mutex gQueueLock;
std::deque<std::string> gQueuedVersions;

// Takes the oldest id under the lock. Gives none when the queue is empty.
std::optional<std::string> TakeQueuedVersion() {
    std::lock_guard lock(gQueueLock);
    if (gQueuedVersions.empty()) return std::nullopt;
    std::string id = std::move(gQueuedVersions.front());
    gQueuedVersions.pop_front();
    return id;
}

// Rows count from 1 and column 1 holds the id. With no current row the answer is empty, which
// StartCoreDownload takes as no choice.
std::string ChosenVersion() {
    ListBox& list = Globals().versionManifestList;
    const std::int32_t row = list.CurrentRow();
    return row >= 1 ? list.CellTextA(row, 1) : std::string();
}

// Columns are added only to a list that has none, so repeated fills and tasks never add a second
// set.
void EnsureColumns(ListBox& list, std::initializer_list<std::pair<std::string_view, int>> columns) {
    if (list.ColumnCount() != 0) return;
    for (const auto& [title, width] : columns) list.InsertColumnA(0, title, width);
}

void EnsureTaskColumns(ListBox& list) {
    EnsureColumns(list, {{"下载文件名", 400}, {"下载状态", 400}});
}

void SetTitle(std::string_view title) {
    Globals().titleLabel.Text(title);
}

}  // namespace

void BackFromDownloadPage() {
    AppGlobals& g = Globals();
    g.DownloadPage.Visible(false);
    g.HomePanel.Visible(true);
    SetTitle(kTitleSquare);
    PumpPendingInput();
}

void BackFromPersonalise() {
    AppGlobals& g = Globals();
    g.HomePanel.Visible(true);
    g.PersonalisePage.Visible(false);
    SetTitle(kTitleSquare);
    PumpPendingInput();
}

void ShowVersionActions() {
    AppGlobals& g = Globals();
    g.chosenVersionLabel.Text("您选中了 " + ChosenVersion() + " 请选择您需要的操作");
    g.VersionActionsPanel.Visible(true);
    PumpPendingInput();
}

void HideVersionActions() {
    Globals().VersionActionsPanel.Visible(false);
    PumpPendingInput();
}

void ShowDownloadStatus() {
    AppGlobals& g = Globals();
    // With no task rows the page does not switch; a message says there are no tasks.
    if (g.downloadTaskList.RowCount() == 0) {
        ShowProgramMessage(kMessageNoTask);
    } else {
        g.VersionActionsPanel.Visible(false);
        g.DownloadStatusPage.Visible(true);
        g.DownloadPage.Visible(false);
        SetTitle(kTitleDownloadStatus);
    }
    PumpPendingInput();
}

void BackFromDownloadStatus() {
    AppGlobals& g = Globals();
    g.DownloadStatusPage.Visible(false);
    g.DownloadPage.Visible(true);
    SetTitle(kTitleDownload);
    PumpPendingInput();
}

void StartCoreDownload() {
    const std::string id = ChosenVersion();
    if (id.empty()) {
        ShowProgramMessage(kMessageNoCoreChosen);
    } else {
        AppGlobals& g = Globals();
        g.VersionActionsPanel.Visible(false);
        {
            // The id is queued before the post, so the task can never run before its id is there.
            std::lock_guard lock(gQueueLock);
            gQueuedVersions.push_back(id);
        }
        // A pool that is not running refuses the task: the version is not downloaded.
        if (!g.downloadPool.PostTask(&DownloadCoreTask)) TakeQueuedVersion();
    }
    PumpPendingInput();
}

void TestDownloadSource() {
    AppGlobals& g = Globals();
    // The fill runs on a worker. This handler then waits one second twice, with DelayPumping(1, 1)
    // handling messages meanwhile, and checks for rows after each wait.
    StartBehaviourThread(&FillVersionManifestList);
    g.VersionActionsPanel.Visible(false);
    DelayPumping(1, 1);
    // Still no rows after one second shows the slow message. Still none after two seconds replaces
    // it with the broken-source message; rows that arrived in time leave the label alone.
    if (g.versionManifestList.RowCount() == 0) g.downloadMessageLabel.Text(kSourceSlow);
    DelayPumping(1, 1);
    if (g.versionManifestList.RowCount() == 0) g.downloadMessageLabel.Text(kSourceBroken);
    PumpPendingInput();
}

void FillVersionManifestList() {
    // A second fill (a source test during the start-up fill) waits for the first, then replaces
    // its rows.
    static std::mutex fillLock;
    std::lock_guard fill(fillLock);
    AppGlobals& g = Globals();
    OnControl(g.versionManifestList, [](ListBox& list) {
        list.Clear();
        EnsureColumns(list, {{"版本", 300}, {"类型", 200}, {"发布日期", 270}});
    });
    std::vector<ManifestVersion> listed;
    // The source is asked off the UI thread, between the two OnControl calls, so the list stays
    // empty and cleared while the source answers.
    g.downloadSource.ListManifestVersions(listed);
    // An id becomes a folder name: rows that could not be downloaded safely are not offered.
    std::vector<ManifestVersion> versions;
    versions.reserve(listed.size());
    for (ManifestVersion& version : listed)
        if (IsSafeVersionFolderName(version.id)) versions.push_back(std::move(version));
    const std::int32_t icon = g.versionIconIndex;
    // The row handlers read the versions on this thread: they stand before the first row shows.
    OnControl(g.versionManifestList, [&](ListBox& list) {
        g.manifestVersions = versions;
        // Composition is off while the rows go in and is restored before a single redraw, so the
        // rows appear in one paint.
        list.Composited(false);
        for (const ManifestVersion& version : g.manifestVersions) {
            const std::int32_t row = list.InsertRowA(
                0, version.id,
                {.value = icon, .textColour = kDownloadRowText, .backgroundColour = kVersionRowBack});
            list.SetCellA(row, 2, version.typeLabel);
            list.SetCellA(row, 3, version.releaseTime);
        }
        list.Composited(true);
        list.Redraw();
    });
}

void FillVersionIconList() {
    std::vector<std::string> names;
    LauncherUtils::ListInstalledVersions(names);
    // The form is told only when the service is installed; the globals get the names either way.
    if (Services().showInstalledVersions) Services().showInstalledVersions(names);
    Globals().installedVersionIds = std::move(names);
}

// The pool's arguments are unused. Each run takes one queued id and returns at once when the queue
// is empty.
void DownloadCoreTask(std::intptr_t, std::intptr_t) {
    std::optional<std::string> id = TakeQueuedVersion();
    if (!id) return;
    AppGlobals& g = Globals();
    // The counter is pre-incremented, so the first task gets slot 1. Only slots 1 to
    // downloadTaskHandles.size() record their row; later tasks still download.
    const int slot = ++g.downloadTaskCounter;
    const std::int32_t icon = g.downloadIconIndex;
    const std::int32_t versionIcon = g.versionIconIndex;
    const std::int32_t row = OnControl(g.downloadTaskList, [&](ListBox& list) {
        EnsureTaskColumns(list);
        return list.InsertRowA(
            0, *id, {.value = versionIcon, .textColour = kDownloadRowText, .backgroundColour = kTaskRowBack});
    });
    if (slot >= 1 && static_cast<std::size_t>(slot) <= g.downloadTaskHandles.size())
        g.downloadTaskHandles[static_cast<std::size_t>(slot - 1)] = row;
    // Each task writes only into its own row.
    auto report = [&](std::string_view status) {
        OnControl(g.downloadTaskList, [&](ListBox& list) {
            // The status goes into column 2 with the download icon, and only that row is redrawn.
            list.SetCellA(row, 2, status, icon);
            list.RedrawRow(row);
        });
    };
    // Only a version that landed refreshes the installed list, on a separate worker.
    if (DownloadCore(*id, report)) StartBehaviourThread(&FillVersionIconList);
}

int DelayPumping(int amount, int unit) {
    WaitPumpingMessages(amount, unit);
    return 1;
}

}  // namespace orvane
