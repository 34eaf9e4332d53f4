// The texture paste settings that a texture dropped from the palette is laid with: target level,
// method, direction and scale (the palette's combos), repeat counts or size, rotation, mirroring,
// display bits and the image-exchange switch; seven of them are kept under the "Palette" key.
#pragma once

#include <QStringList>

#include <cstdint>

namespace tessaline::Pal_TexForm {

// The lists' selected entries.
inline int16_t Pal_ObjectIndex = 2;
inline int16_t Pal_DirectionIndex = 0;
inline int16_t Pal_MethodIndex = 3;
inline int16_t Pal_SizeIndex = 2;
// 0 repeat counts, 4 size entry.
inline int32_t Pal_method = 0;
// Degrees: 0, 90, 180 or 270.
inline int32_t Pal_rotate = 0;
// 0 none, 1 horizontal, 2 vertical, 3 both.
inline int32_t Pal_reverse = 0;
// Repeat counts across and down, or width and height for the size entry.
inline float Pal_HDiv = 1;
inline float Pal_VDiv = 1;
// Bits: 1 shaded, 2 black is transparent, 4 sticker.
inline int32_t Pal_modulation = 1;
// 1: a texture already there keeps its mapping and only changes its image.
inline int32_t Pal_UseDefalut = 0;
inline bool Pal_SizeEnabled = true, Pal_ObjectEnabled = true, Pal_MethodEnabled = true,
            Pal_DirectionEnabled = true;
inline bool Pal_ObjectCantChange = false, Pal_MethodCantChange = false;

// Reads the seven stored values (the defaults above are written when missing).
void PaletteRegGet();
void PaletteRegSet();
// Loads the settings into the window's lists and sets their enabling.
void InitForm();
// The scale is a preset (not 9, manual).
bool IsAutoSize();
bool IsReplaceMode();
// The scale factor of a scale index: 0.5, 0.75, 1, 1.25, 1.5, 2, 3, 4, 5; 1 for any other.
float SizeFactor(int32_t index);

// The paste settings a texture file carries itself.
struct KtbPasteSettings {
    bool known = false;
    int32_t lockBits = 0, objectIndex = 0, methodIndex = 0, directionIndex = 0;
    int32_t sizeEntry = 0;
    float hValue = 1, vValue = 1;
    int32_t displayBits = 0;
};

// The mapping of a pasted texture from the settings (and the file's own when the scale is a
// preset and the file has them).
struct PasteMapping {
    int32_t method = 0, direction = 0;
    float hDiv = 1, vDiv = 1;
    int32_t modulation = 0, reverse = 0;
    float rotate = 0;
};
PasteMapping BuildPasteMapping(const KtbPasteSettings& file);

// True after the window was closed with OK, false after Cancel.
inline bool OKFlag = false;
// The window, modal; OKFlag tells how it was closed.
// least form: the window is not built; it closes at once as cancelled. Owner: materials/, the
// paste settings window.
void ShowModal();
// The entries of the window's lists: 0 CmbSize, 1 CmbObjectLv, 2 CmbMethod, 3 CmbDirection.
QStringList ComboEntries(int16_t list);
// The enabling of target, method and direction for the current texture file (selected: a
// palette item or a drop is current; first: it differs from the one of the previous call).
// least form: the enabling stays as InitForm left it. Owner: materials/, the paste settings
// window.
void SetComboStatus(bool selected, bool first);
// Target, method and direction taken from the current texture file's stored settings.
// least form: nothing is taken. Owner: materials/, the paste settings window.
void SetKtbParam(bool selected, bool first);

} // namespace tessaline::Pal_TexForm
