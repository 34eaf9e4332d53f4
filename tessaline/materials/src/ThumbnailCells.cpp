#include "ThumbnailCells.h"

#include "shell/ShellState.h"
#include "shell/qw_main/settings.h"
#include "view/clsMouseWheel.h"

#include <algorithm>
#include <kx3d/kx3d.h>
#include <qtforms/rt_convert.h>
#include <qtforms/rt_trap.h>

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QRect>
#include <QScrollBar>

#include <cmath>

namespace tessaline::thumbs {

namespace {
// Larger bitmaps and textures are drawn from the engine's reduced copy, never read whole.
constexpr qint64 kThumbnailAbove = 102400;
} // namespace

void SetScrollPosition(QScrollBar& bar, int top, int count, int step) {
    const int value = top / step;
    // The last page that holds an item, and never below the page shown.
    const int max = std::max({(count + step - 1) / step - 1, 0, value});
    if (bar.maximum() < value) {
        bar.setMaximum(max);
        bar.setValue(value);
    } else {
        bar.setValue(value);
        bar.setMaximum(max);
    }
    bar.setSingleStep(1);
    bar.setPageStep(1);
}

QDir FreshCopyFolder() {
    QDir work(Shell().TempWorkDir.isEmpty() ? QDir::tempPath() : Shell().TempWorkDir);
    for (const QString& old : work.entryList({QStringLiteral("~qwimg*.bmp")}, QDir::Files))
        work.remove(old);
    return work;
}

QPixmap CellPicture(const QString& folder, const QString& name, int32_t& length, QSize cell,
                    const QDir& work, int& n) {
    const QString path = folder + name;
    QString preview = name;
    preview.replace(preview.size() - 3, 3, QStringLiteral("mbs"));
    const QString ext = name.right(3).toLower();
    if (!QFileInfo::exists(path)) {
        length = 0;
        return {};
    }
    if (name.size() >= 3 && QFileInfo::exists(folder + preview))
        return QPixmap(folder + preview, "BMP");
    if ((ext == QLatin1String("bmp") || ext == QLatin1String("ktb")) &&
        QFileInfo(path).size() > kThumbnailAbove) {
        QString copy;
        do
            copy = work.filePath(QStringLiteral("~qwimg%1.BMP").arg(n++));
        while (QFileInfo::exists(copy));
        if (Kxi_SaveThumbnail(QFile::encodeName(path).constData(),
                              QFile::encodeName(copy).constData()) < 0 ||
            !QFileInfo::exists(copy)) {
            length = 0;
            return {};
        }
        return QPixmap(copy);
    }
    if (length <= 0)
        return {};
    // Pictures are read to the cell's size, so one claiming a huge size costs nothing.
    QImageReader reader(path);
    reader.setScaledSize(cell);
    return QPixmap::fromImage(reader.read());
}

std::unique_ptr<clsMouseWheel> StartWheelCatcher(QWidget& window, const QString& form,
                                                 std::function<void(int16_t, float, float)> handler) {
    auto wheel = std::make_unique<clsMouseWheel>();
    wheel->OnMouseWheel([form, handler = std::move(handler)](int16_t delta, float x, float y) {
        rt::TrapFatal(form + QStringLiteral(".m_FilCWheel_MouseWheel"), [&] { handler(delta, x, y); });
    });
    wheel->Initialize(&window);
    return wheel;
}

bool OverThumbnails(const QWidget& picture, const QWidget& bar, float x, float y) {
    const float twips = static_cast<float>(rt::TwipsPerPixel);
    const QPoint at(static_cast<int>(std::floor(x / twips)), static_cast<int>(std::floor(y / twips)));
    auto over = [&at](const QWidget& w) {
        return w.isVisible() && QRect(w.mapToGlobal(QPoint(0, 0)), w.size()).contains(at);
    };
    return over(picture) || over(bar);
}

} // namespace tessaline::thumbs
