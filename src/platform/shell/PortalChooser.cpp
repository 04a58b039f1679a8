/*
 * Asks the desktop portal's FileChooser for a file over a private session-bus connection, with
 * every callback dispatched on a main context owned by the calling thread. ChooseFileWithPortal
 * connects, predicts the Request object's path from a per-process token, subscribes to its
 * Response signal and to the portal leaving the bus, then calls OpenFile and waits. The callbacks
 * fill one Exchange on the caller's stack. An answer of nullopt means no portal took the request,
 * which lets the caller try another chooser.
 */
#include "platform/shell/PortalChooser.h"

#include <gio/gio.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace orvane::shell {

namespace {

using Kind = ChooseFileResult::Kind;

constexpr const char* kPortalName = "org.freedesktop.portal.Desktop";
constexpr const char* kPortalPath = "/org/freedesktop/portal/desktop";
constexpr const char* kChooserInterface = "org.freedesktop.portal.FileChooser";
constexpr const char* kRequestInterface = "org.freedesktop.portal.Request";

struct ObjectUnref {
    void operator()(gpointer object) const { g_object_unref(object); }
};
struct ErrorFree {
    void operator()(GError* error) const { g_error_free(error); }
};
struct VariantUnref {
    void operator()(GVariant* variant) const { g_variant_unref(variant); }
};
using Connection = std::unique_ptr<GDBusConnection, ObjectUnref>;
using Error = std::unique_ptr<GError, ErrorFree>;
using Variant = std::unique_ptr<GVariant, VariantUnref>;

// The bus's callbacks come on a main context of this thread's own, so the chooser may run on any
// worker without disturbing a context another part of the program iterates.
class ThreadContext {
  public:
    // Making the new context the thread default means the asynchronous connect and call started on
    // this thread deliver their callbacks here, and only RunUntil dispatches them.
    ThreadContext() : context_(g_main_context_new()) { g_main_context_push_thread_default(context_); }
    ~ThreadContext() {
        // What the bus still queued for this context is let go before the context is.
        while (g_main_context_iteration(context_, FALSE)) {
        }
        g_main_context_pop_thread_default(context_);
        g_main_context_unref(context_);
    }
    ThreadContext(const ThreadContext&) = delete;
    ThreadContext& operator=(const ThreadContext&) = delete;

    // Dispatches until `done()` holds; with a timeout, gives up after it and answers false.
    template <class Done>
    bool RunUntil(Done done, std::optional<std::chrono::milliseconds> timeout = std::nullopt) {
        bool timedOut = false;
        GSource* timer = nullptr;
        if (timeout) {
            // The timer only sets timedOut; the loop notices it on its next turn.
            timer = g_timeout_source_new(guint(timeout->count()));
            g_source_set_callback(
                timer,
                [](gpointer flag) {
                    *static_cast<bool*>(flag) = true;
                    return gboolean(G_SOURCE_REMOVE);
                },
                &timedOut, nullptr);
            g_source_attach(timer, context_);
        }
        while (!done() && !timedOut) g_main_context_iteration(context_, TRUE);
        if (timer) {
            // The timer is destroyed before returning because its callback writes into timedOut, a
            // local of this call.
            g_source_destroy(timer);
            g_source_unref(timer);
        }
        // done() is asked again so a result that came in the same iteration as the timeout still
        // counts as success.
        return done();
    }

  private:
    GMainContext* context_;
};

// What the bus told us about one request, filled by the callbacks below.
struct Exchange {
    bool connectDone = false;
    Connection connection;

    bool callDone = false;
    std::string handle;  // the Request object's path; empty when the call failed
    std::string callError;

    bool answered = false;
    // Read only once answered is set, by which time OnResponse has overwritten it.
    guint32 response = 2;
    Variant results;

