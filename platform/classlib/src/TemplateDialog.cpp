/*
 * Builds a dialog's widgets from a template and drives them through numeric control ids. DoModal
 * and Create both run Build and then OnInitDialog, so handlers and item calls work on widgets that
 * exist by then. Clicks, Enter, Escape and the close box all arrive at Command, which goes on to a
 * registered handler or to OnOK and OnCancel. EndDialog records the result that DoModal returns.
 * The id map is rebuilt on each run, so widget pointers must not be kept from one run to the next.
 */
#include "classlib/TemplateDialog.h"

#include "msglayer/window_ref.h"
#include "qtforms/RunModal.h"
#include "qtforms/rt_trap.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <QSlider>

#include <limits>

namespace classlib {
namespace {

// Dynamic property holding a label's text as it was given, because the label itself shows a copy
// with converted line ends and GetItemText has to return the original.
const char* const kRawText = "tlRawText";

// Statics and multi-line edits break lines at CR LF (and at a lone CR or LF); Qt wants LF.
QString ForDisplay(QString s) {
    // The pair has to go first: replacing lone CRs before it would turn each CR LF into two line
    // breaks.
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return s;
}

// kRight wins when both alignment bits are set.
Qt::Alignment AlignmentOf(unsigned style) {
    if (style & kRight)
        return Qt::AlignRight | Qt::AlignTop;
    if (style & kCenter)
        return Qt::AlignHCenter | Qt::AlignTop;
    return Qt::AlignLeft | Qt::AlignTop;
}

bool IsButtonKind(ControlKind k) {
    return k == ControlKind::PushButton || k == ControlKind::DefPushButton ||
           k == ControlKind::CheckBox || k == ControlKind::RadioButton;
}

// "&&" shows an ampersand; any other "&" marks the access key.
bool HasAccessKey(const QString& text) {
    // The bound leaves out the last character, so a trailing "&" marks nothing. In "&&&C" the
    // first two are skipped as a pair and the third marks C.
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != u'&')
            continue;
        if (text[i + 1] != u'&')
            return true;
        ++i;
    }
    return false;
}

// Accepts the ASCII and the full-width colon, with blanks after it ignored.
bool ReadsAsCaption(const QString& text) {
    const QString t = text.trimmed();
    return t.endsWith(u':') || t.endsWith(u'：');
}

} // namespace

TemplateDialog::TemplateDialog(const DialogTemplate& dialogTemplate, QWidget* parent)
    : QDialog(parent), template_(dialogTemplate) {
    setObjectName(QString::number(template_.id));
    setWindowTitle(template_.caption);
}

TemplateDialog::~TemplateDialog() = default;

