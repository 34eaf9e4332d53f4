#include "lighting/Lit_MainForm2.h"

namespace tessaline::Lit_MainForm2 {
namespace {
bool viewReset = false;
}
// least form: the flag is kept, but no light dialog reads it yet. Owner: lighting/, the light
// dialog.
void setViewResetFlag(int16_t& flag) { viewReset = flag != 0; }
bool getViewResetFlag() { return viewReset; }
} // namespace tessaline::Lit_MainForm2
