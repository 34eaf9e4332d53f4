// The plug-in's dialogs as plain forms: each carries exactly the values and change flags its
// callers hand in and read back, and its fields are named so that a test (or an answer file)
// fills them by objectName. OK is the button "1", Cancel "2"; DoModal answers 1 or 2 (the
// wizard pages their own codes). Number fields are checked when OK is pressed; a refused entry
// shows the range message and keeps the dialog open.
#pragma once

#include <QDialog>

#include <cstdint>
#include <string>
#include <vector>

class QFormLayout;
class QLineEdit;
class QCheckBox;
class QComboBox;
class QPushButton;

namespace polyplug {

class PlainForm : public QDialog {
public:
    PlainForm(const char* className, int resourceId, const QString& caption);
    // 1 OK, 2 Cancel.
    int DoModal();

protected:
    QLineEdit* AddNumber(const char* name, const QString& label, double value);
    QLineEdit* AddText(const char* name, const QString& label, const std::string& value,
                       bool readOnly = false);
    QCheckBox* AddCheck(const char* name, const QString& label, bool checked);
    QComboBox* AddChoice(const char* name, const QString& label, const QStringList& items,
                         int index);
    void AddButtons(const QString& okText = QStringLiteral("OK"));
    // Reads a number field within [lo, hi]; false after the message (the field keeps focus).
    bool ReadNumber(QLineEdit* e, double lo, double hi, double& out);
    bool ReadInt(QLineEdit* e, int lo, int hi, int& out);
    // Moves the fields into the members; false keeps the dialog open.
    virtual bool Exchange() = 0;
    // Fills the fields from the members before the dialog opens.
    virtual void Fill() {}

