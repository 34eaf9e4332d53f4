/*
 * Keeps the state of the navigation buttons: their size variant, slot heights, current command and
 * group, and whether the view has been changed since. SetNaviType picks the variant, which in turn
 * decides the folder that bitmap names are built from. SetCurrentNavi and CheckIfViewChange share
 * the changed flag, which decides whether a navigation command may move the view.
 */
#include "ui/NaviInfoClass.h"

#include "materials/MaterialsState.h"
#include "shell/KxRegistClass.h"
#include "shell/QW_UTIL_reg.h"
#include "ui/UiState.h"

#include <kx3d/kx3d.h>
#include <qtforms/rt_screen.h>

namespace tessaline {

NaviInfoClass& NaviInfo() {
    return Made(Ui().NaviInfo);
}

// Returns 0 when the key cannot be opened, which SetNaviType takes as nothing forced.
int16_t NaviInfoClass::GetForceNaviTypeNo() {
    int32_t force = 0;
    Kxi_RegSetDefaultRoot(1);
    const int32_t key = Kxi_RegOpenKey("Environment");
    if (key > 0) {
        QW_UTIL::GetRegLongIfPresent(key, QStringLiteral("ForceNaviTypeNo"), force);
        Kxi_RegCloseKey(key);
    }
    return static_cast<int16_t>(force);
}

int16_t NaviInfoClass::SetNaviType() {
    const int height = rt::ScreenDesktopSize().height();
    // A forced value of 1 or a desktop up to 700 high selects variant 1 with heights of 27.
    // Otherwise the fields stay as they are, and a forced value other than 1 does not override a
    // low screen.
    if (GetForceNaviTypeNo() == 1 || height <= 700) {
        naviTypeNo_ = 1;
        switchNaviHeight_ = 27;
        toVidiviHeight_ = 27;
    }
    return naviTypeNo_;
}

int16_t NaviInfoClass::NaviImageHeight(int16_t slot) const {
    return slot >= 0 && size_t(slot) < slotHeights_.size() ? slotHeights_[size_t(slot)] : 0;
}
void NaviInfoClass::SetNaviImageHeight(int16_t slot, int16_t h) {
    if (slot >= 0 && size_t(slot) < slotHeights_.size())
        slotHeights_[size_t(slot)] = h;
}
int16_t NaviInfoClass::InitNaviImageHeight(int16_t nNum) {
    if (nNum < 0)
        nNum = 0;
    // One slot more than asked for, with the last at height 0: nNum of 3 gives 33, 33, 33, 0.
    slotHeights_.assign(size_t(nNum) + 1, 33);
    slotHeights_.back() = 0;
    return nNum;
}
bool NaviInfoClass::CheckIfViewChange(int16_t chktype) const {
    if (chktype != 0 && chktype != 1)
        return false;
    // In mode 0, type 0 may change the view at any time, type 1 only until the view has been
    // changed. Other modes go by the link setting for that type.
    if (viewChangeMode_ == 0)
        return chktype == 0 || !naviViewChanged_;
    return LinkWithNavi(chktype) == 1;
}

int32_t NaviInfoClass::GetNaviGroup(const QString& code) {
    static const char* exterior[] = {"CHCK_EXTR", "EXMT_ALLC", "EXMT_EXTR", "EXMT_ROOF", "EXTR_EXTR",
                                     "EXTR_GRDN", "EXTR_BASE", "IMAG_PERS", "DIAG_SLSH"};
    static const char* interior[] = {"CHCK_INTR", "INMT_ALLC", "INMT_WALL", "INMT_FLOR", "INMT_CEIL",
                                     "PRTS_FLOR", "PRTS_CEIL", "DIAG_INTR", "DIAG_SUNY"};
    for (const char* c : exterior)
        if (code == QLatin1String(c))
            return 1;
    for (const char* c : interior)
        if (code == QLatin1String(c))
            return 2;
    if (code == QLatin1String("WALK_WALK") || code == QLatin1String("WALK_AUTO"))
        return 3;
    return 0;
}

void NaviInfoClass::SetCurrentNavi(const QString& navicom) {
    const int32_t g = GetNaviGroup(navicom);
    if (g != 0) {
        // Walk commands clear the flag each time, others only on a change of group. An unknown
        // code keeps group and flag, so exterior, unknown, exterior does not clear it.
        if (g == 3 || g != currentNaviGroup_)
            naviViewChanged_ = false;
        currentNaviGroup_ = g;
    }
    currentCommand_ = navicom;
}

int16_t NaviInfoClass::LinkWithNavi(int16_t index) const {
    return index == 0 || index == 1 ? link_[size_t(index)] : 0;
}
void NaviInfoClass::SetLinkWithNavi(int16_t index, int16_t value) {
    if (index == 0 || index == 1)
        link_[size_t(index)] = value;
}

QString NaviInfoClass::Folder() const {
    return KxRegist().ProgramDir() +
           (naviTypeNo_ == 1 ? QStringLiteral("bitmap/navimini/") : QStringLiteral("bitmap/navi/"));
}
QString NaviInfoClass::GetBmpFileName(const QString& groupName, int16_t subItem,
                                      const QString& state) const {
    // Group X with state A and sub item 2 gives nvXA2.bmp: the state comes before the number.
    return Folder() + QStringLiteral("nv") + groupName + state + QString::number(subItem) +
           QStringLiteral(".bmp");
}
QString NaviInfoClass::GetBmpFileName(int16_t nMainNo, int16_t NSubNo, const QString& strType) const {
    if (nMainNo < 0 || size_t(nMainNo) >= Materials().NaviItems.size())
        return {};
    return GetBmpFileName(Materials().NaviItems[size_t(nMainNo)].Name, NSubNo, strType);
}
QString NaviInfoClass::GetFixedBmpFileName(const QString& name) const {
    return Folder() + name + QStringLiteral(".bmp");
}

} // namespace tessaline

template <>
void tessaline::StateDeleter<tessaline::NaviInfoClass>::operator()(
    tessaline::NaviInfoClass* p) const {
    delete p;
}
