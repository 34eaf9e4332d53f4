// The property change dialogs of walls, floors, pillars, ceilings, doors, dimensions and part
// symbols: one value record per kind, filled by the caller and read back on OK. The single
// dialogs show the values, the rectangle ones add the two side lengths "横(&X):" and "縦(&Y):",
// and the multiple ones put a change box in front of each group of values. Every form is a
// table of fields bound to a working copy of the record, so a refused entry changes nothing.
#pragma once

#include "polyplugapp/Dialogs.h"

#include <polyplug/attr_disp.h>

#include <QStringList>

#include <array>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

class QTabWidget;

namespace polyplug {

class mdPropertyForm : public PlainForm {
public:
    enum Variant { Single, Rectangle, Multiple };

protected:
    mdPropertyForm(const char* className, int resourceId, const QString& caption, Variant v);

    // The change box of the next values; only the multiple dialog shows it, and there a value
    // whose box is off is neither checked nor read.
    void Flag(const char* name, const QString& label, bool* flag);
    void Number(const char* name, const QString& label, double* value, double lo, double hi);
    void Integer(const char* name, const QString& label, int* value, int lo, int hi);
    // A COLORREF as its number.
    void Colour(const char* name, const QString& label, std::uint32_t* value);
    // A position of the application's 3D colour list, typed or picked with the colour dialog.
    void ColourIndex(const char* name, const QString& label, std::int32_t* value);
    void Choice(const char* name, const QString& label, const QStringList& items, int* value);
    void HeightMode(const char* name, const QString& label, int* value, bool ceiling);
    void Text(const char* name, const QString& label, std::string* value, bool readOnly = false,
              int maxLength = 32767);
    void Check(const char* name, const QString& label, bool* value);
    // The head the filled outlines share: fill pattern, fill colour, line colour, 3D colour.
    template <class V> void AreaFields(V& e);
    // The fields after it go on a new page of the dialog's tabs.
    void Page(const char* name, const QString& title);
    // The two side lengths of the rectangle dialog, then OK and Cancel.
    void Finish(double* sideX, double* sideY);

    void FillFields();
    bool ReadFields();
    static const QStringList& HatchStyleNames();

