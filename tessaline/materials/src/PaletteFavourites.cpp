/*
 * Runs the palette's favourites and search buttons and its two popularity-sort boxes.
 * ConnectFavouriteAndSearchEvents hooks the controls to handlers that select palette tabs, send a
 * dropped file to the favourites or open the search dialog and show its result. The button
 * handlers share the flags in Materials().PaletteButtonHover: button Index owns entry Index for
 * WebExecCmd, Index + 2 for FavoriteCmd and Index + 4 for SearchCmd, so a flag must be read and
 * written with its array's offset. The sort boxes share one stored setting, which a click saves
 * before it refreshes the item list.
 */
#include "materials/PaletteFavourites.h"

#include "materials/DroppedFiles.h"
#include "materials/DropRequests.h"
#include "materials/FileSelectForm.h"
#include "materials/MainWindow_navi.h"
#include "materials/MainWindow_palette_extras.h"
#include "materials/MaterialsState.h"
#include "materials/PaletteDrag.h"
#include "materials/PaletteItems.h"
#include "materials/PaletteFolders.h"
#include "materials/PaletteTabs.h"
#include "materials/Srch_Dialog.h"
#include "shell/KxRegistClass.h"
#include "shell/UserStore.h"
#include "shell/MainWindowForm.h"
#include "shell/MainWindow_controls.h"
#include "shell/QW_FileInfo.h"
#include "shell/QW_ICON.h"
#include "shell/ShellState.h"
#include "shell/globals.h"
#include "shell/qw_main/pictures.h"
#include "ui/PaletteClass.h"
#include "ui/QW_UICTL.h"
#include "ui/SRCH_MAIN.h"
#include "view/MainWindow_mouse.h"
#include "view/QW_UTIL_vectors.h"
#include "view/ViewState.h"
#include "view/qw_main/drag_state.h"

#include <controls/ControlPictures.h>
#include <controls/ImageControl.h>
#include <controls/Tab3DCR3.h>
#include <kx3d/kx3d.h>
#include <qtforms/ManualDrag.h>
#include <qtforms/rt_msgbox.h>
#include <qtforms/rt_trap.h>
#include <tlos/acp.h>
#include <tlos/msgbox.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QScreen>

