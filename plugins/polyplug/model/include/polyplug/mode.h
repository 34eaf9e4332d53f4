// The base of the view's input modes. The view hands each mode its mouse and key events and
// acts on the answer: 0 nothing, 1 back to the base mode, 2 to the selection mode, 3 to the
// text mode with the mode's text. The plain base mode answers 0 everywhere and always starts.
#pragma once

#include <QPoint>

#include <cstdint>
#include <string>

class QPainter;
class QWidget;

namespace polyplug {

class CPolyplugDoc;
class CPolyplugView;
class mdViewport;

enum ModeResult { kModeNone = 0, kModeToBase = 1, kModeToSelect = 2, kModeToText = 3 };

class mdMode {
public:
    mdMode() = default;
    virtual ~mdMode() = default;
    mdMode(const mdMode&) = delete;
    mdMode& operator=(const mdMode&) = delete;

    virtual int OnLButtonDown(CPolyplugView* view, unsigned flags, const QPoint& p);
    virtual int OnLButtonUp(CPolyplugView* view, unsigned flags, const QPoint& p);
    virtual int OnLButtonDblClk(CPolyplugView* view, unsigned flags, const QPoint& p);
    virtual int OnRButtonDown(CPolyplugView* view, unsigned flags, const QPoint& p);
    virtual int OnRButtonUp(CPolyplugView* view, unsigned flags, const QPoint& p);
    virtual int OnRButtonDblClk(CPolyplugView* view, unsigned flags, const QPoint& p);
    virtual int OnMouseMove(CPolyplugView* view, unsigned flags, const QPoint& p);
    virtual int OnContextMenu(CPolyplugView* view, QWidget* window, const QPoint& screen);
    virtual int OnMouseWheel(CPolyplugView* view, unsigned flags, int distance,
                             const QPoint& screen);
    virtual int OnEnter(CPolyplugView* view, unsigned repeat, unsigned keyFlags);
    virtual int OnPlus(CPolyplugView* view, unsigned repeat, unsigned keyFlags);
    virtual int OnSlash(CPolyplugView* view, unsigned repeat, unsigned keyFlags);
    virtual int OnBackspace(CPolyplugView* view, unsigned repeat, unsigned keyFlags);
    virtual int OnEscape(CPolyplugView* view, unsigned repeat, unsigned keyFlags);
    virtual int OnKey(CPolyplugView* view, unsigned virtualKey, unsigned repeat, unsigned keyFlags);
    virtual int OnKeyUp(CPolyplugView* view, unsigned virtualKey, unsigned repeat,
                        unsigned keyFlags);
    // The mode's overlay, also drawn into pictures of the view.
    virtual void DrawOverlay(const mdViewport& vp, QPainter* dc);
    // 1 when the mode can start; the base mode always can.
    virtual int Start();
    // Called before another mode is installed.
    virtual void End(CPolyplugView* view);
    virtual void OnLayerChanged(CPolyplugDoc* doc, int reserved);
    virtual void GetStatusTexts(std::string& prompt, std::string& value) const;
    // A cursor resource number, −1 for the standard cursor.
    virtual int GetCursorId() const;
    // The application's continuous-input setting, inverted while Ctrl (0x8) is held.
    virtual bool IsContinuousInput(unsigned mouseFlags) const;

    // The text that result 3 hands to the text mode.
    std::string m_text;

protected:
    std::string m_prompt1, m_prompt2, m_prompt3;
};

// The application's continuous-input setting read by IsContinuousInput.
void SetContinuousInputSetting(bool on);

} // namespace polyplug
