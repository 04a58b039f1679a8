// The start-up steps the settings loader applies its values after: the account list has its
// columns, the download-source combo box has its items, the theme captions are set. Each step's
// task marks it done; the loader waits for all three (the last values applied are the stored
// ones).
#pragma once

#include <chrono>

namespace orvane {

enum class StartupStep {
    kAccountColumns,
    kDownloadSources,
    kThemeCaptions,
};

void MarkStartupStepDone(StartupStep step);
// True once the step is done; false when `timeout` passed first (the caller goes on).
bool WaitForStartupStep(StartupStep step, std::chrono::milliseconds timeout);
// Forgets every step (tests, and a second main window in one process).
void ResetStartupSteps();

}  // namespace orvane
