/*
 * PrivateBus starts a dbus-daemon from a configuration written into its own temporary folder and
 * keeps the address the daemon prints, leaving it empty on any failure. FakePortal runs a GLib
 * main context on its own thread: Run connects to that address, registers an object offering
 * FileChooser.OpenFile and takes the portal's well-known name, while the constructor waits for Run
 * to report whether both worked. OnMethod handles each call on that thread, recording the request
 * under the mutex for LastRequest and then answering as answer_ says. The destructor sets stop_,
 * wakes the context and joins.
 */
#include "FakePortal.h"

#include <csignal>

#include "platform/shell/ProgramSearch.h"

namespace orvane::shell {

namespace {

// Only the test's own names live on this bus: no service folders, so nothing is ever started.
constexpr const char* kBusConfiguration = R"(<!DOCTYPE busconfig PUBLIC
 "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:dir=@FOLDER@</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
)";

constexpr const char* kIntrospection = R"(<node>
  <interface name="org.freedesktop.portal.FileChooser">
    <method name="OpenFile">
      <arg type="s" name="parent_window" direction="in"/>
      <arg type="s" name="title" direction="in"/>
      <arg type="a{sv}" name="options" direction="in"/>
      <arg type="o" name="handle" direction="out"/>
    </method>
  </interface>
</node>)";

// Builds the request object path from the caller's unique name and handle token: sender ":1.42"
// with token "t" gives /org/freedesktop/portal/desktop/request/1_42/t.
std::string RequestPathFor(std::string sender, const std::string& token) {
    if (!sender.empty() && sender.front() == ':') sender.erase(0, 1);
    for (char& c : sender)
        if (c == '.') c = '_';
    return "/org/freedesktop/portal/desktop/request/" + sender + "/" + token;
}

}  // namespace

PrivateBus::PrivateBus() {
    const std::string daemon = FindProgram("dbus-daemon");
    if (daemon.empty() || !folder_.valid()) return;
    std::string configuration = kBusConfiguration;
    // The placeholder is 8 characters long; the daemon then listens on a socket inside the
    // temporary folder.
    configuration.replace(configuration.find("@FOLDER@"), 8, folder_.path());
    const std::string configFile = folder_.path() + "/bus.conf";
    if (!files::WriteFileAtomic(configFile, configuration)) return;

    process::StartOptions options;
    // --nofork keeps the daemon as this process's child so the destructor can signal it, and
    // --print-address writes the bus address as the first line of output.
    options.argv = {daemon, "--config-file=" + configFile, "--nofork", "--print-address"};
    options.output = process::Stream::kPipe;
    daemon_ = process::Process::Start(options);
    if (!daemon_) return;
    std::string output;
    bool ended = false;
    // Up to 100 reads of up to 100 ms each, about ten seconds, stopping early at the first newline
    // or when output ends.
    for (int slice = 0; slice < 100 && !ended && output.find('\n') == std::string::npos; ++slice) {
        output += process::ReadAvailable(daemon_->Output().get(), std::chrono::milliseconds(100), ended);
    }
    if (const auto end = output.find('\n'); end != std::string::npos) address_ = output.substr(0, end);
}

PrivateBus::~PrivateBus() {
    if (!daemon_) return;
    daemon_->Signal(SIGTERM);
    daemon_->WaitFor(std::chrono::seconds(5));
}

FakePortal::FakePortal(const std::string& address, Answer answer, std::string uri)
    : answer_(answer), uri_(std::move(uri)), context_(g_main_context_new()) {
    std::promise<bool> started;
    std::future<bool> startedFuture = started.get_future();
    // The thread uses context_ at once, so it is created in the initializer list before the thread
    // starts.
    thread_ = std::thread(&FakePortal::Run, this, address, std::move(started));
    // Blocks until Run has tried to connect, register the object and own the name.
    ready_ = startedFuture.get();
}

FakePortal::~FakePortal() {
    // A stop asked before the thread's loop began still ends it: the flag is read before each wait.
    stop_ = true;
    // Wakes a blocking iteration so the loop sees stop_; the context is unreferenced only after
    // join, since Run uses it to the end.
    g_main_context_wakeup(context_);
    thread_.join();
    g_main_context_unref(context_);
}

std::optional<FakePortal::Request> FakePortal::LastRequest() const {
    std::lock_guard lock(mutex_);
    return lastRequest_;
}

