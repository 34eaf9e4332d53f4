#include "drapewiz/PreviewArea.h"

#include "drapewiz/BitmapButton.h"
#include "drapewiz/DrapewizardBase.h"
#include "drapewiz/EngineOps.h"

#include <QHBoxLayout>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPolygon>
#include <QPushButton>
#include <QWheelEvent>

#include <utility>

#include <cmath>

namespace drapewiz {

namespace {

float Length(const KxVec3& v) {
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

// The pointer of a carried library item: an arrow with a swatch, patterned for a texture and
// plain for a colour.
QCursor CarryCursor(bool texture) {
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    const QPolygon arrow({QPoint(0, 0), QPoint(0, 16), QPoint(4, 12), QPoint(7, 19), QPoint(10, 18),
                          QPoint(7, 11), QPoint(12, 11)});
    p.setPen(Qt::black);
    p.setBrush(Qt::white);
    p.drawPolygon(arrow);
    const QRect swatch(14, 14, 16, 16);
    p.fillRect(swatch, Qt::white);
    if (texture) {
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x)
                if ((x + y) % 2 == 0)
                    p.fillRect(swatch.left() + x * 4, swatch.top() + y * 4, 4, 4,
                               QColor(150, 90, 40));
    } else {
        p.setBrush(QColor(200, 40, 40));
        p.drawEllipse(swatch.adjusted(2, 2, -2, -2));
    }
    p.setPen(Qt::black);
    p.setBrush(Qt::NoBrush);
    p.drawRect(swatch.adjusted(0, 0, -1, -1));
    p.end();
    return QCursor(pixmap, 0, 0);
}

} // namespace

CPreviewArea::CPreviewArea(QWidget* parent)
    : QWidget(parent), textureCursor_(CarryCursor(true)), colourCursor_(CarryCursor(false)) {
    setObjectName("1781");
    setFocusPolicy(Qt::StrongFocus);
}

QHBoxLayout* CPreviewArea::MakeToolButtons(QWidget* owner) {
    auto* row = new QHBoxLayout;
    for (CBitmapButtonEx* b : CreateToolButtons(owner))
        row->addWidget(b);
    return row;
}

std::vector<CBitmapButtonEx*> CPreviewArea::CreateToolButtons(QWidget* owner) {
    std::vector<CBitmapButtonEx*> buttons;
    const struct {
        const char* id;
        const char* tip;
        const char* glyph;
        int command;
    } tools[] = {{"32773", "移動：パース図ドラッグで左右・上下移動", "move", 32773},
                 {"32774", "回転：パース図ドラッグで見ているものを回転", "rotate", 32774},
                 {"32775", "ズーム：パース図ドラッグで近づく・遠ざかる", "zoom", 32775},
                 {"32776", "全体を画面に表示", "fit", 32776}};
    int i = 0;
    for (const auto& t : tools) {
        auto* b = new CBitmapButtonEx(owner);
        b->setObjectName(t.id);
        b->setToolTip(t.tip);
        const ButtonBitmaps pictures = MakeButtonBitmaps(t.glyph, {27, 26});
        b->LoadBitmaps(pictures.normal, pictures.selected, pictures.focus, pictures.disabled);
        buttons.push_back(b);
        if (t.command != 32776)
            modeButtons_[i++] = b;
        connect(b, &QPushButton::clicked, this, [this, id = t.command] { OnCommand(id); });
    }
    UpdateModeButtons();
    return buttons;
}

bool CPreviewArea::OnCommand(int id) {
    if (id == 32776) {
        if (const EngineOps* e = Engine(); e && live) {
            e->FitView(0, 0, 0.8f);
            update();
        }
        return true;
    }
    static const std::pair<int, int> modes[] = {{32771, 0}, {32772, 2}, {32773, 3}, {32774, 1},
                                                {32775, 4}, {32777, 5}, {32779, 6}};
    for (const auto& [command, mode] : modes) {
        if (command == id) {
            mouseMode = mode;
            UpdateModeButtons();
            return true;
        }
    }
    return false;
}

void CPreviewArea::UpdateModeButtons() {
    const int modes[3] = {3, 1, 4};
    for (int i = 0; i < 3; ++i)
        if (modeButtons_[i])
            modeButtons_[i]->SetDrawState(mouseMode == modes[i] ? 1 : 0);
    UpdateCursor();
}

void CPreviewArea::UpdateCursor() {
    switch (mouseMode) {
    case 1:
        setCursor(Qt::OpenHandCursor);
        break;
    case 2:
    case 3:
        setCursor(Qt::SizeAllCursor);
        break;
    case 4:
        setCursor(Qt::SizeVerCursor);
        break;
    case 5:
    case 6:
        setCursor(Qt::CrossCursor);
        break;
    case 8:
    case 9:
        setCursor(carryingTexture ? textureCursor_ : colourCursor_);
        break;
    default:
        unsetCursor();
        break;
    }
}

void CPreviewArea::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const EngineOps* e = Engine();
    int32_t w = 0, h = 0, stride = 0;
    const uint8_t* pixels = nullptr;
    SyncViewSize();
    if (!live || !e || e->RedrawView(3) < 0 || e->GetDrawImage(3, &w, &h, &stride, &pixels) < 0 ||
        !pixels) {
        p.fillRect(rect(), Qt::white);
        return;
    }
    p.drawImage(QPoint(0, 0), QImage(pixels, w, h, stride, QImage::Format_RGB32));
}

