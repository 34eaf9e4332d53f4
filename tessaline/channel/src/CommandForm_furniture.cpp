#include "channel/CommandForm_furniture.h"

namespace tessaline::CommandForm {

// least form: not asked. Owner: channel/.
bool SendPointPairCommand(int32_t, const QW_UTIL::Vector3D&, const QW_UTIL::Vector3D&) {
    return false;
}
// least form: no answer. Owner: shell/ (WaitForm) with channel/.
bool WaitForFurnitureCheckResult(int32_t, int32_t& count) {
    count = 0;
    return false;
}
// least form: no fittings. Owner: channel/.
int32_t GetFurnitureCheckResult(std::vector<int32_t>& ids, std::vector<int32_t>& parts) {
    ids.clear();
    parts.clear();
    return 0;
}

} // namespace tessaline::CommandForm

