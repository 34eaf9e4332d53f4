/*
 * Moves values between variables and dialog controls, fills combo boxes and draws fill pattern
 * items. The exchange functions follow m_bSaveAndValidate: loading formats the variable into the
 * control, saving reads it back, and refused input leaves through FailOn. They also set or clear
 * m_limitLastEdit, so that a following length limit reaches the right edit. Bitmaps travel as a
 * packed block with the header first: ReadDibFile loads it, small helpers read its fields by
 * offset, and DibToBitmap checks, decodes and scales it.
 */
#include "polyplug/ddx.h"

#include "polyplug/app.h"
#include "polyplug/color.h"
#include "polyplug/controls.h"
#include "polyplug/line_style.h"
#include "polyplug/raster.h"
#include "polyplug/utilities.h"
#include "text_out.h"

#include <classlib/TemplateDialog.h>
#include <tlos/acp.h>
#include <tlos/msgbox.h>
#include <tlos/paths.h>

#include <QComboBox>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QImage>
#include <QLineEdit>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace polyplug {

const char* const kPromptNumber = "数値を入力してください。";
const char* const kPromptRange = "%1 から %2 までの数値を入力してください。";

namespace {

QWidget* Control(CDataExchange& dx, int id) {
    return dx.m_pDlg ? dx.m_pDlg->Item(id) : nullptr;
}

std::string TextOf(CDataExchange& dx, int id) {
    return dx.m_pDlg ? dx.m_pDlg->GetItemText(id).toStdString() : std::string();
}

// Fails the exchange on the control: the message, then the focus back on it.
[[noreturn]] void FailOn(CDataExchange& dx, int id, const std::string& message) {
    // The message comes before the focus change, so the focus is on the control once the box has
    // closed. Fail does not return, so callers need no else branch after a refused input.
    platform::ShowMessageBox(message, platform::MB_OK | platform::MB_ICONEXCLAMATION,
                             MessageTitle());
    if (QWidget* w = Control(dx, id))
        w->setFocus();
    dx.Fail();
}

// Edits take the text limit the following validation asks for.
void PrepareEdit(CDataExchange& dx, int id) {
    QWidget* w = Control(dx, id);
    QLineEdit* edit = qobject_cast<QLineEdit*>(w);
    if (!edit)
        if (auto* combo = qobject_cast<QComboBox*>(w))
            edit = combo->lineEdit();
    // A control without an edit field gets an empty function; otherwise a later limit would still
    // act on the edit of an earlier exchange.
    dx.m_limitLastEdit = edit ? std::function<void(int)>([edit](int n) { edit->setMaxLength(n); })
                              : std::function<void(int)>();
}

void SetText(CDataExchange& dx, int id, const std::string& text) {
    if (QWidget* w = Control(dx, id))
        SetWindowTextIfChanged(w, QString::fromStdString(text));
}

} // namespace

void DDX_Text(CDataExchange& dx, int id, std::string& value) {
    PrepareEdit(dx, id);
    if (dx.m_bSaveAndValidate)
        value = TextOf(dx, id);
    else
        SetText(dx, id, value);
}

void DDX_CBString(CDataExchange& dx, int id, std::string& value) {
    PrepareEdit(dx, id);
    auto* combo = qobject_cast<QComboBox*>(Control(dx, id));
    if (dx.m_bSaveAndValidate) {
        // If the control is not a combo box, saving falls back to its plain item text.
        value = combo ? combo->currentText().toStdString() : TextOf(dx, id);
        return;
    }
    if (!combo)
        return;
    const QString text = QString::fromStdString(value);
    if (combo->isEditable()) {
        combo->setEditText(text);
        return;
    }
    // A list without an edit field selects the entry starting with the text; a name the list
    // lacks (a face not installed here) is added, so that saving does not lose it.
    for (int i = 0; i < combo->count(); ++i) {
        // The first entry with a matching beginning wins, regardless of case: "abc" selects "ABC
        // Bold" if that comes before "abc".
        if (combo->itemText(i).startsWith(text, Qt::CaseInsensitive)) {
            combo->setCurrentIndex(i);
            return;
        }
    }
    // A blank name is not added as an entry of its own.
    if (!text.isEmpty()) {
        combo->addItem(text);
        combo->setCurrentIndex(combo->count() - 1);
    }
}

