// Dialogs of the class library built from their template tables: every control is created at
// the place its dialog-unit rectangle gives, with objectName = its id in decimal ("1022"), and
// the dialog answers in the library's terms: command ids, OnInitDialog/OnOK/OnCancel, and
// DoModal() returning the library's codes (IDOK 1, IDCANCEL 2, or the code given to EndDialog,
// such as 1025). Enter sends the default button's id (IDOK without one), Esc and the close
// box send IDCANCEL. Modal runs go through ui::RunModal, so tests drive them headless.
//
// A dialog class names its template as the library did and passes its table:
//   class CSearchDialog : public classlib::TemplateDialog {
//   public:
//       static constexpr int IDD = 102;
//       explicit CSearchDialog(QWidget* parent) : TemplateDialog(Template(), parent) {}
//   private:
//       static classlib::DialogTemplate Template();  // {IDD, "パーツ検索", ..., controls}
//   };
#pragma once

#include "classlib/DialogUnits.h"

#include <QDialog>
#include <QString>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <vector>

class QButtonGroup;

namespace platform {
class WindowMessageEvent;
}

namespace classlib {

inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDABORT = 3;
inline constexpr int IDRETRY = 4;
inline constexpr int IDIGNORE = 5;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;
inline constexpr int IDC_STATIC = -1;

inline constexpr int BST_UNCHECKED = 0;
inline constexpr int BST_CHECKED = 1;
inline constexpr int BST_INDETERMINATE = 2;

enum class ControlKind {
    Static, // text label
    PushButton,
    DefPushButton, // the default button
    CheckBox,      // automatic check box
    RadioButton,   // automatic radio button; consecutive ones form a group
    GroupBox,      // a frame with a caption, drawn beneath the controls inside it
    Edit,
    ComboBox,     // drop-down with an editable field
    DropDownList, // drop-down without an editable field
    ListBox,
    ProgressBar,
    Slider,
    UpDown, // spin arrows beside a buddy edit
    Frame,  // picture frame or owner-drawn area
    Custom, // a plain widget for the dialog class to fill
};

// Styles of a template control (our own bits, not the system's).
enum ControlStyle : unsigned {
    kDisabled = 1u << 0,
    kHidden = 1u << 1,
    kGroup = 1u << 2,     // starts a new radio group
    kPassword = 1u << 3,  // edit: masked
    kMultiline = 1u << 4, // edit: several lines (Enter stays in the edit)
    kReadOnly = 1u << 5,
    kNumber = 1u << 6,   // edit: digits only
    kRight = 1u << 7,    // text aligned right
    kCenter = 1u << 8,   // text centred
    kVertical = 1u << 9, // slider, progress bar
    kThreeState = 1u << 10,
    kSunken = 1u << 11, // frame with a sunken edge
};

struct ControlTemplate {
    int id = IDC_STATIC;
    ControlKind kind = ControlKind::Static;
    QString text;
    QRect rect; // dialog units: x, y, width, height
    unsigned style = 0;
};

struct DialogTemplate {
    int id = 0;
    QString caption;
    QString fontFace = QStringLiteral("ＭＳ Ｐゴシック");
    int fontPointSize = 9;
    QSize size; // dialog units
    std::vector<ControlTemplate> controls;
};

class TemplateDialog : public QDialog {
public:
    explicit TemplateDialog(const DialogTemplate& dialogTemplate, QWidget* parent = nullptr);
    ~TemplateDialog() override;

    // Runs the dialog modal: builds it, calls OnInitDialog, and returns the end code.
    int DoModal();
    // Builds it modeless and calls OnInitDialog; the caller shows it.
    bool Create();
    void EndDialog(int code);

    int TemplateId() const { return template_.id; }
    ui::DialogBaseUnits BaseUnits() const { return units_; }
    QRect MapDialogRect(const QRect& dlu) const { return ui::MapDialogRect(dlu, units_); }

    // The control of that id, or null.
    QWidget* Item(int id) const;
    template <class T> T* ItemAs(int id) const { return qobject_cast<T*>(Item(id)); }
    void SetItemText(int id, const QString& text);
    QString GetItemText(int id) const;
    void SetItemInt(int id, int value);
    int GetItemInt(int id, bool* ok = nullptr) const;
    void CheckDlgButton(int id, int check);
    int IsDlgButtonChecked(int id) const;
    // Checks `check` and clears the other radio buttons from first to last.
    void CheckRadioButton(int first, int last, int check);
    // The checked radio button between first and last, or 0.
    int GetCheckedRadioButton(int first, int last) const;
    void EnableItem(int id, bool enable);
    void ShowItem(int id, bool show);
    // The default button's id: what Enter sends.
    int DefaultId() const { return defaultId_; }
    void SetDefaultId(int id);

    // A handler for a command id (a button click, Enter, Esc); it takes precedence over
    // OnOK and OnCancel for ids 1 and 2.
    void OnCommandId(int id, std::function<void()> handler);

    // Timers by id, as the library's SetTimer / OnTimer; setting an id again restarts it.
    void SetTimer(int id, int intervalMs);
    void KillTimer(int id);

protected:
    // After the controls exist, before the dialog shows.
    virtual bool OnInitDialog() { return true; }
    virtual void OnOK() { EndDialog(IDOK); }
    virtual void OnCancel() { EndDialog(IDCANCEL); }
    // Every command: the handler of OnCommandId, else OnOK for 1 and OnCancel for 2.
    virtual void OnCommand(int id);
    virtual void OnTimer(int id) { (void)id; }
    // A window message posted or sent to the dialog (see platform::MessageWindow); the return
    // value is a sent message's result.
    virtual std::int32_t OnWindowMessage(std::uint32_t msg, std::int32_t wParam,
                                         std::int32_t lParam, const QByteArray& payload);

    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void timerEvent(QTimerEvent* e) override;
    bool event(QEvent* e) override;

public:
    void reject() override; // Esc and close box from Qt's side: IDCANCEL
    void accept() override; // never used by Qt itself; routed as IDOK

private:
    void Build();
    QWidget* MakeControl(const ControlTemplate& c);
    void Command(int id);

    DialogTemplate template_;
    ui::DialogBaseUnits units_;
    bool built_ = false;
    bool ended_ = false;
    int endCode_ = 0;
    int defaultId_ = IDOK;
    std::multimap<int, QWidget*> items_;
    std::map<int, std::function<void()>> commands_;
    std::map<int, int> timers_; // id → Qt timer id
    QButtonGroup* currentGroup_ = nullptr;
};

} // namespace classlib
