// Drops from other programs: file lists ("file:" entries of "text/uri-list"), addresses ("http"
// entries or "text/x-moz-url") and text ("text/plain"), each dropped through the same road as a
// palette item; the fetch of an address before its drop; the delete of a part moved onto the
// bottom palette.
#include "dragdrop/DropState.h"
#include "dragdrop/MainWindow_dragparts.h"
#include "dragdrop/MainWindow_dropfiles.h"

#include "channel/CommandForm_requests.h"
#include "dragdrop/DragdropState.h"
#include "materials/DownloadClass.h"
#include "materials/MainWindow_navi.h"
#include "materials/MainWindow_palette_extras.h"
#include "materials/MaterialsState.h"
#include "materials/NaviModes.h"
#include "materials/PaletteDropHooks.h"
#include "materials/PaletteFolders.h"
#include "materials/PaletteItems.h"
#include "materials/PaletteOutsideDrops.h"
#include "materials/qw_main/navi.h"
#include "parts/MainWindow_editcmds.h"
#include "parts/PRT_ALOC.h"
#include "shell/KxRegistClass.h"
#include "shell/MainWindowForm.h"
#include "shell/MainWindow_menus.h"
#include "shell/QW_FileInfo.h"
#include "shell/QW_ICON.h"
#include "shell/ShellState.h"
#include "shell/UndoInfo.h"
#include "shell/globals.h"
#include "shell/qw_main/cursors.h"
#include "ui/MainWindow_palette_mode.h"
#include "ui/PaletteClass.h"
#include "ui/SRCH_MAIN.h"
#include "view/MainWindow_mouse.h"
#include "view/ViewPanes.h"
#include "view/ViewState.h"
#include "view/qw_main/drag_state.h"
#include "view/qw_main/overlays.h"
#include "view/qw_main/redraw.h"

#include <qtforms/ManualDrag.h>
#include <qtforms/MenuItem.h>
#include <qtforms/PictureBox.h>

#include <QApplication>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>

