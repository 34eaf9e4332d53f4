// "経路編集": the selected point of the sweep path by number and coordinates, its deletion and
// smooth switch, the pieces the panes draw per segment, and the path sent to the engine
// (Preview), put back (Undo), kept (OK) or given up (Cancel).
#pragma once

#include "shapes/SectionRecord.h"

#include <qtforms/ControlArray.h>
#include <qtforms/Form.h>

class QLabel;
class QLineEdit;
class QPushButton;

namespace tessaline {

class Mdl_RouteForm : public Form, public DefaultInstance<Mdl_RouteForm> {
public:
    Mdl_RouteForm();

    ControlArray<QLabel> CaptionLabel{QStringLiteral("CaptionLabel")};
    ControlArray<QLineEdit> PointText{QStringLiteral("PointText")};
    QPushButton* DeleteCmd = nullptr;
    QPushButton* SmoothCmd = nullptr;
    QPushButton* PreviewCmd = nullptr;
    QPushButton* RestoreCmd = nullptr;
    QPushButton* OKCmd = nullptr;
    QPushButton* CancelCmd = nullptr;

    void setData();
    void CloseWindow() { CancelCmd_Click(); }
    void PointText_Commit(int16_t index);
    void DeleteCmd_Click();
    void SmoothCmd_Click();
    void PreviewCmd_Click();
    void RestoreCmd_Click();
    void OKCmd_Click();
    void CancelCmd_Click();

protected:
    void CreateControls() override;
    void Form_Load() override;
    void Form_QueryUnload(int16_t& Cancel, int16_t UnloadMode) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void DrawPath();
    void Redraw();
    void WritePath();
    void Finish();
    void Restore();
    int32_t backupCount_ = 0;
    std::vector<MDL_MAIN::RoutePoint> backup_;
    std::vector<int32_t> backupFlags_;
};

} // namespace tessaline
