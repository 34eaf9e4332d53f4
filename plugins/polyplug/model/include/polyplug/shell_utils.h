// Opening pages, files and mail through the program the registry associates with an extension
// or a protocol class, with one message per kind of failure; cutting the folder out of a
// chosen path; and the length check of an edit field's text.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace classlib {
class TemplateDialog;
}

namespace polyplug {

// The title of the plug-in's message boxes: the application's name.
const char* MessageTitle();

// Failure codes of the openers: 1 no class for the extension, 2 no open command, 3 out of
// memory or resources, 4 program not found, 5 path not found, 6 damaged program, 7 other.
int ShellOpenByExtension(const std::string& target, const std::string& extension);
int ShellOpenByClass(const std::string& argument, const std::string& className);

// 1 when the program started; 0 after the failure message.
int OpenHtmlPage(const std::string& address);
int OpenTextFile(const std::string& path);
int OpenPdfFile(const std::string& path);
int SendMailTo(const std::string& address);
// The download address that the PDF reader message ends with.
void SetPdfReaderDownloadAddress(std::string address);

// The folder of `path` whose file name starts at `offset`: the separator stays only right after
// a drive letter. Unchanged for a null path, an offset below 2 or a path shorter than 3 bytes.
void SetFolderPart(std::string& out, const char* path, std::uint16_t offset);

// The dialog data exchange of one control: saving or loading, and the text limit of the last
// prepared control when it is an edit control.
struct CDataExchange {
    bool m_bSaveAndValidate = false;
    // The dialog whose controls are exchanged.
    classlib::TemplateDialog* m_pDlg = nullptr;
    std::function<void(int)> m_limitLastEdit;
    // Keeps the dialog open on the control: throws DataExchangeFailure.
    [[noreturn]] void Fail();
};

struct DataExchangeFailure {};

// Saving: a text whose byte length lies outside min … max shows the warning and fails.
// Otherwise the last edit control is limited to max bytes.
void DDV_StringLength(CDataExchange& dx, const std::string& text, int min, int max);

} // namespace polyplug
