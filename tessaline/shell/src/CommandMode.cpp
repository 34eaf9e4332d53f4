/*
 * Turns a command mode into readable text for streams such as a log. The stream operator joins the
 * name from ModeName with the number from ModeNumber.
 */
#include "shell/CommandMode.h"

#include <ostream>

namespace tessaline {

// The result is a string literal, so callers may keep the pointer and must not free it. The names
// repeat the enumerators letter for letter, so a renamed mode needs its text changed here as well.
const char* ModeName(CommandMode mode) {
    // Without a default, so that a new mode is named here before it builds without warnings.
    switch (mode) {
    case CommandMode::Idle:
        return "Idle";
    case CommandMode::Select:
        return "Select";
    case CommandMode::PartSelected:
        return "PartSelected";
    case CommandMode::PartSheet:
        return "PartSheet";
    case CommandMode::ShapeSelected:
        return "ShapeSelected";
    case CommandMode::ShapeDialog:
        return "ShapeDialog";
    case CommandMode::LightDialog:
        return "LightDialog";
    case CommandMode::ViewpointDialog:
        return "ViewpointDialog";
    case CommandMode::MaterialDialog:
        return "MaterialDialog";
    case CommandMode::PickResult:
        return "PickResult";
    case CommandMode::VideoOutput:
        return "VideoOutput";
    case CommandMode::ImageChoice:
        return "ImageChoice";
    case CommandMode::ShapeDrawing:
        return "ShapeDrawing";
    case CommandMode::SensorDefinition:
        return "SensorDefinition";
    case CommandMode::NumericViewpoint:
        return "NumericViewpoint";
    case CommandMode::WalkThrough:
        return "WalkThrough";
    case CommandMode::WalkPlayback:
        return "WalkPlayback";
    case CommandMode::OtherWalk:
        return "OtherWalk";
    case CommandMode::Measure:
        return "Measure";
    case CommandMode::Rendering:
        return "Rendering";
    case CommandMode::MultipleSelection:
        return "MultipleSelection";
    case CommandMode::GroupSheet:
        return "GroupSheet";
    case CommandMode::SunlightCheckPoint:
        return "SunlightCheckPoint";
    case CommandMode::InteriorCheck:
        return "InteriorCheck";
    case CommandMode::Eyedropper:
        return "Eyedropper";
    case CommandMode::LightPalette:
        return "LightPalette";
    case CommandMode::SunlightPalette:
        return "SunlightPalette";
    case CommandMode::Startup:
        return "Startup";
    }
    // Reached when the value matches no enumerator, for example after a cast from a plain number.
    // The function therefore gives a printable text for such a value too and never a null pointer.
    return "unknown";
}

// The number follows in brackets, so a mode that prints as "unknown" can still be told apart by
// its value.
std::ostream& operator<<(std::ostream& out, CommandMode mode) {
    return out << ModeName(mode) << " (" << ModeNumber(mode) << ")";
}

} // namespace tessaline
