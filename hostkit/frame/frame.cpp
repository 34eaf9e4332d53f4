// The frame decorator: its parts and layout, hit testing, resources and drawing, and the exports.
#include "frame.h"

#include <hostkit/Hostkit.h>

#include <QApplication>
#include <QFontMetrics>
#include <QIcon>
#include <QImageReader>
#include <QPainter>
#include <QStyle>
#include <QWindow>

#include <algorithm>

namespace hostkit::frame {
namespace {

constexpr uint32_t DFC_CAPTION = 1;
constexpr uint32_t DFCS_CAPTIONCLOSE = 0, DFCS_CAPTIONMIN = 1, DFCS_CAPTIONMAX = 2,
                   DFCS_CAPTIONRESTORE = 3, DFCS_PUSHED = 0x200;

uint32_t ToColorRef(const QColor& c) {
    return uint32_t(c.red()) | (uint32_t(c.green()) << 8) | (uint32_t(c.blue()) << 16);
}
QColor FromColorRef(uint32_t c) {
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

// A caption button drawn as the system draws its own: a raised face (sunken while pushed) with
// its glyph.
class CRDWidgetSystemControl : public CRDWidget {
public:
    CRDWidgetSystemControl(uint32_t type, uint32_t state) : type_(type), state_(state) {}

    void draw(QPainter& p, const QRect& r) override {
        if (type_ != DFC_CAPTION || r.width() < 2 || r.height() < 2)
            return;
        const QPalette pal = QApplication::palette();
        const bool pushed = state_ & DFCS_PUSHED;
        p.save();
        p.fillRect(r, pal.color(QPalette::Button));
        const QColor light = pal.color(QPalette::Light), dark = pal.color(QPalette::Dark);
        p.setPen(pushed ? dark : light);
        p.drawLine(r.topLeft(), r.topRight());
        p.drawLine(r.topLeft(), r.bottomLeft());
        p.setPen(pushed ? light : dark);
        p.drawLine(r.bottomLeft(), r.bottomRight());
        p.drawLine(r.topRight(), r.bottomRight());
        const int m = std::max(2, r.width() / 4);
        QRect g = r.adjusted(m, m, -m, -m);
        if (pushed)
            g.translate(1, 1);
        p.setPen(QPen(pal.color(QPalette::ButtonText), 1));
        switch (state_ & 0xFF) {
        case DFCS_CAPTIONCLOSE:
            p.drawLine(g.topLeft(), g.bottomRight());
            p.drawLine(g.topRight(), g.bottomLeft());
            break;
        case DFCS_CAPTIONMIN:
            p.drawLine(g.bottomLeft(), g.bottomRight());
            break;
        case DFCS_CAPTIONMAX:
            p.drawRect(g);
            break;
        case DFCS_CAPTIONRESTORE: {
            const int d = std::max(1, g.width() / 3);
            p.drawRect(g.adjusted(d, 0, 0, -d));
            p.drawRect(g.adjusted(0, d, -d, 0));
            break;
        }
        default:
            break;
        }
        p.restore();
    }

private:
    uint32_t type_, state_;
};

// The window's title as the system hands its window text out: at most 255 bytes of the
// multibyte form, cut before the first character that would not fit whole.
QString WindowText(const QWidget& window) {
    const QString title = window.windowTitle();
    qsizetype bytes = 0;
    for (qsizetype i = 0; i < title.size();) {
        const qsizetype n = title.at(i).isHighSurrogate() && i + 1 < title.size() ? 2 : 1;
        bytes += title.mid(i, n).toLocal8Bit().size();
        if (bytes > 255)
            return title.left(i);
        i += n;
    }
    return title;
}

} // namespace

FrameMetrics FrameMetrics::FromSystem() {
    FrameMetrics m;
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return m;
    const QStyle* s = QApplication::style();
    m.capH = std::max(12, s->pixelMetric(QStyle::PM_TitleBarHeight));
    m.fx = m.fy = std::max(4, s->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth));
    m.icx = m.icy = s->pixelMetric(QStyle::PM_SmallIconSize);
    m.menuH = QFontMetrics(QApplication::font("QMenuBar")).height() + 6;
    m.cxSize = m.cySize = m.capH;
    return m;
}

FrameColours FrameColours::FromSystem() {
    const QPalette p = QApplication::palette();
    return {ToColorRef(p.color(QPalette::Button)),
            ToColorRef(p.color(QPalette::Active, QPalette::Highlight)),
            ToColorRef(p.color(QPalette::Dark)),
            ToColorRef(p.color(QPalette::Active, QPalette::Window)),
            ToColorRef(p.color(QPalette::Inactive, QPalette::Midlight)),
            ToColorRef(p.color(QPalette::Window))};
}

std::array<Rect, kParts> LayoutRects(const FrameMetrics& m, uint32_t flags) {
    int bw, bh;
    if (flags & 0x2) {
        bw = bh = m.capH - 4;
    } else {
        bw = (flags & 0x1) ? 16 : m.cxSize - 2;
        bh = m.cySize - 4;
    }
    const int closeLeft = -m.fx - 1 - bw - 2;
    const int maxLeft = closeLeft - bw - 2;
    const int minLeft = (flags & 0x2) ? maxLeft - bw - 2 : maxLeft - bw;
    const int bt = m.fy + 2, bb = m.fy + 2 + bh;
    const int fx = m.fx, fy = m.fy, capH = m.capH;
    std::array<Rect, kParts> r{};
    r[1] = {fx, fy, -fx - 1, fy + capH};
    r[2] = {m.icx + fx + 4, fy, minLeft - 4, fy + capH};
    r[3] = {m.icx + fx + 5, fy + 1, minLeft - 3, fy + capH + 1};
    r[4] = {fx + 1, fy + (capH - m.icy) / 2, fx + 1 + m.icx, fy + (capH - m.icy) / 2 + m.icy};
    r[6] = {0, fy, fx, -fy - 1};
    r[7] = {0, 0, -1, fy};
    r[8] = {-fx - 1, fy, -1, -fy - 1};
    r[9] = {0, -fy - 1, -1, -1};
    r[10] = {closeLeft, bt, closeLeft + bw, bb};
    r[11] = {minLeft, bt, minLeft + bw, bb};
    r[12] = {maxLeft, bt, maxLeft + bw, bb};
    r[13] = r[12];
    r[14] = {0, 0, capH, fy + capH};
    r[15] = {-(fx + capH), 0, -1, fy + capH};
    r[16] = {0, -(fy + capH), capH, -1};
    r[17] = {-(fx + capH), -(fy + capH), -1, -1};
    r[19] = {minLeft - 2 * bw - 1, fy + capH, -fx - 1, fy + capH + m.menuH - 1};
    return r;
}

int32_t HitCode(int part) {
    static constexpr int32_t codes[kParts] = {0,
                                              HTCAPTION,
                                              0,
                                              0,
                                              HTSYSMENU,
                                              0,
                                              HTLEFT,
                                              HTTOP,
                                              HTRIGHT,
                                              HTBOTTOM,
                                              HTCLOSE,
                                              HTMINBUTTON,
                                              HTMAXBUTTON,
                                              HTMAXBUTTON,
                                              HTTOPLEFT,
                                              HTTOPRIGHT,
                                              HTBOTTOMLEFT,
                                              HTBOTTOMRIGHT,
                                              0,
                                              0};
    return part >= 0 && part < kParts ? codes[part] : 0;
}

Rect ResolvePart(const Rect& o, const Rect& w) {
    auto x = [&](int v) { return v >= 0 ? w.left + v : w.right + 1 + v; };
    auto y = [&](int v) { return v >= 0 ? w.top + v : w.bottom + 1 + v; };
    return {x(o.left), y(o.top), x(o.right), y(o.bottom)};
}

uint32_t Blend(uint32_t a, uint32_t b, double w) {
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const double v = w * double((a >> shift) & 0xFF) + (1 - w) * double((b >> shift) & 0xFF);
        out |= (uint32_t(int(v)) & 0xFF) << shift;
    }
    return out;
}

