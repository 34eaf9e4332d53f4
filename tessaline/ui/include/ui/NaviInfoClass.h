// The navigation panel's values: its type (compact for small screens), widths and heights, the
// height of each list slot, the view-follow settings and the names of its bitmap files. One
// instance for the run.
#pragma once

#include <QString>

#include <array>
#include <cstdint>

namespace tessaline {

class NaviInfoClass {
public:
    static constexpr int kSlots = 17;

    // 1 when the registry value "ForceNaviTypeNo" under "Environment" is 1 or the virtual
    // screen is at most 700 pixels high, else 0; the type the panel then uses.
    int16_t SetNaviType();
    int16_t NaviTypeNo() const { return naviTypeNo_; }
    int16_t NaviImageWidth() const { return 138; }
    int16_t NaviMinWidth() const { return naviMinWidth_; }
    void SetNaviMinWidth(int16_t w) { naviMinWidth_ = w; }
    int16_t SwitchNaviHeight() const { return 27; }
    int16_t ToVidiviHeight() const { return 27; }
    // Height of a list slot; every slot 33 after InitNaviImageHeight, which returns the highest
    // slot index.
    int16_t NaviImageHeight(int16_t slot) const;
    void SetNaviImageHeight(int16_t slot, int16_t h);
    int16_t InitNaviImageHeight();
    bool NaviViewChanged() const { return naviViewChanged_; }
    void SetNaviViewChanged(bool on) { naviViewChanged_ = on; }
    // Whether a navigation switch may change the window split (0) or the viewpoint (1).
    bool CheckIfViewChange(int16_t chktype) const;
    // Makes the code the current entry; entering another group (or any walk entry) lets the
    // navigation move the viewpoint again.
    void SetCurrentNavi(const QString& navicom);
    QString CurrentCommand() const { return currentCommand_; }
    int16_t LinkWithNavi(int16_t index) const;
    void SetLinkWithNavi(int16_t index, int16_t value);
    int16_t NaviViewChangeMode() const { return viewChangeMode_; }
    void SetNaviViewChangeMode(int16_t v) { viewChangeMode_ = v; }

    // ProgramDir + "bitmap/navimini/" (compact) or "bitmap/navi/" + "nv" + group name + state
    // letter + sub-item number + ".bmp".
    QString GetBmpFileName(const QString& groupName, int16_t subItem, const QString& state) const;
    // ProgramDir + the same folder + name + ".bmp".
    QString GetFixedBmpFileName(const QString& name) const;

    // Forces the type (tests and the settings that choose it).
    void SetNaviTypeNo(int16_t type) { naviTypeNo_ = type; }

private:
    QString Folder() const;
    int16_t naviTypeNo_ = 0, naviMinWidth_ = 15, viewChangeMode_ = 0;
    std::array<int16_t, kSlots> slotHeights_{};
    std::array<int16_t, 2> link_{};
    bool naviViewChanged_ = false;
    QString currentCommand_;
    int32_t currentNaviGroup_ = 0;
};

NaviInfoClass& NaviInfo();

} // namespace tessaline
