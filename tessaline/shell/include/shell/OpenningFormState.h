// What the opening form decides for the whole run and the base reads: the logging switch. The
// form (app/OpenningForm.h) takes it over as its own, so it is OpenningForm::m_Logging there.
#pragma once

namespace tessaline {

struct OpenningFormState {
    // Application logging switched on, for the whole run.
    static inline bool m_Logging = false;
};

} // namespace tessaline
