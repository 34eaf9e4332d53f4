/*
 * Holds the program's single set of hooks, built on the first call.
 */
#include "shell/AppHooks.h"

namespace tessaline {

AppHooks& Hooks() {
    static AppHooks hooks;
    return hooks;
}

} // namespace tessaline
