// The documents folder's program-wide values in one object, kept for the whole run:
// Docs().PreparedSaveImage. Each group of values is declared beside what it belongs to;
// ResetDocumentsState() puts them all back to the values the program starts with.
#pragma once

#include "documents/Document.h"
#include "documents/MainWindow_docs.h"
#include "documents/MainWindow_outside.h"
#include "documents/MainWindow_wizards.h"
#include "documents/RenderDialog.h"
#include "documents/WizListForm.h"
#include "documents/qw_main_docs.h"
#include "shell/MenuDecisions.h"
#include "shell/SubsystemState.h"

namespace tessaline {

// The values that single source files keep to themselves (each file defines its type).
namespace QW_MAIN {
struct ShellServiceValues;
} // namespace QW_MAIN
template <>
void StateDeleter<QW_MAIN::ShellServiceValues>::operator()(QW_MAIN::ShellServiceValues* p) const;

struct DocumentsState : Document::DocumentValues,
                        MainWindow::MainWindowOutsideValues,
                        MainWindow::MainWindowWizardsValues,
                        QW_MAIN::detail::QwMainDocsValues {
    // What the command mode last made of this folder's menu items, which they answer from.
    MenuDecisions ModeMenus;
    SubsystemState<QW_MAIN::ShellServiceValues> ShellServices;
    WizListFormValues WizList;
    RenderDialogValues Render;
};

template <> void StateDeleter<DocumentsState>::operator()(DocumentsState* p) const;

inline DocumentsState& Docs() {
    return FolderState<DocumentsState>::Get();
}
inline void ResetDocumentsState() {
    FolderState<DocumentsState>::Reset();
}


} // namespace tessaline
