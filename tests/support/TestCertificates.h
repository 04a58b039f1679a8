// A certificate authority and a server certificate for 127.0.0.1 and localhost, made once
// per test program with the openssl command in a temporary folder.
#pragma once

#include <string>

namespace orvane::testing {

struct TestCertificates {
    std::string caFile;      // PEM certificate of the test CA (what clients trust)
    std::string serverCert;  // PEM server certificate signed by it
    std::string serverKey;   // its private key
    bool ok() const { return !caFile.empty(); }
};

// Made on first use; every field is empty when openssl failed.
const TestCertificates& SharedTestCertificates();

}  // namespace orvane::testing
