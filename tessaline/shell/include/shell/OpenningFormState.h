// What the opening form decides for the whole run and the base reads: the logging switch,
// Shell().m_Logging, set with SetApplicationLogging().
#pragma once

namespace tessaline {

struct OpenningFormState {
    // Application logging switched on, for the whole run.
    bool m_Logging = false;
};

} // namespace tessaline
