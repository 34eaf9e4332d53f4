// The input tool modes the document installs: the selection mode, the free line and polygon
// inputs, the text, zoom-rectangle, zoom-step and paste modes, the measuring modes, the tools
// that move, copy, mirror and turn the selection by picked points, the grid origin, the arc
// bend of a segment and the dimension input.
#pragma once

#include <polyplug/dimension.h>
#include <polyplug/geometry.h>
#include <polyplug/mode.h>
#include <polyplug/text.h>

#include <QPoint>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace polyplug {

class CPolyplugView;
class mdPrimitive;
class mdPrimitiveList;

namespace app {
class CPolyplugDoc;
}

// The attributes the drawing inputs give new primitives.
struct LineInputAttributes {
    int kind = 0;
    std::uint8_t style = 0, width = 0;
    std::uint32_t color = 0;
    int layer = 1, group = 0;
};
struct PolygonInputAttributes : LineInputAttributes {
    std::uint8_t hatchStyle = 0, hatchWidth = 0;
    std::uint32_t hatchColor = 0;
};

class mdSelectMode : public mdMode {
public:
    mdSelectMode();
    int Start() override;
    void End(CPolyplugView* view) override;
    int OnLButtonDown(CPolyplugView* view, unsigned flags, const QPoint& p) override;
    int OnLButtonUp(CPolyplugView* view, unsigned flags, const QPoint& p) override;
    int OnLButtonDblClk(CPolyplugView* view, unsigned flags, const QPoint& p) override;
    int OnRButtonDown(CPolyplugView* view, unsigned flags, const QPoint& p) override;
    // The shortcut menu: the vertex and arc commands over a hit outline, else the commands of
    // the selection (align, adjacent copy, turn, mirror, properties).
    int OnContextMenu(CPolyplugView* view, QWidget* window, const QPoint& screen) override;
    int OnMouseMove(CPolyplugView* view, unsigned flags, const QPoint& p) override;
    int OnPlus(CPolyplugView* view, unsigned repeat, unsigned keyFlags) override;
    int OnEscape(CPolyplugView* view, unsigned repeat, unsigned keyFlags) override;
    void DrawOverlay(const mdViewport& vp, QPainter* dc) override;
    void GetStatusTexts(std::string& prompt, std::string& value) const override;

    // The hit state the vertex commands read (set when the shortcut menu opens).
    mdPrimitive* m_hitPrimitive = nullptr;
    int m_hitIndex = -1;
    mdPoint m_hitPoint;
    int m_vertexHit = 0;

private:
    enum class Drag { None, Pending, Rubber, Move, Handle } m_drag = Drag::None;
    mdPoint m_down, m_current;
    // The selected primitive whose handle is being dragged, and the handle.
    mdPrimitive* m_handleOwner = nullptr;
    int m_handleIndex = -1;
    int m_doubleClickTime = 400;
};

// A free polyline (kind 0): clicks add points; Enter, a double click or the right button
// finishes it (two points at least), Backspace takes the last point back, Esc drops it.
class mdPLMode : public mdMode {
public:
    explicit mdPLMode(const LineInputAttributes& a) : m_attr(a) {}
    int Start() override { return m_attr.kind == 0 ? 1 : 0; }
    void End(CPolyplugView* view) override;
    int OnLButtonDown(CPolyplugView* view, unsigned flags, const QPoint& p) override;
    int OnLButtonDblClk(CPolyplugView* view, unsigned flags, const QPoint& p) override;
    int OnRButtonDown(CPolyplugView* view, unsigned flags, const QPoint& p) override;
    int OnMouseMove(CPolyplugView* view, unsigned flags, const QPoint& p) override;
    int OnEnter(CPolyplugView* view, unsigned repeat, unsigned keyFlags) override;
    int OnBackspace(CPolyplugView* view, unsigned repeat, unsigned keyFlags) override;
    int OnEscape(CPolyplugView* view, unsigned repeat, unsigned keyFlags) override;
    // The next point typed: "/" as coordinates, "+" as an offset from the last point.
    int OnSlash(CPolyplugView* view, unsigned repeat, unsigned keyFlags) override;
    int OnPlus(CPolyplugView* view, unsigned repeat, unsigned keyFlags) override;
    void DrawOverlay(const mdViewport& vp, QPainter* dc) override;
    void GetStatusTexts(std::string& prompt, std::string& value) const override;
    // What is drawn next goes to the new current layer.
    void OnLayerChanged(CPolyplugDoc* doc, int reserved) override;

