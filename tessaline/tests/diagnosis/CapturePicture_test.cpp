// The picture capture: the persistent image becomes what the box shows, overlays painted over
// the image included, and the work box is laid over the source with a copy.
#include "shell/qw_main/pictures.h"

#include <qtforms/PictureBox.h>

#include <QPainter>
#include <QWidget>

#include <gtest/gtest.h>

namespace tessaline {
namespace {

// A pane that paints a mark over its image on screen only.
class MarkedBox : public PictureBox {
public:
    using PictureBox::PictureBox;

protected:
    void paintEvent(QPaintEvent* e) override {
        PictureBox::paintEvent(e);
        QPainter p(this);
        p.fillRect(QRect(2, 2, 4, 4), Qt::blue);
    }
};

TEST(CapturePictureBoxImage, TheImageTakesWhatTheScreenShows) {
    QWidget window;
    MarkedBox source(&window);
    source.setGeometry(7, 9, 40, 30);
    PictureBox work(&window);
    work.hide();
    source.Image().fill(Qt::red);
    ASSERT_NE(source.Image().pixel(3, 3), QColor(Qt::blue).rgb());

    QW_MAIN::CapturePictureBoxImage(source, work);
    EXPECT_EQ(source.Image().size(), QSize(40, 30));
    EXPECT_EQ(source.Image().pixel(3, 3), QColor(Qt::blue).rgb());
    EXPECT_EQ(source.Image().pixel(20, 20), QColor(Qt::red).rgb());
    EXPECT_EQ(work.geometry(), QRect(7, 9, 40, 30));
    EXPECT_EQ(work.Image().pixel(3, 3), QColor(Qt::blue).rgb());

    // Nothing to take from a box without size.
    PictureBox empty(&window);
    empty.resize(0, 0);
    const QRect before = work.geometry();
    QW_MAIN::CapturePictureBoxImage(empty, work);
    EXPECT_EQ(work.geometry(), before);
}

} // namespace
} // namespace tessaline