    bool portalGone = false;
};

void OnConnected(GObject*, GAsyncResult* result, gpointer data) {
    auto& exchange = *static_cast<Exchange*>(data);
    // The error is dropped: a null connection makes the chooser answer nullopt.
    exchange.connection.reset(g_dbus_connection_new_for_address_finish(result, nullptr));
    exchange.connectDone = true;
}

void OnCalled(GObject* source, GAsyncResult* result, gpointer data) {
    auto& exchange = *static_cast<Exchange*>(data);
    GError* raw = nullptr;
    Variant reply(g_dbus_connection_call_finish(G_DBUS_CONNECTION(source), result, &raw));
    Error error(raw);
    if (reply) {
        const gchar* handle = nullptr;
        // The reply was asked for as "(o)"; the handle is borrowed from the reply and copied
        // before the reply is freed.
        g_variant_get(reply.get(), "(&o)", &handle);
        exchange.handle = handle;
    } else {
        exchange.callError = error ? error->message : "no answer";
    }
    exchange.callDone = true;
}

void OnResponse(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar*,
                GVariant* parameters, gpointer data) {
    auto& exchange = *static_cast<Exchange*>(data);
    // Only the first well-formed Response counts, whichever subscribed path it came from.
    if (exchange.answered || !g_variant_is_of_type(parameters, G_VARIANT_TYPE("(ua{sv})"))) return;
    GVariant* results = nullptr;
    // @a{sv} hands over a new reference to the results, which the Variant then owns.
    g_variant_get(parameters, "(u@a{sv})", &exchange.response, &results);
    exchange.results.reset(results);
    exchange.answered = true;
}

void OnOwnerChanged(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar*,
                    GVariant* parameters, gpointer data) {
    if (!g_variant_is_of_type(parameters, G_VARIANT_TYPE("(sss)"))) return;
    const gchar* newOwner = nullptr;
    // NameOwnerChanged carries name, old owner and new owner; an empty new owner means the
    // portal's name was released.
    g_variant_get(parameters, "(&s&s&s)", nullptr, nullptr, &newOwner);
    if (!*newOwner) static_cast<Exchange*>(data)->portalGone = true;
}

void OnClosed(GDBusConnection*, gboolean, GError*, gpointer data) {
    // A closed connection can bring no answer either, so it ends the wait the same way.
    static_cast<Exchange*>(data)->portalGone = true;
}

// Subscriptions end with the exchange they write into.
class Subscriptions {
  public:
    explicit Subscriptions(GDBusConnection* connection) : connection_(connection) {}
    ~Subscriptions() {
        // Unsubscribing here, while the Exchange still exists, keeps later signals from writing
        // into it.
        for (guint id : ids_) g_dbus_connection_signal_unsubscribe(connection_, id);
        if (closedHandler_) g_signal_handler_disconnect(connection_, closedHandler_);
    }
    Subscriptions(const Subscriptions&) = delete;
    Subscriptions& operator=(const Subscriptions&) = delete;

    void OnResponseAt(const std::string& path, Exchange& exchange) {
        ids_.push_back(g_dbus_connection_signal_subscribe(
            connection_, kPortalName, kRequestInterface, "Response", path.c_str(), nullptr,
            G_DBUS_SIGNAL_FLAGS_NONE, OnResponse, &exchange, nullptr));
    }
    void OnPortalGone(Exchange& exchange) {
        ids_.push_back(
            g_dbus_connection_signal_subscribe(connection_, "org.freedesktop.DBus", "org.freedesktop.DBus",
                                               "NameOwnerChanged", "/org/freedesktop/DBus", kPortalName,
                                               G_DBUS_SIGNAL_FLAGS_NONE, OnOwnerChanged, &exchange, nullptr));
        closedHandler_ = g_signal_connect(connection_, "closed", G_CALLBACK(OnClosed), &exchange);
    }

  private:
    GDBusConnection* connection_;
    std::vector<guint> ids_;
    gulong closedHandler_ = 0;
};

// The Request object the portal makes for our token: its path is known before the call, so the
// answer cannot come before we listen for it.
std::string RequestPath(GDBusConnection* connection, const std::string& token) {
    // The unique name ":1.42" becomes "1_42", so token "orvane3" gives
    // /org/freedesktop/portal/desktop/request/1_42/orvane3.
    std::string sender = g_dbus_connection_get_unique_name(connection);
    if (!sender.empty() && sender.front() == ':') sender.erase(0, 1);
    for (char& c : sender)
        if (c == '.') c = '_';
    return std::string(kPortalPath) + "/request/" + sender + "/" + token;
}

GVariant* OpenFileParameters(const ChooseFileRequest& request, const std::string& token) {
    GVariantBuilder options;
    g_variant_builder_init(&options, G_VARIANT_TYPE_VARDICT);
    // The token lets the portal name the Request object after it, which RequestPath predicts.
    g_variant_builder_add(&options, "{sv}", "handle_token", g_variant_new_string(token.c_str()));
    g_variant_builder_add(&options, "{sv}", "modal", g_variant_new_boolean(TRUE));
    if (!request.filters.empty()) {
        GVariantBuilder filters;
        g_variant_builder_init(&filters, G_VARIANT_TYPE("a(sa(us))"));
        for (const auto& filter : request.filters) {
            GVariantBuilder patterns;
            g_variant_builder_init(&patterns, G_VARIANT_TYPE("a(us)"));
            // Kind 0: a glob pattern.
            for (const auto& pattern : filter.patterns)
                g_variant_builder_add(&patterns, "(us)", 0u, pattern.c_str());
            g_variant_builder_add(&filters, "(s@a(us))", filter.name.c_str(),
                                  g_variant_builder_end(&patterns));
        }
        g_variant_builder_add(&options, "{sv}", "filters", g_variant_builder_end(&filters));
    }
    // The first string is the parent window, left empty; the result is a floating reference that
    // g_dbus_connection_call takes over.
    return g_variant_new("(ssa{sv})", "", request.title.c_str(), &options);
}

ChooseFileResult ResultOf(guint32 response, GVariant* results) {
    // Response 0 is a choice, 1 a cancel by the user, and any other code ends the chooser some
    // other way.
    if (response == 1) return {Kind::kCancelled, {}, {}};
    if (response != 0) {
        return {Kind::kFailed, {}, "the desktop's file chooser ended with code " + std::to_string(response)};
    }
    const gchar** uris = nullptr;
    // With ^a&s only the array is allocated and the strings stay inside results, so freeing the
    // array is all the cleanup; a missing or empty list counts as a cancel.
    if (!results || !g_variant_lookup(results, "uris", "^a&s", &uris) || !uris || !uris[0]) {
        g_free(uris);
        return {Kind::kCancelled, {}, {}};
    }
    const std::string uri = uris[0];
    g_free(uris);
    // Only the first URI is used; one that is not a local file URI gives no path and so a failure.
    gchar* path = g_filename_from_uri(uri.c_str(), nullptr, nullptr);
    if (!path) return {Kind::kFailed, {}, "the chosen file is not on this computer: " + uri};
    ChooseFileResult chosen{Kind::kChosen, path, {}};
    g_free(path);
    return chosen;
}

}  // namespace

