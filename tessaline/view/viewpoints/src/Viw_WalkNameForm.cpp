#include "viewpoints/Viw_WalkNameForm.h"

#include "animation/MainWindow_walk.h"
#include "animation/WalkState.h"

#include <kx3d/kx3d.h>
#include <qtforms/Form.h>

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tessaline::Viw_WalkNameForm {

namespace {
QString NextFreeName() {
    for (int n = 1;; ++n) {
        const QString name = QStringLiteral("軌跡%1").arg(n);
        const QByteArray wanted = name.toUtf8();
        bool taken = false;
        char buffer[512] = {};
        for (int32_t id = Kxi_GetViewNameTop(2, buffer); id >= 0 && !taken;
             id = Kxi_GetViewNameNext(2, buffer))
            taken = wanted == QByteArray(buffer);
        if (!taken)
            return name;
    }
}
} // namespace

bool showViewWalkNameForm() {
    const int32_t lead = MainWindow::RecordingLead;
    QDialog d;
    d.setObjectName(QStringLiteral("Viw_WalkNameForm"));
    d.setWindowTitle(QStringLiteral("軌跡の登録"));
    auto* layout = new QVBoxLayout(&d);
    layout->addWidget(new QLabel(QStringLiteral("軌跡の名前(&N):"), &d));
    auto* name = new QLineEdit(NextFreeName(), &d);
    name->setObjectName(QStringLiteral("WalkName"));
    layout->addWidget(name);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &d);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("登録"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("キャンセル"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, &d, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &d, &QDialog::reject);
    layout->addWidget(buttons);
    const bool ok = ui::RunModal(d) == QDialog::Accepted;
    const QString text = name->text().trimmed();
    if (!ok || text.isEmpty() || lead < 2 || Kxi_GetLeadPointNum(lead) < 1) {
        if (lead >= 2)
            Kxi_DeleteLead(lead);
        return false;
    }
    KxVec3 eye{}, dir{};
    float fov = 0, bank = 0, dist = 0;
    char old[512] = {};
    Kxi_GetView(lead, 0, &eye, &dir, &fov, &bank, &dist, old);
    Kxi_SetView(lead, 0, &eye, &dir, fov, bank, dist, text.toUtf8().constData());
    return true;
}

} // namespace tessaline::Viw_WalkNameForm
