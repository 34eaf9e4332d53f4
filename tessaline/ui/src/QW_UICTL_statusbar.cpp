#include "ui/QW_UICTL_modes.h"

#include "parts/CurrentSelection.h"
#include "ui/QW_UICTL.h"

#include <kx3d/kx3d.h>

namespace tessaline::QW_UICTL {

namespace {
QString PartText(int32_t part) {
    char name[KX_TEXT_CAPACITY] = {};
    Kxi_GetPartsName(part, name);
    return u'(' + QString::number(part) + u')' + QString::fromUtf8(name);
}
} // namespace

void Kxb_ChangeStatusbar(int16_t mode) {
    const auto& s = CurrentSelection();
    SetStatusPanelText(QStringLiteral("CurrentParts"), PartText(s.LevelPart));
    QString text;
    switch (mode) {
    case 2:
    case 3:
    case 21:
        if (s.GroupPart != -1)
            text = QStringLiteral("複数選択");
        else if (s.SelectedPart != -1)
            text = PartText(s.SelectedPart);
        break;
    case 4:
    case 5:
        if (s.ShapeModel != -1 && s.ShapeNumber != -1) {
            char name[KX_TEXT_CAPACITY] = {};
            Kxi_GetShapeName(s.ShapeModel, s.ShapeNumber, name);
            text = QString::fromUtf8(name);
        }
        break;
    default:
        break;
    }
    SetStatusPanelText(QStringLiteral("Status2"), text);
}

} // namespace tessaline::QW_UICTL
