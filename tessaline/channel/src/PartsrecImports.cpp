#include "channel/PartsrecImports.h"

#include <partsrec/partsrec.h>
#include <tlos/dynlib.h>

namespace tessaline::CommandForm {

namespace {
template <typename Fn> Fn Bind(const char* name) {
    static platform::HMODULE lib = platform::LoadLibrary("Partsrec.dll");
    return lib ? reinterpret_cast<Fn>(platform::GetProcAddress(lib, name)) : nullptr;
}
} // namespace

bool TRZRecorder_Init() {
    static auto fn = Bind<decltype(&::TRZRecorder_Init)>("TRZRecorder_Init");
    return fn && fn() != nullptr;
}

bool TRZ3DInfoResponder_Init() {
    static auto fn = Bind<decltype(&::TRZ3DInfoResponder_Init)>("TRZ3DInfoResponder_Init");
    return fn && fn() != nullptr;
}

} // namespace tessaline::CommandForm
