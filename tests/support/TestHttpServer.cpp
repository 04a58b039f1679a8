/*
 * Runs a loopback HTTP/1.1 server for tests, optionally over TLS. One accept thread starts one
 * thread per connection. Each connection thread parses requests, records them under mutex_, passes
 * them to the current handler and writes back the handler's Reply. The Reply's After value decides
 * whether the connection stays open for more requests, closes, streams endless data, trickles it
 * or hangs. The destructor sets stopping_, shuts down open sockets and signals the eventfd, and
 * only then joins the threads. SilentListener gives a port whose accept queue is full, and
 * ClosedPort gives a port with no listener.
 */
#include "support/TestHttpServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>

namespace orvane::testing {
namespace {

// Compares ASCII letters without regard to case. Header names are matched with it.
bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// Strips spaces only. Tabs around a header value stay in place.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

// Codes not listed get the generic phrase "Status". The status line still carries the number
// itself.
const char* Reason(int code) {
    switch (code) {
        case 200:
            return "OK";
        case 206:
            return "Partial Content";
        case 301:
            return "Moved Permanently";
        case 302:
            return "Found";
        case 303:
            return "See Other";
        case 304:
            return "Not Modified";
        case 400:
            return "Bad Request";
        case 404:
            return "Not Found";
        case 416:
            return "Range Not Satisfiable";
        case 500:
            return "Internal Server Error";
        default:
            return "Status";
    }
}

// Binding to port 0 on loopback lets the kernel pick a free port, which getsockname then reads
// back. On any failure the socket is closed, -1 is returned and *port is left unchanged.
int ListenOn(int backlog, int* port) {
    int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    int yes = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(fd, backlog) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        close(fd);
        return -1;
    }
    *port = ntohs(address.sin_port);
    return fd;
}

// Parses a request head and body out of `pending`; false while incomplete.
bool TakeRequest(std::string& pending, CapturedRequest& out) {
    // Nothing is parsed until the blank line after the head has arrived. For example, with the
    // head ending at offset 40 and Content-Length 5, total is 40+4+5=49. With fewer bytes pending,
    // this returns false and keeps everything, so the next read appends to it.
    auto end = pending.find("\r\n\r\n");
    if (end == std::string::npos) return false;
    std::string_view head(pending.data(), end);
    CapturedRequest request;
    std::size_t lineEnd = head.find("\r\n");
    std::string_view requestLine = head.substr(0, lineEnd);
    auto firstSpace = requestLine.find(' ');
    auto secondSpace = requestLine.find(' ', firstSpace + 1);
    request.method = std::string(requestLine.substr(0, firstSpace));
    request.target = std::string(requestLine.substr(firstSpace + 1, secondSpace - firstSpace - 1));
    std::size_t contentLength = 0;
    // lineEnd points at the CRLF before each header line. The last line has no CRLF after it
    // inside head, so next is npos and substr runs to the end.
    while (lineEnd != std::string_view::npos) {
        std::size_t next = head.find("\r\n", lineEnd + 2);
        std::string_view line =
            head.substr(lineEnd + 2, next == std::string_view::npos ? next : next - lineEnd - 2);
        lineEnd = next;
        auto colon = line.find(':');
        if (colon == std::string_view::npos) continue;
        request.headers.emplace_back(std::string(Trim(line.substr(0, colon))),
                                     std::string(Trim(line.substr(colon + 1))));
        // A later Content-Length overrides an earlier one. With no Content-Length, the body is
        // empty.
        if (SameName(request.headers.back().first, "Content-Length"))
            contentLength = std::strtoul(request.headers.back().second.c_str(), nullptr, 10);
    }
    std::size_t total = end + 4 + contentLength;
    if (pending.size() < total) return false;
    request.body = pending.substr(end + 4, contentLength);
    request.raw = pending.substr(0, total);
    // Only this request's bytes are erased, so a pipelined request that follows stays in pending
    // for the next call.
    pending.erase(0, total);
    out = std::move(request);
    return true;
}

}  // namespace

std::string CapturedRequest::Header(std::string_view name) const {
    for (const auto& [key, value] : headers)
        if (SameName(key, name)) return value;
    return {};
}

bool CapturedRequest::HasHeader(std::string_view name) const {
    return std::any_of(headers.begin(), headers.end(),
                       [&](const auto& h) { return SameName(h.first, name); });
}