void DDX_Check(CDataExchange& dx, int id, std::int32_t& value) {
    // A check box has no text to limit, so the limit of the preceding edit is withdrawn.
    dx.m_limitLastEdit = nullptr;
    if (!dx.m_pDlg)
        return;
    if (dx.m_bSaveAndValidate)
        value = dx.m_pDlg->IsDlgButtonChecked(id);
    else
        dx.m_pDlg->CheckDlgButton(id, value);
}

std::string ExchangeText(double value) {
    std::string text;
    // Fifteen significant digits hide binary rounding noise: the sum of 0.1 and 0.2 shows as 0.3.
    return FormatShort(text, "%.15g", value);
}

void DDX_TextRange(CDataExchange& dx, int id, double& value, double min, double max) {
    PrepareEdit(dx, id);
    if (!dx.m_bSaveAndValidate) {
        SetText(dx, id, ExchangeText(value));
        return;
    }
    const std::string text = TextOf(dx, id);
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    // Blanks after the number are accepted, but other trailing text is not: "12 " passes and
    // "12mm" is refused.
    while (end && (*end == ' ' || *end == '\t'))
        ++end;
    // Empty text needs its own test, because strtod stops at the terminator there and the other
    // conditions would let it through as 0.
    if (text.empty() || !end || *end != '\0')
        FailOn(dx, id, kPromptNumber);
    // Both limits are allowed values. The variable is assigned only after the checks, so a refused
    // input leaves it unchanged.
    if (v < min || v > max) {
        QString message = QString::fromUtf8(kPromptRange)
                              .arg(QString::fromStdString(ExchangeText(min)),
                                   QString::fromStdString(ExchangeText(max)));
        FailOn(dx, id, message.toStdString());
    }
    value = v;
}

// Reads a leading number and ignores what follows, so "45度" gives 45. strtod also returns 0 when
// it finds no number, so a zero result counts only if the first character after the blanks is '0':
// "0.0" passes and "abc" fails. The output is written in either case.
bool ParseDouble(const std::string& text, double& out) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    out = std::strtod(text.c_str() + i, nullptr);
    return out != 0.0 || (i < text.size() && text[i] == '0');
}

void SetWindowTextIfChanged(QWidget* window, const QString& text) {
    if (!window)
        return;
    QString current;
    auto* edit = qobject_cast<QLineEdit*>(window);
    auto* combo = qobject_cast<QComboBox*>(window);
    if (edit)
        current = edit->text();
    else if (combo)
        current = combo->currentText();
    else
        current = window->windowTitle();
    const std::string now = current.toStdString(), next = text.toStdString();
    // Setting equal text again would move the cursor and drop the selection of an edit. The
    // shortcut applies up to 256 UTF-8 bytes; longer text is set without regard to equality.
    if (next.size() <= 256 && now == next)
        return;
    if (edit)
        edit->setText(text);
    else if (combo && combo->isEditable())
        combo->setEditText(text);
    else
        window->setWindowTitle(text);
}

void DDX_TextScaled(CDataExchange& dx, int id, double& value, double scale, int minDecimals) {
    PrepareEdit(dx, id);
    if (dx.m_bSaveAndValidate) {
        const std::string text = BoundToBuffer(TextOf(dx, id), 256);
        value = std::strtod(text.c_str(), nullptr) * scale;
        return;
    }
    std::string out;
    FormatTrimmed(out, value / scale, minDecimals);
    SetText(dx, id, out);
}

// The shown number comes from value and the saved one goes to out, so a caller may show one
// quantity and receive another; the three wrappers below pass the same variable for both. The
// digits are significant digits, not decimals: 1234.5 with three digits shows as "1.23e+03".
void DDX_TextNumber(CDataExchange& dx, int id, double& out, double value, int digits,
                    const char* unit) {
    PrepareEdit(dx, id);
    if (dx.m_bSaveAndValidate) {
        double v;
        // ParseDouble stops at the unit, so text written by the loading branch can be read back
        // with the unit attached.
        if (!ParseDouble(BoundToBuffer(TextOf(dx, id), 33), v))
            FailOn(dx, id, kPromptNumber);
        out = v;
        return;
    }
    std::string text;
    if (unit && *unit)
        FormatShort(text, "%.*g%s", digits, value, unit);
    else
        FormatShort(text, "%.*g", digits, value);
    SetText(dx, id, text);
}

