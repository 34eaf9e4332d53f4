/*
 * Translates Qt mouse and key events into small numbers: bit masks for buttons and modifiers,
 * Windows virtual-key codes and character codes. The functions taking an event first settle what
 * depends on its type or native key, then pass plain Qt values to the mask and key-code functions.
 * A result of 0 from the key functions means no code or no character, and the form's key filter
 * raises no event for it. Whether a key is still held is answered by a replaceable query or else,
 * where available, by the X server.
 */
#include "qtforms/EventAdapters.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>

#if QT_CONFIG(xcb)
#include <xcb/xcb.h>

#include <cstdlib>
#endif

namespace rt {

// The bits add up: left and middle together give 5. Other buttons are left out.
int16_t ButtonBits(Qt::MouseButtons b) {
    int16_t v = 0;
    if (b & Qt::LeftButton)
        v |= 1;
    if (b & Qt::RightButton)
        v |= 2;
    if (b & Qt::MiddleButton)
        v |= 4;
    return v;
}

// Shift with Alt gives 5. The Meta and keypad modifiers have no bit here.
int16_t ShiftBits(Qt::KeyboardModifiers m) {
    int16_t v = 0;
    if (m & Qt::ShiftModifier)
        v |= 1;
    if (m & Qt::ControlModifier)
        v |= 2;
    if (m & Qt::AltModifier)
        v |= 4;
    return v;
}

namespace {
// The Alt key. With Shift held an X server names it by its second level, Meta_L or Meta_R,
// which Qt reports as Key_Meta; the Windows key is Super there, and the only Meta elsewhere.
bool IsAltKey(const QKeyEvent& e) {
    constexpr quint32 kMetaL = 0xffe7, kMetaR = 0xffe8;
    // On X the native virtual key is the keysym, which separates this Alt from a real Meta key.
    return e.key() == Qt::Key_Alt || (e.key() == Qt::Key_Meta && (e.nativeVirtualKey() == kMetaL ||
                                                                  e.nativeVirtualKey() == kMetaR));
}
} // namespace

int16_t KeyShiftBits(const QKeyEvent& e) {
    Qt::KeyboardModifiers m = e.modifiers();
    Qt::KeyboardModifier own = Qt::NoModifier;
    if (e.key() == Qt::Key_Shift)
        own = Qt::ShiftModifier;
    else if (e.key() == Qt::Key_Control)
        own = Qt::ControlModifier;
    else if (IsAltKey(e))
        own = Qt::AltModifier;
    // A modifier key's own bit is set on its press and cleared on its release, whatever
    // modifiers() says about it. With Ctrl held, pressing Shift gives 3 and releasing it gives 2.
    if (own != Qt::NoModifier)
        m.setFlag(own, e.type() == QEvent::KeyPress);
    return ShiftBits(m);
}

MouseArgs MouseArgsOf(const QMouseEvent& e) {
    MouseArgs a;
    bool changed = e.type() == QEvent::MouseButtonPress || e.type() == QEvent::MouseButtonRelease ||
                   e.type() == QEvent::MouseButtonDblClick;
    // A press, release or double click reports the one button that changed; on a release buttons()
    // no longer contains it. Other events, such as moves, report all held buttons, so left and
    // right give 3.
    a.Button = ButtonBits(changed ? Qt::MouseButtons(e.button()) : e.buttons());
    a.Shift = ShiftBits(e.modifiers());
    a.X = static_cast<float>(e.position().x());
    a.Y = static_cast<float>(e.position().y());
    return a;
}

int16_t VirtualKey(int k, Qt::KeyboardModifiers m) {
    // The keypad must be tested first, as Qt uses the same key values for both blocks: 5 gives 101
    // here but 53 on the main row. Keypad keys not listed, such as Enter, go on to the general
    // tables.
    if (m & Qt::KeypadModifier) {
        if (k >= Qt::Key_0 && k <= Qt::Key_9)
            return static_cast<int16_t>(96 + (k - Qt::Key_0));
        switch (k) {
        case Qt::Key_Asterisk:
            return 106;
        case Qt::Key_Plus:
            return 107;
        case Qt::Key_Minus:
            return 109;
        case Qt::Key_Period:
            return 110;
        case Qt::Key_Slash:
            return 111;
        default:
            break;
        }
    }
    // Qt's values for letters and digits are their ASCII codes, which are the virtual-key codes
    // too. Letters are upper case with or without Shift.
    if (k >= Qt::Key_A && k <= Qt::Key_Z)
        return static_cast<int16_t>(k); // 'A'..'Z'
    if (k >= Qt::Key_0 && k <= Qt::Key_9)
        return static_cast<int16_t>(k); // '0'..'9'
    // F1 gives 112, F5 gives 116 and F24 gives 135.
    if (k >= Qt::Key_F1 && k <= Qt::Key_F24)
        return static_cast<int16_t>(112 + (k - Qt::Key_F1));
    switch (k) {
    case Qt::Key_Backspace:
        return 8;
    case Qt::Key_Tab:
    // Qt reports Shift+Tab as Backtab; the shift bits keep the two apart.
    case Qt::Key_Backtab:
        return 9;
    case Qt::Key_Clear:
        return 12;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Shift:
        return 16;
    case Qt::Key_Control:
        return 17;
    case Qt::Key_Alt:
        return 18;
    case Qt::Key_Pause:
        return 19;
    case Qt::Key_CapsLock:
        return 20;
    case Qt::Key_Kana_Shift:
    case Qt::Key_Katakana:
    case Qt::Key_Hiragana_Katakana:
        return 21;
    case Qt::Key_Kanji:
        return 25;
    case Qt::Key_Escape:
        return 27;
    case Qt::Key_Henkan:
        return 28;
    case Qt::Key_Muhenkan:
        return 29;
    case Qt::Key_Space:
        return 32;
    case Qt::Key_PageUp:
        return 33;
    case Qt::Key_PageDown:
        return 34;
    case Qt::Key_End:
        return 35;
    case Qt::Key_Home:
        return 36;
    case Qt::Key_Left:
        return 37;
    case Qt::Key_Up:
        return 38;
    case Qt::Key_Right:
        return 39;
    case Qt::Key_Down:
        return 40;
    case Qt::Key_Print:
        return 44;
    case Qt::Key_Insert:
        return 45;
    case Qt::Key_Delete:
        return 46;
    case Qt::Key_Help:
        return 47;
    case Qt::Key_Meta:
        return 91;
    case Qt::Key_Menu:
        return 93;
    case Qt::Key_NumLock:
        return 144;
    case Qt::Key_ScrollLock:
        return 145;
    // Symbols, by the key that carries them on a US layout (shifted forms included).
    case Qt::Key_Exclam:
        return '1';
    case Qt::Key_At:
        // Unshifted, the at sign has a key of its own: the Japanese keyboard's key beside P.
        return (m & Qt::ShiftModifier) ? int16_t('2') : int16_t(192);
    case Qt::Key_NumberSign:
        return '3';
    case Qt::Key_Dollar:
        return '4';
    case Qt::Key_Percent:
        return '5';
    case Qt::Key_AsciiCircum:
        return '6';
    case Qt::Key_Ampersand:
        return '7';
    // Reached by the main keyboard's asterisk; the keypad's has already returned 106.
    case Qt::Key_Asterisk:
        return '8';
    case Qt::Key_ParenLeft:
        return '9';
    case Qt::Key_ParenRight:
        return '0';
    case Qt::Key_Semicolon:
    case Qt::Key_Colon:
        return 186;
    case Qt::Key_Equal:
    case Qt::Key_Plus:
        return 187;
    case Qt::Key_Comma:
    case Qt::Key_Less:
        return 188;
    case Qt::Key_Minus:
    case Qt::Key_Underscore:
        return 189;
    case Qt::Key_Period:
    case Qt::Key_Greater:
        return 190;
    case Qt::Key_Slash:
    case Qt::Key_Question:
        return 191;
    case Qt::Key_QuoteLeft:
    case Qt::Key_AsciiTilde:
        return 192;
    case Qt::Key_BracketLeft:
    case Qt::Key_BraceLeft:
        return 219;
    case Qt::Key_Backslash:
    case Qt::Key_Bar:
        return 220;
    case Qt::Key_BracketRight:
    case Qt::Key_BraceRight:
        return 221;
    case Qt::Key_Apostrophe:
    case Qt::Key_QuoteDbl:
        return 222;
    default:
        return 0;
    }
}

int16_t VirtualKeyOf(const QKeyEvent& e) {
    // Alt is settled first because VirtualKey sees no native key: an Alt reported as Key_Meta
    // would come out as 91 instead of 18.
    return IsAltKey(e) ? int16_t(18) : VirtualKey(e.key(), e.modifiers());
}

int32_t KeyAsciiOf(const QKeyEvent& e) {
    // These keys get fixed codes whatever text the event carries.
    switch (e.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Escape:
        return 27;
    case Qt::Key_Backspace:
        return 8;
    case Qt::Key_Tab:
        return 9;
    default:
        break;
    }
    const QString t = e.text();
    if (t.isEmpty())
        return 0;
    // Decoding to UCS-4 joins a surrogate pair into one code point. If the text holds several
    // characters, the first one counts.
    char32_t c = t.toUcs4().value(0);
    // Delete carries DEL as its text but types nothing.
    return c == 0x7F ? 0 : static_cast<int32_t>(c);
}

ui::SeamSlots<KeyStateQuery>& KeyStateSlots() {
    static ui::SeamSlots<KeyStateQuery> s;
    return s;
}

bool KeyStillDown(const QKeyEvent& e) {
    // An installed query answers alone, and the X server is not asked.
    if (const auto query = KeyStateSlots().Current())
        return query(e);
#if QT_CONFIG(xcb)
    const quint32 code = e.nativeScanCode();
    // Null when the application runs on a platform other than X11, which ends in false below.
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    // The server's keymap has 256 bits, so a larger code would read past it. Code 0 means the
    // event names no physical key.
    if (!c || code == 0 || code > 255)
        return false;
    // Waits for the server's answer; a failed request gives null.
    xcb_query_keymap_reply_t* keys = xcb_query_keymap_reply(c, xcb_query_keymap(c), nullptr);
    if (!keys)
        return false;
    // One bit for each key code, eight to a byte: code 38 is bit 6 of byte 4.
    const bool down = (keys->keys[code / 8] >> (code % 8)) & 1;
    // xcb leaves the reply to its caller to free, after the bit has been read.
    std::free(keys);
    return down;
#else
    return false;
#endif
}

} // namespace rt