// ---- the frame ----

CRDWindowFrame::CRDWindowFrame() {
    shownState_.fill(-1);
}

CRDWindowFrame::~CRDWindowFrame() {
    // The window's own frame and margins come back with its last decorator (the registry's).
    release_resources();
    if (window_)
        window_->update();
    target_ = nullptr;
}

bool CRDWindowFrame::Create(QWidget* window, uint32_t flags, QPaintDevice* target) {
    if (!window)
        return false;
    // A window with the system's frame has it taken off while decorated (the registry does it).
    const auto* entry = CRDDecoratorRegistry::Instance().find_window(window);
    const bool systemFrame =
        entry ? entry->hadSystemFrame
              : window->isWindow() && !window->windowFlags().testFlag(Qt::FramelessWindowHint);
    if (flags & 0x4)
        target_ = target;
    for (Part& p : parts_)
        p = Part{};
    flags_ = (systemFrame ? 0x1u : 0u) | (flags & 0x2) | (flags & 0x8) | (flags & 0x4000000);
    layout(flags_);
    window_ = window;
    return true;
}

void CRDWindowFrame::ApplyMargins() {
    if (window_)
        window_->setContentsMargins(metrics_.fx, metrics_.fy + metrics_.capH, metrics_.fx,
                                    metrics_.fy);
}

