// Helpers the environment dialog's source files share.
#pragma once

#include <QString>

#include <functional>

class QLineEdit;

namespace tessaline::env_detail {

QString S(const char16_t* s);
// Enter in the box runs the check and is swallowed.
void OnEnterCheck(QLineEdit* box, std::function<void()> check);
// As OnEnterCheck, for a length box: a typed key first takes the dialog's default button away
// (takeDefault), which the box's check gives back where it does.
void OnLengthKeys(QLineEdit* box, std::function<void()> takeDefault, std::function<void()> check);
// The text as a number, or fallback when it is none.
float Number(const QString& text, float fallback);
// Takes back the search path edits: the engine's list again from the registry.
void ReloadSearchPaths();

} // namespace tessaline::env_detail
