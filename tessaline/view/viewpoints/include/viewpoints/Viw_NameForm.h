// "視点登録": registers a camera under a name, as a new registered view or over an existing one.
// From the viewpoint menu it takes the current camera, from the simple viewpoint dialog the
// camera shown there. One undo record "視点登録" spans the dialog; its combo selection of the
// registered view closes it, a cancel discards it.
#pragma once

#include <qtforms/Form.h>

#include <cstdint>

class QLabel;
class QLineEdit;
class QPushButton;

namespace tessaline {

class Viw_NameForm : public Form, public DefaultInstance<Viw_NameForm> {
public:
    Viw_NameForm();

    // Names that "追加" refuses.
    static bool IsReservedName(const QString& name);
    // The viewpoint dialogs' register: the dialog over them with their name put in.
    static void Execute(const QString& proposedName);

    // The registered view whose name is the text exactly; -1 none.
    int32_t FindViewByName() const;

    QLabel* CaptionLabel = nullptr;
    QLineEdit* NameText = nullptr;
    QPushButton* NewCmd = nullptr;
    QPushButton* OverwriteCmd = nullptr;
    QPushButton* CancelCmd = nullptr;

    void NameText_Change();
    void NewCmd_Click();
    void OverwriteCmd_Click();
    void CancelCmd_Click();

    void Form_Activate() override;

protected:
    void CreateControls() override;
    void Form_Load() override;
    void Form_QueryUnload(int16_t& Cancel, int16_t UnloadMode) override;

private:
    void WriteCamera(int32_t index, const QString& name);
    void SelectInCombo(const QString& name);
    // True: "上書き" needs the name of an existing view; false: it may overwrite the opening
    // dialog's selected view.
    bool needsExistingName_ = true;
    bool done_ = false;
};

// The viewpoint register dialog's values.
struct Viw_NameFormValues {
    // True while the viewpoint menu's command shows the dialog.
    bool bOpened = false;
};

} // namespace tessaline

namespace tessaline::MainWindow {
// A viewpoint menu entry ViewData(i): the registered view through the toolbar's combo.
void ViewData_Click(int16_t index);
// Selects the toolbar combo entry as the user would, so its handler applies it.
void SelectViewComboEntry(int16_t entry);
} // namespace tessaline::MainWindow
