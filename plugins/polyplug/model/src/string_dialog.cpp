/*
 * Dialogs for entering a text with its font, size, colour, angle and style, alone or with a column
 * of boxes that choose which properties to change. The control ids in the template tie the layout
 * to the exchange functions, so an id has to change in both places. On start the lists are filled
 * first and the members are then copied into the controls; on OK the same exchange runs the other
 * way and checks the text length. EditTextTemplate wraps such a dialog around an mdString.
 */
#include "polyplug/string_dialog.h"

#include "polyplug/app.h"
#include "polyplug/ddx.h"
#include "polyplug/text.h"

namespace polyplug {

using classlib::ControlKind;

classlib::DialogTemplate mdStringDialog::Template() {
    const int S = classlib::IDC_STATIC;
    return {IDD,
            QStringLiteral("文字"),
            QStringLiteral("ＭＳ Ｐゴシック"),
            9,
            QSize(186, 119),
            {
                {S, ControlKind::Static, QStringLiteral("文字列(&S):"), QRect(4, 7, 36, 8)},
                {1004, ControlKind::ComboBox, QString(), QRect(44, 4, 136, 144)},
                {S, ControlKind::Static, QStringLiteral("フォント(&F):"), QRect(4, 22, 36, 8)},
                {1017, ControlKind::DropDownList, QString(), QRect(44, 20, 136, 112)},
                {S, ControlKind::Static, QStringLiteral("サイズ(&Z):"), QRect(4, 38, 36, 8)},
                {1005, ControlKind::ComboBox, QString(), QRect(44, 36, 52, 112)},
                {S, ControlKind::Static, QStringLiteral("色(&C):"), QRect(4, 54, 20, 8)},
                {1006, ControlKind::Custom, QString(), QRect(44, 52, 52, 12)},
                {S, ControlKind::Static, QStringLiteral("角度(&A):"), QRect(4, 70, 36, 8)},
                {1007, ControlKind::ComboBox, QString(), QRect(44, 68, 52, 112)},
                {S, ControlKind::Static, QStringLiteral("文字属性:"), QRect(4, 85, 30, 8)},
                {1012, ControlKind::CheckBox, QStringLiteral("斜体(&I)"), QRect(44, 84, 36, 10)},
                {1008, ControlKind::CheckBox, QStringLiteral("太字(&B)"), QRect(84, 84, 39, 10)},
                {1013, ControlKind::CheckBox, QStringLiteral("下線(&U)"), QRect(128, 84, 39, 10)},
                {classlib::IDOK, ControlKind::DefPushButton, QStringLiteral("OK"),
                 QRect(32, 100, 50, 14)},
                {classlib::IDCANCEL, ControlKind::PushButton, QStringLiteral("キャンセル"),
                 QRect(100, 100, 50, 14)},
            }};
}

mdStringDialog::mdStringDialog(QWidget* parent) : mdDataDialog(Template(), parent) {}
mdStringDialog::mdStringDialog(const classlib::DialogTemplate& t, QWidget* parent)
    : mdDataDialog(t, parent) {}

namespace {
// Takes the template by value, so the caption changes in a copy and the base layout stays as it
// is.
classlib::DialogTemplate Captioned(classlib::DialogTemplate t, const char* caption) {
    t.caption = QString::fromUtf8(caption);
    return t;
}

// The text dialog widened by a column of change boxes beside its rows.
classlib::DialogTemplate WithChangeBoxes(classlib::DialogTemplate t) {
    t.caption = QStringLiteral("文字のプロパティ");
    // The width grows from 186 to 256, which makes room for boxes that span 188 to 252.
    t.size.setWidth(t.size.width() + 70);
    // Each y lies within a unit of the top of the row the box belongs to, so moving a row in
    // Template means moving its box here.
    const struct {
        int id, y;
        const char* text;
    } boxes[] = {{1100, 5, "変更する(&1)"},  {1101, 21, "変更する(&2)"},
                 {1102, 37, "変更する(&3)"}, {1103, 53, "変更する(&4)"},
                 {1104, 69, "変更する(&5)"}, {1105, 84, "変更する(&6)"}};
    for (const auto& b : boxes)
        t.controls.push_back({b.id, ControlKind::CheckBox, QString::fromUtf8(b.text),
                              QRect(188, b.y, 64, 10)});
    return t;
}
} // namespace

mdSingleStrChangeDialog::mdSingleStrChangeDialog(QWidget* parent)
    : mdStringDialog(Captioned(Template(), "文字のプロパティ"), parent) {}

mdMultiStrChangeDialog::mdMultiStrChangeDialog(QWidget* parent)
    : mdStringDialog(WithChangeBoxes(Template()), parent) {}

// Also called by mdStringDialog::OnInitDialog for the plain dialog. The lists are filled before
// UpdateData(false), so that the member values meet complete lists when they are shown.
bool mdMultiStrChangeDialog::InitTextDialog(mdDataDialog& dialog) {
    FillTextHistoryCombo(dialog.ItemAs<QComboBox>(1004));
    FillFontCombo(&dialog, dialog.ItemAs<QComboBox>(1017));
    FillTextSizeCombo(dialog.ItemAs<QComboBox>(1005));
    FillAngleCombo(dialog.ItemAs<QComboBox>(1007));
    dialog.UpdateData(false);
    return true;
}

void mdMultiStrChangeDialog::DoDataExchange(CDataExchange& dx) {
    // The boxes are exchanged before the text fields because m_setText, fresh from its box when
    // saving, decides whether the text length is checked.
    DDX_Check(dx, 1100, m_setText);
    DDX_Check(dx, 1101, m_setFont);
    DDX_Check(dx, 1102, m_setSize);
    DDX_Check(dx, 1103, m_setColor);
    DDX_Check(dx, 1104, m_setAngle);
    DDX_Check(dx, 1105, m_setStyle);
    ExchangeText(dx, m_setText != 0);
}

bool mdStringDialog::OnInitDialog() {
    // The colour control has to be attached before InitTextDialog runs, since its UpdateData call
    // already exchanges the colour.
    SubclassItem<CColorPicker>(*this, 1006);
    return mdMultiStrChangeDialog::InitTextDialog(*this);
}

void mdStringDialog::DoDataExchange(CDataExchange& dx) { ExchangeText(dx, true); }

void mdStringDialog::ExchangeText(CDataExchange& dx, bool checkText) {
    DDX_CBString(dx, 1017, m_fontName);
    DDX_Check(dx, 1012, m_italic);
    DDX_Check(dx, 1008, m_bold);
    DDX_Check(dx, 1013, m_underline);
    DDX_TextAngle(dx, 1007, m_angle);
    DDX_TextDouble(dx, 1005, m_size);
    // The text comes right before its length check, because DDV_StringLength sets its limit on the
    // edit exchanged last. With checkText false an empty text passes, which lets a change that
    // leaves the text alone go through.
    DDX_CBString(dx, 1004, m_text);
    if (checkText)
        DDV_StringLength(dx, m_text, 1, 100);
    DDX_ColorPicker(dx, 1006, m_color);
}

int EditTextTemplate(mdStringDialog& dialog, mdString& t, double& height) {
    dialog.m_text = t.m_text;
    dialog.m_fontName = t.m_fontName;
    dialog.m_size = height / 100.0;
    dialog.m_italic = (t.m_style & 1) != 0;
    dialog.m_bold = (t.m_style & 2) != 0;
    dialog.m_underline = (t.m_style & 4) != 0;
    dialog.m_angle = t.m_angle;
    dialog.m_color = t.m_color;
    const int code = dialog.DoModal();
    if (code != classlib::IDOK)
        return code;
    if (CPolyplugApp* app = CPolyplugApp::GetApp())
        app->AddStringHistory(dialog.m_text);
    t.m_text = dialog.m_text;
    t.m_fontName = dialog.m_fontName;
    t.m_style = static_cast<std::uint8_t>((dialog.m_italic ? 1 : 0) | (dialog.m_bold ? 2 : 0) |
                                          (dialog.m_underline ? 4 : 0));
    // Confirming the dialog also resets the alignment to centre and middle, whatever it was
    // before.
    t.m_alignment = mdString::kCentreMiddle;
    t.m_angle = dialog.m_angle;
    t.m_color = dialog.m_color;
    height = dialog.m_size * 100.0;
    // Comes last because it measures the text again, which needs the new text, font and style in
    // place.
    t.SetTextHeight(height);
    return code;
}

} // namespace polyplug
