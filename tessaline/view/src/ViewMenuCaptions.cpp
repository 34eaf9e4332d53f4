// The naming of the views in the menus and on the elevation buttons: top and front names, or
// the compass names of a house from the floor-plan program, which follow its north direction.
#include "view/MainWindow_viewcmds.h"

#include "shell/MainWindowForm.h"
#include "shell/MainWindow_controls.h"
#include "shell/MainWindow_menus.h"
#include "shell/MainWindow_programfiles.h"
#include "shell/MainWindow_toolbar_state.h"
#include "view/MainWindow_view.h"
#include "view/MainWindow_viewbars.h"
#include "view/ViewState.h"

#include <controls/Bar3DCR3.h>
#include <qtforms/MenuItem.h>

namespace tessaline::MainWindow {

namespace {
// These numbers index the tips and keys in SetElevationButton and the entries table in
// SetSplitAMenuCaptions, so a change of order must be made in all of them.
constexpr int16_t kEast = 0, kWest = 1, kNorth = 2, kSouth = 3;

// An entry the menu does not have is skipped, so callers can name a whole range without checking
// it first.
void Caption(const char* name, int16_t index, const QString& caption) {
    const QString n = QString::fromLatin1(name);
    if (HasMenu(n, index))
        Menu(n, index).SetCaption(caption);
}
// A missing entry gives an empty string. That contains neither naming's mark, so the callers'
// tests then take the menu as not yet renamed.
QString CaptionOf(const char* name, int16_t index) {
    const QString n = QString::fromLatin1(name);
    return HasMenu(n, index) ? Menu(n, index).Caption() : QString();
}
// Names consecutive entries: five captions with first 1 go to entries 1 to 5.
void Captions(const char* name, int16_t first, const QStringList& captions) {
    for (int i = 0; i < captions.size(); ++i)
        Caption(name, int16_t(first + i), captions[i]);
}
// Gives null while the form is not loaded or when the bar does not exist; Tip and
// SetViewBarButtonImages then do nothing.
controls::Bar3DCR3* Bar(int16_t bar) {
    if (!MainWindowForm::IsLoaded())
        return nullptr;
    auto& c = Controls();
    return c.ViewBar.Exists(bar) ? &c.ViewBar(bar) : nullptr;
}
void Tip(int16_t bar, int16_t button, const QString& tip) {
    if (controls::Bar3DCR3* b = Bar(bar))
        b->SetItemTip(button, tip);
}
// A list that is still empty is left alone; only one that already shows viewpoint names has to be
// rebuilt after a change of naming.
void RebuildComboWhenFilled() {
    auto* bar = MainWindowForm::IsLoaded() ? Controls().MainToolBar : nullptr;
    if (bar && bar->ComboListCount(kViewComboItem) > 0)
        VIW_MAIN::RebuildViewpointCombo();
}
} // namespace

// Each button takes four pictures, found under one key with the numbers 0 to 3.
void SetViewBarButtonImages(int16_t bar, int16_t button, const QString& key) {
    if (controls::Bar3DCR3* b = Bar(bar))
        b->SetButtonPictures(button, {ToolbarBitmapPath(key, 0), ToolbarBitmapPath(key, 1),
                                      ToolbarBitmapPath(key, 2), ToolbarBitmapPath(key, 3)});
}

// Looks at the stored DirectionMode, not at the naming its caller was given. The mode must
// therefore already be Compass when the menus are switched to compass names, or the buttons keep
// their old tips and pictures.
void SetElevationButton(int16_t bar, int16_t button, int16_t type) {
    if (View().DirectionMode != PaneNaming::Compass)
        return;
    static const char16_t* const tips[] = {u"東立面図を表示", u"西立面図を表示", u"北立面図を表示",
                                           u"南立面図を表示"};
    static const char* const keys[] = {"S4EAST", "S4WEST", "S4NRTH", "S4SOUT"};
    if (type < 0 || type > 3)
        return;
    // Tip and pictures share one index: type 2 gives the north tip and the S4NRTH pictures.
    Tip(bar, button, QString::fromUtf16(tips[type]));
    SetViewBarButtonImages(bar, button, QString::fromLatin1(keys[type]));
}

// Renames the entries and then moves the check mark, because the entry for a given pane view can
// have another position under the other naming. Entry 0 is the split with the perspective, 3 the
// plan alone, and 4 to 7 the four sides.
void SetSplitAMenuCaptions(PaneNaming naming) {
    const QString first = CaptionOf("SplitAMenu", 0);
    if (naming == PaneNaming::TopAndFront) {
        // The caption itself records which naming is in force. Returning here also protects the
        // check mark, which would be converted a second time if the same naming were applied
        // again.
        if (first.contains(QStringLiteral("上面")))
            return;
        Caption("SplitAMenu", 0, QStringLiteral("上面図＋パース図(&D)"));
        Captions("SplitAMenu", 3,
                 {QStringLiteral("上面図のみ(&T)"), QStringLiteral("正面図のみ(&E)"),
                  QStringLiteral("背面図のみ(&W)"), QStringLiteral("右側面図のみ(&S)"),
                  QStringLiteral("左側面図のみ(&N)")});
    } else {
        if (first.contains(QStringLiteral("平面")))
            return;
        Caption("SplitAMenu", 0, QStringLiteral("平面図＋パース図(&D)"));
        Captions("SplitAMenu", 3,
                 {QStringLiteral("平面図のみ(&T)"), QStringLiteral("東立面図のみ(&E)"),
                  QStringLiteral("西立面図のみ(&W)"), QStringLiteral("南立面図のみ(&S)"),
                  QStringLiteral("北立面図のみ(&N)")});
    }
    int16_t n = -1;
    for (int16_t i = 0; i <= 7; ++i)
        if (HasMenu(QStringLiteral("SplitAMenu"), i) && Menu(QStringLiteral("SplitAMenu"), i).Checked()) {
            n = i;
            break;
        }
    // Entries 0 to 3 show no single side, so their check mark is valid under both namings.
    if (n >= 0 && n <= 3)
        return;
    if (n >= 4)
        Menu(QStringLiteral("SplitAMenu"), n).SetChecked(false);
    // Entry 4 is the fallback, used when nothing was checked or when the lookup below gives no
    // usable view or direction.
    int16_t entry = 4;
    if (n >= 4 && naming == PaneNaming::TopAndFront) {
        // Listed in menu order, entries 4 to 7, and not in the order of the direction numbers.
        static const int16_t types[] = {kEast, kWest, kSouth, kNorth};
        int16_t view = -1, side = 0;
        GetDispViewFromDirectType(types[n - 4], view, side);
        // With the south entry checked, n is 6 and the type kSouth; if that direction is view 0 on
        // its other side, the result is 4 + 0 + 1 = 5, the back view.
        if (view == 0 || view == 1)
            entry = int16_t(4 + view * 2 + (side != 0 ? 1 : 0));
    } else if (n >= 4) {
        int16_t type = -1;
        // The reverse step: n = 5 splits into view 0 and the other side. If that is north, type 2,
        // entries[2] moves the mark to 7.
        GetDirectionTypeFromDispView(int16_t((n - 4) / 2), (n - 4) % 2 != 0, type);
        static const int16_t entries[] = {4, 5, 7, 6}; // east, west, north, south
        if (type >= 0 && type <= 3)
            entry = entries[type];
    }
    if (HasMenu(QStringLiteral("SplitAMenu"), entry))
        Menu(QStringLiteral("SplitAMenu"), entry).SetChecked(true);
}

void ChangeViewMenuCaption() {
    ChangeViewMenuCaption(View().DirectionMode);
}

// Brings menus, combo, buttons and tips to one naming. The caption of ImageWriteMenu entry 1 tells
// which naming is shown, so the fixed names are rewritten only on a real change.
void ChangeViewMenuCaption(PaneNaming naming) {
    const QString shown = CaptionOf("ImageWriteMenu", 1);
    if (naming == PaneNaming::Compass) {
        if (!shown.contains(QStringLiteral("平面"))) {
            const QStringList names{QStringLiteral("平面図(&T)"), QStringLiteral("東立面図(&E)"),
                                    QStringLiteral("西立面図(&W)"), QStringLiteral("南立面図(&S)"),
                                    QStringLiteral("北立面図(&N)")};
            Captions("ImageWriteMenu", 1, names);
            SetSplitAMenuCaptions(PaneNaming::Compass);
            Captions("CopyClipboard", 1, names);
            Captions("FixedViewMenu", 3,
                     {QStringLiteral("東側から(&E)"), QStringLiteral("西側から(&W)"),
                      QStringLiteral("南側から(&S)"), QStringLiteral("北側から(&N)")});
            RebuildComboWhenFilled();
        }
        // Done on every compass call, even when the names are already right, because the side in
        // front can change while the naming stays. If the lookup leaves front at -1, the east and
        // west arrangement below is used.
        int16_t front = -1;
        GetDirectionTypeFromDispView(0, false, front);
        if (front == kNorth || front == kSouth) {
            Caption("SplitBMenu", 0, QStringLiteral("四面図左下に南立面図を表示(&G)"));
            Caption("SplitBMenu", 1, QStringLiteral("四面図左下に北立面図を表示(&H)"));
            Caption("SplitBMenu", 3, QStringLiteral("四面図右下に東立面図を表示(&I)"));
            Caption("SplitBMenu", 4, QStringLiteral("四面図右下に西立面図を表示(&J)"));
            SetElevationButton(5, 0, kSouth);
            SetElevationButton(5, 1, kNorth);
            SetElevationButton(6, 0, kWest);
            SetElevationButton(6, 1, kEast);
        } else {
            Caption("SplitBMenu", 0, QStringLiteral("四面図左下に東立面図を表示(&G)"));
            Caption("SplitBMenu", 1, QStringLiteral("四面図左下に西立面図を表示(&H)"));
            Caption("SplitBMenu", 3, QStringLiteral("四面図右下に南立面図を表示(&I)"));
            Caption("SplitBMenu", 4, QStringLiteral("四面図右下に北立面図を表示(&J)"));
            SetElevationButton(5, 0, kWest);
            SetElevationButton(5, 1, kEast);
            SetElevationButton(6, 0, kSouth);
            SetElevationButton(6, 1, kNorth);
        }
        SetViewChangeToolbarState();
    } else if (naming == PaneNaming::TopAndFront && !shown.contains(QStringLiteral("上面"))) {
        // Nothing in this naming depends on a direction, so the whole block can be skipped once
        // the names are in place.
        const QStringList names{QStringLiteral("上面図(&T)"), QStringLiteral("正面図(&E)"),
                                QStringLiteral("背面図(&W)"), QStringLiteral("右側面図(&S)"),
                                QStringLiteral("左側面図(&N)")};
        Captions("ImageWriteMenu", 1, names);
        SetSplitAMenuCaptions(PaneNaming::TopAndFront);
        Caption("SplitBMenu", 0, QStringLiteral("四面図左下に正面図を表示(&G)"));
        Caption("SplitBMenu", 1, QStringLiteral("四面図左下に背面図を表示(&H)"));
        Caption("SplitBMenu", 3, QStringLiteral("四面図右下に右側面図を表示(&I)"));
        Caption("SplitBMenu", 4, QStringLiteral("四面図右下に左側面図を表示(&J)"));
        Captions("CopyClipboard", 1, names);
        Captions("FixedViewMenu", 3,
                 {QStringLiteral("正面から20°(&F)"), QStringLiteral("背面から20°(&B)"),
                  QStringLiteral("左側から20°(&L)"), QStringLiteral("右側から20°(&R)")});
        RebuildComboWhenFilled();
        // Tips and pictures are set directly here, since SetElevationButton acts only in compass
        // mode and knows only the four directions.
        Tip(5, 0, QStringLiteral("正面図を表示"));
        Tip(5, 1, QStringLiteral("背面図を表示"));
        Tip(6, 1, QStringLiteral("右側面図を表示"));
        Tip(6, 0, QStringLiteral("左側面図を表示"));
        SetViewBarButtonImages(5, 0, QStringLiteral("S4FRNT"));
        SetViewBarButtonImages(5, 1, QStringLiteral("S4BACK"));
        SetViewBarButtonImages(6, 1, QStringLiteral("S4RGHT"));
        SetViewBarButtonImages(6, 0, QStringLiteral("S4LEFT"));
        SetViewChangeToolbarState();
    }
    // Outside both branches, so this tip is set on every call; any naming other than Compass gets
    // the top view wording.
    Tip(2, 1,
        naming == PaneNaming::Compass ? QStringLiteral("平面図ドラッグでカメラを移動")
                                      : QStringLiteral("上面図ドラッグでカメラを移動"));
}

} // namespace tessaline::MainWindow