void DDX_TextWithUnit(CDataExchange& dx, int id, double& value, const char* unit) {
    DDX_TextNumber(dx, id, value, value, 15, unit);
}

void DDX_TextAngle(CDataExchange& dx, int id, double& value) {
    DDX_TextNumber(dx, id, value, value, 15, "度");
}

void DDX_TextDouble(CDataExchange& dx, int id, double& value) {
    DDX_TextNumber(dx, id, value, value, 15, nullptr);
}

void DDX_HeightMode(CDataExchange& dx, int id, std::int32_t& value) {
    dx.m_limitLastEdit = nullptr;
    auto* combo = qobject_cast<QComboBox*>(Control(dx, id));
    if (!combo)
        return;
    if (dx.m_bSaveAndValidate) {
        const int i = combo->currentIndex();
        // A missing selection gives row -1, which is saved as 0, as is a row above 1.
        value = (i == 0 || i == 1) ? i : 0;
    } else {
        combo->setCurrentIndex(value);
    }
}

void DDX_LineStyle(CDataExchange& dx, int id, std::uint8_t& style, std::uint8_t& width) {
    dx.m_limitLastEdit = nullptr;
    auto* combo = dx.m_pDlg ? SubclassItem<CLineStyleCB>(*dx.m_pDlg, id) : nullptr;
    if (!combo)
        return;
    if (dx.m_bSaveAndValidate)
        combo->GetLineStyle(style, width);
    else
        combo->SetLineStyle(style, width);
}

namespace {
void Fill(QComboBox* combo, std::initializer_list<const char*> entries) {
    if (!combo)
        return;
    combo->clear();
    for (const char* e : entries)
        combo->addItem(QString::fromUtf8(e));
}
} // namespace

void FillHeightModeCombo(QComboBox* combo) {
    // Row 0 is automatic and row 1 manual. DDX_HeightMode stores the row number, so reordering the
    // entries would change the meaning of saved values.
    Fill(combo, {"自動(０から天井高まで)", "手動(下端と上端を指定)"});
}

void FillCeilingHeightModeCombo(QComboBox* combo) {
    Fill(combo, {"自動(天井高から天井高＋厚みまで)", "手動(下端高（天井高）を指定)"});
}

void FillAngleCombo(QComboBox* combo) {
    if (!combo)
        return;
    combo->clear();
    // Gives 13 entries in steps of 15, from "-90.0度" to "90.0度". ParseDouble can read such an
    // entry despite its unit.
    for (int a = -90; a <= 90; a += 15) {
        std::string text;
        FormatTiny(text, "%.1lf度", double(a));
        combo->addItem(QString::fromStdString(text));
    }
}

void FillLineTypeCombo(QComboBox* combo) {
    Fill(combo, {"実線", "破線", "点線", "一点鎖線", "二点鎖線"});
}

void FillHatchCombo(QComboBox* combo) {
    Fill(combo,
         {"なし", "塗り潰し", "水平", "垂直", "右下がり", "右上がり", "水平垂直", "斜めｸﾛｽ"});
}

void FillTextSizeCombo(QComboBox* combo) {
    if (!combo)
        return;
    combo->clear();
    for (double s : {3.0, 5.0, 7.0, 10.0, 15.0, 20.0, 30.0}) {
        std::string text;
        FormatTiny(text, "%.2lf", s);
        combo->addItem(QString::fromStdString(text));
    }
}

void FillFontCombo(QWidget*, QComboBox* combo) {
    if (!combo)
        return;
    combo->clear();
    // The families that can write Japanese stand for the Shift-JIS character set. The list is a
    // sorted one: the code page's order without regard to case, as the system sorts it.
    std::vector<std::string> families;
    for (const QString& family : QFontDatabase::families(QFontDatabase::Japanese))
        families.push_back(family.toStdString());
    std::stable_sort(families.begin(), families.end(), [](const auto& a, const auto& b) {
        return acp::CompareInCodePage(a, b, true) < 0;
    });
    for (const std::string& name : families) {
        const QString family = QString::fromStdString(name);
        // The comparison ignores case, so of families that differ only in case, just the first in
        // sorted order is listed.
        if (combo->findText(family, Qt::MatchFixedString) < 0)
            combo->addItem(family);
    }
}

