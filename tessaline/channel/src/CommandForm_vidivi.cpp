// The floor-plan data a model carries, and the texture files of the model.
#include "channel/CommandForm.h"
#include "channel/CommandForm_pending.h"

#include <QFileInfo>

#include <algorithm>

#include "view/qw_main/overlays.h"
#include "view/qw_main/redraw.h"

#include <kx3d/kx3d.h>
#include <relaybus/relaybus.h>

#include <QFile>

namespace tessaline::CommandForm {

std::vector<UsedTexture> CollectUsedTextureFiles() {
    std::vector<UsedTexture> files;
    const int32_t limit = Kxi_GetMaxTextureNum();
    for (int32_t t = 0; t < limit; ++t) {
        if (Kxi_CheckTextureIndex(t) != 0 || Kxi_GetTextureUsed(t) <= 0)
            continue;
        char path[1024] = {};
        if (Kxi_GetTextureFilename(t, path) != 0)
            continue;
        path[sizeof path - 1] = '\0';
        const QString file = QString::fromUtf8(path);
        if (file.isEmpty() || !QFileInfo(file).isFile())
            continue;
        // Names that differ only in case are different files here; the lowest index of a file
        // is the one listed.
        if (std::none_of(files.begin(), files.end(),
                         [&](const UsedTexture& u) { return u.Path == file; }))
            files.push_back({static_cast<int16_t>(t), file});
    }
    return files;
}

void GetVidiviPartsIndex(int32_t& part) {
    part = FindWizardIndex(2, -1);
    if (part >= 0)
        return;
    FindPlanWallsChild(0, part);
    if (part < 0)
        part = 0;
}

int32_t GetVidiviData(int32_t part, int32_t& size, QByteArray& bytes) {
    if (part == -1)
        GetVidiviPartsIndex(part);
    if (part < 0)
        return -1;
    int32_t wizard = 0;
    char name[260] = {}, exe[260] = {};
    size = 0;
    int32_t r = Kxi_GetWizardEx(part, &wizard, name, exe, &size, nullptr);
    if (size < 1)
        return r;
    if (static_cast<uint32_t>(size) > relaybus::kMaxBuffer)
        return -1;
    bytes = QByteArray(size, '\0');
    r = Kxi_GetWizardEx(part, &wizard, name, exe, &size, bytes.data());
    bytes.truncate(size);
    return r;
}

void MakeDummyVidivi(int32_t& size, QByteArray& bytes, bool& result) {
    static constexpr char kPlaceholder[] = {30, 31, 32, 33, 34};
    bytes = QByteArray(kPlaceholder, sizeof kPlaceholder);
    size = static_cast<int32_t>(bytes.size());
    result = true;
}

void SetVidiviData(int32_t part, int32_t size, const void* address) {
    if (part == -1)
        GetVidiviPartsIndex(part);
    char name[260] = {};
    Kxi_GetWizardName(2, name);
    name[sizeof name - 1] = '\0';
    // The floor-plan program's entry of the wizard table names it; without one the data would
    // be kept under no program, so it is not kept.
    if (name[0] == '\0')
        return;
    char exe[260] = {};
    Kxi_GetWizardExePathforName(name, exe);
    exe[sizeof exe - 1] = '\0';
    Kxi_SetWizardEx(part, 2, name, exe, size, address);
}

} // namespace tessaline::CommandForm
