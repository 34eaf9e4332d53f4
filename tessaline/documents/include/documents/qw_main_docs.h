// QW_MAIN: the recent-file lists, the autosave, the fatal-error handler and the shell services
// around documents (jump list, mail, associated programs, search paths, listed file copies).
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

namespace tessaline::QW_MAIN {

void AddRecentFile(bool automatic, const QString& path, const QDateTime& savedAt);
void BuildRecentFilesMenu();
// Removes the save temporaries that saves of this user killed mid-way left in the folders of the
// recent files and in the autosave folder.
void RemoveStaleSaveTemporaries();

// Writes one autosave copy when one is due.
void Kxb_AutoSave();
// One idle tick of the main timer (a minute): counts and, when due, saves.
void AutoSaveIdleTick();
// The autosave folder ("TESSALUXTEMP" in the engine's per-user data folder).
QString AutoSaveFolder();
// When the model has unsaved changes, writes the copy an end without a person keeps: a dated
// autosave, which the next start after an abnormal end lists. False when none was written.
bool WriteRecoveryCopy();
// Removes from the autosave folder what autosaves of this user killed mid-way left: their
// temporaries and pictures under a copy's name with no model behind them (unless `listed`
// names them), never a file whose writer still holds its lock.
void RemoveStaleAutoSaveFiles(const QStringList& listed);
// Drops from the list of autosaves the entries whose file is gone and those naming a file an
// earlier entry names, keeping the others in their order.
void CheckAutoSaveList();

[[noreturn]] void HandleFatalError(const QString& place);
int32_t ShowFatalErrorMessage(int32_t number, const QString& description, const QString& place);

void RegisterJumpList();
void AddToJumpList(const QString& path);
bool JumpListAvailable();
bool SendMailWithFile(int32_t window, QString& attachment, QString& subject, QString& body,
                      QString& address, QString& name);
QString UrlEncodeByEngine(const QString& text);
QString ExchangeKana(const QString& text);

void OpenWithAssociatedApp(const QString& path);
void LoadSearchPaths();
int32_t CopyListedFiles(const QString& folder, const QString& listFile);

namespace detail {
QDateTime CurrentTime();
// Kept in the documents folder's state (documents/DocumentsState.h).
struct QwMainDocsValues {
    // The local clock of the autosave and the recent files; tests replace it.
    std::function<QDateTime()> Now;
    // Starts a program or opens a document; tests replace them.
    std::function<bool(const QString& program, const QStringList& args)> StartProgram;
    std::function<bool(const QString& document)> ShellOpen;
};
} // namespace detail

} // namespace tessaline::QW_MAIN
