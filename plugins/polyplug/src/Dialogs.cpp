/*
 * Builds the plugin's modal dialogs in code, most of them on one shared form class. DoModal lets
 * Fill copy the stored values into the fields and then runs the dialog; OK calls Exchange, which
 * reads the fields back through range checks and lets the dialog close only when it returns true.
 * The caller then finds the result in the dialog's members. The section wizard's pages end with
 * codes of their own, so that their caller can tell back, next and cancel apart.
 */
#include "polyplugapp/Dialogs.h"
#include "polyplugapp/Pictures.h"

#include <polyplug/ddx.h>

#include <qtforms/CommonDialogs.h>
#include <qtforms/RunModal.h>
#include <qtforms/rt_convert.h>
#include <tlos/msgbox.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cmath>

namespace polyplug {

namespace {
constexpr const char* kTitle = "３Ｄ多角形プラグイン";

// As the dialog data exchange writes a number.
QString Num(double v) {
    return QString::fromStdString(ExchangeText(v));
}

// The range message of the dialog data exchange.
void RangeMessage(double lo, double hi) {
    platform::ShowMessageBox(QStringLiteral("%1 から %2 までの数値を入力してください。")
                                 .arg(Num(lo), Num(hi))
                                 .toStdString(),
                             platform::MB_ICONEXCLAMATION, kTitle);
}
} // namespace

// The form sits in a QVBoxLayout because AddButtons and the wizard cast layout() to that type;
// another outer layout would break them.
PlainForm::PlainForm(const char* className, int resourceId, const QString& caption)
    : m_id(resourceId) {
    setObjectName(className);
    setWindowTitle(caption);
    auto* outer = new QVBoxLayout(this);
    m_form = new QFormLayout;
    outer->addLayout(m_form);
}

// Fill runs here and not in the constructor, where a virtual call would not reach the derived
// class. The result is 1 for OK and 2 for everything else: closing the window gives 0, which
// becomes 2.
int PlainForm::DoModal() {
    Fill();
    const int r = ui::RunModal(*this);
    return r == QDialog::Accepted || r == 1 ? 1 : 2;
}

// value is what the field shows until a dialog's Fill replaces it at the start of DoModal.
QLineEdit* PlainForm::AddNumber(const char* name, const QString& label, double value) {
    auto* e = new QLineEdit(Num(value), this);
    e->setObjectName(name);
    m_form->addRow(label, e);
    return e;
}

QLineEdit* PlainForm::AddText(const char* name, const QString& label, const std::string& value,
                              bool readOnly) {
    auto* e = new QLineEdit(QString::fromStdString(value), this);
    e->setObjectName(name);
    e->setReadOnly(readOnly);
    m_form->addRow(label, e);
    return e;
}

QCheckBox* PlainForm::AddCheck(const char* name, const QString& label, bool checked) {
    auto* c = new QCheckBox(label, this);
    c->setObjectName(name);
    c->setChecked(checked);
    m_form->addRow(c);
    return c;
}

QComboBox* PlainForm::AddChoice(const char* name, const QString& label, const QStringList& items,
                                int index) {
    auto* c = new QComboBox(this);
    c->setObjectName(name);
    c->addItems(items);
    // An index outside the list selects the first item: 7 among 5 items gives 0.
    c->setCurrentIndex(index >= 0 && index < items.size() ? index : 0);
    m_form->addRow(label, c);
    return c;
}

// The object names 1 and 2 equal the codes passed to done(). OK is wired to OnOK and not to
// accept(), so that Exchange can refuse to close the dialog.
void PlainForm::AddButtons(const QString& okText) {
    auto* box = new QDialogButtonBox(this);
    m_ok = box->addButton(okText, QDialogButtonBox::AcceptRole);
    m_ok->setObjectName("1");
    m_ok->setDefault(true);
    QPushButton* cancel = box->addButton(QStringLiteral("キャンセル"), QDialogButtonBox::RejectRole);
    cancel->setObjectName("2");
    static_cast<QVBoxLayout*>(layout())->addWidget(box);
    connect(m_ok, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(cancel, &QPushButton::clicked, this, [this] { done(2); });
}

void PlainForm::OnOK() {
    if (Exchange())
        done(1);
}

bool PlainForm::ReadNumber(QLineEdit* e, double lo, double hi, double& out) {
    bool ok = false;
    const double v = e->text().trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v) || v < lo || v > hi) {
        RangeMessage(lo, hi);
        e->setFocus();
        return false;
    }
    out = v;
    return true;
}

