/*
 * Edits the attribute record attached to a part's model, which is one string of four fixed-width
 * fields plus a flag. Mdl_AttrSetLoad opens a fresh modal form for a part, and Form_Load finds the
 * model and record and keeps the text as read. ShowRecord cuts that text into the boxes and
 * BuildRecord joins the boxes into a record again, both by the same column tables. The engine's
 * data changes only on OK or Delete, so Cancel has nothing to undo.
 */
#include "parts/Atr_SetForm.h"

#include "parts/LEV_PRT.h"
#include "parts/Lev_WindowForm.h"
#include "parts/PartsState.h"
#include "shell/KxRegistClass.h"
#include "shell/MainWindowForm.h"
#include "shell/ShellState.h"
#include "shell/globals.h"

#include <kx3d/kx3d.h>
#include <qtforms/rt_convert.h>
#include <qtforms/rt_trap.h>
#include <qtforms/rt_twips.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace tessaline {

namespace {
// Each start is the sum of the widths before it, 48 + 48 + 16 = 112 for the last, so the two
// tables have to change together. A full record is 256 characters.
constexpr int kStart[4] = {0, 48, 96, 112};
constexpr int kWidth[4] = {48, 48, 16, 144};

using rt::Twips;

void PutTreeBack() {
    Lev_WindowForm::SetWindowPosWhileOpen(-1);
}

} // namespace

Atr_SetForm::Atr_SetForm() : Form(QStringLiteral("Atr_SetForm")) {}

