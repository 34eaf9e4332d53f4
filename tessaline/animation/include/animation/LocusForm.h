// "自動再生": the auto-play dialog of the walk-through. The user picks a walk path, or the tour
// "目の高さで家の周りを一周する" around the house at eye height, and it plays from the start,
// once or repeatedly.
#pragma once

#include <qtforms/Form.h>

#include <cstdint>

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace tessaline {

class LocusForm : public Form, public DefaultInstance<LocusForm> {
public:
    LocusForm();

    QListWidget* LocusList = nullptr;
    QCheckBox* ReLoopCheck = nullptr;
    QLabel* Image1 = nullptr;
    QLabel* Image2 = nullptr;
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;
    int16_t LastEntryIndex = 0;
    int16_t TourEntryIndex = 0;

    // Selects that entry, the tour when the index is past the list.
    void SetSelectIndex(int32_t index);
    void LocusList_Click();
    void OKButton_Click();
    void CancelButton_Click();

    // Presets the dialog with that list index and shows it modally.
    static void ShowAutoPlay(int32_t selectIndex);

protected:
    void CreateControls() override;
    void Form_Load() override;
};

} // namespace tessaline

namespace tessaline::MainWindow {
// Kept in the animation folder's state (animation/AnimationState.h).
struct LocusValues {
    // The auto-play list's entry chosen last; the dialog opens on it.
    int32_t g_PlayWalkIndex = 0;
};
// "自動再生(&A)...".
void AutoPlayMenu_Click();
} // namespace tessaline::MainWindow
