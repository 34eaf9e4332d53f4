/*
 * Runs the modal dialog that picks a camera path for automatic replay. Row 0 is the tour around
 * the house, row 1 a dividing line, and the engine's other paths follow; every row carries a
 * number as item data, the path's id on the path rows. ShowAutoPlay presets a row and opens the
 * form, and OK passes the id and the repeat choice to the walk replay. The chosen row is kept in
 * the animation state for the next opening.
 */
#include "animation/LocusForm.h"

#include "animation/AnimationState.h"
#include "animation/MainWindow_walk.h"
#include "animation/WalkState.h"
#include "animation/AnimationRequests.h"
#include "shell/DialogButtons.h"
#include "shell/KxRegistClass.h"
#include "shell/MainWindowForm.h"
#include "shell/MainWindow_controls.h"
#include "shell/ShellState.h"
#include "shell/globals.h"
#include "shell/qw_main/pictures.h"
#include "ui/MainWindow_palette_mode.h"
#include "ui/QW_UICTL.h"
#include "view/MainWindow_viewcmds.h"
#include "viewpoints/Viw_RemoveForm.h"

#include <controls/ImageControl.h>
#include <kx3d/kx3d.h>
#include <qtforms/FormTimer.h>
#include <qtforms/ListIndex.h>
#include <qtforms/rt_trap.h>

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace tessaline {

namespace {
// The path id is stored under this role, so a row's position and its id are free to differ.
constexpr int kItemValue = Qt::UserRole;
QString Bitmap(const char* file) {
    return KxRegist().ProgramDir() + QStringLiteral("bitmap/") + QString::fromLatin1(file);
}
} // namespace

LocusForm::LocusForm() : Form(QStringLiteral("LocusForm")) {}

void LocusForm::CreateControls() {
    setWindowTitle(QStringLiteral("自動再生"));
    auto* layout = new QHBoxLayout(this);
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    layout->addWidget(Image1);
    auto* right = new QVBoxLayout;
    Image2 = new QLabel(this);
    Image2->setObjectName(QStringLiteral("Image2"));
    right->addWidget(Image2);
    auto* caption = new QLabel(QStringLiteral("再生する軌跡(&T):"), this);
    right->addWidget(caption);
    LocusList = new QListWidget(this);
    LocusList->setObjectName(QStringLiteral("LocusList"));
    caption->setBuddy(LocusList);
    right->addWidget(LocusList);
    ReLoopCheck = new QCheckBox(QStringLiteral("繰り返し再生(&R)"), this);
    ReLoopCheck->setObjectName(QStringLiteral("ReLoopCheck"));
    right->addWidget(ReLoopCheck);
    const OkCancelButtons b = AddOkCancelRow(*this, right, "OKButton", "CancelButton", 0);
    OKButton = b.ok;
    CancelButton = b.cancel;
    layout->addLayout(right);
    rt::Connect(LocusList, &QListWidget::itemSelectionChanged, this,
                QStringLiteral("LocusForm.LocusList_Click"), [this] { LocusList_Click(); });
    rt::Connect(OKButton, &QPushButton::clicked, this, QStringLiteral("LocusForm.OKButton_Click"),
                [this] { OKButton_Click(); });
    rt::Connect(CancelButton, &QPushButton::clicked, this,
                QStringLiteral("LocusForm.CancelButton_Click"), [this] { CancelButton_Click(); });
}

void LocusForm::Form_Load() {
    Image1->setPixmap(QW_MAIN::LoadPictureIfExists(Bitmap("AutoPlayImage.bmp")));
    Image2->setPixmap(QW_MAIN::LoadPictureIfExists(Bitmap("AutoPlayTitle.bmp")));
    LocusList->clear();
    // An item constructed with the list as parent appends itself, so the last row is the new one
    // and its index is returned.
    auto add = [this](const QString& text, int32_t value) {
        auto* item = new QListWidgetItem(text, LocusList);
        item->setData(kItemValue, value);
        return int16_t(LocusList->count() - 1);
    };
    int32_t tour = QW_UICTL::FindLocusPath();
    TourEntryIndex = add(QStringLiteral("目の高さで家の周りを一周する"), tour);
    LastEntryIndex = add(QStringLiteral("----------------------------"), 1);
    char name[KX_TEXT_CAPACITY + 4] = {};
    // The tour already stands in row 0 and is skipped here, which keeps it from appearing twice.
    // Without further paths LastEntryIndex stays at 1, the dividing line.
    for (int32_t id = Kxi_GetViewNameTop(2, name); id >= 0; id = Kxi_GetViewNameNext(2, name))
        if (id != tour)
            LastEntryIndex = add(QString::fromUtf8(name), id);
    // With no tour found, row 0 was entered with -1 and gets the real id now. Creating the path
    // after the loop keeps the new one out of the rows below.
    if (tour == -1) {
        tour = QW_UICTL::CreateLocusPath(0);
        LocusList->item(TourEntryIndex)->setData(kItemValue, tour);
    }
    MainWindow::Mai_ViewPointToMenu();
}

// Loads first, because the index is compared with the number of rows in the filled list. A row
// that no longer exists falls back to the tour: index 5 in a list of 4 rows selects row 0.
void LocusForm::SetSelectIndex(int32_t index) {
    Load();
    // A preset of -1 (the last OK had nothing selected) selects nothing again.
    LocusList->setCurrentRow(index < LocusList->count() ? index : 0);
}

// The dividing line can be selected but not played, so OK is off while it is. The null test covers
// a selection change while the list has fewer than two rows.
void LocusForm::LocusList_Click() {
    QListWidgetItem* separator = LocusList->item(1);
    OKButton->setEnabled(!separator || !separator->isSelected());
}

// Searches from the last row upwards and falls back to the tour when nothing is selected.
void LocusForm::OKButton_Click() {
    int16_t chosen = TourEntryIndex;
    for (int16_t i = LastEntryIndex; i >= 0; --i)
        if (LocusList->item(i) && LocusList->item(i)->isSelected()) {
            chosen = i;
            break;
        }
    const int32_t id = LocusList->item(chosen)->data(kItemValue).toInt();
    const int16_t repeat = ReLoopCheck->isChecked() ? 1 : 0;
    hide();
    MainWindow::RePlayWalkThrough();
    MainWindow::ReplaceCombBox(id);
    MainWindow::SetPlayWalkIndex(id, repeat);
    // Must come before Unload, as it reads the list. The row is stored, not the id, since
    // SetSelectIndex expects a row.
    Animation().g_PlayWalkIndex = rt::ListIndex(*LocusList);
    Unload();
}

// Leaves g_PlayWalkIndex alone, so the next opening presets the row of the last OK.
void LocusForm::CancelButton_Click() {
    hide();
    Unload();
}

void LocusForm::ShowAutoPlay(int32_t selectIndex) {
    LocusForm& f = Instance();
    f.SetSelectIndex(selectIndex);
    f.ShowModal(MainWindowForm::InstanceIfLoaded());
}

} // namespace tessaline

namespace tessaline::MainWindow {

// What follows the dialog runs after OK and Cancel alike, as no result is looked at.
void AutoPlayMenu_Click() {
    Viw_LinePath::EndLinePathMode();
    LocusForm::ShowAutoPlay(Animation().g_PlayWalkIndex);
    // The round of the outside ends altogether, its running flag with it.
    StopExteriorTurn();
    // The request is optional: it is made only if a function has been entered in the table.
    if (animation::PaletteRequestsTable().SwitchShasenCheck)
        animation::PaletteRequestsTable().SwitchShasenCheck(-1);
    ShowPaletteKind(PaletteKind::Walk);
    FormTimer* timer = MainWindowForm::Instance().MainTimer;
    // The timer is restarted only when its interval really changes; one already at 1 runs on
    // undisturbed.
    if (timer->Interval() != 1) {
        timer->SetEnabled(false);
        timer->SetInterval(1);
        timer->SetEnabled(true);
    }
}

} // namespace tessaline::MainWindow
