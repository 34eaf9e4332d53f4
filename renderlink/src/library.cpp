// The shared library is the core archive whole; this unit gives it a source of its own and holds
// the library's application object.
#include <cstdlib>
#include <ctime>

namespace {
// Constructed when the library is loaded: it seeds the run time's generator with the time.
struct CVD_LibApp {
    CVD_LibApp() { std::srand(static_cast<unsigned>(std::time(nullptr))); }
};
const CVD_LibApp theApp;
} // namespace
