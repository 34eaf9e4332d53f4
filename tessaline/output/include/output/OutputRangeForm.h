// The range list of the elevation output: the stored ranges with a preview of the one in focus,
// New, Edit, Delete and Print, and the register page where the range just set up gets its name.
// It closes with a command that the output-range editor carries out.
#pragma once

#include <qtforms/ControlArray.h>
#include <qtforms/Form.h>

#include <cstdint>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace tessaline {

class OutPutRange;

class OutputRangeForm : public Form, public DefaultInstance<OutputRangeForm> {
public:
    OutputRangeForm();

    // Page 0 the list, 1 the register page; sub-mode 1 selects the target range in the list.
    // The command the dialog closed with (OutPutRange::RangeListCommand).
    static int32_t Execute(QWidget* owner, int32_t page, int32_t subMode);

    int32_t Command() const { return command_; }
    int32_t Page() const { return page_; }
    void ShowPage(int32_t page, int32_t subMode);
    // Sizes the window and places every control as the layout has it.
    void ArrangeControls();
    bool RegisterRange();

    void NewCmd_Click();
    void EditCmd_Click();
    void OutputCmd_Click();
    void DeleteCmd_Click();
    void RegistCmd_Click();
    void BackCmd_Click(int16_t index);
    void CancelCmd_Click(int16_t index);
    void RangeNameList_Click();

    ControlArray<QWidget> BasePicture{QStringLiteral("BasePicture")};
    ControlArray<QLabel> RangeLabel{QStringLiteral("RangeLabel")};
    ControlArray<QLabel> RegistMessage{QStringLiteral("RegistMessage")};
    QListWidget* RangeNameList = nullptr;
    QLineEdit* RangeNameText = nullptr;
    QLabel* PreviewPicture = nullptr;
    QPushButton* NewCmd = nullptr;
    QPushButton* EditCmd = nullptr;
    QPushButton* DeleteCmd = nullptr;
    QPushButton* OutputCmd = nullptr;
    QPushButton* RegistCmd = nullptr;
    ControlArray<QPushButton> BackCmd{QStringLiteral("BackCmd")};
    ControlArray<QPushButton> CancelCmd{QStringLiteral("CancelCmd")};

protected:
    void CreateControls() override;
    void Form_Activate() override;
    void Form_QueryUnload(int16_t& Cancel, int16_t UnloadMode) override;

private:
    void FillRangeList();
    void UpdateButtons();
    void DrawPreviewFile(const QString& path);
    void ClearPreview();
    int32_t FocusRow() const;
    // The line that Edit and Output act on: the one selected line, which need not hold the
    // focus (Ctrl with a click takes the selection off a line and leaves the focus on it).
    int32_t ChosenRow() const;
    void Finish(int32_t command);
    int32_t command_ = 0, page_ = 0;
};

} // namespace tessaline
