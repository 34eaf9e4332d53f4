/*
 * Runs the program's file dialogs and remembers where they were last used. The plain open and save
 * dialogs go through clsGetOpenFile, and those that pass through Run keep their last folder in the
 * shell state. The model, image, movie, DXF and QWB dialogs come from kxfile and work on byte
 * buffers; several of them keep their folder and options in the registry. In these calls the path
 * argument is often both input and output: a proposal or start folder goes in, the chosen file
 * comes out. The INI readers share one current settings file, which must be set first.
 */
#include "shell/Etc_File.h"

#include "shell/KxRegistClass.h"
#include "shell/QW_PROC.h"
#include "shell/QW_UTIL.h"
#include "shell/QW_UTIL_reg.h"
#include "shell/RegText.h"
#include "shell/ShellState.h"
#include "shell/UserStore.h"
#include "shell/clsCommonDialog.h"
#include "shell/globals.h"
#include "shell/qw_main/settings.h"

#include <kx3d/kx3d.h>
#include <kxfile/kxfile.h>
#include <qtforms/rt_error.h>
#include <qtforms/rt_msgbox.h>
#include <qtforms/rt_trap.h>
#include <tlos/acp.h>
#include <tlos/msgbox.h>
#include <tlos/paths.h>
#include <tlos/profile.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QWidget>

#include <cmath>
#include <cstring>
#include <vector>

