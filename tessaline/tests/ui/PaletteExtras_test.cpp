// The family combos' entries and choices, the drop range menus, the walk-round path, the plan
// pane's floor isolation, the image menus per split layout, the extension change and the
// property window's place on a loaded window.
#include "CommandFormWatch.h"
#include "MainWindowFixture.h"

#include "channel/CommandForm_nwid.h"
#include "channel/CommandForm.h"
#include "materials/DropRange.h"
#include "materials/FamilyCombos.h"
#include "materials/MainWindow_navi.h"
#include "materials/MainWindow_palette_extras.h"
#include "materials/MaterialsState.h"
#include "materials/NaviModes.h"
#include "materials/PaletteDrag.h"
#include "materials/PaletteDropHooks.h"
#include "materials/PaletteItems.h"
#include "parts/CurrentSelection.h"
#include "shell/MainWindowForm.h"
#include "shell/MainWindow_controls.h"
#include "shell/MainWindow_menus.h"
#include "shell/ShellState.h"
#include "shell/UndoInfo.h"
#include "shell/globals.h"
#include "shell/qw_main/settings.h"
#include "ui/MainWindow_palette_mode.h"
#include "ui/NaviInfoClass.h"
#include "ui/PaletteClass.h"
#include "ui/QW_UICTL.h"
#include "ui/QW_UICTL_floordisplay.h"
#include "ui/QW_UICTL_floorlists.h"
#include "ui/QW_UICTL_modes.h"
#include "ui/UiState.h"
#include "view/MainWindow_view.h"
#include "view/MenuItemStates.h"
#include "view/ViewPanes.h"
#include "view/ViewState.h"
#include "view/qw_main/redraw.h"

#include <functional>
#include <controls/CMB3DCR3.h>
#include <controls/ImageControl.h>
#include <kx3d/kx3d.h>
#include <tlos/msgbox.h>
#include <tlos/registry.h>
#include <qtforms/MenuItem.h>
#include <qtforms/PictureBox.h>
#include <qtforms/PopupMenu.h>
#include <specpane/specpane.h>

#include <QAccessible>
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMenu>
#include <QRadioButton>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace tessaline;
using tessaline::testing::LoadedMainWindow;

