// The curtain settings page on the shipped wizard data: its steps, the parameter transfer, the
// design handlers, the ceiling range and the options.
#include "drapewiz/AppState.h"
#include "drapewiz/BitmapButton.h"
#include "drapewiz/DoorThumbnailList.h"
#include "drapewiz/DrapewizardBase.h"
#include "drapewiz/EngineOps.h"
#include "drapewiz/ExpDlg.h"
#include "drapewiz/Pages.h"
#include "drapewiz/PreviewArea.h"
#include "drapewiz/TitledPicsWnd.h"
#include "window_part.h"

#include <kx3d/kx3d.h>
#include <tlos/acp.h>
#include <tlos/msgbox.h>
#include <tlos/paths.h>
#include <tltest/sandbox.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QAbstractButton>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>
#include <QWheelEvent>
#include <QImage>
#include <QStyle>

#include <classlib/DialogUnits.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace drapewiz {
namespace {

struct DrapewizSettings : ::testing::Test {
    void SetUp() override {
        ResetApp();
        App().dataFolder = DRAPEWIZ_DATA;
        App().appDataRoot = tltest::SandboxDir();
        sheet = std::make_unique<CDrapewizardBase>();
        CCrtDataList& r = sheet->record();
        r.StoreWindowAll(GetPartsFilePath(kWaistWindow), 1000, 1690, 100, 900);
        sheet->builder().LoadWindowPart();
        page = static_cast<CCrtColorPage*>(sheet->page(CDrapewizardBase::kColorPage));
    }
    void TearDown() override {
        sheet.reset();
        ResetApp();
    }
    void Enter(int kindCode) {
        CCrtDataList& r = sheet->record();
        r.kindCode = kindCode;
        SelectCurtainKindAt(r, kindCode);
        r.sets[0].kindCode = kindCode;
        page->initializePage();
        QCoreApplication::processEvents();
    }
    template <class T> T* Child(const char* id) { return page->findChild<T*>(id); }
    // The settings page on screen and active, the curtain fixed to the ceiling.
    void ShowCeilingMounted() {
        sheet->show();
        sheet->next();
        sheet->activateWindow();
        QApplication::setActiveWindow(sheet.get());
        Enter(0);
        page->OnMounting(1);
    }
    // Boxes answered with OK and counted while the guard lives.
    static platform::ScopedMessageBoxResponder CountBoxes(int& boxes) {
        return platform::ScopedMessageBoxResponder([&boxes](const platform::MessageBoxRequest&) {
            ++boxes;
            return platform::IDOK;
        });
    }
    // The ceiling height edit with the focus, holding the text; null when it cannot take the focus.
    QLineEdit* FocusedCeiling(const char* text) {
        auto* edit = page->findChild<QLineEdit*>("1726");
        edit->setFocus();
        QCoreApplication::processEvents();
        if (QApplication::focusWidget() != edit)
            return nullptr;
        edit->setText(text);
        return edit;
    }
    // The wizard on screen at its first page, the window page; null when it opens elsewhere.
    QWizardPage* ShowTheWindowPage() {
        sheet->resize(1000, 700);
        sheet->show();
        for (int i = 0; i < 10; ++i)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        return sheet->currentId() == CDrapewizardBase::kWindowPage
                   ? sheet->page(CDrapewizardBase::kWindowPage)
                   : nullptr;
    }

    std::unique_ptr<CDrapewizardBase> sheet;
    CCrtColorPage* page = nullptr;
};

TEST_F(DrapewizSettings, StepsMoveWithinThePageAndLeaveAtItsEnds) {
    Enter(0);
    // Pleated curtains start on the textures.
    EXPECT_TRUE(Child<QRadioButton>("1761")->isChecked());
    EXPECT_EQ(page->step(), 0);
    EXPECT_FALSE(page->validatePage());
    EXPECT_EQ(page->step(), 1);
    EXPECT_TRUE(page->OnWizardBack());
    EXPECT_EQ(page->step(), 0);
    EXPECT_FALSE(page->validatePage());
    EXPECT_FALSE(page->validatePage());
    EXPECT_EQ(page->step(), 2);
    EXPECT_TRUE(page->validatePage());
    // Back from the first step stores the kind's parameters and leaves.
    page->OnWizardBack();
    page->OnWizardBack();
    EXPECT_FALSE(page->OnWizardBack());
    EXPECT_EQ(sheet->record().sets[1].kindCode, 0);
}

TEST_F(DrapewizSettings, OtherKindsStartOnColours) {
    Enter(20);
    EXPECT_TRUE(Child<QRadioButton>("1760")->isChecked());
    EXPECT_EQ(Child<QRadioButton>("1705")->text(), "プレーンシェード(&D)");
    // A shade has only the first option group.
    EXPECT_EQ(Child<QTabBar>("332")->count(), 1);
}

TEST_F(DrapewizSettings, CategoryAndVariantChooseTheKind) {
    Enter(0);
    CCrtDataList& r = sheet->record();
    page->OnCategoryButton(0); // the current one: nothing
    EXPECT_EQ(r.kindCode, 0);
    page->OnCategoryButton(1);
    EXPECT_EQ(r.kindCode, 10);
    EXPECT_EQ(Child<QRadioButton>("1705")->text(), "ベネシャン(&D)");
    EXPECT_EQ(Child<QComboBox>("1706")->itemText(0), "スラット幅 25mm");
    page->OnVariant(1);
    EXPECT_EQ(r.kindCode, 11);
    EXPECT_EQ(r.blindVariant, 1);
    // Back to the curtain: its stored sub-kind, then the tassel combo makes it kind 1.
    page->OnCategoryButton(0);
    EXPECT_EQ(r.kindCode, 0);
    page->OnFirstCombo(1);
    EXPECT_EQ(r.kindCode, 1);
    EXPECT_EQ(Child<QRadioButton>("1718")->text(), "両端で固定(&O)");
    page->OnVariant(1);
    EXPECT_EQ(r.kindCode, 2);
    // The style curtain takes colours only.
    EXPECT_TRUE(Child<QRadioButton>("1760")->isChecked());
    page->OnVariant(0);
    EXPECT_EQ(r.kindCode, 1);
    EXPECT_TRUE(Child<QRadioButton>("1721")->isHidden());
}

// Switching kinds replaces the curtain on show; nothing of the old kind stays in the scene.
TEST_F(DrapewizSettings, AnotherKindReplacesTheCurtainOnShow) {
    Enter(0);
    QCoreApplication::processEvents();
    const auto topParts = [] {
        std::vector<std::string> names;
        for (int32_t i = 0, n = Kxi_GetChildPartsNum(0); i < n; ++i) {
            char name[256] = {};
            Kxi_GetPartsName(Kxi_GetChildPartsIndex(0, i), name);
            names.push_back(name);
        }
        std::sort(names.begin(), names.end());
        return names;
    };
    const std::vector<std::string> before = topParts();
    page->OnCategoryButton(1);
    page->OnVariant(1);
    page->OnCategoryButton(0);
    page->OnFirstCombo(1);
    page->OnFirstCombo(0);
    QCoreApplication::processEvents();
    EXPECT_EQ(topParts(), before);
    // The kept parameters hold no parts of the scene.
    for (size_t i = 1; i < sheet->record().sets.size(); ++i)
        EXPECT_TRUE(sheet->record().sets[i].bodyParts.empty()) << i;
}

TEST(DrapewizIntroduction, ShowsItsTextsAndGoesOnWithNext) {
    CExpDlg intro;
    EXPECT_EQ(intro.windowTitle(), "カーテン作成");
    auto* top = intro.findChild<QLabel*>("1214");
    auto* alternative = intro.findChild<QLabel*>("1216");
    ASSERT_TRUE(top && alternative);
    EXPECT_FALSE(top->pixmap().isNull());
    EXPECT_TRUE(alternative->isHidden());
    intro.show();
    intro.findChild<QPushButton*>("1")->click();
    EXPECT_EQ(intro.result(), QDialog::Accepted);
    CExpDlg cancelled;
    cancelled.show();
    cancelled.findChild<QPushButton*>("2")->click();
    EXPECT_EQ(cancelled.result(), QDialog::Rejected);
}

// Started from a handed window the wizard opens on the curtain; Back still leads to the window.
TEST(DrapewizStart, AHandedWindowStartsOnTheCurtainAndBackReachesTheWindow) {
    ResetApp();
    App().dataFolder = DRAPEWIZ_DATA;
    App().appDataRoot = tltest::SandboxDir();
    App().startMode = 1;
    {
        CDrapewizardBase sheet;
        sheet.record().StoreWindowAll(GetPartsFilePath(kWaistWindow), 1000, 1690, 100, 900);
        sheet.resize(1040, 760);
        sheet.show();
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        EXPECT_EQ(sheet.currentId(), CDrapewizardBase::kColorPage);
        QAbstractButton* back = sheet.button(QWizard::BackButton);
        ASSERT_TRUE(back->isVisible());
        ASSERT_TRUE(back->isEnabled());
        back->click();
        QCoreApplication::processEvents();
        EXPECT_EQ(sheet.currentId(), CDrapewizardBase::kWindowPage);
        // The handed sizes stay.
        EXPECT_NEAR(sheet.record().width, 1690, 0.5);
        sheet.next();
        EXPECT_EQ(sheet.currentId(), CDrapewizardBase::kColorPage);
    }
    ResetApp();
}

TEST_F(DrapewizSettings, TwoPanelsCloseAThirdOpenState) {
    Enter(0);
    page->OnSecondCombo(1);
    page->OnOpenState(2);
    EXPECT_EQ(sheet->record().sets[0].openState, 2);
    page->OnSecondCombo(0);
    EXPECT_EQ(sheet->record().sets[0].openState, 1);
}

TEST_F(DrapewizSettings, CeilingHeightRangeRunsFromTheWindowTop) {
    Enter(0);
    // The window's top is 1000 + 900.
    const std::pair<int, bool> cases[] = {
        {1900, false}, {1899, true}, {1000000, false}, {1000001, true}, {2400, false}};
    page->OnMounting(1);
    for (const auto& [height, invalid] : cases) {
        auto* edit = Child<QLineEdit>("1726");
        edit->setText(QString::number(height));
        EXPECT_EQ(page->IsCeilingHeightInvalid(), invalid) << height;
        EXPECT_EQ(page->ceilingLower(), 1900);
    }
    // An invalid height keeps the page on its first step and says why.
    int boxes = 0;
    platform::ScopedMessageBoxResponder responder([&](const platform::MessageBoxRequest&) {
        ++boxes;
        return platform::IDOK;
    });
    Child<QLineEdit>("1726")->setText("10");
    EXPECT_TRUE(page->OnWizardBack());
    EXPECT_EQ(page->step(), 0);
    EXPECT_EQ(boxes, 1);
}

TEST_F(DrapewizSettings, AnInvalidCeilingSwallowsTheNextRadioAndWaitsForTheQuitQuestion) {
    ShowCeilingMounted();
    std::vector<std::string> boxes;
    int answer = platform::IDNO;
    platform::ScopedMessageBoxResponder responder([&](const platform::MessageBoxRequest& r) {
        boxes.push_back(r.text);
        return answer;
    });
    auto* edit = page->findChild<QLineEdit*>("1726");
    edit->setText("10");
    // Leaving for an open-state radio: the click it brings is swallowed, the range is reported.
    auto* radio = page->findChild<QRadioButton*>("1719");
    radio->setFocus();
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), radio);
    page->OnCeilingCheckRequest(edit);
    radio->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(sheet->record().sets[0].openState, 0);
    ASSERT_EQ(boxes.size(), 1u);
    const CCrtDataList& r = sheet->record();
    EXPECT_NE(boxes[0].find(std::to_string(int(r.height + r.sillHeight)) + " ～ 1000000"),
              std::string::npos)
        << boxes[0];
    // Leaving for the cancel button asks to quit first; No runs the check.
    boxes.clear();
    sheet->button(QWizard::CancelButton)->setFocus();
    QCoreApplication::processEvents();
    page->OnCeilingCheckRequest(edit);
    QCoreApplication::processEvents();
    EXPECT_TRUE(boxes.empty());
    sheet->reject();
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0], "カーテン作成を終了してよろしいですか？");
    EXPECT_NE(boxes[1].find("入力値"), std::string::npos);
}