    Variant m_variant;

private:
    struct Field {
        QWidget* widget = nullptr;
        // The value the field stands for, and for numbers their range.
        std::variant<double*, int*, std::uint32_t*, std::string*, bool*> value;
        double lo = 0, hi = 0;
        // The change box the field follows (an index into the fields), -1 for none.
        int group = -1;
        // A list showing the nearest entry for a stored value it does not offer: that entry,
        // which left as shown keeps the stored value; -1 otherwise.
        int standIn = -1;
    };
    void AddField(QWidget* widget, decltype(Field::value) value, double lo = 0, double hi = 0);
    std::vector<Field> m_fields;
    int m_group = -1;
    QTabWidget* m_pages = nullptr;
};

template <class V> void mdPropertyForm::AreaFields(V& e) {
    Flag("setHatchStyle", "面種を変更する(&A)", &e.setHatchStyle);
    Choice("hatchStyle", "面種:", HatchStyleNames(), &e.hatchStyle);
    Flag("setHatchColor", "面色を変更する(&O)", &e.setHatchColor);
    Colour("hatchColor", "面色:", &e.hatchColor);
    Flag("setLineColor", "線色を変更する(&C)", &e.setLineColor);
    Colour("lineColor", "線色:", &e.lineColor);
    Flag("setColor", "色・模様を変更する(&M)", &e.setColor);
    ColourIndex("color", "色・模様:", &e.color);
}

// The form of one value record V: `m_values` in and out, the fields bound to `m_edit`.
template <class V> class mdPropertyDialog : public mdPropertyForm {
public:
    V m_values;

protected:
    using mdPropertyForm::mdPropertyForm;
    void Fill() override {
        m_edit = m_values;
        FillFields();
    }
    bool Exchange() override {
        m_edit = m_values;
        if (!ReadFields())
            return false;
        m_values = m_edit;
        return true;
    }
    V m_edit;
};

struct WallValues {
    std::uint32_t lineColor = 0;
    std::int32_t innerColor = 0, outerColor = 0;
    double thickness = 100; // the sum of both sides
    int heightMode = 0;
    double bottom = 0, top = 0;
    double sideX = 0, sideY = 0;
    bool setLineColor = false, setInnerColor = false, setOuterColor = false,
         setThickness = false, setHeight = false;
};
class mdWallChangeDialog : public mdPropertyDialog<WallValues> {
public:
    mdWallChangeDialog(const char* className, Variant v);
};

struct FloorValues {
    int hatchStyle = 0;
    std::uint32_t hatchColor = 0, lineColor = 0;
    std::int32_t color = 0;
    double height = 0, thickness = 100;
    std::string name1, name2;
    double sideX = 0, sideY = 0;
    bool setHatchStyle = false, setHatchColor = false, setLineColor = false, setColor = false,
         setHeight = false, setThickness = false, setNames = false;
};
class mdFloorChangeDialog : public mdPropertyDialog<FloorValues> {
public:
    mdFloorChangeDialog(const char* className, Variant v);
};

struct PillarValues {
    int hatchStyle = 0;
    std::uint32_t hatchColor = 0, lineColor = 0;
    std::int32_t color = 0;
    int heightMode = 0;
    double bottom = 0, top = 0;
    double sideX = 0, sideY = 0;
    bool setHatchStyle = false, setHatchColor = false, setLineColor = false, setColor = false,
         setHeight = false;
};
class mdPillarChangeDialog : public mdPropertyDialog<PillarValues> {
public:
    mdPillarChangeDialog(const char* className, Variant v);
};

struct CeilingValues {
    int hatchStyle = 0;
    std::uint32_t hatchColor = 0, lineColor = 0;
    std::int32_t color = 0;
    int heightMode = 0;
    double bottom = 0, thickness = 100;
    double sideX = 0, sideY = 0;
    bool setHatchStyle = false, setHatchColor = false, setLineColor = false, setColor = false,
         setHeight = false, setThickness = false;
};
class mdCeilingChangeDialog : public mdPropertyDialog<CeilingValues> {
public:
    mdCeilingChangeDialog(const char* className, Variant v);
};

struct DoorValues {
    double width = 0, height = 0, placement = 0;
    bool setWidth = false, setHeight = false, setPlacement = false;
};
class mdDoorChangeDialog : public mdPropertyDialog<DoorValues> {
public:
    mdDoorChangeDialog(const char* className, Variant v);
};

struct DimensionValues {
    int lineStyle = 0;
    std::uint32_t lineColor = 0;
    std::string text;
    bool fixedText = false;
    std::string font;
    double textSize = 4; // as shown: the stored size divided by 100
    std::uint32_t textColor = 0;
    bool italic = false, bold = false, underline = false;
    double overshoot = 2.5, offset = 0.5, gap = 2.5;
    bool setLineStyle = false, setLineColor = false, setFont = false, setTextSize = false,
         setTextColor = false, setTextStyle = false, setOvershoot = false, setOffset = false,
         setGap = false;
};
class mdDimChangeDialog : public mdPropertyDialog<DimensionValues> {
public:
    mdDimChangeDialog(const char* className, Variant v);
};

// The part symbol's values of its two property pages (the part's values with the master's
// description read-only, and the attribute display).
struct PartPropertyValues {
    std::array<std::string, 12> texts;
    double power = 0, price = 0, width = 0, depth = 0, height = 0, placementHeight = 0;
    int autoPlacement = 0;
    std::int32_t planColor = -1;
    mdAttrDisp display;
    // The attribute display as its page shows it: the size in hundredths, the style as its
    // three bits (italic, bold, underline).
    double displaySize = 0;
    bool italic = false, bold = false, underline = false;
    std::string masterText;
    std::array<bool, 12> setText{};
    bool setPower = false, setPrice = false, setWidth = false, setDepth = false,
         setHeight = false, setPlanColor = false, setAutoPlacement = false,
         setPlacementHeight = false, setDisplay = false;
};
class mdPartChangeDialog : public mdPropertyDialog<PartPropertyValues> {
public:
    // Single: the pages mdSinglePartPropPage and mdSinglePartDispPage; multiple: mdMultiPartPropPage
    // and mdMultiPartDispPage.
    explicit mdPartChangeDialog(Variant v);
};

// The dialogs under their own names.
#define POLYPLUG_PROPERTY_DIALOG(Name, Base, V)                                                     \
    class Name : public Base {                                                                     \
    public:                                                                                        \
        Name() : Base(#Name, V) {}                                                                 \
    };
POLYPLUG_PROPERTY_DIALOG(mdSingleWallChangeDialog, mdWallChangeDialog, Single)
POLYPLUG_PROPERTY_DIALOG(mdSingleWallRectChangeDialog, mdWallChangeDialog, Rectangle)
POLYPLUG_PROPERTY_DIALOG(mdMultiWallChangeDialog, mdWallChangeDialog, Multiple)
POLYPLUG_PROPERTY_DIALOG(mdSingleFloorChangeDialog, mdFloorChangeDialog, Single)
POLYPLUG_PROPERTY_DIALOG(mdSingleFloorRectChangeDialog, mdFloorChangeDialog, Rectangle)
POLYPLUG_PROPERTY_DIALOG(mdMultiFloorChangeDialog, mdFloorChangeDialog, Multiple)
POLYPLUG_PROPERTY_DIALOG(mdSinglePillarChangeDialog, mdPillarChangeDialog, Single)
POLYPLUG_PROPERTY_DIALOG(mdSinglePillarRectChangeDialog, mdPillarChangeDialog, Rectangle)
POLYPLUG_PROPERTY_DIALOG(mdMultiPillarChangeDialog, mdPillarChangeDialog, Multiple)
POLYPLUG_PROPERTY_DIALOG(mdSingleCeilingChangeDialog, mdCeilingChangeDialog, Single)
POLYPLUG_PROPERTY_DIALOG(mdSingleCeilingRectChangeDialog, mdCeilingChangeDialog, Rectangle)
POLYPLUG_PROPERTY_DIALOG(mdMultiCeilingChangeDialog, mdCeilingChangeDialog, Multiple)
POLYPLUG_PROPERTY_DIALOG(mdSingleDoorChangeDialog, mdDoorChangeDialog, Single)
POLYPLUG_PROPERTY_DIALOG(mdMultiDoorChangeDialog, mdDoorChangeDialog, Multiple)
POLYPLUG_PROPERTY_DIALOG(mdSingleDimChangeDialog, mdDimChangeDialog, Single)
POLYPLUG_PROPERTY_DIALOG(mdMultiDimChangeDialog, mdDimChangeDialog, Multiple)
#undef POLYPLUG_PROPERTY_DIALOG

} // namespace polyplug
