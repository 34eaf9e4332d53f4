#include "libmaker/LibraryWriter.h"

#include "libmaker/Materials.h"
#include "libmaker/PartCatalogue.h"

#include <hostkit/Hostkit.h>
#include <kx3d/kx3d.h>
#include <texhandle/ktb_format.h>
#include <tlos/acp.h>
#include <tlos/atomic_file.h>

#include <QBuffer>
#include <QByteArray>
#include <QPainter>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>

namespace libmaker {

namespace fs = std::filesystem;

namespace {

// The PNG thumbnail the parts palette lays over its backdrop, and the picture in front of the
// model body, at the sizes the program's own saves give them.
constexpr int kThumbW = 100, kThumbH = 63;
// Rendered larger and shrunk, so edges come out smooth.
constexpr int kOversample = 4;

fs::path P(const std::string& utf8) { return fs::path(std::u8string(utf8.begin(), utf8.end())); }
std::string U8(const fs::path& p) {
    const std::u8string s = p.u8string();
    return std::string(s.begin(), s.end());
}

QByteArray Encoded(const QImage& img, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    img.save(&buffer, format);
    return bytes;
}

// Places the engine's camera on the current scene from the front left, a little above, framed
// on the whole model.
void FrameCamera(int w, int h, float heading, float tilt, float fill = 0.94f) {
    Kxi_SetClippingVolume(w, h, w, h, w, h, w, h);
    Kxi_SetScreenSize(3, w, h);
    const float t = tilt * float(M_PI) / 180, a = heading * float(M_PI) / 180;
    const KxVec3 dir{std::cos(t) * std::sin(a), std::cos(t) * std::cos(a), -std::sin(t)};
    const KxVec3 eye{-dir.x * 5000, -dir.y * 5000, -dir.z * 5000};
    Kxi_SetView(0, 0, &eye, &dir, 34, 0, 5000, nullptr);
    Kxi_ViewWholePerspective(1, 0, fill);
}

// A soft light from the right for the picture only, so the side away from the sun is not flat.
int32_t AddFillLight() {
    const int32_t fill = Kxi_CreateLight();
    KxLightRecord light{};
    for (int i = 0; i < 3; ++i) {
        light.diffuse[i] = 0.45f;
        light.ambient[i] = 0.1f;
    }
    light.direction[0] = -0.7f;
    light.direction[1] = 0.3f;
    light.direction[2] = -0.5f;
    light.attenuation[0] = 1;
    light.kind = 0;
    Kxi_SetLight(fill, &light, "fill");
    return fill;
}

bool Grab(QImage& out) {
    int32_t w = 0, h = 0, stride = 0;
    const uint8_t* px = nullptr;
    if (Kxi_Draw(3) < 0 || Kxi_GetDrawImage(3, &w, &h, &stride, &px) != 0 || !px)
        return false;
    out = QImage(px, w, h, stride, QImage::Format_RGB32).copy();
    return true;
}

// The model over the palette's parts background, for readers that take the file's picture.
QImage OverBackground(const QImage& cut) {
    QImage img(cut.size(), QImage::Format_RGB32);
    img.fill(QColor(246, 246, 244));
    QPainter p(&img);
    p.drawImage(0, 0, cut);
    return img;
}

// The engine's picture of the scene as a colour sample: the model drawn over the colour
// palette's background.
QImage Shrunk(const QImage& big, int w, int h) {
    return big.convertToFormat(QImage::Format_ARGB32_Premultiplied)
        .scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

class Writer {
public:
    Writer(const std::string& data, LibraryReport& r, std::string& e)
        : root_(P(data)), report_(r), error_(e) {}

    bool Parts();
    bool Textures();
    bool Colours();
    bool ColourFile(const ColourEntry& e, const fs::path& rel);
    bool Captions();
    void Tidy();

private:
    bool Put(const fs::path& rel, std::string_view bytes) {
        const fs::path full = root_ / rel;
        std::error_code ec;
        fs::create_directories(full.parent_path(), ec);
        // A link into the sources from an earlier build is replaced, never written through.
        if (fs::is_symlink(fs::symlink_status(full, ec)))
            fs::remove(full, ec);
        std::string why;
        if (!platform::WriteFileAtomic(U8(full), bytes, &why)) {
            error_ = "cannot write " + U8(full) + (why.empty() ? "" : ": " + why);
            return false;
        }
        Wrote(rel);
        return true;
    }
    void Wrote(const fs::path& rel) {
        const std::string s = U8(rel.lexically_normal());
        if (written_.insert(s).second)
            report_.files.push_back(s);
    }

    fs::path root_;
    LibraryReport& report_;
    std::string& error_;
    std::set<std::string> written_;
};

bool Writer::Parts() {
    for (const PartEntry& e : PartCatalogue()) {
        Kxi_Initialize();
        if (Kxi_InitDrawEx(0, 3, 0, 0, 1) != KX_OK) {
            Kxi_Terminate();
            error_ = "no drawing context for the part pictures";
            return false;
        }
        const int32_t part = BuildPart(e, 0);
        const QImage cut = [&] {
            const int32_t fill = AddFillLight();
            FrameCamera(kThumbW * kOversample, kThumbH * kOversample, 35, 22);
            QImage img = RenderCutOut(kThumbW * kOversample, kThumbH * kOversample);
            Kxi_DelLight(fill);
            return img.isNull() ? img : Shrunk(img, kThumbW, kThumbH);
        }();
        if (cut.isNull()) {
            Kxi_Terminate();
            error_ = "the engine drew no picture of " + e.name;
            return false;
        }
        const fs::path rel = fs::path("PARTS") / P(e.folder) / P(e.name + ".k3d");
        const fs::path full = root_ / rel;
        const QByteArray bmp = Encoded(OverBackground(cut).convertToFormat(QImage::Format_RGB888), "BMP");
        const QByteArray png = Encoded(cut.convertToFormat(QImage::Format_ARGB32), "PNG");
        if (!Put(rel, std::string_view(bmp.constData(), size_t(bmp.size())))) {
            Kxi_Terminate();
            return false;
        }
        // The engine keeps the picture in front of the body it writes; the thumbnail follows.
        const int32_t saved =
            Kxi_SaveFile(part, U8(full).c_str(), e.comment.c_str(), int32_t(bmp.size()), 0);
        Kxi_Terminate();
        const fs::path pngPath = root_ / "PARTS" / ".thumbnail.png";
        if (saved != KX_OK ||
            !platform::WriteFileAtomic(U8(pngPath), std::string_view(png.constData(), size_t(png.size()))) ||
            HKIT_SetPNGThumbImage(U8(full).c_str(), U8(pngPath).c_str(), 0) != 1) {
            std::error_code ec;
            fs::remove(pngPath, ec);
            error_ = "cannot write the part file " + U8(full);
            return false;
        }
        std::error_code ec;
        fs::remove(pngPath, ec);
        ++report_.parts;
        const std::string tab = e.folder.substr(0, e.folder.find('/', e.folder.find('/') + 1));
        ++report_.partsPerFolder[tab];
    }
    // The favourites folder the program saves into, present from the start.
    std::error_code ec;
    fs::create_directories(root_ / "PARTS" / "Zore" / "99MYPRTS", ec);
    return true;
}

// The attribute block behind a product texture's picture: what the catalogue lists it by and
// a family's preferred styles pick it by.
static std::string ProductAttributes(const TextureEntry& e) {
    ktb::BlockWriter w;
    w.AddString(ktb::kClassAttribute, ktb::TextTagName(ktb::kTextName), acp::Encode(e.name));
    w.AddString(ktb::kClassAttribute, ktb::TextTagName(ktb::kTextProductName), acp::Encode(e.name));
    w.AddString(ktb::kClassAttribute, ktb::TextTagName(ktb::kTextMaterial), acp::Encode(e.material));
    if (!e.style.empty())
        w.AddString(ktb::kClassAttribute, ktb::TextTagName(ktb::kTextStyle), acp::Encode(e.style));
    return w.Build(1);
}

bool Writer::Textures() {
    for (const TextureEntry& e : TextureCatalogue()) {
        const QByteArray bmp = Encoded(e.draw().convertToFormat(QImage::Format_RGB888), "BMP");
        std::string bytes(bmp.constData(), size_t(bmp.size()));
        if (!e.material.empty())
            bytes += ProductAttributes(e);
        if (!Put(fs::path("TEXTURE") / P(e.folder) / P(e.FileName()), bytes))
            return false;
        ++report_.textures;
    }
    std::error_code ec;
    fs::create_directories(root_ / "TEXTURE" / "99MYTX", ec);
    return true;
}

// A colour file: the ball of the colour as the engine draws it, on the palette's grey, with the
// colour record behind.
bool Writer::ColourFile(const ColourEntry& e, const fs::path& rel) {
    Kxi_Initialize();
    if (Kxi_InitDrawEx(0, 3, 0, 0, 1) != KX_OK) {
        Kxi_Terminate();
        error_ = "no drawing context for the colour samples";
        return false;
    }
    const int32_t part = Kxi_CreateChildParts(0);
    const int32_t model = Kxi_CreateModel();
    Kxi_AddModel(part, model);
    const int32_t colour = Kxi_CreateColor();
    Kxi_SetColor(colour, &e.info, e.name.c_str());
    const int32_t shape = Kxi_CreateShape(model, KX_SHAPE_SPHERE);
    const KxVec3 at{0, 0, 0}, rot{0, 0, 0}, size{1000, 1000, 1000};
    Kxi_SetShapeOffset(model, shape, &at, &rot, &size);
    Kxi_SetSphereParameter(model, shape, 24, 48, nullptr, nullptr, nullptr, nullptr, 0);
    Kxi_SetShapeColor(model, shape, colour);
    Kxi_FixShape(model, shape);
    AddFillLight();
    constexpr int kSide = 64;
    // The ball's bounding sphere is that of its box: fit the ball, not the box.
    FrameCamera(kSide * kOversample, kSide * kOversample, 35, 25, 1.45f);
    const QImage cut = RenderCutOut(kSide * kOversample, kSide * kOversample);
    Kxi_Terminate();
    if (cut.isNull()) {
        error_ = "the engine drew no sample of " + e.name;
        return false;
    }
    QImage sample(kSide, kSide, QImage::Format_RGB32);
    sample.fill(QColor(236, 236, 232));
    {
        QPainter p(&sample);
        p.drawImage(0, 0, Shrunk(cut, kSide, kSide));
    }
    const QByteArray bmp = Encoded(sample.convertToFormat(QImage::Format_RGB888), "BMP");
    if (!Put(rel, std::string_view(bmp.constData(), size_t(bmp.size()))))
        return false;
    if (Kxi_SaveColorFile(U8(root_ / rel).c_str(), int32_t(bmp.size()), &e.info,
                          e.name.c_str()) != KX_OK) {
        error_ = "cannot write the colour file " + U8(root_ / rel);
        return false;
    }
    return true;
}

bool Writer::Colours() {
    std::map<std::string, int> numbers;
    for (const ColourEntry& e : ColourCatalogue()) {
        char file[32];
        std::snprintf(file, sizeof file, "col%02d.qwc", ++numbers[e.folder]);
        if (!ColourFile(e, fs::path("COLOR") / P(e.folder) / file))
            return false;
        ++report_.colours;
    }
    std::error_code ec;
    fs::create_directories(root_ / "COLOR" / "99MYCOL", ec);
    // The program's colour for surfaces that have none of their own.
    return ColourFile(DefaultColour(), P(kDefaultColourFile));
}

bool Writer::Captions() {
    auto write = [&](const char* kind, const auto& captions) {
        for (const auto& [folder, caption] : captions) {
            // The palette reads the caption file in the system code page, one line.
            const std::string text = acp::Encode(caption) + "\r\n";
            if (!Put(fs::path(kind) / P(folder) / "tabname.txt", text))
                return false;
        }
        return true;
    };
    return write("PARTS", PartTabCaptions()) && write("TEXTURE", TextureTabCaptions()) &&
           write("COLOR", ColourTabCaptions());
}

// Takes away what an earlier run wrote and this one did not, and links into the sources whose
// files are gone, then records what this run wrote.
void Writer::Tidy() {
    std::error_code ec;
    const fs::path manifest = root_ / kManifestName;
    std::ifstream old(manifest);
    for (std::string line; std::getline(old, line);)
        if (!line.empty() && !written_.count(line) && line.find("..") == std::string::npos) {
            fs::remove(root_ / P(line), ec);
            // A folder left empty by it goes too: the palette shows every folder as a tab.
            for (fs::path up = P(line).parent_path(); up.has_parent_path();
                 up = up.parent_path())
                if (!fs::is_empty(root_ / up, ec) || ec || !fs::remove(root_ / up, ec))
                    break;
        }
    old.close();
    for (const char* kind : {"PARTS", "TEXTURE", "COLOR"}) {
        if (!fs::is_directory(root_ / kind, ec))
            continue;
        std::vector<fs::path> dangling;
        for (auto it = fs::recursive_directory_iterator(root_ / kind, ec);
             !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
            if (it->is_symlink(ec) && !fs::exists(it->path(), ec))
                dangling.push_back(it->path());
        for (const fs::path& p : dangling)
            fs::remove(p, ec);
    }
    std::string list;
    for (const std::string& f : report_.files)
        list += f + "\n";
    platform::WriteFileAtomic(U8(manifest), list);
}

} // namespace

QImage RenderCutOut(int w, int h) {
    QImage overWhite, overBlack;
    Kxi_SetBackColor(3, 0xFFFFFF);
    if (!Grab(overWhite))
        return {};
    Kxi_SetBackColor(3, 0x000000);
    if (!Grab(overBlack) || overBlack.size() != overWhite.size() || overWhite.width() != w ||
        overWhite.height() != h)
        return {};
    // Over white a pixel shows c + (1 - a) * 255, over black c: the two give the model's own
    // colour (premultiplied) and how much of the pixel it covers.
    QImage out(w, h, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < h; ++y) {
        const QRgb* white = reinterpret_cast<const QRgb*>(overWhite.constScanLine(y));
        const QRgb* black = reinterpret_cast<const QRgb*>(overBlack.constScanLine(y));
        QRgb* dst = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const int gap = ((qRed(white[x]) - qRed(black[x])) + (qGreen(white[x]) - qGreen(black[x])) +
                             (qBlue(white[x]) - qBlue(black[x]))) / 3;
            const int a = std::clamp(255 - gap, 0, 255);
            dst[x] = qRgba(std::min(qRed(black[x]), a), std::min(qGreen(black[x]), a),
                           std::min(qBlue(black[x]), a), a);
        }
    }
    return out;
}

bool WriteLibrary(const std::string& dataFolder, LibraryReport& report, std::string& error) {
    Writer w(dataFolder, report, error);
    if (!w.Parts() || !w.Textures() || !w.Colours() || !w.Captions())
        return false;
    w.Tidy();
    return true;
}

} // namespace libmaker
