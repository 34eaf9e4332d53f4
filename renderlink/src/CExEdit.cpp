#include "CExEdit.h"

#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace renderlink {

CExEdit::CExEdit(QLineEdit* edit) : QObject(edit), edit_(edit) {
    edit->installEventFilter(this);
}

void CExEdit::SetPointKeyMode() {
    mapLetters = upperCase = dropDoubleByte = asciiOnly = true;
    alnumOnly = digitsOnly = false;
}

void CExEdit::SetMailMode() {
    dropDoubleByte = asciiOnly = true;
    mapLetters = upperCase = alnumOnly = digitsOnly = false;
}

void CExEdit::SetAlphanumericMode() {
    dropDoubleByte = alnumOnly = true;
    mapLetters = upperCase = asciiOnly = digitsOnly = false;
}

bool CExEdit::OnChar(QChar c) {
    const char16_t u = c.unicode();
    // A character that takes two bytes in the system code page: all but ASCII and half-width kana.
    const bool doubleByte = u >= 0x80 && !(u >= 0xFF61 && u <= 0xFF9F);
    if (dropDoubleByte && (doubleByte || c.isSurrogate()))
        return true;
    if (u == 8 || u == 13 || u == 22)
        return false;
    const bool io = u == 'I' || u == 'i' || u == 'O' || u == 'o';
    if (!io) {
        const bool digit = u >= '0' && u <= '9';
        const bool letter = (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z');
        if ((digitsOnly && !digit) || (alnumOnly && !digit && !letter) || (asciiOnly && u >= 0x80))
            return true;
    }
    edit_->insert(QString(c));
    QString text = edit_->text();
    const int caret = edit_->cursorPosition();
    if (mapLetters && io && caret > 0)
        text[caret - 1] = (u == 'I' || u == 'i') ? QChar('1') : QChar('0');
    if (upperCase)
        text = text.toUpper();
    edit_->setText(text);
    edit_->setCursorPosition(caret);
    return true;
}

bool CExEdit::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edit_ && event->type() == QEvent::InputMethod) {
        // A commit of the input method is typed text too: it goes through the same filter,
        // character by character, after the composition has ended as the edit would end it.
        auto* im = static_cast<QInputMethodEvent*>(event);
        const QString commit = im->commitString();
        if (commit.isEmpty())
            return false;
        QInputMethodEvent rest(im->preeditString(), im->attributes());
        QCoreApplication::sendEvent(edit_, &rest);
        for (QChar c : commit)
            OnChar(c);
        return true;
    }
    if (watched == edit_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const QString text = key->text();
        if (key->matches(QKeySequence::Paste) || text.isEmpty() || text.at(0).unicode() < 0x20)
            return false;
        for (QChar c : text)
            OnChar(c);
        return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace renderlink
