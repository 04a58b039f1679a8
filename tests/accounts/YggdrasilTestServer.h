// A Yggdrasil server for tests, on 127.0.0.1 over HTTPS with the test CA: the authenticate
// exchange, session profiles whose texture description names a skin on this server, and the
// skin pictures. Clients trust it through ORVANE_CA_FILE, which the server sets while it lives.
#pragma once

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "support/TestHttpServer.h"

namespace orvane::testing {

std::string Base64Encode(std::string_view bytes);

class YggdrasilTestServer {
  public:
    struct Profile {
        std::string name;
        std::string id;
    };

    YggdrasilTestServer();
    ~YggdrasilTestServer();

    bool ok() const { return http_ && http_->ok(); }
    std::string Root() const { return http_->Url(""); }  // "https://127.0.0.1:<port>"
    TestHttpServer& http() { return *http_; }

    // Login name and password of an account with its profiles.
    void AddAccount(std::string userName, std::string password, std::vector<Profile> profiles);
    // A profile whose texture description names a skin picture with these bytes.
    void AddSkin(const Profile& profile, std::string picture);

  private:
    Reply Answer(const CapturedRequest& request);
    Reply Authenticate(const CapturedRequest& request);
    Reply SessionProfile(const std::string& id);

    struct Account {
        std::string password;
        std::vector<Profile> profiles;
    };
    std::mutex mutex_;
    std::map<std::string, Account> accounts_;
    std::map<std::string, std::string> profileNames_;  // id -> name
    std::map<std::string, std::string> pictures_;      // hash -> bytes
    std::unique_ptr<TestHttpServer> http_;
};

}  // namespace orvane::testing
