// The twelve exports: each builds its dialog, gives it its inputs, runs it, acts on the result
// (the move exports copy, delete and clear attributes) and answers. No exception leaves.
#include "dlgkit/dlgkit.h"

#include "dlgkit/CAboutDlg.h"
#include "dlgkit/CDlgkitpreDlg.h"
#include "dlgkit/CFileMoveDialog.h"
#include "dlgkit/CSampleVidiviDlg.h"
#include "dlgkit/DlgkitApp.h"
#include "dlgkit/SystemOpenDialog.h"
#include "dlgkit/file_ops.h"
#include "dlgkit/helpers.h"
#include "dlgkit/mdMoveRoomSetDialog.h"

#include <tlos/dynlib.h>

#include <QApplication>
#include <QFileInfo>

#include <cstring>

namespace {

using namespace dlgkit;

// A null C string becomes a null QString, so isEmpty() covers both a missing and an empty
// argument.
QString Text(const char* s) {
    return s ? QString::fromUtf8(s) : QString();
}

// Writes the text and its NUL within the capacity; a text that does not fit is not written.
bool PutOut(char* buffer, int32_t capacity, const QString& text) {
    // Sizes are UTF-8 bytes, not characters: "abc" needs a capacity of 4, and two Japanese
    // characters of three bytes each need 7. The buffer must have passed BufferOk, since even a
    // refusal writes one byte.
    const QByteArray bytes = text.toUtf8();
    if (bytes.size() + 1 > capacity) {
        buffer[0] = '\0';
        return false;
    }
    std::memcpy(buffer, bytes.constData(), std::size_t(bytes.size()));
    buffer[bytes.size()] = '\0';
    return true;
}

// Makes PutOut's test without touching the buffer, so that PartsMove can ask before it copies a
// file.
bool Fits(int32_t capacity, const QString& text) {
    return text.toUtf8().size() + 1 <= capacity;
}

bool BufferOk(char* buffer, int32_t capacity) {
    return buffer && capacity > 0;
}

// Wraps the body of an export: an exception becomes 0, the same answer as a cancel. The buffer
// then keeps whatever the body had written before the throw.
template <class F> int32_t Guard(F f) noexcept {
    // Dialogs need the caller's application object; without one nothing can be shown.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return 0;
    try {
        return f();
    } catch (...) {
        return 0;
    }
}

// Shows the library's own open dialog and answers 1 with the path, or 0 with an emptied buffer
// after a cancel or a path too long for it. A null key or an empty title leaves the dialog's own
// setting as it is. The caller must have checked the buffer.
int32_t OwnOpen(char* path, int32_t capacity, const QString& folder, const QString& title,
                const QString* key) {
    CDlgkitpreDlg d;
    if (key)
        d.SetRegistryKey(*key);
    d.m_InitialFolder = folder;
    if (!title.isEmpty())
        d.m_Title = title;
    if (d.DoModal() == classlib::IDOK && PutOut(path, capacity, d.m_ChosenPath))
        return 1;
    path[0] = '\0';
    return 0;
}

// The parts move exports share their first steps; `tag` names them in the log.
int32_t PartsMove(int32_t copy, const char* source, char* path, int32_t capacity,
                  const QString& title, const char* registryKey, bool titled) {
    // Set ahead of the first WriteLog, which finds its registry switch through this key.
    SetLoggingKey(Text(registryKey));
    if (!registryKey || !BufferOk(path, capacity))
        return 0;
    const QString tag = titled ? QStringLiteral("CasarelPartsMoveTDialogEx DoModalのあと")
                               : QStringLiteral("CasarelPartsMoveDialogEx DoModalのあと");
    // Only the untitled form puts a space between the tag and the step number, so the two forms
    // must build their log texts differently.
    const QString sep = titled ? QString() : QStringLiteral(" ");
    CFileMoveDialog d;
    d.SetRegistryKey(Text(registryKey));
    d.SetCopyMode(copy);
    d.m_SourcePath = Text(source);
    d.m_Title = title;
    if (d.DoModal() != classlib::IDOK) {
        path[0] = '\0';
        if (titled) {
            WriteLog(tag + QStringLiteral("14"));
        } else {
            WriteLog(tag + QStringLiteral(" 7"));
            WriteLog(QStringLiteral("CasarelPartsMoveDialogEx DoModal end"));
        }
        return 0;
    }
    WriteLog(tag);
    const QString src = d.m_SourcePath, dst = d.m_DestinationPath;
    // A destination the caller could not be told of is not made: the caller would lose track
    // of the part.
    if (!Fits(capacity, dst) || !CopyFileNoOverwrite(src, dst)) {
        // Nothing was moved: the caller is told so and the source stays as it was.
        path[0] = '\0';
        return 0;
    }
    WriteLog(tag + sep + QStringLiteral("1"));
    // A move is a copy followed by a delete; in this order a whole part is on disk at each step.
    if (!d.IsCopyMode()) {
        WriteLog(tag + sep + QStringLiteral("2"));
        QFile::remove(src);
    }
    WriteLog(tag + sep + QStringLiteral("3"));
    SetNormalAttributes(dst);
    WriteLog(tag + sep + QStringLiteral("4"));
    if (!titled) {
        WriteLog(tag + QStringLiteral(" 5"));
        // Fits made the same test before the copy, so the path goes out whole here.
        const bool ok = PutOut(path, capacity, dst);
        WriteLog(tag + QStringLiteral(" 6"));
        return ok ? 1 : 0;
    }
    WriteLog(tag + QStringLiteral("5"));
    WriteLog(src);
    QString partner;
    // After a move src is already gone. That does no harm, because GetPartnerFile takes only the
    // name from it and looks on disk for the partner alone.
    if (GetPartnerFile(src, partner) == 1) {
        WriteLog(tag + QStringLiteral("6"));
        WriteLog(partner);
        const SplitPathParts p = SplitPath(dst);
        // The partner takes the side opposite to the destination's: a part moved to /q/gateR.zrd
        // gets its partner at /q/gateL.ZRD, with the extension in upper case because SplitPath
        // gives it so.
        const QChar side = SideOfTitle(p.title) == 2 ? u'L' : u'R';
        const QString dstPartner =
            p.folder + u'/' + p.title.left(p.title.size() - 1) + side + u'.' + p.ext;
        WriteLog(tag + QStringLiteral("7"));
        const bool copied = CopyFileNoOverwrite(partner, dstPartner);
        WriteLog(tag + QStringLiteral("8"));
        // A partner that could not be copied, for example because its target exists, stays where
        // it is, and the answer still depends on the main part alone.
        if (copied) {
            if (!d.IsCopyMode()) {
                WriteLog(tag + QStringLiteral("9"));
                QFile::remove(partner);
            }
            WriteLog(tag + QStringLiteral("10"));
            SetNormalAttributes(dstPartner);
            WriteLog(tag + QStringLiteral("11"));
        }
    }
    WriteLog(tag + QStringLiteral("12"));
    return PutOut(path, capacity, dst) ? 1 : 0;
}

} // namespace