// Creates the widget for one template entry; Build then gives it its geometry, state and id. Calls
// must follow template order, since radio buttons join the group left in currentGroup_ by the one
// before.
QWidget* TemplateDialog::MakeControl(const ControlTemplate& c) {
    switch (c.kind) {
    case ControlKind::Static: {
        auto* w = new QLabel(ForDisplay(c.text), this);
        w->setProperty(kRawText, c.text);
        w->setWordWrap(true);
        w->setAlignment(AlignmentOf(c.style));
        return w;
    }
    case ControlKind::PushButton:
    case ControlKind::DefPushButton: {
        auto* w = new QPushButton(c.text, this);
        // Push buttons in a QDialog are auto-default unless told otherwise, and focus would then
        // move the default mark. Here it stays put until SetDefaultId moves it.
        w->setAutoDefault(false);
        if (c.kind == ControlKind::DefPushButton) {
            w->setDefault(true);
            defaultId_ = c.id;
        }
        return w;
    }
    case ControlKind::CheckBox: {
        auto* w = new QCheckBox(c.text, this);
        w->setTristate((c.style & kThreeState) != 0);
        return w;
    }
    case ControlKind::RadioButton: {
        // Its group keeps the choice exclusive; left auto-exclusive, the button reads as a radio
        // button to a screen reader, where a non-exclusive one reads as a check box.
        auto* w = new QRadioButton(c.text, this);
        // A group starts at the first radio button of a run or at one with kGroup; Build ends the
        // run by clearing currentGroup_ at any other kind of control.
        if (!currentGroup_ || (c.style & kGroup))
            currentGroup_ = new QButtonGroup(this);
        currentGroup_->addButton(w);
        return w;
    }
    case ControlKind::GroupBox:
        return new QGroupBox(c.text, this);
    case ControlKind::Edit: {
        if (c.style & kMultiline) {
            auto* w = new QPlainTextEdit(ForDisplay(c.text), this);
            w->setReadOnly((c.style & kReadOnly) != 0);
            return w;
        }
        auto* w = new QLineEdit(c.text, this);
        if (c.style & kPassword)
            w->setEchoMode(QLineEdit::Password);
        w->setReadOnly((c.style & kReadOnly) != 0);
        // The validator limits typing to digits and lets the field be empty. Text set by
        // SetItemText does not pass through it.
        if (c.style & kNumber)
            w->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), w));
        // Only the horizontal part is kept, as AlignmentOf also asks for the top, which would move
        // the text off the middle of a single-line field.
        if (c.style & (kRight | kCenter))
            w->setAlignment(AlignmentOf(c.style) & Qt::AlignHorizontal_Mask);
        return w;
    }
    case ControlKind::ComboBox:
    case ControlKind::DropDownList: {
        auto* w = new QComboBox(this);
        w->setEditable(c.kind == ControlKind::ComboBox);
        // Without this, pressing Enter in an editable combo would add the typed text to its list.
        w->setInsertPolicy(QComboBox::NoInsert);
        return w;
    }
    case ControlKind::ListBox:
        return new QListWidget(this);
    case ControlKind::ProgressBar: {
        auto* w = new QProgressBar(this);
        w->setRange(0, 100);
        w->setValue(0);
        w->setTextVisible(false);
        if (c.style & kVertical)
            w->setOrientation(Qt::Vertical);
        return w;
    }
    case ControlKind::Slider:
        return new QSlider((c.style & kVertical) ? Qt::Vertical : Qt::Horizontal, this);
    case ControlKind::UpDown: {
        auto* w = new QScrollBar(Qt::Vertical, this);
        // Inverted, the bar has its maximum at the top.
        w->setInvertedAppearance(true);
        return w;
    }
    case ControlKind::Frame: {
        auto* w = new QFrame(this);
        if (c.style & kSunken)
            w->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        return w;
    }
    // A custom control becomes a bare QWidget that still gets an id and a rectangle, so the dialog
    // code can find it through Item.
    case ControlKind::Custom:
        break;
    }
    return new QWidget(this);
}

void TemplateDialog::Build() {
    if (built_) {
        // A new run starts from fresh controls, as the system recreated the window.
        for (auto& [id, w] : items_)
            delete w;
        items_.clear();
        // The groups belong to the dialog, not to their buttons, so deleting the widgets leaves
        // them behind. The pointer to the current one is cleared with them.
        for (QButtonGroup* g : findChildren<QButtonGroup*>(Qt::FindDirectChildrenOnly))
            delete g;
        currentGroup_ = nullptr;
        // Drops a default chosen during the previous run; MakeControl sets it again if the
        // template has a default button.
        defaultId_ = IDOK;
    }
    built_ = true;
    const QFont font = ui::DialogFont(template_.fontFace, template_.fontPointSize);
    setFont(font);
    // An override takes precedence over the units measured from the font.
    units_ = ui::DialogBaseUnitsOverride().value_or(ui::BaseUnitsOf(font));
    setFixedSize(MapDialogRect(QRect(QPoint(0, 0), template_.size)).size());

    // made runs parallel to template_.controls, so the index kept with each label also finds the
    // controls that follow it.
    std::vector<std::pair<QLabel*, std::size_t>> labels;
    std::vector<QWidget*> made;
    for (std::size_t i = 0; i < template_.controls.size(); ++i) {
        const ControlTemplate& c = template_.controls[i];
        // Two runs of radio buttons with any other control between them are separate groups, even
        // without kGroup.
        if (c.kind != ControlKind::RadioButton)
            currentGroup_ = nullptr;
        QWidget* w = MakeControl(c);
        w->setObjectName(QString::number(c.id));
        QRect r = MapDialogRect(c.rect);
        // A combo's rectangle includes its dropped list; the closed box keeps its own height.
        if (c.kind == ControlKind::ComboBox || c.kind == ControlKind::DropDownList)
            r.setHeight(w->sizeHint().height());
        w->setGeometry(r);
        // A group box listed after the controls it surrounds would otherwise lie on top of them
        // and take their mouse clicks.
        if (c.kind == ControlKind::GroupBox)
            w->lower();
        if (c.style & kDisabled)
            w->setEnabled(false);
        w->setVisible(!(c.style & kHidden));
        if (IsButtonKind(c.kind)) {
            auto* b = static_cast<QAbstractButton*>(w);
            // Copied so that the lambda does not refer to the loop's template entry. The clicked
            // signal comes from the user or from click(), not from setChecked, so CheckDlgButton
            // triggers no command.
            const int id = c.id;
            connect(b, &QAbstractButton::clicked, this,
                    rt::Dispatch(QStringLiteral("Dialog %1.OnCommand").arg(template_.id),
                                 [this, id](bool) { Command(id); }));
        }
        if (auto* l = qobject_cast<QLabel*>(w))
            labels.emplace_back(l, i);
        items_.emplace(c.id, w);
        made.push_back(w);
    }
    // A static's access key moves to the next control that takes the focus. A static without
    // one captions only the control right after it, and only when it reads as a caption: the
    // units and signs between fields ("×", "mm") caption none, so no field is read by them.
    for (auto [label, i] : labels) {
        const bool key = HasAccessKey(label->text()), caption = ReadsAsCaption(label->text());
        if (!key && !caption)
            continue;
        // "&Name" passes over a following label to the edit after it, while "Name:" looks at the
        // next control only and stays without a buddy if that one takes no focus.
        for (std::size_t j = i + 1; j < made.size(); ++j) {
            if (made[j]->focusPolicy() != Qt::NoFocus) {
                label->setBuddy(made[j]);
                break;
            }
            if (!key)
                break;
        }
    }
}

