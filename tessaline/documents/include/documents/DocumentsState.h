// The documents folder's program-wide values in one object, kept for the whole run:
// Docs().FilePath. Each group of values is declared beside what it belongs to;
// ResetDocumentsState() puts them all back to the values the program starts with.
#pragma once

#include "documents/Document.h"
#include "documents/MainWindow_docs.h"
#include "documents/MainWindow_outside.h"
#include "documents/MainWindow_wizards.h"
#include "documents/RenderDialog.h"
#include "documents/WizListForm.h"
#include "documents/qw_main_docs.h"
#include "shell/SubsystemState.h"

namespace tessaline {

// The values that single source files keep to themselves (each file defines its type).
namespace QW_MAIN {
struct ShellServiceValues;
} // namespace QW_MAIN
template <>
void StateDeleter<QW_MAIN::ShellServiceValues>::operator()(QW_MAIN::ShellServiceValues* p) const;

struct DocumentsState : Document::DocumentValues,
                        MainWindow::MainWindowDocsValues,
                        MainWindow::MainWindowOutsideValues,
                        MainWindow::MainWindowWizardsValues,
                        QW_MAIN::detail::QwMainDocsValues {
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

// What the other folders change in the documents folder's values goes through these, so that
// each change says what it means and the folder sees every writer.
namespace Document {
// The open document's path (empty while untitled) and its comment, as an open or a save of
// the command channel leaves them.
inline void SetPathAndComment(const QString& path, const QString& comment) {
    Docs().FilePath = path;
    Docs().Comment = comment;
}
// 1 while another program or a modal operation holds the model, else 0.
inline void SetBusyFlag(int16_t busy) {
    Docs().BusyFlag = busy;
}
} // namespace Document
namespace MainWindow {
// 1 while a batch draws colour samples (the sample window's repaint is the engine's), else 0.
inline void SetColorSampleFlag(int16_t drawing) {
    Docs().ColorSampleFlag = drawing;
}
} // namespace MainWindow

} // namespace tessaline
