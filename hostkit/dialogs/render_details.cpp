// The method detail dialogs: the service's reflections and spotlight softness, and the local
// ray tracer's order, anti-aliasing, sampling and cut-offs.
#include "render_dialogs.h"

#include <tlos/msgbox.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>

#include <cstdlib>

namespace hostkit::render {

using classlib::ControlKind;
using classlib::IDCANCEL;
using classlib::IDOK;

namespace {

// The number a text starts with, 0 when none.
double LeadingNumber(const QString& text) {
    // strtod stops at the first character that isn't part of a number, so "0.2 m" gives 0.2.
    // Characters outside Latin-1 turn into "?", so a purely Japanese text gives 0.
    const QByteArray bytes = text.trimmed().toLatin1();
    return std::strtod(bytes.constData(), nullptr);
}

// Selects the first entry that begins with the value written as "%g"; adds it when none does.
void SelectOrAdd(QComboBox* box, float value) {
    // "%g" writes six significant digits, which hides the rounding of the float: 0.05f becomes
    // "0.05" and finds its entry. A value of 7 in the list 5, 15, 30 matches nothing and is added
    // as a fourth entry.
    const QString text = QString::asprintf("%g", double(value));
    for (int i = 0; i < box->count(); ++i)
        if (box->itemText(i).startsWith(text)) {
            box->setCurrentIndex(i);
            return;
        }
    box->addItem(text);
    box->setCurrentIndex(box->count() - 1);
}

// These values run parallel to the entries of FillSamplingList for types 1 and 2: index 0 is the
// 2×2 grid and index 6 the 8×8 grid. The number stored is the division per side, not the number of
// points.
const std::vector<int>& GridValues() {
    static const std::vector<int> v = {2, 3, 4, 5, 6, 7, 8};
    return v;
}
// The counterpart for the random type, where the value is the number of points itself. The list
// has gaps, so index and value don't run in step: index 5 means 8 points and index 7 means 12.
const std::vector<int>& RandomValues() {
    static const std::vector<int> v = {2, 3, 4, 5, 6, 8, 9, 12, 16};
    return v;
}

} // namespace

// Refuses a value outside lo..hi with the range message, the edit focused; true when inside.
bool InRange(classlib::TemplateDialog& d, int id, int lo, int hi, int32_t& out) {
    bool ok = false;
    const int v = d.GetItemText(id).trimmed().toInt(&ok);
    // An empty or non-numeric text fails the conversion and gets the same message as a number out
    // of range. In both cases out is left untouched.
    if (!ok || v < lo || v > hi) {
        platform::ShowMessageBox(std::to_string(lo) + " から " + std::to_string(hi) +
                                     " までの整数を入力してください。",
                                 platform::MB_OK | platform::MB_ICONEXCLAMATION, "");
        if (auto* e = d.ItemAs<QLineEdit>(id)) {
            e->setFocus();
            e->selectAll();
        }
        return false;
    }
    out = v;
    return true;
}

CRenderDetailDialog::CRenderDetailDialog()
    : TemplateDialog(
          {105,
           QStringLiteral("レンダリング方法詳細設定"),
           QStringLiteral("ＭＳ Ｐゴシック"),
           9,
           {121, 132},
           {{-1, ControlKind::GroupBox, QStringLiteral("背景画像の影響"), {7, 7, 107, 42}},
            {1138,
             ControlKind::RadioButton,
             QStringLiteral("映りこまない(&N)"),
             {14, 19, 94, 10},
             classlib::kGroup},
            {1139,
             ControlKind::RadioButton,
             QStringLiteral("パースに映りこむ(&R)"),
             {14, 33, 94, 10}},
            {-1, ControlKind::GroupBox, QStringLiteral("スポットライト"), {7, 55, 107, 50}},
            {-1, ControlKind::Static, QStringLiteral("影のぼかし(&R):"), {14, 70, 52, 8}},
            {1101, ControlKind::ComboBox, {}, {68, 68, 40, 60}},
            {-1, ControlKind::Static, QStringLiteral("サンプリング範囲(&S):"), {14, 88, 52, 8}},
            {1102, ControlKind::ComboBox, {}, {68, 86, 40, 60}},
            {IDOK, ControlKind::DefPushButton, QStringLiteral("OK"), {7, 112, 50, 14}},
            {IDCANCEL, ControlKind::PushButton, QStringLiteral("ｷｬﾝｾﾙ"), {64, 112, 50, 14}}}}) {
    setObjectName("CRenderDetailDialog");
}

bool CRenderDetailDialog::OnInitDialog() {
    CheckDlgButton(1139, backgroundLookup ? 1 : 0);
    CheckDlgButton(1138, backgroundLookup ? 0 : 1);
    auto* soft = ItemAs<QComboBox>(1101);
    soft->clear();
    soft->addItems({QStringLiteral("なし"), "0.05", "0.2", "0.5"});
    // Zero needs its own branch: written as "0", it would match the beginning of "0.05", and
    // SelectOrAdd would select that entry.
    if (radius == 0)
        soft->setCurrentIndex(0);
    else
        SelectOrAdd(soft, radius);
    auto* range = ItemAs<QComboBox>(1102);
    range->clear();
    range->addItems({"5", "15", "30"});
    SelectOrAdd(range, sampling);
    return true;
}

void CRenderDetailDialog::OnOK() {
    backgroundLookup = IsDlgButtonChecked(1138) ? 0 : 1;
    auto* soft = ItemAs<QComboBox>(1101);
    // In an editable box the index can stay at 0 while something else is typed, so the text must
    // also equal the first entry before it counts as "none". Other texts go through LeadingNumber.
    radius = soft->currentIndex() == 0 && soft->currentText() == soft->itemText(0)
                 ? 0.0f
                 : float(LeadingNumber(soft->currentText()));
    sampling = float(LeadingNumber(ItemAs<QComboBox>(1102)->currentText()));
    EndDialog(IDOK);
}

CRenderDetailDialog1::CRenderDetailDialog1()
    : TemplateDialog(
          {146,
           QStringLiteral("レンダリング方法詳細設定"),
           QStringLiteral("ＭＳ Ｐゴシック"),
           9,
           {155, 176},
           {{1078, ControlKind::Static, QStringLiteral("順序(&O):"), {7, 9, 70, 8}},
            {1016, ControlKind::DropDownList, {}, {80, 7, 68, 60}},
            {1079, ControlKind::Static, QStringLiteral("アンチエイリアス(&A):"), {7, 27, 70, 8}},
            {1107, ControlKind::DropDownList, {}, {80, 25, 68, 60}},
            {1080, ControlKind::Static, QStringLiteral("サンプリング数(&S):"), {7, 45, 70, 8}},
            {1102, ControlKind::DropDownList, {}, {80, 43, 68, 80}},
            {1081,
             ControlKind::Static,
             QStringLiteral("反射・屈折打ち切り回数(&I):"),
             {7, 63, 96, 8}},
            {1056, ControlKind::Edit, {}, {104, 61, 30, 12}, classlib::kNumber},
            {1082, ControlKind::Static, QStringLiteral("回"), {137, 63, 12, 8}},
            {1083,
             ControlKind::Static,
             QStringLiteral("反射・屈折打ち切り減衰率(&E):"),
             {7, 81, 96, 8}},
            {1151, ControlKind::Edit, {}, {104, 79, 30, 12}, classlib::kNumber},
            {1084, ControlKind::Static, QStringLiteral("％"), {137, 81, 12, 8}},
            {1100,
             ControlKind::CheckBox,
             QStringLiteral("テクスチャの下地色を反映する(&B)"),
             {7, 99, 141, 10}},
            {IDOK, ControlKind::DefPushButton, QStringLiteral("OK"), {40, 116, 50, 14}},
            {IDCANCEL, ControlKind::PushButton, QStringLiteral("キャンセル"), {98, 116, 50, 14}},
            // The depth-buffer choices below the buttons, cut off when the dialog opens.
            {-1,
             ControlKind::GroupBox,
             QStringLiteral("レンダリング方式"),
             {7, 136, 141, 36},
             classlib::kHidden},
            {1054,
             ControlKind::RadioButton,
             QStringLiteral("Zバッファ(&Z)"),
             {14, 146, 60, 10},
             classlib::kGroup | classlib::kHidden | classlib::kDisabled},
            {1055,
             ControlKind::RadioButton,
             QStringLiteral("レイトレーシング(&R)"),
             {80, 146, 64, 10}},
            {1132,
             ControlKind::RadioButton,
             QStringLiteral("フラット(&F)"),
             {14, 158, 60, 10},
             classlib::kGroup | classlib::kHidden | classlib::kDisabled},
            {1135,
             ControlKind::RadioButton,
             QStringLiteral("グーロ(&G)"),
             {80, 158, 60, 10},
             classlib::kHidden | classlib::kDisabled}}}) {
    setObjectName("CRenderDetailDialog1");
    // Handles both render type buttons by looking at the state of 1054, not at which one was
    // clicked; 1055 simply forwards here.
    OnCommandId(1054, [this] {
        if (IsDlgButtonChecked(1054)) {
            EnableForRenderType(0);
            return;
        }
        // EnableForRenderType(1) enables the sampling list regardless of the anti-aliasing type,
        // and FillSamplingList then disables it again for type 0. In the reverse order the list
        // would stay enabled with nothing to choose from.
        EnableForRenderType(1);
        antiAliasType = ItemAs<QComboBox>(1107)->currentIndex();
        FillSamplingList(antiAliasType);
        SelectSampling(antiAliasType, sampling);
    });
    OnCommandId(1055, [this] { OnCommand(1054); });
}

// Loads the members into the controls. The members must hold valid list positions for order and
// antiAliasType, as both are used directly as combo box indexes.
bool CRenderDetailDialog1::OnInitDialog() {
    SetItemInt(1151, attenuation);
    SetItemInt(1056, raycast);
    CheckDlgButton(1100, textureBase ? 1 : 0);
    CheckDlgButton(1055, renderType ? 1 : 0);
    CheckDlgButton(1054, renderType ? 0 : 1);
    CheckDlgButton(1135, shading ? 1 : 0);
    CheckDlgButton(1132, shading ? 0 : 1);
    auto* orderBox = ItemAs<QComboBox>(1016);
    orderBox->clear();
    orderBox->addItems({QStringLiteral("プログレッシブ"), QStringLiteral("シーケンシャル")});
    orderBox->setCurrentIndex(order);
    auto* aa = ItemAs<QComboBox>(1107);
    aa->clear();
    aa->addItems({QStringLiteral("なし"), QStringLiteral("格子状平均"),
                  QStringLiteral("格子状加重平均"), QStringLiteral("ランダム")});
    aa->setCurrentIndex(antiAliasType);
    FillSamplingList(antiAliasType);
    SelectSampling(antiAliasType, sampling);
    // activated is sent only when the user picks an entry, so the setCurrentIndex calls above
    // don't trigger it. The stored sampling value is looked up again in the new list: 8 is index 6
    // among the grids and index 5 among the random counts, while 12 has no grid and falls back to
    // the first entry.
    QObject::connect(aa, &QComboBox::activated, this, [this](int index) {
        antiAliasType = index;
        FillSamplingList(antiAliasType);
        SelectSampling(antiAliasType, sampling);
    });
    EnableForRenderType(renderType);
    // The list is filled a second time because EnableForRenderType(1) has just enabled it, even
    // when anti-aliasing is off.
    if (renderType == 1) {
        antiAliasType = aa->currentIndex();
        FillSamplingList(antiAliasType);
        SelectSampling(antiAliasType, sampling);
    }
    setFixedHeight(height() - 50);
    return true;
}

void CRenderDetailDialog1::OnOK() {
    int32_t att = 0, count = 0;
    // Both numbers are checked into locals before the first member is assigned, so a refused OK
    // changes no setting. The second check is skipped when the first fails, so only one message
    // appears.
    if (!InRange(*this, 1151, 1, 80, att) || !InRange(*this, 1056, 1, 20, count))
        return;
    attenuation = att;
    raycast = count;
    textureBase = IsDlgButtonChecked(1100) ? 1 : 0;
    renderType = IsDlgButtonChecked(1054) ? 0 : 1;
    shading = IsDlgButtonChecked(1135) ? 1 : 0;
    order = ItemAs<QComboBox>(1016)->currentIndex();
    antiAliasType = ItemAs<QComboBox>(1107)->currentIndex();
    // SamplingValue reads the list index according to the type, so antiAliasType has to be taken
    // from its box first.
    sampling = SamplingValue(antiAliasType);
    EndDialog(IDOK);
}

// Type 0 switches off the ray tracing controls with their labels and switches on the two shading
// buttons; other types do the opposite. It knows nothing of the anti-aliasing type, so
// FillSamplingList has to follow whenever ray tracing is switched on.
void CRenderDetailDialog1::EnableForRenderType(int type) {
    for (int id : {1016, 1107, 1102, 1056, 1151, 1078, 1079, 1080, 1081, 1082, 1083, 1084, 1100})
        EnableItem(id, type != 0);
    for (int id : {1132, 1135})
        EnableItem(id, type == 0);
}

// Rebuilds the list for an anti-aliasing type and leaves it empty and disabled for type 0.
// Clearing loses the selection, so callers follow up with SelectSampling. The entries must keep
// the order of GridValues and RandomValues, since only their index is read back.
void CRenderDetailDialog1::FillSamplingList(int type) {
    auto* box = ItemAs<QComboBox>(1102);
    box->clear();
    EnableItem(1102, type != 0);
    EnableItem(1080, type != 0);
    if (type == 0)
        return;
    if (type == 1 || type == 2)
        box->addItems({QStringLiteral("  ４点 (2×2分割)"), QStringLiteral("  ９点 (3×3分割)"),
                       QStringLiteral("１６点 (4×4分割)"), QStringLiteral("２５点 (5×5分割)"),
                       QStringLiteral("３６点 (6×6分割)"), QStringLiteral("４９点 (7×7分割)"),
                       QStringLiteral("６４点 (8×8分割)")});
    else
        box->addItems({QStringLiteral("２点"), QStringLiteral("３点"), QStringLiteral("４点"),
                       QStringLiteral("５点"), QStringLiteral("６点"), QStringLiteral("８点"),
                       QStringLiteral("９点"), QStringLiteral("１２点"), QStringLiteral("１６点")});
}

// Turns a stored value into a list position, the reverse of SamplingValue. With type 1 the value 4
// is index 2, the 4×4 grid.
void CRenderDetailDialog1::SelectSampling(int type, int value) {
    auto* box = ItemAs<QComboBox>(1102);
    if (type == 0) {
        box->setCurrentIndex(box->count() ? 0 : -1);
        return;
    }
    const auto& values = type == 1 || type == 2 ? GridValues() : RandomValues();
    const auto it = std::find(values.begin(), values.end(), value);
    // A value missing from the current list selects the first entry, so the box is not left
    // without a choice.
    box->setCurrentIndex(it == values.end() ? 0 : int(it - values.begin()));
}

// Reads the choice back as a value: type 3 with index 7 gives 12. Without anti-aliasing, or with
// no entry selected, the result is 1.
int CRenderDetailDialog1::SamplingValue(int type) const {
    if (type == 0)
        return 1;
    const auto& values = type == 1 || type == 2 ? GridValues() : RandomValues();
    const int i = ItemAs<QComboBox>(1102)->currentIndex();
    return i >= 0 && std::size_t(i) < values.size() ? values[std::size_t(i)] : 1;
}

} // namespace hostkit::render
