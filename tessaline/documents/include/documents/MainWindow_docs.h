// The main window's document commands: new, open, save, the recent-file items, the temporary
// saves of the hand-offs and the last folder per file kind.
#pragma once

#include <QString>

#include <cstdint>

namespace tessaline::MainWindow {

// Save modes of Mai_WriteQwFile.
enum SaveMode : int16_t {
    kSaveOverwrite = 0,
    kSaveAs = 1,
    kSaveLevel = 2,
    kSaveFavourite = 3,
    kSaveTemp = 6,
    kSaveTempNoPlan = 7,
    kSaveTempSmall = 8,
};

// 0 when saved, -1 otherwise. The mode may change from 0 to 1 on a forced retry.
int32_t Mai_WriteQwFile(int16_t& mode, bool clearModified);
// Renders the perspective pane into the picture (and the PNG thumbnail for modes 0 to 3).
void PrepareSaveImage(int16_t mode, QString& picture, int32_t& floorTab);
// The open model has changes that closing it would lose: it is changed, and it holds something
// or was read from a file (a file's model the user emptied still differs from that file).
bool HasChangesToLose();
// True when the caller may close the open model.
bool AskSaveChanges();

void InitMenu_Click();
void FileNew(bool onOpen);
void OpenMenu_Click();
void OpenFileName_Click(int16_t index);
// Opens a model a second copy of the program handed over (mode 0; mode 1 also forgets its path):
// a file that cannot be read is reported, the open document may be saved first, then the model
// is loaded and the window readied for it.
void OpenHandedOverFile(QString& path, int32_t& mode);
void AutoSaveFile_Click(int16_t index);
void Mai_CleanupTempDir();
// Asks about every texture the engine could not load (or discards them all when told to),
// then empties the engine's list.
void QueryMissingTextures();
// Export items 0 (parts list) and 1 (area and parts tally, which the floor-plan program makes).
void RunTotalsExport(int16_t item);
// Added to the tally's failure when no floor-plan program is connected.
inline const QString kTotalsNeedFloorPlanText =
    QStringLiteral("面積・パーツ集計は間取り編集プログラムが行います。"
                   "間取り編集プログラムから3D表示を開いたときにお使いください。");

void Mai_NewFile(bool onOpen);
// Loads a scene script into the part (-1 the whole scene) and refreshes what a script brings;
// the engine's load result.
int32_t Mai_OpenScript(const QString& path, int32_t part);
void WriteMenu_Click(int16_t index);
bool Mai_SaveTempQwmFile(const QString& path, bool unused, int16_t mode);
int32_t Mai_GetVRMLOption();
// Before a deferred save: parts and shapes far out of the model are deleted, and the panes show
// the whole model again when any went.
void DeleteFarPartsAndFarShape();
// Copies the background image into the texture folder of a VRML export, in the texture format
// the settings ask for ("qwtex_bk" with the fixed-name flag, else the image's own name).
void Mai_CopyBackImage(const QString& textureFolder, bool fixedName);

// What the folders below ask of the documents (the channel's open, save and new requests, the
// files linked to a part), filled once by the start-up's list before any window exists.
// It also gives the command mode the autosave and the window's title, and the parts the textures made
// from files and the plug-in and wizard runs; called once by the start-up, before any window
// exists.
void ConnectDocumentsServices();
// The fatal-error handler and the autosave's tick on the main timer, once the documents start.
void StartDocumentServices();
// Lists the recent files and marks this run as not yet ended normally.
void Mai_StartDocuments();

} // namespace tessaline::MainWindow

namespace tessaline::QW_UICTL {
// The main window's title: the open document's file name ("無題" before it has one) and the
// product name; every change of command mode sets it.
void WindowTitle();
} // namespace tessaline::QW_UICTL