// Leaving an invalid ceiling height by Tab in either direction reports the range and swallows
// no later radio click: Shift+Tab is the Tab key too.
TEST_F(DrapewizSettings, AnInvalidCeilingLeftByTabOrShiftTabSwallowsNoRadioClick) {
    ShowCeilingMounted();
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* radio; // an open-state radio not chosen yet
    } cases[] = {{Qt::Key_Tab, Qt::NoModifier, "1719"}, {Qt::Key_Backtab, Qt::ShiftModifier, "1720"}};
    for (const auto& [key, modifiers, radioName] : cases) {
        SCOPED_TRACE(key == Qt::Key_Tab ? "Tab" : "Shift+Tab");
        sheet->record().sets[0].openState = 0;
        int boxes = 0;
        const auto responder = CountBoxes(boxes);
        QLineEdit* edit = FocusedCeiling("10");
        ASSERT_NE(edit, nullptr);
        QTest::keyClick(edit, key, modifiers);
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        EXPECT_EQ(boxes, 1);
        edit->setText("2400");
        auto* radio = page->findChild<QRadioButton*>(radioName);
        ASSERT_NE(radio, nullptr);
        radio->setFocus();
        QCoreApplication::processEvents();
        radio->click();
        QCoreApplication::processEvents();
        EXPECT_NE(sheet->record().sets[0].openState, 0) << "the click was swallowed";
    }
}

// An invalid ceiling height left by the Tab key for a kind button gives the kind buttons their
// look back (the current kind pressed), as leaving it by a click does.
TEST_F(DrapewizSettings, AnInvalidCeilingLeftByTabForAKindButtonRestoresTheKindButtons) {
    ShowCeilingMounted();
    int boxes = 0;
    const auto responder = CountBoxes(boxes);
    QLineEdit* edit = FocusedCeiling("10");
    ASSERT_NE(edit, nullptr);
    std::vector<CBitmapButtonEx2*> kinds;
    for (int id = 1700; id <= 1703; ++id) {
        auto* b = page->findChild<CBitmapButtonEx2*>(QString::number(id));
        ASSERT_NE(b, nullptr) << id;
        kinds.push_back(b);
    }
    std::vector<int> shown;
    for (CBitmapButtonEx2* b : kinds)
        shown.push_back(b->drawState());
    ASSERT_EQ(std::count(shown.begin(), shown.end(), 1), 1);
    // The focus goes by the Tab key to a kind button that the move drew pressed.
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    static_cast<QObject*>(page)->eventFilter(edit, &tab); // the key the page watches for
    CBitmapButtonEx2* other = shown[0] == 1 ? kinds[1] : kinds[0];
    other->SetDrawState(1);
    other->setFocus();
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    for (std::size_t i = 0; i < kinds.size(); ++i)
        EXPECT_EQ(kinds[i]->drawState(), shown[i]) << 1700 + i;
    EXPECT_EQ(boxes, 1);
}

TEST_F(DrapewizSettings, EmbeddingTicksFromTheStoredDepth) {
    sheet->record().sets[1 + KindIndex(0)].embedDepth = 150;
    Enter(0);
    EXPECT_TRUE(Child<QCheckBox>("331")->isChecked());
}

// A click on the category already chosen leaves everything as it is: the kind, the model and the
// buttons' looks, the clicked one still selected however often it is clicked. Another category's
// button is then the only one selected.
TEST_F(DrapewizSettings, ClickingTheCurrentCategoryChangesNothing) {
    sheet->resize(1000, 700);
    sheet->show();
    sheet->next();
    Enter(0);
    const auto settle = [] {
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    };
    settle();
    CBitmapButtonEx* buttons[4] = {};
    for (int i = 0; i < 4; ++i) {
        buttons[i] =
            dynamic_cast<CBitmapButtonEx*>(page->findChild<QWidget*>(QString::number(1700 + i)));
        ASSERT_NE(buttons[i], nullptr) << i;
        ASSERT_TRUE(buttons[i]->isVisible()) << i;
    }
    const auto looks = [&] {
        std::vector<int> states;
        for (CBitmapButtonEx* b : buttons)
            states.push_back(b->drawState());
        return states;
    };
    const CCrtDataList& r = sheet->record();
    const int32_t curtain = sheet->builder().CurtainPart();
    ASSERT_GT(curtain, 0);
    ASSERT_EQ(looks(), (std::vector<int>{1, 0, 0, 0}));
    for (int click = 0; click < 2; ++click) {
        SCOPED_TRACE(click);
        QTest::mouseClick(buttons[0], Qt::LeftButton, Qt::NoModifier, buttons[0]->rect().center());
        settle();
        EXPECT_EQ(looks(), (std::vector<int>{1, 0, 0, 0}));
        EXPECT_EQ(r.kindCode, 0);
        EXPECT_EQ(r.category, 0);
        EXPECT_EQ(sheet->builder().CurtainPart(), curtain); // nothing was rebuilt
    }
    QTest::mouseClick(buttons[1], Qt::LeftButton, Qt::NoModifier, buttons[1]->rect().center());
    settle();
    EXPECT_EQ(looks(), (std::vector<int>{0, 1, 0, 0}));
    EXPECT_EQ(r.kindCode, 10);
    EXPECT_NE(sheet->builder().CurtainPart(), curtain);
}

