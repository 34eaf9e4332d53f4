// A certificate authority made at test time, and a server certificate for 127.0.0.1 and
// localhost signed by it. Clients under test trust it only through their CA setting.
#pragma once

#include <string>

namespace standins {

class TestCa {
public:
    // Writes ca.pem, server.pem and server-key.pem into a fresh folder under `parentDir` (the
    // temporary folder when empty). ok() tells whether that worked.
    explicit TestCa(const std::string& parentDir = {});
    ~TestCa(); // removes the folder

    TestCa(const TestCa&) = delete;
    TestCa& operator=(const TestCa&) = delete;

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    const std::string& caFile() const { return caFile_; }
    const std::string& certFile() const { return certFile_; }
    const std::string& keyFile() const { return keyFile_; }

private:
    std::string dir_;
    std::string caFile_;
    std::string certFile_;
    std::string keyFile_;
    std::string error_;
};

} // namespace standins