bool PlainForm::ReadInt(QLineEdit* e, int lo, int hi, int& out) {
    bool ok = false;
    // toInt refuses fractions and values too large for int, so 2.5 ends in the range message like
    // a number outside the limits.
    const int v = e->text().trimmed().toInt(&ok);
    if (!ok || v < lo || v > hi) {
        RangeMessage(lo, hi);
        e->setFocus();
        return false;
    }
    out = v;
    return true;
}

// Polygon dialogs.

namespace {
// In these lists the position is the value stored, so inserting or reordering entries would change
// what existing values mean.
const QStringList kLineStyles = {"実線", "破線", "点線", "一点鎖線", "二点鎖線"};
const QStringList kHatchStyles = {"なし", "塗りつぶし", "横線", "縦線", "右斜線", "左斜線", "格子",
                                  "斜格子"};
const QStringList kEdgeKinds = {"なし", "面取り", "ベベル"};
const QStringList kChamferEdges = {"上面の辺", "上面と下面の辺", "全部の辺"};
constexpr double kBig = 1e9;
} // namespace

// One form serves three variants: Multiple puts a check box before each group, Rectangle adds the
// two sides at the end, Single has neither.
mdPolygonDialogBase::mdPolygonDialogBase(const char* className, Variant v, const QString& caption)
    : PlainForm(className, v, caption), m_variant(v) {
    const bool multi = v == Multiple;
    // i is the slot in m_flags and must agree with the order of the array in Exchange.
    auto flag = [&](int i, const char* name, const QString& label) {
        if (multi)
            m_flags[i] = AddCheck(name, label, false);
    };
    flag(0, "setHatchStyle", "面種を変更する(&A)");
    m_hatchStyle = AddChoice("hatchStyle", "面種:", kHatchStyles, 0);
    flag(1, "setHatchColor", "面色を変更する(&O)");
    m_hatchColor = AddNumber("hatchColor", "面色:", 0);
    flag(2, "setLineStyle", "線種を変更する(&S)");
    m_lineStyle = AddChoice("lineStyle", "線種:", kLineStyles, 0);
    flag(3, "setLineColor", "線色を変更する(&C)");
    m_lineColor = AddNumber("lineColor", "線色:", 0);
    flag(4, "setThickness", "厚みを変更する(&T)");
    m_thickness = AddNumber("thickness", "厚み:", 100);
    flag(5, "setZ", "Z位置を変更する(&Z)");
    m_z = AddNumber("zPosition", "Z位置:", 0);
    flag(6, "setChamfer", "面取りを変更する(&M)");
    m_edgeKind = AddChoice("edgeKind", "エッジ:", kEdgeKinds, 0);
    m_chamferEdges = AddChoice("chamferEdges", "面取りする辺:", kChamferEdges, 0);
    m_chamferSize = AddNumber("chamferSize", "面寸法:", 5);
    m_bevel = AddNumber("bevelWidth", "幅:", 10);
    flag(7, "setSmooth", "スムーズ化を変更する(&H)");
    m_smooth = AddCheck("smooth", "スムーズ化", false);
    // Only this variant has side fields, and Fill and Exchange recognise it by m_sideX not being
    // null.
    if (v == Rectangle) {
        m_sideX = AddNumber("sideX", "横(&X):", 0);
        m_sideY = AddNumber("sideY", "縦(&Y):", 0);
    }
    AddButtons();
}