namespace tessaline::Etc_File {

// The folders the file dialogs remember from one choice to the next, and the settings file
// that keeps them.
struct FileDialogValues {
    QString script, sketchUp, reportMaster, general, sound, program;
    // The file the INI readers work on; it is no dialog folder but is reset together with them.
    QString profileFile;
};

namespace {
// The name and comment limit of the model, DXF and render-data dialogs, and the name limit of
// the image and movie dialogs (without its NUL), in bytes of the system code page.
constexpr int32_t kDialogNameBytes = 256;
constexpr int32_t kRequestNameBytes = 260;
using Folders = FileDialogValues;
Folders& Remembered() {
    return Made(Shell().FileDialogs);
}
QString& ProfileFile() {
    return Remembered().profileFile;
}

// An empty folder stays empty: with a separator added, it would name the root.
QString WithSeparator(const QString& folder) {
    return folder.isEmpty() || folder.endsWith(u'/') || folder.endsWith(u'\\') ? folder
                                                                               : folder + u'/';
}

// Finds the top-level widget behind a native window handle. A zero handle, or one that matches no
// widget, falls back to the active window, which is null when the program has none.
QWidget* Owner(intptr_t owner) {
    if (owner != 0)
        for (QWidget* w : QApplication::topLevelWidgets())
            if (static_cast<intptr_t>(w->internalWinId()) == owner)
                return w;
    return QApplication::activeWindow();
}

// Shows the open or the save dialog of `d` (its own settings made) over the owner; true, with
// the chosen path in `fileName`, when one was chosen. A cancel, a failed dialog or an error on
// the way all answer false and leave no error behind.
bool ShowFileDialog(clsGetOpenFile& d, bool save, QString& fileName) {
    bool chosen = false;
    rt::IgnoreErrors([&] {
        // An error left from earlier work would otherwise be taken for a failure of this dialog in
        // the test below.
        rt::Err.Clear();
        if (save)
            d.ShowSave();
        else
            d.ShowOpen();
        // CancelError is set in Prepare, so a cancel shows up here as an error number and the file
        // name is left alone.
        if (rt::Err.Number == 0 && d.ExtendedError() == 0) {
            fileName = d.FileName;
            chosen = true;
        }
    });
    // Clears the number that a cancel leaves, so the caller's own error checks don't see it.
    rt::Err.Clear();
    return chosen;
}

// The common course of the plain dialogs: start in the remembered folder, show the dialog and
// remember the folder of the choice. The answer is 1 for a choice and 0 otherwise, with `path`
// unchanged on 0. `flags` and `initial` count only for opening, `defaultExt` only for saving.
int16_t Run(intptr_t owner, QString& remembered, const QString& start, const QString& title,
            const QString& filter, const QString& initial, int32_t flags, bool save,
            const QString& defaultExt, QString& path) {
    // `start` serves until the first successful choice; after that the remembered folder wins.
    if (remembered.isEmpty())
        remembered = start;
    // Saving proposes the caller's path, while opening shows a pattern such as *.qws in the name
    // field.
    QString name = save ? path : initial;
    const bool chosen = save ? ShowSaveDialog(owner, remembered, title, name, filter, defaultExt)
                             : ShowOpenDialog(owner, remembered, title, name, filter, flags);
    if (!chosen)
        return 0;
    path = name;
    // Choosing /home/u/plans/a.qws, for example, makes /home/u/plans the next start folder.
    remembered = GetParentFolder(name);
    return 1;
}

QString Documents() {
    return Shell().PersonalDir;
}

// Gives the folder of the light sets, creating it when needed. Error 75 is raised when the data
// folder is unknown or the folder cannot be made, so both light dialogs can fail before they are
// shown.
QString LightFolder() {
    const QString data = KxRegist().DataDir();
    // The user's light sets: the user's copy where the data folder is not the user's to write.
    const QString folder = data.isEmpty() ? data : UserFolderOf(data + QStringLiteral("Light"));
    // The test for an empty data folder comes first, so that mkpath is not tried on an empty path.
    if (data.isEmpty() || (!QFileInfo(folder).isDir() && !QDir().mkpath(folder)))
        throw rt::Error(75, QStringLiteral("Path/File access error"));
    return folder;
}

// The buffer a kxfile dialog of the given limit reads and writes: the text cut at a NUL that is
// not its first character, filled up with NULs to the limit (a longer text stays whole).
std::vector<char> DialogBuffer(const QString& text, int32_t limit = kDialogNameBytes) {
    const std::string bytes = CutAtNul(text).toStdString();
    // The size is the larger of the text with its NUL and the bytes kxfile needs for the limit.
    // The copy below therefore fits even for a text beyond the limit, and a NUL always follows it.
    std::vector<char> buf(
        std::max<std::size_t>(bytes.size() + 1, static_cast<std::size_t>(KxFileBufferBytes(limit))),
        '\0');
    std::memcpy(buf.data(), bytes.data(), bytes.size());
    return buf;
}
// The text before the buffer's first NUL.
QString BufferText(const std::vector<char>& buf) {
    // strnlen stops at the buffer's end, so a buffer that was filled without a NUL is not read
    // past its size.
    return QString::fromUtf8(buf.data(), static_cast<qsizetype>(strnlen(buf.data(), buf.size())));
}

// Makes root 1 the default for the registry calls that follow. It has to be constructed before
// Kxi_RegOpenKey, as the open is what uses the default.
class RootOne {
public:
    RootOne() { Kxi_RegSetDefaultRoot(1); }
};
} // namespace

// Also empties the settings file path, so the INI readers give their defaults until SetProfileFile
// is called again.
void ResetRememberedFolders() {
    Remembered() = Folders{};
}

namespace {
// The wrapper with what both runners give it: a cancel leaves its error number, and the dialog
// opens in the middle of the screen.
void Prepare(clsGetOpenFile& d, intptr_t owner, const QString& folder, const QString& title,
             const QString& fileName, const QString& filter, int32_t flags) {
    d.CancelError = true;
    d.HWND = Owner(owner);
    d.InitDir = folder;
    d.FileName = fileName;
    d.Filter = filter;
    d.flags = flags;
    d.DialogTitle = title;
    // The hook moves the dialog to the middle of the screen.
    d.lpHook = QW_PROC::ProcAddress(&QW_PROC::CenterDialogHook);
}
} // namespace

// `fileName` goes in as the proposal or pattern and changes only when the answer is true.
bool ShowOpenDialog(intptr_t owner, const QString& folder, const QString& title, QString& fileName,
                    const QString& filter, int32_t flags) {
    clsGetOpenFile d;
    Prepare(d, owner, folder, title, fileName, filter, flags);
    return ShowFileDialog(d, false, fileName);
}

// The flags are fixed to kSaveFlags here, so a caller chooses only the default extension.
bool ShowSaveDialog(intptr_t owner, const QString& folder, const QString& title, QString& fileName,
                    const QString& filter, const QString& defaultExt) {
    clsGetOpenFile d;
    Prepare(d, owner, folder, title, fileName, filter, kSaveFlags);
    d.DefaultExt = defaultExt;
    return ShowFileDialog(d, true, fileName);
}

int16_t OpenScriptFileDialog(intptr_t owner, QString& path) {
    return Run(owner, Remembered().script, Documents(), QStringLiteral("スクリプトを開く"),
               QStringLiteral("スクリプトファイル(*.qws) | *.qws"), QStringLiteral("*.qws"),
               kOpenMustExist, false, QString(), path);
}
int16_t OpenSketchUpFileDialog(intptr_t owner, QString& path) {
    return Run(owner, Remembered().sketchUp, Documents(), QStringLiteral("SketchUpファイルを開く"),
               QStringLiteral("SketchUpファイル(*.skp) | *.skp"), QStringLiteral("*.skp"),
               kOpenMustExist, false, QString(), path);
}
// Starts in the light folder each time and remembers nothing, unlike the dialogs that go through
// Run. `path` is only written, and only after a choice.
int16_t OpenLightSettingsFile(intptr_t owner, QString& path) {
    QString folder = LightFolder();
    QString name = QStringLiteral("*.klt");
    if (!ShowOpenDialog(owner, folder, QStringLiteral("光源設定の読み込み"), name,
                        QStringLiteral("光源設定記録ファイル(*.klt) | *.klt"), kOpenMustExist))
        return 0;
    path = name;
    return 1;
}
// The incoming `path` is the proposed name; a cancel leaves it as it was.
int16_t SaveLightSettingsFile(intptr_t owner, QString& path) {
    QString folder = LightFolder();
    QString name = path;
    if (!ShowSaveDialog(owner, folder, QStringLiteral("光源設定の登録"), name,
                        QStringLiteral("光源設定記録ファイル(*.klt) | *.klt"),
                        QStringLiteral("klt")))
        return 0;
    path = name;
    return 1;
}
// The sample folder is the start only until a master has been chosen; it is worked out on each
// call all the same.
int16_t OpenReportMasterDialog(intptr_t owner, QString& path) {
    // The data folder's sample folder as it is named on disk ("SAMPLE" as installed).
    const QString samples = QString::fromStdString(
        platform::ResolveCase((KxRegist().DataDir() + QStringLiteral("sample")).toStdString()));
    return Run(owner, Remembered().reportMaster, samples, QStringLiteral("帳票マスター選択"),
               QStringLiteral("エクセルファイル(*.xls) | *.xls"), QStringLiteral("*.xls"),
               kOpenNotValidated, false, QString(), path);
}
// Shares its remembered folder with SelectAnyFileDialog, so a choice in one moves the start of the
// other.
int16_t SaveTextFileDialog(intptr_t owner, QString& path) {
    return Run(owner, Remembered().general, Documents(), QStringLiteral("ファイルを保存"),
               QStringLiteral("すべてのファイル(*.*) | *.*"), QString(), kSaveFlags, true,
               QStringLiteral("txt"), path);
}
int16_t SelectAnyFileDialog(intptr_t owner, QString& path) {
    return Run(owner, Remembered().general, Documents(), QStringLiteral("ファイル選択"),
               QStringLiteral("すべてのファイル(*.*) | *.*"), QStringLiteral("*.*"),
               kOpenNotValidated, false, QString(), path);
}
int16_t SelectWaveFileDialog(intptr_t owner, QString& path) {
    return Run(owner, Remembered().sound, Documents(), QStringLiteral("効果音ファイル選択"),
               QStringLiteral("Wavファイル(*.wav) | *.wav"), QStringLiteral("*.wav"),
               kOpenNotValidated, false, QString(), path);
}
int16_t SelectExeFileDialog(intptr_t owner, QString& path) {
    return Run(owner, Remembered().program, Documents(), QStringLiteral("ファイル選択"),
               QStringLiteral("実行ファイル(*.exe) | *.exe"), QStringLiteral("*.exe"),
               kOpenNotValidated, false, QString(), path);
}

QString GetParentFolder(const QString& path) {
    int i = static_cast<int>(path.size()) - 1;
    while (i >= 0 && path[i] != u'/' && path[i] != u'\\')
        --i;
    if (i < 0)
        return QString(); // no folder part
    QString folder = path.left(i);
    // A root keeps its separator. For /a.txt the cut leaves nothing and the result is "/"; for
    // C:\a.txt it leaves "C:", which alone would mean the drive's current folder, so the result is
    // C:\.
    if (folder.isEmpty() || folder.endsWith(u':'))
        folder += path[i];
    return folder;
}

// `extension` comes without its dot: k3d gives 無題.k3d in the documents folder. A path that is
// already set is returned as it is, whatever its extension.
QString GetDefaultSavePath(const QString& path, const QString& extension) {
    if (!path.isEmpty())
        return path;
    return WithSeparator(Documents()) + QStringLiteral("無題.") + extension;
}

// A text that begins with a NUL becomes empty; one without a NUL is returned whole.
QString CutAtNul(const QString& text) {
    const qsizetype i = text.indexOf(QChar(0));
    return i < 0 ? text : text.left(i);
}

// Applies to the INI readers here until it is called again. LoadVideoOptions calls it too, so code
// that reads another file should set that file just before reading.
void SetProfileFile(const QString& path) {
    ProfileFile() = path;
}

// An empty section or key is passed as null, which in the Windows call asks for the list of
// sections or of keys. The test then means "has any section" or "has any key".
bool IniEntryExists(const QString& section, const QString& key) {
    if (ProfileFile().isEmpty())
        return false;
    const std::string file = QFile::encodeName(ProfileFile()).toStdString();
    char buf[512] = {};
    const std::string s = section.toStdString(), k = key.toStdString();
    const uint32_t n = platform::GetPrivateProfileString(section.isEmpty() ? nullptr : s.c_str(),
                                                         key.isEmpty() ? nullptr : k.c_str(), "",
                                                         buf, sizeof buf, file.c_str());
    // The length is what is tested, so an entry that is present but has no value counts as
    // missing.
    return n > 0;
}

int32_t IniGetInt(const QString& section, const QString& key, int32_t def) {
    if (ProfileFile().isEmpty())
        return def;
    return platform::IniGetInt(QFile::encodeName(ProfileFile()).toStdString(),
                               section.toStdString(), key.toStdString(), def);
}

QString IniGetString(const QString& section, const QString& key, const QString& def) {
    if (ProfileFile().isEmpty())
        return def;
    return QString::fromStdString(
        platform::IniGetString(QFile::encodeName(ProfileFile()).toStdString(),
                               section.toStdString(), key.toStdString(), def.toStdString(), 512));
}

// Shows the model save dialog with name and comment. Mode 3 registers a favourite and starts in
// the user's parts folder, mode 2 saves the current level, and other modes save under a name.
// `path` and `comment` change only when the result is 1.
int16_t GetSaveModelFileName(int16_t mode, intptr_t owner, const QString& picture, QString& path,
                             QString& comment) {
    const QString proposed = GetDefaultSavePath(path, QStringLiteral("k3d"));
    const QString folder =
        mode == 3 ? UserFolderOf(KxRegist().DataDir() + QStringLiteral("PARTS/Zore/99MYPRTS"))
                  : GetParentFolder(proposed);
    std::vector<char> name = DialogBuffer(proposed), text = DialogBuffer(comment);
    const QString title = mode == 3   ? QStringLiteral("お気に入りに登録")
                          : mode == 2 ? QStringLiteral("現在の階層を保存")
                                      : QStringLiteral("名前を付けて保存");
    // The dialog runs as if the model were free, whoever holds it.
    const int16_t kept = Shell().BusyFlag;
    SetBusyFlag(0);
    // The temporary byte arrays live until the end of this statement, so their pointers stay valid
    // while the dialog runs.
    const int32_t r = Kxi_GetSaveFileName(
        owner, title.toUtf8().constData(), folder.toUtf8().constData(), name.data(),
        kDialogNameBytes, text.data(), kDialogNameBytes, picture.toUtf8().constData());
    // The flag is put back before the result is looked at, so a cancel restores it as well.
    SetBusyFlag(kept);
    if (r == 1) {
        path = BufferText(name);
        comment = BufferText(text);
    }
    return static_cast<int16_t>(r);
}

// The short form for callers without use for the extra values: they start at 0 and what the dialog
// gives back for them is dropped.
int32_t SaveImageAs(intptr_t owner, QString& path, const QString& picture, int32_t& rendererKind,
                    int32_t& width, int32_t& height, int32_t leastWidth, int32_t leastHeight) {
    int32_t extra1 = 0, extra2 = 0, options = 0;
    return GetImageSaveFileName(owner, path, picture, extra1, rendererKind, width, height,
                                leastWidth, leastHeight, options, extra2, 0);
}

// Asks for the file, size and renderer of an image. `path` goes in as the start folder and comes
// out as the chosen file. With a result other than 1, size and renderer stay as passed, but `path`
// and `options` may already have been filled in, so they should be used only after a 1.
int32_t GetImageSaveFileName(intptr_t owner, QString& path, const QString& picture, int32_t& extra1,
                             int32_t& rendererKind, int32_t& width, int32_t& height,
                             int32_t leastWidth, int32_t leastHeight, int32_t& options,
                             int32_t& extra2, int32_t last) {
    if (path.isEmpty())
        MainWindow::RegGetLatestFilePath(QStringLiteral("ImageDir"), path);
    if (path.isEmpty())
        path = QW_UTIL::GetSpecialFolderPath(0, 0x27);
    if (path.isEmpty())
        path = Documents();
    {
        RootOne root;
        const int32_t key = Kxi_RegOpenKey("Environment");
        int32_t always = 0;
        QW_UTIL::GetRegLong(key, QStringLiteral("PrnAlwaysOpenGL"), always, 0);
        // Bit 0 of `options` mirrors the stored setting. It is only added here: a stored 0 does
        // not clear a bit the caller has set.
        if (always != 0)
            options |= 1;
        Kxi_RegCloseKey(key);
    }
    // The current size counts as a minimum too, so the limits offered below never fall under it.
    leastWidth = std::max(leastWidth, width);
    leastHeight = std::max(leastHeight, height);
    // The request keeps bare pointers into these strings, so they must outlive the dialog call.
    const std::string title = "イメージ保存", folder = path.toStdString(),
                      pic = picture.toStdString();
    // One more than the limit, because kRequestNameBytes leaves out the NUL.
    std::vector<char> name = DialogBuffer(QStringLiteral("無題"), kRequestNameBytes + 1);
    KxImageSaveRequest request{title.c_str(), folder.c_str(), name.data(), kRequestNameBytes,
                               pic.c_str(),   extra1,         extra2,      width,
                               height,        options,        {0, 0}};
    std::vector<KxRendererEntry> list;
    // Kinds 2 and 3 are both offered as DirectX, and the entry keeps the caller's own kind. With
    // any other kind the list holds OpenGL alone.
    if (rendererKind == 2 || rendererKind == 3) {
        KxRendererEntry e{};
        std::strcpy(e.name, "DirectX");
        e.kind = rendererKind;
        // For a least width of 1600 the limit becomes 1600; for 800 it stays at 1024.
        e.maxWidth = std::max(1024, leastWidth);
        e.maxHeight = std::max(768, leastHeight);
        list.push_back(e);
    }
    KxRendererEntry gl{};
    std::strcpy(gl.name, "OpenGL");
    gl.kind = 1;
    gl.maxWidth = gl.maxHeight = 3200;
    list.push_back(gl);
    // Position in `list`, not a renderer kind: 0 is DirectX when that was added, otherwise OpenGL.
    int32_t selected = 0;
    const int32_t r = Kxi_GetImageSaveFileNameEx(
        owner, &request, list.data(), static_cast<int32_t>(list.size()), &selected, last);
    if (r != 1)
        return r;
    path = BufferText(name);
    // A position outside the list leaves the caller's renderer as it was.
    if (selected >= 0 && selected < static_cast<int32_t>(list.size()))
        rendererKind = list[static_cast<std::size_t>(selected)].kind;
    width = request.width;
    height = request.height;
    options = request.options;
    extra1 = request.extra1;
    extra2 = request.extra2;
    {
        RootOne root;
        const int32_t key = Kxi_RegOpenKey("Environment");
        // Stored only after an accepted dialog, so a cancel does not change the setting.
        Kxi_RegSetValueLong(key, "PrnAlwaysOpenGL", options & 1);
        Kxi_RegCloseKey(key);
    }
    MainWindow::RegSetLatestFilePath(QStringLiteral("ImageDir"), GetParentFolder(path));
    return 1;
}

namespace {
// Shared by both DXF calls; a null `extended` chooses the dialog without the seven extra values.
// The four import options are loaded from the registry first, so whatever the caller put in them
// is replaced.
int16_t DxfOpen(intptr_t owner, QString& path, int32_t& face, int32_t& poly, int32_t& mesh,
                int32_t& unit, int32_t* extended) {
    MainWindow::RegGetLatestFilePath(QStringLiteral("3DDXFDir"), path);
    if (path.isEmpty())
        path = Documents();
    GetDxfImportOptions(face, poly, mesh, unit);
    std::vector<char> name = DialogBuffer(QString());
    const std::string title = "3次元DXFを読み込む";
    const std::string folder = path.toStdString();
    int32_t r;
    if (extended) {
        const int32_t start[7] = {0, 90, 0, 0, 0, 0, 1};
        // Overwrites the caller's array with the start values, so it must have room for seven
        // numbers and need not be set beforehand.
        std::memcpy(extended, start, sizeof start);
        r = Kxi_GetDXFOpenFileNameEx(owner, title.c_str(), folder.c_str(), name.data(),
                                     kDialogNameBytes, &face, &poly, &mesh, &unit, extended);
    } else {
        r = Kxi_GetDXFOpenFileName(owner, title.c_str(), folder.c_str(), name.data(),
                                   kDialogNameBytes, &face, &poly, &mesh, &unit);
    }
    if (r != 1) {
        // Until here `path` held the start folder, which must not be taken for a chosen file.
        path.clear();
        return static_cast<int16_t>(r);
    }
    path = BufferText(name);
    // The options are kept only after a file was chosen; a cancelled dialog leaves the stored ones
    // alone.
    SetDxfImportOptions(face, poly, mesh, unit);
    MainWindow::RegSetLatestFilePath(QStringLiteral("3DDXFDir"), GetParentFolder(path));
    return 1;
}
} // namespace

int16_t GetDxfOpenFileName(intptr_t owner, QString& path, int32_t& face, int32_t& poly,
                           int32_t& mesh, int32_t& unit) {
    return DxfOpen(owner, path, face, poly, mesh, unit, nullptr);
}

int16_t GetDxfOpenFileNameEx(intptr_t owner, QString& path, int32_t& face, int32_t& poly,
                             int32_t& mesh, int32_t& unit, int32_t extended[7]) {
    return DxfOpen(owner, path, face, poly, mesh, unit, extended);
}

// Opens the key without choosing root 1 first, as SetDxfImportOptions does too. The two must stay
// alike, or the values would be written in one place and read from another.
void GetDxfImportOptions(int32_t& face, int32_t& poly, int32_t& mesh, int32_t& unit) {
    const int32_t key = Kxi_RegOpenKey("Environment");
    QW_UTIL::GetRegLong(key, QStringLiteral("DxfFace"), face, 1);
    QW_UTIL::GetRegLong(key, QStringLiteral("DxfPoly"), poly, 1);
    QW_UTIL::GetRegLong(key, QStringLiteral("DxfMesh"), mesh, 1);
    QW_UTIL::GetRegLong(key, QStringLiteral("DxfUnit"), unit, 1);
    Kxi_RegCloseKey(key);
}

// The answer is true whatever the registry calls report.
bool SetDxfImportOptions(int32_t face, int32_t poly, int32_t mesh, int32_t unit) {
    const int32_t key = Kxi_RegOpenKey("Environment");
    Kxi_RegSetValueLong(key, "DxfFace", face);
    Kxi_RegSetValueLong(key, "DxfPoly", poly);
    Kxi_RegSetValueLong(key, "DxfMesh", mesh);
    Kxi_RegSetValueLong(key, "DxfUnit", unit);
    Kxi_RegCloseKey(key);
    return true;
}

int16_t GetQwbSaveFileName(intptr_t owner, QString& path, int32_t& showResult) {
    const QString proposed = path.isEmpty() ? QStringLiteral("無題.qwb") : path;
    // The limit counts bytes in the system code page, not characters: 無題.qwb takes 8 bytes in code
    // page 932. Exactly 256 bytes still pass. The check comes before `path` is cleared, so the
    // caller's name survives the error.
    if (acp::EncodedLength(CutAtNul(proposed).toStdString()) > kDialogNameBytes)
        throw rt::Error(5, QStringLiteral("Invalid procedure call or argument"));
    path.clear();
    MainWindow::RegGetLatestFilePath(QStringLiteral("QWBDir"), path);
    if (path.isEmpty())
        path = Documents();
    std::vector<char> name = DialogBuffer(proposed);
    // Any result but 0 counts as a choice here and is passed on to the caller, while the other
    // kxfile dialogs accept only 1.
    const int32_t r = Kxi_GetQwbSaveFileName(owner, "ファイルを保存", path.toUtf8().constData(),
                                             name.data(), kDialogNameBytes, &showResult);
    if (r == 0)
        return 0;
    path = BufferText(name);
    MainWindow::RegSetLatestFilePath(QStringLiteral("QWBDir"), GetParentFolder(path));
    return static_cast<int16_t>(r);
}

// Fills the list of video formats from sections Option0, Option1 and so on of wmvOption.ini in the
// program folder, and gives its length. The list is never empty, as built-in formats stand in when
// the file gives none.
int32_t LoadVideoOptions(std::vector<VideoOption>& list) {
    list.clear();
    const QString file = KxRegist().ProgramDir() + QStringLiteral("wmvOption.ini");
    SetProfileFile(file);
    if (QFileInfo::exists(file) &&
        IniEntryExists(QStringLiteral("WmvOption"), QStringLiteral("OptionNum"))) {
        const int32_t count =
            IniGetInt(QStringLiteral("WmvOption"), QStringLiteral("OptionNum"), 0);
        // At most 256 sections are read, whatever number the file states. A section that is
        // missing still adds an entry, with an empty title and zeros.
        for (int32_t i = 0; i < count && i < 256; ++i) {
            const QString section = QStringLiteral("Option") + QString::number(i);
            VideoOption o;
            o.title = IniGetString(section, QStringLiteral("Title"), QString());
            // Shortens the title to 127 bytes in the system code page by dropping characters from
            // the end, so a double-byte character is not cut in half. A title of 64 double-byte
            // characters has 128 bytes and loses one character, which leaves 126.
            while (acp::Encode(o.title.toStdString()).size() > 127)
                o.title.chop(1);
            o.width = IniGetInt(section, QStringLiteral("Width"), 0);
            o.height = IniGetInt(section, QStringLiteral("Height"), 0);
            o.optionId = IniGetInt(section, QStringLiteral("OptionID"), 0);
            o.bitRate = IniGetInt(section, QStringLiteral("Bitrate"), 0);
            list.push_back(o);
        }
    }
    // Covers a missing file, a missing OptionNum and a count of 0 or less.
    if (list.empty())
        list = {
            {QStringLiteral("高品質(大きさ:1280x720、ビットレート:6.03Mbps)"), 0, 1280, 720,
             6000000},
            {QStringLiteral("ワイド(大きさ:720x480、ビットレート:2.99Mbps)"), 0, 720, 480, 3000000},
            {QStringLiteral("標準(大きさ:640x480、ビットレート:2.99Mbps)"), 0, 640, 480, 3000000},
            {QStringLiteral("WEB向け(大きさ:320x240、ビットレート:1.69Mbps)"), 0, 320, 240,
             1700000},
            {QStringLiteral("メール向け(大きさ:320x240、ビットレート:291.02Kbps)"), 0, 320, 240,
             300000},
        };
    return static_cast<int32_t>(list.size());
}

// Uses the same root and key as SaveVideoSaveSettings; the two have to be changed together.
void LoadVideoSaveSettings(int32_t& type, int32_t& option) {
    RootOne root;
    const int32_t key = Kxi_RegOpenKey("Environment");
    QW_UTIL::GetRegLong(key, QStringLiteral("VideoSaveType"), type, 1);
    QW_UTIL::GetRegLong(key, QStringLiteral("VideoSaveOption"), option, 2);
    Kxi_RegCloseKey(key);
}

void SaveVideoSaveSettings(int32_t type, int32_t option) {
    RootOne root;
    const int32_t key = Kxi_RegOpenKey("Environment");
    Kxi_RegSetValueLong(key, "VideoSaveType", type);
    Kxi_RegSetValueLong(key, "VideoSaveOption", option);
    Kxi_RegCloseKey(key);
}

namespace {
// Finds the panel by its object name, so renaming the widget would make this answer false. The
// first match decides, and a panel inside a hidden window counts as not visible.
bool WalkPaletteVisible() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* panel = w->findChild<QWidget*>(QStringLiteral("WalkPalettePanel")))
            return panel->isVisible();
    return false;
}
} // namespace