int CRDWindowFrame::layout(uint32_t flags) {
    metrics_ = FrameMetrics::FromSystem();
    const auto rects = LayoutRects(metrics_, flags);
    for (int i = 0; i < kParts; ++i)
        if (i != 5 && i != 18)
            parts_[std::size_t(i)].offsets = rects[std::size_t(i)];
    if (flags & 0x4000000)
        parts_[19].options &= ~1u;
    captionFont_ = qobject_cast<QApplication*>(QCoreApplication::instance())
                       ? QApplication::font("QMdiSubWindowTitleBar")
                       : QFont();
    ApplyMargins();
    if (flags & 0x8)
        return 1;

    const FrameColours c = FrameColours::FromSystem();
    auto colourOnly = [](uint32_t colour) { return Style{kStyleColour, -1, colour}; };
    auto imageOnly = [](int32_t index) { return Style{kStyleResource, index, 0}; };
    auto& p = parts_;
    p[0].styles = {colourOnly(c.btnFace), colourOnly(c.btnFace), Style{}, colourOnly(c.btnFace)};
    p[1].styles[0] = colourOnly(c.activeCaption);
    p[1].styles[1] = colourOnly(c.inactiveCaption);
    auto text = [](Style s, uint32_t colour) {
        s.flags |= 0x02000080;
        s.colour = colour;
        s.resource = -1;
        return s;
    };
    p[2].styles[0] = text(p[2].styles[0], c.activeCaption);
    p[2].styles[1] = text(p[2].styles[1], c.inactiveCaption);
    p[3].styles[0] = text(p[3].styles[0], Blend(c.activeCaption, 0, 0.5));
    p[3].styles[1] = text(p[3].styles[1], Blend(c.inactiveCaption, 0, 0.8));
    // The program's own icon, when it has one.
    const QIcon icon = qobject_cast<QApplication*>(QCoreApplication::instance())
                           ? QApplication::windowIcon()
                           : QIcon();
    if (!icon.isNull()) {
        auto r = std::make_unique<Resource>();
        r->kind = kIcon;
        r->width = metrics_.icx;
        r->height = metrics_.icy;
        r->image = icon.pixmap(metrics_.icx, metrics_.icy).toImage();
        if (const int32_t slot = AddResource(std::move(r)); slot >= 0)
            p[4].styles[0] = p[4].styles[1] = imageOnly(slot);
    }
    for (int b : {6, 7, 8, 9}) {
        p[std::size_t(b)].styles[0] = colourOnly(c.activeBorder);
        p[std::size_t(b)].styles[1] = colourOnly(c.inactiveBorder);
    }
    const std::pair<int, uint32_t> buttons[] = {{11, DFCS_CAPTIONMIN},
                                                {12, DFCS_CAPTIONMAX},
                                                {13, DFCS_CAPTIONRESTORE},
                                                {10, DFCS_CAPTIONCLOSE}};
    for (const auto& [part, glyph] : buttons)
        for (int state = 0; state < 4; ++state) {
            const int32_t slot = reg_sys_ctrl(DFC_CAPTION, glyph | (state == 2 ? DFCS_PUSHED : 0));
            if (slot >= 0)
                p[std::size_t(part)].styles[std::size_t(state)] = imageOnly(slot);
        }
    p[19].styles[0] = colourOnly(c.menu);
    return 1;
}