// Indices are clamped to the list: line style 9 shows as 4, the last of five. Colours appear as
// decimal integers, so 0xFFFFFF reads 16777215.
void mdPolygonDialogBase::Fill() {
    const PolygonValues& p = m_values;
    m_hatchStyle->setCurrentIndex(std::clamp(p.hatchStyle, 0, int(kHatchStyles.size()) - 1));
    m_hatchColor->setText(QString::number(p.hatchColor));
    m_lineStyle->setCurrentIndex(std::clamp(p.lineStyle, 0, int(kLineStyles.size()) - 1));
    m_lineColor->setText(QString::number(p.lineColor));
    m_thickness->setText(Num(p.thickness));
    m_z->setText(Num(p.zPosition));
    m_edgeKind->setCurrentIndex(std::clamp(p.edgeKind, 0, 2));
    m_chamferEdges->setCurrentIndex(std::clamp(p.chamferEdges, 0, 2));
    m_chamferSize->setText(Num(p.chamferSize));
    m_bevel->setText(Num(p.bevelWidth));
    m_smooth->setChecked(p.smooth != 0);
    if (m_sideX) {
        m_sideX->setText(Num(p.sideX));
        m_sideY->setText(Num(p.sideY));
    }
}

bool mdPolygonDialogBase::Exchange() {
    // Works on a copy that replaces m_values only at the end, so an entry refused halfway leaves
    // the stored values as they were.
    PolygonValues v = m_values;
    double colour = 0;
    v.hatchStyle = m_hatchStyle->currentIndex();
    if (!ReadNumber(m_hatchColor, 0, 0xFFFFFF, colour))
        return false;
    v.hatchColor = static_cast<std::uint32_t>(colour);
    v.lineStyle = m_lineStyle->currentIndex();
    if (!ReadNumber(m_lineColor, 0, 0xFFFFFF, colour))
        return false;
    v.lineColor = static_cast<std::uint32_t>(colour);
    if (!ReadNumber(m_thickness, 1, 100000, v.thickness) || !ReadNumber(m_z, -kBig, kBig, v.zPosition))
        return false;
    v.edgeKind = m_edgeKind->currentIndex();
    v.chamferEdges = m_chamferEdges->currentIndex();
    // The treatments are checked against the polygon's limits only when they are asked for.
    if (v.edgeKind == 1 && !ReadNumber(m_chamferSize, 0.1, v.chamferLimit, v.chamferSize))
        return false;
    // The bevel width may be negative, within bevelLimit on either side. With edge kind 0 neither
    // size is read, and the earlier values stay.
    if (v.edgeKind == 2 && !ReadNumber(m_bevel, -v.bevelLimit, v.bevelLimit, v.bevelWidth))
        return false;
    v.smooth = m_smooth->isChecked() ? 1 : 0;
    if (m_sideX && (!ReadNumber(m_sideX, 1, kBig, v.sideX) || !ReadNumber(m_sideY, 1, kBig, v.sideY)))
        return false;
    // The order follows the numbers given to flag() in the constructor. The values themselves were
    // range-checked above whether or not their box is ticked.
    if (m_variant == Multiple) {
        bool* flags[8] = {&v.setHatchStyle, &v.setHatchColor, &v.setLineStyle, &v.setLineColor,
                          &v.setThickness,  &v.setZ,          &v.setChamfer,   &v.setSmooth};
        for (int i = 0; i < 8; ++i)
            *flags[i] = m_flags[i]->isChecked();
    }
    m_values = v;
    return true;
}

mdSingleBrushChangeNKDialog::mdSingleBrushChangeNKDialog()
    : mdPolygonDialogBase("mdSingleBrushChangeNKDialog", Single, "多角形のプロパティ") {}
mdSingleBrushRectChangeNKDialog::mdSingleBrushRectChangeNKDialog()
    : mdPolygonDialogBase("mdSingleBrushRectChangeNKDialog", Rectangle, "四角形のプロパティ") {}
mdMultiBrushChangeNKDialog::mdMultiBrushChangeNKDialog()
    : mdPolygonDialogBase("mdMultiBrushChangeNKDialog", Multiple, "多角形のプロパティ") {}