    const std::vector<mdPoint>& Points() const { return m_points; }

protected:
    // Takes the entered points; the answer goes back to the view.
    virtual int Finish(CPolyplugView* view, unsigned flags);
    virtual std::size_t MinimumPoints() const { return 2; }
    mdPoint Snap(CPolyplugView* view, const QPoint& p) const;
    void AddPoint(CPolyplugView* view, const mdPoint& w);
    // After a point was added or taken back.
    virtual void OnPointsChanged(app::CPolyplugDoc*) {}

    LineInputAttributes m_attr;
    std::vector<mdPoint> m_points;
    mdPoint m_cursor;
    bool m_haveCursor = false;
};

class mdInputLineMode : public mdPLMode {
public:
    using mdPLMode::mdPLMode;
};

// Measures the length of the clicked points and offers it as a text (answer 3).
class mdDistanceMode : public mdPLMode {
public:
    using mdPLMode::mdPLMode;
    void GetStatusTexts(std::string& prompt, std::string& value) const override;

protected:
    int Finish(CPolyplugView* view, unsigned flags) override;
};

// Shows the angle at the second of three clicked points.
class mdAngleMode : public mdPLMode {
public:
    using mdPLMode::mdPLMode;
    void GetStatusTexts(std::string& prompt, std::string& value) const override;

protected:
    int Finish(CPolyplugView* view, unsigned flags) override;
    std::size_t MinimumPoints() const override { return 3; }
};

class mdPGMode : public mdPLMode {
public:
    explicit mdPGMode(const PolygonInputAttributes& a) : mdPLMode(a), m_fill(a) {}
    void DrawOverlay(const mdViewport& vp, QPainter* dc) override;
    void OnLayerChanged(CPolyplugDoc* doc, int reserved) override;

protected:
    int Finish(CPolyplugView* view, unsigned flags) override;
    // The document learns whether the points entered so far cross themselves.
    void OnPointsChanged(app::CPolyplugDoc* doc) override;
    std::size_t MinimumPoints() const override { return 3; }
    PolygonInputAttributes m_fill;
};

class mdInputPolygonMode : public mdPGMode {
public:
    using mdPGMode::mdPGMode;
};

// Places copies of a template text, made with the document's text attributes, at the clicked
// points; without a preset text the text dialog asks for it first.
class mdStrMode : public mdMode {
public:
    mdStrMode(double size, double angle, std::uint8_t attr, std::uint8_t align,
              std::uint32_t color, std::string font, int layer, int group,
              std::string preset = {});
    // Cancel in the text dialog starts no tool.
    int Start() override;
    int OnLButtonDown(CPolyplugView* view, unsigned flags, const QPoint& p) override;
    int OnMouseMove(CPolyplugView* view, unsigned flags, const QPoint& p) override;
    int OnEscape(CPolyplugView* view, unsigned repeat, unsigned keyFlags) override;
    // The place typed as coordinates ("/" or "+": there is no last point).
    int OnSlash(CPolyplugView* view, unsigned repeat, unsigned keyFlags) override;
    int OnPlus(CPolyplugView* view, unsigned repeat, unsigned keyFlags) override;
    // The outline of the text to place, at the pointer.
    void DrawOverlay(const mdViewport& vp, QPainter* dc) override;
    void GetStatusTexts(std::string& prompt, std::string& value) const override;
    // The next text goes to the new current layer.
    void OnLayerChanged(CPolyplugDoc* doc, int reserved) override;
    const std::string& Preset() const { return m_preset; }
    const mdString& Template() const { return m_template; }

private:
    // The text dialog over the template; false on Cancel, the template unchanged.
    bool EditTemplate();
    int Place(CPolyplugView* view, const mdPoint& at);
    double m_size;
    mdString m_template;
    std::string m_preset;
    mdPoint m_cursor;
    bool m_haveCursor = false;
};

// Drag a rectangle to enlarge it to the view; a click zooms one step in there.
class mdExpandMode : public mdMode {
public:
    int Start() override { return 1; }
    void End(CPolyplugView* view) override;
    int OnLButtonDown(CPolyplugView* view, unsigned flags, const QPoint& p) override;
    int OnLButtonUp(CPolyplugView* view, unsigned flags, const QPoint& p) override;
    int OnMouseMove(CPolyplugView* view, unsigned flags, const QPoint& p) override;
    void DrawOverlay(const mdViewport& vp, QPainter* dc) override;
    void GetStatusTexts(std::string& prompt, std::string& value) const override;

private:
    mdRect m_rect;
    int m_flag = 0;
    mdPoint m_down;
};