std::optional<std::string> SessionBusAddress() {
    // Without the variable, $XDG_RUNTIME_DIR/bus is used when it is a socket: /run/user/1000/bus
    // becomes unix:path=/run/user/1000/bus, special characters escaped.
    if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS"); address && *address) return address;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (!runtime || !*runtime) return std::nullopt;
    const std::string socket = std::string(runtime) + "/bus";
    std::error_code error;
    if (!std::filesystem::is_socket(socket, error)) return std::nullopt;
    gchar* escaped = g_dbus_address_escape_value(socket.c_str());
    std::string address = std::string("unix:path=") + escaped;
    g_free(escaped);
    return address;
}

std::optional<ChooseFileResult> ChooseFileWithPortal(const ChooseFileRequest& request,
                                                     std::chrono::milliseconds callTimeout) {
    const std::optional<std::string> address = SessionBusAddress();
    if (!address) return std::nullopt;

    ThreadContext context;
    Exchange exchange;
    {
        // The cancellable lives only for the connect, inside this block.
        std::unique_ptr<GCancellable, ObjectUnref> cancellable(g_cancellable_new());
        g_dbus_connection_new_for_address(
            address->c_str(),
            GDBusConnectionFlags(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                 G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
            nullptr, cancellable.get(), OnConnected, &exchange);
        // callTimeout bounds the connect and the OpenFile call, never the time the user spends in
        // the chooser.
        if (!context.RunUntil([&] { return exchange.connectDone; }, callTimeout)) {
            // The callback still comes, cancelled; it writes into `exchange`, so it is waited for.
            g_cancellable_cancel(cancellable.get());
            context.RunUntil([&] { return exchange.connectDone; });
        }
    }
    // No connection, in time or at all, means no portal: the caller moves on.
    if (!exchange.connection) return std::nullopt;
    GDBusConnection* connection = exchange.connection.get();

    // A process-wide counter keeps the token distinct for every request from any thread: orvane1,
    // orvane2 and so on.
    static std::atomic<unsigned> requests{0};
    const std::string token = "orvane" + std::to_string(++requests);
    const std::string expectedPath = RequestPath(connection, token);
    {
        // Subscribing before the call means a Response sent right after the reply can't be missed.
        Subscriptions subscriptions(connection);
        subscriptions.OnResponseAt(expectedPath, exchange);
        subscriptions.OnPortalGone(exchange);

        g_dbus_connection_call(connection, kPortalName, kPortalPath, kChooserInterface, "OpenFile",
                               OpenFileParameters(request, token), G_VARIANT_TYPE("(o)"),
                               G_DBUS_CALL_FLAGS_NONE, int(callTimeout.count()), nullptr, OnCalled,
                               &exchange);
        // The call's own timeout ends this wait.
        context.RunUntil([&] { return exchange.callDone; });
        // An empty handle means the call failed, for example because no portal service answered.
        if (!exchange.handle.empty()) {
            // Portals older than the handle token pick the path themselves.
            if (exchange.handle != expectedPath) subscriptions.OnResponseAt(exchange.handle, exchange);
            // No time limit here: the wait ends only when the user answers, the portal leaves the
            // bus or the connection closes.
            context.RunUntil([&] { return exchange.answered || exchange.portalGone; });
        }
    }
    // The connection is closed after the block, once the subscriptions that point into it are
    // gone.
    g_dbus_connection_close_sync(connection, nullptr, nullptr);

    if (exchange.handle.empty()) return std::nullopt;  // no portal took the request: try the next chooser
    // A handle without a Response means the portal went away mid-request.
    if (!exchange.answered)
        return ChooseFileResult{Kind::kFailed, {}, "the desktop portal left without an answer"};
    return ResultOf(exchange.response, exchange.results.get());
}

}  // namespace orvane::shell