void Atr_SetForm::CreateControls() {
    setWindowTitle(QStringLiteral("パーツ属性設定"));
    setFixedSize(6300 / rt::TwipsPerPixel, 3500 / rt::TwipsPerPixel);
    QLineEdit** boxes[4] = {&AtrNameText, &AtrNoText, &AtrMnyText, &AtrBikouText};
    const char* names[4] = {"AtrNameText", "AtrNoText", "AtrMnyText", "AtrBikouText"};
    const char* labels[4] = {"名称", "型番", "金額", "備考"};
    for (int i = 0; i < 4; ++i) {
        auto* label = new QLabel(QString::fromUtf8(labels[i]), this);
        label->setGeometry(Twips(120, 180 + i * 420, 900, 270));
        auto* box = new QLineEdit(this);
        box->setObjectName(QString::fromLatin1(names[i]));
        box->setGeometry(Twips(1080, 150 + i * 420, 5040, 300));
        // The boxes hold no more than their fields, so a field never overflows its width.
        box->setMaxLength(kWidth[i]);
        *boxes[i] = box;
    }
    AtrSw = new QCheckBox(QStringLiteral("集計対象"), this);
    AtrSw->setObjectName(QStringLiteral("AtrSw"));
    AtrSw->setGeometry(Twips(1080, 1860, 2000, 270));
    // b refers to the member pointer, so the new button is stored there. The click handler copies
    // the method pointer, as it is called long after this function has returned.
    auto button = [this](QPushButton*& b, const char* name, const char* caption, int left,
                         void (Atr_SetForm::*handler)()) {
        b = new QPushButton(QString::fromUtf8(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(Twips(left, 2700, 1320, 360));
        rt::Connect(b, &QPushButton::clicked, this,
                    QStringLiteral("Atr_SetForm.%1_Click").arg(QLatin1String(name)),
                    [this, handler] { (this->*handler)(); });
    };
    button(OKCmd, "OKCmd", "OK", 480, &Atr_SetForm::OKCmd_Click);
    button(RestoreCmd, "RestoreCmd", "元に戻す", 1900, &Atr_SetForm::RestoreCmd_Click);
    button(CancelCmd, "CancelCmd", "キャンセル", 3320, &Atr_SetForm::CancelCmd_Click);
    button(DeleteCmd, "DeleteCmd", "削除", 4740, &Atr_SetForm::DeleteCmd_Click);
    SetDefaultButton(OKCmd);
    SetCancelButton(CancelCmd);
}

void Atr_SetForm::Mdl_AttrSetLoad(int32_t part) {
    // Every opening starts from a new form.
    if (Atr_SetForm* old = InstanceIfLoaded())
        old->UnloadWithMode(vbFormCode, false);
    Atr_SetForm& f = Instance();
    // Form_Load takes the part from here, so it is set before the form is shown.
    f.part_ = part;
    f.ShowModal(MainWindowForm::InstanceIfLoaded());
    // The buttons unload the form themselves, so it may already be gone when ShowModal returns.
    if (IsLoaded())
        Instance().UnloadWithMode(vbFormCode, false);
}

// A part without a model has no record either, so both indexes become -1, and OKCmd_Click takes
// each -1 as something to create.
void Atr_SetForm::Kxb_GetAttrInf(int32_t part) {
    model_ = Kxi_GetPartsModelIndex(part);
    record_ = model_ == -1 ? -1 : Kxi_GetAttributeIndex(model_);
    totals_ = 0;
}

void Atr_SetForm::Form_Load() {
    Lev_WindowForm::SetWindowPosWhileOpen(-2);
    Kxb_GetAttrInf(part_);
    readResult_ = -1;
    recordText_.clear();
    if (record_ == -2)
        return;
    if (record_ != -1) {
        char text[4096] = {};
        int32_t flag = 0;
        readResult_ = Kxi_GetAttribute(record_, text, &flag);
        // Ends the text inside the buffer, since fromUtf8 reads up to the first zero byte.
        text[sizeof text - 1] = '\0';
        recordText_ = QString::fromUtf8(text);
        totals_ = flag;
    }
    AtrSw->setChecked(totals_ != 0);
    if (readResult_ == -1)
        DeleteCmd->setEnabled(false);
    else
        ShowRecord();
}

// Reading past the end gives an empty string: a record of 50 characters fills the first box, puts
// 2 characters in the second and leaves the other two empty.
void Atr_SetForm::ShowRecord() {
    QLineEdit* boxes[4] = {AtrNameText, AtrNoText, AtrMnyText, AtrBikouText};
    for (int i = 0; i < 4; ++i)
        // Only the padding blanks go; full-width spaces and tabs are the user's text.
        boxes[i]->setText(EngineRegistry::TrimBlanks(recordText_.mid(kStart[i], kWidth[i])));
}

// Blanks fill each field to its width so that the next one starts at its column: a name of 4
// characters gets 44 blanks, and the second field still starts at 48.
QString Atr_SetForm::BuildRecord() const {
    const QLineEdit* boxes[4] = {AtrNameText, AtrNoText, AtrMnyText, AtrBikouText};
    QString record;
    for (int i = 0; i < 4; ++i)
        record += boxes[i]->text().left(kWidth[i]).leftJustified(kWidth[i], u' ');
    return record;
}

void Atr_SetForm::OKCmd_Click() {
    const QString record = BuildRecord();
    const int32_t flag = AtrSw->isChecked() ? 1 : 0;
    // The model comes first because the record is attached to it. The new index is kept in model_,
    // so pressing OK again on the same form does not add a second model.
    if (model_ == -1) {
        model_ = Kxi_CreateModel();
        Kxi_AddModel(part_, model_);
    }
    if (record_ == -1) {
        record_ = Kxi_CreateAttribute();
        if (record_ == -1)
            return;
    }
    Kxi_AddAttribute(model_, record_);
    Kxi_SetAttribute(record_, record.toUtf8().constData(), flag);
    hide();
    UnloadWithMode(vbFormCode);
    MarkModified();
}

// Goes back to the text and flag kept by Form_Load, without asking the engine again.
void Atr_SetForm::RestoreCmd_Click() {
    if (readResult_ == -1) {
        for (QLineEdit* b : {AtrNameText, AtrNoText, AtrMnyText, AtrBikouText})
            b->clear();
    } else {
        ShowRecord();
    }
    AtrSw->setChecked(totals_ != 0);
}

void Atr_SetForm::DeleteCmd_Click() {
    Kxi_DelAttributeInf(record_);
    UnloadWithMode(vbFormCode);
    // The record is gone from the model: a change to save like the one OK stores.
    MarkModified();
}

void Atr_SetForm::CancelCmd_Click() {
    hide();
    UnloadWithMode(vbFormCode);
}

// Makes the call whatever the unload mode is, as the counterpart of the one at the start of
// Form_Load.
void Atr_SetForm::Form_QueryUnload(int16_t&, int16_t) {
    PutTreeBack();
}

} // namespace tessaline
