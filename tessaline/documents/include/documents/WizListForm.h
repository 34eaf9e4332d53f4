// WizListForm: the model's wizard data, one entry per wizard id (the first part met that
// carries it), which the re-edit and the hand-off values pick from.
#pragma once

#include <QString>

#include <cstdint>
#include <vector>

namespace tessaline::WizListForm {

struct WizardDataEntry {
    int32_t Part = -1, WizardId = 0;
    QString Name, Program;
};
// The list as last rebuilt.
inline std::vector<WizardDataEntry> Entries;

// Rebuilds the list from the model; the count. Ids the engine's table has no name for are not
// listed.
int32_t LoadWizardDataList();
// The part at that position of the rebuilt list, -1 outside it.
int32_t GetWizardPartsIndex(int32_t position);

} // namespace tessaline::WizListForm
