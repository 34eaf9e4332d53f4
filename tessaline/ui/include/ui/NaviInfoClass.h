// The navigation panel's values: its type (compact for small screens), widths and heights, the
// height of each list slot, the view-follow settings and the names of its bitmap files. One
// instance for the run.
#pragma once

#include <QString>

#include <array>
#include <vector>
#include <cstdint>

namespace tessaline {

class NaviInfoClass {
public:
    static constexpr int kSlots = 17;

    // The compact type (1) when the registry value "ForceNaviTypeNo" under "Environment" is 1 or
    // the virtual screen is at most 700 pixels high; otherwise the type stays as it was.
    int16_t SetNaviType();
    int16_t NaviTypeNo() const { return naviTypeNo_; }
    int16_t NaviImageWidth() const { return 138; }
    int16_t NaviMinWidth() const { return naviMinWidth_; }
    void SetNaviMinWidth(int16_t w) { naviMinWidth_ = w; }
    int16_t SwitchNaviHeight() const { return switchNaviHeight_; }
    void SetSwitchNaviHeight(int16_t h) { switchNaviHeight_ = h; }
    int16_t ToVidiviHeight() const { return toVidiviHeight_; }
    void SetToVidiviHeight(int16_t h) { toVidiviHeight_ = h; }
    // Height of a slot image; 0 outside the table.
    int16_t NaviImageHeight(int16_t slot) const;
    void SetNaviImageHeight(int16_t slot, int16_t h);
    // Sizes the table to slots 0 to nNum with slots below nNum 33 pixels high (the last stays
    // 0); answers nNum.
    int16_t InitNaviImageHeight(int16_t nNum = kSlots - 1);
    bool NaviViewChanged() const { return naviViewChanged_; }
    void SetNaviViewChanged(bool on) { naviViewChanged_ = on; }
    // Whether a navigation switch may change the window split (0) or the viewpoint (1).
    bool CheckIfViewChange(int16_t chktype) const;
    // Makes the code the current entry; entering another group (or any walk entry) lets the
    // navigation move the viewpoint again.
    void SetCurrentNavi(const QString& navicom);
    QString CurrentCommand() const { return currentCommand_; }
    void SetCurrentCommand(const QString& navicom) { SetCurrentNavi(navicom); }
    int16_t LinkWithNavi(int16_t index) const;
    void SetLinkWithNavi(int16_t index, int16_t value);
    int16_t NaviViewChangeMode() const { return viewChangeMode_; }
    void SetNaviViewChangeMode(int16_t v) { viewChangeMode_ = v; }

    // ProgramDir + "bitmap/navimini/" (compact) or "bitmap/navi/" + "nv" + group name + state
    // letter + sub-item number + ".bmp".
    QString GetBmpFileName(const QString& groupName, int16_t subItem, const QString& state) const;
    // The same for the group at that place of the navigation definitions; empty for a place
    // outside them.
    QString GetBmpFileName(int16_t nMainNo, int16_t NSubNo, const QString& strType) const;
    // ProgramDir + the same folder + name + ".bmp".
    QString GetFixedBmpFileName(const QString& name) const;

    // Forces the type (tests and the settings that choose it).
    void SetNaviTypeNo(int16_t type) { naviTypeNo_ = type; }

private:
    // The group of a navigation code: 1 exterior, 2 interior, 3 walk, 0 none.
    static int32_t GetNaviGroup(const QString& code);
    // "ForceNaviTypeNo" under "Environment"; 0 without the key or the value.
    static int16_t GetForceNaviTypeNo();
    QString Folder() const;
    int16_t naviTypeNo_ = 0, naviMinWidth_ = 15, viewChangeMode_ = 0;
    int16_t switchNaviHeight_ = 27, toVidiviHeight_ = 27;
    std::vector<int16_t> slotHeights_;
    std::array<int16_t, 2> link_{1, 1};
    bool naviViewChanged_ = false;
    QString currentCommand_;
    int32_t currentNaviGroup_ = 0;
};

NaviInfoClass& NaviInfo();

} // namespace tessaline
