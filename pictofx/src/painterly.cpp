// The painterly effects of a filtering session: hatched line drawing, water colour, oil paint.
#include "adjust.h"
#include "guard.h"
#include "kernels.h"
#include "layers.h"
#include "pictofx/pictofx.h"
#include "session.h"

#include <opencv2/imgproc.hpp>

#include <array>
#include <cmath>

using namespace davuz::imgfx;

namespace {

Session& S() {
    return CurrentSession();
}

// Used as a scatter seed, so repeated runs on the same picture differ slightly.
uint32_t Tick() {
    return uint32_t(cv::getTickCount());
}

// A negative value turns into a huge unsigned one and fails the upper test: -1 becomes 4294967295.
bool InRange(int32_t v, uint32_t lo, uint32_t hi) {
    return uint32_t(v) >= lo && uint32_t(v) <= hi;
}

// The composite, running the composition first when there is none. status is non-zero when the
// composition ran and failed.
std::optional<cv::Mat> Composite(int32_t& status) {
    status = KXIL_OK;
    if (auto c = Typed(S().result, key::kComposite, CV_8UC3))
        return c;
    status = Compose();
    if (status != KXIL_OK)
        return std::nullopt;
    return Typed(S().result, key::kComposite, CV_8UC3);
}

cv::Mat White(const cv::Size& size) {
    return cv::Mat(size, CV_8UC3, cv::Scalar::all(255));
}

cv::Mat Grey(const cv::Mat& bgr) {
    cv::Mat g;
    cv::cvtColor(bgr, g, cv::COLOR_BGR2GRAY);
    return g;
}

// White is neutral and anything darker darkens: 128 times 128 gives 64.
cv::Mat Product(const cv::Mat& a, const cv::Mat& b) {
    cv::Mat out;
    cv::multiply(a, b, out, 1.0 / 255);
    return out;
}

cv::Mat Scatter(const cv::Mat& img, double range, uint32_t seed) {
    cv::Mat out;
    RandomScatter(img, out, range, seed);
    return out;
}

// Draws a line through the centre of a kernel and averages along it. The kernel is built at about
// twice the size and then halved: length 10 at angle 0 gives 21 x 1, reduced to 11 x 1, so the
// blur spans 11 pixels.
cv::Mat MotionBlur(const cv::Mat& img, int length, double phi) {
    if (length == 0)
        return img.clone();
    const int kw = int(std::ceil(std::fabs(2 * length * std::cos(phi)) + 1));
    const int kh = int(std::ceil(std::fabs(2 * length * std::sin(phi)) + 1));
    cv::Mat kernel = cv::Mat::zeros(kh, kw, CV_32F);
    const cv::Point2d c((kw - 1) / 2.0, (kh - 1) / 2.0);
    const cv::Point2d d(length * std::cos(phi), length * std::sin(phi));
    cv::line(kernel, cv::Point(int(std::lround(c.x - d.x)), int(std::lround(c.y - d.y))),
             cv::Point(int(std::lround(c.x + d.x)), int(std::lround(c.y + d.y))), cv::Scalar(1.0),
             1, cv::LINE_8);
    cv::Mat half;
    cv::resize(kernel, half, cv::Size(std::max((kw + 1) / 2, 1), std::max((kh + 1) / 2, 1)), 0, 0,
               cv::INTER_AREA);
    if (cv::sum(half)[0] <= 0)
        return img.clone();
    // Weights that add up to 1 keep the brightness. The check above keeps an all-zero kernel from
    // being scaled.
    cv::normalize(half, half, 1.0, 0.0, cv::NORM_L1);
    cv::Mat out;
    cv::filter2D(img, out, -1, half);
    return out;
}

void StoreFinished(const cv::Mat& out, const cv::Mat& alpha3) {
    if (StoreTyped(S().result, key::kPainted, out, CV_8UC3) &&
        StoreTyped(S().source, key::kFinished, out, CV_8UC3))
        StoreTyped(S().source, key::kFinishedAlpha, alpha3, CV_8UC3);
}

// Turns the picture's tones into scattered dots, smears them along the angle and multiplies the
// result with itself to deepen the strokes. The arguments are tested first, so a bad one fails
// before any composition is run.
int32_t LineDrawing(int32_t angle, int32_t length, int32_t repeat, int32_t toneArg,
                    int32_t noiseArg, int32_t cross) {
    if (!InRange(length, 1, 64) || !InRange(repeat, 0, 16) || !InRange(toneArg, 0, 16) ||
        !InRange(noiseArg, 0, 16))
        return KXIL_E_ARGUMENT;
    int32_t status;
    auto composite = Composite(status);
    if (status != KXIL_OK)
        return status;
    if (!composite)
        return KXIL_E_INPUT;
    if (composite->empty())
        return KXIL_OK;
    const double pi = std::acos(-1.0);
    const double theta = double(angle % 360) / 360.0 * 2 * pi;
    // Tone sets how dark the grey plane may get: tone 4 gives 191.25, so black is lifted to 191
    // and white stays 255. Tone 0 lifts everything to white.
    const double lo = (1 - toneArg / 16.0) * 255;
    const double noise = noiseArg / 16.0 * 4;

    const cv::Mat colour = AdjustHls8(*composite, 0, 0, 0.1);
    cv::Mat tone;
    Grey(*composite).convertTo(tone, CV_8U, (255 - lo) / 255, lo);
    cv::Mat dots = Scatter(DitherPlane(tone), 1.5, Tick());
    // Inverted because the dots are dark where the picture is dark, while the mask must be high
    // there to let the colour through.
    cv::Mat strokes = cv::Scalar::all(255) - dots;
    cv::Mat paper = White(composite->size());
    Mix(paper, colour, strokes);
    cv::Mat hatch = MotionBlur(paper, length, theta);
    // Each side comes out as 1 or 2. At 30 degrees sine and cosine both round up to 1, giving 2 x
    // 2; at 225 degrees both round to 0, giving 1 x 1.
    const int bw = int(std::trunc(std::fabs(std::ceil(std::sin(theta))) + 1));
    const int bh = int(std::trunc(std::fabs(std::ceil(std::cos(theta))) + 1));
    cv::boxFilter(hatch, hatch, -1, cv::Size(bw, bh));
    cv::Mat out = hatch.clone();
    // Multiplies by the same hatch each time: a value of 200 becomes 157, then 123. Zero repeats
    // leave the hatch as it is.
    for (int i = 0; i < repeat; ++i)
        out = Product(out, hatch);
    if (noise > 0) {
        out = Scatter(out, noise + 0.5, Tick());
        cv::medianBlur(out, out, 3);
    }
    if (cross > 0) {
        const int l2 = int(std::trunc(std::max(length / 2.0, 1.0)));
        cv::Mat lines;
        SobelEdges(*composite, lines, 1.0);
        // SobelEdges returns dark edges on white, so this inversion makes the edges high. The next
        // step squeezes the range to about 128..255, which keeps flat areas at half weight instead
        // of removing them.
        cv::Mat g = cv::Scalar::all(255) - Grey(lines);
        g.convertTo(g, CV_8U, 127.5 / 255, 127.5);
        cv::Mat crossPaper = White(composite->size());
        Mix(crossPaper, *composite, g);
        crossPaper = Scatter(crossPaper, 4.0, Tick());
        // Laid at a right angle to the main strokes, with half their length but at least 1.
        cv::Mat crossHatch = MotionBlur(crossPaper, l2, theta + pi / 2);
        cv::boxFilter(crossHatch, crossHatch, -1, cv::Size(2, 2));
        for (int i = 0; i < cross; ++i)
            out = Product(out, crossHatch);
    }
    StoreFinished(out, cv::Mat(0, 0, CV_8UC3));
    return KXIL_OK;
}

// Multiplies a lightened picture by two washes: one broad and flat with faint edges, one softer
// that carries finer edges. The lightening comes first to make up for the darkening of five
// multiplications.
int32_t WaterColour(int32_t level, int32_t a, int32_t b) {
    if (!InRange(level, 1, 7) || !InRange(a, 0, 64) || !InRange(b, 0, 64))
        return KXIL_E_ARGUMENT;
    int32_t status;
    auto composite = Composite(status);
    if (status != KXIL_OK)
        return status;
    if (!composite || composite->empty())
        return KXIL_E_INPUT;
    const cv::Mat& pic = *composite;
    const cv::Mat mask =
        Typed(S().source, key::kInvertedMask, CV_8UC3).value_or(cv::Mat(0, 0, CV_8UC3));

    // Two crossing rectangles make a square without its corners, and the two lines below make a
    // plus; both act as rough discs.
    cv::Mat k5 = cv::Mat::zeros(5, 5, CV_8U);
    cv::rectangle(k5, cv::Point(0, 1), cv::Point(4, 3), cv::Scalar(255), cv::FILLED);
    cv::rectangle(k5, cv::Point(1, 0), cv::Point(3, 4), cv::Scalar(255), cv::FILLED);
    cv::Mat k3 = cv::Mat::zeros(3, 3, CV_8U);
    cv::line(k3, cv::Point(0, 1), cv::Point(2, 1), cv::Scalar(255));
    cv::line(k3, cv::Point(1, 0), cv::Point(1, 2), cv::Scalar(255));
    auto dilate = [](const cv::Mat& src, const cv::Mat& k, int iterations) {
        cv::Mat out;
        cv::dilate(src, out, k, cv::Point(-1, -1), iterations, cv::BORDER_REPLICATE);
        return out;
    };
    auto box3 = [](const cv::Mat& src) {
        cv::Mat out;
        cv::boxFilter(src, out, -1, cv::Size(3, 3), cv::Point(-1, -1), true, cv::BORDER_REPLICATE);
        return out;
    };
    auto median = [](const cv::Mat& src, int k) {
        cv::Mat out;
        cv::medianBlur(src, out, k);
        return out;
    };

    cv::Mat t;
    pic.convertTo(t, CV_32FC3, 1.0 / 255);
    // Black is raised to 16/255 first, because a power of 0 stays 0 and would never lighten. At
    // level 1 the exponent is 1/1.5 and black ends near 40; at level 7 it is 1/4.5.
    t = t * (1 - 16.0 / 255) + cv::Scalar::all(16.0 / 255);
    cv::pow(t, 1 / (0.5 * (level - 1) + 1.5), t);
    cv::Mat light;
    t.convertTo(light, CV_8UC3, 255);

    cv::Mat e;
    SobelEdges(pic, e, 8.0);
    cv::Mat m = cv::Scalar::all(255) - Grey(e);
    // Caps the edge mask at a third of full weight before it is widened and smoothed, so the first
    // wash stays pale.
    m = cv::min(m, 85);
    m = median(box3(dilate(dilate(m, k5, 1), k3, 1)), 3);
    cv::Mat washA = White(pic.size());
    Mix(washA, pic, m);
    // Dilating and then eroding by the same count closes dark details smaller than the reach while
    // larger shapes keep their size. Level 1 would mean no iterations and is skipped.
    if (level - 1 > 0) {
        washA = dilate(washA, k3, level - 1);
        cv::erode(washA, washA, k3, cv::Point(-1, -1), level - 1, cv::BORDER_REPLICATE);
    }
    // The integer division keeps the size odd, as medianBlur requires: 9 at level 1, 13 at level
    // 4, 15 at level 7.
    washA = median(washA, (level / 2) * 2 + 9);

    cv::Mat smooth;
    cv::GaussianBlur(pic, smooth, cv::Size(3, 3), 0);
    SobelEdges(smooth, e, 0.5);
    cv::Mat mb = cv::Scalar::all(255) - Grey(e);
    cv::Mat washB = White(pic.size());
    Mix(washB, pic, mb);
    washB = box3(washB);

    cv::Mat out = light;
    for (int i = 0; i < 3; ++i)
        out = Product(washA, out);
    for (int i = 0; i < 2; ++i)
        out = Product(washB, out);
    out = median(out, 3);
    StoreFinished(out, mask);
    return KXIL_OK;
}

// Replaces each channel value by a mean over an r x r window that strongly favours the most
// frequent values, which flattens the picture into patches.
int32_t Oilify(int32_t r, double exponent) {
    if (!InRange(r, 1, 256) || !(exponent >= 1.0))
        return KXIL_E_ARGUMENT;
    int32_t status;
    auto composite = Composite(status);
    if (status != KXIL_OK || !composite)
        return status;
    if (composite->empty())
        return KXIL_OK;
    cv::Mat f;
    composite->convertTo(f, CV_32FC3, 1.0 / 255);
    cv::Mat adjusted = f.clone();
    AdjustHueLightnessSaturation(f, adjusted, 0, 0, 0.1);
    // The replicated border lets the window run past the picture's edge without bounds checks.
    cv::copyMakeBorder(adjusted, adjusted, r, r, r, r, cv::BORDER_REPLICATE);
    cv::Mat ext;
    adjusted.convertTo(ext, CV_8UC3, 255);

    // off places the window around the pixel: r = 5 gives 3, which covers source columns x - 2 to
    // x + 2. An even r reaches one further to the left: r = 4 covers x - 2 to x + 1.
    const int rows = composite->rows, cols = composite->cols, off = r - r / 2;
    cv::Mat out(rows, cols, CV_8UC3);
    std::array<double, 256> weightOf{};
    for (int y = 0; y < rows; ++y) {
        // A window slides along the row: one column leaves and one enters at each step.
        std::array<std::array<int, 256>, 3> hist{};
        auto column = [&](int x, int delta) {
            for (int wy = 0; wy < r; ++wy) {
                const uint8_t* p = ext.ptr<uint8_t>(y + off + wy) + 3 * x;
                for (int c = 0; c < 3; ++c)
                    hist[c][p[c]] += delta;
            }
        };
        for (int wx = 0; wx < r; ++wx)
            column(off + wx, 1);
        for (int x = 0; x < cols; ++x) {
            if (x > 0) {
                // With r = 5 and x = 1, column 3 leaves and column 8 enters. Each must be removed
                // and added exactly once, or the counts drift along the rest of the row.
                column(x - 1 + off, -1);
                column(x - 1 + off + r, 1);
            }
            for (int c = 0; c < 3; ++c) {
                const int peak = *std::max_element(hist[c].begin(), hist[c].end());
                double sum = 0, weighted = 0;
                if (peak != 0)
                    for (int k = 0; k < 256; ++k) {
                        if (!hist[c][k])
                            continue;
                        // The eighth power makes rarer values almost vanish: half the peak count
                        // weighs 1/256. With 100 seen 20 times and 200 seen 10 times, the mean is
                        // 100.39, stored as 100.
                        weightOf[k] = std::pow(double(hist[c][k]) / peak, 8);
                        sum += weightOf[k];
                        weighted += k * weightOf[k];
                    }
                out.ptr<uint8_t>(y)[3 * x + c] = sum == 0 ? 255 : uint8_t(weighted / sum);
            }
        }
    }
    StoreUntyped(S().result, key::kPainted, out);
    return KXIL_OK;
}

} // namespace

extern "C" {

int32_t KXIL_LineDrawing(int32_t angle, int32_t length, int32_t repeat, int32_t tone, int32_t noise,
                         int32_t crossHatch) {
    // The lambda runs inside Guarded so that OpenCV exceptions become a status code instead of
    // crossing the C interface.
    return Guarded([&] { return LineDrawing(angle, length, repeat, tone, noise, crossHatch); },
                   KXIL_E_LIBRARY, KXIL_E_OTHER);
}

int32_t KXIL_WaterColorPaint(int32_t level, int32_t a, int32_t b) {
    return Guarded([&] { return WaterColour(level, a, b); }, KXIL_E_LIBRARY, KXIL_E_OTHER);
}

int32_t KXIL_Oilify(int32_t radius, double exponent, int32_t) {
    return Guarded([&] { return Oilify(radius, exponent); }, KXIL_E_LIBRARY, KXIL_E_OTHER);
}

} // extern "C"
