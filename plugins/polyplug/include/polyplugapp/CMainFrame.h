// The plug-in's only top-level window: main menu 128, tool bar 190 with the snap, make-3D
// and cancel buttons, the layer tabs and the four status panes. It owns the commands that end
// a run, the snap toggle and dropped drawing files, and stores the placement and the settings
// when it goes.
#pragma once

#include <QMainWindow>

#include <map>
#include <string>
#include <vector>

class QAction;
class QLabel;
class QMenu;
class QTabBar;
class QToolBar;

namespace polyplug {
class CPolyplugView;
}

namespace polyplug::app {

class CPolyplugDoc;

// The commands of menu 128 and tool bar 190 that the frame and the application answer.
enum FrameCommand : int {
    ID_FILE_NEW = 57600,
    ID_APP_ABOUT = 57664,
    ID_APP_EXIT = 57665,
    ID_HELP_FINDER = 32810,
    ID_CONTINUOUS = 33038,
    ID_MAKE_SOLID = 33174,
    ID_MAKE_SOLID_BUTTON = 33171,
    ID_CANCEL_BUTTON = 33172,
    ID_SNAP = 32904,
    ID_EDIT_COPY = 57634,
    ID_EDIT_CUT = 57635,
    ID_EDIT_PASTE = 57637,
    ID_PASTE_HERE = 33018,
};

class CMainFrame : public QMainWindow {
public:
    explicit CMainFrame(CPolyplugDoc* doc);
    ~CMainFrame() override;

    CPolyplugView* View() const { return m_view; }
    QTabBar* LayerTabs() const { return m_tabs; }
    QToolBar* ToolBar() const { return m_toolBar; }

    void UpdateStatusPanes();
    void SetPromptText(const std::string& text);
    void OnDocumentChanged();
    void HideDropDownBar() {}
    void SelectLayerTab(int layer);
    std::string PaneText(int pane) const;

    // Runs a command of the menu, the tool bar or a key, with its enable rule; false when it is
    // disabled or unknown.
    bool RunCommand(int id);
    // The enable and check state as the menus and the tool bar show it.
    bool CommandState(int id, bool& enabled, bool& checked);
    QAction* Action(int id) const;

    // Opens the first ".b3d" of the dropped paths.
    void OnDropFiles(const std::vector<std::string>& paths);
    // The placement and the settings are stored (the window's destruction).
    void StorePlacement();

protected:
    void closeEvent(QCloseEvent* e) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dropEvent(QDropEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildMenus();
    void BuildToolBar();
    void AddCommand(QMenu* menu, int id, const QString& caption, const QString& prompt = {},
                    bool checkable = false);
    void RefreshActions();
    bool KeyCommand(QKeyEvent* e);

    CPolyplugDoc* m_doc;
    CPolyplugView* m_view = nullptr;
    QToolBar* m_toolBar = nullptr;
    QTabBar* m_tabs = nullptr;
    QLabel* m_panes[4] = {};
    std::map<int, QAction*> m_actions;
    std::map<int, QAction*> m_toolActions;
    bool m_stored = false;
    bool m_selectingTab = false;
};

} // namespace polyplug::app