// Builds, initialises and runs the dialog until it ends. ended_ is cleared before OnInitDialog, so
// that an EndDialog made there counts.
int TemplateDialog::DoModal() {
    Build();
    ended_ = false;
    OnInitDialog();
    // A dialog ended while it initialises is never shown, as EndDialog in WM_INITDIALOG was.
    if (ended_)
        return endCode_;
    const int r = ui::RunModal(*this);
    // The recorded code goes first because QDialog::Rejected is 0: EndDialog(0) would otherwise
    // come back as IDCANCEL. Only a run that stopped without EndDialog gets the translation.
    if (ended_)
        return endCode_;
    return r == QDialog::Rejected ? IDCANCEL : r;
}

// Modeless counterpart of DoModal: it prepares the controls but does not show the window, and it
// reports true whatever OnInitDialog did.
bool TemplateDialog::Create() {
    Build();
    ended_ = false;
    OnInitDialog();
    return true;
}

void TemplateDialog::EndDialog(int code) {
    // Both fields are set before done, which hides the dialog and emits signals whose slots may
    // already ask for the outcome. done does not go through the overridden accept and reject, so
    // no new command arises.
    ended_ = true;
    endCode_ = code;
    QDialog::done(code);
}

// Gives null for an unknown id. qobject_cast passes null through, so the text and check functions
// below then do nothing or return an empty result.
QWidget* TemplateDialog::Item(int id) const {
    auto it = items_.find(id);
    return it == items_.end() ? nullptr : it->second;
}

// Picks the setter by the widget's type. Multi-line text is converted to LF for display, and a
// label also keeps the unconverted string.
void TemplateDialog::SetItemText(int id, const QString& text) {
    QWidget* w = Item(id);
    if (auto* l = qobject_cast<QLabel*>(w)) {
        l->setProperty(kRawText, text);
        l->setText(ForDisplay(text));
    } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
        b->setText(text);
    } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
        e->setText(text);
    } else if (auto* p = qobject_cast<QPlainTextEdit*>(w)) {
        p->setPlainText(ForDisplay(text));
    } else if (auto* c = qobject_cast<QComboBox*>(w)) {
        // An editable combo takes any text. A fixed one selects the entry that matches without
        // regard to case; with no match findText gives -1, which clears the selection.
        if (c->isEditable())
            c->setEditText(text);
        else
            c->setCurrentIndex(c->findText(text, Qt::MatchFixedString));
    } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
        g->setTitle(text);
    } else if (w) {
        // Other widgets, such as lists or custom controls, do not display this text; the window
        // title merely stores it for GetItemText.
        w->setWindowTitle(text);
    }
}

