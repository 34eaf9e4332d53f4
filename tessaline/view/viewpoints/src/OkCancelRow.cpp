#include "OkCancelRow.h"

#include <qtforms/rt_trap.h>

#include <QBoxLayout>
#include <QHBoxLayout>
#include <QPushButton>

namespace tessaline::viewpoints {

void AddOkCancelRow(Form& form, QBoxLayout* layout, QPushButton*& ok, QPushButton*& cancel,
                    std::function<void()> onOk, std::function<void()> onCancel) {
    auto* row = new QHBoxLayout;
    ok = new QPushButton(QStringLiteral("OK"), &form);
    ok->setObjectName(QStringLiteral("OKCmd"));
    cancel = new QPushButton(QStringLiteral("キャンセル"), &form);
    cancel->setObjectName(QStringLiteral("CancelCmd"));
    row->addStretch();
    row->addWidget(ok);
    row->addWidget(cancel);
    layout->addLayout(row);
    form.SetDefaultButton(ok);
    form.SetCancelButton(cancel);
    rt::Connect(ok, &QPushButton::clicked, &form, form.Name() + QStringLiteral(".OKCmd_Click"),
                std::move(onOk));
    rt::Connect(cancel, &QPushButton::clicked, &form,
                form.Name() + QStringLiteral(".CancelCmd_Click"), std::move(onCancel));
}

} // namespace tessaline::viewpoints
