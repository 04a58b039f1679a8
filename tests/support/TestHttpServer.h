// An HTTP/1.1 server on 127.0.0.1 for tests: canned answers from a handler, every request
// captured byte for byte, keep-alive, and TLS with the test CA's server certificate.
//
//   TestHttpServer server([](const CapturedRequest& r) { return Reply::Ok("hello"); });
//   Perform({.url = server.Url("/x")});
//   EXPECT_EQ(server.Requests()[0].target, "/x");
#pragma once

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace orvane::testing {

using HeaderPairList = std::vector<std::pair<std::string, std::string>>;

struct CapturedRequest {
    std::string raw;  // request line, headers and body exactly as received
    std::string method;
    std::string target;  // path and query
    HeaderPairList headers;
    std::string body;
    // Value of the first header of that name (ASCII case ignored), or "".
    std::string Header(std::string_view name) const;
    bool HasHeader(std::string_view name) const;
};

struct Reply {
    enum class After {
        KeepAlive,  // read the next request on the connection
        Close,      // close the connection
        Hang,       // keep the connection open, silent, until the server stops
        Stream,     // then an endless body of 'x' bytes, as fast as the client reads
        Trickle,    // then an endless body of one 'x' byte every 20 ms
    };
    std::string raw;  // bytes sent back (may be partial or empty)
    After after = After::KeepAlive;

    // A complete answer with Content-Length (unless `headers` carries one) after `headers`.
    static Reply Status(int code, std::string_view body = {}, const HeaderPairList& headers = {});
    static Reply Ok(std::string_view body, const HeaderPairList& headers = {}) {
        return Status(200, body, headers);
    }
    // Closes the connection without answering.
    static Reply Drop() { return {{}, After::Close}; }
};

using Handler = std::function<Reply(const CapturedRequest&)>;

struct TlsSetup {
    std::string certFile;
    std::string keyFile;
};

class TestHttpServer {
  public:
    explicit TestHttpServer(Handler handler);
    TestHttpServer(Handler handler, TlsSetup tls);  // HTTPS
    ~TestHttpServer();
    TestHttpServer(const TestHttpServer&) = delete;
    TestHttpServer& operator=(const TestHttpServer&) = delete;

    bool ok() const { return listenFd_ >= 0; }
    int port() const { return port_; }
    // "http://127.0.0.1:<port>" + path (https for a TLS server).
    std::string Url(std::string_view path = "/") const;
    std::vector<CapturedRequest> Requests() const;
    std::size_t RequestCount() const;
    std::size_t ConnectionCount() const;
    void SetHandler(Handler handler);

  private:
    struct Tls;
    void Start();
    void AcceptLoop();
    void Serve(int fd);
    Reply Answer(const CapturedRequest& request);

    Handler handler_;
    std::unique_ptr<Tls> tls_;
    int listenFd_ = -1;
    int wakeFd_ = -1;
    int port_ = 0;
    mutable std::mutex mutex_;
    std::condition_variable stopped_;
    bool stopping_ = false;
    std::vector<CapturedRequest> requests_;
    std::vector<int> openFds_;
    std::size_t connections_ = 0;
    std::vector<std::thread> threads_;
    std::thread acceptThread_;
};

// A listener on 127.0.0.1 whose accept queue is kept full, so that a new connection attempt
// is never completed: connecting to it runs into the client's connect time-out.
class SilentListener {
  public:
    SilentListener();
    ~SilentListener();
    SilentListener(const SilentListener&) = delete;
    SilentListener& operator=(const SilentListener&) = delete;
    int port() const { return port_; }
    std::string Url(std::string_view path = "/") const;

  private:
    int listenFd_ = -1;
    int port_ = 0;
    std::vector<int> fillers_;
};

// A port on 127.0.0.1 with nothing listening (connections are refused).
int ClosedPort();

}  // namespace orvane::testing
