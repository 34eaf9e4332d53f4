#include "ui/NaviInfoClass.h"

#include "shell/KxRegistClass.h"
#include "shell/QW_UTIL_reg.h"

#include <kx3d/kx3d.h>

#include <QGuiApplication>
#include <QScreen>

namespace tessaline {

NaviInfoClass& NaviInfo() {
    static NaviInfoClass info;
    return info;
}

int16_t NaviInfoClass::SetNaviType() {
    int32_t force = 0;
    Kxi_RegSetDefaultRoot(1);
    const int32_t key = Kxi_RegOpenKey("Environment");
    QW_UTIL::GetRegLongIfPresent(key, QStringLiteral("ForceNaviTypeNo"), force);
    Kxi_RegCloseKey(key);
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int height = screen ? screen->virtualGeometry().height() : 768;
    naviTypeNo_ = force == 1 || height <= 700 ? 1 : 0;
    return naviTypeNo_;
}

int16_t NaviInfoClass::NaviImageHeight(int16_t slot) const {
    return slot >= 0 && slot < kSlots ? slotHeights_[size_t(slot)] : 0;
}
void NaviInfoClass::SetNaviImageHeight(int16_t slot, int16_t h) {
    if (slot >= 0 && slot < kSlots)
        slotHeights_[size_t(slot)] = h;
}
int16_t NaviInfoClass::InitNaviImageHeight() {
    slotHeights_.fill(33);
    return kSlots - 1;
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
    return Folder() + QStringLiteral("nv") + groupName + state + QString::number(subItem) +
           QStringLiteral(".bmp");
}
QString NaviInfoClass::GetFixedBmpFileName(const QString& name) const {
    return Folder() + name + QStringLiteral(".bmp");
}

} // namespace tessaline