namespace tessaline::MainWindow {

namespace {

QString Bitmap(const char* name) {
    return KxRegist().ProgramDir() + QStringLiteral("bitmap/") + QString::fromLatin1(name);
}
// The file name also selects the look of a button with its own caption: only "palschc.bmp" gives
// the pressed face, so the mouse-down handlers and the test below must keep using the same name.
void ShowPicture(ImageControl& img, const char* name) {
    // A button that draws its own face (no panel picture draws it) keeps its caption in every
    // look: the hover, pressed and target pictures are bare frames, which would blank it.
    if (!img.FallbackText().isEmpty()) {
        const bool pressed = qstrcmp(name, "palschc.bmp") == 0;
        img.setPixmap(controls::DrawnFace(img.size(), img.FallbackText(), pressed ? 1 : 0, !pressed));
        return;
    }
    img.setPixmap(QW_MAIN::LoadPictureIfExists(Bitmap(name)));
}
// A null pixmap is the resting look: the panel picture behind the button then shows through.
void ClearPicture(ImageControl& img) {
    img.setPixmap(QPixmap());
}

// Control arrays can have gaps, so an index without a button gives null, which callers test before
// drawing.
ImageControl* Button(ControlArray<ImageControl>& array, int16_t index) {
    return array.Exists(index) ? &array(index) : nullptr;
}

// Puts the normal picture back on a button whose hover is set, and clears it.
void ClearHover(ControlArray<ImageControl>& array, int16_t index, int entry) {
    // With the flag off the button is left untouched, so a pressed or target picture drawn without
    // the flag survives this call.
    if (entry < 0 || entry >= int(Materials().PaletteButtonHover.size()) ||
        !Materials().PaletteButtonHover[entry])
        return;
    if (ImageControl* b = Button(array, index))
        ClearPicture(*b);
    Materials().PaletteButtonHover[entry] = false;
}

// When the cursor file cannot be loaded the drag keeps the pointer it already has.
void SetDragPointer(const char* name) {
    if (auto cursor = QW_ICON::LoadCursorFile(Bitmap(name)))
        rt::SetDragIcon(*cursor);
}

QCheckBox* SortBox(bool parts) {
    MainWindowControls& c = Controls();
    return parts ? c.PopularitySortCheckPrt : c.PopularitySortCheckTex;
}

// The program sets a box's value with the Tag "1", so that its click stores nothing.
void SetBoxByProgram(QCheckBox* box, bool on) {
    if (!box)
        return;
    box->setProperty("Tag", QStringLiteral("1"));
    box->setChecked(on);
    box->setProperty("Tag", QStringLiteral("0"));
}

// Does the work of a user's change to a sort box. The Tag test keeps a value set by
// SetBoxByProgram from being saved again and from refreshing the list.
void SortBoxClicked(bool parts) {
    QCheckBox* box = SortBox(parts);
    if (!box || box->property("Tag").toString().toInt() == 1)
        return;
    SavePopularitySort(box->isChecked() ? 1 : 0);
    // The cached net results go before the refresh below, so that the list is rebuilt with the new
    // setting stored and no results kept from the old one.
    ClearNetResultCache();
    if (parts)
        QW_MAIN::ResetDragState(true);
    Pal_RefreshItems();
}

// Lets a click on the label beside a box act as a click on the box. A box in the third, partly
// checked state is left alone.
void ToggleSortBox(bool parts) {
    QCheckBox* box = SortBox(parts);
    if (!box || box->checkState() == Qt::PartiallyChecked)
        return;
    box->setChecked(!box->isChecked());
    // QCheckBox::setChecked does not emit clicked, so the click's work has to be called by hand.
    SortBoxClicked(parts);
}

// The size of a file from the desktop shell as its texture copy will have it: a bitmap's own
// header, else the size the picture reader finds (the copy of another picture is a bitmap of the
// same size); 0 x 0 for no file or no picture.
QSize DesktopPictureSize(const QString& path) {
    if (path.isEmpty())
        return {0, 0};
    int32_t width = 0, height = 0, bits = 0, length = 0;
    const QByteArray file = path.toUtf8();
    // The bitmap header is tried first, and the general picture reader is used only when that call
    // does not return KX_OK.
    if (Kxi_GetBmpSize(file.constData(), &width, &height, &bits, &length) == KX_OK)
        return {width, height};
    QImageReader reader(path);
    // Has to be set before size() is asked: the format is then found from the file's content, so a
    // picture with a misleading extension is still recognised.
    reader.setDecideFormatFromContent(true);
    const QSize size = reader.size();
    return size.isValid() ? size : QSize(0, 0);
}

} // namespace

// Selects the favourites tab of the current palette. GetMyTabPos places it after the search result
// tabs: with both SEARCH.DAT and SEARCH_DC.DAT present for textures or parts it is tab 2, with one
// of them tab 1, with neither tab 0.
void FavoriteCmd_MouseDown(int16_t Index) {
    if (ImageControl* b = Button(Controls().FavoriteCmd, Index))
        ShowPicture(*b, "palschc.bmp");
    const int16_t tab = GetMyTabPos(GetPaletteKindIndex(Shell().PaletteType));
    // Already shown only when the strip shows it too: a strip rebuilt after the palette's start
    // can show another tab than the one the model last took.
    if (tab == PaletteModel().TabPos() && tab == Pal_ShownTab())
        return;
    QW_UICTL::SetStatusMessage(QStringLiteral("お気に入りフォルダを表示します"));
    Pal_SelectTab(tab);
}

void FavoriteCmd_MouseUp(int16_t Index) {
    if (ImageControl* b = Button(Controls().FavoriteCmd, Index))
        ClearPicture(*b);
}

// Draws the hover picture on the first move only; the flag keeps later moves from loading it
// again.
void FavoriteCmd_MouseMove(int16_t Index) {
    MainWindowControls& c = Controls();
    const int entry = Index + 2;
    if (entry < int(Materials().PaletteButtonHover.size()) &&
        !Materials().PaletteButtonHover[entry]) {
        if (ImageControl* b = Button(c.FavoriteCmd, Index))
            ShowPicture(*b, "palschr.bmp");
        Materials().PaletteButtonHover[entry] = true;
    }
    // A move over this button also means that the pointer has left the others with the same Index,
    // so their hover pictures are taken off here.
    ClearHover(c.WebExecCmd, Index, Index);
    ClearHover(c.SearchCmd, Index, Index + 4);
}

// State 0 marks the button as the drag's target and state 1 undoes that; other states change
// nothing. DragSource 0 takes the pointer from PaletteFileType, any other source from
// DragFileKind.
void FavoriteCmd_DragOver(int16_t Index, int16_t State) {
    ImageControl* b = Button(Controls().FavoriteCmd, Index);
    const int entry = Index + 2;
    if (State == 0) {
        if (View().DragSource == 0) {
            static const char* const pointers[] = {"DragQWM2.cur", "DragBMP2.cur", "DragCOL2.cur"};
            // The range test guards the table lookup: type 1 reads entry 0 and type 3 entry 2,
            // while other types keep the present pointer.
            if (Materials().PaletteFileType >= 1 && Materials().PaletteFileType <= 3)
                SetDragPointer(pointers[Materials().PaletteFileType - 1]);
        } else {
            FileSelectForm::Dragstart();
            if (Materials().DragFileKind == 1)
                SetDragPointer("DragQWM2.cur");
            else if (Materials().DragFileKind == 2)
                SetDragPointer("DragBMP.cur");
        }
        if (b)
            ShowPicture(*b, "palschx.bmp");
        // With the flag set, a mouse move does not replace the target picture by the hover one,
        // and ClearHover can still remove it later.
        if (entry < int(Materials().PaletteButtonHover.size()))
            Materials().PaletteButtonHover[entry] = true;
    } else if (State == 1) {
        SetDragPointer("nodrop.cur");
        if (b)
            ClearPicture(*b);
        if (entry < int(Materials().PaletteButtonHover.size()))
            Materials().PaletteButtonHover[entry] = false;
    }
}

// Gives the same target picture and flag handling as FavoriteCmd_DragOver, but leaves the drag
// pointer alone.
void FavoriteCmd_OLEDragOver(int16_t Index, int16_t State) {
    ImageControl* b = Button(Controls().FavoriteCmd, Index);
    const int entry = Index + 2;
    if ((State != 0 && State != 1) || entry >= int(Materials().PaletteButtonHover.size()))
        return;
    if (b) {
        if (State == 0)
            ShowPicture(*b, "palschx.bmp");
        else
            ClearPicture(*b);
    }
    Materials().PaletteButtonHover[entry] = State == 0;
}

void FavoriteCmd_OLECompleteDrag(int16_t Index) {
    const int entry = Index + 2;
    if (ImageControl* b = Button(Controls().FavoriteCmd, Index))
        ClearPicture(*b);
    // The pointer is still over the button: its next move must not show the hover picture again
    // before the panel has put the normal one back.
    if (entry < int(Materials().PaletteButtonHover.size()))
        Materials().PaletteButtonHover[entry] = true;
}

// Takes the dropped file's folder and name from the drag's source (0 the palette's own
// DragFileInfo, 1 the file form, anything else the desktop shell) and hands the path to the
// DownloadAndDrop hook.
void FavoriteCmd_DragDrop(int16_t Index) {
    DragFile info;
    const int16_t source = View().DragSource;
    if (source == 0) {
        DragFileInfo(info);
    } else if (source == 1) {
        FileSelectForm::DragFileInfo(info.folder, info.name, info.width, info.height, info.length,
                                     info.kind);
    } else {
        // The size is judged before the file information is taken: taking it brings a picture
        // into the texture favourites, and a refused picture must leave them as they were.
        if (Materials().PaletteFileType == 2) {
            const QSize size = DesktopPictureSize(Materials().m_DroppedFilePath);
            // Both sides must pass: 512 x 256 is accepted, while 256 x 300 is refused because 300
            // is not a power of two.
            if (!QW_UTIL::IsPowerOfTwo(size.width()) || !QW_UTIL::IsPowerOfTwo(size.height())) {
                rt::MsgBox(QStringLiteral("このイメージのサイズは、%1×%2です。\n"
                                          "テクスチャは縦及び横のサイズがそれぞれ\n"
                                          "２のべき乗のイメージでないと利用できません。")
                               .arg(size.width())
                               .arg(size.height()),
                           platform::MB_ICONEXCLAMATION, QStringLiteral("Tessalux"));
                QW_UICTL::EnableTextureTiling(false);
                return;
            }
        }
        DragFileInfoFromExplorer(info);
        Materials().PickAtPointer = true;
    }
    // Comes before the test for an empty name, so the target picture is also removed when the
    // source gave no file.
    if (ImageControl* b = Button(Controls().FavoriteCmd, Index))
        ClearPicture(*b);
    // The two parts are joined as they stand, so the folder has to end with its separator.
    const QString path = info.folder + info.name;
    if (info.name.isEmpty())
        return;
    // The fetch leaves a file that is already in its favourites folder where it is.
    if (materials::DropRequestsTable().DownloadAndDrop)
        materials::DropRequestsTable().DownloadAndDrop(path, -1, 0, 0);
    QW_UICTL::SetStatusMessage(info.name + QStringLiteral(" をお気に入りへコピーしました"));
}

void SearchCmd_MouseDown(int16_t Index, int16_t Button_) {
    if (Button_ != 1)
        return;
    // An open property window is closed at the press, before the release brings up the search
    // dialog.
    ClosePropWindow();
    if (ImageControl* b = Button(Controls().SearchCmd, Index))
        ShowPicture(*b, "palschc.bmp");
}

void SearchCmd_MouseMove(int16_t Index) {
    MainWindowControls& c = Controls();
    const int entry = Index + 4;
    if (entry < int(Materials().PaletteButtonHover.size()) &&
        !Materials().PaletteButtonHover[entry]) {
        if (ImageControl* b = Button(c.SearchCmd, Index))
            ShowPicture(*b, "palschr.bmp");
        Materials().PaletteButtonHover[entry] = true;
    }
    ClearHover(c.WebExecCmd, Index, Index);
    ClearHover(c.FavoriteCmd, Index, Index + 2);
}

// Clears the hover look of the three buttons that share an Index; for Index 1 these are entries 1,
// 3 and 5.
void ResetPanelButtonHover(int16_t Index) {
    MainWindowControls& c = Controls();
    ClearHover(c.WebExecCmd, Index, Index);
    ClearHover(c.FavoriteCmd, Index, Index + 2);
    ClearHover(c.SearchCmd, Index, Index + 4);
}

// Works out the dialog's top left corner from the main window's frame and the mouse position on
// the button. For a window at (100, 50), 800 high, and a click at (20, 10), left is 100 + 20 - 60
// = 60 and top is 50 + 10 + 800 - 113 = 747.
QPoint SearchDialogPlace(const QRect& mainWindow, QSize dialog, const QRect& workArea,
                         int screenWidth, float x, float y) {
    // 900 and 1700 twips: the dialog opens left of and above the pressed button.
    int left = mainWindow.x() + int(x) - 60;
    int top = mainWindow.y() + int(y) + mainWindow.height() - 113;
    if (left < 0)
        left = 0;
    // QRect::bottom() is the last row inside the area, hence the + 1. With a work area ending at
    // 1040, a dialog 300 high at 747 would reach 1047, so it moves up to 740.
    if (top + dialog.height() > workArea.bottom() + 1)
        top = workArea.bottom() + 1 - dialog.height();
    if (left + dialog.width() > screenWidth)
        left = screenWidth - dialog.width();
    return {left, top};
}

// Returns the title in a list file's first line, which counts only when it starts with "#": "#abc"
// followed by a line end gives "abc". A file that cannot be opened or has no such line gives an
// empty string, which callers take as no title.
QString ReadListFileTitle(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    QByteArray line = f.readLine(4096);
    while (line.endsWith('\n') || line.endsWith('\r'))
        line.chop(1);
    if (!line.startsWith('#'))
        return QString();
    // The bytes are in the system code page, so they are decoded rather than read as UTF-8.
    return QString::fromStdString(acp::Decode(line.mid(1).toStdString()));
}

// Opens the search dialog on release of button 1 and, unless its state is then -1, rebuilds the
// tabs where needed, selects a result tab and puts the lists' titles on the strip.
void SearchCmd_MouseUp(int16_t Index, int16_t Button_, float X, float Y) {
    if (Button_ != 1)
        return;
    rt::TrapFatal(QStringLiteral("MainWindow.SearchCmd_MouseUp"), [&] {
        MainWindowControls& c = Controls();
        if (ImageControl* b = Button(c.SearchCmd, Index))
            ClearPicture(*b);
        const int16_t strip = GetPaletteKindIndex(Shell().PaletteType);
        // Counted before the dialog runs, because a search can add result lists and the test after
        // it needs the earlier number.
        const int16_t before = CountSearchResultFiles();
        if (strip == 1)
            SRCH_MAIN::SetSearchKind(1);
        else if (strip == 2)
            SRCH_MAIN::SetSearchKind(0);
        // Results of an earlier search are brought to the front before the dialog opens.
        if (CountSearchResultFiles() > 0)
            Pal_SelectTab(0);
        MainWindowForm& w = form();
        QScreen* screen = w.screen() ? w.screen() : QGuiApplication::primaryScreen();
        const QRect work = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
        const int screenWidth = screen ? screen->geometry().width() : 1024;
        Srch_Dialog& dialog = Srch_Dialog::Instance();
        // Loaded before its size is read for the placement below.
        dialog.Load();
        const QPoint at =
            SearchDialogPlace(w.frameGeometry(), dialog.size(), work, screenWidth, X, Y);
        Srch_Dialog::ShowSearchDialog(&w, at);
        if (SRCH_MAIN::GetDialogState() != -1) {
            // With both result lists there beforehand the strip already has its two result tabs;
            // with none or one, the search may have added a tab, so the strip is made anew.
            if (before <= 1)
                MakePaletteTabs(Index == 0 ? 2 : 1);
            ClearNetResultCache();
            // Tab 1 is chosen only when the second count alone has hits: counts of 0 and 12 select
            // tab 1, while 5 and 12, or 0 and 0, select tab 0.
            const bool internetOnly =
                SRCH_MAIN::GetFoundCount() == 0 && SRCH_MAIN::GetFoundCountDC() > 0;
            Pal_SelectTab(internetOnly ? 1 : 0);
            const QString folder = SRCH_MAIN::GetSearchFolder();
            if (c.TabStrip2.Exists(strip)) {
                const QString title =
                    ReadListFileTitle(UserCopyOf(folder + QStringLiteral("SEARCH.DAT")));
                // An empty title leaves the tab's present description in place.
                if (!title.isEmpty())
                    c.TabStrip2(strip).SetDescription(0, title);
                const QString netList = UserCopyOf(folder + QStringLiteral("SEARCH_DC.DAT"));
                if (QFileInfo::exists(netList)) {
                    const QString net = ReadListFileTitle(netList);
                    if (!net.isEmpty())
                        c.TabStrip2(strip).SetDescription(1, net);
                }
            }
        }
        // Runs however the dialog ended, so no drag state from the press stays behind.
        QW_MAIN::ResetDragState(true);
    });
}

// Returns the stored setting as -1 for on and 0 for off. A value that does not exist yet is
// created as 0, and the result is then off.
int16_t LoadPopularitySort() {
    const int32_t key = Kxi_RegOpenKey("Others");
    int32_t value = 0;
    if (Kxi_RegCheckValue(key, "PopularitySort") != 0)
        Kxi_RegSetValueLong(key, "PopularitySort", 0);
    else
        Kxi_RegGetValueLong(key, "PopularitySort", &value);
    Kxi_RegCloseKey(key);
    return value != 0 ? int16_t(-1) : int16_t(0);
}

// Takes any non-zero number as on and stores 1, so the -1 that LoadPopularitySort returns can be
// passed back unchanged.
void SavePopularitySort(int16_t on) {
    const int32_t key = Kxi_RegOpenKey("Others");
    Kxi_RegSetValueLong(key, "PopularitySort", on != 0 ? 1 : 0);
    Kxi_RegCloseKey(key);
}

void PopularitySortCheckPrt_Click() { SortBoxClicked(true); }
void PopularitySortCheckTex_Click() { SortBoxClicked(false); }
void PopularitySortSubLabelPrt_Click() { ToggleSortBox(true); }
void PopularitySortSubLabelTex_Click() { ToggleSortBox(false); }

// Kind 1 means the Prt box and 2 the Tex box, which is not the numbering of GetSpecialFolder,
// where 1 is the texture folder. Other kinds are ignored.
void SetPopularitySortCheck(int16_t kind) {
    if (kind != 1 && kind != 2)
        return;
    SetBoxByProgram(SortBox(kind == 1), LoadPopularitySort() != 0);
}

// Needs the main form and its controls to exist already, since it walks the control arrays as they
// stand; a button added later gets no handlers.
void ConnectFavouriteAndSearchEvents() {
    MainWindowForm& w = form();
    MainWindowControls& c = Controls();
    for (int16_t i : c.FavoriteCmd.Indexes()) {
        ImageControl* b = &c.FavoriteCmd(i);
        // The lambdas capture the index by value, because the loop variable is gone by the time an
        // event arrives.
        rt::Connect(b, &ImageControl::MouseDown, &w, QStringLiteral("MainWindow.FavoriteCmd_MouseDown"),
                    [i](int16_t, int16_t, float, float) { FavoriteCmd_MouseDown(i); });
        rt::Connect(b, &ImageControl::MouseUp, &w, QStringLiteral("MainWindow.FavoriteCmd_MouseUp"),
                    [i](int16_t, int16_t, float, float) { FavoriteCmd_MouseUp(i); });
        rt::Connect(b, &ImageControl::MouseMove, &w, QStringLiteral("MainWindow.FavoriteCmd_MouseMove"),
                    [i](int16_t, int16_t, float, float) { FavoriteCmd_MouseMove(i); });
        rt::SetDragTarget(
            b, [i](QWidget*, float, float, int16_t state) { FavoriteCmd_DragOver(i, state); },
            [i](QWidget*, float, float) { FavoriteCmd_DragDrop(i); });
    }
    for (int16_t i : c.SearchCmd.Indexes()) {
        ImageControl* b = &c.SearchCmd(i);
        rt::Connect(b, &ImageControl::MouseDown, &w, QStringLiteral("MainWindow.SearchCmd_MouseDown"),
                    [i](int16_t button, int16_t, float, float) { SearchCmd_MouseDown(i, button); });
        rt::Connect(b, &ImageControl::MouseMove, &w, QStringLiteral("MainWindow.SearchCmd_MouseMove"),
                    [i](int16_t, int16_t, float, float) { SearchCmd_MouseMove(i); });
        rt::Connect(b, &ImageControl::MouseUp, &w, QStringLiteral("MainWindow.SearchCmd_MouseUp"),
                    [i](int16_t button, int16_t, float x, float y) { SearchCmd_MouseUp(i, button, x, y); });
    }
    if (c.PopularitySortCheckPrt)
        rt::Connect(c.PopularitySortCheckPrt, &QCheckBox::clicked, &w,
                    QStringLiteral("MainWindow.PopularitySortCheckPrt_Click"),
                    [] { PopularitySortCheckPrt_Click(); });
    if (c.PopularitySortCheckTex)
        rt::Connect(c.PopularitySortCheckTex, &QCheckBox::clicked, &w,
                    QStringLiteral("MainWindow.PopularitySortCheckTex_Click"),
                    [] { PopularitySortCheckTex_Click(); });
    if (c.PopularitySortSubLabelPrt)
        rt::Connect(c.PopularitySortSubLabelPrt, &ImageControl::Click, &w,
                    QStringLiteral("MainWindow.PopularitySortSubLabelPrt_Click"),
                    [] { PopularitySortSubLabelPrt_Click(); });
    if (c.PopularitySortSubLabelTex)
        rt::Connect(c.PopularitySortSubLabelTex, &ImageControl::Click, &w,
                    QStringLiteral("MainWindow.PopularitySortSubLabelTex_Click"),
                    [] { PopularitySortSubLabelTex_Click(); });
    // Both boxes start from the one stored value, set through the Tag guard so that nothing is
    // saved or refreshed during start-up.
    SetPopularitySortCheck(1);
    SetPopularitySortCheck(2);
}

} // namespace tessaline::MainWindow
