// The sun over Japan: direction and elevation of the sunlight from a prefecture's latitude and
// longitude, a season code (solar longitude 15 degrees per unit: 0 equinoxes, 6 summer, 18
// winter) and a standard clock time, with the plan north of the house applied; the table of
// the 47 prefectures.
#pragma once

#include <QString>

#include <cstdint>

namespace tessaline {

struct Prefecture {
    const char16_t* name;
    float latitude;  // decimal degrees as they stand
    float longitude; // decimal degrees as they stand
};
constexpr int32_t kPrefectureCount = 47;
constexpr int32_t kTokyoIndex = 12;
const Prefecture& PrefectureAt(int32_t index);

// True with the direction (-180, 180], counter-clockwise from +x, toward the sun, and the
// elevation [-90, 90]; false (neither written) when the sun's azimuth has no value. The plan
// north is read from the main window.
bool CalcSunDirection(float latitude, float longitude, int32_t season, float clockSeconds,
                      float& direction, float& elevation);
// The same with the plan north given (degrees).
bool CalcSunDirectionWithNorth(float latitude, float longitude, int32_t season,
                               float clockSeconds, double planNorth, float& direction,
                               float& elevation);

// The prefecture table as the daylight palette reads it.
class LocationDB {
public:
    bool Initialize();
    void Clear();
    int32_t Count() const { return count_; }
    QString name(int32_t index) const;
    float Latitude(int32_t index) const;
    float Longitude(int32_t index) const;

private:
    int32_t count_ = 0;
};

} // namespace tessaline