// Adds a Content-Length from the body's size unless the caller supplied one. The connection is
// kept alive by default.
Reply Reply::Status(int code, std::string_view body, const HeaderPairList& headers) {
    std::string raw = "HTTP/1.1 " + std::to_string(code) + " " + Reason(code) + "\r\n";
    bool hasLength = false;
    for (const auto& [name, value] : headers) {
        raw += name + ": " + value + "\r\n";
        hasLength = hasLength || SameName(name, "Content-Length");
    }
    if (!hasLength) raw += "Content-Length: " + std::to_string(body.size()) + "\r\n";
    raw += "\r\n";
    raw += body;
    return {std::move(raw), After::KeepAlive};
}

struct TestHttpServer::Tls {
    SSL_CTX* context = nullptr;
    ~Tls() {
        if (context) SSL_CTX_free(context);
    }
};

TestHttpServer::TestHttpServer(Handler handler) : handler_(std::move(handler)) {
    Start();
}

// If the context, the certificate chain or the key fails to load, Start is skipped, so no socket
// is opened and nothing is accepted.
TestHttpServer::TestHttpServer(Handler handler, TlsSetup tls) : handler_(std::move(handler)) {
    tls_ = std::make_unique<Tls>();
    tls_->context = SSL_CTX_new(TLS_server_method());
    if (!tls_->context || SSL_CTX_use_certificate_chain_file(tls_->context, tls.certFile.c_str()) != 1 ||
        SSL_CTX_use_PrivateKey_file(tls_->context, tls.keyFile.c_str(), SSL_FILETYPE_PEM) != 1)
        return;  // not ok()
    Start();
}

void TestHttpServer::Start() {
    signal(SIGPIPE, SIG_IGN);  // a client that hangs up must not end the test program
    listenFd_ = ListenOn(64, &port_);
    if (listenFd_ < 0) return;
    wakeFd_ = eventfd(0, EFD_CLOEXEC);
    // The thread starts only after both descriptors exist, because AcceptLoop polls them.
    acceptThread_ = std::thread([this] { AcceptLoop(); });
}

TestHttpServer::~TestHttpServer() {
    {
        // stopping_ is set and every open connection is shut down under the lock, so blocked reads
        // in Serve return. The notify then wakes Stream, Trickle and Hang waits. The eventfd write
        // wakes poll in the accept loop.
        std::lock_guard lock(mutex_);
        stopping_ = true;
        for (int fd : openFds_) shutdown(fd, SHUT_RDWR);
    }
    stopped_.notify_all();
    if (wakeFd_ >= 0) {
        std::uint64_t one = 1;
        [[maybe_unused]] auto written = write(wakeFd_, &one, sizeof one);
    }
    // The accept thread is joined first, so threads_ cannot grow while the loop below walks it.
    if (acceptThread_.joinable()) acceptThread_.join();
    for (auto& thread : threads_) thread.join();  // no new threads once the accept loop ended
    if (listenFd_ >= 0) close(listenFd_);
    if (wakeFd_ >= 0) close(wakeFd_);
}

std::string TestHttpServer::Url(std::string_view path) const {
    return std::string(tls_ ? "https" : "http") + "://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

std::vector<CapturedRequest> TestHttpServer::Requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

std::size_t TestHttpServer::RequestCount() const {
    std::lock_guard lock(mutex_);
    return requests_.size();
}

std::size_t TestHttpServer::ConnectionCount() const {
    std::lock_guard lock(mutex_);
    return connections_;
}

void TestHttpServer::SetHandler(Handler handler) {
    std::lock_guard lock(mutex_);
    handler_ = std::move(handler);
}

void TestHttpServer::AcceptLoop() {
    pollfd fds[2] = {{listenFd_, POLLIN, 0}, {wakeFd_, POLLIN, 0}};
    for (;;) {
        // A failed poll, such as one cut short by a signal, is simply retried.
        if (poll(fds, 2, -1) < 0) continue;
        // Any event on the wake descriptor ends the loop, even when connections are still waiting
        // to be accepted.
        if (fds[1].revents) return;
        int fd = accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) continue;
        std::lock_guard lock(mutex_);
        // stopping_ is read under the same lock the destructor sets it with. A connection accepted
        // during shutdown is therefore closed rather than given a thread that would miss the
        // shutdown call.
        if (stopping_) {
            close(fd);
            return;
        }
        openFds_.push_back(fd);
        ++connections_;
        threads_.emplace_back([this, fd] { Serve(fd); });
    }
}

