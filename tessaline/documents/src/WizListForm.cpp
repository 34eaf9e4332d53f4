#include "documents/WizListForm.h"

#include <kx3d/kx3d.h>

#include <set>

namespace tessaline::WizListForm {

int32_t LoadWizardDataList() {
    Entries.clear();
    std::set<int32_t> met;
    int32_t count = 0;
    Kxi_GetWizardFirstNum(&count);
    for (int32_t part = Kxi_GetTopPartsIndex(); part >= 0; part = Kxi_GetNextPartsIndex()) {
        const int32_t id = Kxi_GetWizardID(part);
        if (id <= 0 || !met.insert(id).second)
            continue;
        char name[KX_TEXT_CAPACITY] = {};
        if (Kxi_GetWizardName(id, name) != 0 || !name[0])
            continue;
        int32_t recordId = 0;
        char recordName[KX_TEXT_CAPACITY] = {}, exe[KX_TEXT_CAPACITY] = {};
        Kxi_GetWizard(part, &recordId, recordName, exe, "");
        Entries.push_back({part, recordId, QString::fromUtf8(recordName), QString::fromUtf8(exe)});
    }
    return int32_t(Entries.size());
}

int32_t GetWizardPartsIndex(int32_t position) {
    LoadWizardDataList();
    return position >= 0 && position < int32_t(Entries.size()) ? Entries[size_t(position)].Part
                                                               : -1;
}

} // namespace tessaline::WizListForm
