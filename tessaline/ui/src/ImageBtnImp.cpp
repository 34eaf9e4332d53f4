/*
 * Runs a group of picture labels as push, check or radio buttons. Add ties a label to a command
 * number, SetImage gives it up to four pictures, and the mouse handlers find the entry again by
 * label pointer. A click works out the wanted state, ApplyState enforces the group's rules and
 * redraws, and then the handlers are told. Pressing and releasing change the picture but not the
 * state.
 */
#include "ui/ImageBtnImp.h"

#include <QLabel>

namespace tessaline {

namespace {
// The slots the entry list starts with and grows by, so adding nine buttons never reallocates.
constexpr std::size_t kFirstSlots = 17, kGrowSlots = 16;
} // namespace

ImageBtnImp::ImageBtnImp() { Clear(); }

ImageBtnImp::~ImageBtnImp() { Clear(); }

int32_t ImageBtnImp::Add(QLabel* rControl, int32_t nCmdID) {
    // The constructor has already reserved 17 slots through Clear, so the 18th button asks for 33.
    // Growth moves the entries, so keep indexes rather than references.
    if (entries_.size() == entries_.capacity())
        entries_.reserve(entries_.empty() ? kFirstSlots : entries_.capacity() + kGrowSlots);
    ImageBtnEntry e;
    e.control = rControl;
    e.cmdID = nCmdID;
    entries_.push_back(std::move(e));
    return Count() - 1;
}

int32_t ImageBtnImp::SetImage(int32_t nIndex, int32_t nState, const QPixmap& rImage) {
    // Slot 3 holds a picture but is no state: ApplyState and SetAllStates both refuse 3.
    if (!InRange(nIndex) || nState < 0 || nState > 3)
        return 0;
    entries_[nIndex].pictures[nState] = rImage;
    return 1;
}

void ImageBtnImp::Clear() {
    entries_.clear();
    entries_.shrink_to_fit();
    entries_.reserve(kFirstSlots);
}

void ImageBtnImp::ClearAllStates() {
    // Passing false returns disabled buttons to normal too. SetAllStates does not redraw, hence
    // the second call.
    SetAllStates(kNormal, false);
    ShowAllImages();
}

void ImageBtnImp::Refresh() { ShowAllImages(); }

int32_t ImageBtnImp::State(int32_t nIndex) const {
    return InRange(nIndex) ? entries_[nIndex].state : 0;
}

void ImageBtnImp::SetState(int32_t nIndex, int32_t nState) {
    if (InRange(nIndex) && nState >= 0 && nState <= 3)
        ApplyState(nIndex, nState);
}

// Finds the first button that is on at or after nIndex. To walk a check group, call again with the
// last result plus one until -1 comes back.
int32_t ImageBtnImp::Checked(int32_t nIndex) const {
    if (buttonType_ == kPush || !InRange(nIndex))
        return -1;
    for (int32_t i = nIndex; i < Count(); ++i)
        if (entries_[i].state == kOn)
            return i;
    return -1;
}

void ImageBtnImp::SetButtonType(int32_t nType) {
    if (nType < kPush || nType > kRadio || nType == buttonType_)
        return;
    buttonType_ = nType;
    // A check button can be clicked off again, a radio button cannot. Push leaves the flag alone,
    // since OnClick does not read it for that type.
    if (nType == kCheck)
        cancelabled_ = true;
    else if (nType == kRadio)
        cancelabled_ = false;
    SetAllStates(kNormal, false);
}

void ImageBtnImp::SetSelectLimit(int32_t nLimit) {
    if (nLimit < 0)
        return;
    // Going from a limit of 5 to 3 could leave too many buttons on, so the states are cleared;
    // going from 3 to 5 keeps them.
    const bool tighter = buttonType_ == kCheck && nLimit > 0 && nLimit < selectLimit_;
    selectLimit_ = nLimit;
    if (tighter)
        SetAllStates(kNormal, false);
}

int32_t ImageBtnImp::CmdID(int32_t nIndex) const {
    return InRange(nIndex) ? entries_[nIndex].cmdID : 0;
}

QVariant ImageBtnImp::Tag(int32_t nIndex) const {
    return InRange(nIndex) ? entries_[nIndex].tag : QVariant(0);
}

void ImageBtnImp::SetTag(int32_t nIndex, const QVariant& vTag) {
    if (InRange(nIndex))
        entries_[nIndex].tag = vTag;
}

QString ImageBtnImp::Caption(int32_t nIndex) const {
    return InRange(nIndex) ? entries_[nIndex].caption : QString();
}

void ImageBtnImp::SetCaption(int32_t nIndex, const QString& sCaption) {
    if (InRange(nIndex))
        entries_[nIndex].caption = sCaption;
}

QLabel* ImageBtnImp::Control(int32_t nIndex) const {
    return InRange(nIndex) ? entries_[nIndex].control : nullptr;
}

int32_t ImageBtnImp::Find(const QLabel* Control) const {
    for (int32_t i = 0; i < Count(); ++i)
        if (entries_[i].control == Control)
            return i;
    return -1;
}

int32_t ImageBtnImp::FindByID(int32_t nID) const {
    for (int32_t i = 0; i < Count(); ++i)
        if (entries_[i].cmdID == nID)
            return i;
    return -1;
}

void ImageBtnImp::OnClick(const QLabel* Sender) {
    const int32_t i = Find(Sender);
    if (i < 0 || entries_[i].state == kDisabled)
        return;
    int32_t wanted = kNormal;
    // A check button that is on gets kNormal. A radio button that is on gets kOn again, which
    // equals its state, so no handler is called.
    if (buttonType_ != kPush)
        wanted = cancelabled_ && entries_[i].state == kOn ? kNormal : kOn;
    if (wanted == entries_[i].state)
        return;
    ApplyState(i, wanted);
    const auto handlers = stateChanged_; // a handler may add another
    for (const auto& h : handlers)
        h(i, entries_[i].cmdID, entries_[i].state);
}

void ImageBtnImp::OnMouseDown(const QLabel* Sender) {
    const int32_t i = Find(Sender);
    if (i >= 0 && entries_[i].state != kDisabled)
        ShowImage(i, kOn);
}

void ImageBtnImp::OnMouseUp(const QLabel* Sender) {
    const int32_t i = Find(Sender);
    if (i >= 0 && entries_[i].state != kDisabled)
        ShowImage(i, -1);
}

void ImageBtnImp::ApplyState(int32_t i, int32_t s) {
    if (s == 3)
        return;
    ImageBtnEntry& e = entries_[i];
    switch (buttonType_) {
    case kPush:
        if (s != kNormal && s != kDisabled)
            return;
        e.state = s;
        ShowImage(i, -1);
        return;
    case kCheck: {
        e.state = s;
        if (selectLimit_ <= 0) {
            ShowImage(i, -1);
            return;
        }
        // Counted after e has its new state. With a limit of 2, switching on the second button
        // disables the others; switching one off leaves a count of 1 and sets them back to normal.
        int32_t on = 0;
        for (const ImageBtnEntry& x : entries_)
            on += x.state == kOn ? 1 : 0;
        // At the limit every other button is closed off; below it they all open again.
        const int32_t others = on == selectLimit_ ? kDisabled : kNormal;
        for (ImageBtnEntry& x : entries_)
            if (x.state != kOn)
                x.state = others;
        ShowAllImages();
        return;
    }
    case kRadio:
        if (s == kOn) {
            // The loop may clear e as well, so e is switched on after it. Disabled buttons stay
            // disabled.
            for (ImageBtnEntry& x : entries_)
                if (x.state != kDisabled)
                    x.state = kNormal;
            e.state = kOn;
            ShowAllImages();
        } else {
            e.state = s;
            ShowImage(i, -1);
        }
        return;
    default:
        return;
    }
}

void ImageBtnImp::SetAllStates(int32_t s, bool spareDisabled) {
    if (s == 3)
        return;
    if (buttonType_ == kPush && s != kNormal && s != kDisabled)
        return;
    if (buttonType_ == kRadio && s == kOn)
        return;
    for (ImageBtnEntry& e : entries_)
        if (!(spareDisabled && e.state == kDisabled))
            e.state = s;
}

// A negative k picks the entry's own state. A missing picture falls back to slot 0; with none
// there either, or a null label, nothing is drawn.
void ImageBtnImp::ShowImage(int32_t i, int32_t k) {
    ImageBtnEntry& e = entries_[i];
    const int32_t pick = k < 0 ? e.state : k;
    const std::optional<QPixmap>* picture = nullptr;
    if (pick >= 0 && pick <= 3 && e.pictures[pick])
        picture = &e.pictures[pick];
    else if (e.pictures[0])
        picture = &e.pictures[0];
    if (picture && e.control)
        e.control->setPixmap(**picture);
}

void ImageBtnImp::ShowAllImages() {
    for (int32_t i = 0; i < Count(); ++i)
        ShowImage(i, -1);
}

} // namespace tessaline
