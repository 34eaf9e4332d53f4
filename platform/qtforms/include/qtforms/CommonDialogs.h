// The open, save, folder, colour, font and print dialogs behind one seam. Production shows Qt's
// own (non-native) dialogs through ui::RunModal; a test installs a responder that answers.
// Filters keep the callers' "description|pattern|...||" text and are converted here; file
// patterns match any letter case ("*.k3d" finds "A.K3D").
#pragma once

#include "qtforms/Seam.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <vector>

class QPrinter;
class QWidget;

namespace ui {

enum class CommonDialogKind { Open, Save, Folder, Colour, Print, Font };

struct CommonDialogRequest {
    CommonDialogKind kind = CommonDialogKind::Open;
    QWidget* owner = nullptr;
    QString title;
    QString initialDir;
    QString fileName;    // initial name (file dialogs) or folder (folder dialog)
    QString prompt;      // folder dialog: the text above the folders ("\r\n" breaks a line)
    QString filter;      // "desc|pattern|desc|pattern||" (or NULs for the bars); patterns may be "*.bmp;*.jpg"
    int filterIndex = 1; // 1-based
    QString defaultExt;  // without the dot
    bool multiSelect = false;
    bool fileMustExist = false;
    bool overwritePrompt = false;
    // File dialogs: called with the dialog each time it is shown (the caller's placement hook).
    std::function<void(QWidget&)> shownHook;
    int32_t colour = 0;                 // &HBBGGRR, initial colour
    std::vector<int32_t> customColours; // set before the colour dialog opens, when given
    QPrinter* printer = nullptr;        // the print dialog configures it (a local one if null)
    int fromPage = 0, toPage = 0, minPage = 0, maxPage = 0, copies = 1;
    // The print dialog's PD_ flags (range chosen, parts offered, collate); -1: Qt's own defaults.
    int32_t printFlags = -1;
    QString fontName; // the font dialog's face, size in points and styles, in and out
    int fontSize = 0;
    bool bold = false, italic = false, underline = false, strikeOut = false;
};

struct CommonDialogReply {
    bool accepted = false;
    QStringList paths; // the chosen files, or the folder, or the print dialog's PDF file
    int filterIndex = 1;
    int32_t colour = 0;
    int fromPage = 0, toPage = 0, minPage = 0, maxPage = 0, copies = 1;
    QString fontName;
    int fontSize = 0;
    bool bold = false, italic = false, underline = false, strikeOut = false;
};

using CommonDialogResponder = std::function<CommonDialogReply(const CommonDialogRequest&)>;

CommonDialogReply ShowCommonDialog(const CommonDialogRequest& request);

// The production presenter: Qt's dialogs, through ui::RunModal.
CommonDialogReply ShowQtCommonDialog(const CommonDialogRequest& request);

// The process-wide presenter (null: Qt's dialogs). The Qt test main installs a strict one.
void SetCommonDialogPresenter(CommonDialogResponder presenter);

SeamSlots<CommonDialogResponder>& CommonDialogSlots();
using ScopedCommonDialogResponder = ScopedResponder<CommonDialogResponder, &CommonDialogSlots>;

// The filter as Qt name filters ("BMP (*.[bB][mM][pP])"), in order.
QStringList QtNameFilters(const QString& filter);
// A wildcard pattern that matches any letter case: "*.k3d" → "*.[kK]3[dD]".
QString AnyCasePattern(const QString& pattern);

} // namespace ui
