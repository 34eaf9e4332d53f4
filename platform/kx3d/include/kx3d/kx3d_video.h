/* What a video recording holds (Kxi_BeginAVIRecording and its twins in kx3d_draw.h). The codecs
 * take even sizes (AVI widths a multiple of 4): a size they cannot take is recorded at the next
 * smaller one, the recording still opens (0), Kxi_GetLastReturnCode answers
 * KX_VIDEO_SIZE_ADJUSTED (else KX_OK) and Kxi_GetRecordingSize gives the size written. */
#pragma once

#include "kx3d/kx3d.h"

enum { KX_VIDEO_SIZE_ADJUSTED = 1 };
KXAPI int32_t Kxi_GetRecordingSize(int32_t handle, int32_t* width, int32_t* height);
