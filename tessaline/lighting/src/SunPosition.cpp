/*
 * Turns a place, a season code, a clock time and the plan's north into a sun direction and
 * elevation in degrees, and holds the table of places that feeds it. A caller takes latitude and
 * longitude from LocationDB by row and hands them to CalcSunDirection, which adds the current
 * north and passes on to CalcSunDirectionWithNorth. The two outputs are written on success alone,
 * so a caller's earlier values survive a false.
 */
#include "lighting/SunPosition.h"

#include "lighting/LightingRequests.h"
#include "view/MainWindow_view.h"
#include "view/QW_UTIL_vectors.h"

#include "tlos/angles.h"
#include <cmath>

namespace tessaline {

namespace {
// The row number is what the sunlight palette stores as the place, so a new row order would turn
// saved settings into other places. 東京 is row 12.
constexpr Prefecture kPrefectures[kPrefectureCount] = {
    {u"北海道", 43.03f, 141.21f}, {u"青森", 40.49f, 140.44f},   {u"岩手", 39.42f, 141.09f},
    {u"宮城", 38.16f, 140.52f},   {u"秋田", 39.43f, 140.06f},   {u"山形", 38.15f, 140.20f},
    {u"福島", 37.45f, 140.28f},   {u"茨城", 36.22f, 140.28f},   {u"栃木", 36.33f, 139.53f},
    {u"群馬", 36.23f, 139.03f},   {u"埼玉", 35.51f, 139.38f},   {u"千葉", 35.36f, 140.06f},
    {u"東京", 35.41f, 139.45f},   {u"神奈川", 35.26f, 139.38f}, {u"新潟", 37.55f, 139.02f},
    {u"富山", 36.41f, 137.13f},   {u"石川", 36.33f, 136.39f},   {u"福井", 36.03f, 136.13f},
    {u"山梨", 35.39f, 138.34f},   {u"長野", 36.39f, 138.11f},   {u"岐阜", 35.25f, 136.45f},
    {u"静岡", 34.58f, 138.23f},   {u"愛知", 35.11f, 136.54f},   {u"三重", 34.43f, 136.30f},
    {u"滋賀", 35.00f, 135.52f},   {u"京都", 35.00f, 135.46f},   {u"大阪", 34.41f, 135.29f},
    {u"兵庫", 34.41f, 135.11f},   {u"奈良", 34.41f, 135.48f},   {u"和歌山", 34.14f, 135.10f},
    {u"鳥取", 35.29f, 134.13f},   {u"島根", 35.27f, 133.04f},   {u"岡山", 34.39f, 133.54f},
    {u"広島", 34.23f, 132.27f},   {u"山口", 34.11f, 131.27f},   {u"徳島", 34.03f, 134.32f},
    {u"香川", 34.20f, 134.02f},   {u"愛媛", 33.50f, 132.44f},   {u"高知", 33.33f, 133.31f},
    {u"福岡", 33.35f, 130.23f},   {u"佐賀", 33.16f, 130.16f},   {u"長崎", 32.45f, 129.52f},
    {u"熊本", 32.48f, 130.42f},   {u"大分", 33.14f, 131.37f},   {u"宮崎", 31.56f, 131.25f},
    {u"鹿児島", 31.36f, 130.33f}, {u"沖縄", 26.13f, 127.41f}};
constexpr double kPi = 3.14159265358979;
} // namespace

// An index outside the table gives the row at kTokyoIndex, where LocationDB gives an empty name
// and zeros.
const Prefecture& PrefectureAt(int32_t index) {
    return kPrefectures[index >= 0 && index < kPrefectureCount ? index : kTokyoIndex];
}

bool CalcSunDirectionWithNorth(float latitude, float longitude, int32_t season,
                               float clockSeconds, double planNorth, float& direction,
                               float& elevation) {
    const float nsec = static_cast<float>(planNorth * 3600);
    // Clock seconds become local solar seconds: 486000 is 135 degrees in arc seconds, and one
    // degree is worth 240 seconds. Longitude 139.45 adds 4.45 * 240 = 1068 seconds.
    const float t = static_cast<float>(clockSeconds + (double(longitude) * 3600 - 486000) / 15);
    const float eps = static_cast<float>(4420.2208636008345 / 180 / 60);
    // Positive before solar noon, zero at t = 43200 and negative after it; t = 21600 gives a
    // quarter turn.
    const float h = static_cast<float>(-(double(t) - 43200) * 15 * kPi / 180 / 3600);
    const double phi = double(latitude) * 3600 * kPi / 180 / 3600;
    // Season 0 gives no tilt, 6 the full eps and 18 the full -eps.
    const float delta = static_cast<float>(eps * std::sin(season * 15 * kPi / 180));
    float s = static_cast<float>(std::sin(phi) * std::sin(double(delta)) +
                                 std::cos(double(delta)) * std::cos(phi) * std::cos(double(h)));
    s = std::clamp(s, -1.0f, 1.0f);
    const double s2 = 1 - double(s) * s;
    // The arc sine below is built from atan and would divide by zero here; a sun straight overhead
    // has no bearing to report.
    if (s2 == 0)
        return false;
    const float alpha = static_cast<float>(std::atan(s / std::sqrt(s2)));
    const double den = std::cos(phi) * std::cos(double(alpha));
    if (den == 0)
        return false;
    float c = static_cast<float>((std::sin(double(alpha)) * std::sin(phi) - std::sin(double(delta))) /
                                 den);
    c = std::clamp(c, -1.0f, 1.0f);
    const double c2 = 1 - double(c) * c;
    // A sun exactly south or north would make the arc cosine below divide by zero, so it gives no
    // result.
    if (c2 == 0)
        return false;
    float a = static_cast<float>(std::atan(-c / std::sqrt(c2)) + 2 * std::atan(1.0));
    // The arc cosine runs from 0 to pi and cannot tell morning from afternoon; the sign of h does.
    if (h < 0)
        a = -a;
    const float b = static_cast<float>(a - nsec * kPi / 180 / 3600);
    const float x = static_cast<float>(-std::cos(double(alpha)) * std::sin(double(b)));
    const float y = static_cast<float>(std::cos(double(alpha)) * std::cos(double(b)));
    const float theta = static_cast<float>(QW_UTIL::ArcTan2(y, -x));
    float dir = static_cast<float>(-theta * 180 / kPi);
    float ele = static_cast<float>(alpha * 180 / kPi);
    if (!std::isfinite(dir) || !std::isfinite(ele))
        return false;
    direction = platform::WrapHalfTurn(dir);
    elevation = std::clamp(ele, -90.0f, 90.0f);
    return true;
}

bool CalcSunDirection(float latitude, float longitude, int32_t season, float clockSeconds,
                      float& direction, float& elevation) {
    return CalcSunDirectionWithNorth(latitude, longitude, season, clockSeconds,
                                     lighting::NorthDirection(), direction, elevation);
}

bool LocationDB::Initialize() {
    count_ = kPrefectureCount;
    return true;
}
void LocationDB::Clear() { count_ = 0; }
QString LocationDB::name(int32_t index) const {
    return index >= 0 && index < count_ ? QString::fromUtf16(kPrefectures[index].name) : QString();
}
float LocationDB::Latitude(int32_t index) const {
    return index >= 0 && index < count_ ? kPrefectures[index].latitude : 0;
}
float LocationDB::Longitude(int32_t index) const {
    return index >= 0 && index < count_ ? kPrefectures[index].longitude : 0;
}

} // namespace tessaline
