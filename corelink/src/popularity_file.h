// The popularity service's counts file ("pop.csv.gz"): gzip text of a line count, "NAME,COUNT"
// lines and "EOD". Lines are taken in pieces of at most 255 bytes, as a fixed line buffer reads
// them, so a longer line counts as two.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace corelink {

// Upper-case file name to count text (an empty count stays empty).
using PopularityMap = std::map<std::string, std::string>;

class PopularityParser {
public:
    // One line piece as read, line break included or not.
    void AddLine(std::string_view piece);
    // The counts with left and right versions folded together; false (and `counts` empty) when
    // the file is invalid.
    bool Finish(PopularityMap& counts) const;
    void Invalidate() { invalid_ = true; }

private:
    bool first_ = true;
    bool invalid_ = false;
    bool ended_ = false;
    long long expected_ = 0;
    long long lines_ = 0;
    PopularityMap read_;
};

enum class PopularityRead { Done, Missing, Cancelled };

// Reads the gzip file piece by piece into `parser`; `keepGoing` is asked after every piece and
// ends the reading with Cancelled when it answers false.
PopularityRead ReadPopularityGz(const std::string& path, PopularityParser& parser,
                                const std::function<bool()>& keepGoing);

} // namespace corelink
