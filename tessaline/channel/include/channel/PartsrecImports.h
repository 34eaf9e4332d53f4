// The parts record library the command channel hands layout records over with, bound by name
// at load so the program starts without it.
#pragma once

namespace tessaline::CommandForm {
// Create the library's recorder and responder; false when the library or its object is missing.
bool TRZRecorder_Init();
bool TRZ3DInfoResponder_Init();
} // namespace tessaline::CommandForm
