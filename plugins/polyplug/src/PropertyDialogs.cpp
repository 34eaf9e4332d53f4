/*
 * Builds property forms whose widgets are bound to the members of a value structure, and copies
 * values both ways. The constructors list their fields in display order; the helpers create a
 * widget and record it in m_fields with a pointer into m_edit, its limits and the flag that
 * governs it. FillFields walks that list to show the values, and ReadFields walks it to check and
 * store the input. The variant decides which fields exist, such as flags for Multiple. The
 * recorded pointers require m_edit to stay in place while the form is used.
 */
#include "polyplugapp/PropertyDialogs.h"

#include <polyplug/color_dialog.h>
#include <polyplug/ddx.h>

#include <classlib/TemplateDialog.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <type_traits>
#include <variant>

namespace polyplug {

namespace {
// Choice binds the row position as the value, so the order is part of the data: solid is 0, dashed
// 1, dash-dot-dot 4. Inserting an entry in the middle would change what existing values mean.
const QStringList kLineStyles = {"実線", "破線", "点線", "一点鎖線", "二点鎖線"};
const QStringList kHatchStyles = {"なし", "塗りつぶし", "横線", "縦線", "右斜線", "左斜線", "格子",
                                  "斜格子"};
constexpr double kBig = 1e9;
// As the dialog data exchange writes a number.
QString Num(double v) {
    return QString::fromStdString(ExchangeText(v));
}
} // namespace

const QStringList& mdPropertyForm::HatchStyleNames() { return kHatchStyles; }

mdPropertyForm::mdPropertyForm(const char* className, int resourceId, const QString& caption,
                               Variant v)
    : PlainForm(className, resourceId, caption), m_variant(v) {}

void mdPropertyForm::AddField(QWidget* widget, decltype(Field::value) value, double lo,
                              double hi) {
    m_fields.push_back({widget, value, lo, hi, m_group});
}

// Starts a group in the Multiple variant: its checkbox decides whether the fields added after it,
// up to the next Flag, are read back. For walls, setLineColor takes index 0 and lineColor gets
// group 0; setInnerColor takes index 2 and innerColor gets group 2.
void mdPropertyForm::Flag(const char* name, const QString& label, bool* flag) {
    if (m_variant != Multiple)
        return;
    // The checkbox itself must belong to no group; left in the previous one, it would be skipped
    // by ReadFields whenever that earlier box is unchecked.
    m_group = -1;
    AddField(AddCheck(name, label, false), flag);
    // An index stays right even if m_fields relocates its elements as it grows.
    m_group = int(m_fields.size()) - 1;
}

void mdPropertyForm::Number(const char* name, const QString& label, double* value, double lo,
                            double hi) {
    AddField(AddNumber(name, label, 0), value, lo, hi);
}

void mdPropertyForm::Integer(const char* name, const QString& label, int* value, int lo, int hi) {
    AddField(AddNumber(name, label, 0), value, double(lo), double(hi));
}

void mdPropertyForm::Colour(const char* name, const QString& label, std::uint32_t* value) {
    AddField(AddNumber(name, label, 0), value, 0, double(0xFFFFFF));
}

// Picking a colour merely changes the text; ReadFields stores it later like a typed number. The
// picker supplies no negative position, but -1 can be typed.
void mdPropertyForm::ColourIndex(const char* name, const QString& label, std::int32_t* value) {
    auto* edit = new QLineEdit(this);
    edit->setObjectName(name);
    auto* pick = new QPushButton(QStringLiteral("..."), this);
    pick->setObjectName(QString(name) + "Pick");
    auto* row = new QHBoxLayout;
    row->addWidget(edit, 1);
    row->addWidget(pick);
    m_form->addRow(label, row);
    connect(pick, &QPushButton::clicked, this, [this, edit] {
        mdColorDialog dialog(this);
        if (dialog.DoModal() == classlib::IDOK && dialog.m_colorIndex >= 0)
            edit->setText(QString::number(dialog.m_colorIndex));
    });
    AddField(edit, value, -1, double(INT32_MAX));
}

void mdPropertyForm::Choice(const char* name, const QString& label, const QStringList& items,
                            int* value) {
    AddField(AddChoice(name, label, items, 0), value);
}

void mdPropertyForm::HeightMode(const char* name, const QString& label, int* value, bool ceiling) {
    QComboBox* combo = AddChoice(name, label, {}, 0);
    if (ceiling)
        FillCeilingHeightModeCombo(combo);
    else
        FillHeightModeCombo(combo);
    AddField(combo, value);
}

void mdPropertyForm::Text(const char* name, const QString& label, std::string* value,
                          bool readOnly, int maxLength) {
    QLineEdit* edit = AddText(name, label, {}, readOnly);
    // QLineEdit cuts longer text, also when FillFields sets it, so the string ReadFields stores
    // has at most maxLength UTF-16 units; as UTF-8 it can take more bytes.
    edit->setMaxLength(maxLength);
    AddField(edit, value);
}

void mdPropertyForm::Check(const char* name, const QString& label, bool* value) {
    AddField(AddCheck(name, label, false), value);
}

// Points m_form at a new tab page, so the rows added next land there. The current flag group is
// not reset: fields on the new page stay under the last Flag until another is called.
void mdPropertyForm::Page(const char* name, const QString& title) {
    if (!m_pages) {
        m_pages = new QTabWidget(this);
        m_pages->setObjectName("pages");
        static_cast<QVBoxLayout*>(layout())->addWidget(m_pages);
    }
    auto* page = new QWidget(m_pages);
    page->setObjectName(name);
    m_form = new QFormLayout(page);
    m_pages->addTab(page, title);
}

// Must come after the last field. The side pointers are used for Rectangle alone; a dialog that
// passes nullptr must not be opened in that variant, since FillFields would dereference it.
void mdPropertyForm::Finish(double* sideX, double* sideY) {
    if (m_variant == Rectangle) {
        Number("sideX", "横(&X):", sideX, 1, kBig);
        Number("sideY", "縦(&Y):", sideY, 1, kBig);
    }
    AddButtons();
}

// The type of the bound pointer picks the branch, so a bool needs a checkbox and a string a line
// edit; a number goes to a combo as row position or to a line edit as text.
void mdPropertyForm::FillFields() {
    for (Field& f : m_fields) {
        auto* edit = qobject_cast<QLineEdit*>(f.widget);
        auto* combo = qobject_cast<QComboBox*>(f.widget);
        auto* check = qobject_cast<QCheckBox*>(f.widget);
        std::visit(
            [&](auto* v) {
                using T = std::remove_pointer_t<decltype(v)>;
                if constexpr (std::is_same_v<T, bool>) {
                    check->setChecked(*v);
                } else if constexpr (std::is_same_v<T, std::string>) {
                    edit->setText(QString::fromStdString(*v));
                } else if (combo) {
                    // A value outside the list is shown as the nearest row, and that row is
                    // remembered in standIn. With 5 rows and a stored 7, row 4 is shown and
                    // standIn becomes 4; a stored 2 is shown as it is and standIn becomes -1.
                    const int shown = std::clamp(int(*v), 0, combo->count() - 1);
                    combo->setCurrentIndex(shown);
                    f.standIn = shown == int(*v) ? -1 : shown;
                } else {
                    edit->setText(Num(double(*v)));
                }
            },
            f.value);
    }
}

// Stops at the first entry that ReadNumber rejects. The fields before it are stored by then, so
// after false the bound values are a mix of new and old.
bool mdPropertyForm::ReadFields() {
    for (Field& f : m_fields) {
        // Fields under an unchecked flag are neither stored nor checked, so a bad number there
        // does not block the dialog. The flags themselves have group -1 and are read regardless.
        if (f.group >= 0 && !qobject_cast<QCheckBox*>(m_fields[size_t(f.group)].widget)->isChecked())
            continue;
        auto* edit = qobject_cast<QLineEdit*>(f.widget);
        auto* combo = qobject_cast<QComboBox*>(f.widget);
        auto* check = qobject_cast<QCheckBox*>(f.widget);
        bool ok = true;
        std::visit(
            [&](auto* v) {
                using T = std::remove_pointer_t<decltype(v)>;
                if constexpr (std::is_same_v<T, bool>) {
                    *v = check->isChecked();
                } else if constexpr (std::is_same_v<T, std::string>) {
                    *v = edit->text().toStdString();
                } else if (combo) {
                    // Leaving the substitute row selected keeps the stored value, 7 in the example
                    // of FillFields, instead of overwriting it with 4. Choosing another row stores
                    // that row.
                    if (f.standIn < 0 || combo->currentIndex() != f.standIn)
                        *v = static_cast<T>(combo->currentIndex());
                } else if constexpr (std::is_same_v<T, double>) {
                    ok = ReadNumber(edit, f.lo, f.hi, *v);
                } else {
                    // Whole numbers: colours, colour-list positions and codes.
                    double d = 0;
                    ok = ReadNumber(edit, f.lo, f.hi, d);
                    // Fractions are dropped toward zero: 12.7 becomes 12 and -0.5 becomes 0. A
                    // double holds each 32-bit integer exactly, so nothing is lost on the way.
                    if (ok)
                        *v = static_cast<T>(std::trunc(d));
                }
            },
            f.value);
        if (!ok)
            return false;
    }
    return true;
}

// The one setHeight flag governs mode, bottom and top, so for several walls these three are read
// as a set or not at all.
mdWallChangeDialog::mdWallChangeDialog(const char* className, Variant v)
    : mdPropertyDialog(className, 0, "壁のプロパティ", v) {
    WallValues& e = m_edit;
    Flag("setLineColor", "線色を変更する(&C)", &e.setLineColor);
    Colour("lineColor", "線色:", &e.lineColor);
    Flag("setInnerColor", "内側の色を変更する(&I)", &e.setInnerColor);
    ColourIndex("innerColor", "内側の色・模様:", &e.innerColor);
    Flag("setOuterColor", "外側の色を変更する(&O)", &e.setOuterColor);
    ColourIndex("outerColor", "外側の色・模様:", &e.outerColor);
    Flag("setThickness", "壁厚を変更する(&T)", &e.setThickness);
    Number("thickness", "壁厚:", &e.thickness, 1, 1000000);
    Flag("setHeight", "高さを変更する(&H)", &e.setHeight);
    HeightMode("heightMode", "高さの指定:", &e.heightMode, false);
    Number("bottom", "下端高:", &e.bottom, -kBig, kBig);
    Number("top", "上端高:", &e.top, -kBig, kBig);
    Finish(&e.sideX, &e.sideY);
}

mdFloorChangeDialog::mdFloorChangeDialog(const char* className, Variant v)
    : mdPropertyDialog(className, 0, "床のプロパティ", v) {
    FloorValues& e = m_edit;
    AreaFields(e);
    Flag("setHeight", "床高を変更する(&H)", &e.setHeight);
    Number("height", "床面の高さ:", &e.height, -kBig, kBig);
    Flag("setThickness", "床厚を変更する(&T)", &e.setThickness);
    Number("thickness", "床の厚さ:", &e.thickness, 1, 1000000);
    Flag("setNames", "名称を変更する(&N)", &e.setNames);
    Text("name1", "床名称１:", &e.name1, false, 100);
    Text("name2", "床名称２:", &e.name2);
    Finish(&e.sideX, &e.sideY);
}

mdPillarChangeDialog::mdPillarChangeDialog(const char* className, Variant v)
    : mdPropertyDialog(className, 0, "柱のプロパティ", v) {
    PillarValues& e = m_edit;
    AreaFields(e);
    Flag("setHeight", "高さを変更する(&H)", &e.setHeight);
    HeightMode("heightMode", "高さ設定方法:", &e.heightMode, false);
    Number("bottom", "下端高:", &e.bottom, -kBig, kBig);
    Number("top", "上端高:", &e.top, -kBig, kBig);
    Finish(&e.sideX, &e.sideY);
}

// A disabled bottom entry is still read by ReadFields, which goes by flags and not by the enabled
// state, so its text has to remain a valid number.
mdCeilingChangeDialog::mdCeilingChangeDialog(const char* className, Variant v)
    : mdPropertyDialog(className, 0, "天井のプロパティ", v) {
    CeilingValues& e = m_edit;
    AreaFields(e);
    Flag("setHeight", "高さを変更する(&H)", &e.setHeight);
    HeightMode("heightMode", "高さの指定:", &e.heightMode, true);
    Number("bottom", "下端高:", &e.bottom, -kBig, kBig);
    // The bottom height is the user's only in manual mode; in automatic mode it is kept as stored.
    auto* mode = findChild<QComboBox*>("heightMode");
    auto* bottom = findChild<QLineEdit*>("bottom");
    // The signal is not emitted when the index stays the same, so the starting state has to be set
    // here; later changes, including those made by FillFields, arrive through the signal. The
    // lookups need the object names given above, so this block must follow HeightMode and Number.
    bottom->setEnabled(mode->currentIndex() != 0);
    connect(mode, &QComboBox::currentIndexChanged, bottom,
            [bottom](int index) { bottom->setEnabled(index != 0); });
    Flag("setThickness", "厚みを変更する(&T)", &e.setThickness);
    Number("thickness", "厚み:", &e.thickness, 1, 1000000);
    Finish(&e.sideX, &e.sideY);
}

mdDoorChangeDialog::mdDoorChangeDialog(const char* className, Variant v)
    : mdPropertyDialog(className, 0, "建具のプロパティ", v) {
    DoorValues& e = m_edit;
    Flag("setWidth", "幅を変更する(&W)", &e.setWidth);
    Number("width", "幅:", &e.width, 0.1, 1000000);
    Flag("setHeight", "高さを変更する(&H)", &e.setHeight);
    Number("height", "高さ:", &e.height, 0.1, 1000000);
    Flag("setPlacement", "配置高を変更する(&P)", &e.setPlacement);
    Number("placement", "配置高:", &e.placement, -1000000, 1000000);
    Finish(nullptr, nullptr);
}

mdDimChangeDialog::mdDimChangeDialog(const char* className, Variant v)
    : mdPropertyDialog(className, 0, "寸法線のプロパティ", v) {
    DimensionValues& e = m_edit;
    Flag("setLineStyle", "線種を変更する(&S)", &e.setLineStyle);
    Choice("lineStyle", "線種:", kLineStyles, &e.lineStyle);
    Flag("setLineColor", "線色を変更する(&C)", &e.setLineColor);
    Colour("lineColor", "線色:", &e.lineColor);
    // No flag guards the text and its fixed state. In the Multiple variant they would fall into
    // the setLineColor group and be read along with the colour, so they are left out there.
    if (v != Multiple) {
        Text("text", "文字列:", &e.text);
        Check("fixedText", "文字列を固定する(&L)", &e.fixedText);
    }
    Flag("setFont", "フォントを変更する(&F)", &e.setFont);
    Text("font", "フォント:", &e.font);
    Flag("setTextSize", "文字サイズを変更する(&Z)", &e.setTextSize);
    Number("textSize", "文字サイズ:", &e.textSize, 0.1, 100000);
    Flag("setTextColor", "文字色を変更する(&O)", &e.setTextColor);
    Colour("textColor", "文字色:", &e.textColor);
    Flag("setTextStyle", "文字属性を変更する(&A)", &e.setTextStyle);
    Check("italic", "斜体(&I)", &e.italic);
    Check("bold", "太字(&B)", &e.bold);
    Check("underline", "下線(&U)", &e.underline);
    Flag("setOvershoot", "補助線の延長を変更する(&E)", &e.setOvershoot);
    Number("overshoot", "補助線の延長:", &e.overshoot, 0, 100000);
    Flag("setOffset", "補助線の離れを変更する(&G)", &e.setOffset);
    Number("offset", "補助線の離れ:", &e.offset, 0, 100000);
    Flag("setGap", "文字の間隔を変更する(&P)", &e.setGap);
    Number("gap", "文字の間隔:", &e.gap, 0, 100000);
    Finish(nullptr, nullptr);
}

mdPartChangeDialog::mdPartChangeDialog(Variant v)
    : mdPropertyDialog("mdPartChangeDialog", 0, "パーツのプロパティ", v) {
    PartPropertyValues& e = m_edit;
    const bool multi = v == Multiple;
    Page(multi ? "mdMultiPartPropPage" : "mdSinglePartPropPage", "プロパティ");
    static const char* kTextNames[12] = {"text1", "text2", "text3",  "text4",  "text5",  "text6",
                                         "text7", "text8", "text9", "text10", "text11", "text12"};
    static const char* kFlagNames[12] = {"setText1", "setText2",  "setText3",  "setText4",
                                         "setText5", "setText6",  "setText7",  "setText8",
                                         "setText9", "setText10", "setText11", "setText12"};
    // Each attribute gets its own flag, so the twelve can be changed one by one. Names and labels
    // count from 1 and the arrays from 0: i = 0 binds text1 to texts[0].
    for (int i = 0; i < 12; ++i) {
        Flag(kFlagNames[i], QStringLiteral("属性%1を変更する").arg(i + 1), &e.setText[size_t(i)]);
        Text(kTextNames[i], QStringLiteral("属性%1:").arg(i + 1), &e.texts[size_t(i)]);
    }
    Flag("setPower", "消費電力を変更する", &e.setPower);
    Number("power", "消費電力:", &e.power, 0, kBig);
    Flag("setPrice", "価格を変更する", &e.setPrice);
    Number("price", "価格:", &e.price, 0, kBig);
    Flag("setWidth", "幅を変更する(&W)", &e.setWidth);
    // A master without a height shows 0, which an unchanged entry keeps.
    Number("width", "幅:", &e.width, 0, kBig);
    Flag("setDepth", "奥行を変更する(&D)", &e.setDepth);
    Number("depth", "奥行:", &e.depth, 0, kBig);
    Flag("setHeight", "高さを変更する(&H)", &e.setHeight);
    Number("height", "高さ:", &e.height, 0, kBig);
    Flag("setPlacement", "取付高を変更する(&P)", &e.setPlacementHeight);
    Number("placementHeight", "取付高:", &e.placementHeight, -kBig, kBig);
    Flag("setAutoPlacement", "自動取付を変更する", &e.setAutoPlacement);
    Integer("autoPlacement", "自動取付:", &e.autoPlacement, 0, 1);
    Flag("setPlanColor", "平面色を変更する", &e.setPlanColor);
    Integer("planColor", "平面色 (-1 は図形の色):", &e.planColor, -1, 0xFFFFFF);
    if (!multi)
        Text("master", "部品:", &e.masterText, true);
    Page(multi ? "mdMultiPartDispPage" : "mdSinglePartDispPage", "属性表示");
    // This flag governs the remaining fields of the dialog, so in the Multiple variant the display
    // settings are read as one block.
    Flag("setDisplay", "属性表示を変更する", &e.setDisplay);
    // The row position is what gets stored: 0 shows nothing, 13 is the power consumption and 14
    // the price. New entries belong at the end to keep existing numbers.
    const QStringList attributes = {"（表示しない）", "部名",     "課名",     "肩書",
                                    "個人名",         "フリガナ", "管理者",   "内容物",
                                    "IPアドレス",     "メールアドレス", "社員番号", "内線番号",
                                    "注釈",           "消費電力", "価格"};
    Choice("display1", "表示属性1:", attributes, &e.display.m_display1);
    Choice("display2", "表示属性2:", attributes, &e.display.m_display2);
    Choice("displayJoin", "表示属性2の出し方:",
           {"表示１の次の行に出す", "表示１の後に続けて出す", "表示１の後に括弧をつけて出す"},
           &e.display.m_joinMode);
    Text("displayFont", "表示フォント:", &e.display.m_fontName);
    Number("displaySize", "表示サイズ:", &e.displaySize, 0.001, 1000);
    Check("displayItalic", "斜体", &e.italic);
    Check("displayBold", "太字", &e.bold);
    Check("displayUnderline", "下線", &e.underline);
    Colour("displayColor", "表示色:", &e.display.m_color);
    Choice("displayPosition", "表示位置:", {"パーツの中央", "パーツの左上"},
           &e.display.m_position);
    Finish(nullptr, nullptr);
}

} // namespace polyplug
