/*
 * Turns typed text into its half-width forms and holds line edits to a limit counted in encoded
 * bytes, not characters. The free functions work on plain strings; the edit classes call them from
 * their event handlers, and the finish page calls some of them for its live conversion.
 * CEditDCItem checks keys, pastes and input method commits as they come in, then converts and cuts
 * the whole text once the focus leaves. A negative limit means no limit throughout. The two digit
 * edits clean their text on losing the focus only.
 */
#include "drapewiz/EditControls.h"

#include "tlos/acp.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>

#include <map>

namespace drapewiz {

namespace {

using Table = std::map<char32_t, std::u32string>;

// The characters the parts library keeps in their half-width form.
Table MakeTable() {
    Table t;
    // Full-width ASCII lies 0xFEE0 above plain ASCII: U+FF21 less 0xFEE0 is U+0041, "A". The steps
    // below erase or overwrite some of these entries, so this loop has to run first.
    for (char32_t c = 0xFF01; c <= 0xFF5E; ++c)
        t[c] = std::u32string(1, c - 0xFEE0);
    // The quotes, the backslash and the tilde are other characters in the code page; the
    // full-width forms of the code points stay what they are.
    for (char32_t c : {U'\uFF02', U'\uFF07', U'\uFF3C', U'\uFF5E'})
        t.erase(c);
    t[U'\u3000'] = U" ";
    t[U'\u201D'] = U"\"";
    t[U'\u2019'] = U"'";
    t[U'\u2018'] = U"`";
    t[U'\uFFE5'] = U"\\";
    t[U'\uFFE3'] = U"~";
    // An empty entry deletes the sign. The first three replace entries of the loop above, so a
    // full-width comma, hyphen or semicolon vanishes instead of becoming ASCII.
    for (char32_t c : {U'\uFF0C', U'\uFF0D', U'\uFF1B', U'\u3002'})
        t[c] = U"";
    t[U'\u300C'] = U"\uFF62";
    t[U'\u300D'] = U"\uFF63";
    t[U'\u3001'] = U"\uFF64";
    t[U'\u30FB'] = U"\uFF65";
    // Katakana in the order of the half-width set from "ｦ" (U+FF66) to "ﾝ" (U+FF9D).
    const std::u32string full =
        U"ヲァィゥェォャュョッーアイウエオカキクケコサシスセソタチツテトナニヌネノ"
        U"ハヒフヘホマミムメモヤユヨラリルレロワン";
    // The place in the string decides the target: "ヲ" at 0 gives U+FF66, "ァ" at 1 gives U+FF67.
    // Leaving one sign out would shift those after it.
    for (size_t i = 0; i < full.size(); ++i)
        t[full[i]] = std::u32string(1, char32_t(0xFF66 + i));
    t[U'゛'] = U"ﾞ";
    t[U'゜'] = U"ﾟ";
    // The voiced forms follow their base in the full-width block; the semi-voiced ones follow
    // those for "ハ" to "ホ".
    for (char32_t base : std::u32string(U"カキクケコサシスセソタチツテトハヒフヘホ"))
        t[base + 1] = t[base] + U"ﾞ";
    // "ハ" is U+30CF, "バ" U+30D0 and "パ" U+30D1, hence the step of 2. The base entries must exist
    // by now.
    for (char32_t base : std::u32string(U"ハヒフヘホ"))
        t[base + 2] = t[base] + U"ﾟ";
    t[U'ヴ'] = U"ｳﾞ";
    return t;
}

const Table& HalfWidthTable() {
    static const Table table = MakeTable();
    return table;
}

bool DroppedAlways(char32_t c) {
    return c == U'\r' || c == U'\n' || c == U',' || c == U';';
}

bool DroppedFromFileName(char32_t c) {
    return std::u32string_view(U"\"*./:<=>?[\\]|").find(c) != std::u32string_view::npos;
}

std::u32string ToU32(const std::string& utf8) {
    const QList<uint> ucs = QString::fromStdString(utf8).toUcs4();
    return std::u32string(ucs.begin(), ucs.end());
}

std::string ToUtf8(const std::u32string& s) {
    std::string out;
    for (char32_t c : s)
        acp::AppendUtf8(out, c);
    return out;
}

int Bytes(const QString& s) {
    return int(acp::EncodedLength(s.toStdString()));
}

} // namespace

// Looks each character up in the table first and tests the dropped signs only when it has no
// entry. A caret passed in is moved along: with "ガＡ" and the caret at 2, "ガ" becomes two
// characters, so the text is "ｶﾞA" and the caret 3.
std::string ConvertToHalfWidth(const std::string& utf8, bool fileName, int* caret) {
    const std::u32string in = ToU32(utf8);
    // The loop compares input positions, so it needs the caret as it was, not the one being moved.
    const int original = caret ? *caret : 0;
    std::u32string out;
    for (size_t i = 0; i < in.size(); ++i) {
        const char32_t c = in[i];
        const auto hit = HalfWidthTable().find(c);
        if (hit != HalfWidthTable().end()) {
            out += hit->second;
            // The caret keeps its place among the characters: behind a voiced sign that
            // became two, and in front of whatever follows a sign that vanished.
            if (caret && hit->second.size() == 2 && int(i) < original)
                ++*caret;
            else if (caret && hit->second.empty() && int(i) < original)
                --*caret;
        } else if (DroppedAlways(c) || (fileName && DroppedFromFileName(c))) {
            if (caret && int(i) < original)
                --*caret;
        } else {
            out += c;
        }
    }
    return ToUtf8(out);
}

// Works on single bytes: those of a multi-byte UTF-8 character are all above 0x7F and never match.
// Full-width digits are therefore dropped, not converted.
std::string KeepDigitsOnly(const std::string& utf8) {
    std::string out;
    for (char c : utf8)
        if (c >= '0' && c <= '9')
            out += c;
    return out;
}

// Adds whole characters until the next one would pass the limit, so a double-byte character is
// never split: "あい" cut to 3 bytes leaves "あ".
std::string CutToByteLimit(const std::string& utf8, int limit) {
    if (limit < 0)
        return utf8;
    std::string out;
    for (char32_t c : ToU32(utf8)) {
        std::string next = out;
        acp::AppendUtf8(next, c);
        if (int(acp::EncodedLength(next)) > limit)
            break;
        out = std::move(next);
    }
    return out;
}

// Selected bytes count as room because typing replaces them. With a limit of 12 and 11 bytes of
// text the room is 1: a single-byte character is accepted, a double-byte one beeps. At 12 bytes
// keys are swallowed silently.
KeyFit CheckTypedCharacter(int limit, int textBytes, int selectedBytes, int charBytes) {
    if (limit < 0)
        return KeyFit::kAccept;
    const int room = limit - textBytes + selectedBytes;
    if (room <= 0)
        return KeyFit::kSwallow;
    if (room < charBytes)
        return KeyFit::kBeep; // half a double-byte character would fit
    return KeyFit::kAccept;
}

// A paste goes in whole or not at all; it is not cut to fit.
bool PasteFits(int limit, int textBytes, int selectedBytes, int pasteBytes) {
    return limit < 0 || pasteBytes <= limit - textBytes + selectedBytes;
}

int SelectedByteCount(const QLineEdit& edit) {
    return edit.hasSelectedText() ? Bytes(edit.selectedText()) : 0;
}

void CEditDCItem::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    // Converted before cutting, since the half-width form may need fewer bytes. The text is set
    // only when it differs, because setText drops the undo history and moves the caret.
    const std::string converted =
        CutToByteLimit(ConvertToHalfWidth(text().toStdString(), fileName), byteLimit);
    if (QString::fromStdString(converted) != text())
        setText(QString::fromStdString(converted));
}

