// Pal_NameForm: adds a palette folder (a new tab), changes a tab's caption or deletes a folder
// with all it holds; the caption file "tabname.txt" of a palette folder. Dir_NewForm asks for
// the name of a new folder under a given one and creates it.
#pragma once

#include <qtforms/Form.h>

#include <QString>

#include <cstdint>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace controls {
class FolderList;
}

namespace tessaline {

class FileUtilClass;

class Pal_NameForm : public Form, public DefaultInstance<Pal_NameForm> {
public:
    // Execute's answer when an unexpected error ended the dialog.
    static constexpr int16_t kNoResult = -1;

    Pal_NameForm();
    ~Pal_NameForm() override;
    // mode 1 add, 2 caption, 3 delete; 1 after OK, 0 after cancel, kNoResult after an error.
    static int16_t Execute(int16_t mode, const QString& folder);
    // The parent and the last element of a path split at its last separator; with a trailing
    // separator the parent is the path without it and name is left as it was. False when the
    // path has no separator at all.
    static bool SplitName(const QString& path, QString& name, QString& parent);
    // The caption of the folder's "tabname.txt": the first field of its first line; a missing or
    // empty file is the empty caption.
    static QString GetTabName(const QString& folder);
    // Writes the caption as the only line of the folder's "tabname.txt" (system code page);
    // false when it cannot be written in that code page or at all.
    static bool SetTabName(const QString& folder, const QString& caption);
    // Deletes the folder with everything below it; links are removed, never followed.
    static void ClearFiles(const QString& folder);
    // "NNuser" for the first NN (01..99) that begins no entry of the parent; 99 when all do.
    static QString SetNewDirName(const QString& parent);

    QComboBox* Drive = nullptr;
    controls::FolderList* DirView = nullptr;
    QLabel* directoryText = nullptr;
    QLineEdit* DirName = nullptr;
    QLineEdit* TabName = nullptr;
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;

    void OKButton_Click();
    void CancelButton_Click();
    void ChangeDrive(const QString& drive);
    // The path label's text for a folder: over 21 characters, shortened around its tail.
    static QString ShortPath(const QString& path);

protected:
    void CreateControls() override;
    void Form_Unload(int16_t& Cancel) override;

private:
    int16_t RunDialog(int16_t mode, const QString& folder);
    void Prepare(int16_t mode, const QString& parent, const QString& name);
    bool SetFolder(const QString& folder);
    void DirView_Change();

    int16_t result_ = 0;
    QString lastDrive_, lastFolder_;
    // The drive the tree stands on, made when the dialog loads and released when it unloads.
    std::unique_ptr<FileUtilClass> drive_;
};

class Dir_NewForm : public Form, public DefaultInstance<Dir_NewForm> {
public:
    Dir_NewForm();
    // The name of the folder made under parent; empty after cancel or when it cannot be made.
    static QString Execute(const QString& parent);

    QLineEdit* NewName = nullptr;
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;

    void OKButton_Click();
    void CancelButton_Click();

protected:
    void CreateControls() override;

private:
    QString parent_;
    int16_t result_ = 0;
};

} // namespace tessaline
