/*
 * Runs the colour, font, print, help and file dialogs on the values held in the object's members
 * and writes an accepted choice back to them. Most methods pack the members into a
 * CommonDialogRequest, pass it to ui::ShowCommonDialog and copy the reply. The font takes a longer
 * way: ShowFont hands its values to the engine, whose registered chooser, ChooseFontWithDialog,
 * makes the same dialog call. Help opens a file on the desktop instead. Outcomes are kept in
 * apiReturn_ and extendedError_, though the file dialog sets only the second.
 */
#include "shell/clsCommonDialog.h"

#include <kx3d/kx3d_session.h>
#include <qtforms/CommonDialogs.h>
#include <qtforms/rt_convert.h>
#include <qtforms/rt_error.h>
#include <qtforms/rt_msgbox.h>
#include <qtforms/rt_trap.h>
#include <tlos/msgbox.h>
#include <tlos/process.h>

#include <QDir>
#include <QFileInfo>

#include <array>
#include <cstring>
#include <vector>

namespace tessaline {

namespace {
constexpr int32_t kWhite = 0xFFFFFF;
constexpr int kCustomColours = 16;
// Larger than the 260 bytes the chooser may write back, so its answer fits in ShowFont's buffer.
constexpr int kFontNameBytes = 512;
// What the engine's font call may write back into its name buffer, the terminator included.
constexpr int kEngineFontNameBytes = 260;

// The engine's font chooser: the program's own font dialog behind the dialog seam.
int32_t ChooseFontWithDialog(intptr_t owner, char* fontName, int32_t* bold, int32_t* italic,
                             int32_t* underline, int32_t* strike, int32_t* size) {
    ui::CommonDialogRequest r;
    r.kind = ui::CommonDialogKind::Font;
    r.owner = reinterpret_cast<QWidget*>(owner);
    r.fontName = QString::fromUtf8(fontName);
    r.fontSize = *size;
    // Styles cross the engine call as integers, and only the exact value 1 counts as on.
    r.bold = *bold == 1;
    r.italic = *italic == 1;
    r.underline = *underline == 1;
    r.strikeOut = *strike == 1;
    const ui::CommonDialogReply reply = ui::ShowCommonDialog(r);
    // A cancel leaves before anything is written, so the caller's name, styles and size stay as
    // they were.
    if (!reply.accepted)
        return 0;
    QByteArray name = reply.fontName.toUtf8();
    // Cut whole characters only, so the name stays valid text.
    while (name.size() > kEngineFontNameBytes - 1) {
        // A name of 260 bytes ending in the three-byte character E3 81 82 loses 82 here, then 81
        // as a continuation byte, then the lead byte E3, which leaves 257 bytes.
        name.chop(1);
        while (!name.isEmpty() && (static_cast<unsigned char>(name.back()) & 0xC0) == 0x80)
            name.chop(1);
        if (!name.isEmpty() && static_cast<unsigned char>(name.back()) >= 0xC0)
            name.chop(1);
    }
    // The name is at most 259 bytes by now, so the terminator lands inside the 260 allowed.
    std::memcpy(fontName, name.constData(), static_cast<std::size_t>(name.size()));
    fontName[name.size()] = '\0';
    *bold = reply.bold ? 1 : 0;
    *italic = reply.italic ? 1 : 0;
    *underline = reply.underline ? 1 : 0;
    *strike = reply.strikeOut ? 1 : 0;
    *size = reply.fontSize;
    return 1;
}
} // namespace

// Text without a NUL comes back unchanged; "abc", NUL, "def" gives "abc".
QString clsCommonDialog::TrimAtNull(const QString& text) {
    const qsizetype nul = text.indexOf(QChar(0));
    return nul < 0 ? text : text.left(nul);
}

// Turns a bar-separated filter into a NUL-separated one: "Text|*.txt" becomes "Text", NUL,
// "*.txt", NUL. The closing NUL is added even to an empty filter.
QString clsCommonDialog::ConvertFilter(const QString& filter) {
    QString out = filter;
    out.replace(QLatin1Char('|'), QChar(0));
    out += QChar(0);
    return out;
}

// The cut comes before the decoding, so leftover bytes behind the terminator are not read as
// UTF-8.
QString clsCommonDialog::BytesToString(const QByteArray& bytes) {
    const qsizetype nul = bytes.indexOf('\0');
    return QString::fromUtf8(nul < 0 ? bytes : bytes.left(nul));
}

// Returns true only for an accepted dialog. A cancel or a trapped error leaves color alone, and
// apiReturn_ stays at the 0 set beforehand.
bool clsCommonDialog::ShowColor() {
    action_ = kColor;
    apiReturn_ = 0;
    extendedError_ = 0;
    bool chosen = false;
    rt::TrapAndReport(
        [&] {
            ui::CommonDialogRequest r;
            r.kind = ui::CommonDialogKind::Colour;
            r.owner = Owner;
            // Without CC_RGBINIT the dialog starts from black, whatever color holds.
            r.colour = (flags & CC_RGBINIT) ? color : 0;
            // The user's custom colours are not kept between calls: sixteen white ones each time.
            r.customColours.assign(kCustomColours, kWhite);
            const ui::CommonDialogReply reply = ui::ShowCommonDialog(r);
            apiReturn_ = reply.accepted ? 1 : 0;
            if (reply.accepted) {
                color = reply.colour;
                chosen = true;
            }
        },
        [&](const rt::Error&) { chosen = false; });
    return chosen;
}

bool clsCommonDialog::ShowFont() {
    action_ = kFont;
    std::array<char, kFontNameBytes> name{};
    // At most 511 bytes are copied into the zero-filled array, so a terminator remains behind the
    // name.
    const QByteArray current = FontName.toUtf8().left(kFontNameBytes - 1);
    std::memcpy(name.data(), current.constData(), static_cast<std::size_t>(current.size()));
    int32_t bold = FontBold ? 1 : 0, italic = FontItalic ? 1 : 0;
    int32_t underline = FontUnderline ? 1 : 0, strike = FontStrikethru ? 1 : 0;
    int32_t size = FontSize;
    // The chooser must be registered before Kxi_ChooseFont runs, as that call reaches the
    // program's dialog through it.
    Kxi_SetFontChooser(&ChooseFontWithDialog);
    const int32_t result = Kxi_ChooseFont(reinterpret_cast<intptr_t>(Owner), name.data(),
                                          &bold, &italic, &underline, &strike, &size);
    apiReturn_ = result;
    // Only 1 means a choice was made; the members are updated from the in-out variables in that
    // case alone.
    if (result == 1) {
        FontBold = bold == 1;
        FontItalic = italic == 1;
        FontUnderline = underline == 1;
        FontStrikethru = strike == 1;
        // The size chosen is kept with the name and styles; dropping it would lose the choice.
        FontSize = size;
        // Forces an end inside the buffer, so BytesToString finds a NUL whatever was written back.
        name.back() = '\0';
        FontName = BytesToString(QByteArray(name.data(), kFontNameBytes));
        return true;
    }
    // 0 is a plain cancel; any other value except 1 is kept as the reason for the failure.
    if (result != 0)
        extendedError_ = result;
    return false;
}

// A page number such as 40000 does not fit in 16 bits, so the conversion raises an error, the trap
// catches it and the method returns false with the page members unchanged.
bool clsCommonDialog::ShowPrinter() {
    action_ = kPrinter;
    bool chosen = false;
    rt::TrapAndReport(
        [&] {
            ui::CommonDialogRequest r;
            r.kind = ui::CommonDialogKind::Print;
            r.owner = Owner;
            r.printFlags = flags;
            // The record holds the page numbers and copies as 16-bit values: a larger one fails
            // here, before the dialog opens.
            r.fromPage = rt::CInt(FromPage);
            r.toPage = rt::CInt(ToPage);
            r.minPage = rt::CInt(min);
            r.maxPage = rt::CInt(max);
            r.copies = rt::CInt(Copies);
            const ui::CommonDialogReply reply = ui::ShowCommonDialog(r);
            apiReturn_ = reply.accepted ? 1 : 0;
            // The limits min and max are taken back along with the page range and the copies.
            if (reply.accepted) {
                FromPage = reply.fromPage;
                ToPage = reply.toPage;
                min = reply.minPage;
                max = reply.maxPage;
                Copies = reply.copies;
                chosen = true;
            }
        },
        [&](const rt::Error&) { chosen = false; });
    return chosen;
}

// The outcome is found in apiReturn_. ShellExecuteOpen follows the ShellExecute convention: a
// result above 32 is success and gives 1, anything else gives 0.
void clsCommonDialog::ShowHelp() {
    action_ = kHelp;
    rt::TrapAndReport(
        [&] {
            extendedError_ = 0;
            // A quit request or an empty file name counts as success without opening anything.
            if (HelpCommand == kHelpQuit || HelpFile.isEmpty()) {
                apiReturn_ = 1;
                return;
            }
            // Help files are pages the desktop shows.
            apiReturn_ = platform::ShellExecuteOpen(QDir::cleanPath(HelpFile).toStdString()) > 32 ? 1 : 0;
        },
        [&](const rt::Error&) { apiReturn_ = 0; });
}

// Kind 1 opens and kind 2 saves; another kind only clears the extended error. FileName is both the
// suggested name going in and the result coming out, and a failure leaves it as it was.
void clsGetOpenFile::ShowFileDialog(int kind) {
    extendedError_ = 0;
    if (kind != 1 && kind != 2)
        return;
    rt::TrapAndReport(
        [&] {
            // The size includes the terminator: with n at 260, a path of 259 characters fits and
            // one of 260 fails.
            const int32_t n = FileBufferSize();
            ui::CommonDialogRequest r;
            r.kind = kind == 1 ? ui::CommonDialogKind::Open : ui::CommonDialogKind::Save;
            r.owner = HWND;
            r.title = DialogTitle;
            r.initialDir = InitDir;
            r.fileName = FileName.left(n - 1);
            r.filter = ConvertFilter(Filter);
            r.filterIndex = FilterIndex;
            r.defaultExt = DefaultExt;
            r.multiSelect = (flags & OFN_ALLOWMULTISELECT) != 0;
            // A name that is not validated need not name an existing file.
            r.fileMustExist = (flags & OFN_FILEMUSTEXIST) != 0 && !(flags & OFN_NOVALIDATE);
            r.overwritePrompt = (flags & OFN_OVERWRITEPROMPT) != 0;
            if (lpHook && (flags & OFN_ENABLEHOOK))
                r.shownHook = lpHook;
            // The system's dialog answers a failure as it answers a cancel, with the reason in
            // the extended error.
            auto failed = [&](int32_t extended) {
                // With CancelError set, only the error number is stored; nothing is thrown, so
                // each caller of this lambda must return by itself.
                extendedError_ = extended;
                if (CancelError)
                    rt::Err.Number = kCancelErrorNumber;
            };
            const ui::CommonDialogReply reply = ui::ShowCommonDialog(r);
            // An accepted reply without a path is treated as a cancel, with 0 as the extended
            // error.
            if (!reply.accepted || reply.paths.isEmpty()) {
                failed(0);
                return;
            }
            if (!(flags & OFN_ALLOWMULTISELECT)) {
                const QString path = reply.paths.front();
                const QString title = QFileInfo(path).fileName();
                // A name the buffers cannot hold fails as the system's dialog fails.
                if (path.size() >= n || title.size() >= 260) {
                    failed(kBufferTooSmall);
                    return;
                }
                FileName = path;
                FileTitle = title;
                return;
            }
            if (!(flags & OFN_EXPLORER))
                return;
            // The folder, then each name, separated by NULs.
            const QString folder = QFileInfo(reply.paths.front()).absolutePath();
            // Picking a.txt and b.txt in C:/w gives "C:/w", NUL, "a.txt", NUL, "b.txt". The folder
            // comes from the first path alone, so all the names are taken to lie in it.
            QString list = folder;
            for (const QString& p : reply.paths)
                list += QChar(0) + QFileInfo(p).fileName();
            if (list.size() >= n) {
                failed(kBufferTooSmall);
                return;
            }
            FileName = list;
            directoryName_ = folder;
        },
        [](const rt::Error& e) {
            rt::MsgBox(e.Description(), platform::MB_ICONEXCLAMATION, QStringLiteral("ShowFileDialog"));
        });
}

} // namespace tessaline
