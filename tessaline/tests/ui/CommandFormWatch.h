// The command channel's window as it was seen while a request ran: its name, place and frame.
#pragma once

#include "channel/CommandForm.h"
#include "shell/ShellState.h"

#include <kx3d/kx3d.h>

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QRect>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <functional>

#include <gtest/gtest.h>

namespace tessaline::testing {

struct SeenCommandForm {
    QString name; // empty when the window never showed
    QRect place;
    bool frameless = false;
};

// Runs `request` and looks for the shown command window on every turn of the event loop that
// the request's modal window runs.
inline SeenCommandForm WatchCommandForm(const std::function<void()>& request) {
    SeenCommandForm seen;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->objectName() != QLatin1String("CommandForm") || !w->isVisible())
                continue;
            seen.name = w->objectName();
            seen.place = w->geometry();
            seen.frameless = w->windowFlags().testFlag(Qt::FramelessWindowHint);
            look.stop();
        }
    });
    look.start(0);
    request();
    look.stop();
    return seen;
}

// A model with the floor plan's wall group, the exterior pack shown and the floor-plan program
// absent, so that the batch exterior change (request 133) ends at once; the absent peers as
// they were come back at the end.
struct ExteriorChangeWithoutFloorPlan {
    ExteriorChangeWithoutFloorPlan() : absent(CommandForm::GetModuleDisabled()) {
        CommandForm::SetModuleDisabled(CommandForm::kPeerVidivi);
        Kxi_SetWorkPartsID(Kxi_CreateChildParts(0), 9 | (1 << 28), 0);
        Shell().PaletteType = PaletteKind::ExteriorPack;
    }
    ~ExteriorChangeWithoutFloorPlan() { CommandForm::SetModuleDisabled(absent); }
    int32_t absent;
};

// Out of sight: borderless, without a size, past the screen's right and bottom edges.
inline void ExpectOutOfSight(const SeenCommandForm& seen) {
    ASSERT_EQ(seen.name, QStringLiteral("CommandForm"));
    EXPECT_TRUE(seen.frameless);
    EXPECT_LE(seen.place.width(), 1);
    EXPECT_LE(seen.place.height(), 1);
    const QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_TRUE(screen);
    EXPECT_GT(seen.place.left(), screen->geometry().right());
    EXPECT_GT(seen.place.top(), screen->geometry().bottom());
}

} // namespace tessaline::testing