void CRDWindowFrame::settings_changed() {
    if ((flags_ & 0x1) && window_ && !window_->windowFlags().testFlag(Qt::FramelessWindowHint)) {
        const bool visible = window_->isVisible();
        window_->setWindowFlag(Qt::FramelessWindowHint, true);
        if (visible)
            window_->show();
    }
    layout(flags_ | 0x8);
}

const Style& CRDWindowFrame::style(int partNo, int state, bool fallback) const {
    const Part& p = part(partNo);
    const Style& s = p.styles[std::size_t(state & 3)];
    if (!fallback || s.flags != 0)
        return s;
    if (p.styles[0].flags != 0)
        return p.styles[0];
    return parts_[0].styles[0];
}

int32_t CRDWindowFrame::SetColor(uint32_t partNo, uint32_t state, uint32_t colour) {
    if (partNo >= kParts || state >= 4)
        return -1;
    Style& s = parts_[partNo].styles[state];
    s.flags |= kStyleColour;
    s.colour = colour;
    return 0;
}

int32_t CRDWindowFrame::SetImage(uint32_t partNo, uint32_t state, int32_t resource,
                                 uint32_t flags) {
    if (partNo >= kParts || state >= 4)
        return -1;
    if (resource < 0)
        return 0;
    Style& s = parts_[partNo].styles[state];
    s.resource = resource;
    s.flags |= flags | kStyleResource;
    if (flags & kStyleColour) {
        // An image without a fill.
        s.flags &= ~kStyleColour;
        s.colour = 0;
    }
    return 0;
}

int32_t CRDWindowFrame::AddResource(std::unique_ptr<Resource> r) {
    const int32_t handle = resources_.Register(r.get());
    if (handle <= 0)
        return -1;
    r.release();
    return handle - 1;
}

int32_t CRDWindowFrame::load_image(const char* path, uint32_t kind, int cx, int cy) {
    if (!path || !*path || (kind != kBitmap && kind != kIcon))
        return -1;
    QImageReader reader(QString::fromUtf8(path));
    reader.setDecideFormatFromContent(true);
    if (kind == kBitmap && reader.format() != "bmp")
        return -1; // only bitmaps, whatever the file's name says
    if (cx > 0 && cy > 0)
        reader.setScaledSize(QSize(cx, cy));
    QImage image = reader.read();
    if (image.isNull())
        return -1;
    auto r = std::make_unique<Resource>();
    r->kind = kind;
    r->width = kind == kBitmap ? image.width() : cx;
    r->height = kind == kBitmap ? image.height() : cy;
    r->image = std::move(image);
    return AddResource(std::move(r));
}

int32_t CRDWindowFrame::add_font(const QFont& font) {
    auto r = std::make_unique<Resource>();
    r->kind = kFont;
    r->width = 0;
    r->height = font.pixelSize() > 0 ? font.pixelSize() : font.pointSize();
    r->font = font;
    return AddResource(std::move(r));
}

int32_t CRDWindowFrame::reg_sys_ctrl(uint32_t type, uint32_t state) {
    auto r = std::make_unique<Resource>();
    r->kind = kWidget;
    r->widget = std::make_unique<CRDWidgetSystemControl>(type, state);
    return AddResource(std::move(r));
}

void CRDWindowFrame::release_resources() {
    for (std::size_t slot = 0; slot < resources_.SlotCount(); ++slot)
        delete resources_.Unregister(int32_t(slot) + 1);
}

// ---- geometry ----

Rect CRDWindowFrame::WindowRect() const {
    if (!window_)
        return {};
    return Rect::From(QRect(window_->mapToGlobal(QPoint(0, 0)), window_->size()));
}

Rect CRDWindowFrame::Bounds() const {
    return window_ ? Rect{0, 0, window_->width(), window_->height()} : Rect{};
}

