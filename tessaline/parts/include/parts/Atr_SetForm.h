// "パーツ属性設定": the attribute record of one part's model (name, model number, price,
// remarks, and whether the parts list counts it). The record is 256 characters in four fields of
// 48, 48, 16 and 144, each padded with blanks; parts sharing a model share it. Storing or deleting
// a record is not undone.
#pragma once

#include <qtforms/Form.h>

#include <QString>

#include <cstdint>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tessaline {

class Atr_SetForm : public Form, public DefaultInstance<Atr_SetForm> {
public:
    Atr_SetForm();

    // Shows the dialog modally on the part's record; returns when it has closed.
    static void Mdl_AttrSetLoad(int32_t part);
    void Kxb_GetAttrInf(int32_t part);
    void ShowRecord();
    QString BuildRecord() const;

    QLineEdit* AtrNameText = nullptr;
    QLineEdit* AtrNoText = nullptr;
    QLineEdit* AtrMnyText = nullptr;
    QLineEdit* AtrBikouText = nullptr;
    QCheckBox* AtrSw = nullptr;
    QPushButton* OKCmd = nullptr;
    QPushButton* RestoreCmd = nullptr;
    QPushButton* CancelCmd = nullptr;
    QPushButton* DeleteCmd = nullptr;

    void OKCmd_Click();
    void RestoreCmd_Click();
    void DeleteCmd_Click();
    void CancelCmd_Click();

protected:
    void CreateControls() override;
    void Form_Load() override;
    void Form_QueryUnload(int16_t& Cancel, int16_t UnloadMode) override;

private:
    int32_t part_ = -1, model_ = -1, record_ = -1, readResult_ = -1;
    QString recordText_;
    int32_t totals_ = 0;
};

} // namespace tessaline
