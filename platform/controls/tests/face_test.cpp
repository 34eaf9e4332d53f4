#include "controls/ControlPictures.h"
#include "controls/ImageControl.h"

#include <QImage>
#include <QPixmap>

#include <gtest/gtest.h>

namespace {

// The columns where a face's dark text ink lies, or {-1, -1} without any.
std::pair<int, int> InkColumns(const QImage& img) {
    int lo = -1, hi = -1;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QColor c = img.pixelColor(x, y);
            if (c.alpha() > 128 && c.red() < 100 && c.green() < 100 && c.blue() < 120) {
                lo = lo < 0 ? x : std::min(lo, x);
                hi = std::max(hi, x);
            }
        }
    return {lo, hi};
}

// A plain face keeps its whole caption inside its frame, however narrow the button: the text
// grows smaller rather than running past the edges.
TEST(DrawnFaces, TheCaptionStaysInsideTheFrame) {
    struct Case {
        int w, h;
        const char* label;
    } cases[] = {{38, 38, "お気に\n入り"}, {38, 38, "スポイト"}, {38, 38, "検索"}, {120, 24, "OK"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const QImage face = controls::DrawnFace(QSize(c.w, c.h), QString::fromUtf8(c.label), 0, false)
                                .toImage()
                                .convertToFormat(QImage::Format_ARGB32);
        const auto [lo, hi] = InkColumns(face);
        ASSERT_GE(lo, 0) << "no caption drawn";
        EXPECT_GE(lo, 2);
        EXPECT_LE(hi, c.w - 3);
    }
}

// A disabled image control shows the picture it was given unchanged, left-aligned or stretched:
// the program's greyed pictures are the disabled look, not something to grey again.
TEST(ImageControls, ADisabledImageShowsItsPictureAsItStands) {
    QImage picture(40, 16, QImage::Format_RGB32);
    picture.fill(QColor(38, 52, 79));
    for (bool stretch : {false, true}) {
        SCOPED_TRACE(stretch ? "stretched" : "as large as it is");
        controls::ImageControl image;
        image.SetStretch(stretch);
        image.resize(stretch ? QSize(80, 32) : QSize(40, 16));
        image.setPixmap(QPixmap::fromImage(picture));
        for (bool enabled : {true, false}) {
            image.setEnabled(enabled);
            const QImage shown = image.grab().toImage();
            const QPoint inside(shown.width() / 2, shown.height() / 2);
            EXPECT_EQ(shown.pixelColor(inside), QColor(38, 52, 79))
                << (enabled ? "enabled" : "disabled");
        }
    }
}

} // namespace
