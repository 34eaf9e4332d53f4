// AppState: the application state that follows the engine's undo history - the views'
// background, the drawing-effect flags and the exterior and interior style. Every change is
// written to the engine as the block of its state id; when an undo or redo brings back a step,
// the engine hands that step's block to the callback, which OnUndo turns back into program state.
// One object exists for the program's life: created and initialised when the engine starts,
// initialised again after every build from the floor plan.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

struct KxAppStateData;

namespace tessaline::AppState {

// State ids registered with the engine.
inline constexpr int32_t kStateBackground = 1, kStateDrawEffect = 2, kStateExterior = 3,
                         kStateInterior = 4;
// The text field of a block: 257 bytes, of which at most 254 are text, always NUL-ended.
inline constexpr int32_t kTextField = 257, kTextMax = 254;
// Block sizes by state id.
inline constexpr int32_t kBackgroundBlock = 12 + kTextField, kDrawEffectBlock = 16,
                         kStyleBlock = 8 + kTextField;

// Makes the one object (a second call replaces it with a fresh one) and drops it; the engine's
// restore callback does nothing while there is none.
void Create();
void Release();
bool Exists();

// Registers the four states with the engine and records their current values; true.
bool Initialize(int32_t nReserved);
// Records state 3 (4) with the path, then keeps it as the channel's exterior (interior) style.
void SetExteriorStyle(const QString& sStylePath);
QString GetExteriorStyle();
void SetInteriorStyle(const QString& sStylePath);
QString GetInteriorStyle();
// Type -1 records the current background and applies nothing. Otherwise the background is
// applied ("<extblock>" with type 1: the picture the model keeps) and recorded once it is.
bool SetBGInfo(int32_t nType, int32_t nColor, int32_t nMode, const QString& sPath);
// The engine's background: type 0 colour only or 1 image, the perspective pane's colour
// &HBBGGRR, display mode, image path (empty for type 0).
void GetBGInfo(int32_t& nType, int32_t& nColor, int32_t& nMode, QString& sPath);
void SetDrawEffect(int32_t nWire, int32_t nOutline, int32_t nWhite, int32_t nSect);
// The engine brought back the block of a step: message 0 undo, 1 redo, 2 a cancelled record.
void OnUndo(int32_t idState, int32_t nMessage, int32_t nDataVal, const void* pDataPtr,
            int32_t nDataLen);

// The blocks as the engine keeps them.
QByteArray BackgroundBlock(int32_t type, int32_t colour, int32_t mode, const QString& path);
QByteArray StyleBlock(const QString& path);
// The text of a block's text field, up to its first NUL.
QString BlockText(const QByteArray& block, int32_t offset);

} // namespace tessaline::AppState

namespace tessaline::QW_MAIN {
// The restore callback the application state registers with the engine for its four states.
void AppStateUndoCallback(int32_t idState, int32_t nMessage, KxAppStateData* data);
// After a model file was read: shaded and textured display, and the picture the model keeps as
// the background, its colour kept; without such a picture the background stays as it was.
int16_t UseModelBackground();
} // namespace tessaline::QW_MAIN
