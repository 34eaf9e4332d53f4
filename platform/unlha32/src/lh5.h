// The "-lh5-" method of LHA archives: LZ77 over an 8 KiB window (matches of 3 to 256 bytes),
// the literals, lengths and distances written with static Huffman codes that each block of up
// to 65,535 codes carries in front of itself.
#pragma once

#include <string>
#include <string_view>

namespace unlha32 {

// The packed bytes of `data`; what the format's readers unpack back into `data`.
std::string PackLh5(std::string_view data);

} // namespace unlha32
