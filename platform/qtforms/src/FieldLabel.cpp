/*
 * Builds a label whose access key moves the focus to its field.
 */
#include "qtforms/FieldLabel.h"

#include <QLabel>

namespace ui {

QLabel* FieldLabel(const QString& text, QWidget* field) {
    auto* label = new QLabel(text, field->parentWidget());
    label->setBuddy(field);
    return label;
}

} // namespace ui
