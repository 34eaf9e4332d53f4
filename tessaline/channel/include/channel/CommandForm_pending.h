// Routines of the command channel that the floor-plan build, light-parts, changed-parts, rebuild,
// style and refresh work own. Until that work lands each is a least form with the same name and
// signature, so the dispatcher's steps already call them in their places.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>

namespace tessaline::CommandForm {

// Set while the open model is older than file version 13: its id table goes out empty.
inline bool m_OldFileRebuild = false;

// The part whose wizard id is `id` below `part` (-1 the whole model), or -1.
// least form: a plain search of the model. Owner: the floor-plan build (channel/).
int32_t FindWizardIndex(int32_t id, int32_t part);
// Loads the scene script of a build buffer (`kind` -1 any).
// least form: the script item is skipped. Owner: the floor-plan build (channel/).
bool ProcScript(int32_t kind);
// least form: the light-parts table item is skipped. Owner: light-parts linking (channel/).
void ProcLightParts();
// least form: nothing is asked. Owner: light-parts linking (channel/).
void QueryLightPartsTable(int32_t part);
// Sends the changed-parts record of `part` as command 115; false when it did not go out.
// least form: an empty layout record goes out, so the floor-plan program still answers.
// Owner: the changed-parts record (channel/).
bool SendChangedParts(int32_t part);
// least form: the autosave timer, recent files and property view are left as they are.
// Owner: the main window refresh after a build (channel/).
void ReloadEnvironmentSettings();
// least form: the navigation is redrawn. Owner: the main window refresh after a build (channel/).
void ShowNaviAndResize(bool resize);
// least form: nothing to delete until setback lines are built. Owner: the setback-line object.
void DeleteOldSetback();
// The wall group the floor plan built among the children of `part`, or -1.
// least form: the shell's wall-group search. Owner: the rebuild merge (channel/).
void FindPlanWallsChild(int32_t part, int32_t& child);
// Applies the interior style of folder and name to the model's rooms (room -1 all of them).
void SetInteriorMaterial(const QString& folder, const QString& name, int32_t room);
// The texture files the model uses that exist, each once (whatever the letter case).
QStringList CollectUsedTextureFiles();

// The floor-plan data kept in the model as the wizard data of its floor-plan part.
void GetVidiviPartsIndex(int32_t& part);
int32_t GetVidiviData(int32_t part, int32_t& size, QByteArray& bytes);
void SetVidiviData(int32_t part, int32_t size, const void* address);

} // namespace tessaline::CommandForm
