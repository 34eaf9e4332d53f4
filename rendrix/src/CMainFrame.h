// CMainFrame: Rendrix's main window over the result view and document, with its toolbar and a
// status bar of one pane. It starts a render job (from the command line, a drop or the open
// dialog), runs the settings dialog, hands the job to the controller, turns the controller's
// messages into status texts, loads the finished picture and offers the picture commands. On close
// it answers the main program's closing question in the view ini.
#pragma once

#include "CRenderDoc.h"
#include "CSettingDialog.h"
#include "command_line.h"

#include "qtforms/Form.h"

#include <QMainWindow>

#include <map>
#include <memory>
#include <string>

class QAction;
class QPrinter;
class QLabel;
class QMenu;
class QToolBar;

namespace classlib {
class CommandMap;
}

namespace rendrix {

class CExRenderCtl;
class CRenderView;

enum FrameCommand : int {
    ID_FILE_OPEN = 57601,
    ID_FILE_PRINT_SETUP = 57606,
    ID_FILE_PRINT = 57607,
    ID_FILE_SEND_MAIL = 57612,
    ID_APP_ABOUT = 57664,
    ID_APP_EXIT = 57665,
    ID_RENDER_START = 32772,
    ID_RENDER_ABORT = 32773,
    ID_RENDER_PAUSE = 32774,
    ID_ZOOM_IN = 32775,
    ID_ZOOM_ONE = 32776,
    ID_ZOOM_OUT = 32777,
    ID_IMAGE_SAVE = 32778,
    ID_PRINT_PREVIEW = 32780,
    ID_CONTRAST = 32786,
    ID_LUMINOSITY = 32787,
    ID_EDIT_UNDO = 32789,
    ID_EDIT_REDO = 32790,
    ID_IMAGE_OPEN = 32791,
    ID_OPTION = 32792,
};

enum JobState : int { jobCreated = 103, jobReady = 104, jobRunning = 105 };

class CMainFrame : public FormT<QMainWindow> {
public:
    CMainFrame(CExRenderCtl& controller, const TCustomCommandLine& commandLine);
    ~CMainFrame() override;

    CRenderView* View() const { return view_; }
    CRenderDoc& Document() { return doc_; }
    classlib::CommandMap& Commands() const { return *commands_; }
    int GetJobState() const { return jobState; }
    QString PaneText() const;
    void SetPaneText(const QString& text);

    // Runs a command with its enable rule; false when disabled.
    bool RunCommand(int id);
    // The frame's handling of the controller's messages.
    void OnRenderMessage(uint32_t msg, int32_t wParam, int32_t lParam);
    // The first ".k3d" of the dropped paths becomes the model to render.
    void OnDropFiles(const std::vector<std::string>& paths);
    // 1 when the file was read as a picture.
    int LoadPictureFile(const std::string& path);
    // 0 when nothing to ask, else the answer (6 yes, 7 no, 2 cancel).
    int AskToSave();
    // Closing: false when refused.
    bool CanClose();

    // The printer the print commands use (the system's default printer until set up).
    QPrinter& Printer();

    // Zoom of the view; the display size follows.
    void SetZoom(double zoom);

    int saveCancelled = 0;
    int jobState = jobCreated;
    int askForModel = 1;
    std::string pendingModelPath;
    int soundAvailable = 0;
    std::string soundPath;
    int soundLookedUp = 0;
    int closingQuestionOn = 0;
    int closingOption = 0;
    int closingCheck = 0;
    std::string viewIniPath;
    // Folders of the file dialogs.
    std::string lastPictureFolder;
    std::string lastModelFolder;

protected:
    bool event(QEvent* e) override;
    void timerEvent(QTimerEvent* e) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dropEvent(QDropEvent* e) override;
    void Form_QueryUnload(int16_t& Cancel, int16_t UnloadMode) override;

private:
    void BuildCommands();
    void BuildMenus();
    QAction* AddAction(QMenu* menu, int id, const QString& text, const QString& keys = {});
    void PostCommand(int id);
    bool Busy() const;
    bool PictureHere() const;

    void OnFileOpen();
    void OnStart();
    void UploadStep();
    void OnJobEnd();
    void OnImageOpen();
    void OnImageSave();
    void OnColourCorrection(bool contrast);
    void OnUndoRedo(bool undo);
    void OnAbort();
    void OnSendMail();
    void OnPrint();
    void OnPrintPreview();
    void OnPrinterSetup();
    void LookUpSound();
    void ResetPicture();

    CExRenderCtl& controller_;
    TCustomCommandLine commandLine_;
    CRenderDoc doc_;
    CRenderView* view_ = nullptr;
    std::unique_ptr<CSettingDialog> settingsDialog_;
    classlib::CommandMap* commands_ = nullptr;
    QToolBar* toolBar_ = nullptr;
    QLabel* pane_ = nullptr;
    std::map<int, QAction*> actions_;
    int timer10_ = 0;
    std::unique_ptr<QPrinter> printer_;
};

// The registry folders of the file dialogs ("Directories" "ImageDir" and "ExRenderDir").
std::string ReadDirectory(const char* value, const std::string& def);
void WriteDirectory(const char* value, const std::string& folder);

} // namespace rendrix
