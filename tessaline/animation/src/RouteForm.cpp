/*
 * Edits, in a modal dialog, the list of parts that one part's motion is passed on to. Form_Load
 * copies the routes of the selected part from the engine into RouteParts and RouteList, the add,
 * delete and clear handlers change just these copies, and OK writes them back, so Cancel has
 * nothing to undo. RouteParts, RouteCount and the lines of RouteList must stay in step, since a
 * row number of the list serves as the index into RouteParts.
 */
#include "animation/RouteForm.h"

#include "parts/CurrentSelection.h"
#include "parts/Lev_WindowForm.h"
#include "parts/PartsListForm.h"
#include "shell/MainWindowForm.h"
#include "shell/ShellState.h"
#include "shell/globals.h"
#include "ui/FocusKeys.h"
#include "ui/FormPlacement.h"

#include <kx3d/kx3d.h>
#include <qtforms/ListIndex.h>
#include <qtforms/rt_msgbox.h>
#include <qtforms/rt_trap.h>

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace tessaline {

namespace {
constexpr int32_t kWarning = 48, kYesNo = 4, kYes = 6;

bool LevelWindowShown() {
    return Lev_WindowForm::IsLoaded() && Lev_WindowForm::Instance().isVisible();
}

QString PartName(int32_t part) {
    // The buffer starts zeroed, so a call that writes nothing yields an empty name.
    char name[512] = {};
    Kxi_GetPartsName(part, name);
    return QString::fromUtf8(name); // ends at its first NUL
}

QString Line(int32_t part) {
    return PartsListForm::LineText(part, PartName(part));
}
} // namespace

RouteForm::RouteForm() : Form(QStringLiteral("RouteForm")) {}

void RouteForm::CreateControls() {
    setWindowTitle(QStringLiteral("動作伝播ルートの設定"));
    auto* grid = new QGridLayout(this);
    Label1 = new QLabel(QStringLiteral("ダブルクリック時に動作が伝播するパーツ"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    grid->addWidget(Label1, 0, 0, 1, 2);
    RouteList = new QListWidget(this);
    RouteList->setObjectName(QStringLiteral("RouteList"));
    RouteList->setMinimumSize(280, 160);
    grid->addWidget(RouteList, 1, 0, 5, 1);
    connect(RouteList, &QListWidget::itemClicked, this, [this] {
        rt::TrapFatal(QStringLiteral("RouteForm.RouteList_Click"), [&] { RouteList_Click(); });
    });
    // A line chosen with the arrow keys is chosen as much as a clicked one: Delete follows it.
    connect(RouteList, &QListWidget::itemSelectionChanged, this, [this] {
        // The signal also comes when a selection is lost, as when the list is cleared; without
        // this test the delete button would be enabled with no line chosen.
        if (!RouteList->selectedItems().isEmpty())
            rt::TrapFatal(QStringLiteral("RouteForm.RouteList_Click"), [&] { RouteList_Click(); });
    });
    // The list spans grid rows 1 to 5, and the five buttons take the same rows in the order they
    // are made.
    int row = 1;
    auto button = [&](QPushButton*& b, const char* name, const char* caption,
                      void (RouteForm::*handler)()) {
        b = new QPushButton(QString::fromUtf8(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        grid->addWidget(b, row++, 1);
        connect(b, &QPushButton::clicked, this, [this, name, handler] {
            rt::TrapFatal(QStringLiteral("RouteForm.") + QString::fromLatin1(name) +
                              QStringLiteral("_Click"),
                          [&] { (this->*handler)(); });
        });
    };
    button(AddCommand, "AddCommand", "追加(&A)...", &RouteForm::AddCommand_Click);
    button(DelCommand, "DelCommand", "削除(&D)", &RouteForm::DelCommand_Click);
    button(ClearCommand, "ClearCommand", "クリア(&C)", &RouteForm::ClearCommand_Click);
    button(OKCommand, "OKCommand", "OK", &RouteForm::OKCommand_Click);
    button(CancelCommand, "CancelCommand", "キャンセル", &RouteForm::CancelCommand_Click);
    SetCancelButton(CancelCommand);
    SetKeyPreview(true);
}

void RouteForm::ShowModal() {
    RouteForm& f = Instance();
    f.Load();
    static_cast<Form&>(f).ShowModal(MainWindowForm::InstanceIfLoaded());
    // However the dialog ended, the next opening loads anew.
    if (RouteForm* open = InstanceIfLoaded())
        open->UnloadWithMode(vbFormCode, false);
}

void RouteForm::Form_Load() {
    // The level window gives up its topmost place while the dialog is open; Form_QueryUnload
    // raises it again, so the two calls belong together.
    if (LevelWindowShown())
        Lev_WindowForm::Instance().SetWindowPos(QW_MAIN::kHwndNoTopmost);
    // The part is fixed at load, and OK writes to this one whatever is selected by then. A
    // negative route count is taken as 0.
    Owner = CurrentSelection().SelectedPart;
    RouteCount = std::max(Kxi_GetActionRouteNum(Owner), 0);
    RouteList->clear();
    RouteParts.clear();
    DelCommand->setEnabled(false);
    ClearCommand->setEnabled(false);
    for (int32_t i = 0; i < RouteCount; ++i) {
        RouteParts.push_back(Kxi_GetActionRoute(Owner, i));
        RouteList->addItem(Line(RouteParts.back()));
    }
    if (RouteCount > 0)
        ClearCommand->setEnabled(true);
}

void RouteForm::RouteList_Click() {
    DelCommand->setEnabled(true);
}

void RouteForm::AddCommand_Click() {
    const int32_t part = PartsListForm::selectPartsIndex();
    if (part < 0)
        return;
    const QString name = PartName(part);
    const QString title = QStringLiteral("動作伝播経路の追加");
    const QString who = QStringLiteral("パーツ") + QString::number(part) + u'(' + name + u')';
    // Both refusals come before the first change, so a part already listed or one that would close
    // a loop leaves the list, the count and the buttons as they were.
    if (std::find(RouteParts.begin(), RouteParts.end(), part) != RouteParts.end()) {
        rt::MsgBox(who + QStringLiteral("は、すでに登録されています。"), kWarning, title);
        return;
    }
    if (Kxi_checkLoopActionRoute(Owner, part) != 0) {
        rt::MsgBox(who + QStringLiteral("は、\r動作の伝播がループするので登録できません。"),
                   kWarning, title);
        return;
    }
    RouteParts.push_back(part);
    ++RouteCount;
    RouteList->addItem(Line(part));
    ClearCommand->setEnabled(true);
}

void RouteForm::DelCommand_Click() {
    const int row = rt::ListIndex(*RouteList);
    if (row < 0 || row >= RouteCount)
        return;
    // takeItem hands the item over to the caller, hence the delete. List, vector and count shrink
    // together.
    delete RouteList->takeItem(row);
    RouteParts.erase(RouteParts.begin() + row);
    --RouteCount;
    if (RouteCount == 0) {
        DelCommand->setEnabled(false);
        ClearCommand->setEnabled(false);
        return;
    }
    // The choice stays on the same row, or moves to the new last one: with three lines, deleting
    // row 2 leaves a count of 2 and chooses row 1, while deleting row 0 chooses row 0 again.
    RouteList->setCurrentRow(std::min(row, RouteCount - 1));
}

void RouteForm::ClearCommand_Click() {
    if (rt::MsgBox(QStringLiteral("動作伝播経路を全て削除します。\rよろしいですか。"),
                   kWarning | kYesNo, QStringLiteral("動作伝播経路のクリア")) != kYes)
        return;
    RouteList->clear();
    RouteParts.clear();
    RouteCount = 0;
    DelCommand->setEnabled(false);
    ClearCommand->setEnabled(false);
}

void RouteForm::OKCommand_Click() {
    // The engine's routes are emptied first and then filled in list order; otherwise parts deleted
    // in the dialog would remain as routes.
    Kxi_clearActionRoute(Owner);
    for (int32_t part : RouteParts)
        Kxi_addActionRoute(Owner, part);
    hide();
    UnloadWithMode(vbFormCode, false);
    MarkModified();
}

void RouteForm::CancelCommand_Click() {
    hide();
    UnloadWithMode(vbFormCode, false);
}

void RouteForm::Form_KeyDown(int16_t& KeyCode, int16_t Shift) {
    // 65, 68 and 67 are the key codes of A, D and C, the letters marked in the button captions.
    QW_UICTL::MoveFocusByKey(*this, KeyCode, Shift,
                             {{65, AddCommand}, {68, DelCommand}, {67, ClearCommand}});
}

void RouteForm::Form_QueryUnload(int16_t&, int16_t) {
    if (LevelWindowShown())
        Lev_WindowForm::Instance().SetWindowPos(QW_MAIN::kHwndTopmost);
}

} // namespace tessaline