namespace tessaline::MainWindow {

namespace {

bool IsAddress(const QString& text) {
    const QString head = text.left(4).toLower();
    return head == QLatin1String("http") || head == QLatin1String("file");
}

// A local path: a backslash among the first three characters, or an absolute path.
bool IsLocalPath(const QString& text) {
    return text.left(3).contains(QLatin1Char('\\')) || text.startsWith(QLatin1Char('/'));
}

QString PlainText(const QMimeData* data) {
    return data->hasText() ? data->text().trimmed() : QString();
}

} // namespace

void DrawAreaPicture_OLEDragOver(int16_t, const QMimeData* Data, int32_t& Effect, int16_t,
                                 int16_t, float, float, int16_t) {
    if (GetOleDropKind(Data) == kOleNone)
        Effect = 0;
    else
        Effect = Effect == 4 ? 5 : 1;
}

// A drop that takes a file or an address may bring a file into the palette's folders and the
// catalogue, so the palette's next listing reads them again rather than keep its last one.
void DrawAreaPicture_OLEDragDrop(int16_t Index, const QMimeData* Data, int32_t&, int16_t, int16_t,
                                 float X, float Y) {
    if (!Data)
        return;
    CommandForm::ForceForegroundWindow(static_cast<intptr_t>(MainWindow::form().internalWinId()));
    if (HasUrl(Data)) {
        const QString address = GetDroppedUrl(Data);
        if (IsAddress(address)) {
            ForgetLastResultQuery();
            PaletteModel().SetCurPopupItemSelFile(-1);
            DownloadAndDrop(address, Index, X, Y);
        }
        return;
    }
    if (!FileEntries(Data).isEmpty()) {
        int16_t count = 0;
        QStringList files;
        ListDroppedFiles(false, Data, count, files);
        ForgetLastResultQuery();
        for (const QString& entry : files) {
            if (IsLocalPath(entry))
                DropLocalFile(entry, Index, X, Y);
            else if (IsAddress(entry))
                DownloadAndDrop(entry, Index, X, Y);
        }
        return;
    }
    const QString text = PlainText(Data);
    if (text.isEmpty())
        return;
    if (IsLocalPath(text)) {
        ForgetLastResultQuery();
        DropLocalFile(text, Index, X, Y);
    } else if (IsAddress(text)) {
        ForgetLastResultQuery();
        DownloadAndDrop(text, Index, X, Y);
    }
}

namespace {
// A folded navigation panel keeps its open group and chosen entry for when it comes back.
void ReloadBulkChangeNaviImages() {
    if (Materials().NaviShown &&
        Mai_IsCurrentNavi({QStringLiteral("EXMT_ALLC"), QStringLiteral("INMT_ALLC")}) != 0)
        QW_MAIN::RefreshNaviImages();
}
} // namespace

void DropLocalFile(const QString& path, int16_t pane, float x, float y) {
    Dragdrop().m_DroppedFilePath = path;
    SetDragSource(2);
    ReloadBulkChangeNaviImages();
    const int32_t kind = QW_FileInfo::GetFileKind(path);
    if (QW_FileInfo::IsColorKind(kind)) {
        Dragdrop().filetype = 3;
        ShowPaletteKind(PaletteKind::Colours);
    } else if (QW_FileInfo::IsImageKind(kind)) {
        Dragdrop().filetype = 2;
        ShowPaletteKind(PaletteKind::Textures);
    } else if (QW_FileInfo::IsModelKind(kind)) {
        Dragdrop().filetype = 1;
        ShowPaletteKind(PaletteKind::Parts);
    }
    SetDragSource(2);
    if (pane != -1)
        DrawAreaPicture_DragDrop(pane, nullptr, x, y);
}

void DownloadAndDrop(const QString& address, int16_t pane, float x, float y) {
    if (address.isEmpty() || Materials().DownloadRunning)
        return;
    SetDragSource(MainWindow::form().PalettePanel && MainWindow::form().PalettePanel->isVisible()
                      ? int16_t(0)
                      : int16_t(2));
    Dragdrop().m_DroppedFilePath.clear();
    int16_t kind = StoredNumber(Shell().PaletteType);
    if (QW_FileInfo::IsImageKind(QW_FileInfo::GetFileKind(address)))
        kind = StoredNumber(PaletteKind::Textures);
    MainWindow::form().setEnabled(false);
    DownloadClass download;
    const bool ok = download.Execute(address, kind, QString());
    MainWindow::form().setEnabled(true);
    if (!ok) {
        QW_MAIN::ResetDragState(true);
        return;
    }
    const QString saved = download.SavedFileName();
    Dragdrop().m_DroppedFilePath = saved;
    // The catalogue takes a texture or parts file as the fetch placed it (the download leaves
    // `kind` as the placed file's palette), whatever palette was shown when it was asked for.
    if (IsLibraryPalette(PaletteKindOfNumber(kind)))
        SRCH_MAIN::AddToCatalogue(saved);
    ReloadBulkChangeNaviImages();
    const int32_t savedKind = QW_FileInfo::GetFileKind(saved);
    if (QW_FileInfo::IsColorKind(savedKind))
        ShowPaletteKind(PaletteKind::Colours);
    else if (QW_FileInfo::IsImageKind(savedKind))
        ShowPaletteKind(PaletteKind::Textures);
    else
        ShowPaletteKind(PaletteKind::Parts);
    if (Dragdrop().m_PaletteDownloadState != 0) {
        Dragdrop().m_PaletteDownloadState = 2;
    } else {
        SetMyTabCurrent();
        ResetFamilyFilter(Shell().PaletteType);
        Mai_SelectPaletteFromFileName(saved);
    }
    if (pane != -1 && download.FileNum() == 1) {
        Dragdrop().filetype = QW_FileInfo::IsColorKind(savedKind)   ? 3
                              : QW_FileInfo::IsImageKind(savedKind) ? 2
                                                                    : 1;
        SetDragSource(3);
        DrawAreaPicture_DragDrop(pane, nullptr, x, y);
    }
    if (Shell().PaletteType == PaletteKind::Textures) {
        Mai_SetTextureComboStatus(0);
        Mai_UpdateTexComboList();
    }
}

namespace {
void HideDeletePointer() {
    if (Dragdrop().m_DeleteCursorShown)
        MainWindow::form().unsetCursor();
    Dragdrop().m_DeleteCursorShown = false;
}
} // namespace

bool CheckDeleteDropArea(int16_t pane, float x, float y) {
    auto& window = MainWindow::form();
    QWidget* panel = window.PalettePanel;
    PictureBox* p = view::Pane(pane);
    if (!panel || !panel->isVisible() || !p) {
        Dragdrop().m_DeleteCursorShown = false;
        return false;
    }
    // The panel's rectangle is in the client area that holds it beside the panes, below the menu
    // bar: the pointer is taken there too.
    const QPoint inWindow = p->mapTo(&window, QPoint(static_cast<int>(x), static_cast<int>(y)));
    QWidget* area = panel->parentWidget();
    const QPoint at = area && area != &window ? area->mapFrom(&window, inWindow) : inWindow;
    const QRect r = panel->geometry();
    const bool over = at.x() > r.left() && at.x() < r.left() + r.width() && at.y() > r.top() &&
                      at.y() < r.top() + r.height();
    if (over) {
        if (!Dragdrop().m_DeleteCursorShown) {
            if (auto cursor = QW_ICON::LoadCursorFile(KxRegist().ProgramDir() +
                                                      QStringLiteral("bitmap/Dragdel.cur")))
                window.setCursor(*cursor);
        }
        Dragdrop().m_DeleteCursorShown = true;
        return true;
    }
    HideDeletePointer();
    return false;
}

bool DeleteByDropOnPalette(int16_t pane, float x, float y) {
    const bool deleted = CheckDeleteDropArea(pane, x, y) && PRT_ALOC::IsPartsLocked() == 0;
    if (deleted) {
        Undo().CancelRecording();
        DeleteMenu_Click();
    }
    // The move ends here, deleted or not (a locked part stays): the delete pointer goes with it.
    HideDeletePointer();
    return deleted;
}

namespace {
// Qt's drag and drop on a pane, turned into the outside drag and drop of the panes.
class PaneDropFilter : public QObject {
public:
    PaneDropFilter(int16_t pane, QObject* parent) : QObject(parent), pane_(pane) {}

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        switch (e->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            auto* d = static_cast<QDragMoveEvent*>(e);
            int32_t effect = OfferedDropEffect(*d);
            DrawAreaPicture_OLEDragOver(pane_, d->mimeData(), effect, 1, 0,
                                        float(d->position().x()), float(d->position().y()),
                                        e->type() == QEvent::DragEnter ? kDragEnter : kDragOver);
            AnswerDrag(*d, effect);
            return true;
        }
        case QEvent::Drop: {
            auto* d = static_cast<QDropEvent*>(e);
            int32_t effect = 1;
            d->acceptProposedAction();
            DrawAreaPicture_OLEDragDrop(pane_, d->mimeData(), effect, 1, 0,
                                        float(d->position().x()), float(d->position().y()));
            return true;
        }
        default:
            return false;
        }
    }

private:
    int16_t pane_;
};
} // namespace

void ConnectPaneDrops() {
    for (int16_t i = 0; i < 4; ++i) {
        PictureBox* pane = view::Pane(i);
        if (!pane || pane->property("tl_drop_filter").toBool())
            continue;
        pane->setAcceptDrops(true);
        pane->installEventFilter(new PaneDropFilter(i, pane));
        // A palette item carried by the program's own drag.
        rt::SetDragTarget(
            pane,
            [i](QWidget* source, float x, float y, int16_t state) {
                DrawAreaPicture_DragOver(i, source, x, y, state);
            },
            [i](QWidget* source, float x, float y) { DrawAreaPicture_DragDrop(i, source, x, y); });
        pane->setProperty("tl_drop_filter", true);
    }
}

} // namespace tessaline::MainWindow