// Pen dialogs.

mdPenChangeDialog::mdPenChangeDialog(Variant v)
    : PlainForm(v == Single      ? "mdSinglePenChangeDialog"
                : v == Rectangle ? "mdSinglePenRectChangeDialog"
                                 : "mdMultiPenChangeDialog",
                0, "線のプロパティ"),
      m_variant(v) {
    // Style and colour each get a box that says whether to change them; the width has none.
    if (v == Multiple)
        m_setStyle = AddCheck("setStyle", "線種を変更する(&S)", false);
    m_style = AddChoice("style", "線種:", kLineStyles, 0);
    m_width = AddNumber("width", "線幅:", 0);
    if (v == Multiple)
        m_setColor = AddCheck("setColor", "線色を変更する(&C)", false);
    m_color = AddNumber("color", "線色:", 0);
    if (v == Rectangle) {
        m_sideX = AddNumber("sideX", "横(&X):", 0);
        m_sideY = AddNumber("sideY", "縦(&Y):", 0);
    }
    AddButtons();
}

void mdPenChangeDialog::Fill() {
    m_style->setCurrentIndex(std::clamp(m_values.style, 0, int(kLineStyles.size()) - 1));
    m_width->setText(QString::number(m_values.width));
    m_color->setText(QString::number(m_values.color));
    if (m_sideX) {
        m_sideX->setText(Num(m_values.sideX));
        m_sideY->setText(Num(m_values.sideY));
    }
}

bool mdPenChangeDialog::Exchange() {
    LineValues v = m_values;
    double colour = 0;
    v.style = m_style->currentIndex();
    if (!ReadInt(m_width, 0, 255, v.width) || !ReadNumber(m_color, 0, 0xFFFFFF, colour))
        return false;
    v.color = static_cast<std::uint32_t>(colour);
    if (m_sideX && (!ReadNumber(m_sideX, 1, kBig, v.sideX) || !ReadNumber(m_sideY, 1, kBig, v.sideY)))
        return false;
    if (m_setStyle) {
        v.setStyle = m_setStyle->isChecked();
        v.setColor = m_setColor->isChecked();
    }
    m_values = v;
    return true;
}

// Numeric transforms.

mdMoveNumberDialog::mdMoveNumberDialog() : PlainForm("mdMoveNumberDialog", 136, "数値移動") {
    m_ex = AddNumber("x", "&X方向:", 0);
    m_ey = AddNumber("y", "&Y方向:", 0);
    AddButtons();
}
void mdMoveNumberDialog::Fill() {
    m_ex->setText(Num(m_x));
    m_ey->setText(Num(m_y));
}
bool mdMoveNumberDialog::Exchange() {
    // m_x is already written when y is refused, so the members are valid only after DoModal has
    // returned 1.
    return ReadNumber(m_ex, -kBig, kBig, m_x) && ReadNumber(m_ey, -kBig, kBig, m_y);
}

mdCopyNumberDialog::mdCopyNumberDialog() : PlainForm("mdCopyNumberDialog", 137, "数値コピー") {
    m_ex = AddNumber("x", "&X方向:", 0);
    m_ey = AddNumber("y", "&Y方向:", 0);
    m_en = AddNumber("count", "個数(&N):", 1);
    AddButtons();
}
void mdCopyNumberDialog::Fill() {
    m_ex->setText(Num(m_x));
    m_ey->setText(Num(m_y));
    m_en->setText(QString::number(m_count));
}
bool mdCopyNumberDialog::Exchange() {
    // The && stops at the first refused field, so the user sees one message at a time. A count of
    // 0 is accepted.
    return ReadNumber(m_ex, -kBig, kBig, m_x) && ReadNumber(m_ey, -kBig, kBig, m_y) &&
           ReadInt(m_en, 0, 10000, m_count);
}