// Places the paste buffer with its centre at the clicked point.
class mdPasteMode : public mdMode {
public:
    explicit mdPasteMode(mdPrimitiveList* buffer) : m_buffer(buffer) {}
    int Start() override;
    int OnLButtonDown(CPolyplugView* view, unsigned flags, const QPoint& p) override;
    int OnEscape(CPolyplugView* view, unsigned repeat, unsigned keyFlags) override;
    void GetStatusTexts(std::string& prompt, std::string& value) const override;

private:
    mdPrimitiveList* m_buffer;
};

// The tools that work on the selection by picked points. Each starts only while something is
// selected, shows its rubber band while points are entered, changes the selection in one undo
// generation and goes back to the selection mode (continuous input keeps it); Esc drops the
// points entered, or leaves the tool when there are none.
class mdPickMode : public mdMode {
public:
    int Start() override;
    void End(CPolyplugView* view) override;
    int OnLButtonDown(CPolyplugView* view, unsigned flags, const QPoint& p) override;
    int OnMouseMove(CPolyplugView* view, unsigned flags, const QPoint& p) override;
    int OnEscape(CPolyplugView* view, unsigned repeat, unsigned keyFlags) override;
    void GetStatusTexts(std::string& prompt, std::string& value) const override;

protected:
    // The points a tool needs, its prompt for the next one and its change of the selection
    // (false when the points give none).
    virtual std::size_t PointsNeeded() const = 0;
    virtual const char* Prompt(std::size_t entered) const = 0;
    virtual bool Apply(app::CPolyplugDoc& doc) = 0;
    virtual bool Copies() const { return false; }
    mdPoint Snap(CPolyplugView* view, const QPoint& p) const;

    std::vector<mdPoint> m_points;
    mdPoint m_cursor;
    bool m_haveCursor = false;
};

// Two points: the selection moves (or is copied) by the step from the first to the second.
class mdLineMode : public mdPickMode {
public:
    mdLineMode(int kind, int style, int width, int layer, int group, int copy, int span)
        : m_kind(kind), m_style(style), m_width(width), m_layer(layer), m_group(group),
          m_copy(copy), m_span(span) {}
    void DrawOverlay(const mdViewport& vp, QPainter* dc) override;

protected:
    std::size_t PointsNeeded() const override { return 2; }
    const char* Prompt(std::size_t entered) const override;
    bool Apply(app::CPolyplugDoc& doc) override;
    bool Copies() const override { return m_copy != 0; }

    int m_kind, m_style, m_width, m_layer, m_group, m_copy, m_span;
};
class mdMoveAssistMode : public mdLineMode {
public:
    using mdLineMode::mdLineMode;
    int GetCursorId() const override { return 377; }
};
class mdCopyAssistMode : public mdLineMode {
public:
    using mdLineMode::mdLineMode;
    int GetCursorId() const override { return 376; }
};

// Two points give the axis the selection is mirrored about (in place or as copies).
class mdRevMode : public mdPickMode {
public:
    void DrawOverlay(const mdViewport& vp, QPainter* dc) override;

protected:
    std::size_t PointsNeeded() const override { return 2; }
    const char* Prompt(std::size_t entered) const override;
    bool Apply(app::CPolyplugDoc& doc) override;
    mdPoint m_p1, m_p2;
    int m_state = 0;
};
class mdMoveRevMode : public mdRevMode {};
class mdCopyRevMode : public mdRevMode {
protected:
    bool Copies() const override { return true; }
};

// One point: the centre the selection turns about by the angle (radians); the copying tool
// makes `option` copies, the k-th turned k times the angle.
class mdRotMode : public mdPickMode {
public:
    mdRotMode(double angle, const mdPoint& base, int option)
        : m_angle(angle), m_base(base), m_option(option) {}

protected:
    std::size_t PointsNeeded() const override { return 1; }
    const char* Prompt(std::size_t entered) const override;
    bool Apply(app::CPolyplugDoc& doc) override;
    double m_angle;
    mdPoint m_base;
    int m_option;
};
class mdMoveRotMode : public mdRotMode {
public:
    using mdRotMode::mdRotMode;
};
class mdCopyRotMode : public mdRotMode {
public:
    using mdRotMode::mdRotMode;

protected:
    bool Copies() const override { return true; }
};

// Constructed with their state only: no command installs them, so they refuse to start.
class mdParaMode : public mdMode {
public:
    mdParaMode(double distance, int option) : m_distance(distance), m_option(option) {}
    int Start() override { return 0; }

protected:
    double m_distance;
    int m_option;
    mdPoint m_p1, m_p2;
    int m_flag = 0;
};
class mdParaCopyMode : public mdParaMode {
public:
    using mdParaMode::mdParaMode;
};
// The print area's two rectangles (the paper and the area picked on it) and its three points;
// no print command starts it here, so it refuses to start.
class mdPrintRectMode : public mdMode {
public:
    int Start() override { return 0; }
    int GetCursorId() const override { return 372; }
    const mdRect& Rect(int i) const { return m_rects[std::size_t(i)]; }
    const mdPoint& Point(int i) const { return m_points[std::size_t(i)]; }
    int State() const { return m_state; }

protected:
    std::array<mdRect, 2> m_rects{};
    std::array<mdPoint, 3> m_points{};
    int m_state = 0;
};