    QFormLayout* m_form;
    QPushButton* m_ok = nullptr;
    int m_id;

private:
    void OnOK();
};

// The polygon's values of the three polygon dialogs.
struct PolygonValues {
    int lineStyle = 0, lineWidth = 0;
    std::uint32_t lineColor = 0;
    int hatchStyle = 0;
    std::uint32_t hatchColor = 0;
    double thickness = 100, zPosition = 0;
    int edgeKind = 0, chamferEdges = 0;
    double chamferSize = 5, bevelWidth = 10;
    int smooth = 0;
    double sideX = 0, sideY = 0;
    // Change flags of the multiple dialog: fill pattern, fill colour, line style, line colour,
    // thickness, Z position, chamfer, smoothing.
    bool setHatchStyle = false, setHatchColor = false, setLineStyle = false,
         setLineColor = false, setThickness = false, setZ = false, setChamfer = false,
         setSmooth = false;
    double chamferLimit = 1, bevelLimit = 1;
};

// 1616, 1617 (with the side lengths) and 1618 (with a change flag per group).
class mdPolygonDialogBase : public PlainForm {
public:
    enum Variant { Single = 1616, Rectangle = 1617, Multiple = 1618 };
    mdPolygonDialogBase(const char* className, Variant v, const QString& caption);
    PolygonValues m_values;

protected:
    void Fill() override;
    bool Exchange() override;
    Variant m_variant;
    QLineEdit *m_lineColor, *m_hatchColor, *m_thickness, *m_z, *m_chamferSize, *m_bevel;
    QLineEdit *m_sideX = nullptr, *m_sideY = nullptr;
    QComboBox *m_lineStyle, *m_hatchStyle, *m_edgeKind, *m_chamferEdges;
    QCheckBox* m_smooth;
    QCheckBox* m_flags[8] = {};
};
class mdSingleBrushChangeNKDialog : public mdPolygonDialogBase {
public:
    mdSingleBrushChangeNKDialog();
};
class mdSingleBrushRectChangeNKDialog : public mdPolygonDialogBase {
public:
    mdSingleBrushRectChangeNKDialog();
};
class mdMultiBrushChangeNKDialog : public mdPolygonDialogBase {
public:
    mdMultiBrushChangeNKDialog();
};

// The line (pen) properties: style, width, colour, the rectangle's sides, change flags.
struct LineValues {
    int style = 0, width = 0;
    std::uint32_t color = 0;
    double sideX = 0, sideY = 0;
    bool setStyle = false, setColor = false;
};
class mdPenChangeDialog : public PlainForm {
public:
    enum Variant { Single, Rectangle, Multiple };
    explicit mdPenChangeDialog(Variant v);
    LineValues m_values;

protected:
    void Fill() override;
    bool Exchange() override;
    Variant m_variant;
    QComboBox* m_style;
    QLineEdit *m_width, *m_color, *m_sideX = nullptr, *m_sideY = nullptr;
    QCheckBox *m_setStyle = nullptr, *m_setColor = nullptr;
};

class mdMoveNumberDialog : public PlainForm {
public:
    mdMoveNumberDialog();
    double m_x = 0, m_y = 0;

protected:
    void Fill() override;
    bool Exchange() override;
    QLineEdit *m_ex, *m_ey;
};

class mdCopyNumberDialog : public PlainForm {
public:
    mdCopyNumberDialog();
    double m_x = 0, m_y = 0;
    int m_count = 1;

protected:
    void Fill() override;
    bool Exchange() override;
    QLineEdit *m_ex, *m_ey, *m_en;
};

class mdCopyMatrixDialog : public PlainForm {
public:
    mdCopyMatrixDialog();
    double m_x = 0, m_y = 0;
    int m_nx = 2, m_ny = 2;

protected:
    void Fill() override;
    bool Exchange() override;
    QLineEdit *m_ex, *m_ey, *m_enx, *m_eny;
};

// 135 and, with the copy count, 146.
class mdRotateDialog : public PlainForm {
public:
    explicit mdRotateDialog(bool copy = false);
    double m_angle = 0;
    int m_centre = 0; // 0 the selection's centre, 1 picked on the drawing
    int m_count = 1;

protected:
    void Fill() override;
    bool Exchange() override;
    bool m_copy;
    QComboBox* m_eangle;
    QComboBox* m_ecentre;
    QLineEdit* m_ecount = nullptr;
};
class mdRotateCopyDialog : public mdRotateDialog {
public:
    mdRotateCopyDialog() : mdRotateDialog(true) {}
};

class mdMoveDirDialog : public PlainForm {
public:
    explicit mdMoveDirDialog(const QString& caption);
    double m_distance = 0;

protected:
    void Fill() override;
    bool Exchange() override;
    QLineEdit* m_ed;
};

class mdGridSetDialog : public PlainForm {
public:
    mdGridSetDialog();
    double m_pitch = 1000;
    bool m_shown = true;

protected:
    void Fill() override;
    bool Exchange() override;
    QLineEdit* m_ep;
    QCheckBox* m_es;
};

class mdMeasureDialog : public PlainForm {
public:
    mdMeasureDialog(const QString& caption, const QString& label, const std::string& result);

protected:
    bool Exchange() override { return true; }
};

// The section wizard's pages: they end with 1169 (next or finish), 1170 (back) or 2.
inline constexpr int kWizardNext = 1169;
inline constexpr int kWizardBack = 1170;

class mdSectWizardDialog0 : public QDialog {
public:
    explicit mdSectWizardDialog0(int shape);
    // The checked shape's control number (1434 when none), 1170 or 2.
    int DoModal();
    int m_shape;
};
class mdSectWizardNKDialog1 : public PlainForm {
public:
    mdSectWizardNKDialog1(int shape, const double values[6]);
    double m_values[6]; // H1, H2, W1, W2, thickness, Z position
    int DoModalPage();

protected:
    bool Exchange() override;
    int m_shape;
    QLineEdit* m_edits[6] = {};
};
class mdSectWizardDialog2 : public QDialog {
public:
    mdSectWizardDialog2();
    int DoModal();
};

class CDxfInDetailDialog : public PlainForm {
public:
    CDxfInDetailDialog(int coordinate, double ratio);
    int m_coordinate;
    double m_ratio;

protected:
    bool Exchange() override;
    QComboBox* m_unit;
    QLineEdit* m_number;
};

// The DXF import's open dialog: the file, the layer the figures go to (0 the underlay, 1 the
// section layer) and the "詳細設定(&D)..." button for the unit of the file.
class CDxfInFileDialog : public PlainForm {
public:
    CDxfInFileDialog(const std::string& initialDir, int layer, int coordinate, double ratio);
    std::string m_path;
    int m_layer;
    int m_coordinate;
    double m_ratio;

protected:
    bool Exchange() override;
    void Browse();
    void Detail();
    std::string m_dir;
    QLineEdit* m_file;
    QComboBox* m_layerChoice;
};

class CAboutDlg : public PlainForm {
public:
    CAboutDlg();

protected:
    bool Exchange() override { return true; }
};

} // namespace polyplug
