#include "documents/qw_main_plan.h"

#include "channel/CommandForm_requests.h"
#include "parts/CurrentSelection.h"
#include "shell/QW_UTIL_reg.h"
#include "view/ViewState.h"
#include "view/qw_main/redraw.h"
#include "view/qw_main/units.h"

#include <kx3d/kx3d.h>

#include <QRegularExpression>

#include <cmath>
#include <vector>

namespace tessaline::QW_MAIN {

namespace {

QString PartName(int32_t part) {
    char name[KX_TEXT_CAPACITY] = {};
    Kxi_GetPartsName(part, name);
    return QString::fromUtf8(name);
}

std::vector<int32_t> Children(int32_t part) {
    std::vector<int32_t> out;
    for (int32_t i = 0, n = Kxi_GetChildPartsNum(part); i < n; ++i)
        out.push_back(Kxi_GetChildPartsIndex(part, i));
    return out;
}

} // namespace

bool MatchesPattern(const QString& text, const QString& pattern) {
    QStringList pieces = pattern.split(QLatin1Char('*'));
    for (QString& piece : pieces)
        piece = QRegularExpression::escape(piece);
    const QRegularExpression rx(
        QRegularExpression::anchoredPattern(pieces.join(QStringLiteral(".*"))),
        QRegularExpression::DotMatchesEverythingOption);
    return rx.match(text).hasMatch();
}

std::vector<int32_t> PlanPartsToDivide() {
    std::vector<int32_t> out;
    const auto top = Children(0);
    if (top.empty() || PartName(top.front()) != QStringLiteral("家"))
        return out;
    for (int32_t floor : Children(top.front())) {
        const QString name = PartName(floor);
        if (!MatchesPattern(name, QStringLiteral("*階外壁")))
            continue;
        const QString prefix = name.left(2);
        for (int32_t interior : Children(floor)) {
            if (!MatchesPattern(PartName(interior), QStringLiteral("*階インテリア")))
                continue;
            for (int32_t room : Children(interior)) {
                const QString r = PartName(room);
                if (MatchesPattern(r, QLatin1Char('*') + prefix + QLatin1Char('*')) &&
                    !MatchesPattern(r, QStringLiteral("*ポーチ")) &&
                    !MatchesPattern(r, QStringLiteral("*階段")))
                    out.push_back(room);
            }
        }
    }
    return out;
}

void DividePlanParts(int16_t mode) {
    if (mode == -1 && !CommandForm::getDividFlg())
        return;
    const int32_t length = mode != 0 ? GetDivideLenMax() : -1;
    for (int32_t part : PlanPartsToDivide())
        DividePart(part, length);
}

void DividePart(int32_t part, int32_t maxLength) {
    Kxi_DivideParts(part, maxLength);
}

int32_t GetDivideLenMax() {
    Kxi_RegSetDefaultRoot(1);
    const int32_t key = Kxi_RegOpenKey("Environment");
    int32_t v = 1000;
    QW_UTIL::GetRegLong(key, QStringLiteral("DivideLenMax"), v, 1000);
    Kxi_RegCloseKey(key);
    return v;
}

void SetDivideLenMax(int32_t length) {
    Kxi_RegSetDefaultRoot(1);
    const int32_t key = Kxi_RegOpenKey("Environment");
    QW_UTIL::SetRegLong(key, QStringLiteral("DivideLenMax"), length);
    Kxi_RegCloseKey(key);
}

bool IsWorkPartFlagged(int32_t part) {
    int32_t first = 0, second = -1;
    return Kxi_GetWorkPartsID(part, &first, &second) >= 0 && second != -1 && (second & 8) != 0;
}

int16_t PickWorkPartAt(int16_t pane, float x, float y, int32_t& part) {
    QW_UTIL::Vector3D world, direction, origin;
    GetViewRay(pane, x, y, world, direction, origin);
    const KxVec3 o{float(origin.x), float(origin.y), float(origin.z)};
    const KxVec3 d{float(direction.x), float(direction.y), float(direction.z)};
    int32_t p = -1, m = -1, s = -1, a = 0, b = 0, c = 0, parent = -1;
    float dist = 0;
    if (Kxi_Select(0, &o, &d, 0, &p, &m, &s, &a, &b, &c, &dist) < 0)
        return 0;
    Kxi_SortSelect(&p, &m, &s, &a, &b, &c, &dist);
    const int32_t hits = Kxi_SelectNum();
    for (int32_t i = 0; i <= hits; ++i) {
        int32_t first = 0, second = -1;
        if (p >= 0 && Kxi_GetWorkPartsID(p, &first, &second) >= 0 && second != -1 &&
            (uint32_t(second) & 0xFF000000u) != 0) {
            part = p;
            return 1;
        }
        if (Kxi_NextSelectionParentDist(&p, &m, &s, &a, &b, &c, &parent, &dist) < 0)
            break;
    }
    return 0;
}

bool GetAbsolutePartOffset(int32_t part, QW_UTIL::Vector3D& point) {
    if (part == CurrentSelection().LevelPart)
        return true;
    if (part < 0)
        return false;
    KxVec3 pos{}, rot{}, scale{};
    if (Kxi_GetPartsOffset(part, &pos, &rot, &scale) != 0)
        return false;
    if (std::fabs(rot.x) > 0.001f || std::fabs(rot.y) > 0.001f || std::fabs(rot.z) > 0.001f ||
        std::fabs(scale.x - 1) > 0.001f || std::fabs(scale.y - 1) > 0.001f ||
        std::fabs(scale.z - 1) > 0.001f)
        return false;
    const bool ok = part == 0 || GetAbsolutePartOffset(Kxi_GetParentPartsIndex(part), point);
    point.x += pos.x;
    point.y += pos.y;
    point.z += pos.z;
    return ok;
}

int32_t TransferPoint(QW_UTIL::Vector3D& point, int32_t from, int32_t to) {
    KxVec3 p{float(point.x), float(point.y), float(point.z)};
    const int32_t r = Kxi_TransferPoints(&p, 1, from, to, 0);
    if (r > 0)
        point = {p.x, p.y, p.z};
    return r;
}

int32_t ToCurrentPartCoords(QW_UTIL::Vector3D& point) {
    const auto& s = CurrentSelection();
    return TransferPoint(point, 0, View().PartsLayerMode != 0 ? s.LayerPart : s.LevelPart);
}

} // namespace tessaline::QW_MAIN