Rect CRDWindowFrame::ClientRectScreen() const {
    if (!window_)
        return {};
    // The menu bar row is a child of the window here, so it lies in the contents already.
    QRect r = window_->contentsRect();
    r.moveTopLeft(window_->mapToGlobal(r.topLeft()));
    return Rect::From(r);
}

bool CRDWindowFrame::Maximised() const {
    return window_ && window_->isMaximized();
}

int CRDWindowFrame::AutoState() const {
    return !window_ || !window_->isEnabled() || !window_->isActiveWindow() ? 1 : 0;
}

int CRDWindowFrame::hit_test(QPoint screen) const {
    if (!window_)
        return 0;
    if (ClientRectScreen().Contains(screen))
        return 0;
    const Rect w = WindowRect();
    for (int p : {11, 12, 10, 4, 1, 14, 15, 16, 17, 7, 9, 6, 8})
        if (ResolvePart(parts_[std::size_t(p)].offsets, w).Contains(screen))
            return p;
    return 0;
}

QRegion CRDWindowFrame::FrameRegion() const {
    if (!window_)
        return {};
    QRegion r = QRegion(window_->rect()) - QRegion(window_->contentsRect());
    if (parts_[19].options & 1)
        r += ResolvePart(parts_[19].offsets, Bounds()).ToQRect();
    return r;
}

// ---- drawing ----

void CRDWindowFrame::draw_resource(QPainter& p, const QRect& r, int32_t slot) {
    const Resource* res = slot >= 0 ? resources_.Lookup(slot + 1) : nullptr;
    if (!res)
        return;
    switch (res->kind) {
    case kBitmap:
    case kIcon:
        p.save();
        p.setRenderHint(QPainter::SmoothPixmapTransform, true);
        p.drawImage(r, res->image);
        p.restore();
        break;
    case kWidget:
        res->widget->draw(p, r);
        break;
    default:
        break;
    }
}

void CRDWindowFrame::draw_part(QPainter& p, int partNo, int state, const Rect& bounds) {
    if (state < 0)
        state = AutoState();
    if (partNo == 12 && Maximised())
        partNo = 13;
    const Part& part = this->part(partNo);
    const Style& s = style(partNo, state, true);
    if (!(part.options & 1))
        return;
    const QRect r = ResolvePart(part.offsets, bounds).ToQRect();
    if (s.flags & kStyleColour)
        p.fillRect(r, FromColorRef(s.colour));
    if (s.flags & kStyleResource)
        draw_resource(p, r, s.resource);
}

void CRDWindowFrame::draw_text(QPainter& p, const Rect& rect, const Style& s, const QString& text) {
    if (text.isEmpty())
        return;
    QColor colour = Qt::black;
    if (s.flags & kStyleColour) {
        if (s.colour == kNoText)
            return;
        colour = FromColorRef(s.colour);
    }
    QFont font = captionFont_;
    if (const Resource* r = s.resource >= 0 ? resources_.Lookup(s.resource + 1) : nullptr;
        r && r->kind == kFont)
        font = r->font;
    int align = Qt::TextSingleLine;
    align |= (s.flags & kStyleRightText)    ? Qt::AlignRight
             : (s.flags & kStyleCenterText) ? Qt::AlignHCenter
                                            : Qt::AlignLeft;
    align |= (s.flags & kStyleBottomText)    ? Qt::AlignBottom
             : (s.flags & kStyleVCenterText) ? Qt::AlignVCenter
                                             : Qt::AlignTop;
    const QRect r = rect.ToQRect();
    p.save();
    p.setFont(font);
    p.setPen(colour);
    p.drawText(r, align, QFontMetrics(font).elidedText(text, Qt::ElideRight, r.width()));
    p.restore();
}

void CRDWindowFrame::draw_title(QPainter& p, int partNo, int state, const Rect& bounds,
                                const QString& text) {
    const Part& part = this->part(partNo);
    if (!(part.options & 1))
        return;
    draw_text(p, ResolvePart(part.offsets, bounds), style(partNo, state, true), text);
}

