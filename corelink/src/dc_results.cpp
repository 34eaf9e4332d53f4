// The data-center hits of the library object: the search behind VD_FindDC, the result list file
// that VD_SaveFileDC writes and VD_LoadFileDC reads back in the same run, the style filter and
// popularity order, the attribute cache and the thumbnails.
#include "CVD_Lib.h"
#include "mdDCAccess.h"

#include <corelink/catalogue_values.h>
#include <corelink/image.h>

#include <tlos/acp.h>
#include <tlos/atomic_file.h>
#include <tlos/msgbox.h>
#include <tlos/paths.h>

#include <QWidget>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace corelink {

using namespace platform;

namespace {

std::string TrimRight(std::string s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' ||
                          s.back() == '\n' || s.back() == '\v' || s.back() == '\f'))
        s.pop_back();
    return s;
}

bool EndsWith(const std::string& s, const char* tail) {
    const std::size_t n = std::strlen(tail);
    return s.size() >= n && s.compare(s.size() - n, n, tail) == 0;
}

// Left versions whose right version is listed too are left out: the pair shows once, as R.
std::vector<int> PairFoldedView(const HitList& hits) {
    std::set<std::string> names;
    for (const auto& h : hits)
        names.insert(TrimRight(h.text2));
    std::vector<int> view;
    for (std::size_t i = 0; i < hits.size(); ++i) {
        const std::string name = TrimRight(hits[i].text2);
        if (MirrorSide(name) == 1) {
            // The last character, a double-byte one included, replaced by "R".
            std::size_t cut = name.size() - 1;
            while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80)
                --cut;
            if (names.count(name.substr(0, cut) + "R"))
                continue;
        }
        view.push_back(int(i));
    }
    return view;
}

int Clamp(int index, std::size_t size) {
    return std::clamp(index, 0, int(size) - 1);
}

} // namespace

int CVD_Lib::FindDC(const std::string& keyword, int layer, int kind) {
    ClearHitList(dataCenterHits);
    attributeCache.clear();
    if (!treeProgress || treeProgress->cancelFlag)
        return 0;
    treeProgress->SetRange(0, 100);
    treeProgress->SetPos(50);
    mdDCAccess* access = mdDCAccess::GetInstance();
    bool loggedIn = false;
    {
        // Owned by the progress window, so it must be gone before that window closes.
        mdDCLoginDialog login(treeProgress.get());
        login.productKey = productKey;
        if (login.LoadRecentLogin()) {
            loggedIn = access && access->Login(login.email, login.password);
            if (!loggedIn)
                ReportDCLoginFailure(access ? access->GetErrorCode() : 2000, parent,
                                     treeProgress.get());
        } else {
            loggedIn = login.DoModal() == classlib::IDOK;
        }
    }
    if (!loggedIn || !access) {
        CloseTreeProgress();
        return 0;
    }
    treeProgress->cancelFlag = 0;
    treeProgress->SetText(QStringLiteral("データセンター検索中…"));
    treeProgress->repaint();
    if (PumpAndCheckCancel(treeProgress.get())) {
        CloseTreeProgress();
        return 0;
    }
    DCSearchRequest request;
    request.target = kind == 1 ? 2 : 1;
    request.layer = layer;
    request.keyword = keyword;
    if (!access->Search(request, dataCenterHits))
        ShowMessageBox("データセンター検索に失敗しました。", MB_OK, text::kErrorTitle, parent);
    EnableParent(true);
    treeProgress->SetPos(100);
    treeProgress.reset();
    if (dataCenterHits.empty() && catalogueHitCount == 0)
        ShowMessageBox(kind == 1 ? text::kNoTextures : text::kNoParts, MB_OK,
                       text::kNotFoundTitle, parent);
    EnableParent(false);
    return int(dataCenterHits.size());
}

int CVD_Lib::SaveFileDC(const std::string& path) {
    AtomicFile file(NormalizeForeignPath(path));
    if (!file.ok())
        return 0;
    std::string bytes;
    for (const auto& h : dataCenterHits)
        bytes += acp::Encode(h.text1 + "\t" + h.text3 + "\t" + h.text4 + "\t" + h.text2 + "\t" +
                             h.text8) +
                 "\r\r\n";
    if (!file.Write(bytes) || !file.Commit())
        return 0;
    if (std::find(savedResultFiles.begin(), savedResultFiles.end(), path) == savedResultFiles.end())
        savedResultFiles.push_back(path);
    return 1;
}

