// A group of image controls made into picture buttons: push, check (several on, up to a limit)
// or radio (at most one on). The owner keeps its images and labels and forwards their clicks and
// mouse presses; the group keeps each button's state and shows the picture of that state.
#pragma once

#include <QPixmap>
#include <QString>
#include <QVariant>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class QLabel;

namespace tessaline {

struct ImageBtnEntry {
    QLabel* control = nullptr;
    QString caption;
    std::array<std::optional<QPixmap>, 4> pictures; // one per state; a missing one falls back to 0
    int32_t cmdID = 0;
    int32_t state = 0; // 0 normal, 1 on, 2 disabled
    QVariant tag;
};

class ImageBtnImp {
public:
    static constexpr int32_t kPush = 0, kCheck = 1, kRadio = 2;
    static constexpr int32_t kNormal = 0, kOn = 1, kDisabled = 2;

    ImageBtnImp();
    ~ImageBtnImp();
    ImageBtnImp(const ImageBtnImp&) = delete;
    ImageBtnImp& operator=(const ImageBtnImp&) = delete;

    int32_t Add(QLabel* rControl, int32_t nCmdID);
    // 1 done, 0 for an index or state out of range; nothing is redrawn.
    int32_t SetImage(int32_t nIndex, int32_t nState, const QPixmap& rImage);
    void Clear();
    void ClearAllStates();
    void Refresh();
    int32_t Count() const { return static_cast<int32_t>(entries_.size()); }

    int32_t State(int32_t nIndex) const;
    void SetState(int32_t nIndex, int32_t nState);
    int32_t Checked(int32_t nIndex) const;
    int32_t ButtonType() const { return buttonType_; }
    void SetButtonType(int32_t nType);
    int32_t SelectLimit() const { return selectLimit_; }
    void SetSelectLimit(int32_t nLimit);
    bool Cancelabled() const { return cancelabled_; }
    void SetCancelabled(bool bCancelabled) { cancelabled_ = bCancelabled; }
    int32_t CmdID(int32_t nIndex) const;
    QVariant Tag(int32_t nIndex) const;
    void SetTag(int32_t nIndex, const QVariant& vTag);
    QString Caption(int32_t nIndex) const;
    void SetCaption(int32_t nIndex, const QString& sCaption);
    QLabel* Control(int32_t nIndex) const;
    int32_t Find(const QLabel* Control) const;
    int32_t FindByID(int32_t nID) const;

    void OnClick(const QLabel* Sender);
    void OnMouseDown(const QLabel* Sender);
    void OnMouseUp(const QLabel* Sender);

    // Raised by OnClick after a click changed a button: its index, command number, new state.
    using StateChangedHandler = std::function<void(int32_t nIndex, int32_t nCmdID, int32_t nState)>;
    void OnStateChanged(StateChangedHandler handler) { stateChanged_.push_back(std::move(handler)); }

private:
    bool InRange(int32_t i) const { return i >= 0 && i < Count(); }
    void ApplyState(int32_t i, int32_t s);
    void SetAllStates(int32_t s, bool spareDisabled);
    void ShowImage(int32_t i, int32_t k);
    void ShowAllImages();

    std::vector<ImageBtnEntry> entries_;
    int32_t buttonType_ = kPush;
    int32_t selectLimit_ = 0;
    bool cancelabled_ = true;
    std::vector<StateChangedHandler> stateChanged_;
};

} // namespace tessaline