mdCopyMatrixDialog::mdCopyMatrixDialog() : PlainForm("mdCopyMatrixDialog", 138, "配列コピー") {
    m_ex = AddNumber("x", "&X方向:", 0);
    m_ey = AddNumber("y", "&Y方向:", 0);
    m_enx = AddNumber("countX", "X個数(&A):", 2);
    m_eny = AddNumber("countY", "Y個数(&B):", 2);
    AddButtons();
}
void mdCopyMatrixDialog::Fill() {
    m_ex->setText(Num(m_x));
    m_ey->setText(Num(m_y));
    m_enx->setText(QString::number(m_nx));
    m_eny->setText(QString::number(m_ny));
}
bool mdCopyMatrixDialog::Exchange() {
    return ReadNumber(m_ex, -kBig, kBig, m_x) && ReadNumber(m_ey, -kBig, kBig, m_y) &&
           ReadInt(m_enx, 0, 1000, m_nx) && ReadInt(m_eny, 0, 1000, m_ny);
}

// Serves both rotation and rotated copies; only the copy form has the count field, and Fill and
// Exchange tell the two apart by m_ecount.
mdRotateDialog::mdRotateDialog(bool copy)
    : PlainForm(copy ? "mdRotateCopyDialog" : "mdRotateDialog", copy ? 146 : 135,
                "回転方法の指定"),
      m_copy(copy) {
    m_eangle = AddChoice("angle", "回転角度(&A):", {"0", "45", "90", "180", "270"}, 0);
    // The listed angles are suggestions: any number can be typed, so Fill and Exchange use the
    // text and not the index.
    m_eangle->setEditable(true);
    m_ecentre = AddChoice("centre", "回転中心:", {"選択図形の中心", "図面上で指示"}, 0);
    if (copy)
        m_ecount = AddNumber("count", "コピー個数(&N):", 1);
    AddButtons();
}
void mdRotateDialog::Fill() {
    m_eangle->setEditText(Num(m_angle));
    m_ecentre->setCurrentIndex(m_centre ? 1 : 0);
    if (m_ecount)
        m_ecount->setText(QString::number(m_count));
}
bool mdRotateDialog::Exchange() {
    bool ok = false;
    const double a = m_eangle->currentText().trimmed().toDouble(&ok);
    // Checked here because ReadNumber takes a line edit and this is a combo box. Both -360 and 360
    // are accepted.
    if (!ok || !std::isfinite(a) || std::fabs(a) > 360) {
        RangeMessage(-360, 360);
        return false;
    }
    m_angle = a;
    m_centre = m_ecentre->currentIndex();
    return !m_ecount || ReadInt(m_ecount, 0, 10000, m_count);
}

mdMoveDirDialog::mdMoveDirDialog(const QString& caption)
    : PlainForm("mdMoveDirDialog", 1557, caption) {
    m_ed = AddNumber("distance", "移動量(&D):", 0);
    AddButtons();
}
void mdMoveDirDialog::Fill() { m_ed->setText(Num(m_distance)); }
bool mdMoveDirDialog::Exchange() { return ReadNumber(m_ed, -kBig, kBig, m_distance); }

mdGridSetDialog::mdGridSetDialog() : PlainForm("mdGridSetDialog", 159, "グリッド設定") {
    m_ep = AddNumber("pitch", "グリッド幅(&S):", 1000);
    m_es = AddCheck("shown", "グリッドを表示する(&D)", true);
    AddButtons();
}
void mdGridSetDialog::Fill() {
    m_ep->setText(Num(m_pitch));
    m_es->setChecked(m_shown);
}
bool mdGridSetDialog::Exchange() {
    m_shown = m_es->isChecked();
    // A pitch below 10 is refused, which also rules out zero and negative spacing.
    return ReadNumber(m_ep, 10, 100000, m_pitch);
}

mdMeasureDialog::mdMeasureDialog(const QString& caption, const QString& label,
                                 const std::string& result)
    : PlainForm("mdMeasureDialog", 162, caption) {
    // The result is display only; the accepting button carries a caption of its own but goes
    // through OnOK like the others.
    AddText("result", label, result, true);
    AddButtons("文字入力(&I)");
}

