/*
 * Draws a strip of tabs and gaps laid side by side and turns mouse presses into tab choices,
 * right-click reports or popup menus. Tabs are addressed by their position in tabs_, and gaps take
 * up positions too. The setters store appearance and state and mostly just ask for a repaint;
 * paintEvent then works out one state number per tab and picks its pictures and colours by it.
 * Painting, hit testing and the size hint all take their geometry from TabRect, so they agree on
 * where a tab lies.
 */
#include "controls/Tab3DCR3.h"

#include "controls/ControlAccessibility.h"

#include <QMenu>

#include <algorithm>
#include <QMouseEvent>
#include <QPainter>

namespace controls {

namespace {
constexpr int kArrowWidth = 12, kPad = 8;
// &HBBGGRR to a colour.
QColor FromBgr(int32_t c) {
    // Red sits in the lowest byte: 0xFF8000 gives red 0, green 128, blue 255. Higher bits are
    // ignored.
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}
} // namespace

Tab3DCR3::Tab3DCR3(QWidget* parent, const QString& name) : QWidget(parent) {
    setObjectName(name);
    InstallControlAccessibility();
}

void Tab3DCR3::AddTab(const QString& caption) {
    Tab tab;
    tab.caption = caption;
    tabs_.push_back(std::move(tab));
    updateGeometry();
    update();
}

void Tab3DCR3::AddSpacer(int16_t width) {
    Tab tab;
    // A spacerWidth of 0 or more is what marks an entry as a gap, so a negative width becomes 0;
    // kept negative, it would be laid out and painted as a tab.
    tab.spacerWidth = std::max<int16_t>(width, 0);
    tabs_.push_back(std::move(tab));
    updateGeometry();
    update();
}

void Tab3DCR3::ClearTabs() {
    tabs_.clear();
    // The old position would mean nothing in a refilled strip. No TabClick is emitted here.
    selected_ = -1;
    update();
}

// Puts back the strip's colours and drops check pictures and draw settings. The tabs themselves
// stay, with their captions, marks, pictures, own colours and popup items, and so does the
// selection.
void Tab3DCR3::Reset() {
    colours_ = kColours;
    check_ = {};
    for (Tab& t : tabs_) {
        t.drawSetting = {};
        t.check.reset();
    }
    update();
}

QString Tab3DCR3::TabCaption(int16_t tab) const {
    return Valid(tab) ? tabs_[size_t(tab)].caption : QString();
}
void Tab3DCR3::SetTabCaption(int16_t tab, const QString& caption) {
    if (Valid(tab))
        tabs_[size_t(tab)].caption = caption;
    update();
}

// Calls from code emit TabClick just as a mouse press does, even when the tab is already selected.
// Greyed tabs and gaps are not refused here; mousePressEvent filters them out before it calls.
void Tab3DCR3::SelectTab(int16_t tab) {
    if (!Valid(tab))
        return;
    selected_ = tab;
    update();
    emit TabClick(tab);
}

int16_t Tab3DCR3::MarkState(int16_t tab) const {
    return Valid(tab) ? tabs_[size_t(tab)].mark : 0;
}
void Tab3DCR3::SetMarkState(int16_t tab, int16_t state) {
    if (Valid(tab))
        tabs_[size_t(tab)].mark = state;
    update();
}
int16_t Tab3DCR3::ItemState(int16_t tab) const {
    return Valid(tab) ? tabs_[size_t(tab)].itemState : 0;
}
void Tab3DCR3::SetItemState(int16_t tab, int16_t state) {
    if (Valid(tab))
        tabs_[size_t(tab)].itemState = state;
    update();
}
QString Tab3DCR3::Description(int16_t tab) const {
    return Valid(tab) ? tabs_[size_t(tab)].description : QString();
}
void Tab3DCR3::SetDescription(int16_t tab, const QString& text) {
    if (Valid(tab)) {
        tabs_[size_t(tab)].description = text;
        if (tab == selected_)
            setToolTip(text);
    }
}
void Tab3DCR3::SetTabPicture(int16_t tab, int16_t state, const QPixmap& picture) {
    if (Valid(tab))
        tabs_[size_t(tab)].pictures[state] = picture;
    update();
}

void Tab3DCR3::SetTabPieces(int16_t tab, int16_t state, const QPixmap& left, const QPixmap& centre,
                            const QPixmap& right, const QPixmap& bottom) {
    if (Valid(tab))
        tabs_[size_t(tab)].pieces[state] = {left, centre, right, bottom};
    update();
}

void Tab3DCR3::SetTabColours(int16_t tab, int16_t set, const std::array<int32_t, 4>& bgr) {
    if (!Valid(tab) || set < 0 || set > 1)
        return;
    tabs_[size_t(tab)].colours[size_t(set)] = bgr;
    // From here on paintEvent takes the caption colour from the tab's set 0, for greyed tabs as
    // well.
    tabs_[size_t(tab)].coloured = true;
    update();
}

std::array<int32_t, 4> Tab3DCR3::TabColours(int16_t tab, int16_t set) const {
    if (!Valid(tab) || set < 0 || set > 1)
        return {};
    return tabs_[size_t(tab)].colours[size_t(set)];
}

std::array<QPixmap, 4> Tab3DCR3::TabPieces(int16_t tab, int16_t state) const {
    if (!Valid(tab))
        return {};
    // A state that was never set yields four null pixmaps and adds no entry to the map.
    const auto it = tabs_[size_t(tab)].pieces.find(state);
    return it == tabs_[size_t(tab)].pieces.end() ? std::array<QPixmap, 4>{} : it->second;
}

void Tab3DCR3::SetTabDrawSetting(int16_t tab, bool raised, int32_t colour, int32_t depth) {
    if (Valid(tab))
        tabs_[size_t(tab)].drawSetting = {raised, colour, depth};
    update();
}

Tab3DCR3::DrawSetting Tab3DCR3::TabDrawSetting(int16_t tab) const {
    return Valid(tab) ? tabs_[size_t(tab)].drawSetting : DrawSetting{};
}

void Tab3DCR3::SetCheckPictures(int16_t tab, const QPixmap& off, const QPixmap& on,
                                int32_t colour) {
    // Position -1 sets the pictures for the whole strip and drops every tab's own, so the new ones
    // show everywhere until a tab is given its own again.
    if (tab == -1) {
        check_ = {off, on, colour};
        for (Tab& t : tabs_)
            t.check.reset();
    } else if (Valid(tab)) {
        tabs_[size_t(tab)].check = CheckPictures{off, on, colour};
    }
    update();
}

Tab3DCR3::CheckPictures Tab3DCR3::TabCheckPictures(int16_t tab) const {
    // A tab's own pictures win over the strip's, even if they are null pixmaps.
    if (Valid(tab) && tabs_[size_t(tab)].check)
        return *tabs_[size_t(tab)].check;
    return check_;
}

void Tab3DCR3::RemovePopupItems(int16_t tab) {
    if (Valid(tab))
        tabs_[size_t(tab)].popups.clear();
}
void Tab3DCR3::AddPopupItem(int16_t tab, int32_t number, const QString& caption) {
    if (Valid(tab))
        tabs_[size_t(tab)].popups.push_back(Popup{number, caption, 0});
}
void Tab3DCR3::SetPopupItemCheck(int16_t tab, int16_t position, int16_t state) {
    if (!Valid(tab))
        return;
    auto& p = tabs_[size_t(tab)].popups;
    // Positions count from 0, and any state other than 0 is stored as 1.
    if (position >= 0 && position < int(p.size()))
        p[size_t(position)].check = state ? 1 : 0;
}
int16_t Tab3DCR3::PopupItemCheck(int16_t tab, int16_t position) const {
    if (!Valid(tab))
        return 0;
    const auto& p = tabs_[size_t(tab)].popups;
    return position >= 0 && position < int(p.size()) ? p[size_t(position)].check : 0;
}
int16_t Tab3DCR3::PopupItemCount(int16_t tab) const {
    return Valid(tab) ? static_cast<int16_t>(tabs_[size_t(tab)].popups.size()) : 0;
}
QString Tab3DCR3::PopupItemCaption(int32_t number) const {
    for (const Tab& t : tabs_)
        for (const Popup& p : t.popups)
            if (p.number == number)
                return p.caption;
    return {};
}
void Tab3DCR3::ChoosePopupItem(int32_t number) {
    // Numbers are looked up across all tabs, so where two items share one, the first in strip
    // order is taken. An unknown number emits nothing.
    for (const Tab& t : tabs_)
        for (const Popup& p : t.popups)
            if (p.number == number) {
                emit PopupItemClick(number);
                // Leaving at once matters: a slot may have changed the tabs or their popups, and
                // the loops must not go on over them.
                return;
            }
}

void Tab3DCR3::SetBasePicture(const QPixmap& picture) {
    base_ = picture;
    update();
}
void Tab3DCR3::SetTabLeftPicture(int16_t tab, const QPixmap& picture) {
    left_[tab] = picture;
}
void Tab3DCR3::SetTabRightPicture(int16_t tab, const QPixmap& picture) {
    right_[tab] = picture;
}
void Tab3DCR3::SetColour(int16_t index, int32_t bgr) {
    // paintEvent uses colour 0 for the strip's ground, 1 for the selected tab and 2 for the other
    // tabs.
    if (index >= 0 && index < 4)
        colours_[size_t(index)] = bgr;
    update();
}
int32_t Tab3DCR3::Colour(int16_t index) const {
    return index >= 0 && index < 4 ? colours_[size_t(index)] : 0;
}
void Tab3DCR3::SetCursorFile(int16_t index, const QString& path) {
    if (index >= 0 && index < 4)
        cursors_[size_t(index)] = path;
}
QString Tab3DCR3::CursorFile(int16_t index) const {
    return index >= 0 && index < 4 ? cursors_[size_t(index)] : QString();
}
void Tab3DCR3::SetStyleMember(int16_t member, int32_t value) {
    style_[member] = value;
}
int32_t Tab3DCR3::StyleMember(int16_t member) const {
    auto it = style_.find(member);
    return it == style_.end() ? 0 : it->second;
}

// Adds up the widths from the left on each call, so nothing has to be kept in step when captions
// or the font change. A caption 50 pixels wide makes a tab of 66, or 78 with a popup arrow; a gap
// of 8 after the 66 puts the next tab at x = 74.
QRect Tab3DCR3::TabRect(int16_t tab) const {
    if (!Valid(tab))
        return {};
    const QFontMetrics fm(font());
    int x = 0;
    for (int16_t i = 0; i <= tab; ++i) {
        const Tab& t = tabs_[size_t(i)];
        const int w = t.spacerWidth >= 0 ? t.spacerWidth
                                         : fm.horizontalAdvance(t.caption) + 2 * kPad +
                                               (t.popups.empty() ? 0 : kArrowWidth);
        if (i == tab)
            return QRect(x, 0, w, height());
        x += w;
    }
    return {};
}

QSize Tab3DCR3::sizeHint() const {
    const QRect last = TabRect(TabCount() - 1);
    // QRect::right() is the last pixel inside, hence the + 1. The empty rectangle of a strip
    // without tabs has right() at -1, which gives 0, and the minimum of 40 applies.
    return QSize(std::max(40, last.right() + 1), std::max(22, fontMetrics().height() + 8));
}

void Tab3DCR3::ShowPopup(int16_t tab) {
    QMenu menu(this);
    for (const Popup& p : tabs_[size_t(tab)].popups) {
        QAction* a = menu.addAction(p.caption);
        a->setCheckable(true);
        // The tick shows the stored check. Choosing an item only reports its number; the stored
        // value changes through SetPopupItemCheck.
        a->setChecked(p.check != 0);
        a->setData(p.number);
    }
    // exec() waits until the menu closes and returns null if the user dismissed it, in which case
    // nothing is emitted.
    if (QAction* chosen = menu.exec(mapToGlobal(TabRect(tab).bottomLeft())))
        ChoosePopupItem(chosen->data().toInt());
}

void Tab3DCR3::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (!base_.isNull())
        p.drawTiledPixmap(rect(), base_);
    else
        p.fillRect(rect(), FromBgr(colours_[0]));
    for (int16_t i = 0; i < TabCount(); ++i) {
        const Tab& t = tabs_[size_t(i)];
        if (t.spacerWidth >= 0)
            continue; // the strip's base shows through the gap
        const QRect r = TabRect(i).adjusted(1, 2, -1, 0);
        const bool sel = i == selected_;
        const bool marked = t.mark == 2 || t.itemState == 2;
        // Greyed outranks everything else: 3 greyed, 4 selected and marked, 1 selected, 2 marked,
        // 0 plain. A selected tab with mark 2 is therefore 4, and pictures set for state 1 do not
        // serve it.
        const int16_t state = Greyed(t) ? 3 : sel ? (marked ? 4 : 1) : marked ? 2 : 0;
        auto pic = t.pictures.find(state);
        auto pieces = t.pieces.find(state);
        // Pieces come before a whole picture, and a drawn face is the last resort. Pieces count
        // only if they have a centre; a state with no picture of its own gets the drawn face, not
        // another state's picture.
        if (pieces != t.pieces.end() && !pieces->second[1].isNull()) {
            const auto& [left, centre, right, bottom] = pieces->second;
            // The side pieces are held to the room there is: with 20-pixel sides on a tab 30 wide,
            // each gets 15 and the centre 0. The centre is stretched over what is left.
            const int lw = std::min(left.width(), r.width() / 2);
            const int rw = std::min(right.width(), r.width() - lw);
            const int bh = bottom.isNull() ? 0 : std::min(bottom.height(), r.height());
            const int h = r.height() - bh;
            p.drawPixmap(QRect(r.left() + lw, r.top(), r.width() - lw - rw, h), centre);
            if (!left.isNull())
                p.drawPixmap(QRect(r.left(), r.top(), lw, h), left);
            if (!right.isNull())
                p.drawPixmap(QRect(r.right() + 1 - rw, r.top(), rw, h), right);
            if (bh > 0)
                p.drawPixmap(QRect(r.left(), r.bottom() + 1 - bh, r.width(), bh), bottom);
        } else if (pic != t.pictures.end() && !pic->second.isNull()) {
            p.drawPixmap(r, pic->second);
        } else {
            p.setPen(QColor(90, 90, 90));
            p.setBrush(sel ? FromBgr(colours_[1]) : FromBgr(colours_[2]));
            p.drawRoundedRect(r, 3, 3);
            // A small square stands for the mark when there is no check picture, and only on the
            // drawn face; pictured tabs show the mark through their own state.
            if (t.mark == 2 && TabCheckPictures(i).on.isNull())
                p.fillRect(QRect(r.left() + 2, r.top() + 2, 4, 4), QColor(230, 120, 0));
        }
        if (const QPixmap& check = TabCheckPictures(i).on; t.mark == 2 && !check.isNull())
            p.drawPixmap(r.left() + 2, r.top() + 2, check);
        // The first colour set by state: normal, selected, greyed, marked.
        static constexpr int kColourOfState[] = {0, 1, 3, 2, 3};
        // The table is indexed by state, not by colour: marked (2) and selected with a mark (4)
        // both take colour 3, while greyed (3) takes colour 2.
        p.setPen(t.coloured ? FromBgr(t.colours[0][size_t(kColourOfState[state])])
                 : Greyed(t) ? QColor(150, 150, 150)
                               : QColor(20, 20, 20));
        QRect text = r;
        // Keeps the caption centred in the room left of the arrow.
        if (!t.popups.empty())
            text.setRight(r.right() - kArrowWidth);
        // The raised look is a second copy of the caption, moved right and down by depth. It must
        // be drawn first so that the caption itself lies on top.
        if (t.drawSetting.raised && t.drawSetting.depth > 0) {
            const QPen pen = p.pen();
            p.setPen(FromBgr(t.drawSetting.colour));
            p.drawText(text.translated(t.drawSetting.depth, t.drawSetting.depth), Qt::AlignCenter,
                       t.caption);
            p.setPen(pen);
        }
        p.drawText(text, Qt::AlignCenter, t.caption);
        if (!t.popups.empty())
            p.drawText(QRect(text.right(), r.top(), kArrowWidth, r.height()), Qt::AlignCenter,
                       QStringLiteral("▾"));
    }
}

void Tab3DCR3::mousePressEvent(QMouseEvent* e) {
    const QPoint pos = e->position().toPoint();
    for (int16_t i = 0; i < TabCount(); ++i) {
        const QRect r = TabRect(i);
        if (!r.contains(pos))
            continue;
        // A press on a greyed tab or a gap is swallowed: no selection, no menu and no signal.
        if (Greyed(tabs_[size_t(i)]) || tabs_[size_t(i)].spacerWidth >= 0)
            return;
        // The last kArrowWidth pixels are the arrow: on a tab spanning 0 to 99 that is x from 88
        // to 99.
        const bool onArrow = !tabs_[size_t(i)].popups.empty() && pos.x() > r.right() - kArrowWidth;
        // With right clicks reported, the signal takes the place of the menu, but a press on the
        // arrow still opens it with either button.
        if (!onArrow && rightClickReported_ && e->button() == Qt::RightButton) {
            emit TabRightClick(i);
            return;
        }
        if (onArrow || e->button() == Qt::RightButton) {
            // A right press on a tab without popup items does nothing; it does not select the tab.
            if (!tabs_[size_t(i)].popups.empty())
                ShowPopup(i);
        } else {
            SelectTab(i);
        }
        return;
    }
}

} // namespace controls
