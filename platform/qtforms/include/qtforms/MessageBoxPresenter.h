// How a message-box request becomes a QMessageBox: buttons with their Japanese texts and
// result codes, the icon, the default and escape buttons, the text as displayed.
#pragma once

#include "tlos/msgbox.h"

#include <QMessageBox>
#include <QString>

#include <functional>
#include <vector>

namespace rt {

struct MessageBoxButton {
    QString text;
    int32_t result;
};

struct MessageBoxLayout {
    std::vector<MessageBoxButton> buttons; // left to right
    int defaultIndex = 0;                  // into buttons
    int escapeIndex = -1;                  // -1: Esc and the close box do nothing
    QMessageBox::Icon icon = QMessageBox::NoIcon;
};

MessageBoxLayout LayoutForStyle(int32_t style);
// Lone "\r" and "\r\n" become "\n"; for display only, the request keeps its text.
QString DisplayText(const QString& text);
// How the presenter finds the widget of an owner token. Without one, a token of this process's
// own windows is looked up in the window-reference layer; for an unknown token the box belongs
// to the active window.
void SetOwnerResolver(std::function<QWidget*(uint32_t owner)> resolver);

// The production presenter: a modal QMessageBox.
int32_t PresentMessageBox(const platform::MessageBoxRequest& request);

} // namespace rt
