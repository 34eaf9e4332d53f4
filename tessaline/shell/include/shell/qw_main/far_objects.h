// QW_MAIN: parts and shapes lying far out of the model, which spoil its extent.
#pragma once

namespace tessaline::QW_MAIN {
// Deletes the parts and shapes more than 100000 away when the model's extent exceeds 100000
// along an axis; true when anything was deleted.
bool DeleteFarObjects();
} // namespace tessaline::QW_MAIN
