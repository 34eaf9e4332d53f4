// The progress window of an internet search ("実行中・・・"): it fetches the thumbnails of the
// data-center hits one by one, a timer tick each, and adds each one's path as a line of the
// internet result list, until all are done or the user cancels; the lines written so far stay.
#pragma once

#include <qtforms/Form.h>

#include <QStringList>

#include <cstdint>

class FormTimer;
class QLabel;
class QProgressBar;
class QPushButton;

namespace tessaline {

class Srch_ProgressForm : public Form, public DefaultInstance<Srch_ProgressForm> {
public:
    Srch_ProgressForm();
    // The bar runs from 0 to the hit count; the lines are appended to `lines`.
    void Start(int32_t hits, QStringList& lines);

    QLabel* label1 = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QPushButton* Command1 = nullptr;
    FormTimer* Timer1 = nullptr;

    void Timer1_Timer();
    void Command1_Click();

protected:
    void CreateControls() override;
    void Form_Load() override;
    void Form_Unload(int16_t& Cancel) override;

private:
    QStringList* lines_ = nullptr;
};

namespace Srch_Progress {
// Runs the window modally over the main window for `hits` hits, appending to `lines`; returns 0.
int32_t SearchingProgressStart(int32_t hits, QStringList& lines);
} // namespace Srch_Progress

} // namespace tessaline
