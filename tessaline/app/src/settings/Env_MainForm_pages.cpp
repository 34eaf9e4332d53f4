// The environment dialog's pages: their controls and the signals that reach the handlers.
#include "app/Env_MainForm.h"

#include "Env_MainForm_detail.h"

#include "shell/KxRegistClass.h"
#include "shell/qw_main/pictures.h"

#include <qtforms/rt_trap.h>

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace tessaline {

using env_detail::S;

namespace {
// Builds the controls of each dialog page, puts them in a layout and connects their signals to the
// handlers. Small helpers create the named controls and grouped options; each Create method then
// fills one page and stores the controls in members that the handlers and the loading and saving
// code use. Where controls come in numbered sets, the number given at Add is also the one passed
// to the handler or read back as a setting, so it has to stay matched to the caption. Values are
// mostly not set here: several lists and labels stay empty until other code fills them. Qt parents
// own the widgets, so nothing is deleted by hand.
template <class T> T* Named(T* w, const QString& name) {
    w->setObjectName(name);
    return w;
}
QCheckBox* Check(QWidget* parent, const char* name, const char16_t* caption) {
    return Named(new QCheckBox(S(caption), parent), QString::fromLatin1(name));
}
QLineEdit* Box(QWidget* parent, const char* name) {
    return Named(new QLineEdit(parent), QString::fromLatin1(name));
}
// The combo's width follows its entries, which matters for lists that are created empty and filled
// afterwards, such as the drawing modes.
QComboBox* List(QWidget* parent, const char* name) {
    auto* c = Named(new QComboBox(parent), QString::fromLatin1(name));
    c->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    return c;
}
// Options of one frame exclude each other, apart from the dialog's other frames.
QRadioButton* Option(QButtonGroup* group, QWidget* parent, const char16_t* caption) {
    auto* r = new QRadioButton(S(caption), parent);
    // The group only links the buttons; the widget passed as parent owns them.
    group->addButton(r);
    return r;
}
// The position is the command number: both the palette and the search path page pass it to their
// handlers, 0 for adding up to 4 for moving down. Reordering the captions alone would put them on
// the wrong commands.
const char16_t* const kFolderButtons[5] = {u"追加...", u"変更...", u"削除", u"上へ", u"下へ"};
} // namespace

void Env_MainForm::CreateGridPage(QWidget* page) {
    auto* g = new QGridLayout(page);
    PartsLayerCheck =
        Check(page, "PartsLayerCheck", u"階層リストの動作を簡単なモード（フロア切替モード）にする");
    g->addWidget(PartsLayerCheck, 0, 0, 1, 3);
    auto* unitFrame = new QGroupBox(S(u"長さの単位"), page);
    auto* uf = new QHBoxLayout(unitFrame);
    auto* units = new QButtonGroup(page);
    const char16_t* kUnits[4] = {u"ﾐﾘﾒｰﾄﾙ", u"ｾﾝﾁﾒｰﾄﾙ", u"ﾒｰﾄﾙ", u"ｲﾝﾁ"};
    // The set is numbered from 8, while the caption array starts at 0: i = 10 takes kUnits[2], and
    // its button calls UnitOption_Click(10).
    for (int16_t i = 8; i <= 11; ++i) {
        QRadioButton* r = UnitOption.Add(i, Option(units, unitFrame, kUnits[i - 8]));
        uf->addWidget(r);
        // clicked comes from the user's action and not from setChecked, so showing a stored unit
        // does not run the handler.
        rt::Connect(r, &QRadioButton::clicked, this, QStringLiteral("Env_MainForm.UnitOption_Click"),
                    [this, i] { UnitOption_Click(i); });
    }
    g->addWidget(unitFrame, 1, 0, 1, 3);
    AxisCheck = Check(page, "AxisCheck", u"座標軸を表示");
    g->addWidget(AxisCheck, 2, 0, 1, 3);
    g->addWidget(new QLabel(S(u"グリッド間隔"), page), 3, 0);
    IntervalText = Box(page, "IntervalText");
    g->addWidget(IntervalText, 3, 1);
    g->addWidget(new QLabel(S(u"最小回転角"), page), 4, 0);
    DegreeText = Box(page, "DegreeText");
    g->addWidget(DegreeText, 4, 1);
    g->addWidget(new QLabel(S(u"°"), page), 4, 2);
    g->setRowStretch(5, 1);
    // Qt raises editingFinished when the box loses focus and also on Enter, so both ways out of
    // the box reach the same check.
    rt::Connect(IntervalText, &QLineEdit::editingFinished, this,
                QStringLiteral("Env_MainForm.IntervalText_LostFocus"),
                [this] { IntervalText_LostFocus(); });
    rt::Connect(DegreeText, &QLineEdit::editingFinished, this,
                QStringLiteral("Env_MainForm.DegreeText_LostFocus"), [this] { DegreeText_LostFocus(); });
    // Takes the default role away from whichever button has it. DefaultButton may therefore give
    // null afterwards, which the Enter handling of divText allows for.
    const auto noDefault = [this] { SetDefaultButton(nullptr); };
    env_detail::OnLengthKeys(IntervalText, noDefault, [this] { IntervalText_LostFocus(); });
    env_detail::OnLengthKeys(DegreeText, noDefault, [this] { DegreeText_LostFocus(); });
}

// The autosave interval box starts out with whatever state Qt gives it; LoadAutoSave sets its text
// and enables it to match the switch.
void Env_MainForm::CreateSavePage(QWidget* page) {
    auto* g = new QGridLayout(page);
    AutoSaveSwitch = Check(page, "AutoSaveSwitch", u"自動保存を行う");
    g->addWidget(AutoSaveSwitch, 0, 0, 1, 3);
    g->addWidget(new QLabel(S(u"自動保存の間隔"), page), 1, 0);
    AutoSaveIntervalText = Box(page, "AutoSaveIntervalText");
    g->addWidget(AutoSaveIntervalText, 1, 1);
    g->addWidget(new QLabel(S(u"分"), page), 1, 2);
    auto* frame = new QGroupBox(S(u"保存フォルダ"), page);
    auto* fl = new QVBoxLayout(frame);
    auto* group = new QButtonGroup(page);
    // The numbers 0 and 1 are the stored LastFolder setting: UpdateAutoSave writes 1 when option 1
    // is chosen and otherwise 0.
    fl->addWidget(SaveFolder.Add(
        0, Option(group, frame, u"プログラム起動時に「マイ ドキュメント」に戻す（推奨）")));
    fl->addWidget(
        SaveFolder.Add(1, Option(group, frame, u"プログラムを終了しても前回フォルダを覚え続ける")));
    g->addWidget(frame, 2, 0, 1, 3);
    g->setRowStretch(3, 1);
    // clicked is not raised by setChecked, which is why LoadAutoSave enables the interval box
    // itself.
    rt::Connect(AutoSaveSwitch, &QCheckBox::clicked, this,
                QStringLiteral("Env_MainForm.AutoSaveSwitch_Click"), [this] { AutoSaveSwitch_Click(); });
    rt::Connect(AutoSaveIntervalText, &QLineEdit::editingFinished, this,
                QStringLiteral("Env_MainForm.AutoSaveIntervalText_LostFocus"),
                [this] { AutoSaveIntervalText_LostFocus(); });
    // Enter runs the same handler as leaving the box, so an accepted interval takes effect before
    // the dialog's OK.
    env_detail::OnEnterCheck(AutoSaveIntervalText, [this] { AutoSaveIntervalText_LostFocus(); });
}

void Env_MainForm::CreatePalettePage(QWidget* page) {
    auto* g = new QGridLayout(page);
    g->addWidget(new QLabel(S(u"パレットのパス："), page), 0, 0);
    PalCombo = List(page, "PalCombo");
    // The order has to match the numbers of the lists in PalStack below: entry 2, textures,
    // belongs to PalList 2.
    PalCombo->addItems({S(u"パーツ"), S(u"色"), S(u"テクスチャ")});
    g->addWidget(PalCombo, 0, 1);
    PalStack = Named(new QStackedWidget(page), QStringLiteral("PalStack"));
    for (int16_t k = 0; k < 3; ++k) {
        QListWidget* l = PalList.Add(k, new QListWidget(PalStack));
        PalStack->addWidget(l);
        // Qt keeps the current row and the selection apart, and either can change without the
        // other, so both signals are connected. One click can raise both, so PalList_Click has to
        // bear being run twice for it.
        rt::Connect(l, &QListWidget::currentRowChanged, this,
                    QStringLiteral("Env_MainForm.PalList_Click"), [this](int) { PalList_Click(); });
        rt::Connect(l, &QListWidget::itemSelectionChanged, this,
                    QStringLiteral("Env_MainForm.PalList_Click"), [this] { PalList_Click(); });
    }
    g->addWidget(PalStack, 1, 0, 5, 2);
    // The stack spans grid rows 1 to 5 and the buttons stand beside it, button i in row 1 + i.
    for (int16_t i = 0; i < 5; ++i) {
        QPushButton* b = PalPathCommand.Add(i, new QPushButton(S(kFolderButtons[i]), page));
        g->addWidget(b, 1 + i, 2);
        rt::Connect(b, &QPushButton::clicked, this,
                    QStringLiteral("Env_MainForm.PalPathCommand_Click"),
                    [this, i] { PalPathCommand_Click(i); });
    }
    PartsPopDLIntervalLabel = Named(new QLabel(S(u"パーツ、テクスチャの人気順をダウンロードする間隔"), page),
                                    QStringLiteral("PartsPopDLIntervalLabel"));
    g->addWidget(PartsPopDLIntervalLabel, 6, 0);
    // Created without entries; its choices are not set on this page.
    PartsPopDLIntervalList = List(page, "PartsPopDLIntervalList");
    g->addWidget(PartsPopDLIntervalList, 6, 1);
    PartsPopULAcceptCheck =
        Check(page, "PartsPopULAcceptCheck", u"パーツ、テクスチャの使用回数をサーバーに送信する");
    g->addWidget(PartsPopULAcceptCheck, 7, 0, 1, 3);
    // Connected after the entries are added, since the first entry put into an empty combo makes
    // it current and raises currentIndexChanged. The signal also comes when code changes the
    // index, not just the user.
    rt::Connect(PalCombo, &QComboBox::currentIndexChanged, this,
                QStringLiteral("Env_MainForm.PalCombo_Click"), [this](int) { PalCombo_Click(); });
}

void Env_MainForm::CreateShadingPage(QWidget* page) {
    auto* g = new QGridLayout(page);
    g->addWidget(new QLabel(S(u"ドラッグ時のパース図の表示:"), page), 0, 0);
    // The three mode lists stay empty here because their entries depend on the shadow level;
    // LoadDrawingModes fills them and the Update method reads them back by position.
    DragPerseModeCombo = List(page, "DragPerseModeCombo");
    g->addWidget(DragPerseModeCombo, 0, 1);
    g->addWidget(new QLabel(S(u"ウォークスルー時のパース図の表示:"), page), 1, 0);
    WalkPersModeCombo = List(page, "WalkPersModeCombo");
    g->addWidget(WalkPersModeCombo, 1, 1);
    g->addWidget(new QLabel(S(u"三面図とパース図の同期:"), page), 2, 0);
    SyncroDrawModeCombo = List(page, "SyncroDrawModeCombo");
    g->addWidget(SyncroDrawModeCombo, 2, 1);
    CastInvisShadowCheck = Check(page, "CastInvisShadowCheck", u"非表示パーツの影を落とす");
    g->addWidget(CastInvisShadowCheck, 3, 0, 1, 2);
    // The caption repeats the limits that divText_LostFocus passes to the check, so the two have
    // to change together.
    g->addWidget(new QLabel(S(u"面の分割(300～100000mm)"), page), 4, 0);
    auto* row = new QHBoxLayout;
    divText = Box(page, "divText");
    row->addWidget(divText);
    row->addWidget(new QLabel(S(u"mm単位"), page));
    g->addLayout(row, 4, 1);
    divWarningLabel =
        Named(new QLabel(S(u"床面積が大きいため、このデータでは面の分割ができません。"), page),
              QStringLiteral("divWarningLabel"));
    // Hidden until LoadDrawingModes finds that the current data cannot be divided; it then shows
    // the label and disables the box.
    divWarningLabel->hide();
    g->addWidget(divWarningLabel, 5, 0, 1, 2);
    g->setRowStretch(6, 1);
    // Leaving the box checks it; OK checks it again before anything is applied.
    rt::Connect(divText, &QLineEdit::editingFinished, this,
                QStringLiteral("Env_MainForm.divText_LostFocus"), [this] { divText_LostFocus(); });
    // The box has no Enter of its own: Enter is the default button's (OK, whose own check of the
    // box comes first, unless a length box took the role). It is taken before the box sees it,
    // since the box's end of editing would check the text once more and OK would then find
    // nothing to correct.
    env_detail::OnEnterCheck(divText, [this] {
        // There may be no default button, or a disabled one; Enter then does nothing in this box.
        if (QAbstractButton* b = DefaultButton(); b && b->isEnabled())
            b->click();
    });
    // The guard keeps changes made while the dialog is loading from counting as the user's choice.
    const auto mark = [this] {
        if (!loading_)
            changed_.drawingModes = true;
    };
    rt::Connect(DragPerseModeCombo, &QComboBox::activated, this,
                QStringLiteral("Env_MainForm.DragPerseModeCombo_Click"), [mark](int) { mark(); });
    // toggled also follows setChecked, unlike clicked, so a tick set by LoadDrawingModes marks the
    // option as well. That agrees with the rule there that a ticked box is written on update.
    rt::Connect(CastInvisShadowCheck, &QCheckBox::toggled, this,
                QStringLiteral("Env_MainForm.CastInvisShadowCheck_Click"),
                [this](bool) { changed_.invisibleShadow = true; });
}

void Env_MainForm::CreateWalkPage(QWidget* page) {
    auto* g = new QGridLayout(page);
    g->addWidget(new QLabel(S(u"ウォークスルーの操作方法:"), page), 0, 0);
    WalkOperationCombo = List(page, "WalkOperationCombo");
    // LoadWalkOperation and UpdateWalkOperation know these entries only by position: 0 is walk
    // mode 1, while 1 and 2 are mode 0 with click mode 1 and 0. A new entry in between would shift
    // their meaning.
    WalkOperationCombo->addItems(
        {S(u"左クリックでそこまで進む、右クリックでそちらを見る（標準）"),
         S(u"ドラッグ操作－クリックで動作開始、ダブルクリックでワープ"),
         S(u"ドラッグ操作－ダブルクリックで動作開始、ワープ機能なし")});
    g->addWidget(WalkOperationCombo, 1, 0);
    g->setRowStretch(2, 1);
    // Any choice the user makes counts, the entry already shown included: OK then writes both
    // values even when they were never stored.
    rt::Connect(WalkOperationCombo, &QComboBox::activated, this,
                QStringLiteral("Env_MainForm.WalkOperationCombo_Click"),
                [this](int) { changed_.walkOperation = true; });
}

void Env_MainForm::CreateClipPage(QWidget* page) {
    auto* g = new QGridLayout(page);
    auto* group = new QButtonGroup(page);
    const char16_t* kOptions[2] = {u"視界の範囲を固定する", u"視界の範囲を自動調整する"};
    // The index is at once the option's number, its grid row and the argument of FixOption_Click.
    for (int16_t i = 0; i < 2; ++i) {
        QRadioButton* r = FixOption.Add(i, Option(group, page, kOptions[i]));
        g->addWidget(r, i, 0, 1, 5);
        rt::Connect(r, &QRadioButton::clicked, this, QStringLiteral("Env_MainForm.FixOption_Click"),
                    [this, i] { FixOption_Click(i); });
    }
    g->addWidget(new QLabel(S(u"現在の視界の範囲"), page), 2, 0);
    NearText = Box(page, "NearText");
    FarText = Box(page, "FarText");
    LowerText = Box(page, "LowerText");
    // These labels get no text here. They have to be added before the lines below look them up by
    // number: 0 stands after the near box, 1 after the far box and 2 after the lower limit.
    for (int16_t i = 0; i < 3; ++i)
        ClipUnitLabel.Add(i, new QLabel(page));
    g->addWidget(NearText, 2, 1);
    g->addWidget(&ClipUnitLabel(0), 2, 2);
    g->addWidget(new QLabel(S(u"～"), page), 2, 3);
    g->addWidget(FarText, 2, 4);
    g->addWidget(&ClipUnitLabel(1), 2, 5);
    g->addWidget(new QLabel(S(u"視界の下限値"), page), 3, 0);
    g->addWidget(LowerText, 3, 1);
    g->addWidget(&ClipUnitLabel(2), 3, 2);
    ViewAreaCheck = Check(page, "ViewAreaCheck", u"視界エリアを表示する");
    g->addWidget(ViewAreaCheck, 4, 0, 1, 5);
    g->setRowStretch(5, 1);
    // Pairs each box with its own handler so that one loop can connect all three in the same way.
    const std::pair<QLineEdit*, void (Env_MainForm::*)()> boxes[3] = {
        {NearText, &Env_MainForm::NearText_LostFocus},
        {FarText, &Env_MainForm::FarText_LostFocus},
        {LowerText, &Env_MainForm::LowerText_LostFocus}};
    for (const auto& [box, handler] : boxes) {
        // A plain copy is needed because a lambda cannot capture a structured binding before
        // C++20.
        const auto h = handler;
        // The name is put together from the object name that Box has set, for example
        // Env_MainForm.NearText_LostFocus; renaming a box changes it too.
        rt::Connect(box, &QLineEdit::editingFinished, this,
                    QStringLiteral("Env_MainForm.") + box->objectName() + QStringLiteral("_LostFocus"),
                    [this, h] { (this->*h)(); });
        env_detail::OnLengthKeys(box, [this] { SetDefaultButton(nullptr); }, [this, h] { (this->*h)(); });
    }
}

void Env_MainForm::CreateFogPage(QWidget* page) {
    auto* g = new QGridLayout(page);
    g->addWidget(new QLabel(S(u"濃さの変化のしかた："), page), 0, 0, 1, 3);
    auto* group = new QButtonGroup(page);
    const char16_t* kOptions[4] = {u"フォグなし", u"パターン１", u"パターン２", u"パターン３"};
    // Option i sits in row 1 + i below the heading and passes i to FogOption_Click, with 0 for no
    // fog.
    for (int16_t i = 0; i < 4; ++i) {
        QRadioButton* r = FogOption.Add(i, Option(group, page, kOptions[i]));
        g->addWidget(r, 1 + i, 0, 1, 3);
        rt::Connect(r, &QRadioButton::clicked, this, QStringLiteral("Env_MainForm.FogOption_Click"),
                    [this, i] { FogOption_Click(i); });
    }
    FogLabel.Add(0, new QLabel(S(u"フォグの濃さ："), page));
    FogLabel.Add(1, new QLabel(S(u"薄く"), page));
    FogLabel.Add(2, new QLabel(S(u"濃く"), page));
    FogDensityText = Box(page, "FogDensityText");
    FogSlider = Named(new QSlider(Qt::Horizontal, page), QStringLiteral("FogSlider"));
    // FogSlider_Click and any code placing the slider work within 0 to 100; Qt holds values
    // outside to the nearer end.
    FogSlider->setRange(0, 100);
    g->addWidget(&FogLabel(0), 5, 0);
    g->addWidget(FogDensityText, 5, 1);
    g->addWidget(&FogLabel(1), 6, 0);
    g->addWidget(FogSlider, 6, 1);
    g->addWidget(&FogLabel(2), 6, 2);
    // The four pictures, fog0.bmp to fog3.bmp, share one grid cell and lie on top of each other,
    // so which one is seen depends on showing and hiding them. This loop does not set that.
    for (int16_t i = 0; i < 4; ++i) {
        auto* picture = FogPicture.Add(i, new QLabel(page));
        picture->setPixmap(QW_MAIN::LoadUiPicture(KxRegist().ProgramDir() +
                                                  QStringLiteral("bitmap/fog%1.bmp").arg(i)));
        g->addWidget(picture, 1, 3, 4, 1, Qt::AlignLeft | Qt::AlignTop);
    }
    g->setRowStretch(7, 1);
    // Follows the handle while the user drags it.
    rt::Connect(FogSlider, &QSlider::sliderMoved, this, QStringLiteral("Env_MainForm.FogSlider_Click"),
                [this](int) { FogSlider_Click(); });
    rt::Connect(FogSlider, &QSlider::valueChanged, this,
                QStringLiteral("Env_MainForm.FogSlider_Click"), [this](int) {
                    // Lets through changes made with the keys. While the handle is held,
                    // sliderMoved has already run the handler, and without focus the change is
                    // taken to come from code; handling either here would run it twice or treat a
                    // loaded value as the user's.
                    if (FogSlider->isSliderDown() || !FogSlider->hasFocus())
                        return;
                    FogSlider_Click();
                });
    rt::Connect(FogDensityText, &QLineEdit::editingFinished, this,
                QStringLiteral("Env_MainForm.FogDensityText_LostFocus"),
                [this] { FogDensityText_LostFocus(); });
    env_detail::OnEnterCheck(FogDensityText, [this] { FogDensityText_LostFocus(); });
}

// Mirrors the folder part of the palette page with a single list, using the same five captions and
// command numbers.
void Env_MainForm::CreateSearchPathPage(QWidget* page) {
    auto* g = new QGridLayout(page);
    PathList = Named(new QListWidget(page), QStringLiteral("PathList"));
    g->addWidget(PathList, 0, 0, 6, 1);
    for (int16_t i = 0; i < 5; ++i) {
        QPushButton* b = PathCommand.Add(i, new QPushButton(S(kFolderButtons[i]), page));
        g->addWidget(b, i, 1);
        rt::Connect(b, &QPushButton::clicked, this, QStringLiteral("Env_MainForm.PathCommand_Click"),
                    [this, i] { PathCommand_Click(i); });
    }
    // As with the palette lists, PathList_Click can run twice for one click, once for the row and
    // once for the selection.
    rt::Connect(PathList, &QListWidget::currentRowChanged, this,
                QStringLiteral("Env_MainForm.PathList_Click"), [this](int) { PathList_Click(); });
    rt::Connect(PathList, &QListWidget::itemSelectionChanged, this,
                QStringLiteral("Env_MainForm.PathList_Click"), [this] { PathList_Click(); });
}

void Env_MainForm::CreateOtherPage(QWidget* page) {
    auto* v = new QVBoxLayout(page);
    auto* navi = new QGroupBox(S(u"ナビとの連動："), page);
    auto* nl = new QVBoxLayout(navi);
    auto* group = new QButtonGroup(page);
    // The numbers are the navigator's view change mode: LoadOtherOptions uses the stored 0 or 1
    // directly to pick the option.
    nl->addWidget(NaviOption.Add(0, Option(group, navi, u"インテリジェンスナビ")));
    nl->addWidget(NaviOption.Add(1, Option(group, navi, u"固定ナビ")));
    // Whether these two can be used depends on the option above; NaviOption_Click sets that, both
    // on a click and after loading.
    nl->addWidget(LinkWithNaviCheck.Add(
        0, new QCheckBox(S(u"ナビ切替と連動してウィンドウ分割状態を変える"), navi)));
    nl->addWidget(
        LinkWithNaviCheck.Add(1, new QCheckBox(S(u"ナビ切替と連動して視点位置を変える"), navi)));
    v->addWidget(navi);
    // Only the button that was clicked raises clicked, so both have to be connected for the link
    // checks to follow a change in either direction.
    for (int16_t i = 0; i < 2; ++i)
        rt::Connect(&NaviOption(i), &QRadioButton::clicked, this,
                    QStringLiteral("Env_MainForm.NaviOption_Click"), [this] { NaviOption_Click(); });
    DrawLinesModeCheck =
        Check(page, "DrawLinesModeCheck", u"カメラや軌跡の描画が乱れる時チェックしてください");
    v->addWidget(DrawLinesModeCheck);
    auto* guides = new QGroupBox(S(u"操作方法ガイド表示"), page);
    auto* gl = new QGridLayout(guides);
    // Four of these six guide checks are loaded and saved through the kOtherFlags table. The line
    // path and two point checks go through the GetShowGuide and SetShowGuide calls of their own
    // views instead.
    OutputRangeGuideCheck = Check(guides, "OutputRangeGuideCheck", u"範囲指定立面図出力時");
    SectionDialogCheck = Check(guides, "SectionDialogCheck", u"断面指定時");
    ShowLinePathDialogCheck = Check(guides, "ShowLinePathDialogCheck", u"軌跡作成時");
    ShowTwoPointDialogCheck = Check(guides, "ShowTwoPointDialogCheck", u"２点指示視点設定時");
    // This check and the next are stored in the opposite sense, as values that suppress the guide,
    // so a tick here ends up as 0 in the registry.
    SunlightDiagGuideCheck = Check(guides, "SunlightDiagGuideCheck", u"日当たりチェック時");
    InteriorDiagGuideCheck = Check(guides, "InteriorDiagGuideCheck", u"インテリア診断時");
    gl->addWidget(OutputRangeGuideCheck, 0, 0);
    gl->addWidget(SectionDialogCheck, 0, 1);
    gl->addWidget(ShowLinePathDialogCheck, 1, 0);
    gl->addWidget(ShowTwoPointDialogCheck, 1, 1);
    gl->addWidget(SunlightDiagGuideCheck, 2, 0);
    gl->addWidget(InteriorDiagGuideCheck, 2, 1);
    v->addWidget(guides);
    // The layout attaches itself to the group box given to its constructor, so no pointer to it is
    // kept. The check is assigned to its member inside the same statement, which the kOtherFlags
    // loops need before they reach through that member.
    auto* wizard = new QGroupBox(S(u"間取り再編集時："), page);
    (new QVBoxLayout(wizard))->addWidget(WizardDialogCheck = Check(wizard, "WizardDialogCheck", u"編集確認を行う"));
    v->addWidget(wizard);
    auto* inet = new QGroupBox(S(u"ブラウザからのドラッグ＆ドロップ時："), page);
    (new QVBoxLayout(inet))
        ->addWidget(InetDialogCheck = Check(inet, "InetDialogCheck", u"自動的にダウンロードを開始する"));
    v->addWidget(inet);
    // Takes up the spare height, so the frames stay together at the top of the page.
    v->addStretch(1);
}

} // namespace tessaline
