#include "channel/PartsrecImports.h"

#include <partsrec/partsrec.h>
#include <tlos/dynlib.h>

namespace tessaline::CommandForm {

namespace {
constexpr int32_t kNoObject = -990;

template <typename Fn> Fn Bind(const char* name) {
    static platform::HMODULE lib = platform::LoadLibrary("Partsrec.dll");
    return lib ? reinterpret_cast<Fn>(platform::GetProcAddress(lib, name)) : nullptr;
}

// Binds `name` once and calls it, or answers -990 without it.
#define TL_PARTSREC_CALL(name, ...)                                                              \
    static auto fn = Bind<decltype(&::name)>(#name);                                             \
    return fn ? fn(__VA_ARGS__) : kNoObject
} // namespace

bool TRZRecorder_Init() {
    static auto fn = Bind<decltype(&::TRZRecorder_Init)>("TRZRecorder_Init");
    return fn && fn() != nullptr;
}

bool TRZ3DInfoResponder_Init() {
    static auto fn = Bind<decltype(&::TRZ3DInfoResponder_Init)>("TRZ3DInfoResponder_Init");
    return fn && fn() != nullptr;
}

int32_t TRZRecorder_Term() { TL_PARTSREC_CALL(TRZRecorder_Term); }
int32_t TRZ3DInfoResponder_Term() { TL_PARTSREC_CALL(TRZ3DInfoResponder_Term); }
int32_t TRZRecorder_BeginRecord() { TL_PARTSREC_CALL(TRZRecorder_BeginRecord); }
int32_t TRZRecorder_EndRecord() { TL_PARTSREC_CALL(TRZRecorder_EndRecord); }
int32_t TRZRecorder_AddPartsInfo(int32_t partsIdx) {
    TL_PARTSREC_CALL(TRZRecorder_AddPartsInfo, partsIdx);
}
int32_t TRZRecorder_GetRecordData(uint8_t*& buffer) {
    TL_PARTSREC_CALL(TRZRecorder_GetRecordData, buffer);
}
int32_t TRZRecorder_ReleaseRecordData(uint8_t* buffer) {
    TL_PARTSREC_CALL(TRZRecorder_ReleaseRecordData, buffer);
}
int32_t TRZ3DInfoResponder_BeginRecord() { TL_PARTSREC_CALL(TRZ3DInfoResponder_BeginRecord); }
int32_t TRZ3DInfoResponder_EndRecord() { TL_PARTSREC_CALL(TRZ3DInfoResponder_EndRecord); }
int32_t TRZ3DInfoResponder_ParseRequestData(uint8_t* const* variable) {
    TL_PARTSREC_CALL(TRZ3DInfoResponder_ParseRequestData, variable);
}
int32_t TRZ3DInfoResponder_ResponseProcessing() {
    TL_PARTSREC_CALL(TRZ3DInfoResponder_ResponseProcessing);
}
int32_t TRZ3DInfoResponder_GetRecordData(uint8_t** variable) {
    TL_PARTSREC_CALL(TRZ3DInfoResponder_GetRecordData, variable);
}
int32_t TRZ3DInfoResponder_ReleaseRecordData(void* bufferOrVariable) {
    TL_PARTSREC_CALL(TRZ3DInfoResponder_ReleaseRecordData, bufferOrVariable);
}

} // namespace tessaline::CommandForm
