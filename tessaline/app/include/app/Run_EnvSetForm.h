// The program's own file associations for link files: for an extension, the program that opens
// it, kept under "RunObject" of the program's key. Run_EnvSetForm ("ファイルの関連付け") lists
// the system's associations (the class root) merged with the program's and adds, changes and
// deletes the program's; Run_ApliRelSetForm ("ｱﾌﾟﾘｹｰｼｮﾝの設定") picks the program for one
// extension. Add and Change are written when the list closes, however it closes; Delete at once.
#pragma once

#include <qtforms/Form.h>

#include <QString>
#include <QStringList>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace tessaline {

namespace RunAssociations {
// The program path of a class-root open command line, empty when it names no ".EXE". A quoted
// program gives the text between its quotes; otherwise the list cuts before the blank ahead of
// "%1" (or after ".EXE"), the program list always after ".EXE".
QString ProgramPath(const QString& commandLine, bool forAssociationList);
// "ext " (four characters), ten blanks, the path.
QString EntryText(const QString& extension, const QString& path);
QString EntryExtension(const QString& entry);
QString EntryPath(const QString& entry);
} // namespace RunAssociations

class Run_ApliRelSetForm;

class Run_EnvSetForm : public FormT<QDialog>, public DefaultInstance<Run_EnvSetForm> {
public:
    Run_EnvSetForm();
    void ADDCmd_Click();
    void REPCmd_Click();
    void DELCmd_Click();
    void OKCmd_Click();
    // Replaces the entry of the extension or appends one, flagged to be written.
    void SetAssociation(const QString& extension, const QString& path);

    QListWidget* EnvList = nullptr;
    QListWidget* TmpList = nullptr;
    QPushButton* ADDCmd = nullptr;
    QPushButton* REPCmd = nullptr;
    QPushButton* DELCmd = nullptr;
    QPushButton* OKCmd = nullptr;

protected:
    void CreateControls() override;
    void Form_Load() override;
    void Form_QueryUnload(int16_t& Cancel, int16_t UnloadMode) override;
    void Form_Unload(int16_t& Cancel) override;

private:
    void ShowApplicationForm(const QString& extension);
    void AddEntry(const QString& text, const QString& flag);
};

class Run_ApliRelSetForm : public FormT<QDialog> {
public:
    explicit Run_ApliRelSetForm(Run_EnvSetForm& list);
    void ApliList_Click();
    void ApliNameText_Changed();
    void ExtText_Change();
    void ExtText_LostFocus();
    void RefaCmd_Click();
    void OKCmd_Click();
    void CancelCmd_Click();

    QLineEdit* ExtText = nullptr;
    QLineEdit* ApliNameText = nullptr;
    QListWidget* ApliList = nullptr;
    QLabel* TmpLabel = nullptr;
    QPushButton* OKCmd = nullptr;
    QPushButton* CancelCmd = nullptr;
    QPushButton* RefaCmd = nullptr;
    QStringList AppNames, AppPaths;

protected:
    void CreateControls() override;
    void Form_Load() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Run_EnvSetForm& list_;
};

namespace MainWindow {
// Settings menu "*ファイルの関連付け(&O)...": the association dialog, modal, without owner.
void ObjectRelEnvMenu_Click();
} // namespace MainWindow

} // namespace tessaline
