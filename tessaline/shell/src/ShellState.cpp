#include "shell/ShellState.h"

namespace tessaline {

template <> void StateDeleter<ShellState>::operator()(ShellState* p) const {
    delete p;
}

} // namespace tessaline
