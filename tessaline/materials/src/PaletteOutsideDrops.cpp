#include "materials/PaletteOutsideDrops.h"

#include "channel/CommandForm_requests.h"
#include "materials/DownloadClass.h"
#include "materials/MainWindow_navi.h"
#include "materials/MainWindow_palette_extras.h"
#include "materials/MaterialsState.h"
#include "materials/OutsideData.h"
#include "materials/Pal_TexForm.h"
#include "materials/PaletteDropHooks.h"
#include "materials/PaletteFavourites.h"
#include "materials/PaletteItems.h"
#include "materials/PaletteFolders.h"
#include "materials/PaletteTabs.h"
#include "parts/MainWindow_replace.h"
#include "shell/KxRegistClass.h"
#include "shell/MainWindowForm.h"
#include "shell/MainWindow_controls.h"
#include "shell/MainWindow_state.h"
#include "shell/ShellState.h"
#include "shell/globals.h"
#include "shell/qw_main/pictures.h"
#include "ui/PaletteClass.h"
#include "ui/SRCH_MAIN.h"

#include <controls/ImageControl.h>
#include <controls/Tab3DCR3.h>
#include <kx3d/kx3d.h>
#include <qtforms/PictureBox.h>
#include <qtforms/rt_trap.h>

#include <QCheckBox>
#include <QDir>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QMimeData>

namespace tessaline::MainWindow {

namespace {

bool IsNoDropTab(const QString& caption) {
    for (const char16_t* special : {u"使用中", u"履歴", u"検索結果", u"ｲﾝﾀｰﾈｯﾄ検索"})
        if (caption == QString::fromUtf16(special))
            return true;
    return false;
}

// The folder of the current popup item that a dropped file goes to: of merged folders the one
// of the highest parts category.
QString CurrentDropFolder() {
    PaletteClass& palette = PaletteModel();
    int16_t item = -1;
    const int16_t count = palette.CurItemPathNum(item);
    if (count <= 1)
        return palette.CurPopupItemPath(0);
    int32_t best = -1;
    int16_t chosen = -1;
    for (int16_t i = 0; i < count; ++i) {
        const int32_t category = GetPartsCategory(palette.CurPopupItemPath(i));
        if (IsCategoryRankLower(best, category)) {
            best = category;
            chosen = i;
        }
    }
    return palette.CurPopupItemPath(chosen < 0 ? 0 : chosen);
}

void SetPropertyView(int16_t value) {
    Kxi_RegSetDefaultRoot(1);
    const int32_t key = Kxi_RegOpenKey("PropView");
    Kxi_RegSetValueLong(key, "PropView", value);
    Kxi_RegCloseKey(key);
}

int16_t BoxValue(const QCheckBox& box) {
    switch (box.checkState()) {
    case Qt::Checked: return 1;
    case Qt::PartiallyChecked: return 2;
    default: return 0;
    }
}

// Qt's drops from other programs on the item area, its cells and the favourites buttons.
class PaletteDropFilter : public QObject {
public:
    // tab: -1 the current tab; -2 the favourites tab of the palette shown. cell: the thumbnails
    // offer their effect without looking at the data.
    // hoverEntry: the favourites button's entry in the hover table, -1 for the other targets.
    PaletteDropFilter(QObject* parent, int16_t tab, bool cell, int hoverEntry = -1)
        : QObject(parent), tab_(tab), cell_(cell), hoverEntry_(hoverEntry) {}

protected:
    bool eventFilter(QObject* target, QEvent* e) override {
        switch (e->type()) {
        case QEvent::DragLeave:
            ShowDragTarget(target, false);
            return false;
        case QEvent::DragEnter:
            ShowDragTarget(target, true);
            [[fallthrough]];
        case QEvent::DragMove: {
            auto* d = static_cast<QDragMoveEvent*>(e);
            const int32_t offered = OfferedDropEffect(*d);
            AnswerDrag(*d, cell_ || tab_ == -2 ? DropEffect(offered)
                                               : PaletteDropEffect(d->mimeData(), offered));
            return true;
        }
        case QEvent::Drop: {
            auto* d = static_cast<QDropEvent*>(e);
            d->acceptProposedAction();
            const QMimeData* data = d->mimeData();
            rt::Dispatch(QStringLiteral("MainWindow.Picture1_OLEDragDrop"), [this, data] {
                int16_t tab = tab_ == -2 ? GetMyTabPos(GetPaletteKindIndex(Shell().PaletteType))
                                         : int16_t(-1);
                AddDroppedDataToPalette(data, tab);
            })();
            if (hoverEntry_ >= 2)
                FavoriteCmd_OLECompleteDrag(int16_t(hoverEntry_ - 2));
            return true;
        }
        default:
            return false;
        }
    }

private:
    // The favourites button shows its drag-target picture while another program's data is over it.
    void ShowDragTarget(QObject*, bool over) {
        if (hoverEntry_ >= 2)
            FavoriteCmd_OLEDragOver(int16_t(hoverEntry_ - 2), over ? 0 : 1);
    }

