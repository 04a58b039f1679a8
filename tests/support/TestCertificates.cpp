/*
 * Builds a test certificate authority and a server certificate by running the openssl command line
 * in a temporary folder. SharedTestCertificates runs Make once and keeps the result for the whole
 * program. Make writes a config file, makes a self-signed CA, makes a server key and signing
 * request, and then signs the request with the CA. If any step fails, every field of the result is
 * empty, so ok() reports false.
 */
#include "support/TestCertificates.h"

#include <cstdlib>
#include <string>

#include "platform/fs/Files.h"

namespace orvane::testing {
namespace {

constexpr const char* kConfig = R"([req]
distinguished_name = dn
prompt = no
[dn]
CN = Orvane Test
[ca_ext]
basicConstraints = critical,CA:TRUE
keyUsage = critical,keyCertSign,cRLSign
subjectKeyIdentifier = hash
[server_ext]
basicConstraints = CA:FALSE
keyUsage = critical,digitalSignature,keyEncipherment
extendedKeyUsage = serverAuth
subjectAltName = IP:127.0.0.1,DNS:localhost
subjectKeyIdentifier = hash
authorityKeyIdentifier = keyid
)";

bool Run(const std::string& command) {
    // Output is thrown away. Success means only that the shell command exited with status 0.
    return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
}

TestCertificates Make() {
    // Static, so the folder and the files in it last as long as the program and the returned paths
    // stay valid.
    static files::ScopedTempFolder folder("orvane-test-ca");
    if (!folder.valid()) return {};
    const std::string dir = folder.path();
    const std::string config = dir + "/openssl.cnf";
    if (!files::WriteFileAtomic(config, kConfig)) return {};
    const std::string key = " -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes";
    // The && chain runs each openssl step only when the one before it succeeded. The server
    // certificate takes its extensions from the same config file.
    bool made = Run("openssl req -x509 -config " + config + " -extensions ca_ext" + key + " -keyout " + dir +
                    "/ca.key -out " + dir + "/ca.pem -days 30 -subj '/CN=Orvane Test CA'") &&
                Run("openssl req -new -config " + config + key + " -keyout " + dir + "/server.key -out " +
                    dir + "/server.csr -subj '/CN=127.0.0.1'") &&
                Run("openssl x509 -req -in " + dir + "/server.csr -CA " + dir + "/ca.pem -CAkey " + dir +
                    "/ca.key -CAcreateserial -out " + dir + "/server.pem -days 30 -extfile " + config +
                    " -extensions server_ext");
    if (!made) return {};
    return {dir + "/ca.pem", dir + "/server.pem", dir + "/server.key"};
}

}  // namespace

const TestCertificates& SharedTestCertificates() {
    // A function-local static, so Make runs once, on first use, even when several threads call
    // here at the same time.
    static const TestCertificates certificates = Make();
    return certificates;
}

}  // namespace orvane::testing
