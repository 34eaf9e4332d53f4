#include "popularity_file.h"

#include "corelink/catalogue_values.h"

#include <zlib.h>

#include <cstdlib>

namespace corelink {

namespace {

std::string_view TrimRight(std::string_view s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n' ||
                          s.back() == '\v' || s.back() == '\f'))
        s.remove_suffix(1);
    return s;
}

unsigned long long CountValue(const std::string& text) {
    return text.empty() ? 0 : std::strtoull(text.c_str(), nullptr, 10);
}

} // namespace

void PopularityParser::AddLine(std::string_view piece) {
    if (invalid_ || ended_)
        return;
    const std::string_view line = TrimRight(piece);
    if (first_) {
        first_ = false;
        std::size_t i = 0;
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
            ++i;
        long long n = 0;
        for (; i < line.size() && line[i] >= '0' && line[i] <= '9' && n < 1000000000000LL; ++i)
            n = n * 10 + (line[i] - '0');
        expected_ = n;
        invalid_ = n == 0;
        return;
    }
    if (line == "EOD") {
        ended_ = true;
        return;
    }
    const std::size_t comma = line.find(',');
    if (comma == std::string_view::npos || comma == 0) {
        invalid_ = true;
        return;
    }
    const std::string_view count = line.substr(comma + 1);
    if (count.find_first_not_of("0123456789") != std::string_view::npos) {
        invalid_ = true;
        return;
    }
    ++lines_;
    // The service gives back the names the uploads sent, in the system code page; the catalogue
    // keeps its names in UTF-8, and only a name spelt alike meets its row.
    read_[UpperAscii(TextFileToUtf8(std::string(line.substr(0, comma))))] = std::string(count);
}

bool PopularityParser::Finish(PopularityMap& counts) const {
    counts.clear();
    if (invalid_ || !ended_ || lines_ != expected_)
        return false;
    for (const auto& [name, count] : read_) {
        const std::string stem = name.size() >= 4 ? name.substr(0, name.size() - 4) : std::string();
        const int side = MirrorSide(stem);
        if (side != 1 && side != 2) {
            counts[name] = count;
            continue;
        }
        const std::string mirror = stem.substr(0, stem.size() - 1) + (side == 1 ? "R.K3D" : "L.K3D");
        const auto other = read_.find(mirror);
        if (other != read_.end())
            counts[name] = std::to_string(CountValue(count) + CountValue(other->second));
        else
            counts[mirror] = count;
    }
    return true;
}

PopularityRead ReadPopularityGz(const std::string& path, PopularityParser& parser,
                                const std::function<bool()>& keepGoing) {
    gzFile file = gzopen(path.c_str(), "rb");
    if (!file)
        return PopularityRead::Missing;
    char buffer[256];
    PopularityRead result = PopularityRead::Done;
    while (gzgets(file, buffer, sizeof buffer)) {
        parser.AddLine(buffer);
        if (keepGoing && !keepGoing()) {
            result = PopularityRead::Cancelled;
            break;
        }
    }
    int error = Z_OK;
    gzerror(file, &error);
    // zlib reads a file that is no gzip stream as plain text; such a file is not the service's.
    if (gzdirect(file) || (error != Z_OK && error != Z_STREAM_END))
        parser.Invalidate();
    gzclose(file);
    return result;
}

} // namespace corelink
