/*
 * Finds the top parts that carry wizard data and settles which one is to be re-edited, asking the
 * user when there is more than one. LoadWizardDataList fills the shared list in Docs().WizList,
 * GetEditWizardInfo shows its entries as rows in the same order, and the chosen row number then
 * indexes that list again. The click handlers write their answer to Result and SelectedPosition,
 * which GetEditWizardInfo reads once the modal call has returned.
 */
#include "documents/WizListForm.h"

#include "documents/DocumentsState.h"
#include "shell/MainWindowForm.h"

#include <kx3d/kx3d.h>
#include <qtforms/rt_convert.h>
#include <qtforms/rt_trap.h>
#include <qtforms/rt_twips.h>

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include <set>

namespace tessaline {

namespace {
using rt::Twips;
// The form becomes the label's parent and so deletes it. The caption is read as UTF-8 because it
// holds Japanese text; the object name has to stay within Latin-1.
QLabel* Text(QWidget* form, const char* name, const char* caption, QRect at) {
    auto* l = new QLabel(QString::fromUtf8(caption), form);
    l->setObjectName(QString::fromLatin1(name));
    l->setGeometry(at);
    return l;
}
} // namespace

WizListForm::WizListForm() : Form(QStringLiteral("WizListForm")) {}

void WizListForm::CreateControls() {
    setWindowTitle(QStringLiteral("ウィザードデータ一覧"));
    setFixedSize(Twips(0, 0, 5400, 4200).size());
    Label1 = Text(this, "Label1", "ウィザードデータが複数存在します。", Twips(120, 120, 5100, 255));
    Label2 = Text(this, "Label2", "このデータには以下のウィザードデータが含まれています。",
                  Twips(120, 420, 5100, 255));
    WizardDataList = new QListWidget(this);
    WizardDataList->setObjectName(QStringLiteral("WizardDataList"));
    WizardDataList->setGeometry(Twips(120, 750, 5100, 1800));
    Label3 = Text(this, "Label3", "再編集するウィザードデータを選択してＯＫボタンを押してください。",
                  Twips(120, 2640, 5100, 480));
    Label3->setWordWrap(true);
    OKCmd = new QPushButton(QStringLiteral("OK"), this);
    OKCmd->setObjectName(QStringLiteral("OKCmd"));
    OKCmd->setGeometry(Twips(2460, 3300, 1320, 360));
    CancelCmd = new QPushButton(QStringLiteral("キャンセル"), this);
    CancelCmd->setObjectName(QStringLiteral("CancelCmd"));
    CancelCmd->setGeometry(Twips(3900, 3300, 1320, 360));
    // A line chosen with the arrow keys counts as clicked, as a list box's click does; a mere
    // current row (the list taking the focus) is no choice and leaves OK disabled.
    rt::Connect(WizardDataList, &QListWidget::itemSelectionChanged, this,
                QStringLiteral("WizListForm.WizardDataList_Click"),
                [this] { WizardDataList_Click(); });
    rt::Connect(OKCmd, &QPushButton::clicked, this, QStringLiteral("WizListForm.OKCmd_Click"),
                [this] { OKCmd_Click(); });
    rt::Connect(CancelCmd, &QPushButton::clicked, this,
                QStringLiteral("WizListForm.CancelCmd_Click"), [this] { CancelCmd_Click(); });
    SetDefaultButton(OKCmd);
    SetCancelButton(CancelCmd);
}

void WizListForm::WizardDataList_Click() {
    const QList<QListWidgetItem*> chosen = WizardDataList->selectedItems();
    // Rows are added in the order of Docs().WizList.Entries, so the row number is also the index
    // of the entry; -1 stands for no choice.
    SelectedPosition = chosen.isEmpty() ? -1 : WizardDataList->row(chosen.front());
    OKCmd->setEnabled(SelectedPosition >= 0);
}

void WizListForm::OKCmd_Click() {
    Result = true;
    // Hidden, not unloaded: GetEditWizardInfo still has to read Result and SelectedPosition from
    // this instance.
    hide();
}

void WizListForm::CancelCmd_Click() {
    Result = false;
    hide();
}

int32_t WizListForm::LoadWizardDataList() {
    Docs().WizList.Entries.clear();
    std::set<int32_t> met;
    int32_t count = 0;
    Kxi_GetWizardFirstNum(&count);
    for (int32_t part = Kxi_GetTopPartsIndex(); part >= 0; part = Kxi_GetNextPartsIndex()) {
        const int32_t id = Kxi_GetWizardID(part);
        // Parts that share a wizard ID are listed once, by the first one met: with IDs 2, 0, 5 and
        // 2 on four parts, the first and the third go on. The ID enters the set before its name is
        // checked, so one without a name is not looked up again.
        if (id <= 0 || !met.insert(id).second)
            continue;
        char name[KX_TEXT_CAPACITY] = {};
        if (Kxi_GetWizardName(id, name) != 0 || !name[0])
            continue;
        int32_t recordId = 0;
        char recordName[KX_TEXT_CAPACITY] = {}, exe[KX_TEXT_CAPACITY] = {};
        Kxi_GetWizard(part, &recordId, recordName, exe, "");
        // The entry takes the ID and names recorded on the part itself; the name looked up above
        // only decides whether the part is listed.
        Docs().WizList.Entries.push_back(
            {part, recordId, QString::fromUtf8(recordName), QString::fromUtf8(exe)});
    }
    return int32_t(Docs().WizList.Entries.size());
}

// The list is rebuilt first, so the position is held against the parts as they are now, and
// Docs().WizList is overwritten on the way. With three entries, positions 0 to 2 give a part and
// -1 or 3 gives -1.
int32_t WizListForm::GetWizardPartsIndex(int32_t position) {
    LoadWizardDataList();
    return position >= 0 && position < int32_t(Docs().WizList.Entries.size())
               ? Docs().WizList.Entries[size_t(position)].Part
               : -1;
}

// Returns true with all four outputs set, or false with none of them touched.
bool WizListForm::GetEditWizardInfo(int32_t& part, int32_t& wizardId, QString& name,
                                    QString& program) {
    WizListForm& f = Instance();
    f.Load();
    // The instance may be left over from an earlier call with its rows and answer, so both are
    // reset before the form is used again.
    f.WizardDataList->clear();
    f.Result = false;
    f.SelectedPosition = -1;
    f.OKCmd->setEnabled(false);
    const int32_t count = LoadWizardDataList();
    if (count == 0)
        return false;
    // A single entry is taken without showing the form, and at stays 0. With three rows and the
    // second one chosen, SelectedPosition is 1 and at follows it.
    size_t at = 0;
    if (count > 1) {
        for (const WizardDataEntry& e : Docs().WizList.Entries) {
            char partName[KX_TEXT_CAPACITY] = {};
            Kxi_GetPartsName(e.Part, partName);
            f.WizardDataList->addItem(e.Name + QStringLiteral("データ　(") +
                                      QString::number(e.Part) + QLatin1Char(':') +
                                      QString::fromUtf8(partName) + QLatin1Char(')'));
        }
        f.ShowModal(MainWindowForm::InstanceIfLoaded());
        // Closed from its frame, the form is gone: a cancel.
        WizListForm* after = InstanceIfLoaded();
        if (!after || !after->Result || after->SelectedPosition < 0 ||
            after->SelectedPosition >= count)
            return false;
        at = size_t(after->SelectedPosition);
    }
    const WizardDataEntry& e = Docs().WizList.Entries[at];
    part = e.Part;
    wizardId = e.WizardId;
    name = e.Name;
    program = e.Program;
    return true;
}

} // namespace tessaline
