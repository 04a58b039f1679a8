// An X server of the test's own (Xvfb), so the program's windows, pointer and keyboard belong
// to one test alone and tests may run side by side.
#pragma once

#include <sys/types.h>

#include <string>

namespace orvane::e2e {

struct ScreenSize {
    int width = 1280;
    int height = 1024;
};

class XServer {
  public:
    explicit XServer(ScreenSize size = {});
    ~XServer();
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    // False when Xvfb could not be started; `Failure()` says why.
    bool Ok() const { return !display_.empty(); }
    const std::string& Failure() const { return failure_; }
    // ":N", for DISPLAY.
    const std::string& Display() const { return display_; }
    ScreenSize Size() const { return size_; }
    // Ends the server at once (SIGKILL), as a crash would: its clients lose their display.
    void Kill();

  private:
    ScreenSize size_;
    pid_t pid_ = -1;
    std::string display_;
    std::string failure_;
};

}  // namespace orvane::e2e
