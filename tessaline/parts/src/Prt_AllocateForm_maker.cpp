// The property sheet's maker page: the maker entries of extension block 321, the model's engine
// attribute, the power values of block 322 (both blocks through the host library), the product
// page address, the advertisement panel and the wizard re-edit.
#include "parts/CurrentSelection.h"
#include "parts/LEV_PRT.h"
#include "parts/PartServices.h"
#include "parts/PartsState.h"
#include "parts/Prt_AllocateForm.h"
#include "shell/HostkitImports.h"
#include "shell/KxRegistClass.h"
#include "shell/MainWindowForm.h"
#include "shell/QW_UTIL.h"
#include "shell/QW_WIZ.h"
#include "shell/ShellState.h"
#include "shell/UndoInfo.h"
#include "shell/globals.h"
#include "shell/qw_main/input_checks.h"
#include "shell/qw_main/settings.h"
#include "ui/QW_UICTL_layers.h"

#include <kx3d/kx3d.h>
#include <qtforms/rt_convert.h>
#include <qtforms/rt_format.h>
#include <qtforms/rt_trap.h>
#include <tlos/process.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace tessaline {

namespace {
// The attribute text's fixed fields, in characters: product name, model number, price, remarks.
constexpr int kAttributeLength = 256;
// Each start is the previous start plus its length (0+48, 48+48, 96+16), and the last field ends
// at 112+144 = 256, which is kAttributeLength. A changed length must keep that chain.
constexpr int kFieldStart[4] = {0, 48, 96, 112};
constexpr int kFieldLength[4] = {48, 48, 16, 144};
// The box of each block 321 entry 1 to 15; -1 for the entries kept without a box.
constexpr int16_t kEntryBox[16] = {-1, 1, 2, 4, 6, -1, -1, -1, 7, 8, 9, 0, -1, 3, 5, 10};
// The power entries of block 322 and their boxes.
constexpr int32_t kBlock322 = 322 * 65536;
// Runs in parallel with kPowerBox and power_: index i means the same value in all three. Entries
// 1, 5 and 7 are absent because they hold the on/off switch and the two unit texts, which are not
// numbers.
constexpr int kPowerEntry[5] = {2, 3, 4, 6, 8};
constexpr int16_t kPowerBox[5] = {0, 1, 2, 4, 6};
const QString kPowerFormat = QStringLiteral("#0.0###");
const QString kPriceFormat = QStringLiteral("##,###,###");

// The price as shown: thousands separators, no decimals, 0 as nothing, other text as it is.
QString PriceText(const QString& text) {
    // Text that is not a number passes through unchanged, so a remark typed as a price is not
    // lost. A stored "12500" or "12,500" both come out as "12,500".
    if (text.isEmpty() || !rt::IsNumeric(text))
        return text;
    // A number with its separators, as it is shown and stored, reads as the whole number.
    return rt::Format(rt::Val(QString(text).remove(u',')), kPriceFormat);
}

// A field without the blanks that pad it; a full-width space, a tab or a line break is text.
QString Field(const QString& text, int i) {
    return EngineRegistry::TrimBlanks(text.mid(kFieldStart[i], kFieldLength[i]));
}
} // namespace

// Reading through c_str() ends the text at the first NUL, so anything the host library leaves in
// the string behind it is dropped.
QString Prt_AllocateForm::CutAtNul(const std::string& text) {
    return QString::fromUtf8(text.c_str());
}

// Needs part_ to be set. Without a model there is no attribute to ask for, so both indexes become
// -1, which SaveMakerData takes as the order to create them. An attribute index of -2 is a
// separate state: it is neither read nor written.
void Prt_AllocateForm::FindAttribute() {
    model_ = Kxi_GetPartsModelIndex(part_);
    attribute_ = model_ == -1 ? -1 : Kxi_GetAttributeIndex(model_);
    countTarget_ = 0;
}

