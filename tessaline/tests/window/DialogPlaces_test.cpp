// Every dialog a user opens from the menu bar, on the real window with the sample room and a
// chair selected: each lies on the screen and over the main window (the light and timeline
// dialogs in its lower-right corner), and no label or button of it is narrower or lower than
// its own text, nor drawn over another one.
#include "RealWindowTest.h"
#include "SampleRoomPicks.h"

#include "lighting/Lit_MainForm2.h"
#include "parts/CurrentSelection.h"
#include "shell/MainWindow_controls.h"
#include "shell/MainWindow_menus.h"
#include "shell/globals.h"
#include "ui/FormPlacement.h"

#include <controls/Bar3DCR3.h>
#include <qtforms/CommonDialogs.h>
#include <qtforms/MenuItem.h>
#include <qtforms/PopupMenu.h>
#include <qtforms/RunModal.h>
#include <tlos/msgbox.h>

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSet>
#include <QStyle>

#include <iostream>

using namespace tessaline;

namespace {

// What a user sees of a caption: "&&" is one ampersand, a lone "&" marks the access key.
QString Shown(QString text) {
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(u'&');
    text.replace(u'\x01', u'&');
    return text;
}

struct Ink {
    QRect rect; // in the window's coordinates
    QString what;
};

QString Describe(const QWidget* w, const QString& text) {
    return QStringLiteral("%1 \"%2\"").arg(w->objectName(), text.left(24));
}

// The rectangle a label's or button's text needs and where it is drawn; false when the widget
// shows no text of its own.
bool TextInk(QWidget* w, QRect& ink, QSize& need, QSize& room, QString& text) {
    const QFontMetrics fm(w->font());
    if (auto* l = qobject_cast<QLabel*>(w)) {
        text = l->text();
        if (text.isEmpty() || Qt::mightBeRichText(text) || l->textFormat() == Qt::RichText)
            return false;
        if (l->buddy())
            text = Shown(text);
        QRect cr = l->contentsRect();
        const int m = l->margin();
        cr.adjust(m, m, -m, -m);
        if (l->wordWrap()) {
            need = QSize(cr.width(), l->heightForWidth(l->width()) - 2 * m);
            if (need.height() < 0)
                need.setHeight(fm.height());
        } else {
            need = fm.size(Qt::TextExpandTabs, text);
        }
        room = cr.size();
        ink = QStyle::alignedRect(l->layoutDirection(), l->alignment(), need.boundedTo(room), cr);
        ink.translate(l->mapTo(l->window(), QPoint(0, 0)));
        return true;
    }
    auto* b = qobject_cast<QAbstractButton*>(w);
    if (!b || b->text().isEmpty())
        return false;
    text = Shown(b->text());
    need = fm.size(Qt::TextShowMnemonic, text);
    if (qobject_cast<QCheckBox*>(b) || qobject_cast<QRadioButton*>(b)) {
        const bool check = qobject_cast<QCheckBox*>(b) != nullptr;
        const QStyle* s = b->style();
        need.rwidth() += s->pixelMetric(check ? QStyle::PM_IndicatorWidth
                                              : QStyle::PM_ExclusiveIndicatorWidth,
                                        nullptr, b) +
                         s->pixelMetric(check ? QStyle::PM_CheckBoxLabelSpacing
                                              : QStyle::PM_RadioButtonLabelSpacing,
                                        nullptr, b);
    } else if (!b->icon().isNull()) {
        need.rwidth() += b->iconSize().width() + 4;
    }
    room = b->size();
    if (qobject_cast<QPushButton*>(b))
        room -= QSize(4, 2); // the bevel
    ink = QRect(b->mapTo(b->window(), QPoint(0, 0)), b->size());
    return true;
}

// Labels and buttons whose text does not fit them, and pairs of them drawn over each other.
QStringList TextFaults(QWidget* window) {
    QStringList faults;
    QList<Ink> inks;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisible() || w->window() != window || w->width() <= 0 || w->height() <= 0)
            continue;
        QRect ink;
        QSize need, room;
        QString text;
        if (!TextInk(w, ink, need, room, text))
            continue;
        if (need.width() > room.width() || need.height() > room.height())
            faults << QStringLiteral("%1 needs %2 x %3, has %4 x %5")
                          .arg(Describe(w, text))
                          .arg(need.width())
                          .arg(need.height())
                          .arg(room.width())
                          .arg(room.height());
        for (const Ink& other : inks)
            if (other.rect.intersects(ink))
                faults << QStringLiteral("%1 over %2").arg(Describe(w, text), other.what);
        inks.push_back({ink, Describe(w, text)});
    }
    return faults;
}