int CVD_Lib::LoadFileDC(const std::string& path) {
    if (std::find(savedResultFiles.begin(), savedResultFiles.end(), path) == savedResultFiles.end())
        return 0;
    std::ifstream in(NormalizeForeignPath(path), std::ios::binary);
    if (!in)
        return 0;
    ClearHitList(dataCenterHits);
    attributeCache.clear();
    std::string raw;
    while (std::getline(in, raw)) {
        // The record ends CR CR LF: both carriage returns go.
        while (!raw.empty() && raw.back() == '\r')
            raw.pop_back();
        const std::string line = acp::Decode(raw);
        std::vector<std::string> f;
        std::size_t start = 0;
        for (int i = 0; i < 4; ++i) {
            const std::size_t tab = line.find('\t', start);
            if (tab == std::string::npos)
                break;
            f.push_back(line.substr(start, tab - start));
            start = tab + 1;
        }
        f.push_back(line.substr(std::min(start, line.size())));
        f.resize(5);
        PARTNAME hit;
        hit.text1 = f[0];
        hit.text3 = f[1];
        hit.text4 = TrimRight(f[2]);
        hit.text2 = f[3];
        hit.text8 = f[4];
        dataCenterHits.push_back(std::move(hit));
    }
    return int(dataCenterHits.size());
}

void CVD_Lib::StyleFilter(const std::string& style) {
    const std::vector<std::string> values = FamilyStyleValues(commonDataDir, style);
    HitList kept;
    for (auto& h : dataCenterHits) {
        const std::string s = TrimRight(h.text8);
        if (std::find(values.begin(), values.end(), s) == values.end()) {
            ReleaseThumbnail(h);
            continue;
        }
        PARTNAME k = h;
        h.thumbnail = nullptr; // moved into the kept hit
        k.text2 = TrimRight(k.text2);
        k.text3 = TrimRight(k.text3);
        k.text8 = s;
        kept.push_back(std::move(k));
    }
    dataCenterHits = std::move(kept);
}

void CVD_Lib::OrderByPopularity(int kind) {
    if (kind != 0 && kind != 1)
        return;
    std::map<std::string, std::size_t> byKey;
    std::vector<std::string> keys(dataCenterHits.size());
    for (std::size_t i = 0; i < dataCenterHits.size(); ++i) {
        std::string key = UpperAscii(TrimRight(dataCenterHits[i].text2));
        if (kind == 0 && !EndsWith(key, ".K3D"))
            key += ".K3D";
        if (kind == 1 && !EndsWith(key, ".KTB") && !EndsWith(key, ".KTM"))
            key += ".KTB";
        keys[i] = key;
        byKey[key] = i;
    }
    if (!DatabaseOpen() && !DB_Init(databasePath))
        return;
    std::vector<DbRow> rows;
    if (!db->Query({"SELECT \"ファイル名\" FROM PopInfo ORDER BY \"件数\" DESC", {}}, rows))
        return;
    HitList front, rest;
    std::vector<bool> taken(dataCenterHits.size(), false);
    std::set<std::string> marked;
    for (const auto& row : rows) {
        if (row.empty() || !row[0])
            continue;
        const std::string name = UpperAscii(*row[0]);
        auto it = byKey.find(name);
        if (it == byKey.end() || marked.count(name))
            continue;
        marked.insert(name);
        front.push_back(dataCenterHits[it->second]);
        taken[it->second] = true;
    }
    CloseDB();
    for (std::size_t i = 0; i < dataCenterHits.size(); ++i)
        if (!marked.count(keys[i]))
            rest.push_back(dataCenterHits[i]);
        else if (!taken[i])
            ReleaseThumbnail(dataCenterHits[i]); // an earlier hit of a key the map replaced
    // The bitmaps now belong to the copies.
    for (auto& h : dataCenterHits)
        h.thumbnail = nullptr;
    dataCenterHits = std::move(front);
    dataCenterHits.insert(dataCenterHits.end(), std::make_move_iterator(rest.begin()),
                          std::make_move_iterator(rest.end()));
}

