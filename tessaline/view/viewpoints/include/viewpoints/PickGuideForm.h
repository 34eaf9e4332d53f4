// The guide shown before a pick mode on the plan starts (two-point viewpoint, section, walk
// path): its steps worded for the plan pane as "平面図" or "上面図", a check box
// "次回からこのメッセージを表示しない(&N)", and OK and "キャンセル", both of which store whether
// to show it again; a close from the title bar stores nothing and stops.
#pragma once

#include <qtforms/ControlArray.h>
#include <qtforms/Form.h>

#include <QStringList>

#include <cstdint>
#include <functional>

class QCheckBox;
class QLabel;
class QPushButton;

namespace tessaline {

class PickGuideForm : public Form {
public:
    // The caption, the lines by the plan pane's name, and where "show again" is kept.
    PickGuideForm(const QString& name, const QString& caption,
                  std::function<QStringList(const QString& planName)> lines,
                  std::function<void(bool show)> storeShow);

    ControlArray<QLabel> Label1{QStringLiteral("Label1")};
    QCheckBox* HideCheck = nullptr;
    QPushButton* OKCmd = nullptr;
    QPushButton* CancelCmd = nullptr;

    void OKCmd_Click();
    void CancelCmd_Click();
    // Shown modally: 1 after OK, 0 after a cancel or a close from the title bar.
    int16_t Run();

protected:
    void CreateControls() override;
    void Form_Load() override;

private:
    void Store();
    QString caption_;
    std::function<QStringList(const QString&)> lines_;
    std::function<void(bool)> storeShow_;
    int16_t result_ = 0;
};

// The plan pane's name in the guides: "平面図" in the naming mode 2, else "上面図".
QString PlanPaneName();

class Viw_TwoPntForm : public PickGuideForm, public DefaultInstance<Viw_TwoPntForm> {
public:
    Viw_TwoPntForm();
    // 1 to go on, 0 to stop; 1 at once while the guide is switched off.
    static void Execute(int16_t& result);
};

} // namespace tessaline
