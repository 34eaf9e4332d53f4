// corelink_preview MODEL WIDTH HEIGHT: the turning preview of a part model, drawn by an engine of
// its own. The engine holds one scene per process, so the preview runs apart from its caller: a
// host program's scene, panes and session stay untouched however the preview starts or ends.
//
// Each line on standard input is a turn in degrees about the vertical axis; the answer on
// standard output is one frame: width and height as 32-bit integers, then the pixels top row
// first, 0xFFRRGGBB each. The end of input ends the drawing and the session.
// Exit codes: 0 after the end of input (or --help), 2 bad arguments (with a line on standard
// error), 3 no graphics, 4 unreadable model.
#include <kx3d/kx3d.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr int kNoGraphics = 3, kNoModel = 4;
// The product window's background colour, 0xBBGGRR.
constexpr int32_t kBackColor = 0xC8FFFF;

bool WriteFrame() {
    int32_t w = 0, h = 0, stride = 0;
    const uint8_t* pixels = nullptr;
    if (Kxi_GetDrawImage(3, &w, &h, &stride, &pixels) != 0 || !pixels || w < 1 || h < 1)
        return false;
    std::fwrite(&w, 4, 1, stdout);
    std::fwrite(&h, 4, 1, stdout);
    for (int32_t y = 0; y < h; ++y)
        std::fwrite(pixels + std::size_t(y) * std::size_t(stride), 4, std::size_t(w), stdout);
    return std::fflush(stdout) == 0;
}

int Run(const char* model, int width, int height) {
    Kxi_SetMessageSwitch(0);
    int32_t bw = 0, bh = 0, bits = 0, offset = 0;
    if (Kxi_GetBmpSize(model, &bw, &bh, &bits, &offset) != 0)
        offset = 0;
    if (Kxi_LoadFile(-1, model, nullptr, offset, nullptr) < 0)
        return kNoModel;
    if (Kxi_InitDrawEx(0, 3, 0, 0, 1) != 0)
        return kNoGraphics;
    Kxi_SetScreenSize(3, width, height);
    Kxi_SetBackColor(3, kBackColor);
    // A three-quarter view from a little above, the whole part in the frame.
    KxVec3 target{0, 0, 0};
    float tilt = 0, heading = 0, fov = 0, bank = 0, distance = 0;
    Kxi_GetView2(0, 0, &tilt, &heading, &target, &fov, &bank, &distance, nullptr);
    Kxi_SetView2(0, 0, 20, -60, &target, fov, 0, distance > 0 ? distance : 1000, nullptr);
    Kxi_ViewWholePerspective(0, 0, 0.9f);
    Kxi_GetView2(0, 0, &tilt, &heading, &target, &fov, &bank, &distance, nullptr);

    char line[64];
    while (std::fgets(line, sizeof line, stdin)) {
        const float turn = std::strtof(line, nullptr);
        Kxi_SetView2(0, 0, tilt, heading + turn, &target, fov, bank, distance, nullptr);
        if (Kxi_Draw(3) < 0 || !WriteFrame())
            return kNoGraphics;
    }
    return 0;
}

constexpr const char* kUsage =
    "usage: corelink_preview MODEL WIDTH HEIGHT\n"
    "Draws the turning preview of a part model: each line on standard input is a turn in\n"
    "degrees, each answer one frame on standard output.\n"
    "Tessaline starts it; it is not meant to be started by hand.\n";

} // namespace

int main(int argc, char** argv) {
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    const int width = argc == 4 ? std::atoi(argv[2]) : 0;
    const int height = argc == 4 ? std::atoi(argv[3]) : 0;
    if (width < 1 || height < 1 || width > 4096 || height > 4096) {
        std::fputs("corelink_preview: Tessaline starts this program for its part previews "
                   "(corelink_preview --help)\n",
                   stderr);
        return 2;
    }
    if (Kxi_Initialize() != 0)
        return kNoGraphics;
    const int rc = Run(argv[1], width, height);
    Kxi_TerminateDraw();
    Kxi_Terminate();
    return rc;
}
