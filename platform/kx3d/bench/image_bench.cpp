// Reading pictures into the image cache, and drawing a room of textured boxes that share a few
// pictures (one upload each).
#include "../tests/image_files.h"
#include "kx3d/kx3d.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <map>

namespace {

std::string WritePicture(const std::string& name, const std::string& data) {
    const char* tmp = std::getenv("TMPDIR");
    std::string path = std::string(tmp && *tmp ? tmp : "/tmp") + "/kx3d_bench_" + name;
    std::ofstream(path, std::ios::binary).write(data.data(), (std::streamsize)data.size());
    return path;
}

kxtest::Picture Gradient(int w, int h) {
    kxtest::Picture p{w, h, std::vector<uint32_t>((size_t)w * h)};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            p.px[(size_t)y * w + x] =
                (uint32_t)((x & 0xFF) << 16 | (y & 0xFF) << 8 | ((x ^ y) & 0xFF));
    return p;
}

// The picture file of each kind, encoded once: the benchmark runs this function several times
// while it settles on an iteration count, and the GIF encoder alone takes seconds.
const std::string& PictureFile(int kind) {
    static std::map<int, std::string> made;
    if (auto it = made.find(kind); it != made.end())
        return it->second;
    const kxtest::Picture p = Gradient(1024, 1024);
    std::string data = kind == 0   ? kxtest::Bmp(p, kxtest::BmpKind::Rgb24)
                       : kind == 1 ? kxtest::Png(p)
                       : kind == 2 ? kxtest::Jpeg(p)
                                   : kxtest::Gif(p, false);
    return made[kind] = WritePicture("read" + std::to_string(kind), data);
}

// A 1024 x 1024 picture decoded from its file each time. A file that does not decode to its
// whole picture would time only the refusal, so each is checked once first.
void BM_ReadPicture(benchmark::State& state) {
    const std::string& path = PictureFile((int)state.range(0));
    Kxi_Initialize();
    int32_t w = 0, h = 0;
    if (Kxi_SetBackImage(path.c_str()) != 0 || Kxi_GetBackImageSize(&w, &h) != 0 || w != 1024 ||
        h != 1024) {
        state.SkipWithError("the picture does not decode to 1024 x 1024");
        Kxi_Terminate();
        return;
    }
    Kxi_ClearBackImage();
    for (auto _ : state) {
        int32_t t = Kxi_CreateTexture(path.c_str());
        benchmark::DoNotOptimize(Kxi_GetImageIndex(t));
        Kxi_DeleteTexture(t);
        Kxi_ClearUnloadedTexture(0); // frees the picture, so the next round reads it again
    }
    Kxi_Terminate();
    state.SetLabel(state.range(0) == 0   ? "bmp"
                   : state.range(0) == 1 ? "png"
                   : state.range(0) == 2 ? "jpeg"
                                         : "gif");
}
BENCHMARK(BM_ReadPicture)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

void BM_DrawTexturedRoom(benchmark::State& state) {
    Kxi_Initialize();
    Kxi_SetUnit(KX_UNIT_MM);
    if (Kxi_InitDrawEx(0, 3, 0, 0, 1) != 0) {
        state.SkipWithError("no OpenGL context");
        return;
    }
    Kxi_SetScreenSize(3, 1280, 720);
    int32_t textures[8];
    for (int i = 0; i < 8; ++i) {
        std::string path =
            WritePicture("room" + std::to_string(i) + ".png", kxtest::Png(Gradient(512 + i, 512)));
        textures[i] = Kxi_CreateTexture(path.c_str());
        Kxi_SetTextureInfo(textures[i], 3, 0, 2, 2, 1 + (i % 3) * 2, 0, 0);
    }
    for (int i = 0; i < 200; ++i) {
        int32_t p = Kxi_CreateChildParts(0);
        int32_t m = Kxi_CreateModel();
        Kxi_AddModel(p, m);
        int32_t s = Kxi_CreateShape(m, KX_SHAPE_BOX);
        KxVec3 pos{-3500 + (i % 20) * 350.0f, -2500 + (i / 20) * 500.0f, 0}, rot{0, 0, 0},
            size{300, 300, 300};
        Kxi_SetShapeOffset(m, s, &pos, &rot, &size);
        Kxi_SetShapeTexture(m, s, textures[i % 8]);
        Kxi_CalcShapeTexture(m, s);
    }
    KxVec3 eye{-3800, -2800, 1600}, dir{0.7f, 0.6f, -0.2f};
    Kxi_SetView(0, 0, &eye, &dir, 80, 0, 5000, nullptr);
    Kxi_Draw(3); // the first draw uploads meshes and pictures
    for (auto _ : state)
        benchmark::DoNotOptimize(Kxi_Draw(3));
    Kxi_TerminateDraw();
    Kxi_Terminate();
}
BENCHMARK(BM_DrawTexturedRoom)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