// The section wizard.

namespace {
// Closes the page with code as its result and checks no field, so a Next button that has to read
// entries first needs a handler of its own.
QPushButton* WizardButton(QDialog* d, QLayout* l, const char* name, const QString& text, int code) {
    auto* b = new QPushButton(text, d);
    b->setObjectName(name);
    l->addWidget(b);
    QObject::connect(b, &QPushButton::clicked, d, [d, code] { d->done(code); });
    return b;
}
} // namespace

// Shapes are the codes 1434 to 1437, which are at once the object names of the radio buttons and
// the page's results.
mdSectWizardDialog0::mdSectWizardDialog0(int shape) : m_shape(shape) {
    setObjectName("mdSectWizardDialog0");
    setWindowTitle("断面形状追加ウィザード 形状指定");
    auto* l = new QVBoxLayout(this);
    const char* names[4] = {"1434", "1435", "1436", "1437"};
    const char* texts[4] = {"長方形(&R)", "三角形(&S)", "台形(&D)", "五角形(&P)"};
    // The picture follows the choice (pictures 497 to 500).
    auto* picture = new QLabel(this);
    picture->setObjectName("shapePicture");
    // Shape 1436 shows picture 497 + 2 = 499. A code outside the four is clamped for the picture
    // but ticks no button.
    picture->setPixmap(app::WizardPicture(497 + std::clamp(shape - 1434, 0, 3)));
    auto* row = new QHBoxLayout;
    auto* choices = new QVBoxLayout;
    row->addLayout(choices);
    row->addWidget(picture);
    l->addLayout(row);
    for (int i = 0; i < 4; ++i) {
        auto* r = new QRadioButton(texts[i], this);
        r->setObjectName(names[i]);
        r->setChecked(1434 + i == shape);
        // toggled also fires for the button being switched off, so only the one coming on sets the
        // picture. The connection is made after setChecked, which is why the first picture is set
        // separately above.
        connect(r, &QRadioButton::toggled, this, [picture, i](bool on) {
            if (on)
                picture->setPixmap(app::WizardPicture(497 + i));
        });
        choices->addWidget(r);
    }
    l->addWidget(new QLabel("※上の選択肢にない形状を作成するときは、「キャン\r\n　セル」ボタンを押し、"
                            "「ツール」メニューの「断面形状\r\n　の多角形入力」を利用してください。",
                            this));
    auto* next = new QPushButton("次へ(&N) >>", this);
    next->setObjectName("1169");
    l->addWidget(next);
    connect(next, &QPushButton::clicked, this, [this] {
        int chosen = 1434;
        for (int i = 0; i < 4; ++i)
            if (auto* r = findChild<QRadioButton*>(QString::number(1434 + i)); r && r->isChecked())
                chosen = 1434 + i;
        // The result is the shape code itself, which cannot be mistaken for 2, the cancel code.
        done(chosen);
    });
    WizardButton(this, l, "2", "キャンセル", 2);
}
int mdSectWizardDialog0::DoModal() {
    const int r = ui::RunModal(*this);
    return r == 0 ? 2 : r;
}

