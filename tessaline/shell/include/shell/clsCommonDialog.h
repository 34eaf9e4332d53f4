// The system's common dialogs with the property interface of a forms common-dialog control:
// clsCommonDialog shows the colour chooser, the font chooser (through the engine), the printer
// dialog and help; clsGetOpenFile the open and save dialogs. Both block while their dialog is
// open and keep their properties between calls; truth values read -1 and 0.
#pragma once

#include <QString>

#include <cstdint>

class QWidget;

namespace tessaline {

class clsCommonDialog {
public:
    // Action codes.
    static constexpr int16_t kColor = 3, kFont = 4, kPrinter = 5, kHelp = 6;
    static constexpr int32_t kHelpQuit = 2; // HELP_QUIT: closes help, opens nothing
    // Colour dialog flag: the dialog starts on `color` (without it, on black).
    static constexpr int32_t CC_RGBINIT = 0x1;

    bool ShowColor();
    bool ShowFont();
    bool ShowPrinter();
    void ShowHelp();

    int16_t Action() const { return action_; }
    int32_t APIReturn() const { return apiReturn_; }
    int32_t ExtendedError() const { return extendedError_; }

    // Properties, read and written as stored.
    bool CancelError = false;
    int32_t color = 0; // &HBBGGRR
    int32_t Copies = 1, FromPage = 0, ToPage = 0, min = 0, max = 0;
    QString DefaultExt, DialogTitle, FileName, FileTitle, Filter, InitDir;
    int16_t FilterIndex = 0;
    int32_t MaxFileSize = 260;
    int32_t flags = 0;
    QString FontName;
    int32_t FontSize = 0;
    bool FontBold = false, FontItalic = false, FontUnderline = false, FontStrikethru = false;
    int32_t hdc = 0;
    int32_t HelpCommand = 0;
    QString HelpFile, HelpContext, HelpKey;
    void* Object = nullptr;
    QWidget* Owner = nullptr;
    bool PrinterDefault = false;

    // Text up to its first NUL; the filter with bars as NULs and a closing NUL; characters of a
    // byte array up to its first 0 byte.
    static QString TrimAtNull(const QString& text);
    static QString ConvertFilter(const QString& filter);
    static QString BytesToString(const QByteArray& bytes);

private:
    int16_t action_ = 0;
    int32_t apiReturn_ = 0;
    int32_t extendedError_ = 0;
};

class clsGetOpenFile {
public:
    static constexpr int32_t OFN_OVERWRITEPROMPT = 0x2, OFN_HIDEREADONLY = 0x4,
                             OFN_NOCHANGEDIR = 0x8, OFN_ENABLEHOOK = 0x20,
                             OFN_NOVALIDATE = 0x100, OFN_ALLOWMULTISELECT = 0x200,
                             OFN_PATHMUSTEXIST = 0x800, OFN_FILEMUSTEXIST = 0x1000,
                             OFN_EXPLORER = 0x80000, OFN_LONGNAMES = 0x200000,
                             OFN_ENABLESIZING = 0x800000;
    // The error number a cancelled dialog leaves with CancelError set.
    static constexpr int32_t kCancelErrorNumber = 32755;
    // The extended error of a chosen name longer than the file buffer (FNERR_BUFFERTOOSMALL).
    static constexpr int32_t kBufferTooSmall = 0x3003;

    void ShowOpen() { ShowFileDialog(1); }
    void ShowSave() { ShowFileDialog(2); }
    static QString ConvertFilter(const QString& filter) { return clsCommonDialog::ConvertFilter(filter); }

    // Write-only properties.
    QWidget* HWND = nullptr;
    bool CancelError = false;
    QString InitDir;
    // Called with the dialog when it is shown, while flags hold OFN_ENABLEHOOK.
    void (*lpHook)(QWidget& dialog) = nullptr;
    // Read and write.
    QString Filter;
    int16_t FilterIndex = 1;
    QString FileName, FileTitle, DefaultExt, DialogTitle;
    int32_t flags = 0;
    int32_t MaxFileSize = 260;
    // Read only.
    const QString& DirectoryName() const { return directoryName_; }
    int32_t ExtendedError() const { return extendedError_; }

    // The file buffer's size for the current MaxFileSize: at least 260 characters.
    int32_t FileBufferSize() const { return MaxFileSize <= 260 ? 260 : MaxFileSize; }

private:
    void ShowFileDialog(int kind);
    QString directoryName_;
    int32_t extendedError_ = 0;
};

} // namespace tessaline