// Asks for the movie's file, path, time range and size. Success gives 1 plus the chosen save type,
// so the caller learns the type from the result; with no path defined the answer is 0, and a
// dialog that ends otherwise passes on its own result. The outputs other than `path` and
// `walkPath` are written only on success.
int16_t GetMovieSaveFileName(intptr_t owner, QString& path, int16_t& walkPath, float& start,
                             float& end, int32_t& framesPerSecond, int16_t& width, int16_t& height,
                             int32_t& output) {
    std::vector<VideoOption> options;
    LoadVideoOptions(options);
    MainWindow::RegGetLatestFilePath(QStringLiteral("MovieDir"), path);
    if (path.isEmpty()) {
        const QString videos = QW_UTIL::GetSpecialFolderPath(0, 0x0E);
        // The videos folder is used only if it exists; otherwise the documents folder serves as
        // the start.
        path = !videos.isEmpty() && QFileInfo(videos).isDir() ? videos : Documents();
    }
    // The number of paths is announced before the first one is added in the loop below.
    Kxi_SetAVIDialogPathNum(Kxi_GetPathNum());
    char name[260] = {};
    int32_t view = Kxi_GetViewNameTop(2, name);
    if (view < 0) {
        rt::MsgBox(QStringLiteral("軌跡が定義されていないので、ビデオ出力できません。"),
                   platform::MB_CANCELTRYCONTINUE | platform::MB_ICONSTOP, QStringLiteral("確認"));
        return 0;
    }
    int32_t lastEnd = 0;
    // Walks the views of kind 2 until a negative number marks the end. The counter stops the loop
    // if the list should never end.
    for (int guard = 0; view >= 0 && guard < 100000; ++guard) {
        // Makes sure the name ends inside the buffer before it is passed on.
        name[sizeof name - 1] = '\0';
        double seconds = 0;
        Kxi_GetPathTime(view, &seconds);
        // The dialog counts in tenths of a second. A path of 12.37 seconds gives 123.7, so the
        // length shown is 124 and the end used below is 123.
        const auto length = static_cast<int32_t>(std::nearbyint(seconds * 10));
        // The end may not pass the path's own length, so it is cut, not rounded.
        lastEnd = static_cast<int32_t>(std::floor(seconds * 10));
        Kxi_AddAVIDialogPathInfo(name, view, length, 0, length);
        // A negative `walkPath` means no choice yet, and the first path found is taken.
        if (walkPath < 0)
            walkPath = static_cast<int16_t>(view);
        view = Kxi_GetViewNameNext(2, name);
    }
    int32_t type = 1, option = 2;
    LoadVideoSaveSettings(type, option);
    std::vector<KxVideoOption> list(options.size());
    for (std::size_t i = 0; i < options.size(); ++i) {
        // Starting from zeros and copying at most the array's size less one keeps a NUL after each
        // title.
        list[i] = KxVideoOption{};
        const std::string t = options[i].title.toStdString();
        std::memcpy(list[i].title, t.data(), std::min(t.size(), sizeof list[i].title - 1));
        list[i].optionId = options[i].optionId;
        list[i].width = options[i].width;
        list[i].height = options[i].height;
        list[i].bitRate = options[i].bitRate;
    }
    const std::string title = "動画ファイル出力";
    // Title, folder and name buffer are passed as pointers in the request, so they have to stay in
    // place until the dialog returns.
    const std::string folder = path.toStdString();
    std::vector<char> buffer = DialogBuffer(QStringLiteral("無題"), kRequestNameBytes + 1);
    KxVideoSaveRequest request{title.c_str(),
                               folder.c_str(),
                               buffer.data(),
                               kRequestNameBytes,
                               WalkPaletteVisible() ? walkPath : 0,
                               0,
                               width,
                               height,
                               0,
                               lastEnd,
                               15,
                               type,
                               0,
                               {0, 0}};
    // Starts as the stored option and is overwritten by the dialog; it is stored again only after
    // success.
    int32_t chosen = option;
    const int32_t r = Kxi_GetVideoSaveFileName(owner, &request, list.data(),
                                               static_cast<int32_t>(list.size()), &chosen, 0);
    if (r != 1) {
        // Removes the start folder, so that the caller does not take it for a chosen file.
        path.clear();
        return static_cast<int16_t>(r);
    }
    path = BufferText(buffer);
    // Back from tenths to seconds: 123 becomes 12.3.
    start = request.start / 10.0f;
    end = request.end / 10.0f;
    framesPerSecond = request.framesPerSecond;
    walkPath = static_cast<int16_t>(request.walkPath);
    output = request.output;
    width = static_cast<int16_t>(request.width);
    height = static_cast<int16_t>(request.height);
    // For AVI files both sides are rounded up to a multiple of 4: 641 becomes 644, while 640
    // stays. The caller may therefore get a slightly larger size than the one entered.
    if (path.endsWith(QStringLiteral(".avi"), Qt::CaseInsensitive)) {
        width = static_cast<int16_t>((width + 3) / 4 * 4);
        height = static_cast<int16_t>((height + 3) / 4 * 4);
    }
    MainWindow::RegSetLatestFilePath(QStringLiteral("MovieDir"), GetParentFolder(path));
    SaveVideoSaveSettings(request.saveType, chosen);
    return static_cast<int16_t>(1 + request.saveType);
}

} // namespace tessaline::Etc_File

// Placed here because FileDialogValues is defined in this source, and delete needs the complete
// type to destroy its strings.
template <>
void tessaline::StateDeleter<tessaline::Etc_File::FileDialogValues>::operator()(
    tessaline::Etc_File::FileDialogValues* p) const {
    delete p;
}
