#include "app/personal/PersonalStartup.h"

#include "app/WorkerThreads.h"
#include "app/notice/ProgramNotice.h"
#include "app/personal/ProgramPersonalise.h"
#include "app/settings/StartupGates.h"

namespace orvane {
namespace {

// A step whose thread cannot be started is done at once: its work does not happen, and the
// loader must not wait for it.
void StartStep(StartupStep step, void (*entry)()) {
    ExpectStartupStep(step);
    StartWorkerThread(entry, [step] { MarkStartupStepDone(step); });
}

}  // namespace

void StartPersonalThreadsAfter(std::string_view control) {
    if (control == "themeRadio8") {
        StartStep(StartupStep::kThemeCaptions, &LoadThemePackThread);
        StartStep(StartupStep::kDownloadSources, &FillDownloadSourcesThread);
    } else if (control == "versionNoticeLabel") {
        StartWorkerThread(&LoadVersionNoticeThread);
    }
}

}  // namespace orvane
