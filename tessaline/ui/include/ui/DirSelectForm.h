// DirSelectForm: the main program's modal folder picker. Each call takes the start folder
// (in and out) and the restrict flag; it returns 1 after the OK button, 0 otherwise, and
// leaves the tree's folder in the start-folder argument in either case, in its own letter case
// (on a file system that tells case apart, another case would name another folder).
#pragma once

#include <qtforms/Form.h>

#include <QString>

#include <cstdint>

class QFrame;
class QLabel;
class QPushButton;

namespace controls {
class FolderList;
}

namespace tessaline {

// A long path shortened to its tail: the first three characters (the drive), "..." and the end
// from the first separator among the last 17 characters (the last character alone when none is).
QString PathTail(const QString& path);

class DirSelectForm : public Form, public DefaultInstance<DirSelectForm> {
public:
    DirSelectForm();
    // "追加(&A)": an existing folder, as the tree gives it.
    static int32_t GetDir(QString& path, int32_t flag);
    // "変更(&C)": with the current-folder line shown.
    static int32_t GetSaveDir(QString& path, int32_t flag);
    // "色ファイルの一括作成": a new folder may be made.
    static int32_t GetSaveDir2(QString& path, int32_t flag);
    // The current-folder line's text: in full below 50 characters, else shortened to its tail.
    static QString ShortPath(const QString& path);

    QFrame* Label3 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* directoryText = nullptr;
    controls::FolderList* DirView = nullptr;
    QPushButton* NewFolder = nullptr;
    QPushButton* OKCmd = nullptr;
    QPushButton* CancelCmd = nullptr;

    void OKCmd_Click();
    void CancelCmd_Click();
    void NewFolder_Click();
    void DirView_Change();

protected:
    void CreateControls() override;
    void Form_Resize() override;

private:
    enum class Call { Dir, SaveDir, SaveDir2 };
    static int32_t Run(Call call, QString& path, int32_t flag);
    void Prepare(Call call);
    void LayOut();
    int RowsBelowTree() const;
    static constexpr int kOpeningWidth = 316, kTreeTop = 32, kOpeningTreeHeight = 200;
    bool currentLine_ = false;
    bool newFolderRow_ = false;
    int32_t result_ = 0;
    int32_t restrict_ = 0;
    QString start_;
    QString lastFolder_;
    bool undoing_ = false;
};

} // namespace tessaline