void CEditDCItem::CheckedPaste() {
    const QString clip = QApplication::clipboard()->text();
    if (clip.isEmpty() || isReadOnly())
        return;
    if (PasteFits(byteLimit, Bytes(text()), SelectedByteCount(*this), Bytes(clip)))
        paste();
}

void CEditDCItem::keyPressEvent(QKeyEvent* event) {
    if (byteLimit >= 0) {
        if (event->matches(QKeySequence::Paste)) {
            CheckedPaste();
            return;
        }
        const QString typed = event->text();
        // Arrow keys, Backspace and the like carry no printable text and go straight to the base
        // class.
        if (!typed.isEmpty() && typed.at(0).isPrint()) {
            switch (CheckTypedCharacter(byteLimit, Bytes(text()), SelectedByteCount(*this),
                                        Bytes(typed))) {
            case KeyFit::kSwallow:
                return;
            case KeyFit::kBeep:
                QApplication::beep();
                return;
            case KeyFit::kAccept:
                break;
            }
        }
    }
    QLineEdit::keyPressEvent(event);
}

void CEditDCItem::inputMethodEvent(QInputMethodEvent* event) {
    const QString commit = event->commitString();
    if (byteLimit < 0 || commit.isEmpty()) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    // A commit arrives as the characters typed one after another: each is taken while it fits,
    // the first replacing the selection.
    int room = byteLimit - Bytes(text()) + SelectedByteCount(*this);
    QString taken;
    bool beeped = false;
    for (char32_t c : commit.toUcs4()) {
        const QString one = QString::fromUcs4(&c, 1);
        // Passing the limit less the room as text length makes the function arrive at the same
        // room again. The loop goes on after a misfit: with 3 bytes of room, "あいu" gives "あu".
        switch (CheckTypedCharacter(byteLimit, byteLimit - room, 0, Bytes(one))) {
        case KeyFit::kSwallow:
            break;
        case KeyFit::kBeep:
            if (!beeped)
                QApplication::beep();
            beeped = true;
            break;
        case KeyFit::kAccept:
            taken += one;
            room -= Bytes(one);
            break;
        }
    }
    // The event is rebuilt around the accepted text; the preedit text and replacement range must
    // stay, or the composition would go astray.
    QInputMethodEvent checked(event->preeditString(), event->attributes());
    checked.setCommitString(taken, event->replacementStart(), event->replacementLength());
    QLineEdit::inputMethodEvent(&checked);
}

void CEditDCItem::contextMenuEvent(QContextMenuEvent* event) {
    QPointer<QMenu> menu = createStandardContextMenu();
    // The standard menu names its paste entry in newer toolkits; older ones only give it the
    // paste keys after a tab.
    const QString pasteKeys =
        '\t' + QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
    if (byteLimit >= 0)
        for (QAction* action : menu->actions())
            if (action->objectName() == "edit-paste" ||
                (!pasteKeys.trimmed().isEmpty() && action->text().endsWith(pasteKeys))) {
                // The toolkit's own paste would pass the limit by, so its connection is replaced.
                disconnect(action, &QAction::triggered, nullptr, nullptr);
                connect(action, &QAction::triggered, this, [this] { CheckedPaste(); });
            }
    // popup() returns at once, so the menu has to delete itself when it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

// Cleans the digits first, so the callback sees the final text. An empty field is not checked.
void CEditKFCall::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    setText(QString::fromStdString(KeepDigitsOnly(text().toStdString())));
    if (!text().isEmpty() && rangeCheck)
        rangeCheck(this);
}

void CEditNumeric::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    setText(QString::fromStdString(KeepDigitsOnly(text().toStdString())));
}

} // namespace drapewiz
