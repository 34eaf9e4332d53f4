// The floor-plan exchange's routines that the dispatcher and the other modules call: the build,
// light-parts linking, the changed-parts record, the rebuild merge, the styles and the main
// window's refresh after a build.
#pragma once

#include "channel/CommandForm_build.h"
#include "channel/CommandForm_lights.h"
#include "channel/CommandForm_merge.h"
#include "channel/CommandForm_styles.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace tessaline::CommandForm {

// Kept in the channel folder's state (channel/ChannelState.h).
struct CommandFormPendingValues {
    // Set while the open model is older than file version 13: its id table goes out empty, and the
    // next build throws its old floor-plan part away and builds anew.
    bool m_OldFileRebuild = false;
};

// The part with wizard id `wizdataid` at or below `iPartsIdx` (-1: the top part, written back),
// or -1. Ordinary parts below the top and work parts with flag 0x100 are not searched inside.
int32_t FindWizardIndex(int32_t wizdataid, int32_t& iPartsIdx);
int32_t FindWizardIndex(int32_t wizdataid, int32_t&& iPartsIdx);
// Loads the scene script of a build buffer into the model (index -1: look the floor-plan part
// up); true when it built.
bool ProcScript(int32_t index);
// Sends the changed-parts record of the whole model as command 115; false when it did not go out.
bool SendChangedParts(int32_t part);
// Settings changed while the window was away take effect: autosave, last folder, property view.
void ReloadEnvironmentSettings();
// The navigation shown again and the window laid out.
void ShowNaviAndResize(bool resetView);
// The main window brought in line with a new build.
void RefreshAfterBuild(bool resetView);
// The common opening of a request the user starts: the main window disabled, the hourglass
// shown; and its end when the request gives the window back.
void BeginUserRequest();
void EndUserRequest();
// The view for the board pictures.
void ResetOutputView();
// Removes a setback display part an earlier session left in the model.
void DeleteOldSetback();
// Applies the interior style of folder and name to the model's rooms (room -1 all of them).
void SetInteriorMaterial(const QString& folder, const QString& name, int32_t room);
// The texture files the model uses that exist, each once (names differing in letter case are
// different files), with the first texture index that uses the file, in the order of the indexes.
struct UsedTexture {
    int16_t Index = -1;
    QString Path;
};
std::vector<UsedTexture> CollectUsedTextureFiles();

// The floor-plan data kept in the model as the wizard data of its floor-plan part.
void GetVidiviPartsIndex(int32_t& part);
int32_t GetVidiviData(int32_t part, int32_t& size, QByteArray& bytes);
void SetVidiviData(int32_t part, int32_t size, const void* address);
// The placeholder plan a model without one carries through a board request; result true.
void MakeDummyVidivi(int32_t& size, QByteArray& bytes, bool& result);

} // namespace tessaline::CommandForm