// Every request is recorded before it is answered. The handler is copied under the lock and called
// outside it, so SetHandler can swap it meanwhile. Without a handler, the answer is 404.
Reply TestHttpServer::Answer(const CapturedRequest& request) {
    Handler handler;
    {
        std::lock_guard lock(mutex_);
        requests_.push_back(request);
        handler = handler_;
    }
    return handler ? handler(request) : Reply::Status(404);
}

void TestHttpServer::Serve(int fd) {
    SSL* ssl = nullptr;
    bool usable = true;
    if (tls_) {
        ssl = SSL_new(tls_->context);
        // A failed TLS handshake leaves usable false. The request loop is then skipped, but the
        // SSL object is still freed and the descriptor closed below.
        usable = ssl && SSL_set_fd(ssl, fd) == 1 && SSL_accept(ssl) == 1;
    }
    auto readSome = [&](char* buffer, int size) -> int {
        return ssl ? SSL_read(ssl, buffer, size) : static_cast<int>(recv(fd, buffer, size, 0));
    };
    auto writeAll = [&](std::string_view data) {
        while (!data.empty()) {
            int sent = ssl ? SSL_write(ssl, data.data(), static_cast<int>(data.size()))
                           : static_cast<int>(send(fd, data.data(), data.size(), MSG_NOSIGNAL));
            if (sent <= 0) return false;
            data.remove_prefix(sent);
        }
        return true;
    };
    std::string pending;
    char buffer[16384];
    bool open = usable;
    while (open) {
        CapturedRequest request;
        // Reads until one whole request is buffered. A read of zero or less ends the connection;
        // this happens when the peer closes, on an error, or when the destructor calls shutdown.
        while (!TakeRequest(pending, request)) {
            int got = readSome(buffer, sizeof buffer);
            if (got <= 0) {
                open = false;
                break;
            }
            pending.append(buffer, got);
        }
        if (!open) break;
        Reply reply = Answer(request);
        if (!writeAll(reply.raw)) break;
        if (reply.after == Reply::After::Close) break;
        // Stream writes 16384-byte chunks of 'x' as fast as the peer takes them. Trickle writes
        // one byte about every 20 ms. The lock is dropped around each write so the destructor can
        // set stopping_. Both modes end on a failed write or on stop.
        if (reply.after == Reply::After::Stream || reply.after == Reply::After::Trickle) {
            const bool trickle = reply.after == Reply::After::Trickle;
            const std::string chunk(trickle ? 1 : 16384, 'x');
            std::unique_lock lock(mutex_);
            while (!stopping_) {
                lock.unlock();
                const bool sent = writeAll(chunk);
                lock.lock();
                if (!sent) break;
                if (trickle)
                    stopped_.wait_for(lock, std::chrono::milliseconds(20), [this] { return stopping_; });
            }
            break;
        }
        // Sends the reply and then holds the connection open, silent, until the server is
        // destroyed.
        if (reply.after == Reply::After::Hang) {
            std::unique_lock lock(mutex_);
            stopped_.wait(lock, [this] { return stopping_; });
            break;
        }
    }
    if (ssl) {
        // SSL_shutdown is sent only after a completed handshake.
        if (usable) SSL_shutdown(ssl);
        SSL_free(ssl);
    }
    std::lock_guard lock(mutex_);
    // The descriptor leaves openFds_ under the lock before it is closed, so the destructor never
    // calls shutdown on a number that has already been closed here.
    openFds_.erase(std::remove(openFds_.begin(), openFds_.end(), fd), openFds_.end());
    close(fd);
}

SilentListener::SilentListener() {
    // A backlog of 0 and no accept loop mean the filler connections below stay in the queue.
    listenFd_ = ListenOn(0, &port_);
    if (listenFd_ < 0) return;
    // Connections nobody accepts fill the queue; the kernel then drops further SYNs.
    for (int i = 0; i < 4; ++i) {
        // The sockets are non-blocking, so connect returns at once and the constructor never
        // waits. Connect results are not checked.
        int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(static_cast<std::uint16_t>(port_));
        connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
        fillers_.push_back(fd);
    }
}

SilentListener::~SilentListener() {
    for (int fd : fillers_) close(fd);
    if (listenFd_ >= 0) close(listenFd_);
}

std::string SilentListener::Url(std::string_view path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

// Binds a free loopback port and closes it at once, so the returned port had a listener a moment
// ago and has none now. If listening failed, the result is 0.
int ClosedPort() {
    int port = 0;
    int fd = ListenOn(1, &port);
    if (fd >= 0) close(fd);
    return port;
}

}  // namespace orvane::testing
