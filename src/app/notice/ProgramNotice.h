// The version notice on the program's own window: the more page's notice label and the update
// panel. Each thread entry only calls its routine (start-up worker threads).
#pragma once

namespace orvane {

void LoadVersionNotice();
void CheckForUpdate();
void LoadVersionNoticeThread();
void CheckForUpdateThread();

}  // namespace orvane
