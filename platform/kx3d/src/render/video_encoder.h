// The video encoders behind the engine's recordings, in a module of their own that the engine
// loads on the first recording: the codec libraries and everything they bring are then never
// loaded by a program that records nothing, which is every program at its start.
#pragma once

#include <cstdint>

extern "C" {

// A recording's container and codec.
enum KxVideoKind : int32_t { KX_VIDEO_AVI_MJPEG = 0, KX_VIDEO_ASF_WMV2 = 1 };

// Opens an encoder writing `path` with frames of at most w x h at `fps`; the frames it takes
// are *outW x *outH (the sizes the codec wants). Null when it cannot start; a file it made is
// then removed.
void* KxVideo_Open(int32_t kind, const char* path, int32_t w, int32_t h, float fps,
                   int32_t* outW, int32_t* outH);
// Encodes a picture of w x h BGRA pixels as the frame at `pts` (in frames). False on failure.
bool KxVideo_Frame(void* encoder, const uint8_t* bgra, int32_t w, int32_t h, int64_t pts);
// Drains the encoder and writes the container's end; the file is closed either way. False when
// the file is not whole.
bool KxVideo_Finish(void* encoder);
// Frees the encoder, closing its file when still open.
void KxVideo_Free(void* encoder);

using KxVideoOpenFn = decltype(&KxVideo_Open);
using KxVideoFrameFn = decltype(&KxVideo_Frame);
using KxVideoFinishFn = decltype(&KxVideo_Finish);
using KxVideoFreeFn = decltype(&KxVideo_Free);
}