// With the top of a ceiling-mounted curtain let into the ceiling, a new box rebuilds the sample
// room at once and places the curtain again; while only the curtain is shown no room comes back.
TEST_F(DrapewizSettings, AnEmbeddedBoxRebuildsTheRoomUnlessOnlyTheCurtainIsShown) {
    const auto settle = [] {
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    };
    ASSERT_NE(ShowTheWindowPage(), nullptr);
    sheet->next();
    settle();
    CCrtBaseData& stored = sheet->record().sets[1 + KindIndex(0)];
    stored.mounting = 1;
    stored.embedDepth = 150;
    Enter(0);
    settle();
    ASSERT_TRUE(Child<QCheckBox>("331")->isChecked());
    ASSERT_TRUE(Child<QRadioButton>("1724")->isChecked());
    sheet->button(QWizard::NextButton)->click();
    settle();
    ASSERT_EQ(page->step(), 1);
    auto* list = page->findChild<mdDoorThumbnailList*>("1804");
    ASSERT_NE(list, nullptr);
    ASSERT_GT(list->count(), 0);
    const CCrtBaseData& set = sheet->record().sets[0];
    const auto room = set.previewParts;
    for (size_t i = 0; i < 4; ++i)
        ASSERT_GT(room[i], 0) << i;

    // The list's press notification, looked at before the page's own rebuild runs.
    list->SetCurSel(0);
    page->OnOptionPressed();
    EXPECT_EQ(set.box.file, "Box/ｶｰﾃﾝﾎﾞｯｸｽ01.k3d");
    EXPECT_GT(set.box.part, 0);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_GT(set.previewParts[i], 0) << i;
        EXPECT_NE(set.previewParts[i], room[i]) << i;
    }
    settle();

    // Only the curtain: switching the box off and on again brings no room back.
    auto* curtainOnly = Child<QCheckBox>("1782");
    QTest::mouseClick(curtainOnly, Qt::LeftButton, Qt::NoModifier,
                      QPoint(6, curtainOnly->height() / 2));
    settle();
    ASSERT_TRUE(curtainOnly->isChecked());
    for (size_t i = 0; i < 4; ++i)
        ASSERT_EQ(set.previewParts[i], -1) << i;
    auto* attach = Child<QCheckBox>("333");
    ASSERT_TRUE(attach->isChecked());
    for (bool on : {false, true}) {
        SCOPED_TRACE(on);
        QTest::mouseClick(attach, Qt::LeftButton, Qt::NoModifier, QPoint(6, attach->height() / 2));
        settle();
        ASSERT_EQ(attach->isChecked(), on);
        EXPECT_EQ(set.box.on, on);
        EXPECT_EQ(set.box.part > 0, on);
        for (size_t i = 0; i < 4; ++i)
            EXPECT_EQ(set.previewParts[i], -1) << i;
    }
}

TEST_F(DrapewizSettings, PressingAnOptionTicksItsGroupAndBuildsIt) {
    Enter(0);
    page->validatePage(); // the options step
    auto* attach = Child<QCheckBox>("333");
    auto* list = page->findChild<mdDoorThumbnailList*>("1804");
    ASSERT_NE(list, nullptr);
    ASSERT_GT(list->count(), 0);
    EXPECT_FALSE(attach->isChecked());
    list->SetCurSel(0);
    page->OnOptionPressed();
    EXPECT_TRUE(attach->isChecked());
    const CCrtBaseData& set = sheet->record().sets[0];
    EXPECT_TRUE(set.box.on);
    EXPECT_EQ(set.box.file, "Box/ｶｰﾃﾝﾚｰﾙ01標準.k3d");
    EXPECT_GT(set.box.part, 0);
    // Curtains have the lace as their second group.
    ASSERT_EQ(Child<QTabBar>("332")->count(), 2);
    EXPECT_EQ(Child<QTabBar>("332")->tabText(1), "レースカーテン");
}

// Choosing another box drops the colours painted on the old one; the curtain's own colours keep
// their place on either side of the undo position.
TEST_F(DrapewizSettings, AnotherBoxDropsItsColoursAndKeepsTheCurtainsAppliedOrUndone) {
    struct Case {
        std::vector<int> components; // in the undo list's order
        int position;
        int position_after; // the curtain's entry applied (1) or undone (0)
    } cases[] = {
        {{kComponentBox, 0}, 1, 0},           // the curtain's colour was undone: it stays undone
        {{0, kComponentCurtainBox}, 1, 1},    // the box's colour was undone: the curtain's stays
        {{0, kComponentTopDecoration}, 2, 1}, // both applied
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.components[0] * 100 + c.position);
        SetUp();
        Enter(0);
        page->validatePage(); // the options step
        CCrtBaseData& set = sheet->record().sets[0];
        set.colUndo.clear();
        for (int component : c.components)
            set.colUndo.push_back(CCrtColUndo{component, -1, true, {0, "a.qwc"}});
        set.colUndoPos = c.position;
        auto* list = page->findChild<mdDoorThumbnailList*>("1804");
        ASSERT_GT(list->count(), 0);
        list->SetCurSel(0);
        page->OnOptionPressed();
        ASSERT_EQ(set.colUndo.size(), 1u);
        EXPECT_EQ(set.colUndo[0].component, 0);
        EXPECT_EQ(set.colUndoPos, c.position_after);
        EXPECT_EQ(page->findChild<CBitmapButtonEx*>("1189")->drawState(),
                  c.position_after == 1 ? 0 : 3);
        EXPECT_EQ(page->findChild<CBitmapButtonEx*>("1190")->drawState(),
                  c.position_after == 1 ? 3 : 0);
        TearDown();
    }
}

// A size field emptied by the user holds no number: "next" asks for one and stays; a number
// after blanks goes on with that number.
TEST_F(DrapewizSettings, AnEmptiedWindowSizeAsksForANumberAtNext) {
    auto* windows = static_cast<CCrtSelWinNewPage*>(sheet->page(CDrapewizardBase::kWindowPage));
    windows->SelectWindow(GetPartsFilePath(kWaistWindow), {1000, 1690, 100, 900});
    std::vector<std::string> boxes;
    platform::ScopedMessageBoxResponder responder([&](const platform::MessageBoxRequest& r) {
        boxes.push_back(r.text);
        return platform::IDOK;
    });
    auto* width = windows->findChild<QLineEdit*>("1040");
    ASSERT_NE(width, nullptr);
    EXPECT_EQ(width->text(), "1690");
    width->setText("");
    EXPECT_FALSE(windows->validatePage());
    EXPECT_EQ(boxes, std::vector<std::string>{"数字を入力してください。"});
    boxes.clear();
    width->setText(" \t1200");
    EXPECT_TRUE(windows->validatePage());
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(sheet->record().width, 1200);
}

TEST_F(DrapewizSettings, TheFirstNextSuggestsABlindForANarrowWindow) {
    const std::pair<double, int> cases[] = {{799, 10}, {799.95, 0}, {1690, 0}};
    for (const auto& [width, kind] : cases) {
        SetUp();
        auto* windows = static_cast<CCrtSelWinNewPage*>(sheet->page(CDrapewizardBase::kWindowPage));
        windows->SelectWindow(GetPartsFilePath(kWaistWindow), {1000, width, 100, 900});
        sheet->record().analysis.width = width;
        ASSERT_TRUE(windows->validatePage()) << width;
        EXPECT_EQ(sheet->record().kindCode, kind) << width;
        // Later ones never do.
        sheet->record().kindCode = 0;
        EXPECT_TRUE(windows->validatePage());
        EXPECT_EQ(sheet->record().kindCode, 0);
    }
}

// The preview shows the curtain in its room: the engine's picture is painted into the area.
TEST_F(DrapewizSettings, PreviewPaintsTheEnginesPicture) {
    sheet->resize(1000, 700);
    sheet->show();
    Enter(10);
    auto* area = page->findChild<QWidget*>("1781");
    ASSERT_NE(area, nullptr);
    sheet->next();
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    const QImage shot = area->grab().toImage();
    int coloured = 0;
    for (int y = 0; y < shot.height(); y += 4)
        for (int x = 0; x < shot.width(); x += 4)
            coloured += shot.pixel(x, y) != qRgb(255, 255, 255);
    EXPECT_GT(coloured, shot.width() * shot.height() / 16 / 10);
    // The sample room stands around the window.
    for (size_t i = 0; i < 4; ++i)
        EXPECT_GT(sheet->record().sets[0].previewParts[i], 0) << i;
}

