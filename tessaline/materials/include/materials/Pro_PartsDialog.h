// Pro_PartsDialog ("パーツプロパティ") and Pro_TexDialog ("テクスチャプロパティ"): the product
// sheets of one palette part and one palette texture, filled from the item's file. The palette
// fills them on a click on an item; filling the texture sheet makes the texture the tile
// texture, and filling the parts sheet leaves no part behind in the model.
#pragma once

#include <qtforms/ControlArray.h>
#include <qtforms/Form.h>

#include <QString>

#include <cstdint>

class QLabel;
class QLineEdit;
class QPushButton;

namespace tessaline {

// What the two sheets share: the five product boxes, the file name, the preview picture and
// the product-page button.
class Pro_ItemSheet : public Form {
public:
    ControlArray<QLineEdit> TextBox{QStringLiteral("TextBox")};
    QLineEdit* FileName = nullptr;
    QLabel* fileImage = nullptr;
    QPushButton* GoCGICmd = nullptr;
    QPushButton* OKButton = nullptr;

protected:
    explicit Pro_ItemSheet(const QString& name, const QString& caption, int imageLeftTwips,
                           int imageTopTwips);
    void CreateControls() override;
    // The file name shown; false when the file is gone (only the name is then filled).
    bool StartFill(const QString& folder, const QString& fileName, QString& path);
    void UpdateProductButton();
    // The label and box of row i under the boxes' column.
    QLineEdit* AddRow(int16_t index, const QString& label, int row);
    int rowCount_ = 5;

private:
    QString caption_;
    int imageLeft_, imageTop_;
};

class Pro_PartsDialog : public Pro_ItemSheet, public DefaultInstance<Pro_PartsDialog> {
public:
    Pro_PartsDialog();
    void InitDialog(int32_t tab, int32_t item, const QString& folder, const QString& fileName);
    // The attribute index of the part's model; -1 without a model or attributes.
    static int32_t Kxb_GetAttrIndex(int32_t part);
    ControlArray<QLineEdit> SizeText{QStringLiteral("SizeText")};

protected:
    void CreateControls() override;
};

class Pro_TexDialog : public Pro_ItemSheet, public DefaultInstance<Pro_TexDialog> {
public:
    Pro_TexDialog();
    void InitDialog(int32_t tab, int32_t item, const QString& folder, const QString& fileName);
    QLineEdit* harituke = nullptr;

protected:
    void CreateControls() override;
};

} // namespace tessaline
