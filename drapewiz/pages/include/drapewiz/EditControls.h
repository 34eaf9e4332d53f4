// The wizard's input edits: text fields that keep only what the parts library can store, and
// number fields that keep digits and have their owner check the range when they are left.
// Lengths are bytes of the system code page, as the library stores the texts.
#pragma once

#include <QLineEdit>

#include <functional>
#include <string>

namespace drapewiz {

// Full-width letters, digits and signs become ASCII, katakana half-width (a voiced one two
// characters), line breaks, "," and ";" are dropped; with `fileName` also the characters a
// file name cannot hold. `caret` (in characters) moves with the text.
std::string ConvertToHalfWidth(const std::string& utf8, bool fileName, int* caret = nullptr);
// The single-byte digits of the text; full-width digits are dropped whole.
std::string KeepDigitsOnly(const std::string& utf8);
// The text cut to `limit` bytes without splitting a character; a negative limit is none.
std::string CutToByteLimit(const std::string& utf8, int limit);
// A typed character of `charBytes` against a byte limit; the selection is replaced by it.
enum class KeyFit { kAccept, kSwallow, kBeep };
KeyFit CheckTypedCharacter(int limit, int textBytes, int selectedBytes, int charBytes);
bool PasteFits(int limit, int textBytes, int selectedBytes, int pasteBytes);
// The bytes the edit's selection takes.
int SelectedByteCount(const QLineEdit& edit);

// Product texts and the file name.
class CEditDCItem : public QLineEdit {
public:
    using QLineEdit::QLineEdit;
    int byteLimit = -1;
    bool fileName = false;

    // The paste of the edit's keys and its context menu: only what fits the byte limit.
    void CheckedPaste();

protected:
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
};

// Sizes: digits only; a non-empty field left asks its owner for the range check.
class CEditKFCall : public QLineEdit {
public:
    using QLineEdit::QLineEdit;
    std::function<void(CEditKFCall*)> rangeCheck;

protected:
    void focusOutEvent(QFocusEvent* event) override;
};

// The price: digits only.
class CEditNumeric : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

protected:
    void focusOutEvent(QFocusEvent* event) override;
};

} // namespace drapewiz
