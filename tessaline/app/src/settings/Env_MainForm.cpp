// The environment settings dialog: its controls, tabs, load, OK and Cancel.
#include "app/Env_MainForm.h"
#include "view/MainWindow_section.h"

#include "Env_MainForm_detail.h"

#include "parts/Lev_WindowForm.h"
#include "shell/MainWindowForm.h"
#include "shell/ShellState.h"
#include "shell/globals.h"
#include "shell/qw_main/guidance.h"
#include "shell/qw_main/input_checks.h"
#include "shell/qw_main/settings.h"
#include "view/qw_main/redraw.h"

#include <kx3d/kx3d.h>
#include <qtforms/rt_format.h>
#include <qtforms/rt_msgbox.h>
#include <qtforms/rt_trap.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

namespace tessaline {

namespace {
// Builds the settings dialog from a ten-row tab table, runs it modally and passes the user's
// choice on. Run shows the form, CreateControls makes the pages, Form_Load fills them, and
// OKCmd_Click hands the edited values to the update methods. Cancel and the close box reload the
// search paths, since those edits reach the engine at once. The order of the loads and of the
// updates matters, because some of them use members that an earlier one has set.
struct TabRow {
    const char16_t* caption;
    const char* key;
    const char16_t* tooltip;
};
// A row's position is its tag, which is also its index in PagePicture and the page number used in
// CreateControls. Moving a row means renumbering the Create calls and the test for tag 8.
const TabRow kTabs[10] = {
    {u"ｸﾞﾘｯﾄﾞ・単位・階層", "Grid", u"グリッド設定"},
    {u"保存", "AutoSave", u"保存の環境設定"},
    {u"パレット", "Palette", u"パレット設定"},
    {u"ｼｪ-ﾃﾞｨﾝｸﾞ", "Shading", u"ドラッグ時のモデルの見え方"},
    {u"ｳｫｰｸｽﾙｰ", "Walk", u"ｳｫｰｸｽﾙｰ設定"},
    {u"ｼﾞｮｲｽﾃｨｯｸ", "Joystick", u"ジョイスティックの設定、調整"},
    {u"視  界", "Clipping", u"クリッピング設定"},
    {u"フォグ", "Fog", u"フォグ効果の設定"},
    {u"検索パス", "SearchPath", u"ファイル検索パスの設定"},
    {u"その他", "Other", u"その他の環境設定"},
};

// Enter in a box runs its check and goes no further (the dialog's default button stays put).
// With `onKey`, every key the box takes as typing first runs it.
class EnterFilter : public QObject {
public:
    // The filter is a child of the box, so Qt deletes it together with the box and the callers
    // keep no pointer.
    EnterFilter(QLineEdit* box, std::function<void()> check, std::function<void()> onKey)
        : QObject(box), check_(std::move(check)), onKey_(std::move(onKey)) {
        box->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != QEvent::KeyPress)
            return false;
        auto* k = static_cast<QKeyEvent*>(e);
        // Enter carries text too, so in a length box it runs onKey_ first and then the check
        // below. Tab, Backtab and Escape edit nothing and are left out.
        if (onKey_ && !k->text().isEmpty() && k->key() != Qt::Key_Tab &&
            k->key() != Qt::Key_Backtab && k->key() != Qt::Key_Escape)
            onKey_();
        if (k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter)
            return false;
        check_();
        return true;
    }

private:
    std::function<void()> check_, onKey_;
};
} // namespace

namespace env_detail {
QString S(const char16_t* s) { return QString::fromUtf16(s); }

void OnEnterCheck(QLineEdit* box, std::function<void()> check) {
    new EnterFilter(box, std::move(check), {});
}

void OnLengthKeys(QLineEdit* box, std::function<void()> takeDefault, std::function<void()> check) {
    new EnterFilter(box, std::move(check), std::move(takeDefault));
}
} // namespace env_detail

using env_detail::S;

Env_MainForm::Env_MainForm() : Form(QStringLiteral("Env_MainForm")) {
    setWindowTitle(S(u"環境設定"));
}

int32_t Env_MainForm::PerspectiveLibrary() {
    // Only the OpenGL library starts here; a pane that has not started yet draws with it too.
    const int32_t lib = Shell().DrawWindows[3].LibraryType;
    return lib == 0 ? 1 : lib;
}

// Gives def both when the name is absent and when its value cannot be read as a long. With
// writeMissing the default is stored as well.
int32_t Env_MainForm::GetRegLongDefault(int32_t key, const QString& name, int32_t def,
                                        bool writeMissing) {
    const QByteArray n = name.toUtf8();
    int32_t v = 0;
    if (Kxi_RegCheckValue(key, n.constData()) == 0 &&
        Kxi_RegGetValueLong(key, n.constData(), &v) == 0)
        return v;
    if (writeMissing)
        Kxi_RegSetValueLong(key, n.constData(), def);
    return def;
}

