// The interior-style diagnosis and the room-inside wait through the real channel, with a
// stand-in of the floor-plan program that takes the changed parts, answers the check with a
// text and a picture, and answers the room question with a room id.
#include "../documents/DocsFixture.h"
#include "channel/CommandForm.h"
#include "channel/CommandForm_checks.h"
#include "app/Diag_IC.h"
#include "channel/WaitForm.h"
#include "shell/qw_main/settings.h"
#include "view/MainWindow_viewcmds.h"
#include "../materials/BmpPicture.h"

#include <qtforms/PictureBox.h>
#include <qtforms/RunModal.h>
#include <standins/channel_peer.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QThread>

#include <cstring>
#include <limits>

using namespace tessaline;
using namespace tessaline::testing_docs;

namespace {

class InteriorCheck : public Documents {
protected:
    void SetUp() override {
        Documents::SetUp();
        CommandForm::SetIdle();
        CommandForm::SetModuleDisabled(1); // the floor-plan program takes part
    }
    void TearDown() override {
        // With 3 the floor-plan program is left out, so a room question returns 0 at once. The
        // setting belongs to CommandForm and not to the fixture, so it is put back here for
        // whatever test runs next.
        CommandForm::SetModuleDisabled(3);
        CommandForm::SetIdle();
        Documents::TearDown();
    }
};

QByteArray Bmp(Qt::GlobalColor colour) { return tessaline::testfiles::BmpBytes(8, 8, colour); }

TEST_F(InteriorCheck, TheRoomGoesToTheFloorPlanAndItsAnswerIsShown) {
    const int32_t room = AddBoxPart("居間");
    const QString wallpaper = QDir::temp().filePath(QStringLiteral("wall.bmp"));
    QFile f(wallpaper);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(Bmp(Qt::yellow));
    // Closing flushes the buffered bytes, so the picture is complete on disk before the texture is
    // created from its path.
    f.close();
    const int32_t model = Kxi_GetPartsModelIndex(room);
    // The texture goes on face list 0, which is why the wallpaper's name is expected in
    // textures[0] below.
    ASSERT_GE(Kxi_SetShapeTexture(model, 0, Kxi_CreateTexture(QFile::encodeName(wallpaper).constData())), 0);

    standins::ChannelPeer plan(QString::fromLatin1(standins::ChannelPeer::kFloorPlan), 2);
    ASSERT_TRUE(plan.Listening());
    int32_t nwid = 0;
    QString family;
    std::vector<QString> textures, places;
    plan.OnCommand = [&](const standins::ChannelCommand& c) {
        // The changed parts come first, as 115, and are acknowledged with 1001 and param 0; the
        // check itself is the separate command 129.
        if (c.command == 115) {
            plan.SendTo3D(1001, 0);
        } else if (c.command == 129) {
            relaybus::DataAnalyzer an;
            int32_t ok = 0;
            if (c.ReadItems(an))
                an.GetInteriorCheck(nwid, family, textures, places, ok);
            // Green differs from the yellow wallpaper, so the centre pixel read later can only
            // match the answer's picture.
            const QByteArray picture = Bmp(Qt::green);
            plan.SendTo3D(130, 0, [&](relaybus::DataAnalyzer& out) {
                int32_t r = 0;
                out.AddString(QStringLiteral("ナチュラルな部屋です"), r);
                out.AddImage(picture.size(), picture.constData(), r);
            });
        }
    };

    QString shown;
    QRgb centre = 0;
    ui::ScopedModalRunner run([&](QDialog& d) {
        auto* text = d.findChild<QPlainTextEdit*>(QStringLiteral("DiagResultText"));
        QElapsedTimer t;
        t.start();
        // This runner never calls exec, so it pumps events itself for the answer to reach the
        // dialog. If none comes, the loop ends after 10 seconds with empty text and the comparison
        // fails instead of hanging.
        while (text->toPlainText().isEmpty() && t.elapsed() < 10000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            QThread::msleep(5);
        }
        // Text and pixel are copied out here because the window is released before the
        // expectations look at them.
        shown = text->toPlainText();
        const QImage& image = d.findChild<PictureBox*>(QStringLiteral("DrawGraphArea"))->Image();
        centre = image.pixel(image.width() / 2, image.height() / 2);
        d.findChild<QPushButton*>(QStringLiteral("CloseButton"))->click();
        return d.result();
    });
    auto* window = new Diag_ICResult;
    window->Initialize();
    EXPECT_EQ(window->Execute(room, 55, QStringLiteral("花子"), nullptr, &CommandForm::Object()), 1);
    ReleaseDiagForm(window);

    EXPECT_EQ(nwid, 55);
    EXPECT_EQ(family, QStringLiteral("花子"));
    // The size check is fatal because the next line indexes textures[0].
    ASSERT_EQ(textures.size(), 6u) << "one entry per textured face list of the box";
    EXPECT_TRUE(textures[0].endsWith(QStringLiteral("wall.bmp")));
    ASSERT_EQ(places.size(), textures.size());
    EXPECT_EQ(shown, QStringLiteral("ナチュラルな部屋です"));
    EXPECT_EQ(centre, QColor(Qt::green).rgb());
    EXPECT_EQ(CommandForm::QuerySequence(), -1);
    EXPECT_FALSE(QFile::exists(Diag_ICResult::CheckImagePath())) << "the answer's picture goes";
}

TEST_F(InteriorCheck, TheRoomQuestionWaitsForItsAnswerOrTheTimeOut) {
    standins::ChannelPeer plan(QString::fromLatin1(standins::ChannelPeer::kFloorPlan), 2);
    ASSERT_TRUE(plan.Listening());
    float asked[3] = {0, 0, 0};
    bool answer = true;
    plan.OnCommand = [&](const standins::ChannelCommand& c) {
        if (c.command != 131)
            return;
        relaybus::DataAnalyzer an;
        int32_t ok = 0;
        if (c.ReadItems(an))
            an.GetPoint(asked[0], asked[1], asked[2], ok);
        // The point is read before this test, so the question's coordinates are taken in the
        // silent round too.
        if (answer)
            plan.SendTo3D(132, 0, [](relaybus::DataAnalyzer& out) {
                // The room id travels as a double split into two 32-bit halves in memory order. On
                // a little-endian machine 42.0 gives h[0] = 0 and h[1] = 0x40450000.
                const double id = 42;
                uint32_t h[2];
                std::memcpy(h, &id, 8);
                int32_t r = 0;
                out.AddCommon(h[0], h[1], r);
            });
    };
    ui::ScopedModalRunner run([](QDialog& d) { return d.exec(); });
    for (bool answered : {true, false}) {
        answer = answered;
        ASSERT_TRUE(CommandForm::IssueRoomInsideCheckCommand(1.5f, -2.0f, 3.25f));
        auto* wait = new WaitForm;
        wait->Initialize();
        // Starting from -1 shows that a time-out writes 0 into the id and does not just leave it
        // alone.
        int32_t roomId = -1;
        EXPECT_EQ(wait->WaitForRoomInsideCheckResult(roomId, nullptr, CommandForm::Object(), 2000),
                  answered ? 0 : WaitForm::kTimedOut);
        EXPECT_EQ(roomId, answered ? 42 : 0);
        EXPECT_FLOAT_EQ(asked[1], -2.0f);
        EXPECT_FLOAT_EQ(asked[2], 3.25f);
        CommandForm::SetIdle();
    }
}

// The floor plan's stand-in answers each room question with the room, while `answer` holds.
void AnswerRooms(standins::ChannelPeer& plan, double room, const bool& answer) {
    // The room is copied into the handler, but `answer` is held by reference so a test can silence
    // the peer midway. The caller's bool must therefore outlive the handler's use; a temporary
    // would dangle. A further call replaces the handler, and with it the room.
    plan.OnCommand = [&plan, room, &answer](const standins::ChannelCommand& c) {
        if (c.command != 131 || !answer)
            return;
        plan.SendTo3D(132, 0, [room](relaybus::DataAnalyzer& out) {
            uint32_t h[2];
            std::memcpy(h, &room, 8);
            int32_t r = 0;
            out.AddCommon(h[0], h[1], r);
        });
    };
}

TEST_F(InteriorCheck, TheRoomTestOfAViewpointIsTheAnsweredRoomOrNone) {
    standins::ChannelPeer plan(QString::fromLatin1(standins::ChannelPeer::kFloorPlan), 2);
    ASSERT_TRUE(plan.Listening());
    bool answer = true;
    AnswerRooms(plan, 7, answer);
    ui::ScopedModalRunner run([](QDialog& d) { return d.exec(); });
    EXPECT_EQ(MainWindow::CheckRoomInside(100, 200, 1500), 7);
    CommandForm::SetIdle();
    // A peer silent on the question: no room after the 2000 ms wait.
    answer = false;
    QElapsedTimer waited;
    waited.start();
    EXPECT_EQ(MainWindow::CheckRoomInside(100, 200, 1500), 0);
    // The bound leaves 100 ms of slack under the 2000 ms wait.
    EXPECT_GE(waited.elapsed(), 1900);
    CommandForm::SetIdle();
    // Without the floor-plan program nothing is asked and nothing is waited for.
    CommandForm::SetModuleDisabled(3);
    waited.restart();
    EXPECT_EQ(MainWindow::CheckRoomInside(100, 200, 1500), 0);
    // The peer is still silent here, so a question that did go out would run the full wait and
    // exceed this limit.
    EXPECT_LT(waited.elapsed(), 1000);
}

// The room the floor plan answers is the number it sent, rounded; a value no room id can be
// names no room.
TEST_F(InteriorCheck, TheAnsweredRoomIsTheNumberSentOrNone) {
    standins::ChannelPeer plan(QString::fromLatin1(standins::ChannelPeer::kFloorPlan), 2);
    ASSERT_TRUE(plan.Listening());
    ui::ScopedModalRunner run([](QDialog& d) { return d.exec(); });
    const bool answer = true;
    // 41.6 becoming 42 shows rounding, as truncation would give 41, and -3 shows that negative ids
    // pass. 1e12 lies beyond the int32_t maximum of 2147483647, and NaN and infinity have no
    // integer value. Converting such doubles directly is undefined in C++, so the range has to be
    // tested before the conversion.
    const struct {
        double sent;
        int32_t room;
    } cases[] = {
        {7, 7},
        {41.6, 42},
        {-3, -3},
        {1e12, 0},
        {-1e300, 0},
        {std::numeric_limits<double>::quiet_NaN(), 0},
        {std::numeric_limits<double>::infinity(), 0},
    };
    for (const auto& c : cases) {
        AnswerRooms(plan, c.sent, answer);
        EXPECT_EQ(MainWindow::CheckRoomInside(100, 200, 1500), c.room) << c.sent;
        CommandForm::SetIdle();
    }
}

TEST_F(InteriorCheck, TheRoomQuestionLeavesTheLoadingBoxUp) {
    standins::ChannelPeer plan(QString::fromLatin1(standins::ChannelPeer::kFloorPlan), 2);
    ASSERT_TRUE(plan.Listening());
    const bool answer = true;
    AnswerRooms(plan, 9, answer);
    WaitForm& box = WaitForm::Instance();
    box.Show();
    ui::ScopedModalRunner run([](QDialog& d) { return d.exec(); });
    EXPECT_EQ(MainWindow::CheckRoomInside(100, 200, 1500), 9);
    // The answer ends the question's own wait, not the box the user is looking at.
    ASSERT_TRUE(WaitForm::IsLoaded());
    // `box` refers to the shared instance, so it is touched only once IsLoaded has confirmed that
    // the instance is still there.
    EXPECT_TRUE(box.isVisible());
    EXPECT_TRUE(box.Label1->isVisible());
    // The box is shared through Instance(), so it is unloaded here and does not stay up into a
    // later test.
    box.Unload();
    CommandForm::SetIdle();
}

} // namespace
