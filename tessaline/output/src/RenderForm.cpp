#include "output/RenderForm.h"

#include <QPointer>
#include <QWidget>

namespace tessaline::RenderForm {

namespace {
QPointer<QWidget>& Surface() {
    static QPointer<QWidget> surface;
    return surface;
}
} // namespace

int32_t ShowForRendering(int32_t x, int32_t y, int32_t width, int32_t height, int32_t flags,
                         QWidget* owner) {
    (void)flags;
    Unload();
    auto* w = new QWidget(owner, Qt::Tool | Qt::FramelessWindowHint);
    w->setObjectName(QStringLiteral("RenderForm"));
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->setGeometry(x, y, width > 0 ? width : 1, height > 0 ? height : 1);
    w->show();
    Surface() = w;
    return 0;
}

int32_t ClientHWND() {
    QWidget* w = Surface();
    return w ? static_cast<int32_t>(w->winId()) : 0;
}

void Unload() {
    if (QWidget* w = Surface()) {
        w->close();
        Surface() = nullptr;
    }
}

} // namespace tessaline::RenderForm
