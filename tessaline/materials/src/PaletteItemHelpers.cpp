// The palette item's property window (the Specpane library) at its place beside the navigation
// panel, the colour list's command buttons and the texture option box's paste code.
#include "materials/MainWindow_palette_extras.h"

#include "materials/MainWindow_navi.h"
#include "materials/MaterialsState.h"
#include "materials/NaviModes.h"
#include "materials/PaletteDrag.h"
#include "materials/PaletteDropHooks.h"
#include "materials/PaletteItems.h"
#include "materials/qw_main/navi.h"
#include "shell/KxRegistClass.h"
#include "shell/MainWindowForm.h"
#include "shell/MainWindow_controls.h"
#include "shell/ShellState.h"
#include "shell/globals.h"
#include "shell/qw_main/pictures.h"
#include "ui/NaviInfoClass.h"
#include "ui/PaletteClass.h"

#include <controls/ImageControl.h>
#include <qtforms/PictureBox.h>
#include <specpane/specpane.h>

#include <QCheckBox>

#include <array>
#include <vector>

namespace tessaline::MainWindow {

namespace {
// Size in bytes of every text buffer exchanged with the Specpane library, which is told this
// number and may write into the buffers.
constexpr int32_t kTextBytes = 1024;

// Makes a writable, zero-filled UTF-8 buffer. At most 1023 bytes are copied, so the last byte
// stays zero and the text is always terminated; a text of 2000 bytes keeps its first 1023.
std::vector<char> Buffer(const QString& text) {
    std::vector<char> buffer(size_t(kTextBytes), '\0');
    const QByteArray utf8 = text.toUtf8();
    std::memcpy(buffer.data(), utf8.constData(), size_t(std::min<qsizetype>(utf8.size(), kTextBytes - 1)));
    return buffer;
}
} // namespace

// Gives the screen position just right of the navigation panel, level with the top of the palette
// panel. If the panel is not shown but the navigation type is 1, its minimum width is kept free;
// otherwise x is 0.
void GetPropertyWindowPosition(int32_t& left, int32_t& top) {
    MainWindowForm& w = form();
    MainWindowControls& c = Controls();
    int x = 0;
    if (Materials().NaviShown && c.NaviBase)
        x = c.NaviBase->width();
    else if (NaviInfo().NaviTypeNo() == 1)
        x = NaviInfo().NaviMinWidth();
    const int y = w.PalettePanel ? w.PalettePanel->y() : 0;
    // The palette panel's y is relative to its parent, so the parent has to do the mapping to
    // screen coordinates.
    QWidget* client = w.PalettePanel ? w.PalettePanel->parentWidget() : &w;
    const QPoint screen = client->mapToGlobal(QPoint(x, y));
    left = screen.x();
    top = screen.y();
}

// Also forgets the pressed item's path, so that it does not outlive the window.
void ClosePropWindow() {
    VDSPECPANED_ClosePropWindow();
    Materials().PressedItemPath.clear();
}

// The path goes in and out: after the call it holds whatever the library left in the buffer.
void ShowItemPropertyWindow(int16_t kind, QString& path) {
    int32_t left = 0, top = 0;
    GetPropertyWindowPosition(left, top);
    std::vector<char> buffer = Buffer(path);
    VDSPECPANED_ShowPropWindow(buffer.data(), kTextBytes, kind, left, top, 0);
    path = QString::fromUtf8(buffer.data());
}

// Shows the window from a catalogue record and writes edited texts back to it. Of the 16 text
// slots, 0 is the comment, 1 the name and the rest the attributes, so the record can carry 14
// attributes at most.
void ShowItemPropertyWindowFromRecord(int16_t kind, SRCH_MAIN::CatalogueAttributes& record) {
    int32_t left = 0, top = 0;
    GetPropertyWindowPosition(left, top);
    PaletteClass& palette = PaletteModel();
    QString name =
        Materials().PalSelFile >= 0 ? palette.CurFileName(Materials().PalSelFile) : QString();
    // Drops the last four characters, a dot and a three-letter extension: "oak1.bmp" becomes
    // "oak1". A name of four characters or fewer becomes empty.
    name = name.size() > 4 ? name.left(name.size() - 4) : QString();
    std::array<std::vector<char>, 16> texts;
    texts[0] = Buffer(record.Comment);
    texts[1] = Buffer(name);
    for (size_t i = 0; i < record.Attribute.size(); ++i)
        texts[i + 2] = Buffer(record.Attribute[i]);
    std::array<char*, 16> pointers{};
    // Taken only after all buffers are filled, because assigning a vector to a slot replaces its
    // storage. The texts must stay unchanged until the library returns.
    for (size_t i = 0; i < texts.size(); ++i)
        pointers[i] = texts[i].data();
    VDSPECPANED_ShowPropWindowFromParam2(kind, pointers.data(), int32_t(pointers.size()), kTextBytes,
                                         reinterpret_cast<intptr_t>(record.Thumbnail), left, top);
    // The library may have filled in the texts; the name was only shown.
    record.Comment = QString::fromUtf8(texts[0].data());
    for (size_t i = 0; i < record.Attribute.size(); ++i)
        record.Attribute[i] = QString::fromUtf8(texts[i + 2].data());
}

// Sets which of the colour list's three buttons can be used. Tab 1 allows only button 1; elsewhere
// button 0 is always on, and the other two need a selected item and a command mode that is not
// walking.
void UpdateColorEditButtons() {
    MainWindowControls& c = Controls();
    if (!c.CmdColMak.Exists(2))
        return;
    PaletteClass& palette = PaletteModel();
    std::array<bool, 3> on{};
    if (palette.TabPos() == 1)
        on = {false, true, false};
    else if (palette.CurPopupItemSelFile() == -1)
        on = {true, false, false};
    else {
        const bool editing = !IsWalking(Shell().CommandMode);
        on = {true, editing, editing};
    }
    static const char* const greyed[] = {"bitmap/palcolaf.bmp", "bitmap/palcolef.bmp",
                                         "bitmap/palcoldf.bmp"};
    for (int16_t i = 0; i <= 2; ++i) {
        ImageControl& b = c.CmdColMak(i);
        b.setEnabled(on[size_t(i)]);
        // An enabled button gets a null pixmap and a disabled one its greyed picture, so the order
        // of the file names must match the button indexes.
        b.setPixmap(on[size_t(i)] ? QPixmap()
                                  : QW_MAIN::LoadPictureIfExists(KxRegist().ProgramDir() +
                                                                 QString::fromLatin1(greyed[i])));
    }
}

// Returns 0 when the box cannot be used or none of the three surfaces is current, and 1 when it is
// checked. Unchecked, it names the surface as base + 2: exterior walls 2, roof 3, interior walls
// 4.
int16_t CheckPalTexCheckBox() {
    MainWindowControls& c = Controls();
    if (!c.PalTexCheck.Exists(0) || !c.PalTexCheck(0).isVisible() ||
        !c.PalTexCheck(0).isEnabled() || !Materials().NaviShown)
        return 0;
    // The roof, the exterior walls and the interior walls, asked in that order.
    int16_t base = -1;
    if (Mai_IsCurrentNavi({QStringLiteral("EXMT_ROOF")}) != 0)
        base = 1;
    else if (Mai_IsCurrentNavi({QStringLiteral("EXMT_EXTR")}) != 0)
        base = 0;
    else if (Mai_IsCurrentNavi({QStringLiteral("INMT_WALL")}) != 0)
        base = 2;
    if (base < 0)
        return 0;
    return c.PalTexCheck(0).isChecked() ? int16_t(1) : int16_t(base + 2);
}

// Unlike CheckPalTexCheckBox, this looks neither at the box's visibility nor at the navigation
// panel; an enabled, unchecked box is enough.
bool PalTexSingleSurfaceClear() {
    MainWindowControls& c = Controls();
    return c.PalTexCheck.Exists(0) && c.PalTexCheck(0).isEnabled() && !c.PalTexCheck(0).isChecked();
}

} // namespace tessaline::MainWindow
