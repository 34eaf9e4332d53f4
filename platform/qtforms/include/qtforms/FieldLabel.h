// A dialog field's caption. The caption is the field's buddy, so its access key moves to the
// field and assistive tools read the caption as the field's name.
#pragma once

class QLabel;
class QString;
class QWidget;

namespace ui {

// A label beside `field`, under the field's parent.
QLabel* FieldLabel(const QString& text, QWidget* field);

} // namespace ui
