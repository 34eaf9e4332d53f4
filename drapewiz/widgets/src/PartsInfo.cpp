#include "drapewiz/PartsInfo.h"

#include "drapewiz/EngineOps.h"

#include "tlos/msgbox.h"

#include <QLineEdit>

#include <cmath>
#include <cstring>
#include <vector>

namespace drapewiz {

namespace {

int32_t Get32(const uint8_t* p) {
    int32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

std::string FixedText(const uint8_t* p, size_t n) {
    size_t len = 0;
    while (len < n && p[len])
        ++len;
    return std::string(reinterpret_cast<const char*>(p), len);
}

size_t CharLength(unsigned char c) {
    return c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
}

std::string TrimRight(std::string s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.pop_back();
    return s;
}

bool ReadLegacyAttributeText(const EngineCheckFunctions& f, const std::string& path,
                             PartsInfoRecord& r) {
    f.Kxi_Initialize();
    f.Kxi_SetMessageSwitch(0);
    std::vector<char> name(260), text(1024);
    if (f.Kxi_GetFileAttribute(path.c_str(), name.data(), text.data()) < 0) {
        f.Kxi_TerminateDraw();
        f.Kxi_Terminate();
        return false;
    }
    const auto pieces = SplitAttributeText(std::string(text.data(), strnlen(text.data(), 1024)));
    r.texts[11] = std::string(name.data(), strnlen(name.data(), 260));
    for (int i = 0; i < 4; ++i)
        r.texts[size_t(12 + i)] = pieces[size_t(i)];
    f.Kxi_TerminateDraw();
    f.Kxi_Terminate();
    return true;
}

} // namespace

double UnitFactor(int code) {
    switch (code) {
    case 1: return 10;
    case 2: return 1000;
    case 3: return 25.3995;
    case 4: return 303.03;
    default: return 1;
    }
}

bool ParseTextBlock321(const uint8_t* data, size_t size, std::array<std::string, 16>& texts) {
    if (size < 8 || Get32(data) != 1)
        return false;
    size_t at = 8;
    for (size_t i = 1; i <= 15; ++i) {
        if (at + 4 > size)
            break;
        const int32_t len = Get32(data + at);
        at += 4;
        if (len < 0 || size_t(len) > size - at)
            break;
        texts[i] = FixedText(data + at, size_t(len));
        at += size_t(len);
    }
    return true;
}

std::array<std::string, 4> SplitAttributeText(const std::string& text) {
    std::array<std::string, 4> out;
    const size_t limits[3] = {48, 48, 16};
    size_t at = 0;
    for (size_t piece = 0; piece < 4; ++piece) {
        size_t chars = 0;
        const size_t start = at;
        while (at < text.size() && (piece == 3 || chars < limits[piece])) {
            at += CharLength(uint8_t(text[at]));
            ++chars;
        }
        out[piece] = TrimRight(text.substr(start, std::min(at, text.size()) - start));
    }
    return out;
}

bool LoadPartsInfo(const std::string& path, PartsInfoRecord& r) {
    r = PartsInfoRecord{};
    if (!BindEngineCheckFunctions())
        return false;
    const EngineCheckFunctions& f = CheckFunctions();
    f.Kxi_SetMessageSwitch(0);
    KxVec3 lo{}, hi{}, ownLo{}, ownHi{};
    if (f.Kxi_GetBoundaryFromFileEx(path.c_str(), &lo, &hi, &ownLo, &ownHi) >= 0) {
        const float* l = &lo.x;
        const float* h = &hi.x;
        for (int i = 0; i < 3; ++i) {
            r.minCorner[i] = l[i];
            r.maxCorner[i] = h[i];
            r.extent[i] = double(h[i]) - double(l[i]);
            r.ownMin[i] = (&ownLo.x)[i];
            r.ownMax[i] = (&ownHi.x)[i];
        }
    }
    int32_t fileBlocks = 0, partBlocks = 0;
    std::vector<char> text(260);
    if (f.Kxi_OpenExtendBlock(path.c_str(), 1, &fileBlocks, text.data(), &partBlocks) < 0)
        return false;
    r.texts[0] = std::string(text.data(), strnlen(text.data(), text.size()));
    uint8_t def[344] = {};
    if (f.Kxi_GetPartsDefInfoEx(-1, def) >= 0) {
        double height = 0;
        std::memcpy(&height, def + 328, 8);
        r.mountingHeight = UnitFactor(def[341]) * height;
    }
    const auto block = [&](int number, int& level) -> std::vector<uint8_t> {
        for (int lv : {0, -1}) {
            if (level != 2 && lv != level)
                continue;
            int32_t size = 0;
            if (f.Kxi_GetExtendBlockEx(lv, number, &size) >= 0 && size > 0) {
                std::vector<uint8_t> data(static_cast<size_t>(size));
                if (f.Kxi_GetExtendBlockDataEx(lv, number, data.data()) >= 0) {
                    level = lv;
                    return data;
                }
            }
        }
        return {};
    };
    int any = 2, file = -1;
    const std::vector<uint8_t> b321 = block(321, any);
    if (!b321.empty()) {
        ParseTextBlock321(b321.data(), b321.size(), r.texts);
    } else {
        ReadLegacyAttributeText(f, path, r);
        r.texts[2] = r.texts[12];
    }
    std::vector<uint8_t> b322 = block(322, file);
    if (!b322.empty()) {
        b322.resize(std::max<size_t>(b322.size(), 232), 0);
        r.value322 = Get32(b322.data());
        std::memcpy(r.doubles322, b322.data() + 8, 24);
        r.text322a = FixedText(b322.data() + 32, 31);
        std::memcpy(&r.double322, b322.data() + 64, 8);
        r.text322b = FixedText(b322.data() + 72, 31);
    }
    file = -1;
    const std::vector<uint8_t> b323 = block(323, file);
    std::memcpy(r.head323, b323.data(), std::min<size_t>(b323.size(), 8));
    f.Kxi_CloseExtendBlock();
    BuildPartsCaptions(r);
    return true;
}

void BuildPartsCaptions(PartsInfoRecord& r) {
    auto& t = r.texts;
    r.title = t[1].empty() ? t[2] : t[1] + " " + t[2];
    if (t[12].empty())
        t[12] = t[2];
    else if (t[2].empty())
        t[2] = t[12];
    r.priceText = FormatPriceText(t[14], t[4]);
    const std::string& w = t[5];
    const std::string& d = t[6];
    const std::string& h = t[7];
    if (!w.empty() && !d.empty() && !h.empty())
        r.sizeText = "W" + w + "×D" + d + "×H" + h;
    else if (!w.empty() && !d.empty())
        r.sizeText = "W" + w + "×D" + d;
    else if (!w.empty() && !h.empty())
        r.sizeText = "W" + w + "×H" + h;
    else if (!w.empty())
        r.sizeText = "W" + w;
    else if (!d.empty() && !h.empty())
        r.sizeText = "D" + d + "×H" + h;
    else if (!d.empty())
        r.sizeText = "D" + d;
    else if (!h.empty())
        r.sizeText = "H" + h;
    else
        r.sizeText.clear();
    r.infoText = t[8].empty() ? t[15] : t[8] + " " + t[15];
    r.noteText = t[3].empty() ? t[9] : t[3] + " " + t[9];
}

std::string FormatPriceText(const std::string& price, const std::string& unit) {
    if (price.empty())
        return {};
    size_t digits = 0;
    for (char c : price)
        digits += c >= '0' && c <= '9';
    if (digits == price.size()) {
        const size_t first = price.find_first_not_of('0');
        if (first == std::string::npos)
            return {};
        const std::string number = price.substr(first);
        std::string grouped;
        for (size_t i = 0; i < number.size(); ++i) {
            if (i > 0 && (number.size() - i) % 3 == 0)
                grouped += ',';
            grouped += number[i];
        }
        return grouped + (unit.empty() ? "円" : unit);
    }
    if (digits == 0)
        return price + unit;
    return price + (unit.empty() ? "円" : unit);
}

std::string FormatWholeNumber(double value) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", 0, value);
    return buf;
}

void SetWindowTextIfChanged(QLineEdit* edit, const std::string& text) {
    const QString t = QString::fromStdString(text);
    if (text.size() > 256 || edit->text() != t)
        edit->setText(t);
}

bool ParseNumberText(const std::string& text, double& value) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    const char* start = text.c_str() + i;
    char* end = nullptr;
    const double v = std::strtod(start, &end);
    if (v == 0 && *start != '0')
        return false;
    value = v;
    return true;
}

bool ExchangeNumberField(QLineEdit* edit, bool save, double& value) {
    if (!save) {
        SetWindowTextIfChanged(edit, FormatWholeNumber(value));
        return true;
    }
    double v = 0;
    if (!ParseNumberText(edit->text().left(128).toStdString(), v)) {
        platform::ShowMessageBox("数字を入力してください。", platform::MB_OK | platform::MB_ICONEXCLAMATION, "");
        edit->setFocus();
        return false;
    }
    value = v;
    return true;
}

} // namespace drapewiz