void Env_MainForm::Run(QWidget* owner) {
    QW_MAIN::ShowGuidance(QStringLiteral("GeneralProperty"));
    Env_MainForm& f = Instance();
    // The dialog shows and keeps the clipping from before a section view.
    MainWindow::SectionViewStop();
    f.ShowModal(owner);
    MainWindow::SectionViewReleaseStop();
    if (f.Loaded())
        f.UnloadWithMode(vbFormCode, false);
}

void Env_MainForm::CreateControls() {
    auto* outer = new QVBoxLayout(this);
    Env_Tab = new QTabBar(this);
    Env_Tab->setObjectName(QStringLiteral("Env_Tab"));
    Pages = new QStackedWidget(this);
    Pages->setObjectName(QStringLiteral("Pages"));
    outer->addWidget(Env_Tab);
    outer->addWidget(Pages, 1);
    for (int16_t tag = 0; tag < 10; ++tag) {
        auto* page = new QWidget(Pages);
        PagePicture.Add(tag, page);
        Pages->addWidget(page);
        const int t = Env_Tab->addTab(S(kTabs[tag].caption));
        Env_Tab->setTabToolTip(t, S(kTabs[tag].tooltip));
        // The tag travels with the tab because positions shift: once Form_Load has taken out
        // Joystick at position 5, that position holds the Clipping tab, whose tag is still 6.
        Env_Tab->setTabData(t, QVariantList{QString::fromLatin1(kTabs[tag].key), tag});
    }
    CreateGridPage(&PagePicture(0));
    CreateSavePage(&PagePicture(1));
    CreatePalettePage(&PagePicture(2));
    CreateShadingPage(&PagePicture(3));
    CreateWalkPage(&PagePicture(4));
    CreateClipPage(&PagePicture(6));
    CreateFogPage(&PagePicture(7));
    CreateSearchPathPage(&PagePicture(8));
    CreateOtherPage(&PagePicture(9));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    OKCmd = new QPushButton(QStringLiteral("OK"), this);
    OKCmd->setObjectName(QStringLiteral("OKCmd"));
    OKCmd->setDefault(true);
    CancelCmd = new QPushButton(S(u"キャンセル"), this);
    CancelCmd->setObjectName(QStringLiteral("CancelCmd"));
    buttons->addWidget(OKCmd);
    buttons->addWidget(CancelCmd);
    outer->addLayout(buttons);
    SetDefaultButton(OKCmd);
    SetCancelButton(CancelCmd);
    rt::Connect(OKCmd, &QPushButton::clicked, this, QStringLiteral("Env_MainForm.OKCmd_Click"),
                [this] { OKCmd_Click(); });
    rt::Connect(CancelCmd, &QPushButton::clicked, this,
                QStringLiteral("Env_MainForm.CancelCmd_Click"), [this] { CancelCmd_Click(); });
    rt::Connect(Env_Tab, &QTabBar::currentChanged, this,
                QStringLiteral("Env_MainForm.Env_Tab_Click"), [this](int) { Env_Tab_Click(); });
}

void Env_MainForm::Form_Load() {
    loading_ = true;
    closing_ = false;
    shadowLevel_ = PerspectiveLibrary() == 3 ? 1 : 0;
    if (shadowLevel_ == 0)
        CastInvisShadowCheck->hide();
    // Through the tree's own rule: a minimised or maximised tree keeps its place.
    if (Lev_WindowForm* lev = Lev_WindowForm::InstanceIfLoaded(); lev && lev->Topmost()) {
        lowerLevelTopmost_ = true;
        lev->SetWindowPos(-2);
    }
    if (QWidget* main = MainWindowForm::InstanceIfLoaded()) {
        // The size is settled first because the centring uses it: with the main window at x 100
        // and 1000 wide, a dialog 600 wide lands at 100 + 400 / 2 = 300.
        adjustSize();
        move(main->x() + (main->width() - width()) / 2, main->y() + (main->height() - height()) / 2);
    }
    // Env_LoadGrid must come before LoadBaseSize, which takes gridInterval_ when the size base
    // follows the grid. Env_LoadClip runs before both and so picks a number format itself when
    // none is set.
    Env_LoadFog();
    Env_LoadClip();
    Env_LoadGrid();
    LoadBaseSize();
    LoadWalkOperation();
    LoadDrawingModes();
    Env_LoadSearchPath();
    LoadAutoSave();
    Env_LoadPalPath();
    LoadOtherOptions();
    for (int t = 0; t < Env_Tab->count(); ++t) {
        const QVariantList data = Env_Tab->tabData(t).toList();
        if (data.value(0).toString().compare(QStringLiteral("Joystick"), Qt::CaseInsensitive) == 0) {
            QWidget& page = PagePicture(static_cast<int16_t>(data.value(1).toInt()));
            page.hide();
            page.setEnabled(false);
            Env_Tab->removeTab(t);
            break;
        }
    }
    Env_Tab->setCurrentIndex(0);
    loading_ = false;
    // Called by hand because QTabBar sends currentChanged only when the index really changes, and
    // tab 0 may be current already.
    Env_Tab_Click();
}