QString TemplateDialog::GetItemText(int id) const {
    QWidget* w = Item(id);
    if (auto* l = qobject_cast<QLabel*>(w))
        return l->property(kRawText).toString();
    if (auto* b = qobject_cast<QAbstractButton*>(w))
        return b->text();
    if (auto* e = qobject_cast<QLineEdit*>(w))
        return e->text();
    // The edit holds LF only, so every break is returned as CR LF: "a\nb" comes back as "a\r\nb",
    // whereas a label returns exactly what was set.
    if (auto* p = qobject_cast<QPlainTextEdit*>(w))
        return p->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    if (auto* c = qobject_cast<QComboBox*>(w))
        return c->currentText();
    if (auto* g = qobject_cast<QGroupBox*>(w))
        return g->title();
    return w ? w->windowTitle() : QString();
}

void TemplateDialog::SetItemInt(int id, int value) {
    SetItemText(id, QString::number(value));
}

// Returns 0 on failure, so only ok tells a bad entry from a real zero. Surrounding blanks are
// accepted, a leading plus is not.
int TemplateDialog::GetItemInt(int id, bool* ok) const {
    const QString t = GetItemText(id).trimmed();
    bool good = false;
    // Parsed in 64 bits so the range can be checked afterwards: "2147483648" parses but fails the
    // int limit.
    const qlonglong v = t.toLongLong(&good, 10);
    good = good && !t.startsWith(QLatin1Char('+')) && v >= std::numeric_limits<int>::min() &&
           v <= std::numeric_limits<int>::max();
    if (ok)
        *ok = good;
    return good ? static_cast<int>(v) : 0;
}

void TemplateDialog::CheckDlgButton(int id, int check) {
    QWidget* w = Item(id);
    if (auto* c = qobject_cast<QCheckBox*>(w)) {
        c->setCheckState(check == BST_INDETERMINATE ? Qt::PartiallyChecked
                         : check                    ? Qt::Checked
                                                    : Qt::Unchecked);
    } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
        // An exclusive group would refuse to clear its checked button.
        QButtonGroup* g = b->group();
        if (g)
            g->setExclusive(false);
        // While the group is not exclusive, checking this button leaves the others as they are.
        // CheckRadioButton therefore clears the rest itself.
        b->setChecked(check != 0);
        if (g)
            g->setExclusive(true);
    }
}

// Unknown ids and widgets that are not buttons read as unchecked.
int TemplateDialog::IsDlgButtonChecked(int id) const {
    QWidget* w = Item(id);
    if (auto* c = qobject_cast<QCheckBox*>(w)) {
        switch (c->checkState()) {
        case Qt::Checked:
            return BST_CHECKED;
        case Qt::PartiallyChecked:
            return BST_INDETERMINATE;
        default:
            return BST_UNCHECKED;
        }
    }
    if (auto* b = qobject_cast<QAbstractButton*>(w))
        return b->isChecked() ? BST_CHECKED : BST_UNCHECKED;
    return BST_UNCHECKED;
}

// Walks the ids present from first to last inclusive, relying on the map's order, and sets each
// button it meets. A check value outside the range clears them all.
void TemplateDialog::CheckRadioButton(int first, int last, int check) {
    for (auto it = items_.lower_bound(first); it != items_.end() && it->first <= last; ++it)
        if (qobject_cast<QAbstractButton*>(it->second))
            CheckDlgButton(it->first, it->first == check ? BST_CHECKED : BST_UNCHECKED);
}

// Returns the lowest checked radio button's id, or 0 if none is checked. Check boxes in the range
// are passed over.
int TemplateDialog::GetCheckedRadioButton(int first, int last) const {
    for (auto it = items_.lower_bound(first); it != items_.end() && it->first <= last; ++it)
        if (qobject_cast<QRadioButton*>(it->second) && IsDlgButtonChecked(it->first))
            return it->first;
    return 0;
}

// Acts on each control stored under the id, where Item would give just one.
void TemplateDialog::EnableItem(int id, bool enable) {
    auto [b, e] = items_.equal_range(id);
    for (auto it = b; it != e; ++it)
        it->second->setEnabled(enable);
}

void TemplateDialog::ShowItem(int id, bool show) {
    auto [b, e] = items_.equal_range(id);
    for (auto it = b; it != e; ++it)
        it->second->setVisible(show);
}

// The id is stored even if no push button has it; Enter then still sends that command.
void TemplateDialog::SetDefaultId(int id) {
    for (auto& [itemId, w] : items_)
        if (auto* p = qobject_cast<QPushButton*>(w))
            p->setDefault(itemId == id);
    defaultId_ = id;
}