void FakePortal::Run(std::string address, std::promise<bool> started) {
    // As this thread's default context, context_ is where the connection made and the object
    // registered below dispatch, so OnMethod runs on this thread.
    g_main_context_push_thread_default(context_);
    GDBusConnection* connection = g_dbus_connection_new_for_address_sync(
        address.c_str(),
        GDBusConnectionFlags(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                             G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, nullptr, nullptr);
    guint registration = 0;
    bool owned = false;
    if (connection) {
        GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(kIntrospection, nullptr);
        static const GDBusInterfaceVTable vtable = {&FakePortal::OnMethod, nullptr, nullptr, {}};
        registration =
            g_dbus_connection_register_object(connection, "/org/freedesktop/portal/desktop",
                                              node->interfaces[0], &vtable, this, nullptr, nullptr);
        g_dbus_node_info_unref(node);
        // 4: do not queue behind another owner.
        GVariant* reply = g_dbus_connection_call_sync(
            connection, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
            "RequestName", g_variant_new("(su)", "org.freedesktop.portal.Desktop", 4u), G_VARIANT_TYPE("(u)"),
            G_DBUS_CALL_FLAGS_NONE, 5000, nullptr, nullptr);
        // A failed or timed-out call (5000 ms) leaves owned false; only a reply of 1 counts as
        // owning the name.
        if (reply) {
            guint32 code = 0;
            g_variant_get(reply, "(u)", &code);
            owned = code == 1;
            g_variant_unref(reply);
        }
    }
    // Set on every path so the constructor's wait always ends; Ready is true only with both the
    // object and the name in place.
    started.set_value(registration != 0 && owned);
    if (registration != 0 && owned)
        while (!stop_) g_main_context_iteration(context_, TRUE);

    // Answering the held call with an error consumes its invocation, and any caller still waiting
    // gets a failure.
    if (held_)
        g_dbus_method_invocation_return_dbus_error(held_, "org.freedesktop.DBus.Error.Failed", "ended");
    if (connection) {
        if (registration) g_dbus_connection_unregister_object(connection, registration);
        g_dbus_connection_close_sync(connection, nullptr, nullptr);
        g_object_unref(connection);
    }
    while (g_main_context_iteration(context_, FALSE)) {
    }
    g_main_context_pop_thread_default(context_);
}

void FakePortal::OnMethod(GDBusConnection* connection, const gchar* sender, const gchar*, const gchar*,
                          const gchar*, GVariant* parameters, GDBusMethodInvocation* invocation,
                          gpointer data) {
    auto& self = *static_cast<FakePortal*>(data);
    const gchar* title = nullptr;
    GVariant* options = nullptr;
    // The parent window is skipped; title points into parameters, and options is a new reference
    // released below.
    g_variant_get(parameters, "(&s&s@a{sv})", nullptr, &title, &options);
    Request request;
    request.title = title;
    const gchar* token = nullptr;
    if (g_variant_lookup(options, "handle_token", "&s", &token)) request.token = token;
    gboolean modal = FALSE;
    if (g_variant_lookup(options, "modal", "b", &modal)) request.modal = modal;
    if (GVariant* filters = g_variant_lookup_value(options, "filters", nullptr)) {
        // Printed without type annotations, for example [('Pictures', [(0, '*.png'), (0,
        // '*.gif')])].
        gchar* text = g_variant_print(filters, FALSE);
        request.filters = text;
        g_free(text);
        g_variant_unref(filters);
    }
    g_variant_unref(options);
    {
        std::lock_guard lock(self.mutex_);
        self.lastRequest_ = request;
    }

    if (self.answer_ == Answer::kNoReply) {
        // The call stays unanswered until Run ends.
        self.held_ = invocation;
        return;
    }
    const std::string handle = RequestPathFor(sender, request.token);
    g_dbus_method_invocation_return_value(invocation, g_variant_new("(o)", handle.c_str()));
    if (self.answer_ == Answer::kLeave) {
        // Flushing first lets the reply leave before the connection closes, so the caller gets a
        // handle but never a Response.
        g_dbus_connection_flush_sync(connection, nullptr, nullptr);
        g_dbus_connection_close_sync(connection, nullptr, nullptr);
        return;
    }

    GVariantBuilder results;
    g_variant_builder_init(&results, G_VARIANT_TYPE_VARDICT);
    // 2 is the default, used for kEndOtherwise; kChoose sends 0 with a one-item uris list and
    // kCancel sends 1.
    guint32 response = 2;
    if (self.answer_ == Answer::kChoose) {
        response = 0;
        const gchar* uris[] = {self.uri_.c_str(), nullptr};
        g_variant_builder_add(&results, "{sv}", "uris", g_variant_new_strv(uris, 1));
    } else if (self.answer_ == Answer::kCancel) {
        response = 1;
    }
    // The Response signal is sent only to the caller, on the handle path just returned, and
    // consumes the builder.
    g_dbus_connection_emit_signal(connection, sender, handle.c_str(), "org.freedesktop.portal.Request",
                                  "Response", g_variant_new("(ua{sv})", response, &results), nullptr);
}

}  // namespace orvane::shell
