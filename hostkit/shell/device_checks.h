// The graphics facts behind the environment checks, and the arithmetic that turns them into the
// checks' answers. The facts come from this machine's OpenGL driver through a context made for the
// query alone; tests hand the arithmetic facts of their own.
#pragma once

#include <hostkit/Hostkit.h>

#include <cstdint>
#include <string>
#include <vector>

namespace hostkit {

struct DeviceFacts {
    bool adapter = false;  // a context could be made
    std::string renderer;  // GL_RENDERER
    int64_t memoryKB = -1; // the driver's total video memory, -1 when it does not tell
    int glMajor = 0, glMinor = 0;
    // 1×1 textures of R32F, RG32F, R16F, RG16F could be made, in that order.
    bool floatTexture[4] = {false, false, false, false};
    // Sample counts that RGBA8, RGB565 or RGB5_A1 render buffers support.
    std::vector<int> samples;
};

// Asks the driver. Formats and samples are asked only when wanted, since each costs objects.
DeviceFacts QueryDevice(bool formats, bool samples);

// The pixel shader generation the GL version stands for: 4 from 3.3, 3 from 2.1, 2 for 2.0.
int ShaderMajor(const DeviceFacts& facts);
// The device check of graphics library code `code`: only code 3 asks the device.
int32_t DeviceCheck(const DeviceFacts& facts, int32_t code, int shaderMajor, bool formatCheck);
// 0 without multisampling, else 3 for 2-4 samples, 2 for 5-8, 1 for 9-16: the best one offered.
int32_t MultiSampleLevel(const DeviceFacts& facts);
int32_t ConformEx(const DeviceFacts& facts, int32_t code, uint32_t flags);
// Whether section of folder + "glspec.ini" lists the chip: a "ChipType" entry whose value the
// chip type holds. Entries over 255 bytes are skipped.
bool ChipListed(const std::string& folder, const char* section, const std::string& chip);
// The record of EnvChk_GetGLSpec from facts; chip type into chip (260 bytes).
void GLSpecFromFacts(const DeviceFacts& facts, const std::string& folder, int32_t antiAlias,
                     GLSpecRecord& record, char* chip);

} // namespace hostkit
