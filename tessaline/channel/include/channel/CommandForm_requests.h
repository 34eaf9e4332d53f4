// The command channel's local requests: a command fills the request fields, shows the
// processing form, and reads the result afterwards: 3 opens a model, 5 saves one, 8 saves at
// exit. Without the floor-plan program they run on this program's own engine.
#pragma once

#include "channel/CommandForm.h"
#include "channel/AppState.h"
#include "channel/CommandForm_nwid.h"

#include <QString>
#include <QWidget>

#include <cstdint>
#include <vector>

namespace tessaline::CommandForm {

// Kept in the channel folder's state (channel/ChannelState.h).
struct CommandFormRequestsValues {
    // Request fields, kept across requests.
    int32_t m_CmdType = 0;
    int16_t m_FileSaveIndex = 0;
    int32_t m_PartsIndex = 0;
    QString m_FilePath;
    QString m_FileComment;
    int32_t m_AllocateLayer = -1;
    bool m_ForceFileSave = false;
    QString m_FilePathForVidivi;
    QString m_FileCommentForVidivi;
    QString m_BMPPath;
    // The save option of the last opened model (0 after a script), 3 for a new or renamed document.
    int32_t m_FileSaveOption = 0;
    bool m_HistryWrite = true;
    QString m_PNGPath;
    // Results.
    bool m_CmdResult = false;
    // 0 saved, 400 a referenced file is missing, 300 the disk is full, 301 access denied, 1 other.
    int32_t m_CmdLastErr = 0;
};

// What a save of the documents folder hands to request 5: the save kind, the part saved, the
// target and its comment, the placement layer (-1 none) and the save picture, with save option
// 0.
void SetSaveRequest(int16_t saveIndex, int32_t part, const QString& path, const QString& comment,
                    int32_t layer, const QString& picture);
// Whether the next save goes into the history (m_HistryWrite); a forced save after a failed one
// (m_ForceFileSave); the save's thumbnail, empty for none (m_PNGPath).
void SetHistoryWrite(bool write);
// A new model has no save option of its own yet (m_FileSaveOption 0).
void ForgetFileSaveOption();
void SetForceFileSave(bool force);
void SetSaveThumbnail(const QString& png);

// Shows the processing form modally; its load timer runs the request named by m_CmdType, and
// the form closes when the request ends (SetIdle).
void ShowCommandFrm();
// The same for request `cmdType` (m_CmdType), for the other folders' requests.
void ShowCommandFrm(int32_t cmdType);
// Request 3 with its path, as the suite's menu program makes it; its result (m_CmdResult).
bool RequestOpen(const QString& path);
// The document the floor-plan program is told of (m_FilePathForVidivi, m_FileCommentForVidivi).
void SetVidiviDocument(const QString& path, const QString& comment);
// The same form unseen: no frame, no size, beyond the screen's right and bottom edges, so that
// it only holds the user's input until the request ends.
void ShowCommandFrmUnseen();
void ShowCommandFrmUnseen(int32_t cmdType);
// A scene script by its extension, in any letter case.
bool IsScriptPath(const QString& path);
// Opens a model or scene script; false (reported, empty document) when it did not open.
bool OpenFile(const QString& fullpath);
// Writes the model beside the target and renames it into place: 0 saved, 1 failed, 300 no space
// or another device, 301 access denied, 400 a referenced file is missing.
int32_t FileSave(const QString& fullpath, int32_t SaveApp, const QString& comment,
                 const QString& workPath, int32_t part, bool noRecord, bool force);
// Request 3: opens the model and hands its floor plan to the floor-plan program.
bool OpenFile3D(const QString& path);
// Request 5: saves alone, or through the floor-plan program when the model has its plan.
bool FileSave3D(int32_t PartIndex, const QString& SaveFilePath, const QString& FileComment,
                const QString& BMPPath);
// The same with the request fields.
void FileSave3D();
// The clear-all command (114) with its reason, built for sending.
void MakeClearAllCommand(const QString& reason, int32_t parameter);
// The floor plan the open model carries goes to the floor-plan program (command 104).
bool SendVidiviData();
// The open kind of a 103 path, which loses its recovery marker.
int32_t OpenKindOfPath(QString& path);
// 2 while an autosave file is opened (it opens untitled and stays out of the recent files).
void setFileKind(int32_t kind);
int32_t getFileKind();
// The message for the referenced file the last save missed; 0.
int32_t GetTextureNotfoundMsg(QString& fileName, QString& message);
// A new document; without the floor-plan program the reset runs here.
bool FileNew3D();
// Request 135: the changed parts of the whole model go to the floor-plan program for the area and
// parts totals; true when they went out (the main window then stays disabled for the caller).
bool OutputSekisanProcess();
// Hands a floor-plan document to the floor-plan program; false while that program is absent.
bool FileZRDOpen3D(const QString& path);
// Brings the main window to the front with the windows it owns above it, as an owner comes
// forward on Windows: an open dialog of the main window is never left behind it.
void ForceForegroundWindow(intptr_t window);
// The shown windows `owner` owns, directly or through another of them, each after its own owner.
std::vector<QWidget*> OwnedWindows(const QWidget* owner);
void setDividFlg(bool flag);
bool getDividFlg();
// Removes from `folder` the save temporaries that killed saves of this user left: only files
// named as a save names them, owned by this user, whose process is gone.
void RemoveStaleSaveFiles(const QString& folder);

} // namespace tessaline::CommandForm
