/*
 * Gives the dialogs their common tools: path splitting, registry access, bitmap decoding and
 * shrinking, model comments and a few widget settings. Bitmaps travel as a packed block, that is
 * header, colour table and pixels without the 14-byte file header. ReadBitmapFile yields such a
 * block, the Packed functions read its fields, and MakeThumbnail puts a file header back, decodes
 * the picture and shrinks it with FitIntoBox and StretchKeepingDark.
 */
#include "dlgkit/helpers.h"

#include "dlgkit/zrd_reader.h"

#include <kx3d/kx3d.h>
#include <tlos/acp.h>
#include <tlos/paths.h>
#include <tlos/registry.h>
#include <tlos/run_folders.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontMetrics>
#include <QIODevice>
#include <QImageReader>
#include <QPainter>
#include <QPalette>
#include <QStandardPaths>
#include <QWidget>

#include <algorithm>
#include <cstring>
#include <vector>

namespace dlgkit {

namespace {
// Index of the last separator that has a character after it, or -1.
int LastInnerSeparator(const QString& path) {
    for (int i = int(path.size()) - 2; i >= 0; --i)
        if (IsSeparator(path[i]))
            return i;
    return -1;
}

// Reads the low byte first: 2C 01 00 00 gives 300. A field beyond the end reads as 0, so callers
// can ask for fields of a short block without a length check of their own.
uint32_t U32(const QByteArray& b, int at) {
    if (at + 4 > b.size())
        return 0;
    const auto* p = reinterpret_cast<const uint8_t*>(b.constData()) + at;
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint16_t U16(const QByteArray& b, int at) {
    if (at + 2 > b.size())
        return 0;
    const auto* p = reinterpret_cast<const uint8_t*>(b.constData()) + at;
    return uint16_t(p[0] | p[1] << 8);
}
bool IsCoreHeader(const QByteArray& dib) {
    // 12 is the size of a BITMAPCOREHEADER, whose width and height are 16 bits wide and whose
    // palette entries take three bytes. Other sizes are read with the BITMAPINFOHEADER layout.
    return U32(dib, 0) == 12;
}
} // namespace

bool IsSeparator(QChar c) {
    return c == u'\\' || c == u'/';
}

QString GetFileName(const QString& path) {
    // The last separator followed by a character; with a trailing separator the one before it.
    int end = int(path.size());
    int cut = -1;
    for (int i = end - 1; i >= 0; --i) {
        if (IsSeparator(path[i]) && i + 1 < end) {
            cut = i;
            break;
        }
    }
    return cut < 0 ? path : path.mid(cut + 1);
}

QString GetFileTitle(const QString& path) {
    const QString name = GetFileName(path);
    const int dot = int(name.lastIndexOf(u'.'));
    return dot < 0 ? name : name.left(dot);
}

// A trailing separator is passed over, so "/a/b/" gives "/a". A path without a separator comes
// back whole, where SplitPath would give an empty folder.
QString GetFolder(const QString& path) {
    const int cut = LastInnerSeparator(path);
    return cut < 0 ? path : path.left(cut);
}

QString GetExtension(const QString& path) {
    const QString name = GetFileName(path);
    const int dot = int(name.lastIndexOf(u'.'));
    return dot < 0 ? QString() : name.mid(dot);
}

QString WithTrailingSeparator(const QString& folder) {
    if (!folder.isEmpty() && IsSeparator(folder.back()))
        return folder;
    return folder + u'/';
}

QString WithoutTrailingSeparator(const QString& folder) {
    if (!folder.isEmpty() && IsSeparator(folder.back()))
        return folder.left(folder.size() - 1);
    return folder;
}

void AddSeparator(QString& folder) {
    folder = WithTrailingSeparator(folder);
}

// "/p/doorL.zrd" gives folder "/p", name "doorL.zrd", title "doorL" and ext "ZRD". Here a trailing
// separator does count: "/p/q/" has the folder "/p/q" and an empty name.
SplitPathParts SplitPath(const QString& path) {
    SplitPathParts p;
    int cut = -1;
    for (int i = int(path.size()) - 1; i >= 0; --i)
        if (IsSeparator(path[i])) {
            cut = i;
            break;
        }
    p.name = cut < 0 ? path : path.mid(cut + 1);
    p.folder = cut < 0 ? QString() : path.left(cut);
    const int dot = int(p.name.lastIndexOf(u'.'));
    p.title = dot < 0 ? p.name : p.name.left(dot);
    p.ext = dot < 0 ? QString() : p.name.mid(dot + 1).toUpper();
    return p;
}

int SideOfTitle(const QString& title) {
    if (title.isEmpty())
        return 0;
    const QChar c = title.back();
    if (c == u'L' || c == u'l')
        return 1;
    if (c == u'R' || c == u'r')
        return 2;
    return 0;
}

int GetPartnerFile(const QString& path, QString& partner) {
    const SplitPathParts p = SplitPath(path);
    const int side = SideOfTitle(p.title);
    // Set before the first return, so that on 0 the caller holds the input path itself.
    partner = path;
    if (side == 0)
        return 0;
    // "/p/doorL.zrd" asks for "/p/doorR.ZRD"; the upper-case extension is why the case must be
    // resolved next.
    const QString candidate = p.folder + u'/' + p.title.left(p.title.size() - 1) +
                              (side == 1 ? QStringLiteral("R.") : QStringLiteral("L.")) + p.ext;
    // Windows names match in any case: the partner is found as it lies on disk.
    const QString onDisk =
        QString::fromStdString(platform::ResolveCase(candidate.toStdString()));
    if (QFileInfo::exists(onDisk) && QFileInfo(onDisk).isFile()) {
        partner = onDisk;
        return 1;
    }
    return 0;
}

bool FileExists(const QString& path) {
    return !path.isEmpty() && QFileInfo::exists(path);
}

// Returns the flag itself on success, and the caller must then close the key in out with
// RegCloseKey. On failure out is untouched; a flag of 0 fails without asking the registry.
int RegOpenSubKeyRead(uint32_t key, const QString& subKey, uint32_t& out, int flag) {
    if (!flag)
        return 0;
    platform::HKEY h = 0;
    if (platform::RegOpenKeyEx(key, subKey.toUtf8().constData(), 0, platform::KEY_QUERY_VALUE,
                               &h) != platform::ERROR_SUCCESS)
        return 0;
    out = h;
    return flag;
}

int32_t RegReadDword(uint32_t key, const QString& name, int32_t def, int flag) {
    if (!flag)
        return def;
    int32_t v = 0;
    platform::DWORD type = 0, size = sizeof v;
    if (platform::RegQueryValueEx(key, name.toUtf8().constData(), nullptr, &type,
                                  reinterpret_cast<platform::BYTE*>(&v),
                                  &size) != platform::ERROR_SUCCESS ||
        type != platform::REG_DWORD || size != sizeof v)
        return def;
    return v;
}

// The text comes back whole or not at all: three Japanese characters count as 6 bytes plus a NUL,
// so a maxBytes of 7 reads them and 6 gives def.
QString RegReadText(uint32_t key, const QString& name, const QString& def, int maxBytes,
                    int flag) {
    if (!flag || maxBytes <= 0)
        return def;
    const QByteArray n = name.toUtf8();
    platform::DWORD type = 0, size = 0;
    if (platform::RegQueryValueEx(key, n.constData(), nullptr, &type, nullptr, &size) !=
            platform::ERROR_SUCCESS ||
        (type != platform::REG_SZ && type != platform::REG_EXPAND_SZ))
        return def;
    QByteArray buf(int(size), '\0');
    if (platform::RegQueryValueEx(key, n.constData(), nullptr, &type,
                                  reinterpret_cast<platform::BYTE*>(buf.data()),
                                  &size) != platform::ERROR_SUCCESS)
        return def;
    // The stored size may or may not count a closing NUL, so the text is cut at the first one.
    buf.resize(int(qstrnlen(buf.constData(), size_t(size))));
    // The caller's buffer holds maxBytes of the system code page (a Japanese character takes two
    // there, three here); a value that does not fit is not read, as Windows answers MORE_DATA.
    if (acp::EncodedLength(buf.toStdString()) + 1 > std::size_t(maxBytes))
        return def;
    return QString::fromUtf8(buf);
}

void RegReadDwordUnder(uint32_t root, const QString& path, const QString& name, int32_t& out,
                       int32_t def) {
    uint32_t h = 0;
    if (!RegOpenSubKeyRead(root, path, h, 1)) {
        out = def;
        return;
    }
    out = RegReadDword(h, name, def, 1);
    platform::RegCloseKey(h);
}

QString RegReadTextUnder(uint32_t root, const QString& path, const QString& name, int maxBytes) {
    uint32_t h = 0;
    if (!RegOpenSubKeyRead(root, path, h, 1))
        return {};
    const QString v = RegReadText(h, name, QString(), maxBytes, 1);
    platform::RegCloseKey(h);
    return v;
}

void RegWriteDwordUnder(uint32_t root, const QString& path, const QString& name, int32_t value) {
    platform::RegSetDword(root, path.toStdString(), name.toStdString(), value);
}

// An info header's own colour count wins, capped at 256. When it is 0 the depth decides: 4 bits
// give 16 colours, 24 bits give none. A core header has no count, so there the depth alone
// decides.
int PackedColorCount(const QByteArray& dib) {
    if (IsCoreHeader(dib)) {
        const int bits = U16(dib, 10);
        return bits == 1 ? 2 : bits == 4 ? 16 : bits == 8 ? 256 : 0;
    }
    const uint32_t used = U32(dib, 32);
    if (used != 0)
        return used > 256 ? 256 : int(used);
    const int bits = U16(dib, 14);
    return bits == 1 ? 2 : bits == 4 ? 16 : bits == 8 ? 256 : 0;
}

int PackedColorTableSize(const QByteArray& dib) {
    return PackedColorCount(dib) * (IsCoreHeader(dib) ? 3 : 4);
}

int PackedWidth(const QByteArray& dib) {
    return IsCoreHeader(dib) ? U16(dib, 4) : int32_t(U32(dib, 4));
}

int PackedHeight(const QByteArray& dib) {
    if (IsCoreHeader(dib))
        return U16(dib, 6);
    const int32_t h = int32_t(U32(dib, 8));
    // A negative height marks rows stored from the top down; callers here want the size alone.
    return h < 0 ? -h : h;
}

const uchar* PackedPixels(const QByteArray& dib) {
    // With a 40-byte header and 16 colours the pixels start at 40 + 64 = 104. The sum is taken in
    // 64 bits so that it cannot wrap round to a small offset. Only the start is checked, so the
    // caller must know how many bytes follow it.
    const uint64_t at = uint64_t(U32(dib, 0)) + uint64_t(PackedColorTableSize(dib));
    if (dib.size() < 12 || at > uint64_t(dib.size()))
        return nullptr;
    return reinterpret_cast<const uchar*>(dib.constData()) + at;
}

QList<QRgb> PackedPalette(const QByteArray& dib) {
    QList<QRgb> out;
    if (dib.size() < 12)
        return out;
    const int entry = IsCoreHeader(dib) ? 3 : 4;
    const int count = PackedColorCount(dib);
    const qsizetype table = qsizetype(U32(dib, 0));
    const auto* p = reinterpret_cast<const uint8_t*>(dib.constData());
    // A table cut short by the block gives the colours it holds.
    for (int i = 0; i < count && table + qsizetype(i + 1) * entry <= dib.size(); ++i) {
        const uint8_t* e = p + table + qsizetype(i) * entry;
        // Entries lie as blue, green, red. A 40-byte header in a 60-byte block leaves room for at
        // most (60 - 40) / 4 = 5 colours.
        out.push_back(qRgb(e[2], e[1], e[0]));
    }
    return out;
}

// Leaves the device 14 bytes further on, so a caller must go back before ReadBitmapFile, which
// reads the same header again.
bool IsBitmapFile(QIODevice& file) {
    char head[14];
    return file.read(head, 14) == 14 && head[0] == 'B' && head[1] == 'M';
}

QByteArray ReadBitmapFile(QIODevice& file) {
    char head[14];
    if (file.read(head, 14) != 14 || head[0] != 'B' || head[1] != 'M')
        return {};
    const QByteArray h(head, 14);
    const uint32_t total = U32(h, 2);
    // The header's size is only believed as far as the file reaches.
    const qint64 left = file.size() - file.pos();
    // 26 bytes is the least, a file header and a core header. A total of 118 needs 104 more bytes
    // in the file; what lies beyond them is left unread.
    if (total < 14 + 12 || qint64(total) - 14 > left)
        return {};
    QByteArray dib = file.read(qint64(total) - 14);
    if (dib.size() != qint64(total) - 14)
        return {};
    return dib;
}

// Finds the largest size of the source's proportions within the box, enlarging small pictures too.
// For 200 x 100 in 80 x 80 it compares 16000 with 8000, so the width fills the box and the height
// becomes 80 * 100 / 200 = 40. A very thin picture can round to 0, as 1000 x 1 does here, and
// MakeThumbnail tests for that.
void FitIntoBox(int srcW, int srcH, int boxW, int boxH, int& outW, int& outH) {
    srcW = srcW < 1 ? 1 : srcW;
    srcH = srcH < 1 ? 1 : srcH;
    // Compares srcW / boxW with srcH / boxH without rounding.
    const int64_t a = int64_t(srcW) * boxH, b = int64_t(srcH) * boxW;
    if (a == b) {
        outW = boxW;
        outH = boxH;
    } else if (a > b) {
        outW = boxW;
        outH = int(int64_t(boxW) * srcH / srcW);
    } else {
        outH = boxH;
        outW = int(int64_t(boxH) * srcW / srcH);
    }
}

QImage MakeThumbnail(const QByteArray& dib, int boxW, int boxH, int& outW, int& outH) {
    if (dib.size() < 12)
        return {};
    // The BMP reader expects a whole file, so its header is built anew with the total size at 2
    // and the pixel offset at 10, low byte first. A 40-byte header with 256 colours gives an
    // offset of 14 + 40 + 1024 = 1078.
    QByteArray file(14, '\0');
    const uint32_t total = uint32_t(dib.size()) + 14;
    const uint32_t offset = 14 + U32(dib, 0) + uint32_t(PackedColorTableSize(dib));
    file[0] = 'B';
    file[1] = 'M';
    for (int i = 0; i < 4; ++i) {
        file[2 + i] = char(total >> (8 * i));
        file[10 + i] = char(offset >> (8 * i));
    }
    file += dib;
    QBuffer buffer(&file);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "BMP");
    // A hostile header cannot make the decoder allocate beyond what the block can fill: plain
    // pixel rows must all be there; run-length data is bounded by a thumbnail source's size.
    const int w = PackedWidth(dib), h = PackedHeight(dib);
    if (w <= 0 || h <= 0 || int64_t(w) * h > 64LL * 1024 * 1024)
        return {};
    const int bits = IsCoreHeader(dib) ? U16(dib, 10) : (dib.size() >= 20 ? U16(dib, 14) : 0);
    const uint32_t compression = IsCoreHeader(dib) || dib.size() < 20 ? 0 : U32(dib, 16);
    const bool plainRows = compression == 0 || compression == 3 || compression == 6;
    // Row padding is left out, so the test asks for the least the rows can take: 100 x 100 at 24
    // bits must find 30000 bytes in the block.
    if (plainRows && int64_t(w) * bits / 8 * h > int64_t(dib.size()))
        return {};
    QImage src = reader.read();
    if (src.isNull())
        return {};
    FitIntoBox(src.width(), src.height(), boxW, boxH, outW, outH);
    if (outW < 1 || outH < 1)
        return {};
    QImage opaque(src.size(), QImage::Format_RGB32);
    if (src.hasAlphaChannel()) {
        // Transparent parts become white, whose set bits have no effect in the AND of
        // StretchKeepingDark.
        opaque.fill(Qt::white);
        QPainter p(&opaque);
        p.drawImage(0, 0, src);
    } else {
        opaque = src.convertToFormat(QImage::Format_RGB32);
    }
    return StretchKeepingDark(opaque, outW, outH);
}

QImage StretchKeepingDark(const QImage& src, int w, int h) {
    // Every source pixel that falls on a target pixel is ANDed into it, so a thin dark line of
    // a plan's thumbnail stays dark when shrunk instead of fading into its white; enlarging
    // repeats pixels.
    const QImage in = src.convertToFormat(QImage::Format_RGB32);
    const int sw = in.width(), sh = in.height();
    if (sw < 1 || sh < 1 || w < 1 || h < 1)
        return {};
    QImage out(w, h, QImage::Format_RGB32);
    // Holds the source column where each target column begins, plus a closing bound: 10 columns
    // onto 4 give 0, 2, 5, 7, 10, so target column 1 takes source columns 2 to 4.
    std::vector<int> x0(std::size_t(w) + 1);
    for (int x = 0; x <= w; ++x)
        x0[std::size_t(x)] = int(int64_t(x) * sw / w);
    for (int y = 0; y < h; ++y) {
        const int ya = int(int64_t(y) * sh / h);
        const int yb = std::max(ya + 1, int(int64_t(y + 1) * sh / h));
        auto* row = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < w; ++x)
            row[x] = 0xFFFFFFFFu;
        for (int sy = ya; sy < yb; ++sy) {
            const auto* line = reinterpret_cast<const QRgb*>(in.constScanLine(sy));
            for (int x = 0; x < w; ++x) {
                const int xa = x0[std::size_t(x)];
                // When enlarging, neighbouring bounds can be equal, as 2 columns onto 4 give 0, 0,
                // 1, 1, 2; the + 1 still takes one source pixel.
                const int xb = std::max(xa + 1, x0[std::size_t(x) + 1]);
                QRgb v = row[x];
                // The AND works on bits, not on brightness: 0xF0 and 0x0F give 0, darker than
                // either.
                for (int sx = xa; sx < xb; ++sx)
                    v &= line[sx];
                row[x] = v | 0xFF000000u;
            }
        }
    }
    return out;
}

