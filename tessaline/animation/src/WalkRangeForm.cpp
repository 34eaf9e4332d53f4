/*
 * Runs a modal dialog that edits the walk's approach mode and two distances held in the shared
 * animation state. Execute first stores the field of view of view 0 there in whole degrees,
 * because Form_Load and Text1_Change build their labels from it. Form_Load copies the state into
 * the controls, and each edit of a text refreshes the computed distance. The mode and distances
 * are written back by OK alone.
 */
#include "animation/WalkRangeForm.h"

#include "animation/AnimationState.h"
#include "animation/MainWindow_walk.h"
#include "shell/MainWindowForm.h"

#include <kx3d/kx3d.h>
#include <qtforms/rt_convert.h>
#include <qtforms/rt_format.h>
#include <qtforms/rt_trap.h>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cmath>

namespace tessaline {

namespace {
double Number(const QString& text) {
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(v) ? v : 0;
}
QString Whole(double v) { return QString::number(std::llround(v)); }
} // namespace

WalkRangeForm::WalkRangeForm() : Form(QStringLiteral("WalkRangeForm")) {}

void WalkRangeForm::CreateControls() {
    setWindowTitle(QStringLiteral("ウォークスルーの接近距離調整(テスト用)"));
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    for (int16_t i = 0; i < 3; ++i)
        grid->addWidget(Option1.Add(i, new QRadioButton(this)), i, 0);
    for (int16_t i = 0; i < 2; ++i) {
        auto* box = Text1.Add(i, new QLineEdit(this));
        grid->addWidget(box, i, 1);
        rt::Connect(box, &QLineEdit::textChanged, this, QStringLiteral("WalkRangeForm.Text1_Change"),
                    [this, i] { Text1_Change(i); });
    }
    grid->addWidget(Label1.Add(0, new QLabel(QStringLiteral("mmまで近づく"), this)), 0, 2);
    grid->addWidget(Label1.Add(1, new QLabel(this)), 1, 2);
    grid->addWidget(Label1.Add(2, new QLabel(this)), 2, 1, 1, 2);
    layout->addLayout(grid);
    auto* buttons = new QHBoxLayout;
    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    CancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    buttons->addStretch();
    buttons->addWidget(OKButton);
    buttons->addWidget(CancelButton);
    layout->addLayout(buttons);
    SetDefaultButton(OKButton);
    SetCancelButton(CancelButton);
    rt::Connect(OKButton, &QPushButton::clicked, this, QStringLiteral("WalkRangeForm.OKButton_Click"),
                [this] { OKButton_Click(); });
    rt::Connect(CancelButton, &QPushButton::clicked, this,
                QStringLiteral("WalkRangeForm.CancelButton_Click"), [this] { CancelButton_Click(); });
}

void WalkRangeForm::Form_Load() {
    const auto& w = Animation().Walk;
    // Radio buttons exist for 0 to 2 only, so a stored mode outside that range selects button 0.
    const int16_t mode = w.g_WalkTestMode >= 0 && w.g_WalkTestMode <= 2 ? w.g_WalkTestMode : 0;
    Option1(mode).setChecked(true);
    Text1(0).setText(rt::Format(w.g_WalkTestRange1));
    Text1(1).setText(rt::Format(w.g_WalkTestRange2));
    const QString fov = QString::number(Animation().g_WalkTestFovy);
    Label1(2).setText(QStringLiteral("目線高さ/tan(") + fov + QStringLiteral("ﾟ/2)mm まで近づく"));
    // setText emits textChanged only when the text differs, so the label is computed here whatever
    // the box held before.
    Text1_Change(1);
}

void WalkRangeForm::Text1_Change(int16_t) {
    // The boxes are connected while the form is still being built, before Label1(1) exists.
    if (!Label1.Exists(1) || !Text1.Exists(1))
        return;
    // atan(1) / 90 is pi / 360, which turns whole degrees into half the angle in radians. At 60
    // degrees the tangent is about 0.577, so a typed 1000 shows 1732.
    const double t = std::tan(Animation().g_WalkTestFovy * std::atan(1.0) / 90);
    const double v = Number(Text1(1).text());
    // A field of view of 0 has no tangent to divide by: the quotient is left out.
    const QString quotient = t != 0 ? Whole(v / t) : QString();
    Label1(1).setText(QStringLiteral("/tan(") + QString::number(Animation().g_WalkTestFovy) +
                      QStringLiteral("ﾟ/2)=") + quotient + QStringLiteral(" mmまで近づく"));
}

void WalkRangeForm::OKButton_Click() {
    auto& w = Animation().Walk;
    // The buttons share a parent and so exclude one another; with none checked the stored mode
    // stays.
    for (int16_t i = 0; i < 3; ++i)
        if (Option1(i).isChecked())
            w.g_WalkTestMode = i;
    w.g_WalkTestRange1 = float(Number(Text1(0).text()));
    w.g_WalkTestRange2 = float(Number(Text1(1).text()));
    hide();
    Unload();
}

// Drops the typed values, though the field of view stored by Execute stays.
void WalkRangeForm::CancelButton_Click() {
    hide();
    Unload();
}

void WalkRangeForm::Execute() {
    KxVec3 e{}, d{};
    float fov = 0, bank = 0, dist = 0;
    char name[KX_TEXT_CAPACITY + 4] = {};
    Kxi_GetView(0, 0, &e, &d, &fov, &bank, &dist, name);
    Animation().g_WalkTestFovy = int16_t(std::nearbyint(fov));
    Instance().ShowModal(MainWindowForm::InstanceIfLoaded());
}

} // namespace tessaline
