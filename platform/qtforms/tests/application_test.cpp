// The application object, in a process of its own: the shared Qt test main already owns a
// plain QApplication.
#include "qtforms/Application.h"
#include "qtforms/Form.h"
#include "qtforms/rt_trap.h"

#include "tltest/responders.h"
#include "tltest/sandbox.h"

#include <QTimer>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

class Thrower : public QObject {
public:
    bool event(QEvent* e) override {
        if (e->type() == QEvent::User)
            throw std::runtime_error("from a virtual handler");
        return QObject::event(e);
    }
};

class OnlyForm : public Form, public DefaultInstance<OnlyForm> {
public:
    OnlyForm() : Form("OnlyForm") {}
};

// A user's locale that writes numbers with a comma, made for the test in its own folder (the
// machine may have none installed); "" when it cannot be made.
std::string CommaLocale() {
    const std::string dir = tltest::SandboxDir() + "/locales";
    std::filesystem::create_directories(dir);
    const std::string made = dir + "/de_DE.UTF-8";
    std::system(("localedef -i de_DE -f UTF-8 " + made + " >/dev/null 2>&1").c_str());
    if (!std::filesystem::exists(made))
        return "";
    setenv("LOCPATH", dir.c_str(), 1);
    return "de_DE.UTF-8";
}

std::string Printed(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", v);
    return text;
}

TEST(Application, TrapsEventExceptionsAndEndsTheLoopWithTheLastForm) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // The user's locale writes 0,25: the programs' files keep 0.25 all the same.
    const std::string comma = CommaLocale();
    if (!comma.empty()) {
        ASSERT_NE(std::setlocale(LC_NUMERIC, comma.c_str()), nullptr);
        ASSERT_EQ(Printed(0.25), "0,25") << "the locale the user has";
        std::setlocale(LC_NUMERIC, "C");
        unsetenv("LC_ALL");
        setenv("LC_NUMERIC", comma.c_str(), 1);
    }
    int argc = 1;
    char name[] = "tlplatform_app_tests";
    char* argv[] = {name, nullptr};
    rt::Application app(argc, argv);
    tltest::InstallStrictResponders(); // after the application, as the test mains do
    EXPECT_EQ(Printed(0.25), "0.25");
    EXPECT_EQ(std::strtod("0.25", nullptr), 0.25);
    EXPECT_FALSE(QApplication::quitOnLastWindowClosed());
    // Every program of the suite (the rendering client's picture dialogs among them) shows the
    // standard dialogs in the language of its own texts.
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("キャンセル"));
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"), QStringLiteral("アドレス:"));
    EXPECT_TRUE(rt::InstallQtTranslations()) << "a second call keeps the one translator";

    QStringList places;
    rt::SetFatalErrorHandler([&](const QString& place) { places << place; });
    Thrower t;
    t.setObjectName("Thrower");
    QEvent user(QEvent::User);
    EXPECT_NO_THROW(QCoreApplication::sendEvent(&t, &user));
    EXPECT_EQ(places, QStringList({"Thrower.event"}));
    rt::SetFatalErrorHandler(nullptr);

    // A start-up form unloaded before the loop runs still ends it once it runs.
    OnlyForm::Instance().Load();
    OnlyForm::Instance().Unload();
    QTimer::singleShot(5000, [] { QCoreApplication::exit(99); });
    EXPECT_EQ(app.exec(), 0);

    // Closing every window does not end the loop; unloading the last form does.
    OnlyForm::Instance().Show();
    QTimer::singleShot(0, [] { OnlyForm::Instance().hide(); });
    QTimer::singleShot(20, [] { OnlyForm::Instance().Unload(); });
    QTimer::singleShot(5000, [] { QCoreApplication::exit(99); });
    EXPECT_EQ(app.exec(), 0);
    EXPECT_TRUE(Forms::All().empty());
}

} // namespace
