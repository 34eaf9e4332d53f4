// "リンクファイルの設定": the link files of the selected part, files that open with their
// applications when the part is clicked in walk-through. The list is the dialog's working copy,
// written to the part's model on OK.
#pragma once

#include <qtforms/Form.h>

#include <QString>

#include <cstdint>

class QListWidget;
class QPushButton;

namespace tessaline {

class Run_ObjectRelSetForm : public Form, public DefaultInstance<Run_ObjectRelSetForm> {
public:
    Run_ObjectRelSetForm();
    // Shows the dialog modally for the selected part.
    static void ShowModal();
    // Lists the stored paths, trimmed.
    void Mdl_ObjectFrmSet();

    void ADDCmd_Click();
    void DELCmd_Click();
    void RunCmd_Click();
    void OKCmd_Click();
    void CancelCmd_Click();

    QListWidget* FileList = nullptr;
    QPushButton* ADDCmd = nullptr;
    QPushButton* DELCmd = nullptr;
    QPushButton* RunCmd = nullptr;
    QPushButton* OKCmd = nullptr;
    QPushButton* CancelCmd = nullptr;
    int32_t LinkModel = -1, LinkAttribute = -1, LinkCount = 0;

protected:
    void CreateControls() override;
    void Form_Load() override;
    void Form_QueryUnload(int16_t& Cancel, int16_t UnloadMode) override;

private:
    void OpenSelectedLinkFile();
};

} // namespace tessaline