// The dialogs that keep their place from the main window's lower-right corner.
bool PlacedAtLowerRight(const QWidget* window) {
    const QString name = window->objectName();
    return name == QStringLiteral("Lit_MainForm2") || name == QStringLiteral("ScheduleForm");
}

QStringList PlaceFaults(QWidget* window) {
    QStringList faults;
    const QWidget& main = MainWindowForm::Instance();
    const QRect frame = window->frameGeometry();
    const QScreen* screen = main.screen();
    if (screen && !screen->geometry().contains(frame))
        faults << QStringLiteral("off the screen at %1,%2 %3 x %4")
                      .arg(frame.x())
                      .arg(frame.y())
                      .arg(frame.width())
                      .arg(frame.height());
    const QRect owner = main.frameGeometry();
    if (frame.width() <= owner.width() && frame.height() <= owner.height() &&
        !owner.contains(frame))
        faults << QStringLiteral("not over the main window: %1,%2 %3 x %4")
                      .arg(frame.x())
                      .arg(frame.y())
                      .arg(frame.width())
                      .arg(frame.height());
    if (PlacedAtLowerRight(window) &&
        (window->x() + window->width() != main.x() + main.width() ||
         window->y() + window->height() != main.y() + main.height()))
        faults << QStringLiteral("not in the main window's lower-right corner");
    return faults;
}

struct Findings {
    QStringList lines;
    QSet<QString> seen; // windows looked at, by name
    void Look(QWidget* window, const QString& item) {
        QApplication::processEvents();
        const QString name = window->objectName().isEmpty()
                                 ? QString::fromLatin1(window->metaObject()->className())
                                 : window->objectName();
        seen.insert(name);
        for (const QString& f : PlaceFaults(window) + TextFaults(window))
            lines << QStringLiteral("%1 (%2, %3): %4").arg(item, name, window->windowTitle(), f);
    }
};

QString MenuKey(const QString& key, QString& name, int16_t& index) {
    name = key.section(u'(', 0, 0);
    index = key.contains(u'(') ? int16_t(key.section(u'(', 1).chopped(1).toInt()) : int16_t(-1);
    return MainWindow::Menu(name, index).Caption();
}

// Items that open no dialog of this program: a page in the browser, the manuals, an outside
// program, or the data center's own sign-in. The smartphone export starts the suite's converter,
// whose dialogs are its own and which would outlive the test waiting for an answer.
bool OpensOutside(const QString& key, const QString& name) {
    static const QSet<QString> outside = {
        QStringLiteral("OpenWebPageMenu"), QStringLiteral("HelpHLPMenu"),
        QStringLiteral("GazouKakouMenu"), QStringLiteral("ImportDataMenu"),
        QStringLiteral("LookChangeMenu")};
    return outside.contains(name) || key == QStringLiteral("ExportDataMenu(6)");
}

using DialogPlaces = e2e::SampleWindowTest;

TEST_F(DialogPlaces, EveryMenuDialogLiesOverTheWindowWithItsTextsWhole) {
    e2e::Settle(engine);
    auto& main = MainWindowForm::Instance();
    main.move(200, 60);
    QApplication::processEvents();

    // A chair selected, so that the part's own dialogs are open to the user.
    const int32_t room = e2e::ChildNamed(0, "ダイニング");
    ASSERT_GE(room, 0);
    CurrentSelection().LevelPart = room;
    Kxi_SetCurrentParts(room);
    MainWindow::Controls().MainToolBar->PressButton(0);
    const int32_t chair = e2e::PickAChair(room);

    Findings found;
    QString current;
    ui::ScopedModalRunner modal([&](QDialog& d) {
        d.show();
        (void)QTest::qWaitForWindowExposed(&d);
        found.Look(&d, current);
        d.hide();
        return 0;
    });
    platform::ScopedMessageBoxResponder boxes(
        [](const platform::MessageBoxRequest& r) {
            const int32_t buttons = r.style & 7;
            return buttons == 0 ? platform::IDOK : buttons == 1 ? platform::IDCANCEL
                                                 : buttons == 4 ? platform::IDNO
                                                                : platform::IDCANCEL;
        });
    ui::ScopedCommonDialogResponder files([](const ui::CommonDialogRequest&) {
        return ui::CommonDialogReply{};
    });
    ui::ScopedPopupMenuResponder popups([](QMenu&, const QPoint&) -> QAction* { return nullptr; });

    int opened = 0;
    for (const QString& key : MainWindow::ReachableMenuCommands()) {
        QString name;
        int16_t index = -1;
        const QString caption = MenuKey(key, name, index);
        if (!caption.trimmed().endsWith(QStringLiteral("...")) || OpensOutside(key, name))
            continue;
        MenuItem& item = MainWindow::Menu(name, index);
        if (!item.Enabled() || !item.Visible())
            continue;
        if (chair >= 0 && CurrentSelection().SelectedPart != chair) {
            CurrentSelection().LevelPart = room;
            Kxi_SetCurrentParts(room);
            (void)e2e::PickAChair(room);
        }
        current = Shown(caption.trimmed());
        QSet<QWidget*> before;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible())
                before.insert(w);
        const int seenBefore = int(found.seen.size());
        item.Action()->trigger();
        QTest::qWait(50);
        QList<QPointer<QWidget>> shown;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && !before.contains(w) && w != &main &&
                qobject_cast<QMenu*>(w) == nullptr)
                shown << w;
        for (const QPointer<QWidget>& w : shown)
            if (w && w->isVisible())
                found.Look(w, current);
        // A window closed may take others with it.
        for (const QPointer<QWidget>& w : shown)
            if (w && w->isVisible()) {
                w->close();
                QApplication::processEvents();
            }
        opened += int(found.seen.size()) > seenBefore ? 1 : 0;
    }
    std::cout << found.seen.size() << " dialogs looked at: " << QStringList(found.seen.values()).join(u' ').toStdString() << "\n";
    EXPECT_GE(found.seen.size(), 20) << "the menu bar's dialogs";
    EXPECT_TRUE(found.lines.isEmpty()) << found.lines.join(u'\n').toStdString();
    e2e::QuitRealWindow();
}

