// Qt input events in the runtime's terms: mouse Button bits (1 left, 2 right, 4 middle),
// Shift bits (1 Shift, 2 Ctrl, 4 Alt), X/Y as single precision; keys as Windows virtual-key
// codes (13 Enter, 27 Esc, 37–40 arrows, 112 F1 ...), compared as written.
#pragma once

#include <QtGlobal>
#include <qnamespace.h>

#include "qtforms/Seam.h"

#include <cstdint>
#include <functional>

class QKeyEvent;
class QMouseEvent;
class QWheelEvent;

namespace rt {

struct MouseArgs {
    int16_t Button = 0;
    int16_t Shift = 0;
    float X = 0;
    float Y = 0;
};

int16_t ButtonBits(Qt::MouseButtons buttons);
int16_t ShiftBits(Qt::KeyboardModifiers modifiers);
// The Shift bits of a KeyDown or KeyUp: the modifier keys held once the key has gone down or
// up. A modifier key's own press counts it as held and its release as let go, whatever the
// platform put in the event (an X server reports the state from before the key changed, so
// the Alt that completes Ctrl+Shift+Alt would come with Ctrl+Shift only).
int16_t KeyShiftBits(const QKeyEvent& e);
// Press and release name the button that changed; a move names the buttons held.
MouseArgs MouseArgsOf(const QMouseEvent& e);

// The virtual-key code of a Qt key (0 when it has none). Shifted symbols give the key that
// carries them ('!' is the 1 key, 49); keypad digits give the keypad codes (96–105).
int16_t VirtualKey(int qtKey, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
int16_t VirtualKeyOf(const QKeyEvent& e);
// The character code of a key press (KeyPress), 0 when the key types nothing. Input-method
// characters keep their code (U+3000 is 12288).
int32_t KeyAsciiOf(const QKeyEvent& e);

// Whether the key of a key event is down on the keyboard now, as the display server has it
// (false where it cannot be asked). An X server repeats a held key as a release and a press of
// one time stamp, and the key stays down through the pair.
bool KeyStillDown(const QKeyEvent& e);
using KeyStateQuery = std::function<bool(const QKeyEvent&)>;
// The query a test puts in place of the display server's key map.
ui::SeamSlots<KeyStateQuery>& KeyStateSlots();
using ScopedKeyState = ui::ScopedResponder<KeyStateQuery, KeyStateSlots>;

} // namespace rt