namespace {

QString StoredFamily() {
    return MainWindow::LoadSelectedFamily();
}

TEST(FamilyEntries, MembersFiltersSeparatorsAndTheStoredChoice) {
    int32_t selected = -1;
    const QString sep(27, QLatin1Char('-'));
    // No members and no filters: the separator and the two commands.
    EXPECT_EQ(MainWindow::FamilyEntries({}, {}, QStringLiteral("すべて"), selected),
              (QStringList{sep, QStringLiteral("１人追加..."), QStringLiteral("変更・削除...")}));
    EXPECT_EQ(selected, 0);
    // The honorific is not doubled; a filter wins over a member of the same name.
    const QStringList entries = MainWindow::FamilyEntries(
        {QStringLiteral("花子"), QStringLiteral("太郎さん")}, {QStringLiteral("北欧 ナチュラル")},
        QStringLiteral("北欧 ナチュラル"), selected);
    ASSERT_EQ(entries.size(), 7);
    EXPECT_EQ(entries[0], QStringLiteral("花子さんへのおすすめを表示"));
    EXPECT_EQ(entries[1], QStringLiteral("太郎さんへのおすすめを表示"));
    EXPECT_EQ(entries[2], sep);
    EXPECT_EQ(entries[3], QStringLiteral("北欧 ナチュラル"));
    EXPECT_EQ(entries[4], sep);
    EXPECT_EQ(selected, 4) << "entry 4 of the combo, after its first entry";
    MainWindow::FamilyEntries({QStringLiteral("花子")}, {}, QStringLiteral("誰か"), selected);
    EXPECT_EQ(selected, 0) << "a stored name that is gone selects entry 0";
}

TEST_F(LoadedMainWindow, FamilyComboFillsRemembersAndRestoresASeparatorChoice) {
    Kxi_RegSetDefaultRoot(1);
    const int32_t key = Kxi_RegOpenKey("Others");
    Kxi_RegDeleteValue(key, "SelectedFamily");
    Kxi_RegCloseKey(key);
    MainWindow::FillFamilyCombo(1);
    controls::CMB3DCR3& combo = *MainWindow::Controls().FamilyComboPrt;
    EXPECT_EQ(StoredFamily(), QStringLiteral("すべて")) << "written when missing";
    ASSERT_GE(combo.ListCount(), 4);
    EXPECT_EQ(combo.List(0), QStringLiteral("すべてのパーツを表示"));
    EXPECT_EQ(combo.ListIndex(), 0);
    EXPECT_EQ(combo.Tag(), QStringLiteral("0"));
    // The separator before the commands puts the earlier choice back.
    const int16_t separator = int16_t(combo.ListCount() - 3);
    combo.ChooseEntry(separator);
    EXPECT_EQ(combo.ListIndex(), 0);
    EXPECT_EQ(Materials().familyEntry, 0);
    // The interior styles show the target options, the exterior ones hide them.
    MainWindowControls& c = MainWindow::Controls();
    MainWindow::FillFamilyCombo(8);
    EXPECT_FALSE(c.InterChgTargetOptionRoom->isHidden());
    MainWindow::FillFamilyCombo(7);
    EXPECT_TRUE(c.InterChgTargetOptionRoom->isHidden());
    EXPECT_EQ(c.FamilyComboChg->List(0), QStringLiteral("(選択しておすすめを表示)"));
    // Entry 0 of a palette that shows it already: the reset does nothing.
    MainWindow::ResetFamilyFilter(PaletteKind::Parts);
    EXPECT_EQ(combo.ListIndex(), 0);
}

// With persons and a filter in the wizard's store: each choice is remembered by the person's
// name or the filter's whole text, while the catalogue is asked for the person or the filter's
// first word; either separator puts the choice before it back.
TEST_F(LoadedMainWindow, FamilyChoicesRememberTheWholeFilterAndAskForItsFirstWord) {
    const QString common = QDir::tempPath() + QStringLiteral("/common");
    ASSERT_TRUE(QDir().mkpath(common));
    platform::RegSetString(platform::HKEY_LOCAL_MACHINE,
                           "Software\\Vardello\\3D Tessalux\\Directories", "CommonDataDir",
                           (common + QLatin1Char('/')).toStdString());
    {
        QFile f(common + QStringLiteral("/family.ini"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("[Settings]\nVersion=1\n[Family.0]\nName=Hana\nStyleNum=0\n"
                "[Family.1]\nName=Ken\nStyleNum=0\n"
                "[FamilyStyle.0]\nName=Calm\nWordNum=3\nWord=wood,linen,white\n");
    }
    // The bulk-change combo: its choices are handled as the parts and texture combos' are.
    MainWindow::FillFamilyCombo(8);
    controls::CMB3DCR3& combo = *MainWindow::Controls().FamilyComboChg;
    // Entry 0, two persons, a separator, the filter, a separator and the two commands.
    ASSERT_EQ(combo.ListCount(), 8);
    ASSERT_EQ(combo.List(4), QStringLiteral("Calm"));
    const struct {
        int16_t entry;
        int16_t shown; // the entry the combo and familyEntry hold afterwards
        const char* stored;
        const char* asked;
    } cases[] = {
        {2, 2, "Ken", "Ken"},
        {4, 4, "Calm", "wood"},
        {3, 4, "Calm", "wood"}, // the separator after the persons
        {5, 4, "Calm", "wood"}, // the separator before the commands
        {1, 1, "Hana", "Hana"},
        {0, 0, "すべて", ""},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.entry);
        combo.ChooseEntry(k.entry);
        EXPECT_EQ(combo.ListIndex(), k.shown);
        EXPECT_EQ(Materials().familyEntry, k.shown);
        EXPECT_EQ(StoredFamily(), QString::fromUtf8(k.stored));
        EXPECT_EQ(MainWindow::GetFamilyEntryText(Materials().familyEntry),
                  QString::fromUtf8(k.asked));
    }
    // The filter remembered is chosen again when the combo is built anew.
    combo.ChooseEntry(4);
    MainWindow::FillFamilyCombo(8);
    EXPECT_EQ(combo.ListIndex(), 4);
    EXPECT_EQ(Materials().familyEntry, 4);
}

// The family a listing of the catalogue asks for: "すべて" for the first entry alone; a combo with
// no entry chosen names none, and palettes without a family combo have none either.
TEST_F(LoadedMainWindow, TheFamilyTextIsEverythingOnlyForTheFirstEntry) {
    MainWindow::FillFamilyCombo(1);
    MainWindow::FillFamilyCombo(2);
    MainWindowControls& c = MainWindow::Controls();
    struct Case {
        const char* what;
        controls::CMB3DCR3* combo;
        PaletteKind kind;
        bool emptied;
        QString text;
    } cases[] = {
        {"parts, first entry", c.FamilyComboPrt, PaletteKind::Parts, false, QStringLiteral("すべて")},
        {"textures, first entry", c.FamilyComboTex, PaletteKind::Textures, false,
         QStringLiteral("すべて")},
        {"parts, nothing chosen", c.FamilyComboPrt, PaletteKind::Parts, true, QString()},
        {"textures, nothing chosen", c.FamilyComboTex, PaletteKind::Textures, true, QString()},
        {"colours", nullptr, PaletteKind::Colours, false, QString()},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        if (k.combo) {
            if (k.emptied)
                k.combo->Clear();
            else
                k.combo->SetListIndex(0);
            ASSERT_EQ(k.combo->ListIndex(), k.emptied ? -1 : 0);
        }
        EXPECT_EQ(MainWindow::GetFamilyNameText(k.kind), k.text);
    }
}

TEST(DropRanges, MenusAndLevelsByNavigation) {
    EXPECT_EQ(MainWindow::RangeMenuForNavi(QStringLiteral("INMT_WALL")), MainWindow::kInteriorRangeMenu);
    EXPECT_EQ(MainWindow::RangeMenuForNavi(QStringLiteral("EXMT_ROOF")), MainWindow::kOtherRangeMenu);
    const std::pair<int16_t, int32_t> levels[] = {{1, 1}, {4, 1}, {2, 2}, {5, 2}, {3, 3}, {0, 0}, {6, 0}};
    for (const auto& [entry, level] : levels)
        EXPECT_EQ(MainWindow::RangeLevelOfEntry(entry), level) << entry;
}

TEST_F(LoadedMainWindow, DropRangeButtonOffersTheMenuOfTheNavigation) {
    MainWindowControls& c = MainWindow::Controls();
    MainWindow::ShowDropRangeButtons(true, QStringLiteral("bitmap/palexpd.bmp"));
    EXPECT_TRUE(c.DropRangeBtnTex->isEnabled());
    int offered = -1;
    ui::ScopedPopupMenuResponder answer([&](QMenu& menu, const QPoint&) -> QAction* {
        offered = int(menu.actions().size());
        return nullptr;
    });
    Materials().CurrentNaviKey = QStringLiteral("INMT_WALL");
    MainWindow::DropRangeBtnTex_Click();
    EXPECT_EQ(offered, 3);
    Materials().CurrentNaviKey = QStringLiteral("EXMT_EXTR");
    MainWindow::DropRangeBtnCol_Click();
    EXPECT_EQ(offered, 2);
    MainWindow::ShowDropRangeButtons(false, QStringLiteral("bitmap/palexpn.bmp"));
    EXPECT_FALSE(c.DropRangeBtnCol->isEnabled());
    MainWindow::SetRangeMenuState(1, 2);
    EXPECT_EQ(MainWindow::RangeInForce(1), 2);
    EXPECT_EQ(MainWindow::RangeInForce(2), 0);
}

// The item area takes the background of the palette kind, and every caption the colour that goes
// with it, only when the background changes: an area that has it already keeps its captions.
TEST_F(LoadedMainWindow, PaletteBackgroundSetsCaptionColoursOnlyWhenItChanges) {
    MainWindowControls& c = MainWindow::Controls();
    struct Row {
        PaletteKind kind;
        int32_t before;   // the area's background (BGR) before
        QColor captions;  // the captions' colour before
        int32_t after;
        QColor shown;     // what every caption shows after
    };
    const Row rows[] = {
        {PaletteKind::Parts, 0x6F6F6F, Qt::white, 0xCDCDCD, Qt::black},
        {PaletteKind::Textures, 0xCDCDCD, Qt::black, 0x6F6F6F, Qt::white},
        {PaletteKind::Parts, 0x123456, Qt::white, 0xCDCDCD, Qt::black},
        {PaletteKind::Parts, 0xCDCDCD, Qt::white, 0xCDCDCD, Qt::white},
        {PaletteKind::Textures, 0x6F6F6F, Qt::black, 0x6F6F6F, Qt::black},
    };
    for (const Row& row : rows) {
        Shell().PaletteType = row.kind;
        c.Picture1->SetBackColor(row.before);
        for (int16_t i = 0; i < 32; ++i)
            c.FName(i).setProperty("captionColour", row.captions);
        MainWindow::SetPalBackColor();
        EXPECT_EQ(c.Picture1->BackColor(), row.after) << int(row.kind) << " " << row.before;
        for (int16_t i = 0; i < 32; ++i)
            EXPECT_EQ(c.FName(i).property("captionColour").value<QColor>(), row.shown)
                << int(row.kind) << " " << row.before << " label " << i;
    }
}

// A range menu the combo cannot show is reported, naming the combo and its operation, and the
// drop is not laid again.
TEST_F(LoadedMainWindow, DropRangeMenuThatCannotBeShownIsReported) {
    MainWindowControls& c = MainWindow::Controls();
    controls::CMB3DCR3* built = c.DropRangeComboCol;
    controls::CMB3DCR3 empty(nullptr, QStringLiteral("DropRangeComboCol"));
    c.DropRangeComboCol = &empty;
    std::vector<platform::MessageBoxRequest> boxes;
    platform::ScopedMessageBoxResponder respond([&](const platform::MessageBoxRequest& r) {
        boxes.push_back(r);
        return platform::IDOK;
    });
    int menus = 0;
    ui::ScopedPopupMenuResponder answer([&](QMenu&, const QPoint&) -> QAction* {
        ++menus;
        return nullptr;
    });
    Materials().CurrentNaviKey = QStringLiteral("INMT_WALL");
    MainWindow::DropRangeBtnCol_Click();
    c.DropRangeComboCol = built;
    EXPECT_EQ(menus, 0);
    ASSERT_EQ(boxes.size(), 1u);
    const QString text = QString::fromStdString(boxes[0].text);
    EXPECT_TRUE(text.startsWith(QStringLiteral("CMB3DCR3.OCX エラー\nDropRangeComboCol.ShowMenu\n")))
        << boxes[0].text;
    EXPECT_GT(text.size(), QStringLiteral("CMB3DCR3.OCX エラー\nDropRangeComboCol.ShowMenu\n").size());
    EXPECT_EQ(boxes[0].title, "Tessalux");
    EXPECT_EQ(boxes[0].style & 0xF0, platform::MB_ICONEXCLAMATION);
}

// Whether `picture` lies unscaled somewhere inside `area` of `shown`.
bool ShowsAtItsOwnSize(const QImage& shown, const QRect& area, const QImage& picture) {
    const QImage want = picture.convertToFormat(QImage::Format_RGB32);
    const QImage got = shown.convertToFormat(QImage::Format_RGB32);
    for (int y = area.top(); y + want.height() <= area.bottom() + 1; ++y)
        for (int x = area.left(); x + want.width() <= area.right() + 1; ++x) {
            bool same = true;
            for (int j = 0; same && j < want.height(); ++j)
                for (int i = 0; same && i < want.width(); ++i)
                    same = got.pixel(x + i, y + j) == want.pixel(i, j);
            if (same)
                return true;
        }
    return false;
}

// A main window started from the build's program folder, whose pictures its controls take at
// the start.
class PicturedMainWindow : public LoadedMainWindow {
protected:
    void BeforeLoad() override { UseBuildPictures(); }
};

// Each entry of the range menus shows its picture as large as it is drawn, and a screen reader
// reads a name for it.
TEST_F(PicturedMainWindow, DropRangeEntriesShowTheirPicturesWholeAndHaveNames) {
    MainWindow::ShowDropRangeButtons(true, QStringLiteral("bitmap/palexpd.bmp"));
    struct Row {
        const char* navi;
        std::vector<std::string> names;
        std::vector<QString> pictures;
    };
    const Row rows[] = {
        {"INMT_WALL",
         {"家全体", "部屋ごと", "壁ごと"},
         {QStringLiteral("palexpdl_0"), QStringLiteral("palexpft_0"),
          QStringLiteral("palexprm_0")}},
        {"EXMT_EXTR",
         {"家全体", "壁・屋根ごと"},
         {QStringLiteral("palexpdl_0"), QStringLiteral("palexpft_0")}},
    };
    for (const Row& row : rows) {
        std::vector<std::string> names;
        int whole = 0;
        ui::ScopedPopupMenuResponder answer([&](QMenu& menu, const QPoint&) -> QAction* {
            menu.ensurePolished();
            menu.resize(menu.sizeHint());
            const QImage shown = menu.grab().toImage();
            QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(&menu);
            for (int i = 0; reader && i < reader->childCount(); ++i)
                names.push_back(reader->child(i)->text(QAccessible::Name).toStdString());
            const QList<QAction*> actions = menu.actions();
            for (qsizetype i = 0; i < actions.size() && i < qsizetype(row.pictures.size()); ++i) {
                const QImage picture(KxRegist().ProgramDir() + QStringLiteral("bitmap/") +
                                     row.pictures[i] + QStringLiteral(".bmp"));
                EXPECT_EQ(picture.size(), QSize(96, 18)) << row.pictures[i].toStdString();
                whole += ShowsAtItsOwnSize(shown, menu.actionGeometry(actions[i]), picture);
            }
            return nullptr;
        });
        Materials().CurrentNaviKey = QString::fromLatin1(row.navi);
        MainWindow::DropRangeBtnTex_Click();
        EXPECT_EQ(names, row.names) << row.navi;
        EXPECT_EQ(whole, int(row.pictures.size())) << row.navi;
    }
}

struct Key {
    KxVec3 eye{}, dir{};
    float fov = 0, bank = 0, dist = 0;
};
Key ReadView(int32_t list, int32_t index) {
    Key k;
    char name[1024] = {};
    Kxi_GetView(list, index, &k.eye, &k.dir, &k.fov, &k.bank, &k.dist, name);
    return k;
}

TEST_F(LoadedMainWindow, WalkRoundPathCirclesOnceAndLeavesTheCamera) {
    // A small room to circle.
    const int32_t part = Kxi_CreateChildParts(0);
    const int32_t model = Kxi_CreateModel();
    Kxi_AddModel(part, model);
    Kxi_CreateShape(model, KX_SHAPE_BOX);
    const Key before = ReadView(0, 0);
    QW_UICTL::DeleteLocusPath();
    QW_UICTL::DeleteLocusPath(); // already gone: nothing happens
    const int32_t lead = QW_UICTL::CreateLocusPath(0);
    ASSERT_GE(lead, 2);
    EXPECT_EQ(QW_UICTL::FindLocusPath(), lead);
    EXPECT_EQ(Kxi_GetLeadPointNum(lead), 121) << "the first view and 120 keys";
    const Key first = ReadView(lead, 0), last = ReadView(lead, 120);
    EXPECT_NEAR(first.eye.x, last.eye.x, 0.5);
    EXPECT_NEAR(first.eye.y, last.eye.y, 0.5);
    EXPECT_NEAR(first.dir.x, last.dir.x, 1e-4);
    const Key after = ReadView(0, 0);
    EXPECT_NEAR(after.eye.x, before.eye.x, 0.01);
    EXPECT_NEAR(after.eye.y, before.eye.y, 0.01);
    EXPECT_NEAR(after.fov, before.fov, 0.01) << "the perspective camera is put back";
    // Rebuilding keeps a single path of that name.
    QW_UICTL::DeleteLocusPath();
    const int32_t again = QW_UICTL::CreateLocusPath(0);
    int named = 0;
    char name[1024] = {};
    for (int32_t e = Kxi_GetViewNameTop(2, name); e != -1; e = Kxi_GetViewNameNext(2, name))
        named += QString::fromUtf8(name) == Ui().g_LocusPathName;
    EXPECT_EQ(named, 1);
    EXPECT_EQ(QW_UICTL::FindLocusPath(), again);
    // A lead of 2 or more handed in is the one filled and returned.
    QW_UICTL::DeleteLocusPath();
    const int32_t given = Kxi_CreateLead();
    ASSERT_GE(given, 2);
    EXPECT_EQ(QW_UICTL::CreateLocusPath(given), given);
    EXPECT_EQ(Kxi_GetLeadPointNum(given), 121);
}

namespace {

// With a box in the model, runs the fit in each display unit and checks that the eye it hands
// back (in that unit; false when there is none) stands where it does in millimetres.
void ExpectTheEyeStandsInEveryUnit(const std::function<bool(KxVec3&)>& fitAndReadEye) {
    const int32_t part = Kxi_CreateChildParts(0);
    const int32_t model = Kxi_CreateModel();
    Kxi_AddModel(part, model);
    Kxi_CreateShape(model, KX_SHAPE_BOX);
    struct Row {
        int32_t unit;
        double mmPerUnit;
    };
    KxVec3 inMm{};
    for (const Row r : {Row{0, 1}, Row{1, 10}, Row{2, 1000}, Row{3, 25.4}}) {
        SCOPED_TRACE(r.unit);
        Kxi_SetUnit(r.unit);
        KxVec3 shown{};
        ASSERT_TRUE(fitAndReadEye(shown));
        const KxVec3 eye{float(shown.x * r.mmPerUnit), float(shown.y * r.mmPerUnit),
                         float(shown.z * r.mmPerUnit)};
        if (r.unit == 0) {
            inMm = eye;
            continue;
        }
        const double tolerance = 1e-3 * std::max(1.0, double(std::abs(inMm.x) + std::abs(inMm.y)));
        EXPECT_NEAR(eye.x, inMm.x, tolerance);
        EXPECT_NEAR(eye.y, inMm.y, tolerance);
        EXPECT_NEAR(eye.z, inMm.z, tolerance);
    }
    Kxi_SetUnit(0);
}

} // namespace

// The tour frames the model from the same place whatever unit the lengths are shown in.
TEST_F(LoadedMainWindow, WalkRoundPathStandsWhereverTheDisplayUnit) {
    ExpectTheEyeStandsInEveryUnit([](KxVec3& eye) {
        QW_UICTL::DeleteLocusPath();
        const int32_t lead = QW_UICTL::CreateLocusPath(0);
        if (lead < 2)
            return false;
        eye = ReadView(lead, 0).eye;
        return true;
    });
}

// The mode's whole-model fit puts the eye at the same place whatever unit lengths are shown in.
TEST_F(LoadedMainWindow, FieldOfViewFitStandsWhereverTheDisplayUnit) {
    ExpectTheEyeStandsInEveryUnit([](KxVec3& eye) {
        MainWindow::FitPerspectiveByFieldOfView();
        KxVec3 dir{};
        float fov = 0, bank = 0, distance = 0;
        char name[KX_TEXT_CAPACITY] = {};
        return Kxi_GetView(0, 0, &eye, &dir, &fov, &bank, &distance, name) == 0;
    });
}

TEST(WalkRound, ZoomFactorAndStartAngle) {
    // The middle formula holds at 45 and at 55 degrees; a negative factor turns positive.
    EXPECT_NEAR(QW_UICTL::LocusZoomFactor(55, 2), 0.921437 - 0.04278, 1e-5);
    EXPECT_NEAR(QW_UICTL::LocusZoomFactor(45, 2), 0.921437 - 0.04278, 1e-5);
    EXPECT_NEAR(QW_UICTL::LocusZoomFactor(60, 2), 0.946225 - 0.05336, 1e-5);
    EXPECT_NEAR(QW_UICTL::LocusZoomFactor(30, 100), -(0.849987 - 1.434), 1e-4);
    EXPECT_NEAR(QW_UICTL::LocusStartAngle(-5, 3), 1.570796326794895, 1e-12);
    EXPECT_NEAR(QW_UICTL::LocusStartAngle(0.05, -3), 4.712388980384685, 1e-12);
    EXPECT_NEAR(QW_UICTL::LocusStartAngle(10, 10), std::atan(1.0), 1e-12);
}

TEST_F(LoadedMainWindow, PlanPaneIsolatesTheFloorsExteriorWalls) {
    auto& walls = Ui().FloorExteriorParts;
    auto& interiors = Ui().FloorInteriorParts;
    const auto keptWalls = walls, keptInteriors = interiors;
    std::array<int32_t, 3> parts{};
    for (int32_t& p : parts)
        p = Kxi_CreateChildParts(0);
    walls = {-1, parts[0], parts[1], -1, -1};
    interiors = {-1, -1, parts[2], -1, -1};
    for (int32_t p : parts)
        Kxi_SetPartsDisp(p, 1);
    const int16_t mode = Ui().PartsLayerMode;
    // The level list mode keeps the tables but draws every floor as it stands.
    Ui().PartsLayerMode = 0;
    QW_UICTL::SaveFloorDisplay();
    EXPECT_FALSE(QW_UICTL::IsolateFloorInPlan(parts[2]));
    int32_t state = -1;
    Kxi_GetPartsDisp(parts[0], &state);
    EXPECT_EQ(state, 1);
    Ui().PartsLayerMode = 1;
    QW_UICTL::SaveFloorDisplay();
    EXPECT_FALSE(QW_UICTL::IsolateFloorInPlan(-1));
    EXPECT_TRUE(QW_UICTL::IsolateFloorInPlan(parts[2])) << "the second floor's interior part";
    Kxi_GetPartsDisp(parts[0], &state);
    EXPECT_EQ(state, 2);
    Kxi_GetPartsDisp(parts[1], &state);
    EXPECT_EQ(state, 1);
    QW_UICTL::RestoreFloorDisplay();
    Kxi_GetPartsDisp(parts[0], &state);
    EXPECT_EQ(state, 1);
    walls = keptWalls;
    interiors = keptInteriors;
    // Outside floor mode no floor is chosen by an identifier.
    Ui().PartsLayerMode = 0;
    EXPECT_FALSE(QW_UICTL::SelectFloorByObjectId(0));
    Ui().PartsLayerMode = mode;
}

TEST_F(LoadedMainWindow, AModelFromTheFloorPlanOpensOnTheFloorItWasSavedOn) {
    auto& walls = Ui().FloorExteriorParts;
    const auto keptWalls = walls;
    const int16_t mode = Ui().PartsLayerMode;
    Ui().PartsLayerMode = 1;
    const int32_t first = Kxi_CreateChildParts(0), second = Kxi_CreateChildParts(0);
    walls = {-1, first, second, -1, -1};
    CommandForm::SetNWizID(first, 501);
    CommandForm::SetNWizID(second, 502);
    CommandForm::SetSaveFloorNWID(502, 0);
    // Saved by another program: the floor is left as it is.
    CommandForm::SetSaveProduct(0, 10000);
    CurrentSelection().LayerPart = first;
    MainWindow::SelectInteriorNaviOnOpen();
    EXPECT_EQ(CurrentSelection().LayerPart, first);
    EXPECT_EQ(QW_UICTL::StatusPanelText(QStringLiteral("Message")), QStringLiteral("内観確認"));
    EXPECT_EQ(Shell().PaletteType, PaletteKind::InteriorMaterials)
        << "the interior check's palette";
    // Saved by this program: the saved floor becomes the placement layer.
    CommandForm::SetSaveProduct(0, KxRegistClass::kProductCode);
    MainWindow::SelectInteriorNaviOnOpen();
    EXPECT_EQ(CurrentSelection().LayerPart, second);
    walls = keptWalls;
    Ui().PartsLayerMode = mode;
}

TEST_F(LoadedMainWindow, ImageMenusFollowThePanesTheSplitShows) {
    const SplitLayout kept = Shell().SplitMode;
    Shell().SplitMode = SplitLayout::Plan;
    QW_UICTL::SetCommandMode(Shell().CommandMode);
    EXPECT_TRUE(MainWindow::Menu(QStringLiteral("CopyClipboard"), 1).Enabled());
    EXPECT_FALSE(MainWindow::Menu(QStringLiteral("CopyClipboard"), 0).Enabled());
    EXPECT_FALSE(MainWindow::Menu(QStringLiteral("PrintPersMenu")).Enabled());
    EXPECT_FALSE(MainWindow::Menu(QStringLiteral("ImageWriteMenu"), 0).Enabled());
    Shell().SplitMode = kept;
    QW_UICTL::SetCommandMode(Shell().CommandMode);
}

// A change of the split alone, with no change of mode, offers what the panes now shown can copy,
// save and print; with compass names the elevation pane's copies are of the side it looks along.
TEST_F(LoadedMainWindow, ASplitChangeAloneOffersThePaneImagesOfTheNewLayout) {
    const SplitLayout kept = Shell().SplitMode;
    auto enabled = [](const char* name, int16_t index) {
        return MainWindow::Menu(QString::fromLatin1(name), index).Enabled();
    };
    MainWindow::SplitMenu_Click(SplitLayout::Perspective, 0);
    ASSERT_TRUE(enabled("ImageWriteMenu", 0));
    ASSERT_TRUE(MainWindow::Menu(QStringLiteral("PrintPersMenu")).Enabled());
    // The layout changed under the window, the mode kept.
    Shell().SplitMode = SplitLayout::Plan;
    for (int16_t pane = 0; pane < 4; ++pane)
        view::SetPaneVisible(pane, pane == 2);
    MainWindow::ResetSplitMenu_Click();
    EXPECT_FALSE(enabled("ImageWriteMenu", 0));
    EXPECT_FALSE(MainWindow::Menu(QStringLiteral("PrintPersMenu")).Enabled());
    EXPECT_TRUE(enabled("CopyClipboard", 1));
    EXPECT_TRUE(enabled("ImageWriteMenu", 1));
    // Compass names at the top level (more than one floor listed); north up, so the front and
    // back pane looks south and north: its pair is the side pair, 4 and 5.
    QComboBox* floors = MainWindowForm::InstanceIfLoaded()->AllocateCombo;
    ASSERT_NE(floors, nullptr);
    const int listed = floors->count();
    while (floors->count() < 2)
        floors->addItem(QStringLiteral("階"));
    const int32_t level = CurrentSelection().LevelPart;
    CurrentSelection().LevelPart = 0;
    View().NorthAngle = 0;
    MainWindow::SplitMenu_Click(SplitLayout::FrontBack, 0);
    MainWindow::ResetSplitMenu_Click();
    for (int16_t i : {4, 5}) {
        EXPECT_TRUE(enabled("CopyClipboard", i)) << i;
        EXPECT_TRUE(enabled("ImageWriteMenu", i)) << i;
    }
    for (int16_t i : {0, 1, 2, 3}) {
        EXPECT_FALSE(enabled("CopyClipboard", i)) << i;
        EXPECT_FALSE(enabled("ImageWriteMenu", i)) << i;
    }
    while (floors->count() > listed)
        floors->removeItem(floors->count() - 1);
    CurrentSelection().LevelPart = level;
    MainWindow::SplitMenu_Click(kept, 0);
}

// A pane the layout keeps shown but squeezed to no width or no height has no picture to copy,
// save or print: only the panes of a real size offer their entries.
TEST_F(LoadedMainWindow, APaneSqueezedToNothingOffersNoImage) {
    const SplitLayout kept = Shell().SplitMode;
    auto enabled = [](const char* name, int16_t index) {
        return MainWindow::Menu(QString::fromLatin1(name), index).Enabled();
    };
    MainWindow::SplitMenu_Click(SplitLayout::FourPanes, 0);
    for (int16_t pane = 0; pane < 4; ++pane)
        view::SetPaneVisible(pane, true);
    struct Case {
        int16_t pane;
        bool noWidth;
        std::vector<int16_t> off; // the CopyClipboard entries of that pane
    };
    const Case cases[] = {{3, true, {0}}, {2, false, {1}}, {0, true, {2, 3}}, {1, false, {4, 5}}};
    for (const Case& c : cases) {
        PictureBox* p = view::Pane(c.pane);
        ASSERT_NE(p, nullptr);
        const QRect was = p->geometry();
        p->setGeometry(was.x(), was.y(), c.noWidth ? 0 : was.width(), c.noWidth ? was.height() : 0);
        QW_UICTL::UpdatePaneImageMenus();
        for (int16_t i = 0; i < 6; ++i) {
            const bool off = std::find(c.off.begin(), c.off.end(), i) != c.off.end();
            EXPECT_EQ(enabled("CopyClipboard", i), !off) << "pane " << c.pane << " entry " << i;
            if (i > 0) {
                EXPECT_EQ(enabled("ImageWriteMenu", i), !off) << "pane " << c.pane << " entry " << i;
            }
        }
        EXPECT_EQ(MainWindow::Menu(QStringLiteral("PrintPersMenu")).Enabled(), c.pane != 3) << c.pane;
        p->setGeometry(was);
    }
    MainWindow::SplitMenu_Click(kept, 0);
}

TEST(FileExtension, ReplacedOrAppended) {
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"/a/image.jpg", "bmp", "/a/image.bmp"},
        {"/a/image.jpg", ".bmp", "/a/image.bmp"},
        {"/a/image", "bmp", "/a/image.bmp"},
        {"/a.b/image", "bmp", "/a.b/image.bmp"},
        {"/a/x.tar.gz", "zip", "/a/x.tar.zip"}};
    for (const auto& [path, ext, out] : cases)
        EXPECT_EQ(QW_UICTL::ChangeFileExtension(QString::fromLatin1(path), QString::fromLatin1(ext)),
                  QString::fromLatin1(out))
            << path;
}