void FillTextHistoryCombo(QComboBox* combo) {
    if (!combo)
        return;
    combo->clear();
    const CPolyplugApp* app = CPolyplugApp::GetApp();
    if (!app)
        return;
    for (int i = 0; i < app->GetStringHistoryCount(); ++i)
        combo->addItem(QString::fromStdString(app->GetStringHistory(i)));
}

int MeasureComboItemHeight(int n) {
    const QFont font = detail::MakeModelFont("ＭＳ Ｐゴシック", 9, 0);
    // The sample pairs a Japanese character with a letter that has a descender.
    const int h = static_cast<int>(detail::MeasureText(font, QStringLiteral("あq")).height());
    // Multiplying before the division truncates only once: for 5 items and a height of 12, 65 / 8
    // gives 8, while dividing first would give 5.
    return n * (h + 1) / 8;
}

// Paints the item into an image of its own, with coordinates starting at 0, and copies the
// finished cell to the item's position. An empty item or a missing painter draws nothing.
void DrawFillPatternItem(QPainter* dc, const QRect& item, unsigned state, int colorIndex) {
    if (!dc || item.width() <= 0 || item.height() <= 0)
        return;
    const int cx = item.width(), cy = item.height();
    QImage cell(cx, cy, QImage::Format_RGB32);
    const QColor face(0xC0, 0xC0, 0xC0), highlight(Qt::white), shadow(0x80, 0x80, 0x80);
    cell.fill(face);
    QPainter p(&cell);
    // Small items make some of the edge lengths below zero or negative; those strips are skipped.
    auto patBlt = [&](int x, int y, int w, int h, const QColor& c) {
        if (w > 0 && h > 0)
            p.fillRect(x, y, w, h, c);
    };
    p.setPen(QPen(Qt::black, 1));
    p.drawRect(0, 0, cx - 1, cy - 1);
    QRect focus, swatch;
    // A selected item looks pressed: the shadow moves to the top and left edges, and the focus
    // frame and swatch shift one pixel right and down.
    if (state & kItemSelected) {
        patBlt(1, 1, cx - 2, 1, shadow);
        patBlt(1, 1, 1, cy - 2, shadow);
        patBlt(2, 2, cx - 3, cy - 3, face);
        // A QRect built from two points includes both, hence the extra step back by one. With a
        // width of 40, the frame spans x from 5 to 35.
        focus = QRect(QPoint(5, 5), QPoint(cx - 4, cy - 4) - QPoint(1, 1));
        swatch = QRect(QPoint(7, 7), QPoint(cx - 6, cy - 6) - QPoint(1, 1));
    } else {
        patBlt(1, 1, cx - 3, 1, highlight);
        patBlt(1, 1, 1, cy - 3, highlight);
        patBlt(cx - 2, 1, 1, cy - 2, shadow);
        patBlt(cx - 3, 2, 1, cy - 3, shadow);
        patBlt(1, cy - 2, cx - 2, 1, shadow);
        patBlt(2, cy - 3, cx - 3, 1, shadow);
        patBlt(2, 2, cx - 5, cy - 5, face);
        focus = QRect(QPoint(4, 4), QPoint(cx - 5, cy - 5) - QPoint(1, 1));
        swatch = QRect(QPoint(6, 6), QPoint(cx - 7, cy - 7) - QPoint(1, 1));
    }
    if (state & kItemFocus) {
        p.setPen(QPen(Qt::black, 1, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(focus);
    }
    p.setPen(QPen(Qt::black, 0));
    const CPolyplugApp* app = CPolyplugApp::GetApp();
    // A negative index, or no application to ask, shows a white box with a diagonal cross.
    if (colorIndex < 0 || !app) {
        p.setBrush(Qt::white);
        p.drawRect(swatch);
        p.drawLine(swatch.topLeft(), swatch.bottomRight());
        p.drawLine(swatch.bottomLeft(), swatch.topRight());
    } else {
        CPolyplugApp* mutableApp = CPolyplugApp::GetApp();
        const mdColor& entry = mutableApp->GetColorArray().GetAt(colorIndex);
        if (entry.m_kind != mdColor::kColor) {
            std::string file = entry.GetTextureFile();
            for (char& c : file)
                if (c == '\\')
                    c = '/';
            const std::optional<PackedDib> dib =
                ReadDibFile(platform::ResolveCase(app->m_textureFolder + "/" + file));
            // The picture fills the box inside its one-pixel border.
            const QImage picture =
                dib ? DibToBitmap(*dib, swatch.width() - 2, swatch.height() - 2) : QImage();
            // If the texture cannot be read, the swatch area keeps the face colour.
            if (!picture.isNull())
                p.drawImage(swatch.left() + 1, swatch.top() + 1, picture);
            p.setPen(QPen(Qt::black, 1));
            p.setBrush(Qt::NoBrush);
            p.drawRect(0, 0, cx - 1, cy - 1);
        } else {
            p.setBrush(ColorFromRef(entry.GetRGB()));
            p.drawRect(swatch);
        }
    }
    // Painting on the cell ends before the cell is used as a source.
    p.end();
    dc->drawImage(item.topLeft(), cell);
}

// Returns the file without its 14-byte file header, so the block starts with the bitmap header: a
// 1000-byte file gives 986 bytes. The pixel offset kept in the file header is dropped with it,
// which is why DibBits works the position out. A file that is too short, lacks the "BM" mark or
// fails to read gives no value.
std::optional<PackedDib> ReadDibFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    in.seekg(0, std::ios::end);
    const std::streamoff length = in.tellg();
    in.seekg(0);
    char header[14];
    if (length < 14 || !in.read(header, 14) || header[0] != 'B' || header[1] != 'M')
        return std::nullopt;
    PackedDib dib(static_cast<std::size_t>(length - 14), '\0');
    if (!in.read(dib.data(), static_cast<std::streamsize>(dib.size())))
        return std::nullopt;
    return dib;
}

namespace {
std::uint32_t U32At(const PackedDib& d, std::size_t at) {
    std::uint32_t v = 0;
    // A field beyond the end of the block reads as 0, so the header helpers can be called on short
    // data. The copy avoids an unaligned access.
    if (at + 4 <= d.size())
        std::memcpy(&v, d.data() + at, 4);
    return v;
}
std::uint16_t U16At(const PackedDib& d, std::size_t at) {
    std::uint16_t v = 0;
    if (at + 2 <= d.size())
        std::memcpy(&v, d.data() + at, 2);
    return v;
}
bool IsInfoHeader(const PackedDib& d) {
    // A 40-byte header has 32-bit size fields; any other size is read with the field positions of
    // the 12-byte core header.
    return U32At(d, 0) == 40;
}
int BitCount(const PackedDib& d) {
    return IsInfoHeader(d) ? U16At(d, 14) : U16At(d, 10);
}
} // namespace

int DibWidth(const PackedDib& d) {
    return IsInfoHeader(d) ? static_cast<std::int32_t>(U32At(d, 4)) : U16At(d, 4);
}

int DibHeight(const PackedDib& d) {
    // The longer header has a signed height, where a negative value means the rows are stored from
    // the top down.
    return IsInfoHeader(d) ? static_cast<std::int32_t>(U32At(d, 8)) : U16At(d, 6);
}

int DibNumColors(const PackedDib& d) {
    // A colour count given in the header wins. Otherwise the depth decides: 2, 16 or 256 entries,
    // and 0 for depths such as 24 bits, which need no table.
    if (IsInfoHeader(d) && U32At(d, 32))
        return static_cast<int>(U32At(d, 32));
    switch (BitCount(d)) {
    case 1:
        return 2;
    case 4:
        return 16;
    case 8:
        return 256;
    default:
        return 0;
    }
}

int DibPaletteSize(const PackedDib& d) {
    // A damaged colour count must not overflow: the product wraps in 32 bits as the header's
    // own unsigned fields do, and DibBits keeps only its low 16 bits anyway.
    return static_cast<int>(static_cast<std::uint32_t>(DibNumColors(d)) *
                            (IsInfoHeader(d) ? 4u : 3u));
}

std::size_t DibBits(const PackedDib& d) {
    // Pixels follow the header and the palette. For 8 bits with a 40-byte header and no explicit
    // count, that is 40 + 256 * 4 = 1064.
    return static_cast<std::uint16_t>(U32At(d, 0) + static_cast<std::uint32_t>(DibPaletteSize(d)));
}

std::vector<QRgb> CreateDibPalette(const PackedDib& d) {
    std::vector<QRgb> out;
    const int n = static_cast<std::uint16_t>(DibNumColors(d));
    const std::size_t entry = IsInfoHeader(d) ? 4 : 3, start = U32At(d, 0);
    // An announced table longer than the block is no table.
    if (n == 0 || start + std::size_t(n) * entry > d.size())
        return out;
    for (int i = 0; i < n; ++i) {
        // An entry is stored as blue, green, red, with a fourth byte after a 40-byte header, so
        // red is read from e[2].
        const auto* e = reinterpret_cast<const std::uint8_t*>(d.data() + start + i * entry);
        out.push_back(qRgb(e[2], e[1], e[0]));
    }
    return out;
}

// Decodes the block to 32-bit colour and scales it into a w by h image, keeping the proportions.
// Input that cannot be handled gives a null image, which callers test with isNull.
QImage DibToBitmap(const PackedDib& d, int w, int h) {
    if (d.size() < 12 || w <= 0 || h <= 0)
        return {};
    const std::uint32_t headerSize = U32At(d, 0);
    if (headerSize != 40 && headerSize != 12)
        return {};
    if (headerSize == 40 && U32At(d, 16) != 0)
        return {}; // packed or bit-field rows
    const int sw = DibWidth(d), shSigned = DibHeight(d);
    const int sh = std::abs(shSigned);
    const int bitCount = BitCount(d);
    // A negative width is refused, while a negative height is valid and has already been made
    // positive in sh.
    if (sw <= 0 || sh == 0 || sw > 65535 || sh > 65535)
        return {};
    const std::size_t bits = DibBits(d);
    const std::uint64_t need = DibImageSize(bitCount, sw, sh);
    // The announced size must lie inside the file.
    if (need == 0 || bits + need > d.size())
        return {};
    // DIB rows are padded to four bytes, so the row length comes from the image size and not from
    // the width: five pixels at 24 bits hold 15 bytes but occupy 16.
    const int stride = static_cast<int>(need / std::uint64_t(sh));
    const auto* rows = reinterpret_cast<const uchar*>(d.data() + bits);
    const std::vector<QRgb> palette = CreateDibPalette(d);
    QImage source(sw, sh, QImage::Format_RGB32);
    for (int y = 0; y < sh; ++y) {
        // Positive heights run bottom-up.
        const uchar* row = rows + std::size_t(shSigned > 0 ? sh - 1 - y : y) * stride;
        auto* out = reinterpret_cast<QRgb*>(source.scanLine(y));
        for (int x = 0; x < sw; ++x) {
            QRgb c = qRgb(255, 255, 255);
            // An index of -1 marks depths that store the colour directly and skips the palette
            // lookup.
            int index = -1;
            switch (bitCount) {
            case 1:
                // The leftmost pixel is the highest bit: x = 9 reads byte 1 and shifts by 6.
                index = (row[x / 8] >> (7 - x % 8)) & 1;
                break;
            case 4:
                // Two pixels share a byte, the even one in the upper half.
                index = (x & 1) ? (row[x / 2] & 0x0F) : (row[x / 2] >> 4);
                break;
            case 8:
                index = row[x];
                break;
            case 24:
                c = qRgb(row[3 * x + 2], row[3 * x + 1], row[3 * x]);
                break;
            case 32:
                c = qRgb(row[4 * x + 2], row[4 * x + 1], row[4 * x]);
                break;
            default:
                // Other depths, 16 bits among them, are not decoded.
                return {};
            }
            // An index beyond the palette gives black, which also covers a palette that
            // CreateDibPalette rejected.
            if (index >= 0)
                c = static_cast<std::size_t>(index) < palette.size() ? palette[std::size_t(index)]
                                                                     : qRgb(0, 0, 0);
            out[x] = c;
        }
    }
    // The side with the larger reduction fills its whole length and the other shrinks to match. A
    // 96 by 48 picture in a 48 by 48 box has ratios 2 and 1, so th becomes 48 * 48 / 96 = 24.
    const double a = double(sw) / w, b = double(sh) / h;
    int tw = w, th = h;
    if (a > b)
        th = w * sh / sw;
    else if (a < b)
        tw = h * sw / sh;
    QImage target(w, h, QImage::Format_RGB32);
    target.fill(Qt::white);
    QPainter p(&target);
    // The picture sits at the top left; the rest of the target stays white.
    p.drawImage(QRect(0, 0, tw, th), source);
    p.end();
    return target;
}

} // namespace polyplug
