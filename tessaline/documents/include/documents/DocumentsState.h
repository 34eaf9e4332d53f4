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
namespace MainWindow {
struct CurtainWizardValues;
} // namespace MainWindow
template <>
void StateDeleter<QW_MAIN::ShellServiceValues>::operator()(QW_MAIN::ShellServiceValues* p) const;
template <>
void StateDeleter<MainWindow::CurtainWizardValues>::operator()(
    MainWindow::CurtainWizardValues* p) const;

struct DocumentsState : Document::DocumentValues,
                        MainWindow::MainWindowOutsideValues,
                        MainWindow::MainWindowWizardsValues,
                        QW_MAIN::detail::QwMainDocsValues {
    // What the command mode last made of this folder's menu items, which they answer from.
    MenuDecisions ModeMenus;
    SubsystemState<QW_MAIN::ShellServiceValues> ShellServices;
    SubsystemState<MainWindow::CurtainWizardValues> CurtainWizard;
    MainWindow::HandOffState HandOff;
    // The rendering client's options while its run is under way.
    std::unique_ptr<clsExRender> RenderOptions;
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