// Everything held for the previous part is reset before the first early return, so no text of that
// part can show up for this one. attributeResult_ stays -1 until an attribute has been read, and
// RestoreMakerFields relies on that.
void Prt_AllocateForm::LoadMakerData(int32_t part) {
    part_ = part;
    attributeResult_ = -1;
    attributeText_ = QString(kAttributeLength, u' ');
    makerText_.clear();
    pageMaker_.clear();
    pageNumber_.clear();
    pageSeries_.clear();
    pageName_.clear();
    kept_ = {};
    if (part == -1) {
        AtrSw->setChecked(false);
        ResetPowerData();
        ShowPowerData();
        return;
    }
    FindAttribute();
    if (attribute_ == -2)
        return;
    if (attribute_ != -1) {
        char text[4096] = {};
        int32_t count = 0;
        attributeResult_ = Kxi_GetAttribute(attribute_, text, &count);
        // The last byte is forced to NUL after the call, so the conversion below stops inside the
        // buffer even when the text fills it.
        text[sizeof text - 1] = '\0';
        // Shorter text is padded and longer text is cut to exactly 256 characters, so the fixed
        // fields can be sliced out by position.
        attributeText_ = QString::fromUtf8(text).leftJustified(kAttributeLength, u' ', true);
        countTarget_ = count;
        char maker[4096] = {};
        Kxi_GetMakerAttribute(attribute_, maker);
        maker[sizeof maker - 1] = '\0';
        makerText_ = QString::fromUtf8(maker);
    }
    AtrSw->setChecked(countTarget_ != 0);
    if (attributeResult_ != -1)
        FillMakerFields();
    LoadPowerData();
}

// Prefers the entries of block 321. If the host functions are absent or the read returns 0, the
// fields are cut from the attribute text instead, and the boxes that text has no field for are
// emptied.
void Prt_AllocateForm::FillMakerFields() {
    static auto read = HOSTKIT_FN(ReadExtendPartsInfo);
    static auto get = HOSTKIT_FN(GetExtendPartsInfo);
    static auto clear = HOSTKIT_FN(ClearExtendPartsInfo);
    if (read && get && read(part_) != 0) {
        for (int entry : {11, 1, 2, 3, 9, 10, 13, 14, 4, 8, 15, 5, 6, 7, 12}) {
            std::string raw;
            get(entry, &raw);
            const QString text = CutAtNul(raw);
            const int16_t box = kEntryBox[entry];
            if (box >= 0)
                SetURLText(box, entry == 14 ? PriceText(text) : text);
            // Remembers the values for the product page address as loaded, apart from later edits
            // in the boxes. Entries 5, 6, 7 and 12 have no box, so kept_ carries them until
            // SaveMakerData writes them back.
            switch (entry) {
            case 11: pageMaker_ = text; break;
            case 13: pageNumber_ = text; break;
            case 1: pageSeries_ = text; break;
            case 2: pageName_ = text; break;
            case 5: kept_[0] = text; break;
            case 6: kept_[1] = text; break;
            case 7: kept_[2] = text; break;
            case 12: kept_[3] = text; break;
            default: break;
            }
        }
        if (clear)
            clear();
        return;
    }
    // The fixed fields 0 to 3 go to boxes 2, 3, 5 and 10. The maker is not part of this text and
    // comes from makerText_.
    SetURLText(2, Field(attributeText_, 0));
    SetURLText(3, Field(attributeText_, 1));
    SetURLText(5, PriceText(Field(attributeText_, 2)));
    SetURLText(10, Field(attributeText_, 3));
    SetURLText(0, makerText_);
    pageName_ = URLTextOf(2);
    pageNumber_ = URLTextOf(3);
    pageMaker_ = makerText_;
    pageSeries_.clear();
    for (int16_t box : {1, 4, 6, 7, 8, 9})
        SetURLText(box, QString());
    kept_ = {};
    ResetPowerData();
    ShowPowerData();
}

// These are also the values that remain when block 322 is missing or an entry in it is empty: zero
// powers, "W" for both units, switched off.
void Prt_AllocateForm::ResetPowerData() {
    power_ = {};
    units_ = {QStringLiteral("W"), QStringLiteral("W")};
    powerOn_ = false;
}