struct DrapewizPreview : DrapewizSettings {
    void SetUp() override {
        DrapewizSettings::SetUp();
        sheet->resize(1000, 700);
        sheet->show();
        sheet->next();
        Enter(10);
        for (int i = 0; i < 10; ++i)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        area = page->findChild<CPreviewArea*>("1781");
        ASSERT_NE(area, nullptr);
        ASSERT_TRUE(area->live) << "no graphics for the preview";
    }
    float Distance() {
        KxVec3 eye{}, dir{};
        float fov = 0, bank = 0, dist = 0;
        Engine()->GetCamera(0, 0, &eye, &dir, &fov, &bank, &dist, nullptr);
        return dist;
    }
    QPoint Centre() const { return {area->width() / 2, area->height() / 2}; }
    CPreviewArea* area = nullptr;
};

// On the window page the chosen mouse tool outlives the front view and a new activation, and
// each size edit shows its unit.
TEST_F(DrapewizSettings, TheWindowPageKeepsItsToolAndShowsItsUnits) {
    QWizardPage* windowPage = ShowTheWindowPage();
    ASSERT_NE(windowPage, nullptr);
    // The widgets are found by name and checked by their real class.
    auto* area = dynamic_cast<CPreviewArea*>(windowPage->findChild<QWidget*>("1781"));
    auto* zoom = dynamic_cast<CBitmapButtonEx*>(windowPage->findChild<QWidget*>("32775"));
    auto* front = windowPage->findChild<QPushButton*>("1780");
    ASSERT_TRUE(area && zoom && front);
    ASSERT_TRUE(area->live) << "no graphics for the preview";
    EXPECT_EQ(area->mouseMode, 1);
    zoom->click();
    EXPECT_EQ(area->mouseMode, 4);
    front->click();
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_EQ(area->mouseMode, 4);
    EXPECT_EQ(zoom->drawState(), 1);
    int units = 0;
    for (QLabel* l : windowPage->findChildren<QLabel*>())
        units += l->text() == "mm";
    EXPECT_EQ(units, 3);
}

// The window page's four tool buttons fill slots 3 to 6 of the row above the preview: 27 x 26
// pixels each, 28 apart from 169 pixels left of the preview's right edge, 30 above its top.
TEST_F(DrapewizSettings, TheWindowPageToolButtonsStandInTheirSlotsAboveThePreview) {
    QWizardPage* windowPage = ShowTheWindowPage();
    ASSERT_NE(windowPage, nullptr);
    QWidget* area = windowPage->findChild<QWidget*>("1781");
    ASSERT_NE(area, nullptr);
    const QRect frame(area->mapTo(windowPage, QPoint(0, 0)), area->size());
    const char* ids[] = {"32773", "32774", "32775", "32776"};
    for (int slot = 3; slot <= 6; ++slot) {
        QWidget* b = windowPage->findChild<QWidget*>(ids[slot - 3]);
        ASSERT_NE(b, nullptr) << ids[slot - 3];
        const QRect at(b->mapTo(windowPage, QPoint(0, 0)), b->size());
        EXPECT_EQ(at.size(), QSize(27, 26)) << ids[slot - 3];
        EXPECT_EQ(at.x(), frame.x() + frame.width() - 169 + (slot - 1) * 28) << ids[slot - 3];
        EXPECT_EQ(at.y(), frame.y() - 30) << ids[slot - 3];
    }
}

// Each kind chosen with its buttons shows its curtain in front of the window: the picture
// differs from the same preview with the curtain part hidden, also seen from the front.
TEST_F(DrapewizPreview, TheCurtainOfEachKindShows) {
    const auto settle = [] {
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    };
    const auto shot = [&] {
        settle();
        return area->grab().toImage().convertToFormat(QImage::Format_RGB32);
    };
    const auto differing = [](const QImage& a, const QImage& b) {
        int n = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                n += a.pixel(x, y) != b.pixel(x, y);
        return n;
    };
    const struct {
        int category, variant, kind;
    } kinds[] = {{0, 0, 0}, {0, 1, 2}, {1, 0, 10}, {1, 1, 11}, {2, 0, 20},
                 {2, 1, 21}, {3, 0, 30}, {3, 1, 31}};
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.kind);
        page->findChild<QAbstractButton*>(QString::number(1700 + k.category))->click();
        page->findChild<QAbstractButton*>(k.variant ? "1708" : "1705")->click();
        settle();
        ASSERT_EQ(sheet->record().kindCode, k.kind);
        for (bool front : {false, true}) {
            if (front) {
                QPushButton* view = nullptr;
                for (QPushButton* b : page->findChildren<QPushButton*>())
                    if (b->text() == "正面から見る(&G)")
                        view = b;
                ASSERT_NE(view, nullptr);
                view->click();
            }
            const int32_t curtain = sheet->builder().CurtainPart();
            ASSERT_GT(curtain, 0);
            const QImage with = shot();
            Kxi_SetPartsDisp(curtain, 0);
            area->update();
            const QImage without = shot();
            Kxi_SetPartsDisp(curtain, 1);
            area->update();
            EXPECT_GT(differing(with, without), with.width() * with.height() / 1000)
                << (front ? "from the front" : "");
        }
    }
}

// Back and Next on the first step with a ceiling below the window's top both stay and say why.
TEST_F(DrapewizPreview, BackAndNextWithABadCeilingShowTheRangeMessage) {
    std::vector<std::string> boxes;
    platform::ScopedMessageBoxResponder responder([&](const platform::MessageBoxRequest& r) {
        boxes.push_back(r.text);
        return platform::IDOK;
    });
    page->findChild<QRadioButton*>("1724")->click();
    QCoreApplication::processEvents();
    page->findChild<QLineEdit*>("1726")->setText("10");
    for (QWizard::WizardButton which : {QWizard::BackButton, QWizard::NextButton}) {
        SCOPED_TRACE(which);
        boxes.clear();
        sheet->button(which)->click();
        QCoreApplication::processEvents();
        EXPECT_EQ(sheet->currentId(), CDrapewizardBase::kColorPage);
        EXPECT_EQ(page->step(), 0);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_NE(boxes[0].find("～ 1000000"), std::string::npos) << boxes[0];
    }
}

// Next and Back leave the preview in mouse mode 1: its tool button pressed, its pointer shown.
TEST_F(DrapewizPreview, NextAndBackShowTheResetMouseMode) {
    auto* rotate = page->findChild<CBitmapButtonEx*>("32774");
    auto* zoom = page->findChild<CBitmapButtonEx*>("32775");
    for (QWizard::WizardButton which : {QWizard::NextButton, QWizard::BackButton}) {
        SCOPED_TRACE(which);
        zoom->click();
        ASSERT_EQ(area->mouseMode, 4);
        ASSERT_EQ(zoom->drawState(), 1);
        sheet->button(which)->click();
        QCoreApplication::processEvents();
        EXPECT_EQ(area->mouseMode, 1);
        EXPECT_EQ(rotate->drawState(), 1);
        EXPECT_EQ(zoom->drawState(), 0);
        EXPECT_EQ(area->cursor().shape(), Qt::OpenHandCursor);
    }
}

// Coming back to a page rebuilds it as any activation does: from the finish page the curtain
// is built again, from the settings page the window page shows its preview again.
TEST_F(DrapewizPreview, GoingBackActivatesThePageAgain) {
    for (int i = 0; i < 3; ++i)
        sheet->button(QWizard::NextButton)->click();
    QCoreApplication::processEvents();
    ASSERT_EQ(sheet->currentId(), CDrapewizardBase::kFinishPage);
    const int32_t before = sheet->builder().CurtainPart();
    // The curtain changed behind the page's back is built again from the parameters.
    Engine()->DeletePart(before);
    sheet->record().sets[0].bodyParts.clear();
    sheet->button(QWizard::BackButton)->click();
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    ASSERT_EQ(sheet->currentId(), CDrapewizardBase::kColorPage);
    EXPECT_EQ(page->step(), 2);
    EXPECT_GT(sheet->builder().CurtainPart(), 0);
    EXPECT_TRUE(area->live);
    for (int i = 0; i < 3; ++i)
        sheet->button(QWizard::BackButton)->click();
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    ASSERT_EQ(sheet->currentId(), CDrapewizardBase::kWindowPage);
    auto* windowArea = sheet->page(CDrapewizardBase::kWindowPage)->findChild<CPreviewArea*>();
    ASSERT_NE(windowArea, nullptr);
    EXPECT_TRUE(windowArea->live);
    EXPECT_GT(sheet->builder().windowPart(), 0);
}

