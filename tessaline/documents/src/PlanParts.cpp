/*
 * Selects room parts by walking the kx3d part tree and matching part names, then has the engine
 * divide each one. DividePlanParts drives the run: it settles the length, takes the list from
 * PlanPartsToDivide and hands the parts to DividePart. The length limit lives in the registry and
 * is not cached here, so a stored value counts from the next run that reads it.
 */
#include "documents/qw_main_plan.h"

#include "channel/CommandForm_requests.h"
#include "shell/QW_UTIL_reg.h"
#include "view/qw_main/redraw.h"
#include "view/qw_main/units.h"

#include <kx3d/kx3d.h>

#include <QRegularExpression>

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

// The whole text must match, with case respected. Only the star is special: the pieces around it
// are escaped, so "*階段" becomes ".*階段" and a dot in a pattern stays a plain dot.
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
    // Only the first child of part 0 is looked at; under another name, or with no children, the
    // result is empty and nothing gets divided.
    if (top.empty() || PartName(top.front()) != QStringLiteral("家"))
        return out;
    for (int32_t floor : Children(top.front())) {
        const QString name = PartName(floor);
        if (!MatchesPattern(name, QStringLiteral("*階外壁")))
            continue;
        // From "1階外壁" this takes "1階", and a room must carry that text somewhere in its name to be
        // picked.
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
    // Mode 0 skips the registry and passes -1 as the length. Mode -1 gets here only with the
    // divide flag set.
    const int32_t length = mode != 0 ? GetDivideLenMax() : -1;
    // The list is complete before the first division, so dividing cannot disturb the tree walk.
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

} // namespace tessaline::QW_MAIN