    int16_t tab_;
    bool cell_;
    int hoverEntry_;
};

// A left press and release on a label is its click; a press carried off the label before the
// release clicks nothing. The second press of a double click comes as a double click, not a
// press, so a double click is one click, as the runtime raises it; other buttons click nothing.
class LabelClick : public QObject {
public:
    LabelClick(QObject* parent, int16_t index) : QObject(parent), index_(index) {}

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() != QEvent::MouseButtonPress && e->type() != QEvent::MouseButtonRelease)
            return false;
        const auto* mouse = static_cast<QMouseEvent*>(e);
        if (mouse->button() != Qt::LeftButton)
            return false;
        if (e->type() == QEvent::MouseButtonPress) {
            pressed_ = true;
            return false;
        }
        const bool pressed = pressed_;
        pressed_ = false;
        const auto* label = qobject_cast<QWidget*>(watched);
        if (pressed && label && label->rect().contains(mouse->position().toPoint()))
            rt::Dispatch(QStringLiteral("MainWindow.TexSubLabel_Click"),
                         [i = index_] { TexSubLabel_Click(i); })();
        return false;
    }

private:
    int16_t index_;
    bool pressed_ = false;
};

void AcceptPaletteDrops(QWidget* w, int16_t tab, bool cell, int hoverEntry = -1) {
    if (!w || w->property("tl_palette_drops").toBool())
        return;
    w->setAcceptDrops(true);
    w->installEventFilter(new PaletteDropFilter(w, tab, cell, hoverEntry));
    w->setProperty("tl_palette_drops", true);
}

} // namespace

int32_t DropEffect(int32_t offered) {
    return offered == 4 ? 5 : 1;
}

int32_t OfferedDropEffect(const QDragMoveEvent& drag) {
    return drag.possibleActions() == Qt::LinkAction ? 4 : 1;
}

void AnswerDrag(QDragMoveEvent& drag, int32_t effect) {
    if (effect == 0) {
        drag.ignore();
    } else {
        drag.setDropAction(effect == 5 ? Qt::LinkAction : Qt::CopyAction);
        drag.accept();
    }
}

int32_t PaletteDropEffect(const QMimeData* data, int32_t offered) {
    const int16_t kind = GetOleDropKind(data);
    if (kind == kOleNone || (kind == kOleUrl && GetDroppedUrl(data).size() <= 1))
        return 0;
    return DropEffect(offered);
}

void AddDroppedDataToPalette(const QMimeData* data, int16_t& tab) {
    CommandForm::ForceForegroundWindow(static_cast<intptr_t>(form().internalWinId()));
    if (!IsMaterialPalette(Shell().PaletteType) || !data)
        return;
    PaletteClass& palette = PaletteModel();
    const int16_t index = GetPaletteKindIndex(Shell().PaletteType);
    controls::Tab3DCR3& strip = Controls().TabStrip2(index);
    QString folder;
    if (tab < 0) {
        tab = palette.TabPos();
        folder = CurrentDropFolder();
    } else {
        folder = palette.SpecifyItemPath(index, tab, -1);
    }
    const QString caption = tab < strip.TabCount() ? strip.TabCaption(tab) : QString();
    if (IsNoDropTab(caption) || folder.isEmpty())
        return;
    // The drop may add to the tab's folder: its next listing asks the catalogue again.
    ForgetLastResultQuery();
    const int16_t kind = GetOleDropKind(data);
    QString saved;
    int32_t count = 0;
    if (kind == kOleUrl) {
        DownloadToPalette(tab, GetDroppedUrl(data), Shell().PaletteType, caption, folder, saved,
                          count);
    } else if (kind == kOleFiles) {
        int16_t n = 0;
        QStringList files;
        ListDroppedFiles(true, data, n, files);
        for (const QString& f : files)
            if (!f.isEmpty())
                DownloadToPalette(tab, f, Shell().PaletteType, caption, folder, saved, count);
    } else if (kind == kOleText) {
        DownloadToPalette(tab, data->text(), Shell().PaletteType, caption, folder, saved, count);
    }
}

