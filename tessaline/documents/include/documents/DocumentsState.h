// The documents folder's program-wide values in one object, kept for the whole run:
// Docs().FilePath. Each group of values is declared beside what it belongs to;
// ResetDocumentsState() puts them all back to the values the program starts with.
#pragma once

#include "documents/Document.h"
#include "documents/MainWindow_docs.h"
#include "documents/MainWindow_outside.h"
#include "documents/MainWindow_wizards.h"
#include "documents/qw_main_docs.h"
#include "shell/SubsystemState.h"

namespace tessaline {

struct DocumentsState : Document::DocumentValues,
                        MainWindow::MainWindowDocsValues,
                        MainWindow::MainWindowOutsideValues,
                        MainWindow::MainWindowWizardsValues,
                        QW_MAIN::detail::QwMainDocsValues {};

template <> void StateDeleter<DocumentsState>::operator()(DocumentsState* p) const;

inline DocumentsState& Docs() {
    return FolderState<DocumentsState>::Get();
}
inline void ResetDocumentsState() {
    FolderState<DocumentsState>::Reset();
}

} // namespace tessaline
