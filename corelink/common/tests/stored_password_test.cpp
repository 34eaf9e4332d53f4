// Remembered passwords: in a keyring of the test's own while one answers, in the scrambled
// registry store while none does, and moved from the one to the other when it answers again.
#include <corelink/mdRegEx.h>
#include <corelink/stored_password.h>
#include <standins/private_keyring.h>
#include <tlkeyring/keyring.h>
#include <tlos/registry.h>

#include <QEventLoop>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

using namespace platform;
using corelink::kPasswordInKeyring;
using corelink::ReadStoredPassword;
using corelink::WriteStoredPassword;
using Result = platform::keyring::Result;

namespace {

constexpr const char* kKey = "Software\\Vardello\\3D Tessalux\\DCInfo";

std::string Stored(const char* name = "Password") {
    return RegGetString(HKEY_CURRENT_USER, kKey, name);
}

std::string InKeyring(const char* name = "Password") {
    std::string secret;
    const Result r =
        keyring::Read(corelink::StoredPasswordEntry(HKEY_CURRENT_USER, kKey, name), secret);
    return r == Result::kOk ? secret : r == Result::kNotFound ? "<not found>" : "<no keyring>";
}

std::size_t Count(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (std::size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1))
        ++n;
    return n;
}

class StoredPasswordTest : public ::testing::Test {
protected:
    void SetUp() override {
        keyring::ResetState();
        keyring_ = &standins::PrivateKeyring::Start();
        if (!keyring_->installed())
            GTEST_SKIP() << keyring_->error();
        ASSERT_TRUE(keyring_->ok()) << keyring_->error();
    }
    standins::PrivateKeyring* keyring_ = nullptr;
};

} // namespace

TEST_F(StoredPasswordTest, APasswordIsKeptInTheKeyringAndTheRegistryHoldsOnlyTheMark) {
    WriteStoredPassword(HKEY_CURRENT_USER, kKey, "Password", "pa&ss wörd パス", 256);
    EXPECT_EQ(Stored(), kPasswordInKeyring);
    EXPECT_EQ(InKeyring(), "pa&ss wörd パス");
    // Any spelling of the path the registry takes for the same value finds it.
    EXPECT_EQ(ReadStoredPassword(HKEY_CURRENT_USER, "SOFTWARE\\vardello\\\\3D Tessalux\\dcinfo\\",
                                 "PASSWORD", 256),
              "pa&ss wörd パス");

    // Overwritten, then emptied: the keyring's entry goes with it.
    WriteStoredPassword(HKEY_CURRENT_USER, kKey, "Password", "second", 256);
    EXPECT_EQ(InKeyring(), "second");
    WriteStoredPassword(HKEY_CURRENT_USER, kKey, "Password", "", 256);
    EXPECT_EQ(Stored(), "");
    EXPECT_EQ(InKeyring(), "<not found>");
    EXPECT_EQ(ReadStoredPassword(HKEY_CURRENT_USER, kKey, "Password", 256), "");

    // Too long for what its readers take: kept nowhere, as the scrambled store refused it.
    WriteStoredPassword(HKEY_CURRENT_USER, kKey, "Password", std::string(300, 'x'), 256);
    EXPECT_EQ(Stored(), "");
    EXPECT_EQ(InKeyring(), "<not found>");
}

TEST_F(StoredPasswordTest, AScrambledValueOfEarlierMovesIntoTheKeyringWhenFirstRead) {
    RegSetString(HKEY_CURRENT_USER, kKey, "Password", corelink::Scramble("kept before", 256));
    EXPECT_EQ(ReadStoredPassword(HKEY_CURRENT_USER, kKey, "Password", 256), "kept before");
    EXPECT_EQ(Stored(), kPasswordInKeyring);
    EXPECT_EQ(InKeyring(), "kept before");
    EXPECT_EQ(ReadStoredPassword(HKEY_CURRENT_USER, kKey, "Password", 256), "kept before");
}