// The six values are H1, H2, W1, W2, thickness and Z position; names, labels, m_values and m_edits
// share that index.
mdSectWizardNKDialog1::mdSectWizardNKDialog1(int shape, const double values[6])
    : PlainForm("mdSectWizardNKDialog1", 1615, "断面形状追加ウィザード サイズ設定"),
      m_shape(shape) {
    for (int i = 0; i < 6; ++i)
        m_values[i] = values[i];
    // Which sizes each shape uses: rectangle and triangle H1, W1; trapezoid H1, W1, W2;
    // pentagon H1, H2, W1; thickness and Z position always.
    const bool uses[4][4] = {{1, 0, 1, 0}, {1, 0, 1, 0}, {1, 0, 1, 1}, {1, 1, 1, 0}};
    const char* names[6] = {"H1", "H2", "W1", "W2", "thickness", "z"};
    const char* labels[6] = {"H1:", "H2:", "W1:", "W2:", "厚み:", "Z位置:"};
    // Shape 1437 gives row 3 of uses: H1, H2 and W1 get a field, W2 none.
    const int s = std::clamp(shape - 1434, 0, 3);
    // The shape with the names of the sizes it uses (pictures 501 to 504).
    auto* picture = new QLabel(this);
    picture->setObjectName("sizePicture");
    picture->setPixmap(app::WizardPicture(501 + s));
    static_cast<QVBoxLayout*>(layout())->insertWidget(0, picture, 0, Qt::AlignHCenter);
    // Sizes the shape does not use get no field, and Exchange recognises them by the null in
    // m_edits.
    for (int i = 0; i < 6; ++i)
        if (i >= 4 || uses[s][i])
            m_edits[i] = AddNumber(names[i], labels[i], values[i]);
    auto* row = new QHBoxLayout;
    // Back closes without Exchange, so entries typed on this page are dropped.
    WizardButton(this, row, "1170", "<< 戻る(&P)", kWizardBack);
    auto* next = new QPushButton("次へ(&N) >>", this);
    next->setObjectName("1169");
    row->addWidget(next);
    connect(next, &QPushButton::clicked, this, [this] {
        if (Exchange())
            done(kWizardNext);
    });
    WizardButton(this, row, "2", "キャンセル", 2);
    static_cast<QVBoxLayout*>(layout())->addLayout(row);
}
bool mdSectWizardNKDialog1::Exchange() {
    double v[6];
    for (int i = 0; i < 6; ++i) {
        // Starts from the stored value, so a size without a field comes through unchanged.
        v[i] = m_values[i];
        if (!m_edits[i])
            continue;
        // Sizes run from 0.001 to 1e9, which keeps them above zero; thickness, index 4, from 1 to
        // 100000; Z, index 5, from -1e9 to 1e9.
        const double lo = i == 4 ? 1 : i == 5 ? -kBig : 0.001;
        const double hi = i == 4 ? 100000 : kBig;
        if (!ReadNumber(m_edits[i], lo, hi, v[i]))
            return false;
    }
    for (int i = 0; i < 6; ++i)
        m_values[i] = v[i];
    return true;
}
// DoModal would turn every code but 1 into 2 and so lose the difference between the wizard's
// buttons; this passes the code on and maps just 0 to cancel.
int mdSectWizardNKDialog1::DoModalPage() {
    const int r = ui::RunModal(*this);
    return r == 0 ? 2 : r;
}

mdSectWizardDialog2::mdSectWizardDialog2() {
    setObjectName("mdSectWizardDialog2");
    setWindowTitle("断面形状追加ウィザード");
    auto* l = new QVBoxLayout(this);
    auto* text = new QPlainTextEdit("断面形状の設定を受け付けました。\r\n"
                                    "「完了」ボタンを押すと、設定した形状を追加します。",
                                    this);
    text->setReadOnly(true);
    l->addWidget(text);
    WizardButton(this, l, "1170", "<< 戻る(&P)", kWizardBack);
    WizardButton(this, l, "1169", "完了(&N) >>", kWizardNext);
    WizardButton(this, l, "2", "キャンセル", 2);
}
int mdSectWizardDialog2::DoModal() {
    const int r = ui::RunModal(*this);
    return r == 0 ? 2 : r;
}