// A click zooms one step about the clicked point: out for a direction below 0, else in.
class mdRatioMode : public mdMode {
public:
    explicit mdRatioMode(int direction) : m_direction(direction) {}
    int Start() override { return 1; }
    int OnLButtonDown(CPolyplugView* view, unsigned flags, const QPoint& p) override;
    void GetStatusTexts(std::string& prompt, std::string& value) const override;
    int Direction() const { return m_direction; }

private:
    int m_direction;
};

// A click puts the grid origin there.
class mdSetGridOrgMode : public mdMode {
public:
    int Start() override { return 1; }
    int OnLButtonDown(CPolyplugView* view, unsigned flags, const QPoint& p) override;
    int OnEscape(CPolyplugView* view, unsigned repeat, unsigned keyFlags) override;
    void GetStatusTexts(std::string& prompt, std::string& value) const override;
};

// Bends one segment of an outline into a circular arc through the clicked point.
class mdArcInputMode : public mdMode {
public:
    static constexpr int kArcSteps = 16;
    mdArcInputMode(mdPrimitive* primitive, int segment) : m_primitive(primitive), m_segment(segment) {}
    int Start() override;
    void End(CPolyplugView* view) override;
    int OnLButtonDown(CPolyplugView* view, unsigned flags, const QPoint& p) override;
    int OnMouseMove(CPolyplugView* view, unsigned flags, const QPoint& p) override;
    int OnEscape(CPolyplugView* view, unsigned repeat, unsigned keyFlags) override;
    void DrawOverlay(const mdViewport& vp, QPainter* dc) override;
    void GetStatusTexts(std::string& prompt, std::string& value) const override;
    // The inner points of the arc from a through `through` to b, kArcSteps − 1 of them; empty
    // when the three points lie on one line.
    static std::vector<mdPoint> ArcPoints(const mdPoint& a, const mdPoint& through,
                                          const mdPoint& b);

private:
    bool SegmentEnds(mdPoint& a, mdPoint& b) const;
    mdPrimitive* m_primitive;
    int m_segment;
    mdPoint m_cursor;
    bool m_haveCursor = false;
};

// Three points: the two measured ones and the place of the dimension line. The tool keeps a
// working dimension of its own outside the drawing, laid out at the pointer while the user
// places the line, and adds a copy of it on the third click.
class mdDimInputMode : public mdMode {
public:
    mdDimInputMode(int kind, int style, int width, int attr, double size, std::uint32_t dimColor,
                   std::uint32_t textColor, std::string font, int layer, int group);
    int Start() override { return m_kind >= 0 && m_kind <= 2 ? 1 : 0; }
    void End(CPolyplugView* view) override;
    int OnLButtonDown(CPolyplugView* view, unsigned flags, const QPoint& p) override;
    int OnMouseMove(CPolyplugView* view, unsigned flags, const QPoint& p) override;
    int OnEscape(CPolyplugView* view, unsigned repeat, unsigned keyFlags) override;
    // The next point typed: "/" as coordinates, "+" as an offset from the last point.
    int OnSlash(CPolyplugView* view, unsigned repeat, unsigned keyFlags) override;
    int OnPlus(CPolyplugView* view, unsigned repeat, unsigned keyFlags) override;
    void OnLayerChanged(CPolyplugDoc* doc, int reserved) override;
    void DrawOverlay(const mdViewport& vp, QPainter* dc) override;
    void GetStatusTexts(std::string& prompt, std::string& value) const override;
    int Kind() const { return m_kind; }
    // The direction a dimension of the two measured points takes with its line through `at`:
    // horizontal above or below the points, vertical beside them, aligned elsewhere.
    static std::uint8_t ChooseKind(const mdPoint& p0, const mdPoint& p1, const mdPoint& at);
    const mdDimension& Working() const { return m_work; }
    int PointsGiven() const { return m_given; }

private:
    // The pointer at the step reached: the second measured point, or the line's place.
    void Follow(const mdPoint& w);
    int Take(CPolyplugView* view, unsigned flags, const mdPoint& w);
    int m_kind;
    mdDimension m_work;
    int m_given = 0;
    mdPoint m_cursor;
    bool m_haveCursor = false;
};

} // namespace polyplug