void CRDWindowFrame::draw_frame(QPainter& target) {
    if (!window_ || !window_->isVisible() || window_->isMinimized())
        return;
    const bool maximised = Maximised();
    const int state = window_->isActiveWindow() ? 0 : 1;
    const Rect bounds = Bounds();
    // A single part drawn hot or pressed since keeps that look.
    auto stateOf = [&](int part) {
        return shownState_[std::size_t(part)] >= 0 ? shownState_[std::size_t(part)] : state;
    };

    const Rect caption = ResolvePart(parts_[1].offsets, bounds);
    const QRect cr = caption.ToQRect();
    if (cr.width() > 0 && cr.height() > 0) {
        // The caption is composed off-screen and copied in one piece, so it never flickers.
        QImage off(cr.size(), QImage::Format_ARGB32_Premultiplied);
        off.fill(Qt::transparent);
        {
            QPainter p(&off);
            p.translate(-cr.topLeft());
            draw_part(p, 1, state, bounds);
            draw_part(p, 4, state, bounds);
            draw_part(p, 10, stateOf(10), bounds);
            draw_part(p, maximised ? 13 : 12, stateOf(12), bounds);
            draw_part(p, 11, stateOf(11), bounds);
            const QString title = WindowText(*window_);
            draw_title(p, 3, state, bounds, title);
            draw_title(p, 2, state, bounds, title);
        }
        target.drawImage(cr.topLeft(), off);
    }
    if (!maximised)
        for (int b : {6, 8, 7, 9})
            draw_part(target, b, state, bounds);
    draw_part(target, 19, state, bounds);
}

void CRDWindowFrame::draw_part_now(int partNo, int state) {
    if (!window_)
        return;
    const int shown = partNo >= 0 && partNo < kParts ? partNo : 0;
    shownState_[std::size_t(shown)] = state == 2 || state == 3 ? state : -1;
    if (target_) {
        if (!window_->isVisible())
            return;
        QPainter p(target_);
        draw_part(p, partNo, state, Bounds());
        return;
    }
    // Drawn before this returns: a button shows its hot or pressed look as the pointer acts.
    const int drawn = partNo == 12 && Maximised() ? 13 : partNo;
    window_->repaint(ResolvePart(part(drawn).offsets, Bounds()).ToQRect());
}

void CRDWindowFrame::redraw(int, int) {
    if (!window_)
        return;
    if (target_) {
        QPainter p(target_);
        draw_frame(p);
        return;
    }
    window_->repaint(FrameRegion()); // the frame is drawn before this returns
}

void CRDWindowFrame::PostRedraw() {
    PostRedrawEvent(window_);
}
void CRDWindowFrame::PostSysCommand(int32_t command) {
    PostSysCommandEvent(window_, command);
}

// ---- messages ----

int CRDWindowFrame::process(QWidget* window, uint32_t message, intptr_t wParam, intptr_t lParam,
                            intptr_t* result) {
    if (!window || window != window_)
        return 0;
    auto passOn = [&] {
        intptr_t local = *result;
        forward(window, message, wParam, lParam, &local);
        *result = local;
    };
    auto clientToScreen = [&](intptr_t l) {
        return window->mapToGlobal(window->contentsRect().topLeft() + UnpackPoint(l));
    };
    if (message == CRDDecoratorRegistry::RedrawMessage()) {
        redraw(0, 0);
        return 0;
    }
    switch (message) {
    case WM_ACTIVATE:
        PostRedraw();
        passOn();
        break;
    case WM_SETTINGCHANGE:
        settings_changed();
        passOn();
        break;
    case WM_STYLECHANGED:
    case WM_NCACTIVATE:
        passOn();
        redraw(0, 0);
        break;
    case WM_NCHITTEST:
        if (const int32_t code = hit_code(hit_test(UnpackPoint(lParam))); code != 0)
            *result = code;
        else
            passOn();
        break;
    case WM_NCPAINT:
        passOn();
        if (target_) {
            QPainter p(target_);
            draw_frame(p);
        } else if (window->testAttribute(Qt::WA_WState_InPaintEvent)) {
            QPainter p(window);
            draw_frame(p);
            shownState_.fill(-1);
        } else {
            window->update(FrameRegion());
        }
        *result = 0;
        break;
    case WM_NCMOUSEMOVE: {
        const int under = hit_test(UnpackPoint(lParam));
        for (int p : {11, 12, 10})
            draw_part_now(p, p == under ? 3 : -1);
        if (under >= 10 && under <= 13)
            break;
        if (under != 0)
            PostRedraw();
        passOn();
        break;
    }
    case WM_SYSCAPTIONPAINT:
        break;
    case WM_NCLBUTTONDOWN: {
        const int under = hit_test(UnpackPoint(lParam));
        if (under >= 10 && under <= 13) {
            draw_part_now(under, 2);
            pressed_ = under;
            window->grabMouse();
            break;
        }
        passOn();
        break;
    }
    case WM_MOUSEMOVE:
        if (pressed_ >= 0) {
            const int under = hit_test(clientToScreen(lParam));
            draw_part_now(pressed_, under == pressed_ ? 2 : 0);
        }
        passOn();
        break;
    case WM_LBUTTONUP: {
        const int under = hit_test(clientToScreen(lParam));
        if (under >= 1) {
            draw_part_now(under, 0);
            if (under == pressed_) {
                if (under == 10)
                    PostSysCommand(SC_CLOSE);
                else if (under == 11)
                    PostSysCommand(SC_MINIMIZE);
                else if (under == 12)
                    PostSysCommand(Maximised() ? SC_RESTORE : SC_MAXIMIZE);
            }
        } else {
            passOn();
        }
        if (QWidget::mouseGrabber() == window)
            window->releaseMouse();
        pressed_ = -1;
        break;
    }
    default:
        passOn();
        break;
    }
    return 0;
}

} // namespace hostkit::frame

