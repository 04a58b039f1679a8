/*
 * Turns SIGUSR1 into a control dump written on a window's own thread. Install reads the
 * ORVANE_CONTROL_DUMP path, opens a close-on-exec pipe, starts the watcher thread and sets the
 * handler. The handler writes byte 1 to the pipe, the watcher reads it and posts the dump message
 * to the served window, and that window's hooked procedure calls the source and writes the file
 * atomically. Serve and Stop hook and unhook the window under the mutex the watcher also takes. A
 * request that finds no window, or whose post fails, sets pending_, and the next Serve posts it.
 */
#include "app/affordances/ControlDumpSignal.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

#include "platform/fs/Files.h"
#include "platform/winsys/Constants.h"
#include "platform/winsys/Paint.h"
#include "platform/winsys/Queue.h"
#include "platform/winsys/Window.h"

namespace orvane {
namespace {

// A message in the application range, so the hooked procedure can tell it apart from the toolkit's
// own messages.
constexpr std::uint32_t kDumpMessage = winsys::WM_APP + 0x3D0;

class DumpService {
  public:
    static DumpService& Instance() {
        static DumpService service;
        return service;
    }

    // Order matters: the handler goes back to the default first so no new byte arrives, byte 0
    // then ends the watcher's loop, and the join comes before both ends are closed so the watcher
    // never reads a closed descriptor.
    ~DumpService() {
        if (!watcher_.joinable()) return;
        std::signal(SIGUSR1, SIG_DFL);
        const unsigned char stop = 0;
        [[maybe_unused]] const auto written = write(fds_[1], &stop, 1);
        watcher_.join();
        close(fds_[0]);
        close(fds_[1]);
    }

    bool Install() {
        const char* path = std::getenv("ORVANE_CONTROL_DUMP");
        if (!path || !*path) return false;
        // A second Install keeps the first pipe and thread and still answers true.
        if (watcher_.joinable()) return true;
        path_ = path;
        if (pipe2(fds_, O_CLOEXEC) != 0) return false;
        // The handler reads the write end through this atomic because it runs asynchronously to
        // the thread that set it.
        writeFd_.store(fds_[1]);
        watcher_ = std::thread([this] { Watch(); });
        struct sigaction action {};
        action.sa_handler = &OnSignal;
        sigemptyset(&action.sa_mask);
        // SA_RESTART makes system calls that the signal interrupts resume instead of failing with
        // EINTR.
        action.sa_flags = SA_RESTART;
        sigaction(SIGUSR1, &action, nullptr);
        return true;
    }

    void Serve(winsys::WindowId window, DumpSource source) {
        std::lock_guard lock(mutex_);
        // Any earlier window gets its procedure back before the new one is hooked, so at most one
        // window is hooked at a time.
        if (window_) Unhook();
        window_ = window;
        source_ = std::move(source);
        // Without a path (Install not run, or the variable unset) the source is kept but no window
        // is hooked.
        if (!window_ || path_.empty()) return;
        // In front of the window's own procedure, handing everything else on to it.
        previous_ = winsys::SetWindowProc(window_, [this](winsys::WindowId hwnd, std::uint32_t message,
                                                          std::uintptr_t wParam, std::intptr_t lParam) {
            if (message == kDumpMessage) {
                // The dump tells what is on the screen: a paint still due (the first frame waits
                // for one after the window shows) is done first, as an update of the window would.
                if (winsys::Rect due; winsys::GetUpdateRect(hwnd, due))
                    winsys::SendMessage(hwnd, winsys::WM_PAINT, 0, 0);
                WriteDump();
                return std::intptr_t{0};
            }
            return winsys::CallWindowProc(previous_, hwnd, message, wParam, lParam);
        });
        // A signal the watcher could not deliver before this window was named is served now, once.
        if (pending_) {
            pending_ = false;
            winsys::PostMessage(window_, kDumpMessage, 0, 0);
        }
    }

    void Stop() {
        std::lock_guard lock(mutex_);
        if (window_) Unhook();
        window_ = {};
        source_ = nullptr;
    }

  private:
    // Only write and errno are used here, so the handler does nothing unsafe in signal context;
    // errno is restored so the interrupted code sees its own value.
    static void OnSignal(int) {
        const int saved = errno;
        const unsigned char byte = 1;
        [[maybe_unused]] const auto written = write(Instance().writeFd_.load(), &byte, 1);
        errno = saved;
    }

    void Watch() {
        unsigned char byte = 0;
        // A 0 byte, end of file or a failed read ends the thread.
        while (read(fds_[0], &byte, 1) == 1 && byte != 0) {
            std::lock_guard lock(mutex_);
            if (!window_ || !winsys::PostMessage(window_, kDumpMessage, 0, 0)) pending_ = true;
        }
    }

    void Unhook() {
        // The old procedure is put back only on a window that still exists.
        if (winsys::IsWindow(window_)) winsys::SetWindowProc(window_, previous_);
        previous_ = nullptr;
    }

    void WriteDump() {
        // The source is copied under the lock and called outside it, so a long dump never holds up
        // the watcher or a concurrent Serve.
        DumpSource source;
        {
            std::lock_guard lock(mutex_);
            source = source_;
        }
        if (!source) return;
        const std::vector<DumpedWindow> windows = source();
        files::WriteFileAtomic(path_, ControlDumpJson(windows));
    }

    std::mutex mutex_;
    std::string path_;
    std::thread watcher_;
    int fds_[2] = {-1, -1};
    std::atomic<int> writeFd_{-1};
    winsys::WindowId window_;
    DumpSource source_;
    winsys::WindowProc previous_;
    bool pending_ = false;
};

}  // namespace

bool InstallControlDumpSignal() {
    return DumpService::Instance().Install();
}

void ServeControlDumps(winsys::WindowId window, DumpSource source) {
    DumpService::Instance().Serve(window, std::move(source));
}

void StopServingControlDumps() {
    DumpService::Instance().Stop();
}

}  // namespace orvane