bool DownloadToPalette(int16_t tab, const QString& source, PaletteKind kind, const QString&,
                       const QString& folder, QString& savedName, int32_t& count) {
    if (Materials().DownloadRunning)
        return false;
    // A palette folder that is not there yet (an empty favourites tab) is made for the file.
    if (!folder.isEmpty())
        QDir().mkpath(folder);
    DownloadClass download;
    // The window takes input again once the fetched item is selected, or at once on a failure,
    // before the fetch is let go.
    struct Disabled {
        Disabled() { form().setEnabled(false); }
        ~Disabled() { form().setEnabled(true); }
    } disabled;
    int16_t k = StoredNumber(kind);
    const bool ok = download.Execute(source, k, folder);
    if (!ok)
        return false;
    savedName = download.SavedFileName();
    count = download.FileNum();
    // A texture or parts file placed goes into the catalogue, whichever palette took the drop
    // (the download leaves `k` as the placed file's kind).
    if (IsLibraryPalette(PaletteKindOfNumber(k)))
        SRCH_MAIN::AddToCatalogue(savedName);
    // The folder holds one file more: the tab's last catalogue listing no longer stands, and
    // each file of a drop of several relists the tab anew, so that it shows and is selected.
    ForgetLastResultQuery();
    Pal_SelectTab(tab);
    ResetFamilyFilter(kind);
    Mai_SelectPaletteFromFileName(savedName);
    return true;
}

void PalTexCheck_Click(int16_t Index) {
    MainWindowControls& c = Controls();
    if (!c.PalTexCheck.Exists(Index))
        return;
    if (Index == 0) {
        Pal_TexForm::InitForm();
        Mai_SetTextureComboStatus(0);
        return;
    }
    if (Index != 1 && Index != 2)
        return;
    const int16_t value = BoxValue(c.PalTexCheck(Index));
    if (value == 1) {
        Materials().PalPropertyView = -1;
        SetDetailPropShowMode(1);
    } else if (value == 0) {
        Materials().PalPropertyView = 0;
        SetDetailPropShowMode(0);
        ClosePropWindow();
    }
    SetPropertyView(value);
}

void PalTexCheckImage_Click() {
    MainWindowControls& c = Controls();
    if (!c.PalTexCheck.Exists(0) || !c.PalTexCheck(0).isEnabled())
        return;
    QCheckBox& box = c.PalTexCheck(0);
    // A value set runs the box's own handler; a greyed box keeps its value and runs none.
    if (box.checkState() != Qt::PartiallyChecked) {
        box.setChecked(!box.isChecked());
        PalTexCheck_Click(0);
    }
    Pal_TexForm::InitForm();
    Mai_SetTextureComboStatus(0);
}

void TexSubLabel_Click(int16_t Index) {
    MainWindowControls& c = Controls();
    if (Index == 0) {
        PalTexCheckImage_Click();
        return;
    }
    if ((Index != 1 && Index != 2) || !c.PalTexCheck.Exists(Index))
        return;
    QCheckBox& box = c.PalTexCheck(Index);
    // A value set runs the box's own handler; a greyed box keeps its value and runs none.
    if (box.checkState() == Qt::Checked) {
        box.setChecked(false);
        PalTexCheck_Click(Index);
        ClosePropWindow();
    } else if (box.checkState() == Qt::Unchecked) {
        box.setChecked(true);
        PalTexCheck_Click(Index);
    }
    SetPropertyView(BoxValue(box));
}

void PartsPalImage_MouseMove() {
    ResetNaviHoverImages(-1);
    ResetPanelButtonHover(0);
}

void TexPalImage_MouseMove() {
    ResetNaviHoverImages(-1);
    ResetPanelButtonHover(1);
}

void ConnectPaletteDropEvents() {
    MainWindowForm& w = form();
    MainWindowControls& c = Controls();
    for (int16_t i : c.PalTexCheck.Indexes())
        rt::Connect(&c.PalTexCheck(i), &QCheckBox::clicked, &w,
                    QStringLiteral("MainWindow.PalTexCheck_Click"), [i] { PalTexCheck_Click(i); });
    if (c.PalTexCheckImage)
        rt::Connect(c.PalTexCheckImage, &ImageControl::Click, &w,
                    QStringLiteral("MainWindow.PalTexCheckImage_Click"), [] { PalTexCheckImage_Click(); });
    for (int16_t i : c.TexSubLabel.Indexes()) {
        QLabel* label = &c.TexSubLabel(i);
        label->installEventFilter(new LabelClick(label, i));
    }
    if (c.PartsPalImage)
        rt::Connect(c.PartsPalImage, &ImageControl::MouseMove, &w,
                    QStringLiteral("MainWindow.PartsPalImage_MouseMove"),
                    [](int16_t, int16_t, float, float) { PartsPalImage_MouseMove(); });
    if (c.TexPalImage)
        rt::Connect(c.TexPalImage, &ImageControl::MouseMove, &w,
                    QStringLiteral("MainWindow.TexPalImage_MouseMove"),
                    [](int16_t, int16_t, float, float) { TexPalImage_MouseMove(); });
    AcceptPaletteDrops(c.Picture1, -1, false);
    for (int16_t i : c.Img.Indexes())
        AcceptPaletteDrops(&c.Img(i), -1, true);
    for (int16_t i : c.FavoriteCmd.Indexes())
        AcceptPaletteDrops(&c.FavoriteCmd(i), -2, false, i + 2);
}

} // namespace tessaline::MainWindow