int CVD_Lib::LoadFileDCEx(const std::string& path, int kind, bool popularityOrder,
                          const std::string& style) {
    LoadFileDC(path);
    if (!style.empty() && style != "すべて")
        StyleFilter(style);
    if (popularityOrder)
        OrderByPopularity(kind);
    return int(dataCenterHits.size());
}

bool CVD_Lib::Attributes(int index, std::array<std::string, 18>& record) {
    if (dataCenterHits.empty())
        return false;
    index = Clamp(index, dataCenterHits.size());
    for (const auto& [i, r] : attributeCache)
        if (i == index) {
            record = r;
            return true;
        }
    AttributeRecord fetched;
    mdDCAccess* access = mdDCAccess::GetInstance();
    if (!access || !access->GetDetail(dataCenterHits[std::size_t(index)], fetched))
        fetched = AttributeRecord{};
    attributeCache.emplace_back(index, fetched);
    record = fetched;
    return true;
}

int CVD_Lib::FoldedPosition(int index) const {
    const std::vector<int> view = PairFoldedView(dataCenterHits);
    if (index < 0 || index >= int(view.size()))
        return -1;
    const std::string name = TrimRight(dataCenterHits[std::size_t(view[std::size_t(index)])].text2);
    for (std::size_t i = 0; i < dataCenterHits.size(); ++i)
        if (TrimRight(dataCenterHits[i].text2) == name)
            return int(i);
    return -1;
}

CDib* CVD_Lib::Thumbnail(int index, bool folded) {
    if (dataCenterHits.empty())
        return nullptr;
    index = Clamp(index, dataCenterHits.size());
    if (folded && PairFoldedView(dataCenterHits).size() < dataCenterHits.size()) {
        index = FoldedPosition(index);
        if (index < 0)
            return nullptr;
    }
    PARTNAME& hit = dataCenterHits[std::size_t(index)];
    if (hit.thumbnail)
        return hit.thumbnail;
    mdDCAccess* access = mdDCAccess::GetInstance();
    if (!access || !access->GetThumbnail(hit))
        return nullptr;
    return hit.thumbnail;
}

std::string CVD_Lib::ThumbnailFile(int index) {
    if (index < 0 || dataCenterHits.empty())
        return {};
    index = Clamp(index, dataCenterHits.size());
    PARTNAME& hit = dataCenterHits[std::size_t(index)];
    mdDCAccess* access = mdDCAccess::GetInstance();
    if (!access || !access->GetThumbnail(hit) || !hit.thumbnail)
        return {};
    const DibPtr image = hit.thumbnail->GetImage(0);
    if (!image)
        return {};
    // The name comes from the server: it names a file inside the thumbnail folder, nothing else.
    std::string name = TrimRight(hit.text2);
    std::replace(name.begin(), name.end(), '/', '_');
    std::replace(name.begin(), name.end(), '\\', '_');
    if (name.empty() || name == "." || name == "..")
        return {};
    std::string folder = Temp();
    MakeDirs(folder);
    folder = JoinPath(folder, "thumbnail");
    MakeDirs(folder);
    const std::string path = JoinPath(folder, name + ".bmp");

    BitmapInfoHeader info = image->header;
    info.biSize = 40;
    info.biPlanes = 1;
    info.biBitCount = 24;
    info.biCompression = 0;
    info.biHeight = std::abs(info.biHeight);
    info.biSizeImage = uint32_t(RowStride24(info.biWidth) * info.biHeight);
    info.biXPelsPerMeter = info.biYPelsPerMeter = 0;
    info.biClrUsed = info.biClrImportant = 0;
    if (image->bits.size() < info.biSizeImage)
        return {};
    std::string bytes(14, '\0');
    const uint32_t fileSize = info.biSizeImage + 54, offset = 54;
    bytes[0] = 'B';
    bytes[1] = 'M';
    std::memcpy(&bytes[2], &fileSize, 4);
    std::memcpy(&bytes[10], &offset, 4);
    bytes.append(reinterpret_cast<const char*>(&info), sizeof info);
    bytes.append(reinterpret_cast<const char*>(image->bits.data()), info.biSizeImage);
    if (!WriteFileAtomic(path, bytes))
        return {};
    hit.text5 = path;
    return path;
}

} // namespace corelink