// Going back to the window closes the settings page's scene: the window page starts from a
// new one, holding only its window and room.
TEST_F(DrapewizPreview, BackToTheWindowClosesTheScene) {
    const EngineOps* e = Engine();
    const int32_t stray = e->CreateChildParts(0);
    e->SetPartsName(stray, "stray");
    sheet->button(QWizard::BackButton)->click();
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    ASSERT_EQ(sheet->currentId(), CDrapewizardBase::kWindowPage);
    std::vector<std::string> names;
    for (int32_t i = 0, n = Kxi_GetChildPartsNum(0); i < n; ++i) {
        char name[256] = {};
        Kxi_GetPartsName(Kxi_GetChildPartsIndex(0, i), name);
        names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"壁", "天井", "床", "窓"}));
    EXPECT_GT(sheet->builder().windowPart(), 0);
    // And forwards again the curtain is built in that scene.
    sheet->button(QWizard::NextButton)->click();
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    ASSERT_EQ(sheet->currentId(), CDrapewizardBase::kColorPage);
    EXPECT_GT(sheet->builder().CurtainPart(), 0);
    EXPECT_TRUE(area->live);
}

// A wheel turn over the preview zooms; on the options step it also reaches the options list.
TEST_F(DrapewizPreview, AWheelTurnOnTheOptionsStepReachesTheOptionsList) {
    auto* options = page->findChild<QWidget*>("1804");
    ASSERT_NE(options, nullptr);
    struct Counter : QObject {
        int turns = 0;
        bool eventFilter(QObject*, QEvent* e) override {
            turns += e->type() == QEvent::Wheel;
            return false;
        }
    } counter;
    options->installEventFilter(&counter);
    const auto turn = [&] {
        const QPointF at(area->width() / 2.0, area->height() / 2.0);
        QWheelEvent wheel(at, area->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(area, &wheel);
    };
    const float before = Distance();
    turn(); // the design step: the preview only
    EXPECT_EQ(counter.turns, 0);
    EXPECT_GT(Distance(), before);
    sheet->button(QWizard::NextButton)->click();
    ASSERT_EQ(page->step(), 1);
    turn();
    EXPECT_EQ(counter.turns, 1);
}

// Typing a ceiling height goes on in its edit although every accepted value rebuilds the
// preview; the height's labels follow the edit's enabled state.
TEST_F(DrapewizPreview, TypingTheCeilingHeightStaysInItsEdit) {
    auto* label = page->findChild<QLabel*>("1725");
    auto* unit = page->findChild<QLabel*>("1727");
    auto* edit = page->findChild<QLineEdit*>("1726");
    ASSERT_TRUE(label && unit && edit);
    EXPECT_FALSE(label->isEnabled());
    EXPECT_FALSE(unit->isEnabled());
    page->findChild<QRadioButton*>("1724")->click();
    QCoreApplication::processEvents();
    EXPECT_TRUE(label->isEnabled());
    EXPECT_TRUE(unit->isEnabled());
    edit->setFocus();
    edit->setText("2400");
    edit->setCursorPosition(4);
    for (QChar c : QString("01")) {
        QWidget* focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr);
        QTest::keyClick(focused, c.toLatin1());
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(edit->text(), "240001");
    EXPECT_EQ(QApplication::focusWidget(), edit);
    EXPECT_NEAR(sheet->record().sets[0].ceilingHeight, 240001, 0.5);
}

TEST_F(DrapewizPreview, CancelWhileAnItemIsCarriedOnlyEndsTheCarrying) {
    area->mouseMode = 9;
    sheet->reject();
    EXPECT_EQ(area->mouseMode, 1);
    EXPECT_TRUE(sheet->isVisible());
}

TEST_F(DrapewizPreview, CtrlZAndCtrlYUndoAndRedoOnTheColourStepOnly) {
    CCrtBaseData& set = sheet->record().sets[0];
    set.colUndo = {CCrtColUndo{0, -1, true, {0, "a.qwc"}}};
    set.colUndoPos = 1;
    const auto key = [&](int k) {
        QKeyEvent press(QEvent::KeyPress, k, Qt::ControlModifier);
        QCoreApplication::sendEvent(page, &press);
        QCoreApplication::processEvents();
    };
    key(Qt::Key_Z); // the design step: nothing
    EXPECT_EQ(set.colUndoPos, 1);
    page->validatePage();
    page->validatePage();
    ASSERT_EQ(page->step(), 2);
    key(Qt::Key_Z);
    EXPECT_EQ(set.colUndoPos, 0);
    key(Qt::Key_Z); // nothing left to undo
    EXPECT_EQ(set.colUndoPos, 0);
    key(Qt::Key_Y);
    EXPECT_EQ(set.colUndoPos, 1);
    EXPECT_EQ(page->findChild<CBitmapButtonEx*>("1190")->drawState(), 3);
    EXPECT_EQ(page->findChild<CBitmapButtonEx*>("1189")->drawState(), 0);
}

// The page sees Ctrl+Z and Ctrl+Y before its controls: on the colour step they work with the
// focus in a list too, which would otherwise take them as type-ahead.
TEST_F(DrapewizPreview, CtrlZAndCtrlYWorkWithTheFocusInAList) {
    CCrtBaseData& set = sheet->record().sets[0];
    set.colUndo = {CCrtColUndo{0, -1, true, {0, "a.qwc"}}};
    set.colUndoPos = 1;
    page->validatePage();
    page->validatePage();
    ASSERT_EQ(page->step(), 2);
    QApplication::setActiveWindow(sheet.get());
    auto* list = page->findChild<QComboBox*>("1222");
    ASSERT_NE(list, nullptr);
    list->setEnabled(true); // the style list, as in the texture choice
    list->setFocus();
    const int item = list->currentIndex();
    QTest::keyClick(list, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(set.colUndoPos, 0);
    QTest::keyClick(list, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(set.colUndoPos, 1);
    EXPECT_EQ(list->currentIndex(), item) << "no type-ahead";
}

TEST_F(DrapewizPreview, ZoomingInTwiceAtAPointHalvesTheDistance) {
    const float before = Distance();
    area->ZoomAtPoint(1, Centre());
    area->ZoomAtPoint(1, Centre());
    EXPECT_NEAR(Distance(), before / 2, before * 0.01f);
    area->ZoomAtPoint(-1, Centre());
    EXPECT_NEAR(Distance(), before / std::sqrt(2.0f), before * 0.01f);
}

TEST_F(DrapewizPreview, AMiddleButtonDragReturnsToTheModeBeforeIt) {
    area->mouseMode = 1;
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(Centre()), area->mapToGlobal(QPointF(Centre())),
                      Qt::MiddleButton, Qt::MiddleButton, Qt::NoModifier);
    QCoreApplication::sendEvent(area, &press);
    EXPECT_EQ(area->mouseMode, 3);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(Centre()),
                        area->mapToGlobal(QPointF(Centre())), Qt::MiddleButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(area, &release);
    EXPECT_EQ(area->mouseMode, 1);
}

TEST_F(DrapewizPreview, APickLooksThroughTransparentParts) {
    int32_t part = -2, shape = -2;
    float hit[3] = {};
    ASSERT_TRUE(page->PickAtPoint(Centre(), part, shape, hit));
    const int32_t behind = part;
    // A pane of glass in front of everything.
    const EngineOps* e = Engine();
    const int32_t glass = e->CreateChildParts(0);
    e->SetPartsName(glass, "透明ガラス");
    const int32_t model = e->CreateModel();
    e->AddModel(glass, model);
    const int32_t box = e->CreateShape(model, KX_SHAPE_BOX);
    const KxVec3 at{hit[0], hit[1] - 200, hit[2] - 500}, rot{0, 0, 0}, size{4000, 10, 4000};
    e->SetShapeOffset(model, box, &at, &rot, &size);
    e->FixShape(model, box);
    ASSERT_TRUE(page->PickAtPoint(Centre(), part, shape, hit));
    EXPECT_EQ(part, behind);
    // The glass is still there for the next pick.
    char name[256] = {};
    e->GetPartName(glass, name);
    EXPECT_STREQ(name, "透明ガラス");
    int32_t shown = -1;
    Kxi_GetPartsDisp(glass, &shown);
    EXPECT_EQ(shown, 1);
}

TEST_F(DrapewizPreview, CurtainOnlyRemovesTheRoomAndClearingItBuildsItAgain) {
    const auto& parts = sheet->record().sets[0].previewParts;
    ASSERT_GT(parts[1], 0);
    auto* only = page->findChild<QCheckBox*>("1782");
    only->click();
    for (int32_t p : parts)
        EXPECT_EQ(p, -1);
    only->click();
    for (size_t i = 0; i < 4; ++i)
        EXPECT_GT(parts[i], 0) << i;
}

} // namespace
} // namespace drapewiz

