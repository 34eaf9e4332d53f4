// The command channel's local requests: a command fills the request fields, shows the
// processing form, and reads the result afterwards. Until the suite's other programs are
// reachable, requests run on this program's own engine: 3 opens a model, 5 saves one.
#pragma once

#include <QString>

#include <cstdint>

namespace tessaline::CommandForm {

// Request fields, kept across requests.
inline int32_t m_CmdType = 0;
inline int16_t m_FileSaveIndex = 0;
inline int32_t m_PartsIndex = 0;
inline QString m_FilePath;
inline QString m_FileComment;
inline int32_t m_AllocateLayer = -1;
inline bool m_ForceFileSave = false;
inline QString m_FilePathForVidivi;
inline QString m_FileCommentForVidivi;
inline QString m_BMPPath;
inline int32_t m_FileSaveOption = 0;
inline bool m_HistryWrite = true;
inline QString m_PNGPath;
// Results.
inline bool m_CmdResult = false;
// 0 saved, 400 a referenced file is missing, 300 the disk is full, 301 access denied, 1 other.
inline int32_t m_CmdLastErr = 0;

// Runs the request named by m_CmdType with the main window disabled, then returns.
void ShowCommandFrm();
// Request 3: opens m_FilePath as the new model.
void OpenFile3D();
// Request 5: saves part m_PartsIndex to m_FilePath.
void FileSave3D();
// 2 while an autosave file is opened (it opens untitled and stays out of the recent files).
void setFileKind(int32_t kind);
int32_t getFileKind();
// The message for the referenced file the last save missed; 0.
int32_t GetTextureNotfoundMsg(QString& fileName, QString& message);
// Stores the saving application's code as extension block 300 of the part.
void SetSaveApp(int32_t part, int32_t code);
// A new document; without the floor-plan program the reset runs here.
bool FileNew3D();
// Hands a floor-plan document to the floor-plan program; false while that program is absent.
bool FileZRDOpen3D(const QString& path);
void ForceForegroundWindow(intptr_t window);
void ClearDimensionData(int32_t view);
void setDividFlg(bool flag);
bool getDividFlg();
void RebuildMode(bool on);

} // namespace tessaline::CommandForm
