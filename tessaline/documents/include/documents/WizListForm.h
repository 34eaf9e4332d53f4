// WizListForm: the model's wizard data, one entry per wizard id (the first part met that
// carries it), which the re-edit and the hand-off values pick from; with several entries the
// form "ウィザードデータ一覧" lets the user choose the one to re-edit.
#pragma once

#include <qtforms/Form.h>

#include <QString>

#include <cstdint>
#include <vector>

class QLabel;
class QListWidget;
class QPushButton;

namespace tessaline {

struct WizardDataEntry {
    int32_t Part = -1, WizardId = 0;
    QString Name, Program;
};

class WizListForm : public Form, public DefaultInstance<WizListForm> {
public:
    WizListForm();

    // Rebuilds the list from the model; the count. Ids the engine's table has no name for are
    // not listed.
    static int32_t LoadWizardDataList();
    // The part at that position of the rebuilt list, -1 outside it.
    static int32_t GetWizardPartsIndex(int32_t position);
    // The entry to re-edit: the only one at once, or the one the user picks when there are
    // several. False when there is none or the user cancels.
    static bool GetEditWizardInfo(int32_t& part, int32_t& wizardId, QString& name,
                                  QString& program);

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QListWidget* WizardDataList = nullptr;
    QPushButton* OKCmd = nullptr;
    QPushButton* CancelCmd = nullptr;
    int32_t SelectedPosition = -1;
    bool Result = false;

    void WizardDataList_Click();
    void OKCmd_Click();
    void CancelCmd_Click();

protected:
    void CreateControls() override;
};

// The wizard data list's values.
struct WizListFormValues {
    // The list as last rebuilt.
    std::vector<WizardDataEntry> Entries;
};

} // namespace tessaline
