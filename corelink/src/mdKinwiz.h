// mdKinwiz: the families of interior styles that the family preference wizard describes in
// "family.ini" in the common data folder; a family name gives its style names.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace corelink {

struct tagFAMILYDATA {
    int32_t styleCount = 0;
    std::string name;
    std::array<int32_t, 13> values{}; // 0..9 Choice, 10..12 SelectChoice
    std::array<std::string, 3> styles;
};

class mdKinwiz {
public:
    virtual ~mdKinwiz() = default;
    // 1 and the family's style count and names when found (numbered families first).
    virtual int Find(const std::string& family, int32_t& styleCount,
                     std::array<std::string, 3>& styles);
    virtual int Load();
    virtual void ClearRecord(tagFAMILYDATA& r);

    std::string folder;
    std::vector<tagFAMILYDATA> numbered;
    std::vector<tagFAMILYDATA> lettered;
    int32_t version = 0, choiceCount = 0, selectChoiceCount = 0;
};

// k values from a comma-separated list, wrapping to its start when it has fewer.
std::vector<std::string> TakeListValues(const std::string& list, int k);

} // namespace corelink
