/*
 * Keeps the shared table of the model's colours in step with the engine, and turns a colour record
 * into the texts and slider positions of the colour dialog. The record being edited travels
 * through Materials().CurrentColor, and OpenColorFile leads to adding, editing or deleting by its
 * open type. ColorCount tells how many table slots are in use, while TableCapacity is the highest
 * slot number, so the vector holds one slot more. LoadUsedColorList appends at ColorCount, hence
 * the count has to be 0 before a rebuild.
 */
#include "materials/COL_MAIN.h"

#include "lighting/LIT_MAIN.h"
#include "materials/Col_NewForm.h"
#include "materials/MaterialsState.h"
#include "parts/CurrentSelection.h"
#include "shell/ShellState.h"
#include "shell/UndoInfo.h"
#include "shell/globals.h"

#include <kx3d/kx3d.h>
#include <qtforms/rt_format.h>
#include <qtforms/rt_msgbox.h>
#include <tlos/msgbox.h>

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <bit>
#include <cmath>
#include <exception>

namespace tessaline::COL_MAIN {

namespace {
// Keeps the entries in use; a rebuild empties the table first (ColorCount 0).
void Reallocate(int32_t capacity) {
    Materials().TableCapacity = capacity;
    // Slots 0 to capacity exist, one more than the capacity itself: 20 gives 21 slots. A capacity
    // below -1 counts as -1 and gives an empty vector.
    Materials().ColorTable.resize(static_cast<size_t>(std::max(capacity, -1) + 1));
}

QString Whole(double v) {
    return QString::number(static_cast<long long>(std::nearbyint(v)));
}

// The sample call takes 32-bit integers, so a float is passed as its bit pattern and not
// converted: 1.0f travels as 0x3F800000, where a cast would send 1.
int32_t Bits(float v) {
    return std::bit_cast<int32_t>(v);
}

bool ConfirmDelete() {
    return rt::MsgBox(QStringLiteral("この色を削除します。よろしいですか？"),
                      platform::MB_YESNO | platform::MB_ICONEXCLAMATION | platform::MB_DEFBUTTON2,
                      QStringLiteral("色削除")) == platform::IDYES;
}
} // namespace

void LoadUsedColorList() {
    // A rebuild starts from a fresh table: nothing of the model before stays in it.
    Materials().TableCapacity = std::max(Kxi_GetMaxColorNum(), 0);
    Materials().ColorTable.assign(static_cast<size_t>(Materials().TableCapacity) + 1, {});
    Materials().CurrentPos = 0;
    char name[1024] = {};
    for (int32_t c = Kxi_GetTopColorIndex(name); c != -1; c = Kxi_GetNextColorIndex(name)) {
        name[sizeof name - 1] = '\0';
        // A caller that did not empty the table first appends beyond its bound: grow it.
        if (Materials().ColorCount < 0)
            Materials().ColorCount = 0;
        // A count equal to the capacity still fits: with capacity 20 the entry for count 20 goes
        // to slot 20, and count 21 grows the capacity to 31.
        if (Materials().ColorCount > Materials().TableCapacity)
            Reallocate(Materials().ColorCount + 10);
        Materials().ColorTable[static_cast<size_t>(Materials().ColorCount++)] = {
            static_cast<int16_t>(c), QString::fromUtf8(name)};
    }
    Materials().CurrentPos = 0;
    Kxi_GetColor(Materials().ColorCount == 0 ? 0 : Materials().ColorTable[0].Index,
                 &Materials().CurrentColor, name);
}

void ReloadUsedColorList() {
    Materials().ColorCount = 0;
    LoadUsedColorList();
}

QString UsedColorName(int32_t position) {
    if (position < 0 || position >= Materials().ColorCount ||
        position >= int32_t(Materials().ColorTable.size()))
        return {};
    return Materials().ColorTable[static_cast<size_t>(position)].Name;
}

int32_t EntryOfColor(int32_t color) {
    for (int32_t i = 0; i < Materials().ColorCount && i < int32_t(Materials().ColorTable.size()); ++i)
        if (Materials().ColorTable[static_cast<size_t>(i)].Index == color)
            return i;
    return -1;
}

void AddPaletteEntry(int32_t color, const QString& name) {
    if (Materials().TableCapacity < Materials().ColorCount)
        Reallocate(Materials().TableCapacity + 10);
    // CurrentPos and the slot are set before the dialog is told, because its AddColorName reads
    // the engine index from the slot at CurrentPos.
    Materials().CurrentPos = Materials().ColorCount;
    Materials().ColorTable[static_cast<size_t>(Materials().ColorCount)] = {
        static_cast<int16_t>(color), name};
    Col_MainForm2::AddColorName(name);
    ++Materials().ColorCount;
}

void AddNewColor(const QString& name) {
    const int32_t color = Kxi_CreateColor();
    const QByteArray text = name.toUtf8();
    // The engine gets the colour before Col_Reset runs: the reset may put SavedColor back into
    // CurrentColor, and the new colour would then take the old values.
    Kxi_SetColor(color, &Materials().CurrentColor, text.constData());
    Col_MainForm2::Col_Reset();
    AddPaletteEntry(color, name);
}

void CreatePalette(const QString& name, int16_t mode) {
    // The dialog asks for the name itself and comes back here with mode 0.
    if (mode == 1) {
        Col_NewForm::ShowNewColorForm();
        return;
    }
    AddNewColor(name);
    ShowColorValues();
}

// Open type 0 adds, 1 edits and 2 deletes; source 2 means a colour of the model, other sources a
// file, whose path has to exist. The dialog openers return -1 for OK, so comparing with -1 gives
// true just when the user confirmed. A standard exception from below, such as the range error in
// DeleteUsedColor, ends as false.
bool OpenColorFile(int16_t openType, int16_t source, int16_t listIndex, const QString& folder,
                   const QString& file) {
    try {
        QString path = folder;
        if (!path.isEmpty() && !path.endsWith(QLatin1Char('/')))
            path += QLatin1Char('/');
        path += file;
        if (source != 2 && !QFileInfo::exists(path))
            return false;
        bool result = false;
        switch (openType) {
        case 0:
            result = (source == 2 ? Col_MainForm2::OpenUsingPalette(0, -1)
                                  : Col_MainForm2::OpenFilePalette(openType, folder, file)) == -1;
            break;
        case 1:
            if (listIndex < 0)
                return false;
            if (source == 2 && listIndex >= Materials().ColorCount)
                return false;
            result = (source == 2 ? Col_MainForm2::OpenUsingPalette(1, listIndex)
                                  : Col_MainForm2::OpenFilePalette(openType, folder, file)) == -1;
            break;
        case 2:
            if (listIndex < 0)
                return false;
            result = source == 2 ? DeleteUsedColor(listIndex) : DeleteColorFile(path);
            break;
        default:
            break;
        }
        return result;
    } catch (const std::exception&) {
        return false;
    }
}

bool DeleteUsedColor(int16_t listIndex) {
    if (!ConfirmDelete())
        return false;
    if (listIndex < 0 || listIndex >= Materials().ColorCount)
        throw std::out_of_range("colour list index");
    const int16_t color = Materials().ColorTable[static_cast<size_t>(listIndex)].Index;
    // Bit 1 is present in each scope: 3 is 1 + 2, 5 is 1 + 4 and 9 is 1 + 8. With scope 3 the OR
    // below leaves 3, where an addition would make it 5.
    int32_t scope = 1;
    switch (Undo().UndoType(1)) {
    case 1: case 4: scope = 3; break;
    case 11: case 15: scope = 5; break;
    case 12: case 13: scope = 9; break;
    default: break;
    }
    // The scope is a set of bits: after a paste it already asks about the copy buffer, and
    // adding the buffer's bit once more would carry into the delete bit and leave the buffer out.
    const int16_t buffer = CurrentSelection().BufferKind;
    if ((Kxi_CheckPartsBuffer() == 1 && buffer == 2) || (Kxi_CheckShapeBuffer() == 1 && buffer == 1))
        scope |= 2;
    if (Kxi_GetColorUsedNumEx(color, scope) >= 1) {
        rt::MsgBox(QStringLiteral("この色は使用中なので削除できません。"),
                   platform::MB_OK | platform::MB_ICONEXCLAMATION, QStringLiteral("確認"));
        return false;
    }
    Kxi_DelColor(color);
    Materials().ColorTable.erase(Materials().ColorTable.begin() + listIndex);
    // The blank slot at the end replaces the erased one, so the vector keeps the size that
    // TableCapacity describes.
    Materials().ColorTable.push_back({});
    MarkModified();
    --Materials().ColorCount;
    return true;
}

bool DeleteColorFile(const QString& path) {
    if (!ConfirmDelete())
        return false;
    if (!QFile::remove(path)) {
        rt::MsgBox(QStringLiteral("この色ファイルは削除できません。"), platform::MB_OK,
                   Shell().AppProductName);
        return false;
    }
    return true;
}

void MaxComponent(const float (&color)[3], float& out) {
    out = std::max({color[0], color[1], color[2]});
}

// Keeps the hue of the input and sets its largest component to the brightness: (0.8, 0.4, 0.2) at
// 0.5 becomes (0.5, 0.25, 0.125). Black would mean a division by 0, so it gives black whatever the
// brightness.
void ScaleToBrightness(const float (&in)[3], float brightness, float (&out)[3]) {
    float m = 0;
    MaxComponent(in, m);
    for (int i = 0; i < 3; ++i)
        out[i] = m != 0 ? in[i] / m * brightness : 0.0f;
}

// Positions 0 to 2 hold red, green and blue on 0 to 255, 13 to 11 hue, saturation and value, and 9
// the refraction index; the others are percentages. Position 7 is transparency, the reverse of the
// stored opacity: 0.75 shows as 25. Slider 9 stays -1, which tells ShowValues to leave it alone.
ColorValues ComputeColorValues(const KxColorInfo& c) {
    ColorValues v;
    v.slider.fill(-1);
    for (int i = 0; i < 3; ++i)
        v.text[static_cast<size_t>(i)] = Whole(c.diffuse[i] * 255.0);
    float h = 0, s = 0, value = 0;
    LIT_MAIN::RgbToHsv(c.diffuse[0], c.diffuse[1], c.diffuse[2], h, s, value);
    v.text[13] = Whole(h);
    v.text[12] = Whole(s);
    v.text[11] = Whole(value);
    float m = 0;
    MaxComponent(c.ambient, m);
    v.text[3] = Whole(m * 100.0);
    MaxComponent(c.specular, m);
    v.text[4] = Whole(m * 100.0);
    MaxComponent(c.emission, m);
    v.text[6] = Whole(m * 100.0);
    v.text[5] = Whole(c.highlight * 100.0);
    v.text[7] = v.text[10] = Whole((1.0 - c.opacity) * 100.0);
    v.text[9] = rt::Format(c.refraction, QStringLiteral("0.00"));
    v.text[8] = Whole(c.reflection * 100.0);
    for (size_t i = 0; i < 14; ++i)
        if (i != 9)
            v.slider[i] = v.text[i].toInt();
    v.slider[10] = v.text[7].toInt();
    v.slider[8] = static_cast<int32_t>(std::nearbyint(c.reflection * 100.0f));
    static const char* const kPresets[] = {"1.00", "1.33", "1.52", "2.42"};
    // 4 is the free entry. The match is made on the two-decimal text, so 1.331 shows as 1.33 and
    // selects row 1.
    v.refraction = 4;
    for (int16_t i = 0; i < 4; ++i)
        if (v.text[9] == QLatin1String(kPresets[i]))
            v.refraction = i;
    return v;
}

void ShowColorValues() {
    Col_MainForm2::ShowValues(ComputeColorValues(Materials().CurrentColor));
    UpdateColorSample();
}

void UpdateColorSample() {
    SetColorSample(Materials().CurrentColor);
}

void SetColorSample(const KxColorInfo& c) {
    Kxi_SetColorSample(1, Bits(c.diffuse[0]), Bits(c.diffuse[1]), Bits(c.diffuse[2]));
    Kxi_SetColorSample(0, Bits(c.ambient[0]), Bits(c.ambient[1]), Bits(c.ambient[2]));
    Kxi_SetColorSample(2, Bits(c.specular[0]), Bits(c.specular[1]), Bits(c.specular[2]));
    Kxi_SetColorSample(3, Bits(c.emission[0]), Bits(c.emission[1]), Bits(c.emission[2]));
    Kxi_SetColorSample(7, Bits(c.highlight), 0, 0);
    Kxi_SetColorSample(4, Bits(c.opacity), 0, 0);
}

} // namespace tessaline::COL_MAIN