// ---- exports ----

using hostkit::frame::CRDDecoratorRegistry;
using hostkit::frame::CRDWindowFrame;

namespace {
CRDWindowFrame* FrameOf(int32_t handle) {
    return dynamic_cast<CRDWindowFrame*>(CRDDecoratorRegistry::Instance().get(handle));
}
} // namespace

HKIT_API int32_t CRDFrameCreateEx(QWidget* window, uint32_t flags, intptr_t value) {
    auto frame = std::make_unique<CRDWindowFrame>();
    if (!frame->Create(window, flags, reinterpret_cast<QPaintDevice*>(value)))
        return 0;
    const int32_t handle = CRDDecoratorRegistry::Instance().attach(frame.get(), true);
    if (handle == 0)
        return 0; // the frame goes with its failed attach
    frame.release()->ApplyMargins();
    window->update();
    return handle;
}

HKIT_API int32_t CRDFrameCreate(QWidget* window) {
    return CRDFrameCreateEx(window, 0, 0);
}

HKIT_API int32_t CRDFrameDelete(int32_t handle) {
    if (!FrameOf(handle))
        return -1;
    delete CRDDecoratorRegistry::Instance().detach(handle);
    return 0;
}

HKIT_API int32_t CRDFrameDraw(int32_t handle, int32_t, int32_t) {
    CRDWindowFrame* f = FrameOf(handle);
    if (!f)
        return -1;
    f->redraw(0, 0);
    return 0;
}

HKIT_API int32_t CRDFrameSetColor(int32_t handle, uint32_t part, uint32_t state, uint32_t colour) {
    CRDWindowFrame* f = FrameOf(handle);
    return f ? f->SetColor(part, state, colour) : -1;
}

HKIT_API int32_t CRDFrameSetImage(int32_t handle, uint32_t part, uint32_t state, int32_t resource,
                                  uint32_t flags) {
    CRDWindowFrame* f = FrameOf(handle);
    return f ? f->SetImage(part, state, resource, flags) : -1;
}

HKIT_API int32_t CRDFrameLoadImage(int32_t handle, const char* path) {
    CRDWindowFrame* f = FrameOf(handle);
    if (!f || !path || !*path)
        return -1;
    return f->load_image(path, CRDWindowFrame::kBitmap, 0, 0);
}

HKIT_API int32_t CRDFrameProc(int32_t handle, uint32_t message, intptr_t wParam, intptr_t lParam,
                              intptr_t* result, int32_t) {
    CRDWindowFrame* f = FrameOf(handle);
    if (!f)
        return -1;
    intptr_t local = 0;
    f->process(f->window(), message, wParam, lParam, &local);
    if (result)
        *result = local;
    return 0;
}
