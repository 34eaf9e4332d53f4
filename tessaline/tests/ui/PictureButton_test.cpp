// The picture button: which picture shows and which events come, in push and two-state mode.
#include "ui/PictureButton.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPixmap>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using tessaline::PictureButton;

namespace {

struct Button {
    explicit Button(bool withOver = true) {
        for (const char* n : {"normal", "down", "disable", "over"}) {
            QPixmap p(16, 16);
            p.fill(Qt::gray);
            p.save(Path(n));
        }
        b.SetNormalBitmap(Path("normal"));
        b.SetDownBitmap(Path("down"));
        b.SetDisableBitmap(Path("disable"));
        if (withOver)
            b.SetOverBitmap(Path("over"));
        b.InitControl();
    }
    QString Path(const char* n) const { return dir.filePath(QLatin1String(n) + QStringLiteral(".bmp")); }
    QString Shown() const { return b.ShownBitmap(); }
    QTemporaryDir dir;
    PictureButton b;
};

TEST(PictureButton, PushButtonClicksOnceAfterTheRelease) {
    Button t;
    QSignalSpy click(&t.b, &PictureButton::Click);
    t.b.MouseDownOnImage();
    EXPECT_EQ(t.Shown(), t.Path("down"));
    EXPECT_EQ(click.count(), 0);
    t.b.MouseUpOnImage();
    EXPECT_EQ(t.Shown(), t.Path("normal"));
    t.b.ClickOnImage();
    EXPECT_EQ(click.count(), 1);
    // Pressed shows the down picture only in two-state mode.
    t.b.SetPressed(true);
    EXPECT_EQ(t.Shown(), t.Path("normal"));
}

TEST(PictureButton, TwoStateClicksAtPressAndKeepsDownUntilTheOwnerWrites) {
    Button t;
    t.b.SetTwoState(true);
    QSignalSpy click(&t.b, &PictureButton::Click);
    t.b.MouseDownOnImage();
    EXPECT_EQ(click.count(), 1);
    t.b.MouseUpOnImage();
    t.b.ClickOnImage();
    EXPECT_EQ(click.count(), 1);
    EXPECT_EQ(t.Shown(), t.Path("down"));
    EXPECT_FALSE(t.b.Pressed());
    t.b.SetPressed(true);
    EXPECT_EQ(t.Shown(), t.Path("down"));
    t.b.SetPressed(false);
    EXPECT_EQ(t.Shown(), t.Path("normal"));
}

TEST(PictureButton, DisabledShowsItsPictureAndStillHovers) {
    Button t;
    QSignalSpy click(&t.b, &PictureButton::Click), over(&t.b, &PictureButton::MouseOver);
    t.b.SetEnabled(false);
    EXPECT_EQ(t.Shown(), t.Path("disable"));
    t.b.MouseDownOnImage();
    t.b.MouseUpOnImage();
    t.b.ClickOnImage();
    EXPECT_EQ(click.count(), 0);
    t.b.MouseMoveOnImage();
    t.b.MouseMoveOnImage();
    EXPECT_EQ(t.Shown(), t.Path("over"));
    EXPECT_EQ(over.count(), 1) << "the over look comes once until ResetOverImage";
    t.b.ResetOverImage();
    EXPECT_EQ(t.Shown(), t.Path("normal"));
    t.b.MouseMoveOnImage();
    EXPECT_EQ(over.count(), 2);
    // InitControl shows the normal picture, disabled or not, until the state is written again.
    t.b.InitControl();
    EXPECT_EQ(t.Shown(), t.Path("normal"));
    t.b.SetEnabled(false);
    EXPECT_EQ(t.Shown(), t.Path("disable"));
}

TEST(PictureButton, ItsImageCoversTheControlAndTakesTheRealMouse) {
    Button t;
    t.b.show();
    t.b.resize(40, 24);
    auto* image = t.b.findChild<QLabel*>(QStringLiteral("ButtonImage"));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->geometry(), t.b.rect());
    t.b.resize(57, 18);
    EXPECT_EQ(image->geometry(), t.b.rect());
    QSignalSpy click(&t.b, &PictureButton::Click);
    QTest::mousePress(image, Qt::LeftButton);
    EXPECT_EQ(t.Shown(), t.Path("down"));
    QTest::mouseRelease(image, Qt::LeftButton);
    EXPECT_EQ(t.Shown(), t.Path("normal"));
    EXPECT_EQ(click.count(), 1);
    // The other buttons press and release the picture but do not click a push button; a
    // two-state button clicks at any press.
    for (const Qt::MouseButton other : {Qt::RightButton, Qt::MiddleButton}) {
        QTest::mousePress(image, other);
        EXPECT_EQ(t.Shown(), t.Path("down"));
        QTest::mouseRelease(image, other);
        EXPECT_EQ(t.Shown(), t.Path("normal"));
    }
    EXPECT_EQ(click.count(), 1);
    t.b.SetTwoState(true);
    QTest::mouseClick(image, Qt::RightButton);
    EXPECT_EQ(click.count(), 2);
}

TEST(PictureButton, ADoubleClickClicksOnceInEitherMode) {
    // The mouse's own order for a double click: press, release, double click, release; the
    // second press reaches the image as the double click alone.
    struct Case {
        bool twoState;
        const char* shownAfter;
    };
    for (const Case& c : {Case{false, "normal"}, Case{true, "down"}}) {
        Button t;
        t.b.SetTwoState(c.twoState);
        t.b.show();
        t.b.resize(40, 24);
        auto* image = t.b.findChild<QLabel*>(QStringLiteral("ButtonImage"));
        ASSERT_NE(image, nullptr);
        QSignalSpy click(&t.b, &PictureButton::Click);
        QTest::mousePress(image, Qt::LeftButton);
        QTest::mouseRelease(image, Qt::LeftButton);
        QTest::mouseDClick(image, Qt::LeftButton);
        QTest::mouseRelease(image, Qt::LeftButton);
        EXPECT_EQ(click.count(), 1) << (c.twoState ? "two-state" : "push") << " button";
        EXPECT_EQ(t.Shown(), t.Path(c.shownAfter));
        // A single click after it is a click of its own again.
        QTest::mouseClick(image, Qt::LeftButton);
        EXPECT_EQ(click.count(), 2) << (c.twoState ? "two-state" : "push") << " button";
    }
}

TEST(PictureButton, WithoutOverPictureMovesChangeNothing) {
    Button t(false);
    QSignalSpy over(&t.b, &PictureButton::MouseOver);
    t.b.MouseMoveOnImage();
    EXPECT_EQ(t.Shown(), t.Path("normal"));
    EXPECT_EQ(over.count(), 0);
    // A missing file is kept as the empty text: the image shows nothing in that state.
    t.b.SetDisableBitmap(t.Path("missing"));
    t.b.SetEnabled(false);
    EXPECT_TRUE(t.Shown().isEmpty());
}

} // namespace