void Env_MainForm::Env_Tab_Click() {
    const int t = Env_Tab->currentIndex();
    if (t < 0)
        return;
    const QVariantList data = Env_Tab->tabData(t).toList();
    const int16_t tag = static_cast<int16_t>(data.value(1).toInt());
    Pages->setCurrentWidget(&PagePicture(tag));
    if (data.value(0).toString() == QLatin1String("Fog"))
        for (int16_t i = 0; i < 4; ++i)
            if (FogOption(i).isChecked())
                FogPicture(i).raise();
    // The search path page opens with no row selected, so the four buttons that act on a row are
    // disabled. Button 0 is not touched; without a selection it appends.
    if (tag == 8) {
        for (int16_t i = 1; i <= 4; ++i)
            PathCommand(i).setEnabled(false);
        PathList->setCurrentRow(-1);
        PathList->clearSelection();
    }
}

void Env_MainForm::OKCmd_Click() {
    // The box is checked as leaving it checks it; when that corrected the text, the dialog
    // stays open and shows what it now holds.
    const QString typedText = divText->text();
    divText_LostFocus();
    if (divText->text() != typedText)
        return;
    // Text that is no number falls back to the opening length and asks nothing. With 1000 at
    // opening, 400 brings the question and 600 does not; a dialog opened at 400 and left there
    // does not ask either.
    const float typed = env_detail::Number(divText->text(), divideLenAtOpen_);
    if (typed < 500 && typed != divideLenAtOpen_) {
        const QString cr(QChar(13));
        const QString text =
            S(u"面の分割を細かくすると、以下の操作や描画に時間がかかります。数十分かかる場合もあります。") +
            cr + cr + S(u"- このダイアログを閉じた後") + cr + S(u"- K3D ファイルを開く") + cr +
            S(u"- 立体化") + cr + S(u"- テクスチャの変更") + cr + cr + S(u"変更しますか？");
        if (rt::MsgBox(text, 0x30 | 4, Shell().AppProductName) != 6) {
            divText->setText(rt::Format(divideLenAtOpen_, QStringLiteral("####0")));
            return;
        }
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Env_UpdateClip passes lengths in the unit the dialog opened with, so it runs before
    // Env_UpdateGrid sets the new unit. UpdateBaseSize runs after Env_UpdateGrid because it
    // multiplies by the unitRatio_ worked out there.
    rt::IgnoreErrors([this] {
        Env_UpdateFog();
        Env_UpdateClip();
        Env_UpdateGrid();
        UpdateBaseSize();
        UpdateWalkOperation();
        UpdateDrawingModes();
        SaveSearchPaths();
        UpdateAutoSave();
        UpdateOtherOptions();
        Env_UpdatePalPath();
    });
    QApplication::restoreOverrideCursor();
    CloseDialog();
    QW_MAIN::RefreshAllViews();
    // The document counts as modified, so the next save writes the new settings' effects.
    MarkModified();
}

void Env_MainForm::CancelCmd_Click() {
    // Grid, unit, view range and fog edits are still held in the dialog at this point and need no
    // undoing, unlike the search path list.
    env_detail::ReloadSearchPaths();
    CloseDialog();
    QW_MAIN::RefreshAllViews();
}

void Env_MainForm::CloseDialog() {
    // Set before hide(), because hiding takes the focus from the current box, and its LostFocus
    // handler would otherwise check and perhaps rewrite the text. Accepted is returned after
    // Cancel too; Run does not look at the result.
    closing_ = true;
    hide();
    done(QDialog::Accepted);
}

void Env_MainForm::Form_QueryUnload(int16_t& Cancel, int16_t UnloadMode) {
    (void)Cancel;
    if (UnloadMode == vbFormControlMenu) {
        closing_ = true;
        env_detail::ReloadSearchPaths();
        QW_MAIN::RefreshAllViews();
    }
}

void Env_MainForm::Form_Unload(int16_t& Cancel) {
    (void)Cancel;
    // The flag is set when Form_Load changed a topmost tree, so any other tree is left alone. The
    // tree may have been closed meanwhile, hence the second look-up.
    if (lowerLevelTopmost_) {
        if (Lev_WindowForm* lev = Lev_WindowForm::InstanceIfLoaded())
            lev->SetWindowPos(-1);
        lowerLevelTopmost_ = false;
    }
}

QString Env_MainForm::Length(float v) const { return rt::Format(v, format_); }

// Checks a length box against minimum and a fixed upper limit of 1e10, in the current unit's
// format. The callers keep the result as the new value and pass the one held before the edit as
// previous.
float Env_MainForm::CheckLength(QLineEdit& box, float previous, float minimum) {
    float max = 10000000000.0f;
    QString fmt = format_;
    uint32_t owner = 0;
    return QW_MAIN::CheckSingleInput(box, previous, minimum, max, fmt, owner);
}

} // namespace tessaline