DLGKIT_API int32_t CasarelAboutDialog(const char* graphicsLibrary) {
    // The plain exports forward to their Ex forms, which hold the checks and the Guard.
    return CasarelAboutDialogEx(graphicsLibrary, kDefaultRegistryKey, kDefaultProductCode,
                                kDefaultTitle, 0);
}

DLGKIT_API int32_t CasarelAboutDialogEx(const char* graphicsLibrary, const char* registryKey,
                                        const char* productCode, const char* title,
                                        int32_t iconKind) {
    return Guard([&]() -> int32_t {
        CAboutDlg d;
        // The code's length is counted in UTF-16 units after decoding, so three Japanese
        // characters pass although they take nine bytes.
        if (!registryKey || !productCode || QString::fromUtf8(productCode).size() != 3)
            return 0;
        d.m_RegistryKey = Text(registryKey);
        d.m_ProductCode = Text(productCode);
        d.m_Title = Text(title);
        d.m_IconKind = iconKind;
        d.m_GraphicsLibrary = Text(graphicsLibrary);
        return d.DoModal() == classlib::IDOK ? 1 : 0;
    });
}

DLGKIT_API int32_t CasarelOpenDialog(char* path, int32_t capacity, const char* folder) {
    return CasarelOpenDialogEx(path, capacity, folder, kDefaultRegistryKey);
}

// Uses Qt's dialog unless the environment turns it off, and then the library's own one, the only
// branch here that needs a registry key. A cancel leaves the buffer alone in the first case and
// empties it in the second.
DLGKIT_API int32_t CasarelOpenDialogEx(char* path, int32_t capacity, const char* folder,
                                       const char* registryKey) {
    return Guard([&]() -> int32_t {
        if (!BufferOk(path, capacity))
            return 0;
        QString start = Text(folder);
        if (start.isEmpty())
            start = DocumentsFolder();
        if (!SystemFileDialogAvailable()) {
            if (!registryKey)
                return 0;
            const QString key = Text(registryKey);
            return OwnOpen(path, capacity, start, QString(), &key);
        }
        QString chosen;
        if (RunSystemOpenDialog(start, chosen) != 1)
            return 0; // the caller's buffer stays as it was
        if (!PutOut(path, capacity, chosen))
            return 0;
        return 1;
    });
}

