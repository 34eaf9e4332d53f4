#include "shell/QW_UTIL.h"

#include "tlos/acp.h"
#include "tlos/paths.h"

#include <kx3d/kx3d.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStorageInfo>
#include <sys/stat.h>

namespace tessaline::QW_UTIL {

namespace {
int LastSeparator(const QString& s) {
    return std::max(s.lastIndexOf(QLatin1Char('/')), s.lastIndexOf(QLatin1Char('\\')));
}
bool IsSeparator(QChar c) { return c == QLatin1Char('/') || c == QLatin1Char('\\'); }
// Where the extension of the last component starts; the length of the path when it has none.
int ExtensionStart(const QString& path) {
    const int nameStart = LastSeparator(path) + 1;
    const int dot = int(path.lastIndexOf(QLatin1Char('.')));
    return dot < nameStart ? int(path.size()) : dot;
}
} // namespace

QString TrimAtNull(const QString& text) {
    int nul = text.indexOf(QChar(0));
    return nul < 0 ? text : text.left(nul);
}

QString RemoveExtension(const QString& path) {
    // The whole extension goes, however long; only what GetExtension hands back is limited.
    return path.left(ExtensionStart(path));
}

QString StripPath(const QString& path) {
    // The last component starts after the last separator that something other than a separator
    // follows: a folder's trailing separator stays with its name, and a bare root stays whole.
    int start = 0;
    for (int i = 0; i + 1 < int(path.size()); ++i)
        if (IsSeparator(path[i]) && !IsSeparator(path[i + 1]))
            start = i + 1;
    return path.mid(start);
}

QString RemoveFileSpec(const QString& path) {
    int sep = LastSeparator(path);
    if (sep < 0) return QString();
    if (sep == 0) return path.left(1);
    return path.left(sep);
}

QString GetExtension(const QString& path) {
    return path.mid(ExtensionStart(path)).left(259);
}

QString GetLowerExtension(const QString& path) {
    int dot = path.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : path.mid(dot).toLower();
}

QString GetFileNamePart(const QString& path) {
    if (path.isEmpty()) return QStringLiteral("0");
    return path.mid(LastSeparator(path) + 1);
}

QString GetFolderPart(const QString& path) {
    int sep = LastSeparator(path);
    return sep < 0 ? QString() : path.left(sep + 1);
}

void SplitPath(const QString& path, QString& folder, QString& name) {
    int sep = LastSeparator(path);
    folder = sep < 0 ? QString() : path.left(sep + 1);
    name = path.mid(sep + 1);
}

QString ShortenPathForDisplay(const QString& path, int maxLength) {
    const int L = int(path.size());
    if (L < maxLength) return path;
    QString name = path.mid(LastSeparator(path) + 1);
    if (name.size() > maxLength - 7) return name;
    // Scan from 1-based position L - M + 6 for the first separator.
    int start = std::max(0, L - maxLength + 5);
    int s = L - 1;
    for (int i = start; i < L; ++i) {
        if (IsSeparator(path[i])) {
            s = i;
            break;
        }
    }
    // Windows paths began with a three-character drive ("C:\"); ours begin at the root "/".
    QString head = path.startsWith(QLatin1Char('/')) ? QStringLiteral("/") : path.left(3);
    return head + QStringLiteral("...") + path.mid(s);
}

bool PathExists(const QString& path, bool folder, bool refuseHidden) {
    if (path.isEmpty()) return false;
    struct stat st {};
    const QByteArray native = QFile::encodeName(path);
    if (::lstat(native.constData(), &st) != 0) return false;
    // A link to a folder is listed as a folder, as a directory link is on Windows; a dangling
    // link stays an entry of its own.
    struct stat target {};
    if (S_ISLNK(st.st_mode) && ::stat(native.constData(), &target) == 0) st = target;
    bool isDir = S_ISDIR(st.st_mode);
    if (isDir != folder) return false;
    if (refuseHidden && StripPath(path).startsWith(QLatin1Char('.'))) return false;
    return true;
}

bool CreateFolder(const QString& path) {
    if (QFileInfo(path).isDir()) return false;
    return ::mkdir(QFile::encodeName(path).constData(), 0777) == 0;
}

bool IsReservedDeviceName(const QString& fileName) {
    static const QRegularExpression pattern(
        QStringLiteral("^(NUL|CON|AUX|PRN|COM[0-9]|LPT[0-9])(\\..*)?$"),
        QRegularExpression::DotMatchesEverythingOption);
    return pattern.match(fileName.toUpper()).hasMatch();
}

QString DecodeDeviceLabel(const QString& name) {
    // udev writes blanks, slashes and other bytes of the label as \xHH; the bytes are UTF-8.
    const QByteArray raw = name.toUtf8();
    QByteArray bytes;
    for (qsizetype i = 0; i < raw.size(); ++i) {
        bool ok = false;
        const int value = i + 3 < raw.size() && raw[i] == '\\' && raw[i + 1] == 'x'
                              ? raw.mid(i + 2, 2).toInt(&ok, 16)
                              : 0;
        if (ok) {
            bytes.append(char(value));
            i += 3;
        } else {
            bytes.append(raw[i]);
        }
    }
    return QString::fromUtf8(bytes);
}

QString GetVolumeLabel(const QString& rootPath, const QString& fallback) {
    QStorageInfo info(rootPath);
    if (!info.isValid() || !info.isReady()) return fallback;
    QString device = QString::fromLocal8Bit(info.device());
    QDir labels(QStringLiteral("/dev/disk/by-label"));
    for (const QFileInfo& l : labels.entryInfoList(QDir::Files | QDir::System)) {
        if (l.symLinkTarget() == QFileInfo(device).canonicalFilePath()) {
            return DecodeDeviceLabel(l.fileName());
        }
    }
    return QString(); // a volume without a label
}

QString GetSpecialFolderPath(int, int csidl) {
    return QString::fromStdString(platform::GetSpecialFolderPath(csidl));
}

QString GetLongPathName(const QString& path) {
    std::vector<char> buffer(560, '\0');
    const QByteArray native = QFile::encodeName(path);
    if (Mci_GetLongPathName(native.constData(), buffer.data(), int32_t(buffer.size())) < 0)
        return path;
    return TrimAtNull(QFile::decodeName(buffer.data()));
}

namespace {

// Full-width forms of the half-width katakana U+FF65, U+FF67 … U+FF9F.
char16_t FullWidthKana(char16_t c) {
    static const char16_t table[] = {
        0x30FB, 0,      0x30A1, 0x30A3, 0x30A5, 0x30A7, 0x30A9, 0x30E3, 0x30E5, 0x30E7, 0x30C3,
        0x30FC, 0x30A2, 0x30A4, 0x30A6, 0x30A8, 0x30AA, 0x30AB, 0x30AD, 0x30AF, 0x30B1, 0x30B3,
        0x30B5, 0x30B7, 0x30B9, 0x30BB, 0x30BD, 0x30BF, 0x30C1, 0x30C4, 0x30C6, 0x30C8, 0x30CA,
        0x30CB, 0x30CC, 0x30CD, 0x30CE, 0x30CF, 0x30D2, 0x30D5, 0x30D8, 0x30DB, 0x30DE, 0x30DF,
        0x30E0, 0x30E1, 0x30E2, 0x30E4, 0x30E6, 0x30E8, 0x30E9, 0x30EA, 0x30EB, 0x30EC, 0x30ED,
        0x30EF, 0x30F3, 0x309B, 0x309C};
    return table[c - 0xFF65];
}

bool InWideningSet(QChar c) {
    char16_t u = c.unicode();
    return u == 0xFF65 || (u >= 0xFF67 && u <= 0xFF9F);
}

// Joins a full-width letter with a following voiced (゛) or semi-voiced (゜) mark.
char16_t Voiced(char16_t letter, char16_t mark) {
    // カ…チ are the odd codes 30AB…30C1; ツ, テ, ト follow the small ッ and are even.
    bool kaToChi = letter >= 0x30AB && letter <= 0x30C1 && letter % 2 == 1;
    bool tsuTeTo = letter == 0x30C4 || letter == 0x30C6 || letter == 0x30C8;
    bool haRow = letter >= 0x30CF && letter <= 0x30DB && (letter - 0x30CF) % 3 == 0;
    if (mark == 0x309B) {
        if (kaToChi || tsuTeTo || haRow) return char16_t(letter + 1);
        if (letter == 0x30A6) return 0x30F4; // ヴ
    } else if (mark == 0x309C && haRow) {
        return char16_t(letter + 2);
    }
    return 0;
}

QString Widen(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (int i = 0; i < text.size();) {
        if (!InWideningSet(text[i])) {
            out += text[i++];
            continue;
        }
        QString run;
        while (i < text.size() && InWideningSet(text[i])) {
            char16_t full = FullWidthKana(text[i].unicode());
            char16_t joined = run.isEmpty() ? 0 : Voiced(run.back().unicode(), full);
            if (joined)
                run.back() = QChar(joined);
            else
                run += QChar(full);
            ++i;
        }
        out += run;
    }
    return out;
}

} // namespace

QString UrlEncode(const QString& text) {
    QString wide = Widen(text);
    if (wide.isEmpty()) return QString();
    std::string b = acp::Encode(wide.toStdString());
    QString out;
    auto hex = [&](unsigned v) { out += QStringLiteral("%%1").arg(v, 2, 16, QLatin1Char('0')).toUpper(); };
    for (std::size_t i = 0; i < b.size();) {
        unsigned B = static_cast<unsigned char>(b[i]);
        if ((B >= 0x30 && B <= 0x39) || (B >= 0x40 && B <= 0x5A) || (B >= 0x61 && B <= 0x7A)) {
            out += QChar(char16_t(B));
            ++i;
            continue;
        }
        if (B >= 0xA1 && B <= 0xDF) {
            out += QStringLiteral("%8E");
            hex(B);
            ++i;
            continue;
        }
        if (i + 1 < b.size() && acp::IsLeadByte(uint8_t(B))) {
            unsigned B2 = static_cast<unsigned char>(b[i + 1]);
            if ((B2 >= 0x40 && B2 <= 0x7E) || (B2 >= 0x80 && B2 <= 0xFC)) {
                unsigned H, L;
                if (B2 >= 0x9F) {
                    H = B < 0xE0 ? 2 * B - 0x60 : 2 * B - 0xE0;
                    L = B2 + 2;
                } else {
                    H = B < 0xE0 ? 2 * B - 0x61 : 2 * B - 0xE1;
                    L = B2 < 0x7F ? B2 + 0x61 : B2 + 0x60;
                }
                // Characters of lead bytes 0xF0 and above have no EUC-JP pair; their bytes
                // are written as they are.
                if (H > 0xFE) {
                    hex(B);
                    hex(B2);
                } else {
                    hex(H);
                    hex(L);
                }
                i += 2;
                continue;
            }
        }
        hex(B);
        ++i;
    }
    return out;
}

} // namespace tessaline::QW_UTIL