QImage IconPicture(const QImage& icon, int width, int height) {
    QImage out(width, height, QImage::Format_RGB32);
    out.fill(Qt::white);
    QPainter p(&out);
    p.drawImage(QRect((width - 32) / 2, (height - 32) / 2, 32, 32), icon);
    return out;
}

std::string ReadZrdComment(const std::string& path) {
    std::string out;
    ReadZrdItem(path, "FILECOMMENT", "FileComment.1", out);
    return acp::Decode(out);
}

QByteArray ReadZrdThumbnail(const std::string& path) {
    std::string bytes;
    if (!ReadZrdItem(path, "THUMBNAIL", "Thumbnail.1", bytes) || bytes.size() <= 14)
        return {};
    // Drops as many bytes as the file header that ReadBitmapFile strips; an item with nothing
    // after them has already given an empty result.
    return QByteArray(bytes.data() + 14, qsizetype(bytes.size() - 14));
}

QString ReadModelComment(const QString& path) {
    // The header queries alone: they read the file's head and leave the engine's scene and
    // search paths (the calling program's) untouched.
    const QByteArray file = QFile::encodeName(path);
    int32_t unused = 0, length = 0;
    // Comes first because Kxi_GetFileComment is handed the length found here.
    if (Kxi_GetBmpSize(file.constData(), &unused, &unused, &unused, &length) != 0)
        return {};
    char title[64] = {}, comment[256] = {};
    if (Kxi_GetFileComment(file.constData(), length, title, comment) != 0)
        return {};
    comment[sizeof comment - 1] = '\0';
    return QString::fromUtf8(comment);
}

