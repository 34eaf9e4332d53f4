/*
 * Gives an input mode its neutral behaviour: the event handlers ignore their arguments and report
 * kModeNone, and the drawing, ending and layer hooks do nothing. The exceptions are the status
 * texts, which come from the mode's two prompt members, and continuous input, which combines a
 * setting shared by all modes with the mouse flags of the event.
 */
#include "polyplug/mode.h"

namespace polyplug {

namespace {
// The static lives inside a function, so it is initialised on first use, and the reference
// returned lets one function both read and set it. The value starts as off.
bool& ContinuousInput() {
    static bool on = false;
    return on;
}
} // namespace

void SetContinuousInputSetting(bool on) {
    ContinuousInput() = on;
}

int mdMode::OnLButtonDown(CPolyplugView*, unsigned, const QPoint&) {
    return kModeNone;
}
int mdMode::OnLButtonUp(CPolyplugView*, unsigned, const QPoint&) {
    return kModeNone;
}
int mdMode::OnLButtonDblClk(CPolyplugView*, unsigned, const QPoint&) {
    return kModeNone;
}
int mdMode::OnRButtonDown(CPolyplugView*, unsigned, const QPoint&) {
    return kModeNone;
}
int mdMode::OnRButtonUp(CPolyplugView*, unsigned, const QPoint&) {
    return kModeNone;
}
int mdMode::OnRButtonDblClk(CPolyplugView*, unsigned, const QPoint&) {
    return kModeNone;
}
int mdMode::OnMouseMove(CPolyplugView*, unsigned, const QPoint&) {
    return kModeNone;
}
int mdMode::OnContextMenu(CPolyplugView*, QWidget*, const QPoint&) {
    return kModeNone;
}
int mdMode::OnMouseWheel(CPolyplugView*, unsigned, int, const QPoint&) {
    return kModeNone;
}
int mdMode::OnEnter(CPolyplugView*, unsigned, unsigned) {
    return kModeNone;
}
int mdMode::OnPlus(CPolyplugView*, unsigned, unsigned) {
    return kModeNone;
}
int mdMode::OnSlash(CPolyplugView*, unsigned, unsigned) {
    return kModeNone;
}
int mdMode::OnBackspace(CPolyplugView*, unsigned, unsigned) {
    return kModeNone;
}
int mdMode::OnEscape(CPolyplugView*, unsigned, unsigned) {
    return kModeNone;
}
int mdMode::OnKey(CPolyplugView*, unsigned, unsigned, unsigned) {
    return kModeNone;
}
int mdMode::OnKeyUp(CPolyplugView*, unsigned, unsigned, unsigned) {
    return kModeNone;
}
void mdMode::DrawOverlay(const mdViewport&, QPainter*) {}
// Unlike the event handlers, starting answers 1 rather than kModeNone.
int mdMode::Start() {
    return 1;
}
void mdMode::End(CPolyplugView*) {}
void mdMode::OnLayerChanged(CPolyplugDoc*, int) {}

void mdMode::GetStatusTexts(std::string& prompt, std::string& value) const {
    prompt = m_prompt1;
    value = m_prompt2;
}

int mdMode::GetCursorId() const {
    return -1;
}

// Bit 0x8 of the mouse flags reverses the setting for this one query: with the setting on, flags
// 0x8 give false, and with it off they give true. The stored setting is not changed.
bool mdMode::IsContinuousInput(unsigned mouseFlags) const {
    const bool on = ContinuousInput();
    return (mouseFlags & 0x8u) ? !on : on;
}

} // namespace polyplug
