/*
 * Turns a press on a palette item into a drag, an exchange of the selected part or the item's
 * property dialog and menu, and handles a drop that ends on the palette strip. PressPaletteItem
 * selects the item first, and the later steps read it back through the shared Materials() state
 * and the palette model. StartDrag then records what is being carried, either a path on disk or a
 * search record, together with a flag telling which. Img_DragDrop depends on that record: it opens
 * the property window from it, while bulk styles and lighting presets are applied there as undo
 * steps.
 */
#include "materials/PaletteDrag.h"

#include "channel/ChannelState.h"
#include "channel/CommandForm_nwid.h"
#include "channel/CommandForm_requests.h"
#include "materials/COL_MAIN.h"
#include "materials/DropRequests.h"
#include "materials/DroppedFiles.h"
#include "materials/KtbFile.h"
#include "materials/MainWindow_navi.h"
#include "materials/MainWindow_palette_extras.h"
#include "materials/MaterialsState.h"
#include "materials/PaletteItems.h"
#include "materials/PaletteFolders.h"
#include "materials/Pro_PartsDialog.h"
#include "shell/ShellState.h"
#include "ui/UiState.h"
#include "view/ViewState.h"

#include <channel/AppState.h>
#include <channel/CommandForm_pending.h>
#include <channel/CommandForm_requests.h>
#include <controls/ImageControl.h>
#include <lighting/ScenePreset.h>
#include <shell/HostkitImports.h>
#include <shell/UndoInfo.h>
#include <view/qw_main/overlays.h>
#include <ui/QW_UICTL_modes.h>
#include <view/MainWindow_view.h>
#include <kx3d/kx3d.h>
#include <lighting/LIT_MAIN.h>
#include <parts/CurrentSelection.h>
#include <parts/MainWindow_editcmds.h>
#include <parts/PRT_ALOC.h>
#include <parts/Viw_EasyForm.h>
#include <view/qw_main/units.h>
#include <qtforms/ManualDrag.h>
#include <qtforms/PictureBox.h>
#include <qtforms/rt_msgbox.h>
#include <qtforms/rt_trap.h>

#include <algorithm>
#include <shell/MainWindowForm.h>
#include <shell/MainWindow_controls.h>
#include <shell/MainWindow_state.h>
#include <shell/globals.h>
#include <shell/qw_main/cursors.h>
#include <view/qw_main/drag_state.h>
#include <view/qw_main/redraw.h>
#include <ui/PaletteClass.h>
#include <ui/QW_UICTL.h>
#include <ui/QW_UICTL_tiling.h>
#include <view/MainWindow_mouse.h>
#include <view/MainWindow_viewcmds.h>
#include <view/QW_UTIL_vectors.h>

#include <tlos/acp.h>
#include <tlos/atomic_file.h>

#include <QCursor>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QRadioButton>

#include <cmath>