TEST_F(LoadedMainWindow, AWorkPartIsMarkedByBit28OfItsIdentifierWhateverItsSign) {
    const int32_t part = Kxi_CreateChildParts(0);
    ASSERT_GE(part, 0);
    const struct {
        int32_t id;
        bool marked;
    } cases[] = {{0x10000000, true},
                 {static_cast<int32_t>(0x90000000u), true}, // the top bit set as well
                 {-1, false},                                // no work part: every bit set
                 {5, false},
                 {0, false}};
    for (const auto& c : cases) {
        Kxi_SetWorkPartsID(part, c.id, 0);
        EXPECT_EQ(QW_UICTL::IsMarkedWorkParts(part), c.marked) << std::hex << c.id;
    }
    Kxi_DeleteParts(part);
}

TEST_F(LoadedMainWindow, PropertyWindowShowsTheItemAndCloses) {
    QString brick = QStringLiteral("/lib/TEXTURE/02壁/brick.ktb");
    MainWindow::ShowItemPropertyWindow(1, brick);
    EXPECT_TRUE(specpane::PropWindowShown());
    const auto lines = specpane::PropWindowLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "brick.ktb");
    Materials().PressedItemPath = QStringLiteral("/lib/a.ktb");
    MainWindow::ClosePropWindow();
    EXPECT_FALSE(specpane::PropWindowShown());
    EXPECT_TRUE(Materials().PressedItemPath.isEmpty());
    // Any change of the command mode closes it as well.
    QString chair = QStringLiteral("/lib/PARTS/Zore/chair.k3d");
    MainWindow::ShowItemPropertyWindow(0, chair);
    ASSERT_TRUE(specpane::PropWindowShown());
    Materials().PressedItemPath = QStringLiteral("/lib/PARTS/Zore/chair.k3d");
    QW_UICTL::SetCommandMode(Shell().CommandMode);
    EXPECT_FALSE(specpane::PropWindowShown());
    EXPECT_TRUE(Materials().PressedItemPath.isEmpty());
}

