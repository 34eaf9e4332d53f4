// "軌跡の再生": after a walk path was drawn on the plan, the eye height to walk it at (adult,
// child or any height, 400 to 9999 mm) and whether to play it at once ("LinePathPlayNow").
#include "viewpoints/Viw_LinePath.h"

#include "animation/AnimationState.h"
#include "shell/MainWindowForm.h"
#include "shell/ShellState.h"
#include "shell/qw_main/input_checks.h"
#include "shell/qw_main/walk_params.h"
#include "view/qw_main/units.h"

#include <kx3d/kx3d.h>
#include <qtforms/ControlArray.h>
#include <qtforms/rt_convert.h>
#include <qtforms/Form.h>
#include <qtforms/rt_format.h>
#include <qtforms/rt_trap.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cmath>

namespace tessaline {

namespace {
// A missing or unreadable value counts as on and is written back, so the key holds 1 after the
// first call. Zero from the Kxi calls is taken as success.
bool PlayNowSetting() {
    Kxi_RegSetDefaultRoot(1);
    const int32_t key = Kxi_RegOpenKey("Environment");
    int32_t v = 1;
    if (Kxi_RegCheckValue(key, "LinePathPlayNow") != 0 ||
        Kxi_RegGetValueLong(key, "LinePathPlayNow", &v) != 0) {
        // Set again because the failed read was handed the address of v.
        v = 1;
        Kxi_RegSetValueLong(key, "LinePathPlayNow", v);
    }
    Kxi_RegCloseKey(key);
    return v != 0;
}
void StorePlayNow(bool on) {
    Kxi_RegSetDefaultRoot(1);
    const int32_t key = Kxi_RegOpenKey("Environment");
    Kxi_RegSetValueLong(key, "LinePathPlayNow", on ? 1 : 0);
    Kxi_RegCloseKey(key);
}
// The walk methods keep their eye heights in millimetres whatever the display unit, as the box
// shows them.
float MethodHeightMm(int16_t method) {
    // The method number indexes the table directly and must be a valid position in it; this form
    // passes 0, 4 or the current walk method.
    return Shell().WalkParameters[size_t(method)].EyeHeight;
}
} // namespace

// Execute loads the form, fills it through Init, shows it modally and then reads the fields. Both
// OK and the title bar go through Validate, which checks the height, converts it and stores the
// check box.
class Viw_LinePathPlayFormDialog : public Form, public DefaultInstance<Viw_LinePathPlayFormDialog> {
public:
    Viw_LinePathPlayFormDialog() : Form(QStringLiteral("Viw_LinePathPlayForm")) {}

    ControlArray<QRadioButton> TallOption{QStringLiteral("TallOption")};
    QLineEdit* TallText = nullptr;
    QCheckBox* PlayNowCheck = nullptr;
    QPushButton* OKCmd = nullptr;
    bool OKPressed = false, PlayNow = false, Validated = false;
    // Millimetres after Init, display units once Validate has succeeded. Validated tells Execute
    // which of the two it holds.
    float PathEyeHeight = 0;
    // The last height that could be read as a number, handed to CheckLongInput along with the
    // limits.
    int32_t LastHeightValue = 1500;

