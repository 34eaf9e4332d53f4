// The output folder's program-wide values in one object, kept for the whole run:
// Output().DimensionDecimals. Each group of values is declared beside what it belongs to;
// ResetOutputState() puts them all back to the values the program starts with.
#pragma once

#include "shell/MenuDecisions.h"
#include "shell/SubsystemState.h"

#include <cstdint>

namespace tessaline::QW_PRINT {
// The plan and elevation printing's values. Here rather than beside the printing's procedures
// (output/QW_PRINT_ortho.h): those bring the drawing library's headers, which not every user of
// the state has.
struct QwPrintOrthoValues {
    // Decimals of dimension texts, read with the print settings ("Others",
    // "ShowDimensionDecimals").
    int32_t DimensionDecimals = 0;
};
// The remembered print settings back to their defaults (new document, end of an exchange, ...).
void ResetOrthoPrintSettings();
} // namespace tessaline::QW_PRINT

namespace tessaline {

// The values that single source files keep to themselves (each file defines its type).
struct GuideValues;
namespace MainWindow {
struct PrintCommandValues;
} // namespace MainWindow
namespace ILUtil {
struct ArrangeValues;
} // namespace ILUtil
template <> void StateDeleter<GuideValues>::operator()(GuideValues* p) const;
template <>
void StateDeleter<MainWindow::PrintCommandValues>::operator()(
    MainWindow::PrintCommandValues* p) const;
template <> void StateDeleter<ILUtil::ArrangeValues>::operator()(ILUtil::ArrangeValues* p) const;

namespace ILUtil {
struct MaskedPerspectiveValues;
} // namespace ILUtil
namespace QW_PRINT {
struct RememberedPrintValues;
struct WireDialogValues;
} // namespace QW_PRINT
namespace QW_Thumb {
struct ThumbnailMaskValues;
} // namespace QW_Thumb
namespace QW_UICTL {
struct PrintViewImages;
} // namespace QW_UICTL
class OutPutRange;
template <>
void StateDeleter<ILUtil::MaskedPerspectiveValues>::operator()(
    ILUtil::MaskedPerspectiveValues* p) const;
template <>
void StateDeleter<QW_PRINT::RememberedPrintValues>::operator()(
    QW_PRINT::RememberedPrintValues* p) const;
template <>
void StateDeleter<QW_PRINT::WireDialogValues>::operator()(QW_PRINT::WireDialogValues* p) const;
template <>
void StateDeleter<QW_Thumb::ThumbnailMaskValues>::operator()(
    QW_Thumb::ThumbnailMaskValues* p) const;
template <>
void StateDeleter<QW_UICTL::PrintViewImages>::operator()(QW_UICTL::PrintViewImages* p) const;
template <> void StateDeleter<OutPutRange>::operator()(OutPutRange* p) const;

struct OutputState : QW_PRINT::QwPrintOrthoValues {
    // What the command mode last made of this folder's menu items, which they answer from.
    MenuDecisions ModeMenus;
    SubsystemState<GuideValues> Guide;
    SubsystemState<MainWindow::PrintCommandValues> PrintCommands;
    SubsystemState<ILUtil::ArrangeValues> Arrange;
    // What the perspective mask set aside.
    SubsystemState<ILUtil::MaskedPerspectiveValues> MaskedPerspective;
    SubsystemState<QW_PRINT::RememberedPrintValues> RememberedPrint;
    SubsystemState<QW_PRINT::WireDialogValues> WireDialog;
    SubsystemState<QW_Thumb::ThumbnailMaskValues> ThumbnailMask;
    SubsystemState<QW_UICTL::PrintViewImages> PrintViewImageSet; // the views of the last print
    SubsystemState<OutPutRange> OutputRangeEditor;
};

template <> void StateDeleter<OutputState>::operator()(OutputState* p) const;

inline OutputState& Output() {
    return FolderState<OutputState>::Get();
}
inline void ResetOutputState() {
    FolderState<OutputState>::Reset();
}

} // namespace tessaline