// The place a kept offset gives a dialog: its lower-right corner at the main window's plus the
// offset, with its left and top edges raised onto the screen and then its right and bottom
// edges kept on it, last; a dialog wider than the screen thus ends left of it.
TEST(DialogOffsets, TheLowerRightCornerStaysOnTheScreen) {
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    constexpr int32_t k = 15;
    const int32_t sw = screen.width() * k, sh = screen.height() * k;
    const int32_t mainRight = sw / 2, mainBottom = sh / 2;
    struct Case {
        const char* what;
        int32_t width, height, offsetX, offsetY;
        float left, top;
    } cases[] = {
        {"first use", 3000, 2000, 0, 0, float(mainRight - 3000), float(mainBottom - 2000)},
        {"kept offset", 3000, 2000, -1500, 600, float(mainRight - 4500), float(mainBottom - 1400)},
        {"left of the screen", 3000, 2000, -sw, 0, 0, float(mainBottom - 2000)},
        {"past the right edge", 3000, 2000, sw, 0, float(sw - 3000), float(mainBottom - 2000)},
        {"below the bottom", 3000, 2000, 0, sh, float(mainRight - 3000), float(sh - 2000)},
        {"wider than the screen", sw + 3000, 2000, 0, 0, -3000, float(mainBottom - 2000)},
        {"taller than the screen", 3000, sh + 600, 0, 0, float(mainRight - 3000), -600},
    };
    for (const Case& c : cases) {
        float left = 1, top = 1;
        QW_UICTL::ClampFormToScreen(mainRight, mainBottom, c.width, c.height, c.offsetX,
                                    c.offsetY, left, top);
        EXPECT_EQ(std::make_pair(left, top), std::make_pair(c.left, c.top)) << c.what;
    }
    // A shown window is held to the same rule once its frame is known.
    QWidget wide;
    wide.setWindowFlag(Qt::FramelessWindowHint);
    wide.setGeometry(screen.x() + 100, screen.y() + 80, screen.width() + 200, 300);
    wide.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&wide));
    QW_UICTL::KeepWindowOnScreen(&wide);
    const QRect frame = wide.frameGeometry();
    EXPECT_EQ(frame.topLeft(), QPoint(screen.x() + screen.width() - frame.width(), screen.y() + 80));
}

// Closing keeps the dialog's offsets from the main window's lower-right corner; the next
// opening puts it back exactly there, however often.
TEST_F(DialogPlaces, TheLightDialogOpensWhereItWasClosed) {
    e2e::Settle(engine);
    MenuItem& open = MainWindow::Menu(QStringLiteral("LightMenu"));
    QList<QRect> places;
    for (int i = 0; i < 3; ++i) {
        open.Action()->trigger();
        Lit_MainForm2* dialog = Lit_MainForm2::InstanceIfLoaded();
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
        places << dialog->frameGeometry();
        if (i == 0)
            dialog->move(dialog->pos() - QPoint(120, 80)); // the user moves it once
        QApplication::processEvents();
        dialog->CancelCmd->click();
        QApplication::processEvents();
        ASSERT_FALSE(Lit_MainForm2::IsLoaded());
    }
    const QWidget& main = MainWindowForm::Instance();
    EXPECT_EQ(places[0].bottomRight(), main.frameGeometry().bottomRight());
    EXPECT_EQ(places[1], places[0].translated(-120, -80));
    EXPECT_EQ(places[2], places[1]);
    e2e::QuitRealWindow();
}

} // namespace
