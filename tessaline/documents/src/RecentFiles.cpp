// The recent manual saves and autosaves in the registry key "Files" and the File menu.
#include "channel/CommandForm_requests.h"
#include "documents/qw_main_docs.h"
#include "shell/KxRegistClass.h"
#include "shell/MainWindow_menus.h"
#include "shell/QW_UTIL.h"
#include "shell/RegText.h"
#include "shell/ShellState.h"
#include "shell/qw_main/environment.h"

#include <kx3d/kx3d.h>
#include <qtforms/MenuItem.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <vector>

namespace tessaline::QW_MAIN {

namespace {
constexpr int kSlots = 5;
// Builds a value name from a stem and a slot number, such as ManualSaveFile0 up to
// ManualSaveFile4. Slot 0 holds the newest entry.
QString Slot(const char* stem, int n) {
    return QString::fromLatin1(stem) + QString::number(n);
}
} // namespace

namespace {
// A slot names `path` when it holds the path as written, whatever the letter case.
bool Names(const QString& listed, const QString& path) {
    return listed.compare(path, Qt::CaseInsensitive) == 0;
}

// A slot's value trimmed of its blanks; a tab or a full-width space is part of the path.
QString Listed(int32_t key, const QString& name) {
    return EngineRegistry::TrimBlanks(documents::RegGetText(key, name));
}

// The autosave's own copies: a file, not a link, in the autosave folder, named as the autosave
// names them. A slot may name anything (an edited registry, another program), which the
// rotation must not delete.
bool IsOwnAutoSaveCopy(const QString& path) {
    // The pattern is anchored at both ends and is case-sensitive, so a renamed copy with extra
    // text, or one ending in ".k3d", does not match and is kept.
    static const QRegularExpression kCopyName(QStringLiteral(R"(^自動保存_\d{8}_\d{6}\.K3D$)"));
    // canonicalFilePath returns an empty string for a folder that does not exist; the first test
    // below then refuses every path. Resolving both folders makes links and ".." parts compare
    // equal.
    const QString folder = QFileInfo(AutoSaveFolder()).canonicalFilePath();
    const QFileInfo file(path);
    return !folder.isEmpty() && file.isAbsolute() && !file.isSymLink() && file.isFile() &&
           kCopyName.match(file.fileName()).hasMatch() &&
           QFileInfo(file.absolutePath()).canonicalFilePath() == folder;
}
} // namespace

// Puts `path` in slot 0 of the manual or the autosave list. `freed` is the slot whose entry is
// given up: the entries before it each move up by one, and those after it stay where they are.
void AddRecentFile(bool automatic, const QString& path, const QDateTime& savedAt) {
    if (path.contains(QStringLiteral("~qwpriv")))
        return;
    const int32_t key = Kxi_RegOpenKey("Files");
    if (!key)
        return;
    // Three parallel values describe one entry: names[0] holds the path, the other two its date
    // and time. They must shift together, or a path would show another file's time.
    const char* names[3] = {"ManualSaveFile", "ManualSaveDate", "ManualSaveTime"};
    if (automatic) {
        names[0] = "AutoSaveFile";
        names[1] = "AutoSaveDate";
        names[2] = "AutoSaveTime";
    }
    // If nothing below picks another slot, the last one is given up, so a full list loses its
    // oldest entry.
    int freed = kSlots - 1;
    if (automatic) {
        // A path the list already holds moves to the front rather than stand in two slots.
        bool listed = false;
        for (int n = 0; n < kSlots && !listed; ++n)
            if (documents::RegHasValue(key, Slot(names[0], n)) &&
                Names(Listed(key, Slot(names[0], n)), path)) {
                freed = n;
                listed = true;
            }
        const QString last = Slot(names[0], freed);
        // Only an entry that is pushed out takes its file along. A path that merely moves to the
        // front keeps its file, which has just been saved.
        if (!listed && documents::RegHasValue(key, last)) {
            const QString dropped = Listed(key, last);
            if (IsOwnAutoSaveCopy(dropped))
                QFile::remove(dropped);
        }
    } else {
        // Stops at the first empty slot or at the same path. With slots 0 to 2 filled and a new
        // path, freed becomes 3 and slots 2, 1 and 0 move to 3, 2 and 1. Manual saves that drop
        // out of the list are not deleted from disk.
        for (int n = 0; n < kSlots; ++n) {
            const QString name = Slot(names[0], n);
            if (!documents::RegHasValue(key, name) ||
                Names(Listed(key, name), path)) {
                freed = n;
                break;
            }
        }
        AddToJumpList(path);
    }
    // Runs from the highest slot down, so each value is copied before its own slot is overwritten.
    for (int n = freed - 1; n >= 0; --n)
        for (const char* stem : names)
            if (documents::RegHasValue(key, Slot(stem, n)))
                documents::RegSetText(key, Slot(stem, n + 1),
                                 Listed(key, Slot(stem, n)));
    documents::RegSetText(key, Slot(names[0], 0), path);
    documents::RegSetText(key, Slot(names[1], 0), savedAt.toString(QStringLiteral("yyyy/MM/dd")));
    documents::RegSetText(key, Slot(names[2], 0), savedAt.toString(QStringLiteral("HH:mm:ss")));
    Kxi_RegCloseKey(key);
}

// Collects the autosave folder and the folders of all listed files, then has each one cleaned
// once. The listed autosaves are passed on separately to RemoveStaleAutoSaveFiles.
void RemoveStaleSaveTemporaries() {
    QStringList folders{AutoSaveFolder()}, autosaves;
    if (Kxi_RegCheckKey("Files") == 0)
        if (const int32_t key = Kxi_RegOpenKey("Files")) {
            for (const char* stem : {"ManualSaveFile", "AutoSaveFile"})
                for (int n = 0; n < kSlots; ++n) {
                    const QString name = Slot(stem, n);
                    const QString path = documents::RegHasValue(key, name)
                                             ? documents::RegGetText(key, name).trimmed()
                                             : QString();
                    // A relative path would resolve against the current folder, and the cleanup
                    // would then run in an unrelated place.
                    if (QDir::isAbsolutePath(path))
                        folders << QFileInfo(path).absolutePath();
                    // The first letter tells the two stems apart: only AutoSaveFile starts with
                    // 'A'.
                    if (stem[0] == 'A' && !path.isEmpty())
                        autosaves << path;
                }
            Kxi_RegCloseKey(key);
        }
    folders.removeAll(QString());
    folders.removeDuplicates();
    for (const QString& folder : folders)
        CommandForm::RemoveStaleSaveFiles(folder);
    RemoveStaleAutoSaveFiles(autosaves);
}

// Drops autosave entries whose path is blank, whose file is gone or whose path repeats an earlier
// one, and closes the gaps. It changes the registry only, never the files.
void CheckAutoSaveList() {
    if (Kxi_RegCheckKey("Files") != 0)
        return;
    const int32_t key = Kxi_RegOpenKey("Files");
    if (!key)
        return;
    const char* stems[3] = {"AutoSaveFile", "AutoSaveDate", "AutoSaveTime"};
    struct Entry {
        QString values[3];
    };
    std::vector<Entry> kept;
    bool dropped = false;
    for (int n = 0; n < kSlots; ++n) {
        if (!documents::RegHasValue(key, Slot(stems[0], n)))
            continue;
        Entry e;
        for (int v = 0; v < 3; ++v)
            e.values[v] = documents::RegHasValue(key, Slot(stems[v], n))
                              ? documents::RegGetText(key, Slot(stems[v], n)).trimmed()
                              : QString();
        // Compares with the entries already kept, so of two equal paths the one in the lower slot,
        // the newer, survives.
        const bool twice = std::any_of(kept.begin(), kept.end(), [&](const Entry& k) {
            return Names(k.values[0], e.values[0]);
        });
        if (e.values[0].isEmpty() || !QFileInfo(e.values[0]).isFile() || twice)
            dropped = true;
        else
            kept.push_back(e);
    }
    // Rewritten only when an entry went, so a list without a fault stays exactly as it was.
    for (int n = 0; dropped && n < kSlots; ++n)
        for (int v = 0; v < 3; ++v) {
            // With five entries and the file of slot 1 gone, four are kept: slots 0 to 3 are
            // rewritten in order and the three values of slot 4 are deleted.
            if (n < (int)kept.size())
                documents::RegSetText(key, Slot(stems[v], n), kept[n].values[v]);
            else
                Kxi_RegDeleteValue(key, Slot(stems[v], n).toUtf8().constData());
        }
    Kxi_RegCloseKey(key);
}

// Fills menu items that already exist with the listed paths and makes them visible. It creates no
// items and hides none.
void BuildRecentFilesMenu() {
    if (Kxi_RegCheckKey("Files") != 0)
        return;
    const int32_t key = Kxi_RegOpenKey("Files");
    if (!key)
        return;
    struct List {
        const char* value;
        const char* item;
        const char* separator;
    };
    const List lists[2] = {{"ManualSaveFile", "OpenFileName", "separatorSFile"},
                           {"AutoSaveFile", "AutoSaveFile", "separatorAFile"}};
    for (int l = 0; l < 2; ++l) {
        // The autosave list comes second and is shown only while SystemAbend is 2; otherwise the
        // loop ends after the manual saves.
        if (l == 1 && Shell().SystemAbend != 2)
            break;
        bool shown = false;
        for (int16_t n = 0; n < kSlots; ++n) {
            const QString name = Slot(lists[l].value, n);
            if (!documents::RegHasValue(key, name))
                continue;
            const QString item = QString::fromLatin1(lists[l].item);
            if (!MainWindow::HasMenu(item, n))
                continue;
            const QString path = Listed(key, name);
            MenuItem& m = MainWindow::Menu(item, n);
            m.SetCaption(QW_UTIL::ShortenPathForDisplay(path, 30));
            m.SetVisible(true);
            shown = true;
        }
        const QString sep = QString::fromLatin1(lists[l].separator);
        // The separator appears only when at least one item of its list did, so an empty list
        // leaves no stray line.
        if (shown && MainWindow::HasMenu(sep))
            MainWindow::Menu(sep).SetVisible(true);
    }
    Kxi_RegCloseKey(key);
}

} // namespace tessaline::QW_MAIN
