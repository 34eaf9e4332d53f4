#include "viewpoints/PickGuideForm.h"

#include "shell/MainWindowForm.h"
#include "view/MainWindow_view.h"
#include "view/MainWindow_viewcmds.h"

#include <qtforms/rt_trap.h>

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tessaline {

QString PlanPaneName() {
    return MainWindow::DirectionMode == 2 ? QStringLiteral("平面図") : QStringLiteral("上面図");
}

PickGuideForm::PickGuideForm(const QString& name, const QString& caption,
                             std::function<QStringList(const QString&)> lines,
                             std::function<void(bool)> storeShow)
    : Form(name), caption_(caption), lines_(std::move(lines)), storeShow_(std::move(storeShow)) {}

void PickGuideForm::CreateControls() {
    setWindowTitle(caption_);
    auto* layout = new QVBoxLayout(this);
    const QStringList texts = lines_(PlanPaneName());
    for (int i = 0; i < texts.size(); ++i)
        layout->addWidget(Label1.Add(int16_t(i), new QLabel(this)));
    HideCheck = new QCheckBox(QStringLiteral("次回からこのメッセージを表示しない(&N)"), this);
    HideCheck->setObjectName(QStringLiteral("HideCheck"));
    layout->addWidget(HideCheck);
    auto* row = new QHBoxLayout;
    OKCmd = new QPushButton(QStringLiteral("OK"), this);
    OKCmd->setObjectName(QStringLiteral("OKCmd"));
    CancelCmd = new QPushButton(QStringLiteral("キャンセル"), this);
    CancelCmd->setObjectName(QStringLiteral("CancelCmd"));
    row->addStretch();
    row->addWidget(OKCmd);
    row->addWidget(CancelCmd);
    layout->addLayout(row);
    SetDefaultButton(OKCmd);
    SetCancelButton(CancelCmd);
    rt::Connect(OKCmd, &QPushButton::clicked, this, Name() + QStringLiteral(".OKCmd_Click"),
                [this] { OKCmd_Click(); });
    rt::Connect(CancelCmd, &QPushButton::clicked, this,
                Name() + QStringLiteral(".CancelCmd_Click"), [this] { CancelCmd_Click(); });
}

void PickGuideForm::Form_Load() {
    // The steps are worded for the plan pane's name of this moment.
    const QStringList texts = lines_(PlanPaneName());
    for (int i = 0; i < texts.size(); ++i)
        if (Label1.Exists(int16_t(i)))
            Label1(int16_t(i)).setText(texts[i]);
    result_ = 0;
}

void PickGuideForm::Store() { storeShow_(!HideCheck->isChecked()); }

void PickGuideForm::OKCmd_Click() {
    Store();
    result_ = 1;
    hide();
    Unload();
}

void PickGuideForm::CancelCmd_Click() {
    Store();
    result_ = 0;
    hide();
    Unload();
}

int16_t PickGuideForm::Run() {
    result_ = 0;
    ShowModal(MainWindowForm::InstanceIfLoaded());
    return result_;
}

Viw_TwoPntForm::Viw_TwoPntForm()
    : PickGuideForm(
          QStringLiteral("Viw_TwoPntForm"), QStringLiteral("２点指示視点設定"),
          [](const QString& plan) {
              return QStringList{
                  QStringLiteral("このウィンドウの[OK]ボタンを押したのち、"),
                  QStringLiteral("１．視点位置（どこから見るか）を%1でクリック。").arg(plan),
                  QStringLiteral("２．視線方向（どこを見るか）を%1でクリック。").arg(plan),
                  QStringLiteral("以上の手順で視点を設定してください。")};
          },
          [](bool show) { Viw_TwoPnt::SetShowGuide(show); }) {}

void Viw_TwoPntForm::Execute(int16_t& result) {
    if (!Viw_TwoPnt::GetShowGuide()) {
        result = 1;
        return;
    }
    // The form unloads itself on its buttons; its result is read before that.
    Viw_TwoPntForm& f = Instance();
    result = f.Run();
}

} // namespace tessaline
