#include "materials/qw_main/navi.h"

#include "materials/MaterialsState.h"
#include "materials/PalettePanels.h"
#include "shell/DBG_UTIL.h"
#include "shell/KxRegistClass.h"
#include "shell/MainWindowForm.h"
#include "shell/MainWindow_controls.h"
#include "shell/MainWindow_menus.h"
#include "shell/ShellState.h"
#include "shell/globals.h"
#include "shell/qw_main/app_log.h"
#include "shell/qw_main/pictures.h"
#include "ui/QW_UICTL_modes.h"
#include "viewpoints/Viw_LinePath.h"

#include <controls/Bar3DCR3.h>
#include <controls/ImageControl.h>
#include <kx3d/kx3d.h>
#include <materials/MainWindow_navi.h>
#include <qtforms/MenuItem.h>
#include <qtforms/PictureBox.h>
#include <qtforms/rt_convert.h>
#include <qtforms/rt_error.h>
#include <qtforms/rt_msgbox.h>
#include <qtforms/rt_string.h>
#include <qtforms/rt_trap.h>
#include <tlos/acp.h>
#include <ui/NaviInfoClass.h>

#include <QFile>
#include <QPainter>
#include <QStatusBar>

namespace tessaline::QW_MAIN {

namespace {

MainWindowControls& C() {
    return MainWindow::Controls();
}
ImageControl& Slot(int16_t slot) {
    return C().NaviImage(slot);
}
} // namespace

struct NaviHoverValues {
    // The slot that shows its under-the-mouse picture, -1 for none.
    int16_t HoveredSlot = -1;
};

namespace {
NaviHoverValues& Hover() {
    return Made(Materials().NaviHover);
}

// A button without its picture keeps the slot height the panel starts with, so that its
// drawn face still shows.
constexpr int16_t kMissingPictureHeight = 33;
int16_t BitmapHeight(const QString& path) {
    int32_t w = 0, h = 0, bits = 0, length = 0;
    if (Kxi_GetBmpSize(path.toUtf8().constData(), &w, &h, &bits, &length) < 0 || h <= 0)
        return kMissingPictureHeight;
    return static_cast<int16_t>(std::min<int32_t>(h, 1000));
}

// The caption a slot's face shows while its picture file is missing.
QString CaptionOf(const QString& group, int16_t subNumber) {
    for (const NaviGroup& g : Materials().NaviItems)
        if (g.Name == group)
            return subNumber == 0            ? g.Caption
                   : subNumber <= g.SubCount ? g.Subs[size_t(subNumber - 1)].Caption
                                             : QString();
    return {};
}
void SetSlotPicture(int16_t slot, const QString& group, int16_t subNumber, const char* state) {
    if (slot < 0 || slot >= kNaviListSlots)
        return;
    ImageControl& img = Slot(slot);
    img.setEnabled(true);
    img.setPixmap(
        LoadUiPicture(NaviInfo().GetBmpFileName(group, subNumber, QString::fromLatin1(state))));
    img.SetFallbackText(CaptionOf(group, subNumber));
}
void ClearSlot(int16_t slot) {
    ImageControl& img = Slot(slot);
    img.setEnabled(false);
    img.setPixmap(QPixmap());
    img.SetFallbackText(QString());
}
// The integer value of a text as the runtime's Val reads it, held to 16 bits: a number past
// them has no 16-bit value at all.
int16_t IntOf(const QString& text) {
    return static_cast<int16_t>(std::clamp(rt::Val(text), -32768.0, 32767.0));
}
// The fields of a record line: up to three commas split it; the fourth field is the rest.
QStringList Fields(const QString& line) {
    QStringList f;
    int start = 0;
    for (int i = 0; i < 3; ++i) {
        const int comma = line.indexOf(u',', start);
        if (comma < 0)
            break;
        f << line.mid(start, comma - start);
        start = comma + 1;
    }
    f << line.mid(start);
    return f;
}
void Repaint(int16_t slot) {
    if (slot >= 0 && slot < kNaviListSlots)
        Slot(slot).update();
}
QString PictureState(int16_t state) {
    return state == 0   ? QStringLiteral("d")
           : state == 1 ? QStringLiteral("r")
                        : QStringLiteral("c");
}

} // namespace

QString StripQuotes(const QString& text) {
    QString t = text;
    if (t.startsWith(u'"'))
        t.remove(0, 1);
    if (t.endsWith(u'"'))
        t.chop(1);
    return t;
}

void ReadNaviDefinitions(const QString& path) {
    Materials().NaviGroupCount = 0;
    Materials().NaviItems.clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw rt::Error(53, QStringLiteral("ファイルが見つかりません。"));
    std::vector<QString> lines;
    QByteArrayList raws = file.readAll().split('\n');
    // The line break that ends the last line starts no line of its own.
    if (!raws.isEmpty() && raws.last().isEmpty())
        raws.removeLast();
    for (QByteArray raw : raws) {
        if (raw.endsWith('\r'))
            raw.chop(1);
        lines.push_back(QString::fromStdString(acp::Decode(raw.toStdString())));
    }
    size_t at = 0;
    auto isComment = [](const QString& l) { return l.startsWith(u'/'); };
    int count = -1;
    while (at < lines.size() && count < 0) {
        const QString& l = lines[at++];
        if (!isComment(l) && l.contains(QLatin1String("#NAVINUM=")))
            count = std::max(0, int(IntOf(l.mid(l.indexOf(u'=') + 1))));
    }
    // Bounded by the list: more groups than slots could never be shown.
    count = std::min(count, int(kNaviListSlots));
    for (int i = 0; i < count && at < lines.size(); ++i) {
        while (at < lines.size() &&
               (isComment(lines[at]) || !lines[at].contains(QLatin1String("#NAVI="))))
            ++at;
        if (at >= lines.size())
            break;
        const QString& head = lines[at++];
        const QStringList f = Fields(head.mid(head.indexOf(u'=') + 1));
        NaviGroup g;
        g.Name = f.value(0);
        g.Caption = StripQuotes(f.value(1));
        g.SubCount = std::clamp<int16_t>(IntOf(f.value(2)), 0, kNaviListSlots);
        g.DefaultSub = IntOf(f.value(3));
        g.ImageHeight = BitmapHeight(NaviInfo().GetBmpFileName(g.Name, 0, QStringLiteral("d")));
        for (int16_t s = 0; s < g.SubCount && at < lines.size(); ++s) {
            const QStringList sf = Fields(lines[at++]);
            NaviSubItem sub;
            sub.Name = sf.value(0);
            sub.Caption = StripQuotes(sf.value(1));
            sub.Remember = IntOf(sf.value(3));
            sub.ImageHeight = BitmapHeight(
                NaviInfo().GetBmpFileName(g.Name, int16_t(s + 1), QStringLiteral("d")));
            g.Subs.push_back(sub);
        }
        g.SubCount = static_cast<int16_t>(g.Subs.size());
        if (g.DefaultSub < 0 || g.DefaultSub >= g.SubCount)
            g.DefaultSub = 0;
        Materials().NaviItems.push_back(g);
    }
    Materials().NaviGroupCount = static_cast<int16_t>(Materials().NaviItems.size());
    RefreshNaviImages();
    Materials().NaviOpenGroup = Materials().NaviSelectedSub = -1;
}

void LoadNaviDefinitions() {
    ReadNaviDefinitions(KxRegist().ProgramDir() + QStringLiteral("navi.dat"));
}

void RefreshNaviImages() {
    Materials().NaviOpenGroup = Materials().NaviSelectedSub = -1;
    if (Materials().NaviGroupCount == 0)
        return;
    for (int16_t n = 0; n < Materials().NaviGroupCount; ++n) {
        SetSlotPicture(n, Materials().NaviItems[size_t(n)].Name, 0, "d");
        NaviInfo().SetNaviImageHeight(n, Materials().NaviItems[size_t(n)].ImageHeight);
    }
    for (int16_t n = Materials().NaviGroupCount; n < kNaviListSlots; ++n) {
        ClearSlot(n);
        NaviInfo().SetNaviImageHeight(n, Materials().NaviItems[0].ImageHeight);
    }
}

void LayoutNaviImages(int16_t group) {
    int16_t slot = 0;
    for (int16_t g = 0; g < Materials().NaviGroupCount && slot < kNaviListSlots; ++g) {
        const NaviGroup& grp = Materials().NaviItems[size_t(g)];
        SetSlotPicture(slot, grp.Name, 0, "d");
        NaviInfo().SetNaviImageHeight(slot++, grp.ImageHeight);
        if (g != group)
            continue;
        for (int16_t s = 0; s < grp.SubCount && slot < kNaviListSlots; ++s) {
            SetSlotPicture(slot, grp.Name, int16_t(s + 1), "d");
            NaviInfo().SetNaviImageHeight(slot++, grp.Subs[size_t(s)].ImageHeight);
        }
    }
    for (; slot < kNaviListSlots; ++slot)
        ClearSlot(slot);
}

void ResetNaviItemFlags() {
    for (NaviGroup& g : Materials().NaviItems)
        g.DefaultSub = 0;
}

void SetNaviImageState(int16_t slot, int16_t state) {
    Hover().HoveredSlot = state == 1                    ? slot
                          : Hover().HoveredSlot == slot ? int16_t(-1)
                                                        : Hover().HoveredSlot;
    const int16_t O = Materials().NaviOpenGroup, S = Materials().NaviSelectedSub,
                  N = Materials().NaviGroupCount;
    const QString letter = PictureState(state);
    if (O >= 0 && (slot == O || slot == O + S + 1))
        return;
    auto show = [&](int16_t s, const QString& name, int16_t number) {
        if (s >= 0 && s < kNaviListSlots)
            Slot(s).setPixmap(LoadUiPicture(NaviInfo().GetBmpFileName(name, number, letter)));
    };
    if (O < 0 || slot < O) {
        if (slot >= 0 && slot < N)
            show(slot, Materials().NaviItems[size_t(slot)].Name, 0);
        return;
    }
    const NaviGroup& open = Materials().NaviItems[size_t(O)];
    if (slot > O + open.SubCount) {
        const int16_t g = int16_t(slot - open.SubCount);
        if (g < N)
            show(slot, Materials().NaviItems[size_t(g)].Name, 0);
        return;
    }
    show(slot, open.Name, int16_t(slot - O));
}

namespace {
// Opens group g (in slot `slot` of the list before it opens); the outputs as Kxb_SelectNavi.
bool OpenGroup(int16_t g, QString& name, QString& caption, int16_t& followUp) {
    Materials().NaviOpenGroup = g;
    const NaviGroup& grp = Materials().NaviItems[size_t(g)];
    name = grp.Name;
    caption = grp.Caption;
    LayoutNaviImages(g);
    const bool more = grp.SubCount > 0;
    if (more)
        followUp = grp.Name == QLatin1String("WALK") ? g : int16_t(g + grp.DefaultSub);
    SetSlotPicture(g, grp.Name, 0, "s");
    Repaint(g);
    return more;
}
} // namespace

bool Kxb_SelectNavi(int16_t slot, QString& name, QString& caption, int16_t& followUp, bool) {
    bool result = false;
    auto log = [](const rt::Error& e) {
        const QString text = QStringLiteral("Kxb_SelectNavi Err!:") + e.Description();
        DBG_UTIL::Trace(text);
        AppLog(text);
    };
    // A missing file is logged and the operation goes on with its next step.
    auto step = [&log](auto&& fn) {
        try {
            fn();
        } catch (const rt::Error& e) {
            if (e.Number() != 53)
                throw;
            log(e);
        }
    };
    rt::TrapAndReport(
        [&] {
            // A navigation entry starts other work: a walk path being drawn is finished first.
            step([] { Viw_LinePath::EndLinePathMode(); });
            const int16_t O = Materials().NaviOpenGroup, N = Materials().NaviGroupCount;
            if (O >= 0 && slot == O) {
                step([&] { SetSlotPicture(slot, Materials().NaviItems[size_t(O)].Name, 0, "s"); });
                step([&] { Repaint(slot); });
            } else if (O < 0 || slot < O) {
                Materials().NaviSelectedSub = -1;
                if (slot < 0 || slot >= N) {
                    name.clear();
                    caption.clear();
                } else {
                    step([&] { result = OpenGroup(slot, name, caption, followUp); });
                }
            } else if (slot > O + Materials().NaviItems[size_t(O)].SubCount) {
                Materials().NaviSelectedSub = -1;
                const int16_t g = int16_t(slot - Materials().NaviItems[size_t(O)].SubCount);
                if (g >= N) {
                    name.clear();
                    caption.clear();
                } else {
                    step([&] { result = OpenGroup(g, name, caption, followUp); });
                }
            } else {
                NaviGroup& grp = Materials().NaviItems[size_t(O)];
                const int16_t S = int16_t(slot - O - 1);
                Materials().NaviSelectedSub = S;
                if (grp.Subs[size_t(S)].Remember == 1)
                    grp.DefaultSub = S;
                name = grp.Subs[size_t(S)].Name;
                caption = grp.Subs[size_t(S)].Caption;
                for (int16_t s = 0; s < grp.SubCount; ++s) {
                    step([&] {
                        SetSlotPicture(int16_t(O + 1 + s), grp.Name, int16_t(s + 1),
                                       s == S ? "s" : "d");
                    });
                    step([&] { Repaint(int16_t(O + 1 + s)); });
                }
            }
            step([] { LayoutNaviButtons(); });
        },
        [&](const rt::Error& e) {
            log(e);
            rt::MsgBox(QStringLiteral("Kxb_SelectNaviでエラーが発生しました。") + QChar(10) +
                           QStringLiteral("エラー詳細:") + e.Description(),
                       48, QStringLiteral("エラー"));
        });
    return result;
}

bool FindNaviItem(const QString& name, int16_t& group, int16_t& slot) {
    bool found = false;
    for (int16_t g = 0; g < Materials().NaviGroupCount; ++g) {
        const NaviGroup& grp = Materials().NaviItems[size_t(g)];
        // The first match of a group counts; a later group's match replaces it.
        for (int16_t s = 0; s < grp.SubCount; ++s)
            if (grp.Subs[size_t(s)].Name == name) {
                group = g;
                slot = int16_t(g + s + 1);
                found = true;
                break;
            }
    }
    return found;
}

QString NaviSlotName(int16_t slot) {
    const int16_t O = Materials().NaviOpenGroup, N = Materials().NaviGroupCount;
    if (slot < 0 || slot >= kNaviListSlots)
        return {};
    if (O < 0 || slot <= O)
        return slot < N ? Materials().NaviItems[size_t(slot)].Name : QString();
    const NaviGroup& open = Materials().NaviItems[size_t(O)];
    if (slot > O + open.SubCount) {
        const int g = slot - open.SubCount;
        return g < N ? Materials().NaviItems[size_t(g)].Name : QString();
    }
    return open.Subs[size_t(slot - O - 1)].Name;
}

int32_t GetNaviPanelHeight() {
    MainWindowForm& w = MainWindow::form();
    const int B = w.MainStatusBar && !w.MainStatusBar->isHidden() ? w.MainStatusBar->height() : 0;
    // The client area holds everything but the status bar, which the window docks below it.
    const int S = (w.ClientArea ? w.ClientArea->height() : w.height()) + B;
    const int T = C().MainToolBar->height();
    const int P = w.PalettePanel ? w.PalettePanel->height() : 0;
    if (Materials().NaviShown)
        return MainWindow::GetPalettePlace() == 0 ? S - T - B : S - T - B - P;
    return NaviInfo().NaviTypeNo() != 1 ? NaviInfo().ToVidiviHeight() : S - T - B - P;
}

void LayoutNaviPanel() {
    MainWindowControls& c = C();
    const NaviInfoClass& info = NaviInfo();
    c.NaviBase->setGeometry(0, c.MainToolBar->height(), info.NaviImageWidth(),
                            std::max(0, int(GetNaviPanelHeight())));
    c.NaviBaseButton->resize(c.NaviBase->width(), c.NaviBaseButton->height());
    ImageControl& fold = c.NaviImage(kNaviFoldSwitch);
    fold.setGeometry(0, 0, info.NaviMinWidth(), info.SwitchNaviHeight());
    ImageControl& plan = c.NaviImage(kNaviFloorPlanButton);
    plan.setGeometry(fold.width() + 1, 0, plan.width(), info.ToVidiviHeight());
    c.NaviImage(0).setGeometry(c.NaviImage(0).x(), fold.height(), c.NaviImage(0).width(),
                               info.NaviImageHeight(0));
    c.NaviImage(16).resize(c.NaviBase->width(), c.NaviImage(16).height());
    c.NaviImage(16).hide();
    for (int16_t i = 1; i < kNaviListSlots; ++i) {
        const ImageControl& above = c.NaviImage(int16_t(i - 1));
        c.NaviImage(i).setGeometry(c.NaviImage(i).x(), above.y() + above.height(),
                                   c.NaviBase->width(), info.NaviImageHeight(i));
    }
    c.NaviBasePal->resize(c.NaviBase->width(), c.NaviBasePal->height());
    for (int16_t i = 0; i <= 1; ++i)
        c.ModelingNavi(i).resize(c.NaviBase->width() - 1, c.ModelingNavi(i).height());
    PaintNaviPanel();
    Materials().NaviPanelWidth = Materials().NaviShown    ? int16_t(c.NaviBase->width())
                                 : info.NaviTypeNo() == 1 ? info.NaviMinWidth()
                                                          : int16_t(0);
}

void LayoutNaviButtons() {
    MainWindowControls& c = C();
    LayoutNaviPanel();
    const int head = NaviInfo().ToVidiviHeight();
    if (!Materials().NaviShown) {
        c.NaviBaseButton->resize(c.NaviBaseButton->width(), head);
        return;
    }
    int h = head;
    for (int16_t i = 0; i < kNaviListSlots; ++i)
        // A slot whose picture file is missing shows its drawn face instead.
        if (!c.NaviImage(i).pixmap().isNull() || !c.NaviImage(i).FallbackText().isEmpty())
            h += c.NaviImage(i).height();
    c.NaviBaseButton->setGeometry(c.NaviBaseButton->x(), c.NaviBaseButton->y(), c.NaviBase->width(),
                                  h);
}

void PaintNaviPanel() {
    MainWindowControls& c = C();
    const NaviInfoClass& info = NaviInfo();
    PictureBox& base = *c.NaviBase;
    const int A = base.height();
    QImage& image = base.Image();
    // The backing picture only grows, so it may be larger than the panel; one not yet grown to
    // the panel's size is painted by the panel's paint event once it is.
    if (image.isNull() || image.width() < base.width() || image.height() < base.height())
        return;
    QPainter p(&image);
    if (Materials().NaviShown) {
        const QImage& band = Materials().NaviFillPicture;
        const int w = c.NaviImage(0).width();
        int y = c.NaviBaseButton->y() + c.NaviBaseButton->height();
        if (band.isNull())
            return;
        for (; y + 32 <= A; y += 32)
            p.drawImage(QRect(0, y, w, 32), band);
        p.drawImage(QRect(0, y, w, A), band);
    } else if (info.NaviTypeNo() == 1) {
        const QImage& band = Materials().NaviMiniFillPicture;
        if (band.isNull())
            return;
        const int step = Materials().NaviFillTileHeights[1] + 1;
        int y = c.NaviImage(kNaviFloorPlanButton).height() + 1;
        for (; y + step <= A; y += step)
            p.drawImage(QRect(0, y, info.NaviMinWidth(), step), band);
        p.drawImage(QRect(0, y, info.NaviMinWidth(), A), band);
    }
    base.Refresh();
}

void ShowNaviPanel() {
    MainWindowControls& c = C();
    Materials().NaviShown = !Materials().NaviShown;
    // A walk path being drawn by clicks is finished before the panel moves the panes.
    Viw_LinePath::EndLinePathMode();
    c.NaviBase->setVisible(true);
    c.NaviBase->resize(c.NaviBase->width(), std::max(0, int(GetNaviPanelHeight())));
    if (NaviInfo().NaviTypeNo() == 1)
        c.NaviBaseButton->resize(c.NaviBaseButton->width(), NaviInfo().ToVidiviHeight());
    c.ModelingToolBar->setVisible(true);
    if (Materials().NaviShown) {
        MainWindow::OpenModelingNavi();
        c.NaviImage(kNaviFoldSwitch).setToolTip(QStringLiteral("ナビを畳む"));
        LayoutNaviButtons();
    } else {
        MainWindow::CloseModelingNavi();
        c.NaviImage(kNaviFoldSwitch).setToolTip(QStringLiteral("ナビを表示"));
    }
    if (BelongsToNaviEntry(Shell().PaletteType)) {
        if (Materials().NaviShown)
            ReturnToPreviousPaletteType();
        else
            MainWindow::Pal_ChangePalette(PaletteRequest::Parts);
    } else if (!Materials().NaviShown) {
        c.ExterPalette->hide();
        c.ExterCtrl->hide();
    }
    QW_UICTL::SetCommandMode(Shell().CommandMode);
}

void ResetNaviHoverPictures() {
    const int16_t slot = Hover().HoveredSlot;
    Hover().HoveredSlot = -1;
    if (slot >= 0)
        SetNaviImageState(slot, 0);
}

} // namespace tessaline::QW_MAIN

namespace tessaline::MainWindow {
int16_t GetPalettePlace() {
    return Materials().PalettePlace;
}
} // namespace tessaline::MainWindow

template <>
void tessaline::StateDeleter<tessaline::QW_MAIN::NaviHoverValues>::operator()(
    tessaline::QW_MAIN::NaviHoverValues* p) const {
    delete p;
}
