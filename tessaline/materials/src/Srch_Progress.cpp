/*
 * Fetches the thumbnails of search hits one at a time behind a progress bar.
 * SearchingProgressStart loads the form, gives it the hit count and the caller's list, and blocks
 * in ShowModal while a timer adds one path per tick. The form closes itself after the last hit, or
 * earlier through its cancel button or frame.
 */
#include "materials/Srch_Progress.h"

#include "shell/MainWindowForm.h"
#include "ui/SRCH_MAIN.h"

#include <qtforms/Form.h>
#include <qtforms/FormTimer.h>
#include <qtforms/rt_convert.h>
#include <qtforms/rt_trap.h>
#include <qtforms/rt_twips.h>

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace tessaline {

namespace {
using rt::Twips;
} // namespace

Srch_ProgressForm::Srch_ProgressForm() : Form(QStringLiteral("Srch_Progress")) {}

void Srch_ProgressForm::CreateControls() {
    setWindowTitle(QStringLiteral("実行中・・・"));
    setFixedSize(Twips(0, 0, 4800, 1800).size());
    label1 = new QLabel(QStringLiteral("データセンターから取得中です"), this);
    label1->setObjectName(QStringLiteral("label1"));
    label1->setGeometry(Twips(240, 180, 4300, 255));
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setGeometry(Twips(240, 540, 4300, 300));
    ProgressBar1->setTextVisible(false);
    Command1 = new QPushButton(QStringLiteral("キャンセル"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(Twips(1750, 1080, 1300, 400));
    rt::Connect(Command1, &QPushButton::clicked, this, QStringLiteral("Srch_Progress.Command1_Click"),
                [this] { Command1_Click(); });
    SetCancelButton(Command1);
    Timer1 = new FormTimer(this, QStringLiteral("Timer1"));
    Timer1->SetInterval(10);
    // Start switches the timer on once the hit count and the list are known.
    Timer1->SetEnabled(false);
    rt::Connect(Timer1, &FormTimer::Timer, this, QStringLiteral("Srch_Progress.Timer1_Timer"),
                [this] { Timer1_Timer(); });
}

void Srch_ProgressForm::Form_Load() {
    // Centred on the main window: with that at x 100 and 1000 wide, a 320-pixel form goes to x
    // 440.
    if (QWidget* main = MainWindowForm::InstanceIfLoaded())
        move(main->x() + main->width() / 2 - width() / 2,
             main->y() + main->height() / 2 - height() / 2);
}

void Srch_ProgressForm::Form_Unload(int16_t&) {
    // Covers closing by the frame, which does not pass through Command1_Click.
    Timer1->SetEnabled(false);
}

void Srch_ProgressForm::Start(int32_t hits, QStringList& lines) {
    ProgressBar1->setMinimum(0);
    ProgressBar1->setMaximum(hits);
    ProgressBar1->setValue(0);
    // Only the address is kept, so the list must outlive the form; the modal call in
    // SearchingProgressStart sees to that.
    lines_ = &lines;
    Timer1->SetEnabled(true);
}

void Srch_ProgressForm::Timer1_Timer() {
    // The bar's value doubles as the index of the next hit. With three hits the ticks fetch 0, 1
    // and 2, the label counts 1 to 3, and the third tick closes the form.
    const int value = ProgressBar1->value();
    const int maximum = ProgressBar1->maximum();
    if (value >= maximum || !lines_)
        return;
    // The library fetches the hit's thumbnail during this call; one that it cannot deliver
    // leaves an empty line.
    lines_->append(SRCH_MAIN::GetThumbnailPath(value));
    label1->setText(QStringLiteral("データセンターから取得中です　%1／%2").arg(value + 1).arg(maximum));
    ProgressBar1->setValue(value + 1);
    if (value + 1 >= maximum) {
        Timer1->SetEnabled(false);
        hide();
        UnloadWithMode(vbFormCode, false);
    }
}

void Srch_ProgressForm::Command1_Click() {
    // Paths fetched so far stay in the caller's list.
    Timer1->SetEnabled(false);
    hide();
    UnloadWithMode(vbFormCode, false);
}

namespace Srch_Progress {
int32_t SearchingProgressStart(int32_t hits, QStringList& lines) {
    if (Srch_ProgressForm* old = Srch_ProgressForm::InstanceIfLoaded())
        old->UnloadWithMode(vbFormCode, false);
    Srch_ProgressForm& f = Srch_ProgressForm::Instance();
    f.Load();
    f.Start(hits, lines);
    f.ShowModal(MainWindowForm::InstanceIfLoaded());
    if (Srch_ProgressForm* after = Srch_ProgressForm::InstanceIfLoaded())
        after->UnloadWithMode(vbFormControlMenu, true);
    // The result is 0 after a cancel too; a caller can tell by the list having gained fewer lines
    // than there were hits.
    return 0;
}
} // namespace Srch_Progress

} // namespace tessaline