TEST_F(StoredPasswordTest, WithoutAKeyringTheScrambledStoreIsUsedAndThatIsSaidOnce) {
    WriteStoredPassword(HKEY_CURRENT_USER, kKey, "Password", "in the keyring", 256);
    keyring_->Stop();

    // The program's window hears it too, once, in words for its user.
    std::vector<std::string> shown;
    keyring::SetNoticeListener([&](const std::string& notice) { shown.push_back(notice); });
    testing::internal::CaptureStderr();
    WriteStoredPassword(HKEY_CURRENT_USER, kKey, "ProxyPassword", "proxy secret", 520);
    const std::string unreadable = ReadStoredPassword(HKEY_CURRENT_USER, kKey, "Password", 256);
    const std::string proxy = ReadStoredPassword(HKEY_CURRENT_USER, kKey, "ProxyPassword", 520);
    const std::string said = testing::internal::GetCapturedStderr();
    keyring::SetNoticeListener(nullptr);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], keyring::kNotice);
    EXPECT_EQ(shown[0].find("proxy secret"), std::string::npos);

    EXPECT_EQ(corelink::Unscramble(Stored("ProxyPassword"), 520), "proxy secret");
    EXPECT_EQ(proxy, "proxy secret");
    // What only the keyring holds is not to be had while it is gone; its mark stays for later.
    EXPECT_EQ(unreadable, "");
    EXPECT_EQ(Stored(), kPasswordInKeyring);
    EXPECT_EQ(Count(said, "No desktop keyring answered"), 1u) << said;
    EXPECT_EQ(said.find("proxy secret"), std::string::npos);
    EXPECT_FALSE(keyring::LastProblem().empty());

    // The keyring is back: both are read, and the scrambled one moves into it.
    keyring_ = &standins::PrivateKeyring::Start();
    ASSERT_TRUE(keyring_->ok()) << keyring_->error();
    EXPECT_EQ(ReadStoredPassword(HKEY_CURRENT_USER, kKey, "Password", 256), "in the keyring");
    EXPECT_EQ(ReadStoredPassword(HKEY_CURRENT_USER, kKey, "ProxyPassword", 520), "proxy secret");
    EXPECT_EQ(Stored("ProxyPassword"), kPasswordInKeyring);
}

// An upload or a wait behind a dialog reads the proxy password on a worker thread; the keyring is
// asked on the application's thread, which runs its loop meanwhile.
TEST_F(StoredPasswordTest, AWorkerThreadIsAnsweredThroughTheApplicationsThread) {
    std::atomic<bool> done{false};
    std::string read;
    std::thread worker([&] {
        WriteStoredPassword(HKEY_CURRENT_USER, kKey, "Password", "from a worker", 256);
        read = ReadStoredPassword(HKEY_CURRENT_USER, kKey, "Password", 256);
        done = true;
    });
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (done)
            loop.quit();
    });
    poll.start(10);
    QTimer::singleShot(30000, &loop, &QEventLoop::quit);
    loop.exec();
    worker.join();
    EXPECT_EQ(read, "from a worker");
    EXPECT_EQ(Stored(), kPasswordInKeyring);
    EXPECT_EQ(InKeyring(), "from a worker");
}

