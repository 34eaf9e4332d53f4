// The house's exterior and interior style the channel shares with the floor-plan program: the
// two style file paths that go out with every return, save and board request and come back with
// every build and open, and the interior style applied to the fittings of the rooms.
#pragma once

#include <QString>

#include <cstdint>

namespace tessaline::CommandForm {

// Kept in the channel folder's state (channel/ChannelState.h).
struct CommandFormStylesValues {
    // Style file paths; empty for none.
    QString m_InteriorPath;
    QString m_ExteriorPath;
};

void setInteriorPath(const QString& path);
void setExteriorPath(const QString& path);
QString getInteriorPath();
QString getExteriorPath();

// Gives every fitting (a placed part with its room's id, block 324) of the target room (-1 the
// whole house) the material its room's style assigns. False for an empty style file.
bool ApplyInteriorStyle(const QString& styleFile, int32_t targetRoom);
void ChangeFittingMaterials(int32_t part, int32_t targetRoom, bool& goOn);

} // namespace tessaline::CommandForm
