// A private session bus (its own dbus-daemon, no services to start) and a stand-in for the
// desktop portal's file chooser on it, answering each OpenFile the way a test asks.
#pragma once

#include <gio/gio.h>

#include <atomic>
#include <future>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "platform/fs/Files.h"
#include "platform/process/Process.h"

namespace orvane::shell {

class PrivateBus {
  public:
    PrivateBus();
    ~PrivateBus();
    PrivateBus(const PrivateBus&) = delete;
    PrivateBus& operator=(const PrivateBus&) = delete;

    // Empty when the daemon could not start.
    const std::string& Address() const { return address_; }

  private:
    files::ScopedTempFolder folder_{"orvane-bus"};
    std::optional<process::Process> daemon_;
    std::string address_;
};

class FakePortal {
  public:
    enum class Answer {
        kChoose,        // response 0 with `uri`
        kCancel,        // response 1
        kEndOtherwise,  // response 2
        kNoReply,       // the call is never answered
        kLeave,         // the call is answered, then the portal leaves the bus without a response
    };

    // What the last OpenFile brought.
    struct Request {
        std::string title;
        std::string token;
        bool modal = false;
        std::string filters;  // as GVariant text; empty when none were sent
    };

    FakePortal(const std::string& address, Answer answer, std::string uri = {});
    ~FakePortal();
    FakePortal(const FakePortal&) = delete;
    FakePortal& operator=(const FakePortal&) = delete;

    bool Ready() const { return ready_; }
    std::optional<Request> LastRequest() const;

  private:
    void Run(std::string address, std::promise<bool> started);
    static void OnMethod(GDBusConnection* connection, const gchar* sender, const gchar* path,
                         const gchar* interface, const gchar* method, GVariant* parameters,
                         GDBusMethodInvocation* invocation, gpointer self);

    Answer answer_;
    std::string uri_;
    bool ready_ = false;
    GMainContext* context_ = nullptr;
    std::atomic<bool> stop_{false};
    GDBusMethodInvocation* held_ = nullptr;  // an unanswered call (kNoReply)
    mutable std::mutex mutex_;
    std::optional<Request> lastRequest_;
    std::thread thread_;
};

}  // namespace orvane::shell
