#include "tltest/fresh_case.h"
#include "tltest/sandbox.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace tltest {
namespace {

// The fresh start is made when a test ends, so that a suite's own set-up, which runs before its
// first test starts, already finds it.
class FreshSandboxPerTest : public testing::EmptyTestEventListener {
public:
    void OnTestIterationStart(const testing::UnitTest&, int) override {
        first_.clear();
        for (char** e = environ; e && *e; ++e)
            first_.emplace_back(*e);
    }
    void OnTestEnd(const testing::TestInfo&) override {
        RestoreEnvironment();
        RenewSandbox();
    }

private:
    // Only what differs is touched: a thread an earlier test left running may read a variable.
    void RestoreEnvironment() {
        std::map<std::string, std::string> now;
        for (char** e = environ; e && *e; ++e) {
            const std::string entry(*e);
            const auto eq = entry.find('=');
            now[entry.substr(0, eq)] = eq == std::string::npos ? std::string() : entry.substr(eq + 1);
        }
        std::map<std::string, std::string> first;
        for (const std::string& entry : first_) {
            const auto eq = entry.find('=');
            first[entry.substr(0, eq)] = eq == std::string::npos ? std::string() : entry.substr(eq + 1);
        }
        for (const auto& [name, value] : now)
            if (!first.count(name))
                unsetenv(name.c_str());
        for (const auto& [name, value] : first) {
            const auto it = now.find(name);
            if (it == now.end() || it->second != value)
                setenv(name.c_str(), value.c_str(), 1);
        }
    }

    std::vector<std::string> first_;
};

} // namespace

void InstallFreshSandboxPerTest() {
    testing::UnitTest::GetInstance()->listeners().Append(new FreshSandboxPerTest);
}

} // namespace tltest