namespace tessaline::MainWindow {

namespace {
// Gives the name in the platform's file name encoding, for calls that take a char path. Callers
// use constData() of the temporary inside one call expression; a pointer kept past that statement
// would dangle.
QByteArray Local(const QString& s) { return QFile::encodeName(s); }

// Either kind of slash at the end counts as a separator. An empty folder comes back as "/", which
// is why RightPress does not pass the colours-in-use tab through here.
QString WithSeparator(const QString& folder) {
    return folder.endsWith(u'\\') || folder.endsWith(u'/') ? folder : folder + u'/';
}

// Reads the picture at the head of a part file once into the palette model. A model without
// a picture at its head (its thumbnail is a PNG behind the data) has none to measure: its
// data starts at 0. Only a file that cannot be read fails.
bool MeasurePartPicture(int32_t e) {
    PaletteClass& m = PaletteModel();
    // A stored length other than 0 means the file was measured before. A model without a picture
    // keeps 0, so it is read again on each call.
    if (m.CurFileLength(e) != 0)
        return true;
    const QString full = m.CurFullPathFileName(e);
    // The call hands back the previous setting, which is restored right after the measurement and
    // before any return below, so the switch never stays off.
    const int32_t was = Kxi_SetMessageSwitch(0);
    int32_t w = 0, h = 0, bits = 0, length = 0;
    const int32_t r = Kxi_GetBmpSize(Local(full).constData(), &w, &h, &bits, &length);
    Kxi_SetMessageSwitch(was);
    // A failed measurement has two meanings, told apart by the first two bytes. A file that cannot
    // be opened, is shorter than two bytes or starts with "BM" counts as a failure; anything else
    // is a model without a picture and succeeds with its fields untouched.
    if (r != 0) {
        QFile f(full);
        char head[2] = {};
        if (!f.open(QIODevice::ReadOnly) || f.read(head, 2) != 2 || (head[0] == 'B' && head[1] == 'M'))
            return false;
        return true;
    }
    m.SetCurFileWidth(e, w);
    m.SetCurFileHeight(e, h);
    m.SetCurFileBits(e, bits);
    m.SetCurFileLength(e, length);
    return true;
}

// Passes the engine the length that MeasurePartPicture stores for the item. Format -1 and a
// negative engine result both give an empty comment, so callers can join the text without a test.
QString PartComment(int32_t e) {
    PaletteClass& m = PaletteModel();
    if (m.CurFileFormat(e) == -1)
        return QString();
    char title[64] = {}, text[256] = {};
    if (Kxi_GetFileComment(Local(m.CurFullPathFileName(e)).constData(), m.CurFileLength(e), title,
                           text) < 0)
        return QString();
    // strnlen bounds the text to the buffer, so a comment filling all 256 bytes without a
    // terminator is not read past its end.
    return QString::fromUtf8(text, int(strnlen(text, sizeof text)));
}

// Handles the right button for the item already selected by PressPaletteItem. Colours, textures
// and parts leave the switch by break and reach the context menu; the other kinds return before
// it.
void RightPress() {
    PaletteClass& m = PaletteModel();
    const int32_t e = Materials().PalSelFile;
    if (e < 0)
        return;
    const bool usedColours = Shell().PaletteType == PaletteKind::Colours && m.TabPos() == 1;
    const QString folder = usedColours ? QString() : WithSeparator(m.CurFilePath(e));
    // Runs before the switch, so the property window closes even for palette kinds that show no
    // menu.
    ClosePropWindow();
    switch (Shell().PaletteType) {
    case PaletteKind::Colours:
        QW_UICTL::SetStatusMessage(QStringLiteral(" [") + m.CurFileName(e) + u']');
        break;
    case PaletteKind::Textures:
        if (IsInternetSearchTab())
            SRCH_MAIN::GetItemAttributes(e, Materials().PalSearchItemInfo);
        else
            Pro_TexDialog::Instance().InitDialog(m.TabPos(), e, folder, m.CurFileName(e));
        DispTextureComment();
        break;
    case PaletteKind::Parts: {
        if (IsInternetSearchTab()) {
            SRCH_MAIN::GetItemAttributes(e, Materials().PalSearchItemInfo);
            // The menu call at the end reads the name again from the model, so for a part of the
            // search tab it receives an empty name.
            m.SetCurFileName(e, QString());
            QW_UICTL::SetStatusMessage(Materials().PalSearchItemInfo.Comment);
            break;
        }
        // Only the last three letters are compared, in lower case, so "Chair.DXF" matches. Such a
        // file gets no dialog and no comment, and its status text is just " [Chair.DXF]".
        const bool dxf = m.CurFullPathFileName(e).toLower().endsWith(QLatin1String("dxf"));
        const QString comment = dxf ? QString() : PartComment(e);
        if (!dxf)
            Pro_PartsDialog::Instance().InitDialog(m.TabPos(), e, folder, m.CurFileName(e));
        QW_UICTL::SetStatusMessage(comment + QStringLiteral(" [") + m.CurFileName(e) + u']');
        break;
    }
    // Naming each kind instead of using a default lets the compiler warn when a new palette kind
    // is added and not handled here.
    case PaletteKind::None:
    case PaletteKind::Walk:
    case PaletteKind::ExteriorMaterials:
    case PaletteKind::InteriorMaterials:
    case PaletteKind::ExteriorPack:
    case PaletteKind::InteriorPack:
    case PaletteKind::Lights:
    case PaletteKind::Diagnosis:
    case PaletteKind::Daylight:
    case PaletteKind::LightAndBackPack:
    case PaletteKind::SetbackCheck:
    case PaletteKind::Arrangement:
        return;
    }
    ShowPaletteContextMenu(folder, m.CurFileName(e));
}

// The style file the style table of the item's folder names for the item; empty when none.
QString StyleFileOf(const QString& folder, const QString& name) {
    // An absent host function and a negative result both end as an empty name.
    // ApplyPresetOfSelectedItem stops on an empty name, whereas the style change passes it on.
    auto fn = HOSTKIT_FN(GetStyleFileName);
    std::string style;
    if (!fn || fn(Local(folder).constData(), Local(name).constData(), &style) < 0)
        return QString();
    return QFile::decodeName(QByteArray::fromStdString(style));
}

// Shared end of the exterior and interior style changes. It is called before EndRecording, so it
// runs while the undo step is still open.
void FinishModelChange() {
    MarkModified();
    Materials().UsedColorFill = 0;
    COL_MAIN::LoadUsedColorList();
}

// The exterior (7) or interior (8) style of the pressed item, as one undo step.
void ApplyStyleOfSelectedItem() {
    DragFile item;
    DragFileInfo(item);
    const QString &folder = item.folder, &name = item.name;
    // Without a walls part there is nothing to restyle, and leaving here means no undo step has
    // been opened yet.
    if (QW_MAIN::FindPlanWallsPart(0) < 0)
        return;
    if (Shell().PaletteType == PaletteKind::ExteriorPack) {
        Undo().BeginRecording(19, QStringLiteral("外装一括変更"), QStringLiteral("MainWindow.Img_DragDrop"));
        const QString style = StyleFileOf(folder, name);
        AppState::SetExteriorStyle(style);
        if (UsesPlanForExteriorStyle(style)) {
            form().setCursor(Qt::WaitCursor);
            CommandForm::ShowCommandFrmUnseen(133);
            form().unsetCursor();
        }
    } else {
        // A bulk interior change is not carried out while the room option is checked. The test
        // stands before BeginRecording so that this return cannot leave a recording open.
        if (Controls().InterChgTargetOptionRoom && Controls().InterChgTargetOptionRoom->isChecked())
            return;
        Undo().BeginRecording(19, QStringLiteral("内装一括変更"), QStringLiteral("MainWindow.Img_DragDrop"));
        CommandForm::SetInteriorMaterial(folder, name, -1);
        AppState::SetInteriorStyle(StyleFileOf(folder, name));
    }
    FinishModelChange();
    Undo().EndRecording();
    QW_UICTL::SetCommandMode(Shell().CommandMode);
    QW_MAIN::RedrawView(3, false);
}

// The lights-and-backgrounds preset of the pressed item, as one undo step.
void ApplyPresetOfSelectedItem() {
    DragFile item;
    if (DragFileInfo(item) == 0)
        return;
    const QString file = StyleFileOf(item.folder, item.name);
    if (file.isEmpty())
        return;
    ScenePreset* preset = &Made(Materials().PressedItemPreset);
    // The style name and the preset are both checked before BeginRecording, so an unreadable
    // preset changes nothing and leaves no empty undo step.
    if (!preset->Load(file))
        return;
    ResetSunnyPalette(0);
    Undo().BeginRecording(32, QStringLiteral("昼夕夜設定"), QStringLiteral("Img.DragDrop"));
    // The north direction has to be in the preset before apply, which puts its settings into
    // effect.
    preset->SetNorth(GetDirection());
    preset->apply(false, 0);
    Undo().EndRecording();
    QW_UICTL::SetCommandMode(Shell().CommandMode);
    QW_MAIN::RedrawView(3, false);
    // A preset changes lights and backgrounds only: the table of colours in use stays.
    MarkModified();
}

// Left and Top are measured inside Picture1, and the image sits 2 pixels further in: with Picture1
// at x 10 and Left 54 it starts at x 66. The drag image is optional, but the record of the carried
// item below is made in any case, because the drop depends on it.
void StartDrag(int16_t Shift, float Left, float Top, int16_t width, int16_t height) {
    MainWindowControls& c = Controls();
    PaletteClass& m = PaletteModel();
    MainWindowForm& w = form();
    if (c.DragImage && c.Picture1 && w.PalettePanel) {
        c.DragImage->setGeometry(int(c.Picture1->x() + Left + 2),
                                 int(w.PalettePanel->y() + c.Picture1->y() + Top + 2), width, height);
        rt::BeginDrag(c.DragImage, PaletteDragCursor(Materials().PaletteFileType));
        c.DragImage->update();
    }
    // Shift is a set of bits, and only bit 2 matters here. A Shift of 0 or 1 gives true; 2 or 3
    // gives false.
    Materials().PickAtPointer = (Shift & 2) == 0;
    SetDragSource(0);
    const int32_t e = Materials().PalSelFile;
    // Stays empty for an item on disk. The hook below is called for both sorts of item, so it also
    // learns that there is nothing to fetch.
    QString toFetch;
    if (IsInternetSearchTab()) {
        SRCH_MAIN::GetItemAttributes(e, Materials().PalSearchItemInfo);
        // PressedItemPath is not cleared for a search item and may still name an earlier file.
        // Whoever reads the carried item must therefore look at this flag first, as Img_DragDrop
        // does.
        Materials().InternetItemFlag = 1;
        toFetch = Materials().PalSearchItemInfo.DownloadAddress;
    } else {
        Materials().PressedItemPath = m.CurFilePath(e) + u'/' + m.CurFileName(e);
        Materials().InternetItemFlag = 0;
    }
    // The item of the internet tab is only its thumbnail on this machine: the drop fetches it.
    if (materials::DropRequestsTable().CarryItemToFetch)
        materials::DropRequestsTable().CarryItemToFetch(toFetch);
    if (Materials().PaletteFileType == 1 && Materials().InternetItemFlag == 1) {
        QW_UICTL::SetStatusMessage(Materials().PalSearchItemInfo.Comment);
    } else if (Materials().PaletteFileType == 1) {
        // A DXF file holds no picture to measure and no comment.
        if (m.CurFileFormat(e) != -1 && !MeasurePartPicture(e)) {
            // A part file that cannot be read empties the strip, its item list and the selection,
            // so no later step works with the item.
            if (c.Picture1)
                c.Picture1->Cls();
            ClearPaletteItems();
            DispSelect(-1);
            return;
        }
        // Comes after MeasurePartPicture because PartComment needs the measured length to find the
        // text.
        QW_UICTL::SetStatusMessage(PartComment(e) + QStringLiteral(" [") + m.CurFileName(e) + u']');
    } else if (Materials().PaletteFileType == 3) {
        QW_UICTL::SetStatusMessage(QStringLiteral(" [") + m.CurFileName(e) + u']');
    }
    // On the colours-in-use tab an entry holding -12 makes engine colour 12 current. On other
    // tabs, or with a positive entry, the current colour is left alone and only the buttons are
    // updated.
    if (Shell().PaletteType == PaletteKind::Colours) {
        // The colours-in-use tab passes over the table's unused colours, so an item's place
        // is not its place in the table: the item carries its engine colour, negated.
        if (m.TabPos() == 1 && m.CurFileLength(e) <= 0)
            Kxi_SetCurrentColor(-m.CurFileLength(e));
        UpdateColorEditButtons();
    } else if (Shell().PaletteType == PaletteKind::Textures) {
        Mai_SetTextureComboStatus(0);
        Mai_UpdateTexComboList();
        DispTextureComment();
        QW_UICTL::SetTextureResized(false);
    }
}
} // namespace

// Answers true whatever the style is, an empty name included, so each exterior change goes on to
// run the plan command under the wait cursor.
bool UsesPlanForExteriorStyle(const QString&) {
    return true;
}

// Types 1, 2 and 3 have cursors of their own, and any other value gives the no-drop cursor.
// Img_DragOver passes 0 to get exactly that.
QCursor PaletteDragCursor(int16_t filetype) {
    const char* file = filetype == 1   ? "DragQWM.cur"
                       : filetype == 2 ? "DragBMP.cur"
                       : filetype == 3 ? "DragCOL.cur"
                                       : "nodrop.cur";
    QCursor cursor(Qt::DragCopyCursor);
    QW_MAIN::LoadCursorFile(QString::fromLatin1(file), cursor);
    return cursor;
}

// Fits a w by h picture into a square box, the longer side filling it. With box 102, a 512×256
// picture gives 102×51 and a 256×512 one 51×102. An unknown size, with either side 0 or less,
// gives the full square; a very thin picture can round down to 0 on its short side.
void DragImageSize(int32_t w, int32_t h, int16_t box, int16_t& width, int16_t& height) {
    width = box;
    height = box;
    if (w <= 0 || h <= 0)
        return;
    if (h >= w)
        width = int16_t(std::nearbyint(double(box) * w / h));
    else
        height = int16_t(std::nearbyint(double(box) * h / w));
}

// True while another window has a claim on the input. Any OpenShapeDialog value except -1 blocks,
// OpenDialog blocks only at 1, and the easy form counts only if it exists and is visible.
bool PaletteInputBlocked() {
    const CurrentSelectionState& s = CurrentSelection();
    const Viw_EasyForm* easy = Viw_EasyForm::InstanceIfLoaded();
    return Shell().ScheduleOpen != 0 || (easy && easy->isVisible()) || s.OpenShapeDialog != -1 ||
           s.OpenDialog == 1;
}

namespace {
// A paste value as a plain decimal number: no exponent, no trailing zeros.
QString PlainNumber(double v) {
    // 2.500000 becomes "2.5" and 300.000000 becomes "300". The loop ends once the point itself is
    // cut off, which protects the zeros of the whole part. A tiny negative value shrinks to "-0"
    // and is then shown as "0".
    QString text = QString::number(v, 'f', 6);
    while (text.contains(u'.') && (text.endsWith(u'0') || text.endsWith(u'.')))
        text.chop(1);
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}
} // namespace

// For a search item the text comes from PalSearchItemInfo, so GetItemAttributes must have filled
// that record first, as StartDrag and RightPress see to.
void DispTextureComment() {
    PaletteClass& m = PaletteModel();
    if (Materials().PalSelFile < 0 || Materials().PalSelFile >= m.CurFileNum())
        return;
    if (IsInternetSearchTab()) {
        QW_UICTL::SetStatusMessage(Materials().PalSearchItemInfo.Comment);
        return;
    }
    QString comment;
    {
        const KtbFile texture(m.CurFullPathFileName(Materials().PalSelFile));
        if (!texture.IsOpen() || !texture.Text("コメント", comment))
            comment.clear();
    }
    // The comment shows only with the paste size of the texture remembered for tiling.
    QString bracket;
    // Both tests must hold, otherwise the status shows only the name in brackets. In size mode
    // with 300 and 450 the comment is followed by " (サイズ：300×450mm) "; in the other mode the same
    // two numbers are shown as repeat counts without a unit.
    if (QW_UICTL::TileFileSet() && QW_UICTL::TileRecordRead()) {
        const QW_UICTL::TilePasteRecordInfo& r = QW_UICTL::TilePasteRecord();
        const bool size = r.sizeMode != 0;
        bracket = comment + (size ? QStringLiteral(" (サイズ：") : QStringLiteral(" (反復回数：")) +
                  PlainNumber(r.horizontal) + QStringLiteral("×") + PlainNumber(r.vertical) +
                  (size ? QStringLiteral("mm) ") : QStringLiteral(") "));
    }
    QW_UICTL::SetStatusMessage(bracket + QStringLiteral(" [") +
                               m.CurFileName(Materials().PalSelFile) + u']');
}

// The pointer being over the strip is enough to drop a preview in the view, whichever item it is
// on. Entries of the request table may be unset, so each is tested before its call.
void Img_MouseMove(int16_t, int16_t, int16_t, float, float) {
    if (materials::DropRequestsTable().CancelMaterialDropPreview)
        materials::DropRequestsTable().CancelMaterialDropPreview();
}

// A press on the label acts as a press on the item. The label's own position is passed on instead
// of the pointer's, so the drag image starts at the label.
void FName_MouseDown(int16_t Index, int16_t Button, int16_t Shift, float, float) {
    MainWindowControls& c = Controls();
    if (!c.FName.Exists(Index))
        return;
    PressPaletteItem(Index, Button, Shift, float(c.FName(Index).x()), float(c.FName(Index).y()));
}

void PressPaletteItem(int16_t Index, int16_t Button, int16_t Shift, float Left, float Top) {
    CancelPickModes();
    // A drag still holding a part is reset here and the press then goes on, whereas Img_DragDrop
    // stops after the same reset.
    if (View().DragSource == 0 && Materials().m_DragDropParts >= 1)
        QW_MAIN::ResetDragState(true);
    // When the hook reports that it has ended a drag mode, the press is used up and selects
    // nothing.
    if (materials::DropRequestsTable().DragMat_ExitDragMode &&
        materials::DropRequestsTable().DragMat_ExitDragMode(-1))
        return;
    if (Shell().CommandMode == CommandMode::LightDialog ||
        Shell().CommandMode == CommandMode::ImageChoice || PaletteInputBlocked())
        return;
    // Drawing and measuring are left through the edit mode command first, so the item is not taken
    // up in the middle of either.
    if (Shell().CommandMode == CommandMode::ShapeDrawing ||
        Shell().CommandMode == CommandMode::Measure)
        EditModeMenu_Click();
    rt::TrapFatal(QStringLiteral("MainWindow.Img_MouseDown"), [&] {
        PaletteClass& m = PaletteModel();
        Materials().m_kx3dTextureIndex = Index;
        // With -1 the tests for a value of 1 or more, above and in Img_DragDrop, do not take this
        // new press for a drag that holds a part.
        Materials().m_DragDropParts = -1;
        if (materials::DropRequestsTable().ResetDragDropMat)
            materials::DropRequestsTable().ResetDragDropMat();
        // Must be saved before DispSelect, which moves the selection. Index is the place on the
        // visible strip, while PalSelFile read afterwards is the place in the whole file list,
        // hence the separate range check.
        Materials().PrevPalSelFile = Materials().PalSelFile;
        DispSelect(Index);
        const int32_t e = Materials().PalSelFile;
        if (e < 0 || e >= m.CurFileNum())
            return;
        int16_t width = 0, height = 0;
        DragImageSize(m.CurFileWidth(e), m.CurFileHeight(e),
                      IsPackPalette(Shell().PaletteType) ? int16_t(102) : Materials().PalImgWidth,
                      width, height);
        const bool internet = IsInternetSearchTab();
        // 512×256 passes, 500×256 gets the message. The test comes before the button is looked at,
        // so a refused texture opens no menu either. Search items and packs are exempt.
        if (!internet && Materials().PaletteFileType == 2 && !IsPackPalette(Shell().PaletteType) &&
            !(QW_UTIL::IsPowerOfTwo(m.CurFileWidth(e)) &&
              QW_UTIL::IsPowerOfTwo(m.CurFileHeight(e)))) {
            rt::MsgBox(QStringLiteral("このイメージのサイズは、") + QString::number(m.CurFileWidth(e)) +
                           QStringLiteral("×") + QString::number(m.CurFileHeight(e)) +
                           QStringLiteral("です。\nテクスチャは縦及び横のサイズがそれぞれ\n２のべき乗のイメージでないと利用できません。"),
                       48, QStringLiteral("Tessalux"));
            return;
        }
        const CurrentSelectionState& s = CurrentSelection();
        // With the control key mode on, button 1 exchanges the selected part instead of starting a
        // drag. The top part is never exchanged, and while parts are locked only a part flagged as
        // a work part is.
        if (Button == 1 && !internet && s.SelectedPart != -1 && GetCtrlKedDownMode() != 0 &&
            s.SelectedPart != Kxi_GetTopPartsIndex() &&
            (PRT_ALOC::IsPartsLocked() != 1 || QW_MAIN::IsWorkPartFlagged(s.SelectedPart))) {
            QString folder = m.CurFilePath(e), name = m.CurFileName(e);
            Mai_ChangeParts(folder, name);
            QW_MAIN::RedrawAllViews();
            return;
        }
        // Returning here keeps the right button from starting a drag; any other button goes on to
        // StartDrag.
        if (Button == 2) {
            RightPress();
            return;
        }
        StartDrag(Shift, Left, Top, width, height);
    });
}

// State 0 gives the dragged item its own cursor again and takes off the preview in the view. State
// 1 shows the no-drop cursor, and other values change nothing.
void Img_DragOver(int16_t, QWidget*, float, float, int16_t State) {
    if (Shell().CommandMode == CommandMode::ImageChoice || PaletteInputBlocked())
        return;
    rt::TrapFatal(QStringLiteral("MainWindow.Img_DragOver"), [&] {
        if (State == 0) {
            rt::SetDragIcon(PaletteDragCursor(Materials().PaletteFileType));
            if (ImageControl* d = Controls().DragImage)
                d->update();
            if (materials::DropRequestsTable().CancelMaterialDropPreview)
                materials::DropRequestsTable().CancelMaterialDropPreview();
        } else if (State == 1) {
            rt::SetDragIcon(PaletteDragCursor(0));
        }
    });
}

// Reached when the drag ends on the strip itself. The property window and the pack changes are
// tested separately, after the two checks that may end an older drag.
void Img_DragDrop(int16_t, QWidget*, float, float) {
    if (View().DragSource == 0 && Materials().m_DragDropParts >= 1) {
        QW_MAIN::ResetDragState(true);
        return;
    }
    if (materials::DropRequestsTable().DragMat_ExitDragMode &&
        materials::DropRequestsTable().DragMat_ExitDragMode(-1))
        return;
    if (Materials().PalPropertyView != 0 && IsLibraryPalette(Shell().PaletteType)) {
        const int16_t kind = Shell().PaletteType == PaletteKind::Textures ? 1 : 0;
        if (Materials().InternetItemFlag == 1)
            ShowItemPropertyWindowFromRecord(kind, Materials().PalSearchItemInfo);
        else if (!Materials().PressedItemPath.isEmpty())
            ShowItemPropertyWindow(kind, Materials().PressedItemPath);
    }
    if (IsBulkChangePack(Shell().PaletteType))
        ApplyStyleOfSelectedItem();
    else if (Shell().PaletteType == PaletteKind::LightAndBackPack)
        ApplyPresetOfSelectedItem();
}

// The files the model uses are listed again first, into the current tab's file table as well:
// the palette command asking ends with a listing of its tab, which puts the tab's own files back.
bool IsTextureInUse(const QString& path) {
    // Paths are compared exactly, letter case included. The first matching entry decides, even
    // when its count is 0, and a path not in the table counts as unused.
    ListUsedTextures();
    for (const auto& entry : Materials().UsedTextureTable)
        if (entry.Path == path)
            return Kxi_GetTextureUsed(entry.Index) > 0;
    return false;
}

} // namespace tessaline::MainWindow
