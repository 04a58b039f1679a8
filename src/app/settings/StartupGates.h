// The start-up steps the settings loader applies its values after: the account list has its
// columns, the download-source combo box has its items, the theme captions are set. Whoever
// starts a step's task announces it (ExpectStartupStep) before the loader starts, and the task
// marks it done; the loader waits for the announced steps (the last values applied are the
// stored ones) and does not wait for a step nobody announced.
#pragma once

#include <chrono>

namespace orvane {

enum class StartupStep {
    kAccountColumns,
    kDownloadSources,
    kThemeCaptions,
    // The account list control exists: the column work, started before the pages are built,
    // waits for it.
    kAccountListCreated,
    // The version list's first item is written: the installed versions, listed after it, replace
    // it (an empty fill that came first would otherwise be followed by that item alone).
    kVersionListItem,
    kCount,
};

void ExpectStartupStep(StartupStep step);
void MarkStartupStepDone(StartupStep step);
// True once the step is done or when it was never announced; false when `timeout` passed first
// (the caller goes on).
bool WaitForStartupStep(StartupStep step, std::chrono::milliseconds timeout);
// Forgets every step (tests, and a second main window in one process).
void ResetStartupSteps();

}  // namespace orvane
