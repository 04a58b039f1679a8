/*
 * Runs the file chooser on a worker thread, while the calling thread handles its messages in 20 ms
 * slices until the worker raises a shared flag. The answer sits in a shared PendingChoice, so the
 * worker can still write it after the wait has given up on a destroyed owner.
 */
#include "app/dialogs/FileDialog.h"

#include <atomic>
#include <memory>
#include <vector>

#include "app/WorkerThreads.h"
#include "platform/pump/MessagePump.h"
#include "platform/winsys/Window.h"

namespace orvane {

namespace {

constexpr int kPumpSliceMs = 20;

// Shared with the worker, which may outlive the wait when the owner went away first.
struct PendingChoice {
    // Raised only after result is written, so the waiting loop reads result only once the answer
    // is complete.
    std::atomic<bool> done = false;
    shell::ChooseFileResult result;
};

}  // namespace

shell::ChooseFileResult ChooseFileWhilePumping(const shell::ChooseFileRequest& request,
                                               std::span<const winsys::WindowId> owners) {
    auto pending = std::make_shared<PendingChoice>();
    if (!StartWorkerThread([pending, request] {
            pending->result = shell::ChooseFile(request);
            pending->done = true;
        }))
        return {shell::ChooseFileResult::Kind::kFailed, {}, "the file chooser could not be started"};

    // Only owners that were enabled are recorded, so a window that something else had disabled
    // stays disabled afterwards.
    std::vector<winsys::WindowId> disabled;
    for (winsys::WindowId owner : owners) {
        if (owner && winsys::IsWindowEnabled(owner)) {
            winsys::EnableWindow(owner, false);
            disabled.push_back(owner);
        }
    }
    const winsys::WindowId first = owners.empty() ? winsys::WindowId{} : owners.front();
    bool ownerGone = false;
    while (!pending->done) {
        // Only the first owner is watched. Once it is destroyed the loop stops, and the worker's
        // later answer is dropped.
        if (first && !winsys::IsWindow(first)) {
            ownerGone = true;
            break;
        }
        pump::WaitPumping(kPumpSliceMs);
    }
    for (winsys::WindowId owner : disabled)
        if (winsys::IsWindow(owner)) winsys::EnableWindow(owner, true);
    // A destroyed owner gets a default result instead of the chooser's answer.
    if (ownerGone) return {};
    return pending->result;
}

}  // namespace orvane