// coordinate is the index of the unit, with 4 for a typed number. The list shows it clamped to 0
// to 4, so 7 would select the typed number.
CDxfInDetailDialog::CDxfInDetailDialog(int coordinate, double ratio)
    : PlainForm("CDxfInDetailDialog", 0, "DXF入力詳細設定"), m_coordinate(coordinate),
      m_ratio(ratio) {
    m_unit = AddChoice("unit", "単位:",
                       {"メートル(&M)", "ミリメートル(&L)", "インチ(&I)", "フィート(&F)", "数値(&U)"},
                       std::clamp(coordinate, 0, 4));
    m_number = AddNumber("number", "数値:", ratio);
    AddButtons();
}
bool CDxfInDetailDialog::Exchange() {
    // Millimetres per unit, in the order of the first four entries. The foot is twelve of the inch
    // given here: 12 x 25.3995 = 304.794.
    static const double ratios[4] = {1000, 1, 25.3995, 304.794};
    const int unit = m_unit->currentIndex();
    // For a named unit the number field is not read, so whatever it contains cannot block OK.
    if (unit < 4) {
        m_coordinate = unit;
        m_ratio = ratios[unit];
        return true;
    }
    double v = 0;
    // The lower limit of 1e-6 keeps the ratio above zero.
    if (!ReadNumber(m_number, 1e-6, kBig, v))
        return false;
    m_coordinate = 4;
    m_ratio = v;
    return true;
}

CDxfInFileDialog::CDxfInFileDialog(const std::string& initialDir, int layer, int coordinate,
                                   double ratio)
    : PlainForm("CDxfInFileDialog", 0, "DXFファイルを読み込む"), m_layer(layer),
      m_coordinate(coordinate), m_ratio(ratio), m_dir(initialDir) {
    m_file = AddText("path", "ファイル名:", "");
    auto* browse = new QPushButton("参照(&B)...", this);
    browse->setObjectName("browse");
    m_form->addRow(browse);
    connect(browse, &QPushButton::clicked, this, [this] { Browse(); });
    m_layerChoice = AddChoice("layer", "読み込むレイヤ:", {"下絵", "断面形状"}, layer);
    auto* detail = new QPushButton("詳細設定(&D)...", this);
    detail->setObjectName("detail");
    m_form->addRow(detail);
    connect(detail, &QPushButton::clicked, this, [this] { Detail(); });
    AddButtons("開く(&O)");
}
void CDxfInFileDialog::Browse() {
    ui::CommonDialogRequest req;
    req.kind = ui::CommonDialogKind::Open;
    req.owner = this;
    req.title = windowTitle();
    req.filter = "DXFﾌｧｲﾙ (*.dxf)|*.dxf||";
    req.defaultExt = "dxf";
    req.fileMustExist = true;
    if (!m_dir.empty())
        req.initialDir = QString::fromStdString(m_dir);
    const ui::CommonDialogReply reply = ui::ShowCommonDialog(req);
    if (reply.accepted && !reply.paths.isEmpty())
        m_file->setText(reply.paths.front());
}
void CDxfInFileDialog::Detail() {
    CDxfInDetailDialog d(m_coordinate, m_ratio);
    // The inner dialog starts from the current settings, so opening it again shows the last
    // choice; cancelling it leaves them as they were.
    if (d.DoModal() == 1) {
        m_coordinate = d.m_coordinate;
        m_ratio = d.m_ratio;
    }
}
bool CDxfInFileDialog::Exchange() {
    // An empty name is refused without a message: the dialog stays open and the field gets the
    // focus. Otherwise the path is taken as typed, less the spaces around it.
    const QString path = m_file->text().trimmed();
    if (path.isEmpty()) {
        m_file->setFocus();
        return false;
    }
    m_path = path.toStdString();
    m_layer = m_layerChoice->currentIndex();
    return true;
}

// Has no AddButtons row: its one OK button ends it with 1 directly, since there are no fields to
// read.
CAboutDlg::CAboutDlg() : PlainForm("CAboutDlg", 100, "３Ｄ多角形プラグインのバージョン情報") {
    auto* icon = new QLabel(this);
    icon->setObjectName("icon");
    icon->setPixmap(app::ProgramIcon());
    m_form->addRow(icon, new QLabel("３Ｄ多角形プラグイン　Ver.1.09", this));
    auto* ok = new QPushButton("OK", this);
    ok->setObjectName("1");
    m_form->addRow(ok);
    connect(ok, &QPushButton::clicked, this, [this] { done(1); });
}

} // namespace polyplug
