#include "qtforms/TypedCombo.h"

#include "qtforms/rt_trap.h"

#include <QComboBox>
#include <QLineEdit>

namespace rt {

void MakeTypedCombo(QComboBox& combo, const QObject* context, const QString& place,
                    std::function<void()> click) {
    combo.setEditable(true);
    combo.setInsertPolicy(QComboBox::NoInsert);
    combo.setCompleter(nullptr);
    // The list itself takes a text finished by Enter or by leaving the box for the entry that has
    // it (whatever its case), choosing that entry and putting its text in the box; it only listens
    // for those two signals of its edit for that.
    QLineEdit* edit = combo.lineEdit();
    QObject::disconnect(edit, &QLineEdit::returnPressed, &combo, nullptr);
    QObject::disconnect(edit, &QLineEdit::editingFinished, &combo, nullptr);
    Connect(&combo, qOverload<int>(&QComboBox::activated), context, place,
            [click = std::move(click)](int) { click(); });
}

} // namespace rt