void Prt_AllocateForm::LoadPowerData() {
    ResetPowerData();
    static auto block = HOSTKIT_FN(GetPartsAttributeBlock);
    static auto get = HOSTKIT_FN(GetPartsAttribute);
    static auto release = HOSTKIT_FN(ReleasePartsAttributBlock);
    // An error while reading ends the loop but not the method: entries read so far stay, the
    // others keep their defaults, and the boxes are still filled below.
    rt::IgnoreErrors([&] {
        PartsAttributeBlock* b = block && get ? block(part_, 0, 0) : nullptr;
        if (!b)
            return;
        for (int entry : {2, 3, 4, 5, 6, 7, 8, 1}) {
            std::string raw;
            get(b, kBlock322 + entry, &raw);
            // The key holds the block number in the upper 16 bits and the entry in the lower ones:
            // entry 2 is 322 * 65536 + 2 = 21102594.
            const QString text = CutAtNul(raw);
            if (text.isEmpty())
                continue;
            if (entry == 5 || entry == 7) {
                units_[entry == 5 ? 0 : 1] = text;
            } else if (entry == 1) {
                // The value is cut to a whole number before the test, so "1" means on while "0"
                // and "0.5" mean off.
                powerOn_ = static_cast<int64_t>(rt::Val(text)) != 0;
            } else if (rt::IsNumeric(text)) {
                // Finds the slot by entry number: entry 6 is at index 3 of kPowerEntry, so it
                // lands in power_[3] and is shown in box 4. Text that is not numeric never gets
                // here and leaves the slot at 0.
                for (int i = 0; i < 5; ++i)
                    if (kPowerEntry[i] == entry)
                        power_[static_cast<size_t>(i)] = rt::Val(text);
            }
        }
        if (release)
            release(b);
    });
    ShowPowerData();
}

// Boxes 3 and 5 sit between the numeric ones and show the units of entries 5 and 7. Throughout,
// the box index is the entry number minus 2.
void Prt_AllocateForm::ShowPowerData() {
    for (int i = 0; i < 5; ++i)
        PowerText(kPowerBox[i]).setText(rt::Format(power_[static_cast<size_t>(i)], kPowerFormat));
    PowerText(3).setText(units_[0]);
    PowerText(5).setText(units_[1]);
    PowerCheck->setChecked(powerOn_);
}

// The stored value is both the previous value handed to the check and the place its result goes,
// with 0 to 10,000,000 as the range. The unit boxes 3 and 5 match no index and are left alone.
void Prt_AllocateForm::ValidatePowerField(int16_t index) {
    for (int i = 0; i < 5; ++i)
        if (kPowerBox[i] == index) {
            uint32_t owner = 0;
            double& value = power_[static_cast<size_t>(i)];
            value = CheckDoubleInput(PowerText(index), value, 0, 1e7, kPowerFormat, owner);
        }
}

double Prt_AllocateForm::CheckDoubleInput(QLineEdit& box, double previous, double minimum,
                                          double maximum, const QString& format, uint32_t& owner) {
    return QW_MAIN::CheckDoubleInput(box, previous, minimum, maximum, format, owner);
}