// A catalogue item's property window is handed the comment, the item's name without its
// extension and the attribute texts, in that order; what comes back replaces the comment and the
// attributes. A name of fewer than four characters goes as no name at all.
TEST_F(LoadedMainWindow, PropertyWindowFromARecordShowsCommentNameAndAttributesInOrder) {
    // The colour palette has a tab of its own over this window's empty library.
    MainWindow::SelectPaletteMode(PaletteRequest::Colours);
    PaletteClass& palette = MainWindow::PaletteModel();
    const int32_t selected = Materials().PalSelFile;
    palette.SetCurFileNum(2);
    palette.SetCurFileName(0, QStringLiteral("ab"));
    palette.SetCurFileName(1, QStringLiteral("sofa.k3d"));
    SRCH_MAIN::CatalogueAttributes record;
    record.Comment = QStringLiteral("二人掛け");
    record.Attribute[0] = QStringLiteral("maker");
    record.Attribute[13] = QStringLiteral("last");
    const struct {
        int32_t item;
        std::vector<std::string> lines;
    } cases[] = {{1, {"二人掛け", "sofa", "maker", "last"}}, {0, {"二人掛け", "maker", "last"}}};
    for (const auto& k : cases) {
        Materials().PalSelFile = k.item;
        MainWindow::ShowItemPropertyWindowFromRecord(0, record);
        ASSERT_TRUE(specpane::PropWindowShown()) << k.item;
        EXPECT_EQ(specpane::PropWindowLines(), k.lines) << k.item;
        EXPECT_EQ(record.Comment, QStringLiteral("二人掛け")) << k.item;
        EXPECT_EQ(record.Attribute[0], QStringLiteral("maker")) << k.item;
        EXPECT_EQ(record.Attribute[13], QStringLiteral("last")) << k.item;
        EXPECT_TRUE(record.Attribute[1].isEmpty()) << "the name is not kept in the record";
    }
    MainWindow::ClosePropWindow();
    palette.SetCurFileNum(0);
    Materials().PalSelFile = selected;
}

