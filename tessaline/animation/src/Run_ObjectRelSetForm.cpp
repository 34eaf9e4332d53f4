/*
 * Edits the list of files linked to the selected part in a modal dialog. The paths hang on an
 * attribute of the part's model: Form_Load finds the model and attribute and fills the list, the
 * add and delete buttons change the list widget alone, and OK replaces the stored paths with the
 * lines of the list. LinkCount keeps the number of paths found at load, which tells OK whether
 * there is old link information to remove.
 */
#include "animation/Run_ObjectRelSetForm.h"

#include "parts/CurrentSelection.h"
#include "parts/Lev_WindowForm.h"
#include "animation/AnimationRequests.h"
#include "shell/Etc_File.h"
#include "shell/KxRegistClass.h"
#include "shell/MainWindowForm.h"
#include "shell/QW_UTIL_lists.h"
#include "shell/ShellState.h"
#include "shell/globals.h"
#include "ui/FormPlacement.h"

#include <kx3d/kx3d.h>
#include <qtforms/rt_msgbox.h>
#include <qtforms/rt_trap.h>

#include <QGridLayout>
#include <QListWidget>
#include <QPushButton>

namespace tessaline {

namespace {
bool LevelWindowShown() {
    return Lev_WindowForm::IsLoaded() && Lev_WindowForm::Instance().isVisible();
}
// Paths lose the blanks at either end; a tab or a line break is part of the name.
QString Trimmed(const QString& path) {
    return EngineRegistry::TrimBlanks(path);
}
} // namespace

Run_ObjectRelSetForm::Run_ObjectRelSetForm() : Form(QStringLiteral("Run_ObjectRelSetForm")) {}

void Run_ObjectRelSetForm::CreateControls() {
    setWindowTitle(QStringLiteral("リンクファイルの設定"));
    auto* grid = new QGridLayout(this);
    FileList = new QListWidget(this);
    FileList->setObjectName(QStringLiteral("FileList"));
    FileList->setMinimumSize(360, 160);
    FileList->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    grid->addWidget(FileList, 0, 0, 5, 1);
    connect(FileList, &QListWidget::itemDoubleClicked, this, [this] {
        rt::TrapFatal(QStringLiteral("Run_ObjectRelSetForm.FileList_DblClick"),
                      [&] { OpenSelectedLinkFile(); });
    });
    int row = 0;
    auto button = [&](QPushButton*& b, const char* name, const char* caption,
                      void (Run_ObjectRelSetForm::*handler)()) {
        b = new QPushButton(QString::fromUtf8(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        grid->addWidget(b, row++, 1);
        connect(b, &QPushButton::clicked, this, [this, name, handler] {
            rt::TrapFatal(QStringLiteral("Run_ObjectRelSetForm.") + QString::fromLatin1(name) +
                              QStringLiteral("_Click"),
                          [&] { (this->*handler)(); });
        });
    };
    button(ADDCmd, "ADDCmd", "追加(&A)", &Run_ObjectRelSetForm::ADDCmd_Click);
    button(DELCmd, "DELCmd", "削除(&D)", &Run_ObjectRelSetForm::DELCmd_Click);
    button(RunCmd, "RunCmd", "確認", &Run_ObjectRelSetForm::RunCmd_Click);
    button(OKCmd, "OKCmd", "OK", &Run_ObjectRelSetForm::OKCmd_Click);
    button(CancelCmd, "CancelCmd", "キャンセル", &Run_ObjectRelSetForm::CancelCmd_Click);
    SetCancelButton(CancelCmd);
}

void Run_ObjectRelSetForm::ShowModal() {
    Run_ObjectRelSetForm& f = Instance();
    f.Load();
    static_cast<Form&>(f).ShowModal(MainWindowForm::InstanceIfLoaded());
    // However the dialog ended, the next opening loads anew.
    if (Run_ObjectRelSetForm* open = InstanceIfLoaded())
        open->UnloadWithMode(vbFormCode, false);
}

void Run_ObjectRelSetForm::Form_Load() {
    if (LevelWindowShown())
        Lev_WindowForm::Instance().SetWindowPos(QW_MAIN::kHwndNoTopmost);
    const int32_t part = CurrentSelection().SelectedPart;
    // A part without a model gets one here, so that LinkModel names a model the part owns by the
    // time OK attaches an attribute to it.
    LinkModel = Kxi_GetPartsModelIndex(part);
    if (LinkModel < 0) {
        LinkModel = Kxi_CreateModel();
        Kxi_AddModel(part, LinkModel);
    }
    LinkAttribute = Kxi_GetAttributeIndex(LinkModel);
    FileList->clear();
    LinkCount = 0;
    // Two negative answers differ: -2 reports a bad model index and ends the load with an empty
    // list, while -1 means the model has no attribute yet, which OK creates when there are files
    // to store.
    if (LinkAttribute == -2) {
        rt::MsgBox(QStringLiteral("モデルインデックスが不正です。"), 0, Shell().AppProductName);
        return;
    }
    if (LinkAttribute != -1) {
        LinkCount = std::max(Kxi_GetObjectNum(LinkAttribute), 0);
        if (LinkCount > 0)
            Mdl_ObjectFrmSet();
    }
    QW_UTIL::SetListBoxHorizontalExtent(*FileList);
}

void Run_ObjectRelSetForm::Mdl_ObjectFrmSet() {
    for (int32_t i = 0; i < LinkCount; ++i) {
        // The buffer is zeroed anew for each path, so no text of the previous one can remain
        // behind a shorter one.
        char path[1024] = {};
        Kxi_GetObject(LinkAttribute, i, path);
        FileList->addItem(Trimmed(QString::fromUtf8(path)));
    }
}

void Run_ObjectRelSetForm::ADDCmd_Click() {
    // A failure while choosing or adding the file leaves the list as it is.
    rt::IgnoreErrors([&] {
        QString path;
        if (Etc_File::SelectAnyFileDialog(static_cast<intptr_t>(winId()), path) == 0 ||
            Trimmed(path).isEmpty())
            return;
        const QString chosen = Trimmed(path);
        // Both sides are trimmed before they are compared, so paths that differ just by blanks at
        // their ends count as the same file and the second is not added.
        for (int i = 0; i < FileList->count(); ++i)
            if (Trimmed(FileList->item(i)->text()) == chosen)
                return;
        FileList->addItem(path);
        QW_UTIL::SetListBoxHorizontalExtent(*FileList);
    });
}

void Run_ObjectRelSetForm::DELCmd_Click() {
    const int row = FileList->currentRow();
    // In a Qt list the current item need not be selected, so both are tested; a line that merely
    // holds the cursor is not deleted. The taken item belongs to the caller.
    if (row >= 0 && FileList->currentItem() && FileList->currentItem()->isSelected())
        delete FileList->takeItem(row);
}

void Run_ObjectRelSetForm::RunCmd_Click() {
    OpenSelectedLinkFile();
}

void Run_ObjectRelSetForm::OpenSelectedLinkFile() {
    QListWidgetItem* item = FileList->currentItem();
    // The open request is a callable that may be unset; then nothing happens. Double click and the
    // check button both come through here.
    if (item && item->isSelected() && animation::DocumentRequestsTable().OpenWithAssociatedApp)
        animation::DocumentRequestsTable().OpenWithAssociatedApp(Trimmed(item->text()));
}

void Run_ObjectRelSetForm::OKCmd_Click() {
    // Storing is a full replacement. With three paths at load and one deleted, the old information
    // is removed and the two lines left are written as entries 0 and 1. An empty list just removes
    // what was there, and with nothing before or after the model is not marked as modified.
    const int n = FileList->count();
    if (n == 0) {
        if (LinkCount > 0)
            Kxi_DelObejectInf(LinkAttribute);
    } else {
        if (LinkCount > 0) {
            Kxi_DelObejectInf(LinkAttribute);
            // The attribute index is asked for again, because the deletion may have left the model
            // without one; the -1 case below then creates it.
            LinkAttribute = Kxi_GetAttributeIndex(LinkModel);
        }
        if (LinkAttribute == -1) {
            LinkAttribute = Kxi_CreateAttribute();
            // Without an attribute there is nowhere to store the paths, so the dialog stays open
            // with its list intact.
            if (LinkAttribute == -1)
                return;
        }
        Kxi_AddAttribute(LinkModel, LinkAttribute);
        for (int i = 0; i < n; ++i)
            Kxi_SetObject(LinkAttribute, i, FileList->item(i)->text().toUtf8().constData());
    }
    // The link files are part of the model: a quit must ask before it drops them.
    if (n > 0 || LinkCount > 0)
        MarkModified();
    hide();
    UnloadWithMode(vbFormCode, false);
}

void Run_ObjectRelSetForm::CancelCmd_Click() {
    hide();
    UnloadWithMode(vbFormCode, false);
}

void Run_ObjectRelSetForm::Form_QueryUnload(int16_t&, int16_t) {
    if (LevelWindowShown())
        Lev_WindowForm::Instance().SetWindowPos(QW_MAIN::kHwndTopmost);
}

} // namespace tessaline
