// The parts record library the command channel hands layout records over with, bound by name
// at first use so the program starts without it. Each call answers -990 (no recorder or
// responder) when the library or the function is missing.
#pragma once

#include <cstdint>

namespace tessaline::CommandForm {
// Create the library's recorder and responder; false when the library or its object is missing.
bool TRZRecorder_Init();
bool TRZ3DInfoResponder_Init();
int32_t TRZRecorder_Term();
int32_t TRZ3DInfoResponder_Term();
int32_t TRZRecorder_BeginRecord();
int32_t TRZRecorder_EndRecord();
int32_t TRZRecorder_AddPartsInfo(int32_t partsIdx);
// The record's size (its first integer), or a negative code; `buffer` then belongs to the caller
// until TRZRecorder_ReleaseRecordData.
int32_t TRZRecorder_GetRecordData(uint8_t*& buffer);
int32_t TRZRecorder_ReleaseRecordData(uint8_t* buffer);
int32_t TRZ3DInfoResponder_BeginRecord();
int32_t TRZ3DInfoResponder_EndRecord();
int32_t TRZ3DInfoResponder_ParseRequestData(uint8_t* const* variable);
int32_t TRZ3DInfoResponder_ResponseProcessing();
int32_t TRZ3DInfoResponder_GetRecordData(uint8_t** variable);
int32_t TRZ3DInfoResponder_ReleaseRecordData(void* bufferOrVariable);
} // namespace tessaline::CommandForm
