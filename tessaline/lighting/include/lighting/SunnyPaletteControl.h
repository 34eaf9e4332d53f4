// SunnyPaletteControl: the daylight simulation palette. A prefecture, a season and a time of day
// from 4:00 to 20:00 aim the scene's first light, the sun; the palette plays a day at one hour
// per second, shows sunrise and sunset, and runs the sunlight check at a picked point with its
// sunshine and shadow times and the day graph. Its settings live in the registry and, while the
// simulation is on, in the model's sun settings block.
#pragma once

#include "lighting/SunPosition.h"
#include "view/QW_UTIL_vectors.h"

#include <kx3d/kx3d_types.h>

#include <QImage>
#include <QString>
#include <QColor>
#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

class QLabel;
class PictureBox;

namespace controls {
class CMB3DCR3;
}

namespace tessaline {

class PictureButton;
class SliderControl;

class SunnyPaletteControl : public QWidget {
public:
    explicit SunnyPaletteControl(QWidget* parent = nullptr);
    ~SunnyPaletteControl() override;

    PictureBox* PaletteBase = nullptr;
    controls::CMB3DCR3* LocationList = nullptr;
    PictureButton* PalSeasonSpringBtn = nullptr;
    PictureButton* PalSeasonSummerBtn = nullptr;
    PictureButton* PalSeasonWinterBtn = nullptr;
    SliderControl* SunTimeSld = nullptr;
    PictureBox* GraphDrawArea = nullptr;
    PictureButton* PalSunPlayBtn = nullptr;
    PictureButton* PalSunRepeatBtn = nullptr;
    PictureButton* PalSunnyBtn = nullptr;
    PictureButton* RestoreBtn = nullptr;
    PictureButton* ShowLightModelCheck = nullptr;
    QLabel* SunriseTimeLabel = nullptr;
    QLabel* SunsetTimeLabel = nullptr;
    QLabel* SunshineTimeLabel = nullptr;
    QLabel* ShadowTimeLabel = nullptr;

    // Properties.
    int32_t LocationIndex() const { return locationIndex_; }
    void SetLocationIndex(int32_t v);
    const LocationDB& Locations() const { return locations_; }
    int32_t season() const { return season_; }
    void setSeason(int32_t v);
    int32_t height() const { return height_; }
    void setHeight(int32_t v) { height_ = v; }
    bool StoreLight = true;
    bool LoadFromFile = false;

    // Operations of the host.
    void InitConrol();
    void UpDateData();
    void SetPosition(int32_t x, int32_t y, bool showDialog);
    void CancelDiag();
    void Play();
    void Deactive(int16_t flag);
    void SaveFileSettingsToRegistry();
    void Abort();
    bool Initialised() const { return initialised_; }
    // The event SunnyBtnClicked(pressed).
    std::function<void(bool)> SunnyBtnClicked;

    // Event handlers.
    void SeasonButton_Click(int season);
    void LocationList_Change();
    void SunTimeSld_Change();
    void PalSunPlayBtn_Click();
    void PalSunRepeatBtn_Click();
    void RestoreBtn_Click();
    void ShowLightModelCheck_Click();
    void PalSunnyBtn_Click();

    // Procedures, open for tests.
    void RefreshAll();
    void ReadControls();
    void ApplySliderTime();
    void UpdateSunLight(int32_t t);
    void SaveSettingsToRegistry();
    void LoadSettingsFromRegistry();
    bool SaveSettingsToFile();
    bool LoadSettingsFromFile();
    void SaveLights();
    void RestoreLights();
    void SetSimulationMode(int32_t mode);
    void StartAnimation();
    void StopAnimation();
    void CalcSunshine();
    void AnalyseSunshine(const std::vector<float>& series, int32_t n, int32_t start, int32_t step);
    void UpdateTimeLabels();
    void DrawGraph();
    static std::vector<float> ScaleSeries(const std::vector<float>& series);
    static int32_t SecondsToHour(int32_t s);
    // The sun gradient at a scaled value: weak sun at 0, full sun at 1.
    static QColor BlendColor(float v);
    static int32_t SecondsToMinute(int32_t s);
    // The slider position's time of day and hour; the tip of a position.
    static int32_t SliderSeconds(int32_t position) { return position * 600 + 14400; }
    static int32_t SliderHour(int32_t position);
    static QString SliderTip(int32_t position);

    // State that tests read.
    int32_t SimulationMode() const { return simulationMode_; }
    int32_t SunTime() const { return sunTime_; }
    int32_t SunHour() const { return sunHour_; }
    bool Playing() const { return playing_; }
    int32_t SunriseTime() const { return sunrise_; }
    int32_t SunsetTime() const { return sunset_; }
    int32_t SunshineTime() const { return sunshine_; }
    int32_t ShadowTime() const { return shadow_; }
    const QW_UTIL::Vector3D& CheckPoint() const { return checkPoint_; }
    void SetCheckPoint(const QW_UTIL::Vector3D& p, const QW_UTIL::Vector3D& normal) {
        checkPoint_ = p;
        checkNormal_ = normal;
    }

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void SetupControls();
    void ApplyDaylightPreset();
    void ForgetSunLight() { sunLightIndex_ = -1; }
    void PickCheckPoint(int32_t x, int32_t y);
    void ClearCheckPoint();
    void ShowCheckMarker();
    void HideCheckMarker();
    void SetBackPicture(const char* name);
    void SetSeasonButtons(int which);

    LocationDB locations_;
    int32_t locationIndex_ = 0;
    int32_t season_ = 0;
    int32_t height_ = 0;
    int32_t sunHour_ = 4;
    int32_t sunTime_ = 14400;
    int32_t simulationMode_ = 1;
    QImage graphBack_; // the graph area's own picture, under what the graph draws
    bool initialised_ = false;
    bool playing_ = false;
    int32_t playTime_ = 14400, playStart_ = 14400, playEnd_ = 72000, playSpeed_ = 3600;
    double playClock_ = 0;
    int16_t savedAxisDisplay_ = 1;
    struct Stored {
        int16_t light = -1;
        QString name;
        KxLightRecord record{};
    };
    std::array<Stored, 3> storedLights_{};
    bool lightsStored_ = false;
    int16_t sunLightIndex_ = -1;
    QString sunLightName_;
    KxLightRecord sunLightRecord_{};
    // The sunlight check.
    QW_UTIL::Vector3D checkPoint_, checkNormal_;
    int32_t sampleStart_ = 0, sampleStep_ = 1;
    int32_t sunrise_ = 0, sunset_ = 0, sunshine_ = 0, shadow_ = 0;
    float sunThreshold_ = 0.0001f;
    int32_t graphStart_ = 0, graphEnd_ = 0;
    std::vector<float> graphValues_;
};

} // namespace tessaline