namespace drapewiz {
namespace {

TEST(DrapewizLibrary, TitlesWrapAtNineBytes) {
    EXPECT_EQ(WrapThumbnailTitle("abcdefghijk"), "abcdefghi\njk\n");
    // Four double-byte characters fill eight bytes; the fifth starts the next line.
    EXPECT_EQ(WrapThumbnailTitle("花柄花柄花柄"), "花柄花柄\n花柄\n");
    // A sound mark after a full line of half-width katakana joins it.
    EXPECT_EQ(WrapThumbnailTitle("ｶｰﾃﾝﾎﾞｯｸｶﾞ1"), "ｶｰﾃﾝﾎﾞｯｸｶﾞ\n1\n");
    EXPECT_EQ(WrapThumbnailTitle("ｶｰﾃﾝﾎﾞｯｸｽｶﾞ"), "ｶｰﾃﾝﾎﾞｯｸｽ\nｶﾞ\n");
    EXPECT_EQ(WrapThumbnailTitle(""), "");
}

void Touch(const std::string& path) {
    QDir().mkpath(QString::fromStdString(platform::DirPart(path)));
    QFile f(QString::fromStdString(path));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
}

TEST(DrapewizWindowList, UsedOwnAndFolderTabs) {
    ResetApp();
    const std::string data = platform::JoinPath(tltest::SandboxDir(), "windows");
    const std::string root = data + "/PARTS/Window";
    const std::string used = root + "/26腰窓/01腰窓2枚/腰窓R004.k3d";
    QDir().mkpath(QString::fromStdString(platform::DirPart(used)));
    QFile::copy(QString::fromUtf8(DRAPEWIZ_DATA) + "/PARTS/Window/26腰窓/01腰窓2枚/腰窓R004.k3d",
                QString::fromStdString(used));
    QDir().mkpath(QString::fromStdString(root + "/99Myprts"));
    QFile::copy(QString::fromStdString(used), QString::fromStdString(root + "/99Myprts/mine.k3d"));
    QDir().mkpath(QString::fromStdString(root + "/26腰窓/07天窓"));
    QFile::copy(QString::fromStdString(used),
                QString::fromStdString(root + "/26腰窓/07天窓/sky.k3d"));
    QDir().mkpath(QString::fromStdString(data + "/Wizard/Drapewiz"));
    {
        QFile list(QString::fromStdString(data + "/Wizard/Drapewiz/CRTUSED.TXT"));
        ASSERT_TRUE(list.open(QIODevice::WriteOnly));
        // The main program writes it in the system code page.
        list.write(acp::Encode("used\r\n2\r\n" + used + "\r\n" + root + "/gone.k3d\r\n").c_str());
    }
    App().dataFolder = data;
    {
        CDrapewizardBase sheet;
        auto* page = static_cast<CCrtSelWinNewPage*>(sheet.page(CDrapewizardBase::kWindowPage));
        page->initializePage();
        QCoreApplication::processEvents();
        auto* tabs = page->findChild<QTabBar*>("1220");
        ASSERT_EQ(tabs->count(), 3);
        EXPECT_EQ(tabs->tabText(0), "使用中");
        EXPECT_EQ(tabs->tabText(1), "お気に入り");
        EXPECT_EQ(tabs->tabText(2), "腰窓");
        EXPECT_FALSE(QFile::exists(QString::fromStdString(data + "/Wizard/Drapewiz/CRTUSED.TXT")));
        // The used list keeps the windows that exist; the last tab leaves the skylights out.
        mdDoorThumbnailList* list = page->windowList();
        ASSERT_EQ(list->count(), 1);
        tabs->setCurrentIndex(2);
        EXPECT_EQ(list->count(), 1);
        EXPECT_EQ(list->GetItemPath(0), used);
        EXPECT_EQ(list->exclusions, (std::vector<std::string>{"07天窓"}));
        // The list's window gives the page its sizes: the default window is 1000 wide.
        EXPECT_NEAR(sheet.record().width, 1000, 0.5);
    }
    ResetApp();
}

// A library of two window categories of one window each, of different heights: "low" (600 high,
// 900 above the floor) and "high" (1800 high, on the floor); the data folder is set to it.
struct TwoWindows {
    std::string data, low, high;
    explicit TwoWindows(const char* folder)
        : data(platform::JoinPath(tltest::SandboxDir(), folder)),
          low(data + "/PARTS/Window/25low/01/low.k3d"),
          high(data + "/PARTS/Window/26high/01/high.k3d") {
        QDir().mkpath(QString::fromStdString(platform::DirPart(low)));
        QDir().mkpath(QString::fromStdString(platform::DirPart(high)));
        test::WriteBoxWindow(low, "low", 800, 600, 900);
        test::WriteBoxWindow(high, "high", 800, 1800, 0);
        App().dataFolder = data;
    }
};

// Reading the window folders at the start and on a category change shows the wait pointer,
// the arrow again afterwards.
TEST(DrapewizWindowList, FoldersAreReadUnderTheWaitPointer) {
    ResetApp();
    const TwoWindows library("waiting");
    {
        CDrapewizardBase sheet;
        auto* page = static_cast<CCrtSelWinNewPage*>(sheet.page(CDrapewizardBase::kWindowPage));
        std::vector<int> pointers;
        const auto note = [&] {
            const QCursor* c = QApplication::overrideCursor();
            pointers.push_back(c ? int(c->shape()) : -1);
        };
        QObject::connect(page->findChild<QPlainTextEdit*>("1618"), &QPlainTextEdit::textChanged,
                         note);
        for (const char* id : {"1040", "1042", "1043"})
            QObject::connect(page->findChild<QLineEdit*>(id), &QLineEdit::textChanged, note);
        page->initializePage();
        QCoreApplication::processEvents();
        ASSERT_FALSE(pointers.empty());
        EXPECT_EQ(pointers, std::vector<int>(pointers.size(), int(Qt::WaitCursor)));
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);

        auto* tabs = page->findChild<QTabBar*>("1220");
        ASSERT_EQ(tabs->count(), 2);
        const std::string before = page->findChild<QLineEdit*>("1042")->text().toStdString();
        pointers.clear();
        tabs->setCurrentIndex(1 - tabs->currentIndex());
        ASSERT_NE(page->findChild<QLineEdit*>("1042")->text().toStdString(), before)
            << "the two windows should differ in height";
        ASSERT_FALSE(pointers.empty());
        EXPECT_EQ(pointers, std::vector<int>(pointers.size(), int(Qt::WaitCursor)));
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
    ResetApp();
}

// The wizard comes on screen first and reads the window library from the event loop: the user
// sees the page while the folders are read, and everything read is there when the call has run.
TEST(DrapewizWindowList, TheLibraryIsReadOnceThePageIsOnScreen) {
    ResetApp();
    const TwoWindows library("onscreen");
    const std::string& data = library.data;
    const std::string& high = library.high;
    QDir().mkpath(QString::fromStdString(data + "/Wizard/Drapewiz"));
    const QString used = QString::fromStdString(data + "/Wizard/Drapewiz/CRTUSED.TXT");
    {
        QFile list(used);
        ASSERT_TRUE(list.open(QIODevice::WriteOnly));
        list.write(acp::Encode("used\r\n1\r\n" + high + "\r\n").c_str());
    }
    App().dataFolder = data;
    {
        CDrapewizardBase sheet;
        sheet.resize(1000, 700);
        auto* page = static_cast<CCrtSelWinNewPage*>(sheet.page(CDrapewizardBase::kWindowPage));
        auto* tabs = page->findChild<QTabBar*>("1220");
        std::vector<bool> onScreen;
        QObject::connect(page->findChild<QPlainTextEdit*>("1618"), &QPlainTextEdit::textChanged,
                         [&] { onScreen.push_back(page->isVisible()); });
        sheet.show();
        ASSERT_EQ(sheet.currentId(), CDrapewizardBase::kWindowPage);
        EXPECT_TRUE(page->isVisible());
        EXPECT_EQ(tabs->count(), 0);
        EXPECT_TRUE(QFile::exists(used));
        QCoreApplication::processEvents();
        ASSERT_EQ(tabs->count(), 3);
        EXPECT_EQ(tabs->tabText(0), "使用中");
        EXPECT_FALSE(QFile::exists(used));
        ASSERT_FALSE(onScreen.empty());
        EXPECT_EQ(onScreen, std::vector<bool>(onScreen.size(), true));
        EXPECT_EQ(page->windowList()->count(), 1);
        EXPECT_EQ(page->windowList()->GetItemPath(0), high);
        EXPECT_NEAR(sheet.record().height, 1800, 0.5);
        // A later activation does not read the library again.
        page->initializePage();
        QCoreApplication::processEvents();
        EXPECT_EQ(tabs->count(), 3);
    }
    ResetApp();
}

// Another category shows its own windows: the record takes the first window of the new tab
// before the preview loads it, so the preview and the later pages show the window whose sizes
// the page now holds.
TEST(DrapewizWindowList, ACategoryChangeTakesItsFirstWindow) {
    ResetApp();
    const TwoWindows library("tabchange");
    const std::string &low = library.low, &high = library.high;
    {
        CDrapewizardBase sheet;
        auto* page = static_cast<CCrtSelWinNewPage*>(sheet.page(CDrapewizardBase::kWindowPage));
        page->initializePage();
        QCoreApplication::processEvents();
        auto* tabs = page->findChild<QTabBar*>("1220");
        ASSERT_EQ(tabs->count(), 2);
        for (int tab : {1, 0, 1}) {
            tabs->setCurrentIndex(tab);
            QCoreApplication::processEvents();
            const std::string expected = tab == 0 ? low : high;
            EXPECT_EQ(page->windowList()->GetItemPath(0), expected) << tab;
            EXPECT_EQ(sheet.record().windowPath, expected) << tab;
            EXPECT_EQ(sheet.record().sets[0].windowPath, expected) << tab;
            EXPECT_NEAR(sheet.record().height, tab == 0 ? 600 : 1800, 0.5) << tab;
            // The preview holds the new tab's window, not the one shown before.
            const int32_t part = sheet.builder().windowPart();
            ASSERT_GT(part, 0) << tab;
            char name[256] = {};
            Kxi_GetPartsName(part, name);
            EXPECT_STREQ(name, tab == 0 ? "low" : "high") << tab;
        }
    }
    ResetApp();
}

// The camera commands of the preview: each mode command sets its mode and the pressed look of
// the tool buttons follows; the fit command and unknown ids leave the mode.
TEST_F(DrapewizSettings, ThePreviewCommandsSetTheirModes) {
    auto* windows = sheet->page(CDrapewizardBase::kWindowPage);
    auto* area = windows->findChild<CPreviewArea*>("1781");
    ASSERT_NE(area, nullptr);
    auto* move = windows->findChild<CBitmapButtonEx*>("32773");
    auto* rotate = windows->findChild<CBitmapButtonEx*>("32774");
    auto* zoom = windows->findChild<CBitmapButtonEx*>("32775");
    ASSERT_TRUE(move && rotate && zoom);
    struct Case {
        int command, mode, pressed; // pressed: 0 none, else the button's command
    };
    const Case cases[] = {{32771, 0, 0}, {32772, 2, 0}, {32773, 3, 32773}, {32774, 1, 32774},
                          {32775, 4, 32775}, {32777, 5, 0}, {32779, 6, 0}};
    for (const Case& c : cases) {
        EXPECT_TRUE(area->OnCommand(c.command)) << c.command;
        EXPECT_EQ(area->mouseMode, c.mode) << c.command;
        EXPECT_EQ(move->drawState(), c.pressed == 32773 ? 1 : 0) << c.command;
        EXPECT_EQ(rotate->drawState(), c.pressed == 32774 ? 1 : 0) << c.command;
        EXPECT_EQ(zoom->drawState(), c.pressed == 32775 ? 1 : 0) << c.command;
    }
    EXPECT_TRUE(area->OnCommand(32776));
    EXPECT_EQ(area->mouseMode, 6);
    EXPECT_FALSE(area->OnCommand(32780));
    EXPECT_EQ(area->mouseMode, 6);
    // The tool buttons are the same commands.
    rotate->click();
    EXPECT_EQ(area->mouseMode, 1);
    EXPECT_EQ(rotate->drawState(), 1);
}

struct DrapewizLibraryTabs : DrapewizSettings {
    void SetUp() override {
        const std::string lib = platform::JoinPath(tltest::SandboxDir(), "lib");
        for (const char* f :
             {"Color/99MYCOL/mine.qwc", "Color/01青系_C/blue.qwc", "Color/01青系_C/navy.qwc",
              "Color/03赤系_C/red.qwc",
              "Texture/99MYTX/fav.ktb", "Texture/07ｶｰﾃﾝ･布/01柄ｶｰﾃﾝ/flower.ktb",
              "Texture/07ｶｰﾃﾝ･布/05その他ｶｰﾃﾝ/other.ktb", "Texture/07ｶｰﾃﾝ･布/06布/cloth.ktb",
              "Texture/02木目/01オーク/oak.ktb"})
            Touch(platform::JoinPath(lib, f));
        DrapewizSettings::SetUp();
        App().colorRoot = App().textureRoot = lib;
    }
    std::vector<QString> Tabs() {
        std::vector<QString> tabs;
        auto* bar = page->findChild<QTabBar*>("1762");
        for (int i = 0; i < bar->count(); ++i)
            tabs.push_back(bar->tabText(i));
        return tabs;
    }
};

TEST_F(DrapewizLibraryTabs, FavouritesHistoryAndFoldersByKind) {
    Enter(0);
    // Pleated curtains: the fabric folders, without the two kept for other uses.
    EXPECT_EQ(Tabs(), (std::vector<QString>{"お気に入り", "履歴", "柄ｶｰﾃﾝ"}));
    auto* bar = page->findChild<QTabBar*>("1762");
    EXPECT_EQ(bar->currentIndex(), 2);
    EXPECT_EQ(page->library()->count(), 1);
    // Colours: the favourites folder only once, the red ones first chosen.
    page->OnLibraryChoice(0);
    EXPECT_EQ(Tabs(), (std::vector<QString>{"お気に入り", "履歴", "青系_C", "赤系_C"}));
    EXPECT_EQ(bar->currentIndex(), 3);
    EXPECT_EQ(page->library()->GetCurSelTag(), "03赤系_C/red.qwc");
    // A style filter empties the texture favourites.
    page->OnLibraryChoice(1);
    page->findChild<QComboBox*>("1222")->setCurrentIndex(3);
    page->OnLibraryTab(0);
    EXPECT_EQ(page->library()->count(), 0);
}

// On the colour step the item a tab change highlights is placed by the next press in the
// preview, with the pointer of its kind; a rebuild of the page keeps the chosen item.
TEST_F(DrapewizLibraryTabs, TheHighlightedItemIsPlacedAndKeptAcrossARebuild) {
    sheet->resize(1000, 700);
    sheet->show();
    sheet->next();
    Enter(0);
    const auto settle = [] {
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    };
    const auto click = [&](const char* id) {
        page->findChild<QAbstractButton*>(id)->click();
        settle();
    };
    auto* area = page->findChild<CPreviewArea*>("1781");
    ASSERT_TRUE(area && area->live);
    sheet->button(QWizard::NextButton)->click();
    sheet->button(QWizard::NextButton)->click();
    ASSERT_EQ(page->step(), 2);
    click("1760");
    auto* bar = page->findChild<QTabBar*>("1762");
    bar->setCurrentIndex(2); // the blue ones
    settle();
    page->library()->SetCurSel(1);
    settle();
    EXPECT_EQ(area->mouseMode, 9);
    const QImage colourPointer = area->cursor().pixmap().toImage();
    EXPECT_FALSE(colourPointer.isNull());
    // A tool chosen, then another tab: its remembered item is highlighted and waits for the press.
    click("32775");
    ASSERT_EQ(area->mouseMode, 4);
    bar->setCurrentIndex(3);
    settle();
    EXPECT_EQ(page->library()->GetCurSelTag(), "03赤系_C/red.qwc");
    EXPECT_EQ(area->mouseMode, 9);
    std::vector<QPoint> drops;
    area->drop = [&](const QPoint& p) { drops.push_back(p); };
    const QPoint at(area->width() / 2, area->height() / 2);
    QTest::mouseClick(area, Qt::LeftButton, Qt::NoModifier, at);
    EXPECT_EQ(drops, std::vector<QPoint>{at});
    area->drop = [this](const QPoint& p) { page->DropMaterial(p); };
    // Textures have a pointer of their own.
    click("1761");
    page->library()->SetCurSel(-1);
    page->library()->SetCurSel(0);
    settle();
    ASSERT_EQ(area->mouseMode, 9);
    EXPECT_NE(area->cursor().pixmap().toImage(), colourPointer);
    // Back on the colours' blue tab, the second item chosen stays chosen when a design change
    // rebuilds the page.
    click("1760");
    bar->setCurrentIndex(2);
    settle();
    page->library()->SetCurSel(1);
    settle();
    sheet->button(QWizard::BackButton)->click();
    sheet->button(QWizard::BackButton)->click();
    ASSERT_EQ(page->step(), 0);
    click("1719");
    sheet->button(QWizard::NextButton)->click();
    sheet->button(QWizard::NextButton)->click();
    settle();
    EXPECT_EQ(bar->currentIndex(), 2);
    EXPECT_EQ(page->library()->GetCurSelTag(), "01青系_C/navy.qwc");
}

// A library picture fills its cell: a texture twice as wide as high keeps the cell's height and
// loses its right half, with no white strip under it.
TEST_F(DrapewizLibraryTabs, AWideTextureFillsItsThumbnailCutAtTheRight) {
    QImage wide(128, 64, QImage::Format_RGB32);
    wide.fill(Qt::red);
    for (int y = 0; y < 64; ++y)
        for (int x = 64; x < 128; ++x)
            wide.setPixel(x, y, qRgb(0, 0, 255));
    const std::string file =
        platform::JoinPath(tltest::SandboxDir(), "lib/Texture/07ｶｰﾃﾝ･布/01柄ｶｰﾃﾝ/flower.ktb");
    ASSERT_TRUE(wide.save(QString::fromStdString(file), "BMP"));
    sheet->resize(1000, 700);
    sheet->show();
    sheet->next();
    Enter(0);
    sheet->button(QWizard::NextButton)->click();
    sheet->button(QWizard::NextButton)->click();
    ASSERT_EQ(page->step(), 2);
    page->OnLibraryChoice(1);
    page->OnLibraryTab(2);
    CTitledPicsWnd* library = page->library();
    ASSERT_EQ(library->count(), 1);
    library->SetCurSel(-1);
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    const QImage shot = library->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRect r = library->PictureRect(0, 64, 64);
    ASSERT_TRUE(shot.rect().contains(r)) << r.x() << "," << r.y();
    for (const QPoint at :
         {QPoint(2, 2), QPoint(2, 61), QPoint(61, 2), QPoint(61, 61), QPoint(32, 56)})
        EXPECT_EQ(shot.pixel(r.topLeft() + at), qRgb(255, 0, 0)) << at.x() << "," << at.y();
}

TEST_F(DrapewizLibraryTabs, OtherKindsTakeTheTextureFoldersAndTheStyleCurtainColoursOnly) {
    Enter(30);
    page->OnLibraryChoice(1);
    EXPECT_EQ(Tabs(), (std::vector<QString>{"お気に入り", "履歴", "木目", "ｶｰﾃﾝ･布"}));
    page->OnLibraryTab(2);
    ASSERT_EQ(page->library()->count(), 1);
    page->library()->SetCurSel(0);
    EXPECT_EQ(page->library()->GetCurSelTag(), "02木目/01オーク/oak.ktb");
    Enter(2);
    EXPECT_TRUE(page->findChild<QRadioButton*>("1760")->isChecked());
    EXPECT_FALSE(page->findChild<QRadioButton*>("1761")->isEnabled());
}

// The page stands on its template's rectangles in dialog units of its font: the controls at
// their mapped places (a control with a text as wide as its rectangle or as its whole text), a
// drop-down's closed field one 12-unit row high, the kind buttons over their placeholders, the
// six tool buttons in the row of slots above the preview, and the sheet showing the whole page.
TEST(DrapewizSettingsPlaces, TheControlsStandOnTheTemplatesRectangles) {
    ResetApp();
    App().dataFolder = DRAPEWIZ_DATA;
    App().appDataRoot = tltest::SandboxDir();
    auto sheet = std::make_unique<CDrapewizardBase>();
    QWidget* page = sheet->page(CDrapewizardBase::kColorPage);
    const ui::DialogBaseUnits units = ui::BaseUnitsOf(page->font());
    EXPECT_EQ(page->font().pixelSize(), 12);
    const auto placeOf = [&](const char* id) {
        QWidget* w = page->findChild<QWidget*>(id);
        return w ? QRect(w->mapTo(page, QPoint(0, 0)), w->size()) : QRect();
    };
    const struct {
        const char* id;
        QRect dlu;
        bool text;
    } places[] = {{"1704", {0, 90, 208, 63}, false},     {"1705", {12, 109, 68, 10}, true},
                  {"1708", {12, 126, 68, 10}, true},     {"1707", {156, 107, 43, 12}, false},
                  {"1717", {0, 165, 73, 84}, false},     {"1721", {12, 229, 56, 10}, true},
                  {"1722", {78, 165, 130, 84}, false},   {"330", {128, 182, 76, 8}, true},
                  {"1726", {141, 212, 33, 14}, false},   {"331", {96, 228, 91, 10}, true},
                  {"333", {6, 25, 62, 10}, true},        {"1804", {5, 38, 198, 217}, false},
                  {"1222", {160, 7, 48, 12}, false},     {"1171", {5, 44, 197, 194}, false},
                  {"1223", {0, 248, 84, 12}, false},     {"1780", {214, 7, 58, 15}, true},
                  {"1781", {214, 25, 181, 224}, false},  {"1782", {214, 251, 102, 10}, true},
                  {"1700", {0, 7, 38, 56}, false},       {"1703", {156, 7, 38, 56}, false}};
    for (const auto& p : places) {
        const QRect at = placeOf(p.id), mapped = ui::MapDialogRect(p.dlu, units);
        EXPECT_EQ(at.topLeft(), mapped.topLeft()) << p.id;
        EXPECT_EQ(at.height(), mapped.height()) << p.id;
        if (p.text)
            EXPECT_GE(at.width(), mapped.width()) << p.id;
        else
            EXPECT_EQ(at.width(), mapped.width()) << p.id;
    }
    // The tabs run along the top of their tab control.
    for (const auto& [id, dlu] : {std::pair{"332", QRect(0, 7, 210, 254)},
                                  std::pair{"1762", QRect(0, 25, 208, 220)}}) {
        const QRect r = placeOf(id), control = ui::MapDialogRect(dlu, units);
        EXPECT_EQ(r.topLeft(), control.topLeft()) << id;
        EXPECT_EQ(r.width(), control.width()) << id;
    }
    const QRect area = placeOf("1781");
    const char* tools[] = {"1189", "1190", "32773", "32774", "32775", "32776"};
    for (int slot = 0; slot < 6; ++slot)
        EXPECT_EQ(placeOf(tools[slot]),
                  QRect(area.x() + area.width() - 169 + slot * 28, area.y() - 30, 27, 26))
            << tools[slot];
    sheet->show();
    sheet->next();
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    ASSERT_EQ(sheet->currentId(), int(CDrapewizardBase::kColorPage));
    const QSize whole = ui::MapDialogRect({0, 0, 395, 261}, units).size();
    EXPECT_GE(page->width(), whole.width());
    EXPECT_GE(page->height(), whole.height());
    sheet.reset();
    ResetApp();
}

// Every label and button of each step shows its whole text in the installed Japanese face, at
// the base units that face gives, for every kind with its own texts, and no two are drawn over
// each other.
TEST_F(DrapewizSettings, EveryTextOfEachStepIsWholeInTheJapaneseFace) {
    sheet->show();
    sheet->next();
    const auto shown = [](QString t) {
        t.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
        t.remove(u'&');
        return t.replace(u'\x01', u'&');
    };
    const auto faults = [&] {
        QStringList out;
        QList<std::pair<QRect, QString>> inks;
        for (QWidget* w : page->findChildren<QWidget*>()) {
            if (!w->isVisibleTo(page))
                continue;
            const QFontMetrics fm(w->font());
            QSize need, room = w->size();
            if (auto* l = qobject_cast<QLabel*>(w)) {
                if (l->text().isEmpty())
                    continue;
                need = fm.size(0, l->buddy() ? shown(l->text()) : l->text());
                room = l->contentsRect().size();
            } else if (auto* b = qobject_cast<QAbstractButton*>(w); b && !b->text().isEmpty()) {
                need = fm.size(Qt::TextShowMnemonic, shown(b->text()));
                const QStyle* st = b->style();
                if (qobject_cast<QCheckBox*>(b))
                    need.rwidth() += st->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, b) +
                                     st->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, b);
                else if (qobject_cast<QRadioButton*>(b))
                    need.rwidth() +=
                        st->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, b) +
                        st->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, b);
                else
                    room -= QSize(4, 2);
            } else {
                continue;
            }
            const QString what = w->objectName() + " \"" + w->property("text").toString() + "\"";
            if (need.width() > room.width() || need.height() > room.height())
                out << QStringLiteral("%1 needs %2 x %3, has %4 x %5")
                           .arg(what)
                           .arg(need.width())
                           .arg(need.height())
                           .arg(room.width())
                           .arg(room.height());
            const QRect ink(w->mapTo(page, QPoint(0, 0)), need.boundedTo(w->size()));
            for (const auto& [other, name] : inks)
                if (ink.intersects(other))
                    out << what + " is drawn over " + name;
            inks.append({ink, what});
            // Nothing of the page lies over the text's far end.
            const QPoint end = ink.topLeft() + QPoint(need.width() - 1, ink.height() / 2);
            for (QWidget* top = page->childAt(end); top && top != w; top = nullptr)
                if (!w->isAncestorOf(top))
                    out << what + " is covered by " + top->objectName();
        }
        return out;
    };
    for (int kind : {0, 1, 2, 10, 20, 30}) {
        SCOPED_TRACE(kind);
        Enter(kind);
        for (int step = 0; step < 3; ++step) {
            SCOPED_TRACE(step);
            for (int i = 0; i < 5; ++i)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            ASSERT_EQ(page->step(), step);
            EXPECT_EQ(faults(), QStringList());
            page->validatePage();
        }
        page->OnWizardBack();
        page->OnWizardBack();
    }
}

} // namespace
} // namespace drapewiz
