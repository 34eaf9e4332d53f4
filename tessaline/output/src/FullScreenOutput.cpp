/*
 * Running the full-screen output clears the selection and does nothing else.
 */
#include "output/FullScreenOutput.h"

#include "parts/PRT_ALOC.h"

namespace tessaline::MainWindow {

void RunFullScreenOutput() {
    PRT_ALOC::ClearSelection();
}

} // namespace tessaline::MainWindow
