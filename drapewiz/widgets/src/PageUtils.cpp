#include "drapewiz/PageUtils.h"

#include "tlos/registry.h"

#include <QDir>
#include <QFileInfo>

#include <cmath>
#include <cstring>

namespace drapewiz {

namespace {

constexpr double kSignificant = 0.0001;

double ReadDouble(platform::HKEY key, const char* name, double fallback) {
    double v = 0;
    platform::DWORD type = 0, size = sizeof v;
    if (platform::RegQueryValueEx(key, name, nullptr, &type, reinterpret_cast<platform::BYTE*>(&v),
                                  &size) != platform::ERROR_SUCCESS ||
        size != sizeof v)
        return fallback;
    return v;
}

int32_t ReadInt(platform::HKEY key, const char* name, int32_t fallback) {
    int32_t v = 0;
    platform::DWORD type = 0, size = sizeof v;
    if (platform::RegQueryValueEx(key, name, nullptr, &type, reinterpret_cast<platform::BYTE*>(&v),
                                  &size) != platform::ERROR_SUCCESS ||
        size != sizeof v)
        return fallback;
    return v;
}

std::string ReadText(platform::HKEY key, const char* name, const std::string& fallback) {
    char buffer[129] = {};
    platform::DWORD type = 0, size = 128;
    if (platform::RegQueryValueEx(key, name, nullptr, &type,
                                  reinterpret_cast<platform::BYTE*>(buffer),
                                  &size) != platform::ERROR_SUCCESS)
        return fallback;
    const std::string text(buffer, strnlen(buffer, 128));
    return text.empty() ? fallback : text;
}

} // namespace

void md3DConfig::Load(uintptr_t key) {
    *this = md3DConfig{};
    platform::HKEY sub{};
    if (platform::RegOpenKeyEx(platform::HKEY(key), "3DConfig", 0, platform::KEY_READ, &sub) !=
        platform::ERROR_SUCCESS)
        return;
    outerStyle = ReadText(sub, "OuterStyle", outerStyle);
    innerStyle = ReadText(sub, "InnerStyle", innerStyle);
    const std::pair<const char*, double*> doubles[] = {
        {"RoofSlope", &roofSlope},
        {"EavesOut", &eavesOut},
        {"EavesThick", &eavesThick},
        {"ParapetRisingEdge", &parapetRisingEdge},
        {"ParapetFallingEdge", &parapetFallingEdge},
        {"WallDivisionHeight", &wallDivisionHeight},
        {"MakuitaHeight", &makuitaHeight},
        {"FtoFHeight4F", &ftoF4},
        {"FtoCHeight4F", &ftoC4},
        {"FtoFHeight3F", &ftoF3},
        {"FtoCHeight3F", &ftoC3},
        {"FtoFHeight2F", &ftoF2},
        {"FtoCHeight2F", &ftoC2},
        {"FtoFHeight1F", &ftoF1},
        {"FtoCHeight1F", &ftoC1},
        {"FloorHeight1F", &floorHeight1},
        {"BaseHeight", &baseHeight},
        {"FtoFHeightB1F", &ftoFB1},
        {"FtoCHeightB1F", &ftoCB1},
        {"SlabHeightB1F", &slabHeightB1},
        {"WallThick", &wallThick}};
    for (const auto& [name, field] : doubles)
        *field = ReadDouble(sub, name, *field);
    const std::pair<const char*, int32_t*> ints[] = {{"EavesStyle", &eavesStyle},
                                                     {"AttachMakuita", &attachMakuita},
                                                     {"ShadowOuter", &shadowOuter},
                                                     {"ShadowInner", &shadowInner}};
    for (const auto& [name, field] : ints)
        *field = ReadInt(sub, name, *field);
    platform::RegCloseKey(sub);
}

std::vector<std::pair<double, double>> BuildResampleWeights(bool reduce, int n, int m) {
    std::vector<std::pair<double, double>> w(size_t(std::max(n, 0)));
    const double d = reduce ? n : m;
    int b = 0;
    for (int i = 0; i < n; ++i) {
        const int c = m + b;
        if (c > n) {
            w[size_t(i)] = {(n - b) / d, (c - n) / d};
            b = c - n;
        } else {
            const double w0 = reduce ? double(m) / n : 1.0;
            if (c == n) {
                w[size_t(i)] = {w0, -1.0};
                b = 0;
            } else {
                w[size_t(i)] = {w0, 0.0};
                b = c;
            }
        }
    }
    return w;
}

QImage ResampleBitmap(const QImage& source, int width, int height) {
    const int w = source.width(), h = source.height();
    if (source.isNull() || width <= 0 || height <= 0 || (width < w && height > h) ||
        (width > w && height < h))
        return {};
    const QImage src = source.convertToFormat(QImage::Format_RGB888);
    QImage out(width, height, QImage::Format_RGB888);
    const auto px = [&](int x, int y, int ch) {
        return double(src.constScanLine(std::min(y, h - 1))[std::min(x, w - 1) * 3 + ch]);
    };
    const auto significant = [](double v) { return v > kSignificant; };
    if (width > w || height > h) {
        const auto wx = BuildResampleWeights(false, width, w);
        const auto wy = BuildResampleWeights(false, height, h);
        int sy = 0;
        for (int ty = 0; ty < height; ++ty) {
            uchar* row = out.scanLine(ty);
            int sx = 0;
            for (int tx = 0; tx < width; ++tx) {
                for (int ch = 0; ch < 3; ++ch) {
                    double v = wx[tx].first * wy[ty].first * px(sx, sy, ch);
                    if (significant(wx[tx].second))
                        v += wx[tx].second * wy[ty].first * px(sx + 1, sy, ch);
                    if (significant(wy[ty].second))
                        v += wx[tx].first * wy[ty].second * px(sx, sy + 1, ch);
                    if (significant(wx[tx].second) && significant(wy[ty].second))
                        v += wx[tx].second * wy[ty].second * px(sx + 1, sy + 1, ch);
                    row[tx * 3 + ch] = uchar(std::clamp(int(v), 0, 255));
                }
                if (std::fabs(wx[tx].second) > kSignificant)
                    ++sx;
            }
            if (std::fabs(wy[ty].second) > kSignificant)
                ++sy;
        }
        return out;
    }
    const auto wx = BuildResampleWeights(true, w, width);
    const auto wy = BuildResampleWeights(true, h, height);
    std::vector<double> acc(size_t(width + 1) * size_t(height + 1) * 3, 0.0);
    const auto at = [&](int x, int y, int ch) -> double& {
        return acc[(size_t(y) * size_t(width + 1) + size_t(x)) * 3 + size_t(ch)];
    };
    int ty = 0;
    for (int y = 0; y < h && ty < height; ++y) {
        int tx = 0;
        for (int x = 0; x < w && tx < width; ++x) {
            for (int ch = 0; ch < 3; ++ch) {
                const double v = px(x, y, ch);
                if (significant(wx[x].first) && significant(wy[y].first))
                    at(tx, ty, ch) += wx[x].first * wy[y].first * v;
                if (significant(wx[x].second) && significant(wy[y].first))
                    at(tx + 1, ty, ch) += wx[x].second * wy[y].first * v;
                if (significant(wx[x].first) && significant(wy[y].second))
                    at(tx, ty + 1, ch) += wx[x].first * wy[y].second * v;
                if (significant(wx[x].second) && significant(wy[y].second))
                    at(tx + 1, ty + 1, ch) += wx[x].second * wy[y].second * v;
            }
            if (std::fabs(wx[x].second) > kSignificant)
                ++tx;
        }
        if (std::fabs(wy[y].second) > kSignificant)
            ++ty;
    }
    for (int y = 0; y < height; ++y) {
        uchar* row = out.scanLine(y);
        for (int x = 0; x < width; ++x)
            for (int ch = 0; ch < 3; ++ch)
                row[x * 3 + ch] = uchar(std::clamp(int(at(x, y, ch)), 0, 255));
    }
    return out;
}

bool DeleteFolderTree(const std::string& folder) {
    QDir dir(QString::fromStdString(folder));
    if (!dir.exists())
        return false;
    for (const QFileInfo& e : dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot |
                                                QDir::Hidden | QDir::System)) {
        if (e.isDir() && !e.isSymLink())
            DeleteFolderTree(e.absoluteFilePath().toStdString());
        else
            QFile::remove(e.absoluteFilePath());
    }
    QDir().rmdir(QString::fromStdString(folder));
    return true;
}

} // namespace drapewiz