DLGKIT_API int32_t CasarelOpenTDialog(char* path, int32_t capacity, const char* folder,
                                      const char* title) {
    return CasarelOpenTDialogEx(path, capacity, folder, title, kDefaultRegistryKey);
}

// An empty folder is handed on as it is, without the fallback to DocumentsFolder that
// CasarelOpenDialogEx has.
DLGKIT_API int32_t CasarelOpenTDialogEx(char* path, int32_t capacity, const char* folder,
                                        const char* title, const char*) {
    return Guard([&]() -> int32_t {
        if (!BufferOk(path, capacity))
            return 0;
        return OwnOpen(path, capacity, Text(folder), Text(title), nullptr);
    });
}

DLGKIT_API int32_t CasarelPartsMoveDialog(int32_t copy, const char* source, char* path,
                                          int32_t capacity) {
    return CasarelPartsMoveDialogEx(copy, source, path, capacity, kDefaultRegistryKey);
}

DLGKIT_API int32_t CasarelPartsMoveDialogEx(int32_t copy, const char* source, char* path,
                                            int32_t capacity, const char* registryKey) {
    return Guard([&] {
        return PartsMove(copy, source, path, capacity, QString(), registryKey, false);
    });
}

DLGKIT_API int32_t CasarelPartsMoveTDialog(int32_t copy, const char* source, char* path,
                                           int32_t capacity, const char* title) {
    return CasarelPartsMoveTDialogEx(copy, source, path, capacity, title, kDefaultRegistryKey);
}

DLGKIT_API int32_t CasarelPartsMoveTDialogEx(int32_t copy, const char* source, char* path,
                                             int32_t capacity, const char* title,
                                             const char* registryKey) {
    return Guard([&] {
        return PartsMove(copy, source, path, capacity, Text(title), registryKey, true);
    });
}

// Copies or moves one file to the place chosen in the dialog. No path goes back to the caller, and
// 0 stands alike for a cancel, a failed copy and an exception.
DLGKIT_API int32_t CasarelRoomSetMoveTDialogEx(int32_t copy, const char* source,
                                               const char* title) {
    return Guard([&]() -> int32_t {
        mdMoveRoomSetDialog d;
        d.SetCopyMode(copy);
        d.m_SourcePath = Text(source);
        d.m_Title = Text(title);
        if (d.DoModal() != classlib::IDOK)
            return 0;
        if (!CopyFileNoOverwrite(d.m_SourcePath, d.m_DestinationPath))
            return 0;
        // The delete waits for the copy: CopyFileNoOverwrite refuses a destination that exists,
        // and the source must then survive.
        if (!d.IsCopyMode())
            QFile::remove(d.m_SourcePath);
        SetNormalAttributes(d.m_DestinationPath);
        return 1;
    });
}

DLGKIT_API int32_t CasarelSampleVidiviDialogEx(char* path, int32_t capacity, const char* folder,
                                               const char* registryKey) {
    return Guard([&]() -> int32_t {
        if (!BufferOk(path, capacity))
            return 0;
        CSampleVidiviDlg d;
        // A null key returns before the buffer is touched, while a cancel or a path that does not
        // fit empties it.
        if (!registryKey)
            return 0;
        d.SetRegistryKey(Text(registryKey));
        d.m_InitialFolder = Text(folder);
        if (d.DoModal() == classlib::IDOK && PutOut(path, capacity, d.m_ChosenPath))
            return 1;
        path[0] = '\0';
        return 0;
    });
}

// Fixes a number for each export. A program that binds by ordinal would reach another function if
// two were exchanged, so existing numbers must stay and a new export takes 13.
TL_ORDINAL_TABLE(TL_ORDINAL(1, CasarelAboutDialog), TL_ORDINAL(2, CasarelAboutDialogEx),
                 TL_ORDINAL(3, CasarelOpenDialog), TL_ORDINAL(4, CasarelOpenDialogEx),
                 TL_ORDINAL(5, CasarelOpenTDialog), TL_ORDINAL(6, CasarelOpenTDialogEx),
                 TL_ORDINAL(7, CasarelPartsMoveDialog), TL_ORDINAL(8, CasarelPartsMoveDialogEx),
                 TL_ORDINAL(9, CasarelPartsMoveTDialog), TL_ORDINAL(10, CasarelPartsMoveTDialogEx),
                 TL_ORDINAL(11, CasarelRoomSetMoveTDialogEx),
                 TL_ORDINAL(12, CasarelSampleVidiviDialogEx));
