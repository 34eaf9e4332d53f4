/*
 * Hands out four tables of steps, each a static made at the first call, so whatever one caller
 * fills in, later callers find.
 */
#include "ui/FeatureSteps.h"

namespace tessaline::MainWindow {

PaletteModeSteps& PaletteModeStepsTable() {
    static PaletteModeSteps steps;
    return steps;
}

ModeChangeSteps& ModeChangeStepsTable() {
    static ModeChangeSteps steps;
    return steps;
}

MenuItemSetters& MenuItemSettersTable() {
    static MenuItemSetters setters;
    return setters;
}

ChannelQueries& ChannelQueriesTable() {
    static ChannelQueries queries;
    return queries;
}

} // namespace tessaline::MainWindow
