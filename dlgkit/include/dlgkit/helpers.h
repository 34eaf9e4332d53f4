// Helpers the dialogs share: path texts, left/right partner files, registry values, the
// pictures stored at the head of model files and in floor-plan documents, and the readers of a
// floor-plan document's comment and thumbnail.
//
// Paths are read with "\" or "/" as the separator and built with "/". A folder text may or may
// not end in a separator; each helper says which it gives.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>

#include <cstdint>
#include <string>

class QIODevice;
class QWidget;

class QFont;

namespace dlgkit {

// Path texts.
QString GetFileName(const QString& path);   // after the last separator followed by something
QString GetFileTitle(const QString& path);  // the file name less its last dot part
QString GetFolder(const QString& path);     // before the last separator followed by something
QString GetExtension(const QString& path);  // the file name's last dot part with the dot, or ""
QString WithTrailingSeparator(const QString& folder);    // "" becomes "/"
QString WithoutTrailingSeparator(const QString& folder);
void AddSeparator(QString& folder);
struct SplitPathParts {
    QString name;   // file name with extension
    QString folder; // without a trailing separator
    QString title;
    QString ext;    // without the dot, upper case
};
SplitPathParts SplitPath(const QString& path);
// 1 when the title ends in "L"/"l", 2 for "R"/"r", else 0.
int SideOfTitle(const QString& title);
// 1 with the partner of a left/right part file when it exists, else 0 with `path` itself.
int GetPartnerFile(const QString& path, QString& partner);
bool FileExists(const QString& path);
bool IsSeparator(QChar c);

// Registry values; failures are silent. A flag of 0 makes the reads answer their default.
int RegOpenSubKeyRead(uint32_t key, const QString& subKey, uint32_t& out, int flag);
int32_t RegReadDword(uint32_t key, const QString& name, int32_t def, int flag);
QString RegReadText(uint32_t key, const QString& name, const QString& def, int maxBytes, int flag);
void RegReadDwordUnder(uint32_t root, const QString& path, const QString& name, int32_t& out,
                       int32_t def);
// A text value under a subkey; empty on any failure.
QString RegReadTextUnder(uint32_t root, const QString& path, const QString& name, int maxBytes);
void RegWriteDwordUnder(uint32_t root, const QString& path, const QString& name, int32_t value);

// Packed bitmaps: a Windows bitmap file without its 14-byte file header.
int PackedColorCount(const QByteArray& dib);
// A logical font's positive height is its cell height (ascent plus descent): the font takes the
// largest pixel size whose cell fits it.
void SetFontCellHeight(QFont& font, int cellHeight);
int PackedColorTableSize(const QByteArray& dib);
int PackedWidth(const QByteArray& dib);
int PackedHeight(const QByteArray& dib);
// The pixels, after the header and the colour table; null when the block ends before them.
const uchar* PackedPixels(const QByteArray& dib);
// The colour table's colours in table order (opaque); empty when the bitmap has none.
QList<QRgb> PackedPalette(const QByteArray& dib);
// Reads 14 bytes: true when they came and begin with "BM".
bool IsBitmapFile(QIODevice& file);
// The bitmap file at the device's position as a packed bitmap; empty when it is not one or is
// cut short. The size its header announces is bounded by what the device holds.
QByteArray ReadBitmapFile(QIODevice& file);
// The packed bitmap fitted into box width × height keeping its proportions, on white; the
// fitted size comes back through outW and outH. Null when the bitmap cannot be decoded.
QImage MakeThumbnail(const QByteArray& dib, int boxW, int boxH, int& outW, int& outH);
// The picture stretched to w × h the way the thumbnails are: shrinking ANDs the pixels that
// fall together (dark wins over light), enlarging repeats them.
QImage StretchKeepingDark(const QImage& src, int w, int h);
// The fitted size alone (each source edge counts at least 1).
void FitIntoBox(int srcW, int srcH, int boxW, int boxH, int& outW, int& outH);
// A width × height white picture with a 32 × 32 icon centred on it.
QImage IconPicture(const QImage& icon, int width, int height);

// Floor-plan documents (".zrd"): the comment as UTF-8 (stored in the system code page; empty
// when anything is missing) and the thumbnail as a packed bitmap (empty when missing). Paths are
// UTF-8.
std::string ReadZrdComment(const std::string& path);
QByteArray ReadZrdThumbnail(const std::string& path);

// The comment of a model file through the engine's header queries; empty when the file has no
// leading picture or no readable model head.
QString ReadModelComment(const QString& path);

// Visual styles off for one control: our controls carry no theme, so nothing to do.
void SetClassicLook(QWidget* control);
// The dialogs' path and comment boxes: black on white whatever the desktop's theme.
void SetWhiteBox(QWidget* box);

// The user's documents folder, created when missing.
QString DocumentsFolder();
// This run's own temporary folder (only this user enters it; it goes when the program ends),
// without a trailing separator; "" when it cannot be made.
QString TempFolder();

} // namespace dlgkit
