// Etc_File: the main program's file-choosing procedures. Plain files use the open and save
// dialogs and remember their folder for the run; models, images, DXF files and render data use
// the kxfile dialogs with previews and options and remember their folder in the registry.
// Each procedure returns 1 when a file was chosen (the path then holds it) and 0 when not.
#pragma once

#include <QString>

#include <cstdint>
#include <vector>

namespace tessaline::Etc_File {

// Open-dialog option sets as the system's flag words.
constexpr int32_t kOpenMustExist = 0xA8182C;
constexpr int32_t kOpenNotValidated = 0xA8192C;
constexpr int32_t kSaveFlags = 0xA8082A;

bool ShowOpenDialog(intptr_t owner, const QString& folder, const QString& title, QString& fileName,
                    const QString& filter, int32_t flags);
bool ShowSaveDialog(intptr_t owner, const QString& folder, const QString& title, QString& fileName,
                    const QString& filter, const QString& defaultExt);

int16_t OpenScriptFileDialog(intptr_t owner, QString& path);
int16_t OpenSketchUpFileDialog(intptr_t owner, QString& path);
int16_t OpenLightSettingsFile(intptr_t owner, QString& path);
int16_t SaveLightSettingsFile(intptr_t owner, QString& path);
int16_t OpenReportMasterDialog(intptr_t owner, QString& path);
int16_t SaveTextFileDialog(intptr_t owner, QString& path);
int16_t SelectAnyFileDialog(intptr_t owner, QString& path);
int16_t SelectWaveFileDialog(intptr_t owner, QString& path);
int16_t SelectExeFileDialog(intptr_t owner, QString& path);

// The folder part of a full path; a drive or the root keeps its separator.
QString GetParentFolder(const QString& path);
// The path, or the Documents folder's "無題." + extension when it is empty.
QString GetDefaultSavePath(const QString& path, const QString& extension);
QString CutAtNul(const QString& text);

// The module's profile file and its readers.
void SetProfileFile(const QString& path);
bool IniEntryExists(const QString& section, const QString& key);
int32_t IniGetInt(const QString& section, const QString& key, int32_t def);
QString IniGetString(const QString& section, const QString& key, const QString& def);

// Forgets the remembered folders (a new run).
void ResetRememberedFolders();

// Model save: mode 3 favourite part, 2 the current level, else save under a new name.
int16_t GetSaveModelFileName(int16_t mode, intptr_t owner, const QString& picture, QString& path,
                             QString& comment);
int32_t SaveImageAs(intptr_t owner, QString& path, const QString& picture, int32_t& rendererKind,
                    int32_t& width, int32_t& height, int32_t leastWidth, int32_t leastHeight);
int32_t GetImageSaveFileName(intptr_t owner, QString& path, const QString& picture, int32_t& extra1,
                             int32_t& rendererKind, int32_t& width, int32_t& height,
                             int32_t leastWidth, int32_t leastHeight, int32_t& options,
                             int32_t& extra2, int32_t last);
int16_t GetDxfOpenFileName(intptr_t owner, QString& path, int32_t& face, int32_t& poly,
                           int32_t& mesh, int32_t& unit);
int16_t GetDxfOpenFileNameEx(intptr_t owner, QString& path, int32_t& face, int32_t& poly,
                             int32_t& mesh, int32_t& unit, int32_t extended[7]);
void GetDxfImportOptions(int32_t& face, int32_t& poly, int32_t& mesh, int32_t& unit);
bool SetDxfImportOptions(int32_t face, int32_t poly, int32_t mesh, int32_t unit);
int16_t GetQwbSaveFileName(intptr_t owner, QString& path, int32_t& showResult);

struct VideoOption {
    QString title;
    int32_t optionId = 0, width = 0, height = 0, bitRate = 0;
};
// The options of "wmvOption.ini" in the program folder, or the five built-in ones.
int32_t LoadVideoOptions(std::vector<VideoOption>& list);
void LoadVideoSaveSettings(int32_t& type, int32_t& option);
void SaveVideoSaveSettings(int32_t type, int32_t option);
// 0 without a walk path or when not confirmed; otherwise 1 plus the chosen video save type.
int16_t GetMovieSaveFileName(intptr_t owner, QString& path, int16_t& walkPath, float& start,
                             float& end, int32_t& framesPerSecond, int16_t& width, int16_t& height,
                             int32_t& output);

} // namespace tessaline::Etc_File
