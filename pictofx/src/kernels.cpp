/*
 * Dithers images by error diffusion, draws inverted Sobel edge maps and scatters pixels at random.
 * ErrorDiffuse, SobelEdges and RandomScatter check their input first and return false with the
 * destination untouched if it does not fit. SobelEdges and RandomScatter read pixels around the
 * one they write, so they clone a source that shares its buffer with dst. ErrorDiffuse works in
 * place because it passes each error on to pixels it has yet to visit.
 */
#include "kernels.h"

#include <algorithm>
#include <cmath>

namespace davuz::imgfx {

namespace {

// The offset of a neighbour from the current pixel and the share of the error it receives.
struct KernelEntry {
    int dx, dy;
    float w;
};

// The offsets point right in the same row or to the two rows below, so pixels already decided are
// not changed. Each divisor is the sum of its weights (48, 42 and 32), so the shares add up to 1.
// Another method gives an empty kernel, which ErrorDiffuse reports as failure.
std::vector<KernelEntry> Kernel(int method) {
    struct Raw {
        int dx, dy, w;
    };
    static const Raw jjn[] = {{1, 0, 7}, {2, 0, 5},  {-2, 1, 3}, {-1, 1, 5}, {0, 1, 7}, {1, 1, 5},
                              {2, 1, 3}, {-2, 2, 1}, {-1, 2, 3}, {0, 2, 5},  {1, 2, 3}, {2, 2, 1}};
    static const Raw stucki[] = {{1, 0, 8},  {2, 0, 4}, {-2, 1, 2}, {-1, 1, 4},
                                 {0, 1, 8},  {1, 1, 4}, {2, 1, 2},  {-2, 2, 1},
                                 {-1, 2, 2}, {0, 2, 4}, {1, 2, 2},  {2, 2, 1}};
    static const Raw sierra[] = {{1, 0, 5}, {2, 0, 3}, {-2, 1, 2}, {-1, 1, 4}, {0, 1, 5},
                                 {1, 1, 4}, {2, 1, 2}, {-1, 2, 2}, {0, 2, 3},  {1, 2, 2}};
    std::vector<KernelEntry> k;
    auto fill = [&](const auto& raw, float divisor) {
        for (const Raw& r : raw)
            k.push_back({r.dx, r.dy, float(r.w) / divisor});
    };
    switch (method) {
    case 0:
        fill(jjn, 48.0f);
        break;
    case 1:
        fill(stucki, 42.0f);
        break;
    case 2:
        fill(sierra, 32.0f);
        break;
    }
    return k;
}

// Does no bounds check; Sobel limits the coordinates before calling.
template <typename T> double At(const cv::Mat& m, int y, int x, int c) {
    return double(m.ptr<T>(y)[x * m.channels() + c]);
}

template <typename T> void Sobel(const cv::Mat& src, cv::Mat& dst, double scale) {
    const int rows = src.rows, cols = src.cols, ch = src.channels();
    for (int y = 0; y < rows; ++y) {
        // At the borders the edge pixel stands in for the missing neighbour.
        const int up = std::max(y - 1, 0), down = std::min(y + 1, rows - 1);
        T* out = dst.ptr<T>(y);
        for (int x = 0; x < cols; ++x) {
            const int left = std::max(x - 1, 0), right = std::min(x + 1, cols - 1);
            for (int c = 0; c < ch; ++c) {
                auto P = [&](int yy, int xx) { return At<T>(src, yy, xx, c); };
                const double gx = scale * ((P(up, right) + 2 * P(y, right) + P(down, right)) -
                                           (P(up, left) + 2 * P(y, left) + P(down, left)));
                const double gy = scale * ((P(down, left) + 2 * P(down, x) + P(down, right)) -
                                           (P(up, left) + 2 * P(up, x) + P(up, right)));
                // The strength is the mean of both gradients, and the output is inverted so that
                // flat areas are white: float gradients of 0.6 and -0.2 give 0.4 and are stored as
                // 0.6.
                const double e = 0.5 * (std::fabs(gx) + std::fabs(gy));
                if constexpr (std::is_same_v<T, float>)
                    out[x * ch + c] = float(1.0 - std::clamp(e, 0.0, 1.0));
                else
                    out[x * ch + c] = T(255 - int(std::clamp(e, 0.0, 255.0)));
            }
        }
    }
}

} // namespace

bool ErrorDiffuse(cv::Mat& img, int method, float threshold) {
    const std::vector<KernelEntry> k = Kernel(method);
    if (k.empty() || img.depth() != CV_32F)
        return false;
    const int ch = img.channels();
    for (int y = 0; y < img.rows; ++y) {
        float* row = img.ptr<float>(y);
        for (int x = 0; x < img.cols; ++x)
            for (int c = 0; c < ch; ++c) {
                const float old = row[x * ch + c];
                const float now = old < threshold ? 0.0f : 1.0f;
                row[x * ch + c] = now;
                // An old value of 0.7 becomes 1 with an error of 0.3, so under method 0 the pixel
                // to the right loses 0.3 * 7 / 48, about 0.044. Each channel diffuses separately.
                const float err = now - old;
                for (const KernelEntry& e : k) {
                    const int tx = x + e.dx, ty = y + e.dy;
                    // Shares that fall outside the image are dropped, not given to other
                    // neighbours.
                    if (tx < 0 || tx >= img.cols || ty < 0 || ty >= img.rows)
                        continue;
                    img.ptr<float>(ty)[tx * ch + c] -= err * e.w;
                }
            }
    }
    return true;
}

bool SobelEdges(const cv::Mat& srcIn, cv::Mat& dst, double scale) {
    if (!dst.empty() && (dst.size() != srcIn.size() || dst.channels() != srcIn.channels()))
        return false;
    if (srcIn.depth() != CV_8U && srcIn.depth() != CV_32F)
        return false;
    // Reads must see the original values also when dst is src.
    cv::Mat src = srcIn.data == dst.data ? srcIn.clone() : srcIn;
    // Keeps a buffer that already fits and allocates one for an empty dst or another depth.
    dst.create(src.size(), src.type());
    if (src.depth() == CV_32F)
        Sobel<float>(src, dst, scale);
    else
        Sobel<uint8_t>(src, dst, scale);
    return true;
}

bool RandomScatter(const cv::Mat& srcIn, cv::Mat& dst, double range, uint32_t seed) {
    const int type = srcIn.type();
    if (type != CV_32FC3 && type != CV_8UC3 && type != CV_8UC1)
        return false;
    if (!dst.empty() && dst.size() != srcIn.size())
        return false;
    cv::Mat src = srcIn.data == dst.data ? srcIn.clone() : srcIn;
    dst.create(src.size(), type);
    const int rows = dst.rows, cols = dst.cols;
    // The starting state depends only on the seed and the pixel count. The sum may wrap round to
    // 0, which is replaced before SetState.
    uint32_t low = seed + uint32_t(rows) * uint32_t(cols);
    DefaultRandomizer gen;
    gen.SetState(low ? low : 0xFFFFFFFFu);
    const double pi = std::acos(-1.0);
    const std::size_t pixelBytes = src.elemSize();
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < cols; ++x) {
            // Each pixel takes two draws, distance and then angle; changing their order or number
            // changes the pattern for a given seed.
            const double r = range * gen.Uniform(0, 1);
            const double theta = 2 * pi * gen.Uniform(0, 1);
            // The offset is truncated towards zero, so a distance below 1 leaves the pixel in
            // place. From x = 2, an offset of -5.5 becomes -5 and the result -3 is limited to
            // column 0.
            const int sx = std::clamp(x + int(std::cos(theta) * r), 0, cols - 1);
            const int sy = std::clamp(y + int(std::sin(theta) * r), 0, rows - 1);
            // Copying whole elements serves all three accepted types with the same code.
            std::memcpy(dst.ptr(y) + x * pixelBytes, src.ptr(sy) + sx * pixelBytes, pixelBytes);
        }
    return true;
}

cv::Mat DitherPlane(const cv::Mat& plane8) {
    cv::Mat f;
    plane8.convertTo(f, CV_32F, 1.0 / 255);
    // f holds only 0 and 1 afterwards, so the result contains just 0 and 255.
    ErrorDiffuse(f, 0, 0.5f);
    cv::Mat out;
    f.convertTo(out, CV_8U, 255);
    return out;
}

} // namespace davuz::imgfx