    void Init() {
        const int16_t method = Animation().CurrentWalkMethod;
        SetHeightText(MethodHeightMm(method));
        PathEyeHeight = TallText->text().toFloat();
        // Method 0 selects the adult button and method 4 the child button; any other method, such
        // as 2, selects the free height and opens the box for typing.
        const int16_t option = method == 0 ? 0 : method == 4 ? 1 : 2;
        // setChecked does not emit clicked, so TallOption_Click does not run here and the box has
        // to be enabled or disabled separately.
        TallOption(option).setChecked(true);
        TallText->setEnabled(option == 2);
        PlayNow = PlayNowSetting();
        PlayNowCheck->setChecked(PlayNow);
    }
    // Choosing adult or child replaces the text with that method's height. The free height keeps
    // the text that is there and only lets the user edit it.
    void TallOption_Click(int16_t index) {
        TallText->setEnabled(index == 2);
        if (index == 0 || index == 1)
            SetHeightText(MethodHeightMm(index == 0 ? 0 : 4));
        // The text as a whole number, rounded: a height with a fraction is no reason to forget
        // it. A text that is no number (or too large for a Long) keeps the last height.
        const QString text = TallText->text();
        if (rt::IsNumeric(text)) {
            const double read = rt::CDbl(text);
            // The bound lies just under the largest 32-bit value, 2147483647, so the conversion
            // cannot overflow. A text of 1500.6 gives 1501.
            if (std::fabs(read) < 2e9)
                LastHeightValue = rt::CLng(read);
        }
    }
    bool CheckHeight() {
        int32_t low = 400, high = 9999;
        uint32_t owner = 0;
        QW_MAIN::CheckLongInput(*TallText, LastHeightValue, low, high, owner);
        // CheckLongInput leaves its verdict in shared state, so it must be read straight after the
        // call. A negative result means the height was refused.
        return QW_MAIN::GetInputCheckResult() >= 0;
    }
    // On a refused height nothing is converted or stored, and the caller keeps the dialog open.
    bool Validate() {
        if (!CheckHeight())
            return false;
        // The text is read only after the check has passed.
        float mm = TallText->text().toFloat();
        PathEyeHeight = QW_MAIN::ToDisplayUnit(mm);
        StorePlayNow(PlayNow);
        Validated = true;
        return true;
    }
    void OKCmd_Click() {
        if (!Validate())
            return;
        OKPressed = true;
        // Set before the unload, so that Form_QueryUnload returns at once and does not validate a
        // second time.
        closedByOk_ = true;
        hide();
        Unload();
    }

protected:
    void CreateControls() override {
        setWindowTitle(QStringLiteral("軌跡の再生"));
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(new QLabel(QStringLiteral("目の高さを変更する場合は、次の中から選んでください。"), this));
        auto* frame = new QGroupBox(QStringLiteral(" 目の高さ "), this);
        auto* row = new QHBoxLayout(frame);
        const char* captions[] = {"大人", "子供", "任意の高さ"};
        // The loop index is the button's place in TallOption and also the argument of
        // TallOption_Click, so the order of the captions must stay adult, child, free height.
        for (int16_t i = 0; i < 3; ++i) {
            QRadioButton* b = TallOption.Add(i, new QRadioButton(QString::fromUtf8(captions[i]), frame));
            row->addWidget(b);
            rt::Connect(b, &QRadioButton::clicked, this,
                        QStringLiteral("Viw_LinePathPlayForm.TallOption_Click"),
                        [this, i] { TallOption_Click(i); });
        }
        TallText = new QLineEdit(QStringLiteral("1500"), frame);
        TallText->setObjectName(QStringLiteral("TallText"));
        TallText->installEventFilter(this);
        row->addWidget(TallText);
        row->addWidget(new QLabel(QStringLiteral("mm"), frame));
        layout->addWidget(frame);
        layout->addWidget(new QLabel(QStringLiteral("※大きな段差があっても、ぶつからずにそのまま進みます。"), this));
        PlayNowCheck = new QCheckBox(QStringLiteral("すぐに再生する"), this);
        PlayNowCheck->setObjectName(QStringLiteral("PlayNowCheck"));
        layout->addWidget(PlayNowCheck);
        // Only a click by the user gets here; Init sets PlayNow and the check box itself.
        rt::Connect(PlayNowCheck, &QCheckBox::clicked, this,
                    QStringLiteral("Viw_LinePathPlayForm.PlayNowCheck_Click"),
                    [this] { PlayNow = PlayNowCheck->isChecked(); });
        OKCmd = new QPushButton(QStringLiteral("OK"), this);
        OKCmd->setObjectName(QStringLiteral("OKCmd"));
        layout->addWidget(OKCmd);
        SetDefaultButton(OKCmd);
        rt::Connect(OKCmd, &QPushButton::clicked, this, QStringLiteral("Viw_LinePathPlayForm.OKCmd_Click"),
                    [this] { OKCmd_Click(); });
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The verdict is not used here. The event still goes on to the base class, so the focus
        // does leave the box.
        if (watched == TallText && event->type() == QEvent::FocusOut)
            CheckHeight();
        // Either Enter key checks the height and stays in the box; neither presses OK.
        if (watched == TallText && event->type() == QEvent::KeyPress &&
            (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Return ||
             static_cast<QKeyEvent*>(event)->key() == Qt::Key_Enter)) {
            CheckHeight();
            return true;
        }
        return Form::eventFilter(watched, event);
    }
    void Form_QueryUnload(int16_t& Cancel, int16_t UnloadMode) override {
        if (UnloadMode != vbFormControlMenu || closedByOk_)
            return;
        // The title bar takes the height too, but plays nothing.
        if (!Validate()) {
            // A refused height keeps the dialog open.
            Cancel = 1;
            return;
        }
        // Cleared only after Validate has stored the check box, so the user's choice is kept for
        // next time while Execute returns 0.
        PlayNow = false;
    }

private:
    void SetHeightText(float mm) {
        TallText->setText(rt::Format(mm));
        // Rounds to the nearest whole number, with halves going to the even one by default: 1500.5
        // becomes 1500.
        LastHeightValue = int32_t(std::nearbyint(mm));
    }
    bool closedByOk_ = false;
};

} // namespace tessaline

namespace tessaline::Viw_LinePathPlayForm {

void Execute(float& eyeHeight, int16_t& result) {
    Viw_LinePathPlayFormDialog& f = Viw_LinePathPlayFormDialog::Instance();
    f.Load();
    // The form is a shared default instance, so the flags of an earlier run are cleared before it
    // is shown.
    f.OKPressed = false;
    f.Validated = false;
    // Needs the controls, whose pointers are null until CreateControls has run.
    f.Init();
    f.ShowModal(MainWindowForm::InstanceIfLoaded());
    // Read before the deferred delete of the unloaded form.
    eyeHeight = f.PathEyeHeight;
    // Without a successful Validate the height is still in millimetres from Init. After one it is
    // already converted, and converting again would scale it twice.
    if (!f.Validated)
        eyeHeight = QW_MAIN::ToDisplayUnit(f.PathEyeHeight);
    result = f.OKPressed && f.PlayNow ? 1 : 0;
}

} // namespace tessaline::Viw_LinePathPlayForm
