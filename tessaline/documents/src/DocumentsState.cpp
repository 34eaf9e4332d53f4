/*
 * Deletes the documents' state where its type is complete.
 */
#include "documents/DocumentsState.h"

namespace tessaline {

template <> void StateDeleter<DocumentsState>::operator()(DocumentsState* p) const {
    delete p;
}

} // namespace tessaline