void SetClassicLook(QWidget*) {}

void SetWhiteBox(QWidget* box) {
    if (!box)
        return;
    QPalette pal = box->palette();
    // Both colours are set, since the light text of a dark theme would vanish on white.
    pal.setColor(QPalette::Base, Qt::white);
    pal.setColor(QPalette::Text, Qt::black);
    box->setPalette(pal);
}

QString DocumentsFolder() {
    const QString dir = QString::fromStdString(platform::GetSpecialFolderPath(platform::CSIDL_PERSONAL));
    if (!dir.isEmpty())
        QDir().mkpath(dir);
    return dir;
}

QString TempFolder() {
    // The engine works there while the dialogs read model comments: a folder of this run's
    // own, so no other user or run shares or empties it.
    return QFile::decodeName(platform::RunFolder("~dlgkit").c_str());
}

void SetFontCellHeight(QFont& font, int cellHeight) {
    const int wanted = std::max(1, cellHeight);
    int size = wanted;
    // Steps down from the wanted height until the font's full height, which is often more than its
    // pixel size, fits the cell. The setPixelSize after the loop is needed for size 1, which the
    // loop never sets itself.
    for (; size > 1; --size) {
        font.setPixelSize(size);
        if (QFontMetrics(font).height() <= wanted)
            break;
    }
    font.setPixelSize(size);
}

} // namespace dlgkit