// A password asked for in the machine hive, which every local user reads, is kept as the user's
// own, with the keyring and without; one an earlier version left there is read once, moved and
// taken out of the machine hive.
TEST_F(StoredPasswordTest, NoPasswordStaysInTheMachineHive) {
    constexpr const char* kUpdater = "SOFTWARE\\VARDELLO\\Rendering Service\\Rendrix\\Updater";
    auto inMachineHive = [&] { return RegValueExists(HKEY_LOCAL_MACHINE, kUpdater, "ProxyPW"); };
    auto own = [&] { return RegGetString(HKEY_CURRENT_USER, kUpdater, "ProxyPW"); };
    for (bool keyring : {true, false}) {
        if (!keyring)
            keyring_->Stop();
        WriteStoredPassword(HKEY_LOCAL_MACHINE, kUpdater, "ProxyPW", "proxy secret", 520);
        EXPECT_FALSE(inMachineHive()) << keyring;
        EXPECT_EQ(keyring ? own() : corelink::Unscramble(own(), 520),
                  keyring ? std::string(kPasswordInKeyring) : std::string("proxy secret"))
            << keyring;
        EXPECT_EQ(ReadStoredPassword(HKEY_LOCAL_MACHINE, kUpdater, "ProxyPW", 520), "proxy secret")
            << keyring;

        WriteStoredPassword(HKEY_LOCAL_MACHINE, kUpdater, "ProxyPW", "", 520);
        RegSetString(HKEY_LOCAL_MACHINE, kUpdater, "ProxyPW", corelink::Scramble("of old", 520));
        EXPECT_EQ(ReadStoredPassword(HKEY_LOCAL_MACHINE, kUpdater, "ProxyPW", 520), "of old")
            << keyring;
        EXPECT_FALSE(inMachineHive()) << keyring;
        EXPECT_EQ(ReadStoredPassword(HKEY_LOCAL_MACHINE, kUpdater, "ProxyPW", 520), "of old")
            << keyring;
        // A value of old beside a newer one of the user's own: the newer stands.
        RegSetString(HKEY_LOCAL_MACHINE, kUpdater, "ProxyPW", corelink::Scramble("older", 520));
        EXPECT_EQ(ReadStoredPassword(HKEY_LOCAL_MACHINE, kUpdater, "ProxyPW", 520), "of old")
            << keyring;
        EXPECT_FALSE(inMachineHive()) << keyring;
        WriteStoredPassword(HKEY_LOCAL_MACHINE, kUpdater, "ProxyPW", "", 520);
    }
}

// A keyring that takes every call and answers none holds the caller for the limit once: the
// scrambled store serves as without a keyring, said once, and the calls after it do not wait.
TEST_F(StoredPasswordTest, AKeyringThatNeverAnswersHoldsOnlyOneCallForTheLimit) {
    WriteStoredPassword(HKEY_CURRENT_USER, kKey, "Password", "in the keyring", 256);
    ASSERT_TRUE(keyring_->Hang()) << keyring_->error();

    testing::internal::CaptureStderr();
    const auto start = std::chrono::steady_clock::now();
    WriteStoredPassword(HKEY_CURRENT_USER, kKey, "ProxyPassword", "proxy secret", 520);
    const std::string unreadable = ReadStoredPassword(HKEY_CURRENT_USER, kKey, "Password", 256);
    const std::string proxy = ReadStoredPassword(HKEY_CURRENT_USER, kKey, "ProxyPassword", 520);
    const auto waited = std::chrono::steady_clock::now() - start;
    const std::string said = testing::internal::GetCapturedStderr();

    EXPECT_LT(waited, std::chrono::milliseconds(keyring::kAnswerLimitMs) + std::chrono::seconds(3));
    EXPECT_EQ(corelink::Unscramble(Stored("ProxyPassword"), 520), "proxy secret");
    EXPECT_EQ(proxy, "proxy secret");
    EXPECT_EQ(unreadable, "");
    EXPECT_EQ(Stored(), kPasswordInKeyring);
    EXPECT_EQ(Count(said, "No desktop keyring answered"), 1u) << said;

    // The keyring answers again: the call it left unanswered ends, and the next is answered.
    keyring_ = &standins::PrivateKeyring::Start();
    ASSERT_TRUE(keyring_->ok()) << keyring_->error();
    QEventLoop settle;
    QTimer::singleShot(200, &settle, &QEventLoop::quit);
    settle.exec();
    EXPECT_EQ(ReadStoredPassword(HKEY_CURRENT_USER, kKey, "Password", 256), "in the keyring");
}
