// The house's styles shared with the floor-plan program, and the interior style applied to the
// fittings of its rooms.
#include "channel/CommandForm_styles.h"
#include "channel/CommandForm_lights.h"
#include "channel/CommandForm_nwid.h"
#include "channel/CommandForm_pending.h"

#include "channel/ChannelState.h"
#include "shell/HostkitImports.h"

#include <hostkit/Hostkit.h>
#include <kx3d/kx3d.h>

#include <QFile>

#include <string>

namespace tessaline::CommandForm {

namespace {
constexpr int32_t kBlockRoomOfFitting = 324;

// The room id a fitting carries; false when it has none.
bool RoomOfFitting(int32_t part, int32_t& room) {
    int32_t size = 0;
    if (Kxi_GetPartsExtendBlockEx(part, kBlockRoomOfFitting, &size) != 0 || size != 4)
        return false;
    int32_t v = 0;
    if (Kxi_GetPartsExtendBlockDataEx(part, kBlockRoomOfFitting, &v) != 0)
        return false;
    room = v;
    return true;
}
} // namespace

void setInteriorPath(const QString& path) {
    Channel().m_InteriorPath = path;
}
void setExteriorPath(const QString& path) {
    Channel().m_ExteriorPath = path;
}
QString getInteriorPath() {
    return Channel().m_InteriorPath;
}
QString getExteriorPath() {
    return Channel().m_ExteriorPath;
}

void SetInteriorMaterial(const QString& folder, const QString& name, int32_t room) {
    BuildWizardIdTable();
    const QByteArray f = QFile::encodeName(folder), n = QFile::encodeName(name);
    if (room < 0)
        Kxi_SetInterMaterial(f.constData(), n.constData());
    else
        Kxi_SetInterMaterialEx(f.constData(), n.constData(), room);
    std::string style;
    auto fn = HOSTKIT_FN(GetStyleFileName);
    const QString styleFile = fn && fn(f.constData(), n.constData(), &style) >= 0
                                  ? QFile::decodeName(QByteArray::fromStdString(style))
                                  : QString();
    ApplyInteriorStyle(styleFile, room);
}

bool ApplyInteriorStyle(const QString& styleFile, int32_t targetRoom) {
    if (styleFile.isEmpty())
        return false;
    const QByteArray file = QFile::encodeName(styleFile);
    if (Kxi_beginChangeMaterial(file.constData()) == 0) {
        BuildWizardIdTable();
        bool goOn = true;
        ChangeFittingMaterials(0, targetRoom, goOn);
        Kxi_endChangeMaterial();
    }
    return true;
}

void ChangeFittingMaterials(int32_t part, int32_t targetRoom, bool& goOn) {
    if (part < 0 || !goOn)
        return;
    int32_t work = -1, flags = 0;
    if (Kxi_GetWorkPartsID(part, &work, &flags) != 0) {
        work = -1;
        flags = 0;
    }
    int32_t room = 0;
    if (part != 0 && (flags & kWorkPlaced) != 0 && RoomOfFitting(part, room)) {
        int32_t roomPart = -1;
        bool found = false;
        WizardIdToPartIndex(room, roomPart, found);
        int32_t roomWork = -1, roomFlags = 0;
        if (found && Kxi_GetWorkPartsID(roomPart, &roomWork, &roomFlags) == 0 &&
            (targetRoom == -1 || targetRoom == roomPart))
            Kxi_ChangeMaterial(1, part, roomFlags);
    }
    if (part == 0 || (work != -1 && (flags & kWorkPlaced) == 0)) {
        const int32_t n = Kxi_GetChildPartsNum(part);
        for (int32_t i = 0; i < n && goOn; ++i)
            ChangeFittingMaterials(Kxi_GetChildPartsIndex(part, i), targetRoom, goOn);
    }
}

} // namespace tessaline::CommandForm