// The property window's place, in screen pixels: right of the navigation panel while it is
// shown, at the folded panel's width for the compact navigation type, else at the client area's
// left edge; always at the top of the palette panel.
TEST_F(LoadedMainWindow, PropertyWindowStandsBesideTheNavigationPanel) {
    MainWindowForm& w = MainWindowForm::Instance();
    MainWindowControls& c = MainWindow::Controls();
    ASSERT_NE(w.PalettePanel, nullptr);
    ASSERT_NE(c.NaviBase, nullptr);
    const int16_t type = NaviInfo().NaviTypeNo(), folded = NaviInfo().NaviMinWidth();
    const bool shown = Materials().NaviShown;
    c.NaviBase->resize(160, c.NaviBase->height());
    NaviInfo().SetNaviMinWidth(27);
    const QPoint client = w.ClientArea->mapToGlobal(QPoint(0, 0));
    const int top = w.PalettePanel->mapToGlobal(QPoint(0, 0)).y();
    struct Case {
        bool shown;
        int16_t type;
        int left;
    } cases[] = {{true, 1, 160}, {true, 0, 160}, {false, 1, 27}, {false, 0, 0}};
    for (const Case& k : cases) {
        Materials().NaviShown = k.shown;
        NaviInfo().SetNaviTypeNo(k.type);
        int32_t left = -1, atTop = -1;
        MainWindow::GetPropertyWindowPosition(left, atTop);
        EXPECT_EQ(left, client.x() + k.left) << k.shown << " type " << k.type;
        EXPECT_EQ(atTop, top) << k.shown << " type " << k.type;
    }
    Materials().NaviShown = shown;
    NaviInfo().SetNaviTypeNo(type);
    NaviInfo().SetNaviMinWidth(folded);
}

// The exterior pack's batch change, let go on the palette, runs through the command channel
// with its window out of sight: borderless, without a size, past the screen's right and bottom
// edges; the change is one undo step.
TEST_F(LoadedMainWindow, TheExteriorPacksBatchChangeRunsOutOfSight) {
    const tessaline::testing::SeenCommandForm seen = [] {
        tessaline::testing::ExteriorChangeWithoutFloorPlan scene;
        return tessaline::testing::WatchCommandForm([] { MainWindow::Img_DragDrop(0, nullptr, 0, 0); });
    }();
    tessaline::testing::ExpectOutOfSight(seen);
    EXPECT_EQ(Undo().UndoCaption(1), QStringLiteral("外装一括変更"));
}
} // namespace