void CPreviewArea::resizeEvent(QResizeEvent*) {
    SyncViewSize();
}

void CPreviewArea::SyncViewSize() {
    const EngineOps* e = Engine();
    if (!e || !live || (viewSize_ == size()))
        return;
    // Points of the area are points of the view only at the same size.
    e->SetViewImageSize(3, width(), height());
    viewSize_ = size();
}

void CPreviewArea::ZoomAtPoint(int direction, const QPoint& point) {
    const EngineOps* e = Engine();
    if (!e)
        return;
    SyncViewSize();
    if (e->GetProjection(0, 0) == 1) {
        float w = 0, h = 0;
        e->GetParallelSize(0, 0, &w, &h);
        e->SetParallelSize(0, 0, w - 100.0f * direction, h - 100.0f * direction);
        update();
        return;
    }
    KxVec3 eye{}, dir{}, target{};
    float fov = 0, bank = 0, dist = 0;
    e->GetCamera(0, 0, &eye, &dir, &fov, &bank, &dist, nullptr);
    if (dist < 0.001f)
        return;
    e->ScreenToWorld(3, float(point.x()), float(point.y()), &target);
    KxVec3 ray{target.x - eye.x, target.y - eye.y, target.z - eye.z};
    const float len = Length(ray);
    if (len < 0.001f)
        return;
    ray = {ray.x / len, ray.y / len, ray.z / len};
    int32_t part = -2, model = -2, shape = -2, a = 0, b = 0, c = 0;
    float hit = 0;
    if (e->PickRay(0, &eye, &ray, 0, &part, &model, &shape, &a, &b, &c, &hit) < 0)
        hit = dist;
    const float next = direction > 0 ? dist / std::sqrt(2.0f) : dist * std::sqrt(2.0f);
    // The point under the mouse becomes the target; the viewing direction stays.
    const KxVec3 moved{eye.x + ray.x * hit - dir.x * next, eye.y + ray.y * hit - dir.y * next,
                       eye.z + ray.z * hit - dir.z * next};
    e->SetCamera(0, 0, &moved, &dir, fov, bank, next, nullptr);
    update();
}

void CPreviewArea::mousePressEvent(QMouseEvent* ev) {
    if (blocked && blocked()) {
        setFocus();
        return;
    }
    const EngineOps* e = Engine();
    if (!e)
        return;
    const QPoint pt = ev->position().toPoint();
    if (ev->button() == Qt::MiddleButton) {
        savedMode = mouseMode;
        middle_ = true;
        mouseMode = 3;
    } else if (ev->button() != Qt::LeftButton) {
        return;
    }
    e->GetCamera(0, 0, &eye_, &dir_, &fov_, &bank_, &dist_, nullptr);
    switch (mouseMode) {
    case 1: {
        const int32_t part = rotationPart ? rotationPart() : 0;
        KxVec3 lo{}, hi{};
        if (e->GetPartBounds(part > 0 ? part : 0, 2, &lo) >= 0 &&
            e->GetPartBounds(part > 0 ? part : 0, 3, &hi) >= 0)
            centre_ = {(lo.x + hi.x) / 2, (lo.y + hi.y) / 2, (lo.z + hi.z) / 2};
        break;
    }
    case 5:
    case 6:
        ZoomAtPoint(mouseMode == 5 ? 1 : -1, pt);
        return;
    case 9:
        if (drop)
            drop(pt);
        return;
    case 2:
    case 3:
    case 4:
        break;
    default:
        mouseMode = 2;
        break;
    }
    press_ = pt;
    dragging_ = true;
}

void CPreviewArea::mouseMoveEvent(QMouseEvent* ev) {
    UpdateCursor();
    const EngineOps* e = Engine();
    if (!dragging_ || !e)
        return;
    const QPoint d = ev->position().toPoint() - press_;
    e->SetFastDraw(1);
    KxVec3 eye = eye_, dir = dir_;
    if (mouseMode == 1)
        e->RotateCamera(&eye_, &dir_, dist_, &centre_, float(d.x()), float(d.y()));
    else if (mouseMode == 2 || mouseMode == 3)
        e->MoveCamera(mouseMode == 2 ? 1 : 2, &eye, &dir, fov_, bank_, dist_, float(d.x()),
                      float(d.y()));
    else if (mouseMode == 4)
        e->MoveCamera(4, &eye, &dir, fov_, bank_, dist_, float(-3 * d.x()), float(-3 * d.y()));
    e->SetFastDraw(0);
    update();
}

void CPreviewArea::mouseReleaseEvent(QMouseEvent* ev) {
    if (blocked && blocked())
        return;
    if (dragging_) {
        dragging_ = false;
        if (const EngineOps* e = Engine())
            e->SetFastDraw(0);
        update();
    } else if (mouseMode == 8 && ev->button() == Qt::LeftButton) {
        mouseMode = savedMode;
        if (drop)
            drop(ev->position().toPoint());
    }
    if (middle_ && ev->button() == Qt::MiddleButton) {
        middle_ = false;
        mouseMode = savedMode;
    }
}

void CPreviewArea::wheelEvent(QWheelEvent* ev) {
    if (blocked && blocked()) {
        setFocus();
        return;
    }
    if (!live)
        return;
    ZoomPreview(ev->angleDelta().y() > 0 ? 1 : -1);
    update();
    if (wheelTurned)
        wheelTurned(ev);
}

} // namespace drapewiz
