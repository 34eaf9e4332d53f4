// The application object, in a process of its own: the shared Qt test main already owns a
// plain QApplication.
#include "qtforms/Application.h"
#include "qtforms/Form.h"
#include "qtforms/rt_trap.h"

#include "tltest/responders.h"

#include <QTimer>

#include <cstdlib>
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

TEST(Application, TrapsEventExceptionsAndEndsTheLoopWithTheLastForm) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    int argc = 1;
    char name[] = "tlplatform_app_tests";
    char* argv[] = {name, nullptr};
    rt::Application app(argc, argv);
    tltest::InstallStrictResponders(); // after the application, as the test mains do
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