void Prt_AllocateForm::SaveMakerData() {
    if (part_ == -1)
        return;
    static auto data = HOSTKIT_FN(SetExtendPartsInfoData);
    static auto write = HOSTKIT_FN(SetExtendPartsInfo);
    if (data && write) {
        // The call takes no entry number, so the position in the sequence is what identifies a
        // text: all 15 must be handed over in ascending order, empty ones included, before write()
        // stores them for the part.
        for (int entry = 1; entry <= 15; ++entry) {
            QString text;
            if (const int16_t box = kEntryBox[entry]; box >= 0)
                text = URLTextOf(box);
            else
                text = kept_[entry == 12 ? 3 : static_cast<size_t>(entry - 5)];
            data(text.toUtf8().constData());
        }
        write(part_);
    }
    // Only zero or nonzero survives the checkbox: a loaded count of 3 ticks it and is saved as 1.
    countTarget_ = AtrSw->isChecked() ? 1 : 0;
    // A part without a model gets one here, because the attribute is attached to the model and not
    // to the part itself.
    if (model_ == -1) {
        model_ = Kxi_CreateModel();
        Kxi_AddModel(part_, model_);
    }
    bool attributeOk = true;
    if (attribute_ == -1) {
        attribute_ = Kxi_CreateAttribute();
        attributeOk = attribute_ != -1;
    }
    if (!attributeOk)
        return;
    if (attribute_ != -2) {
        Kxi_AddAttribute(model_, attribute_);
        Kxi_SetMakerAttribute(attribute_, makerText_.toUtf8().constData());
        Kxi_SetAttribute(attribute_, attributeText_.toUtf8().constData(), countTarget_);
    }
    static auto block = HOSTKIT_FN(GetPartsAttributeBlock);
    static auto set = HOSTKIT_FN(SetPartsAttribute);
    static auto update = HOSTKIT_FN(UpdatePartsAttributeBlock);
    static auto release = HOSTKIT_FN(ReleasePartsAttributBlock);
    if (PartsAttributeBlock* b = block && set ? block(part_, 0, 0) : nullptr) {
        auto put = [&](int entry, const QString& text) {
            // The host function receives the address of a pointer to the text, so the byte array
            // is a named local that outlives the call.
            const QByteArray bytes = text.toUtf8();
            const char* p = bytes.constData();
            set(b, kBlock322 + entry, &p);
        };
        put(1, PowerCheck->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
        put(2, PowerText(0).text());
        put(3, PowerText(1).text());
        put(4, PowerText(2).text());
        put(5, units_[0]);
        put(6, PowerText(4).text());
        put(7, units_[1]);
        put(8, PowerText(6).text());
        // Runs after all eight entries are set and before the block is released, since it works on
        // the same handle.
        if (update)
            update(b, 322, 0);
        if (release)
            release(b);
    }
    MarkModified();
}

// Puts the boxes back from the state LoadMakerData left. With no attribute read, the eleven boxes
// 0 to 10 are emptied.
void Prt_AllocateForm::RestoreMakerFields() {
    if (attributeResult_ == -1) {
        for (int16_t i = 0; i <= 10; ++i)
            SetURLText(i, QString());
        ResetPowerData();
        ShowPowerData();
    } else {
        FillMakerFields();
    }
    AtrSw->setChecked(countTarget_ != 0);
}

// Uses the values remembered at loading, while the part name comes from its box as it stands. Each
// value is encoded separately, so the "&" and "=" written here remain the separators of the query.
QString Prt_AllocateForm::ProductPageAddress() const {
    // Only the blanks around a value go; a full-width space or a tab is part of it.
    auto e = [](const QString& t) { return QW_UTIL::UrlEncode(EngineRegistry::TrimBlanks(t)); };
    return QW_UICTL::GetProductPageBase() + QStringLiteral("?maker=") + e(pageMaker_) +
           QStringLiteral("&number=") + e(pageNumber_) + QStringLiteral("&series=") +
           e(pageSeries_) + QStringLiteral("&name=") + e(pageName_) +
           QStringLiteral("&pg=Tessaline_3d&pn=") + QW_UTIL::UrlEncode(NameText->text());
}

void Prt_AllocateForm::GoCGICmd_Click() {
    platform::ShellExecuteOpen(ProductPageAddress().toStdString());
}

// The advertisement control is the maker's; this one never has a text, so no panel shows.
void Prt_AllocateForm::ShowAdPanel() {
    const QString text;
    if (!text.isEmpty())
        return;
    // The panel takes over the button's height position, so it must move before the button is
    // pushed below Frame1. The constants are twips, divided down to pixels.
    VDAdPartsView1->move(VDAdPartsView1->x(), GoCGICmd->y());
    GoCGICmd->move(GoCGICmd->x(), Frame1->y() + Frame1->height() + 10 / rt::TwipsPerPixel);
    setFixedHeight(8345 / rt::TwipsPerPixel);
    VDAdPartsView1->hide();
}

// Box 9 is only hidden: entry 10 is still loaded into it and saved from it, so its value survives.
void Prt_AllocateForm::HideStyleField() {
    Kataban->hide();
    URLText(9).hide();
}

QString Prt_AllocateForm::URLTextOf(int16_t index) const {
    // The stored lines end as the boxes of the parts' other programs end them, in CR LF.
    if (const auto* lines = qobject_cast<const QPlainTextEdit*>(&URLText(index)))
        return lines->toPlainText().replace(u'\n', QStringLiteral("\r\n"));
    // The cast is unchecked and relies on every box that is not a QPlainTextEdit being a
    // QLineEdit.
    return static_cast<const QLineEdit&>(URLText(index)).text();
}

// The counterpart of URLTextOf: "a\r\nb" is shown as two lines joined by a bare line feed and gets
// its CR LF back when read.
void Prt_AllocateForm::SetURLText(int16_t index, const QString& text) {
    if (auto* lines = qobject_cast<QPlainTextEdit*>(&URLText(index)))
        lines->setPlainText(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    else
        static_cast<QLineEdit&>(URLText(index)).setText(text);
}

void Prt_AllocateForm::ArrangeRemarksField() {
    URLText(10).raise();
    URLText(10).resize(6540 / rt::TwipsPerPixel, URLText(10).height());
}

// Tries the part's plug-in first, then a built-in wizard. With no part selected or neither found,
// only the button's state is refreshed: enabled unless the tree window is open.
void Prt_AllocateForm::WizardCmd_Click() {
    const int32_t part = CurrentSelection().SelectedPart;
    QString name, program;
    if (part != -1 && QW_WIZ::GetPlugInInfoById(wizardId_, name, program)) {
        hide();
        const int32_t id = Kxi_GetWizardID(part);
        char plugName[1024] = {};
        Kxi_GetPlugInName(id, plugName);
        const QString parameters = QDir(Shell().TempWorkDir).filePath(QStringLiteral("~QWPLG.QWP"));
        char exe[1024] = {};
        Kxi_GetPlugInExePathforName(plugName, exe);
        // Clears a parameter file left by an earlier run before Kxi_GetWizard is given the same
        // path.
        QFile::remove(parameters);
        int32_t current = 0;
        char curName[1024] = {}, curExe[1024] = {};
        Kxi_GetWizard(part, &current, curName, curExe, QFile::encodeName(parameters).constData());
        if (parts::PartWizardsTable().SetCurrentWizard)
            parts::PartWizardsTable().SetCurrentWizard(current, QString::fromUtf8(curName),
                                                       QString::fromUtf8(curExe));
        if (parts::PartWizardsTable().Kxb_PlugInExeute)
            parts::PartWizardsTable().Kxb_PlugInExeute(id, QString::fromUtf8(plugName),
                                                       QString::fromUtf8(exe), parameters, -1);
        // The sheet was hidden for the plug-in's run, so it is set up again before it reappears.
        InitSheet();
        Show(MainWindowForm::InstanceIfLoaded());
        return;
    }
    if (part != -1 && QW_WIZ::GetWizardInfoById(wizardId_, name, program)) {
        SetReEditPartsID(part);
        if (parts::PartWizardsTable().Mai_PreBackWizard)
            parts::PartWizardsTable().Mai_PreBackWizard();
        // Copied before the sheet is cancelled, so the id given to the wizard does not depend on
        // what CancelCmd_Click does to the member.
        const int32_t id = wizardId_;
        CancelCmd_Click();
        Undo().Clear();
        if (parts::PartWizardsTable().Mai_ExeWizard2)
            parts::PartWizardsTable().Mai_ExeWizard2(id, 1);
        return;
    }
    WizardCmd->setEnabled(Parts().TreeWindowOpen == 0);
}

} // namespace tessaline