// Replaces an earlier handler for the same id. One set for IDOK or IDCANCEL runs instead of OnOK
// or OnCancel.
void TemplateDialog::OnCommandId(int id, std::function<void()> handler) {
    commands_[id] = std::move(handler);
}

void TemplateDialog::OnCommand(int id) {
    auto it = commands_.find(id);
    // An empty function counts as no handler, so registering one brings back the built-in OK and
    // Cancel handling. Other ids without a handler are ignored.
    if (it != commands_.end() && it->second) {
        const auto handler = it->second; // the handler may replace itself
        handler();
    } else if (id == IDOK) {
        OnOK();
    } else if (id == IDCANCEL) {
        OnCancel();
    }
}

void TemplateDialog::Command(int id) {
    OnCommand(id);
}

// timers_ maps the caller's id to the one Qt hands out. Killing the old timer first keeps a single
// timer per id, so setting it again restarts it.
void TemplateDialog::SetTimer(int id, int intervalMs) {
    KillTimer(id);
    timers_[id] = startTimer(intervalMs);
}

void TemplateDialog::KillTimer(int id) {
    auto it = timers_.find(id);
    if (it == timers_.end())
        return;
    killTimer(it->second);
    timers_.erase(it);
}

void TemplateDialog::timerEvent(QTimerEvent* e) {
    for (const auto& [id, qtId] : timers_)
        if (qtId == e->timerId()) {
            // Copied because OnTimer may call KillTimer, which erases the map entry that id refers
            // to. For the same reason the loop is left right after the call instead of stepping
            // on.
            const int timerId = id;
            rt::Dispatch(QStringLiteral("Dialog %1.OnTimer").arg(template_.id),
                         [this, timerId] { OnTimer(timerId); })();
            return;
        }
    QDialog::timerEvent(e);
}

std::int32_t TemplateDialog::OnWindowMessage(std::uint32_t, std::int32_t, std::int32_t,
                                             const QByteArray&) {
    return 0;
}

// Takes window messages out of the event stream and hands them to OnWindowMessage. The answer is
// written into the event object, where the sender can read it once delivery returns.
bool TemplateDialog::event(QEvent* e) {
    if (e->type() == platform::WindowMessageEvent::EventType()) {
        auto* m = static_cast<platform::WindowMessageEvent*>(e);
        rt::Dispatch(QStringLiteral("Dialog %1.OnWindowMessage").arg(template_.id), [this, m] {
            m->result = OnWindowMessage(m->msg, m->wParam, m->lParam, m->payload);
        })();
        return true;
    }
    return QDialog::event(e);
}

void TemplateDialog::keyPressEvent(QKeyEvent* e) {
    const auto dispatch = [this](int id) {
        rt::Dispatch(QStringLiteral("Dialog %1.OnCommand").arg(template_.id),
                     [this, id] { Command(id); })();
    };
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        dispatch(IDCANCEL);
        return;
    }
    // Enter on the numeric pad carries the keypad modifier, so that one is masked out; with Ctrl,
    // Shift or Alt the key goes on to QDialog.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) &&
        (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        // A focused push button takes Enter itself, as the focused button was the default.
        if (auto* b = qobject_cast<QPushButton*>(focusWidget()); b && b->isEnabled()) {
            // Goes through the connection made in Build, so the command carries this button's id
            // rather than the default one.
            b->click();
            return;
        }
        // A disabled default button takes Enter and does nothing with it; a hidden one still
        // answers, as a dialog whose default button is kept out of sight relies on.
        if (const QWidget* def = Item(defaultId_); def && !def->isEnabled())
            return;
        dispatch(defaultId_);
        return;
    }
    QDialog::keyPressEvent(e);
}

void TemplateDialog::closeEvent(QCloseEvent* e) {
    // The close box is a cancel request that OnCancel may refuse.
    e->ignore();
    // The event was refused above, so the window closes only if the command leads to EndDialog. A
    // dialog that is already hidden sends no cancel.
    if (isVisible())
        Command(IDCANCEL);
}

// Qt's own calls to reject and accept become commands too. A command handler must finish with
// EndDialog, because calling either of these from it would lead straight back into the same
// command.
void TemplateDialog::reject() {
    Command(IDCANCEL);
}

void TemplateDialog::accept() {
    Command(IDOK);
}

} // namespace classlib
