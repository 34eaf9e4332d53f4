// The guide shown before a section line is picked on the plan ("断面指定").
#pragma once

class QWidget;

namespace tessaline::Viw_SectionForm {
// Shows the guide modally over the parent: true for OK or when the guide is switched off,
// false for Cancel.
// least form: no guide is shown, as when it is switched off. Owner: view/viewpoints, the
// section guide dialog.
inline bool ShowForm(QWidget* parent) {
    (void)parent;
    return true;
}
} // namespace tessaline::Viw_SectionForm
