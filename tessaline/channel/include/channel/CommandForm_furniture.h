// The floor plan's link of fittings to rooms: a point pair sent for a fitting (138) and the
// fittings its answer (139) names. The caller waits for the answer through the wait box.
#pragma once

#include "view/QW_UTIL_vectors.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace tessaline::CommandForm {

// Kept in the channel folder's state (channel/ChannelState.h).
struct CommandFormFurnitureValues {
    // The answer 139 as read: floor-plan ids of the fittings and their parts, same positions.
    std::vector<int32_t> m_FurnitureNWID = std::vector<int32_t>(1, 0);
    std::vector<int32_t> m_FurniturePIDX;
    int32_t m_FurnitureCount = 0;
};

// Command 138 with the value, the drop point and the eye point; true when it went out, never
// while the floor-plan program is masked out.
bool SendPointPairCommand(int32_t value, const QW_UTIL::Vector3D& first,
                          const QW_UTIL::Vector3D& second);
// Copies as many ids and part indexes as the arrays hold; the number of part indexes copied.
int32_t GetFurnitureCheckResult(std::vector<int32_t>& nFurnitureNWID,
                                std::vector<int32_t>& nFurniturePIDX);
void ClearFurnitureCheckResult();
// The answer 139: raises FurnitureCheckFinished with the number of fittings kept.
void ProcFurnitureCheck();

} // namespace tessaline::CommandForm
