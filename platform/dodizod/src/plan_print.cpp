/*
 * Shows the print dialog for a plan drawing and, in a separate call, sends a finished metafile to
 * the chosen printer. Kxi_ShowPrintDialog2 runs a PlanPrintDialog on the caller's PrintRecord; a
 * preview writes the controls into that record, asks the callback for a picture file and fits it
 * into a label. When printing is chosen, the dialog leaves the printer name and the drawing's
 * resolution in the process-wide Last(). Kxi_ExecutePrint reads both from there, so it belongs
 * after the dialog has returned. Exceptions stop at these two entry points and become return
 * codes.
 */
#include "dodizod/plan_print.h"

#include "dodizod/printers.h"

#include <emf/EmfPlayer.h>
#include <qtforms/CommonDialogs.h>
#include <qtforms/FieldLabel.h>
#include <qtforms/RunModal.h>
#include <qtforms/rt_convert.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPrinter>
#include <QPushButton>

#include <array>
#include <cmath>
#include <functional>

namespace dodizod {

namespace {

// What the last dialog chose, for the print that follows it.
struct LastChoice {
    QString printer;
    // Used as a divisor in Kxi_ExecutePrint, so it has to stay above zero.
    int32_t resolution = 72;
};
// Lives as long as the process, so a later dialog can preselect the printer used before.
LastChoice& Last() {
    static LastChoice c;
    return c;
}

// Hands back the widget with its own type, so creating, naming and storing it fit in one
// expression.
template <class W> W* Named(W* w, const char* name) {
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// An unreadable file gives an empty string, which emf::ReadHeader then rejects, so callers need no
// separate test for it.
std::string ReadFile(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray b = f.readAll();
    return std::string(b.constData(), size_t(b.size()));
}

// The drawing fitted into a picture of the given size, for the preview.
QImage PreviewImage(const QString& file, QSize box) {
    QImage image(box, QImage::Format_RGB32);
    image.fill(Qt::white);
    const std::string bytes = ReadFile(file);
    emf::Header h;
    if (!emf::ReadHeader(bytes, h))
        return image;
    // The bounds include their last unit, hence the + 1: 0 to 639 is 640 wide. The empty bounds 0
    // to -1 come out as 0 and leave the picture white.
    const double w = h.bounds[2] - h.bounds[0] + 1, hh = h.bounds[3] - h.bounds[1] + 1;
    if (w <= 0 || hh <= 0)
        return image;
    // The smaller ratio keeps the whole drawing inside the box. A 640 x 240 drawing in a 320 x 240
    // box gives min(0.5, 1) = 0.5, so it becomes 320 x 120 and starts 60 pixels down.
    const double k = std::min(box.width() / w, box.height() / hh);
    QPainter p(&image);
    emf::Play(bytes, p, QPointF((box.width() - w * k) / 2, (box.height() - hh * k) / 2), k);
    return image;
}

// A typed number clamped into its range; the old value when the text is no number.
double Clamped(const QString& text, double old, double low, double high) {
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return old;
    return std::clamp(v, low, high);
}

// Six significant digits hide the tail a float shows once widened: 0.1f reads "0.1", not
// "0.100000001".
QString Number(double v) {
    return QString::number(v, 'g', 6);
}

// The detail settings page: the lines', the dimension lines' and the captions' look and the
// roof slopes, read from the record's detail block and written back to it.
class DetailPage : public QGroupBox {
public:
    // Keeps a reference to the block, which must therefore outlive the page. `changed` is called
    // after each edit by the user; Store is left to the owner.
    DetailPage(QWidget* parent, PrintDetailBlock& d, std::function<void()> changed)
        : QGroupBox(QStringLiteral("詳細設定"), parent), d_(d), changed_(std::move(changed)) {
        setObjectName(QStringLiteral("DetailPage"));
        auto* grid = new QGridLayout(this);
        int row = 0;
        // Does not advance the row: the control placed in column 2 after each text field does that
        // with row++.
        auto text = [&](const char* name, const QString& label) {
            auto* e = Named(new QLineEdit(this), name);
            grid->addWidget(ui::FieldLabel(label, e), row, 0);
            grid->addWidget(e, row, 1);
            // Fires on Enter or on leaving the field, not at each key, so a half-typed number is
            // not clamped and rewritten under the user's hands.
            connect(e, &QLineEdit::editingFinished, this, [this] { Changed(); });
            return e;
        };
        auto colour = [&](const char* name, size_t which) {
            auto* b = Named(new QPushButton(QStringLiteral("色..."), this), name);
            grid->addWidget(b, row++, 2);
            connect(b, &QPushButton::clicked, this, [this, which] { ChooseColour(which); });
            return b;
        };
        segThick_ = text("SegThickText", QStringLiteral("線の太さ (mm)"));
        colourButtons_[0] = colour("SegColorCmd", 0);
        dimThick_ = text("DimThickText", QStringLiteral("寸法線の太さ (mm)"));
        colourButtons_[1] = colour("DimColorCmd", 1);
        face_ = Named(new QComboBox(this), "FontNameCombo");
        face_->setEditable(true);
        face_->addItems(QFontDatabase::families());
        grid->addWidget(ui::FieldLabel(QStringLiteral("文字の書体"), face_), row, 0);
        grid->addWidget(face_, row++, 1, 1, 2);
        weight_ = text("FontWeightText", QStringLiteral("文字の太さ (0～1000)"));
        italic_ = Named(new QCheckBox(QStringLiteral("斜体"), this), "FontItalicCheck");
        grid->addWidget(italic_, row++, 2);
        fontSize_ = text("FontSizeText", QStringLiteral("文字の大きさ"));
        colourButtons_[2] = colour("FontColorCmd", 2);
        roof_ = Named(new QCheckBox(QStringLiteral("屋根の勾配を表示する"), this), "RoofSlopeCheck");
        grid->addWidget(roof_, row++, 1, 1, 2);

        colours_ = {d.SegColor, d.DimColor, d.FontColor};
        segThick_->setText(Number(double(d.SegThick)));
        dimThick_->setText(Number(double(d.DimThick)));
        const QString face = QString::fromStdString(FontFace(d));
        // A face stored in the record may not be installed here; it is added so that the list
        // still offers it.
        if (face_->findText(face) < 0)
            face_->insertItem(0, face);
        face_->setCurrentText(face);
        weight_->setText(QString::number(FontWeight(d)));
        italic_->setChecked(d.Font[kFontItalicAt] != 0);
        fontSize_->setText(Number(double(d.FontSize)));
        roof_->setChecked(d.ShowRoofSlope != 0);
        for (size_t i = 0; i < colours_.size(); ++i)
            ShowColour(i);
        // Connected after the initial values are set. Otherwise filling the page would call
        // changed_, and with it the dialog's Preview, before the dialog has created its preview
        // label.
        connect(italic_, &QCheckBox::toggled, this, [this] { Changed(); });
        connect(roof_, &QCheckBox::toggled, this, [this] { Changed(); });
        connect(face_, &QComboBox::currentTextChanged, this, [this] { Changed(); });
    }

    // Writes the page into the block, each value clamped into its range, and shows what it took.
    void Store() {
        d_.SegThick = float(Clamped(segThick_->text(), double(d_.SegThick), 0, double(kMaxLineThick)));
        d_.DimThick = float(Clamped(dimThick_->text(), double(d_.DimThick), 0, double(kMaxLineThick)));
        d_.FontSize = float(Clamped(fontSize_->text(), double(d_.FontSize),
                                    double(kMinCaptionSize), double(kMaxCaptionSize)));
        // The old weight is clamped beforehand because Clamped returns it untouched when the text
        // is no number. With text "1200" and a limit of 1000 the result is 1000.
        const int32_t weight = int32_t(std::lround(
            Clamped(weight_->text(), std::clamp(FontWeight(d_), 0, kMaxFontWeight), 0, kMaxFontWeight)));
        SetFontWeight(d_, weight);
        d_.Font[kFontItalicAt] = italic_->isChecked() ? 1 : 0;
        const QString face = face_->currentText().trimmed();
        // An emptied face field keeps the face already in the block.
        if (!face.isEmpty())
            SetFontFace(d_, face.toStdString());
        for (int32_t& c : colours_)
            c = std::clamp(c, 0, kMaxDetailColour);
        d_.SegColor = colours_[0];
        d_.DimColor = colours_[1];
        d_.FontColor = colours_[2];
        d_.ShowRoofSlope = roof_->isChecked() ? 1 : 0;
        // Shows the values as taken, so a number beyond its limit visibly jumps back. setText does
        // not emit editingFinished, so this does not set off another preview.
        segThick_->setText(Number(double(d_.SegThick)));
        dimThick_->setText(Number(double(d_.DimThick)));
        fontSize_->setText(Number(double(d_.FontSize)));
        weight_->setText(QString::number(weight));
    }

    int32_t Colour(size_t which) const { return colours_[which]; }

private:
    void Changed() {
        if (changed_)
            changed_();
    }
    void ShowColour(size_t which) {
        QPixmap swatch(16, 16);
        swatch.fill(rt::ToQColor(std::clamp(colours_[which], 0, kMaxDetailColour)));
        colourButtons_[which]->setIcon(QIcon(swatch));
    }
    // Works on colours_ alone; the block gets the new colour when Changed leads the dialog to call
    // Store. A cancelled colour dialog changes nothing and starts no preview.
    void ChooseColour(size_t which) {
        ui::CommonDialogRequest r;
        r.kind = ui::CommonDialogKind::Colour;
        r.owner = this;
        r.colour = std::clamp(colours_[which], 0, kMaxDetailColour);
        const ui::CommonDialogReply reply = ui::ShowCommonDialog(r);
        if (!reply.accepted)
            return;
        colours_[which] = std::clamp(reply.colour, 0, kMaxDetailColour);
        ShowColour(which);
        Changed();
    }

    // Owned by the caller of the dialog; Store writes straight into it.
    PrintDetailBlock& d_;
    std::function<void()> changed_;
    QLineEdit* segThick_ = nullptr;
    QLineEdit* dimThick_ = nullptr;
    QComboBox* face_ = nullptr;
    QLineEdit* weight_ = nullptr;
    QCheckBox* italic_ = nullptr;
    QLineEdit* fontSize_ = nullptr;
    QCheckBox* roof_ = nullptr;
    std::array<QPushButton*, 3> colourButtons_{};
    // Order shared with colourButtons_: segment lines, dimension lines, captions.
    std::array<int32_t, 3> colours_{};
};

// Edits the caller's record in place: the constructor fills the controls from it, and Apply writes
// them back before each preview and before each button closes the dialog. The record must outlive
// the dialog. The callback and its state are passed through as they came, and a null callback just
// means no preview picture.
class PlanPrintDialog : public QDialog {
public:
    PlanPrintDialog(QWidget* owner, PrintRecord& r, WireCallback cb, void* state)
        : QDialog(owner), r_(r), cb_(cb), state_(state) {
        setObjectName(QStringLiteral("PlanPrintDialog"));
        setWindowTitle(QString::fromUtf8(r.Title ? r.Title : ""));
        auto* grid = new QGridLayout(this);
        int row = 0;
        printer_ = Named(new QComboBox(this), "PrinterCombo");
        printer_->addItems(PrinterNames());
        // An unknown or empty name finds nothing and leaves the first entry selected.
        if (const int i = printer_->findText(Last().printer); i >= 0)
            printer_->setCurrentIndex(i);
        grid->addWidget(ui::FieldLabel(QStringLiteral("プリンタ"), printer_), row, 0);
        grid->addWidget(printer_, row++, 1);

        view_ = Named(new QComboBox(this), "ViewKindCombo");
        view_->addItem(QStringLiteral("平面図"), 0);
        for (int i = 1; i <= 4; ++i)
            view_->addItem(QStringLiteral("立面図%1").arg(i), i);
        // View codes share one number space: 0 is the plan, 1 to 4 the elevations, 10 "no range",
        // and 11 + Index a stored range. Apply decodes the same numbers, so both places must
        // change together.
        if ((r.Options & kRangePage) && r.Ranges) {
            view_->addItem(QStringLiteral("（出力範囲なし）"), 10);
            for (int32_t i = 0; i < r.Ranges->Count && r.Ranges->Table; ++i) {
                const PrintRangeEntry& e = r.Ranges->Table[i];
                // The name is a fixed array that may be filled without a terminator, so its length
                // is bounded by the array.
                view_->addItem(QString::fromUtf8(e.Name, int(qstrnlen(e.Name, sizeof e.Name))),
                               11 + e.Index);
            }
        }
        if (const int i = view_->findData(r.ViewKind); i >= 0)
            view_->setCurrentIndex(i);
        grid->addWidget(ui::FieldLabel(QStringLiteral("出力図面"), view_), row, 0);
        grid->addWidget(view_, row++, 1);

        scale_ = Named(new QLineEdit(QString::number(r.Scale), this), "ScaleText");
        grid->addWidget(ui::FieldLabel(QStringLiteral("縮尺 1/"), scale_), row, 0);
        grid->addWidget(scale_, row++, 1);
        dimensions_ = Named(new QCheckBox(QStringLiteral("寸法線を印刷する"), this), "DimensionCheck");
        dimensions_->setChecked(r.DimensionLines != 0);
        // Without dimension data the box is disabled, and Apply then stores 0 even if it is
        // ticked.
        dimensions_->setEnabled(!(r.Options & kNoDimensionData));
        grid->addWidget(dimensions_, row++, 1);
        lines_ = Named(new QCheckBox(QStringLiteral("画像のある図面も線で描く"), this), "LinesCheck");
        lines_->setChecked(r.DrawOptions & 1);
        grid->addWidget(lines_, row++, 1);
        if ((r.Options & kDetailPage) && r.Detail) {
            detail_ = new DetailPage(this, *r.Detail, [this] { Preview(); });
            grid->addWidget(detail_, row++, 0, 1, 2);
        }
        preview_ = Named(new QLabel(this), "PreviewPicture");
        preview_->setFixedSize(320, 240);
        // Spans all rows added so far, so it has to come after them; the buttons then take the row
        // below.
        grid->addWidget(preview_, 0, 2, row, 1);
        // `code` is what the dialog returns: 1 print, 2 cancel, 3 new range, 4 edit ranges.
        auto button = [&](const char* name, const QString& caption, int code) {
            auto* b = Named(new QPushButton(caption, this), name);
            connect(b, &QPushButton::clicked, this, [this, code] { Close(code); });
            return b;
        };
        auto* buttons = new QHBoxLayout;
        if (r.Options & kRangePage) {
            buttons->addWidget(button("RangeNewCmd", QStringLiteral("出力範囲の設定..."), 3));
            buttons->addWidget(button("RangeEditCmd", QStringLiteral("出力範囲の編集・削除..."), 4));
        }
        buttons->addStretch();
        buttons->addWidget(button("PrintCmd", QStringLiteral("印刷"), 1));
        buttons->addWidget(button("CancelCmd", QStringLiteral("キャンセル"), 2));
        grid->addLayout(buttons, row, 0, 1, 3);
        // Connected last, so that selecting the record's view above does not start a preview while
        // controls are still null. The explicit call below draws the first one.
        connect(view_, &QComboBox::currentIndexChanged, this, [this] { Preview(); });
        Preview();
    }

    int Code() const { return code_; }

private:
    // Moves the controls into the record. It may run many times while the dialog is open, so it
    // has to give the same result when repeated.
    void Apply() {
        r_.ViewKind = view_->currentData().toInt();
        bool ok = false;
        const int n = scale_->text().toInt(&ok);
        // Text that is no number, or one outside 1 to 100000, keeps the previous scale.
        if (ok && n > 0 && n <= 100000)
            r_.Scale = n;
        // Yes is stored as -1, not 1; readers should test for nonzero, as the constructor does.
        r_.DimensionLines = dimensions_->isChecked() && dimensions_->isEnabled() ? -1 : 0;
        // Replaces bit 0 alone; the other drawing options pass through unchanged.
        r_.DrawOptions = (r_.DrawOptions & ~1) | (lines_->isChecked() ? 1 : 0);
        if (detail_)
            detail_->Store();
        // Chosen counts from 1, with 0 for no range: a range with Index 2 has view code 13 and
        // gives 3, while code 10 gives 0.
        if (r_.Ranges)
            r_.Ranges->Chosen = r_.ViewKind > 10 ? r_.ViewKind - 10 : 0;
    }
    // Apply comes first because the callback draws from the record. FileName is tested after the
    // call, so a name the callback has just put there is the one shown. A zero reply or an empty
    // name clears the picture.
    void Preview() {
        Apply();
        if (cb_ && cb_(kEventPreview, state_, &r_) && r_.FileName && *r_.FileName)
            preview_->setPixmap(QPixmap::fromImage(
                PreviewImage(QString::fromUtf8(r_.FileName), preview_->size())));
        else
            preview_->clear();
    }
    void Close(int code) {
        // The PDF file is named before anything is drawn; a cancel there keeps this dialog.
        if (code == 1 && !ChooseOutput(this, printer_->currentText(), QStringLiteral("図面")))
            return;
        // Runs for every button, cancel included, so the caller finds the current control values
        // in the record whatever code comes back.
        Apply();
        if (code == 1) {
            if (cb_)
                cb_(kEventPrint, state_, &r_);
            Last().printer = printer_->currentText();
            // Read after the callback, so a resolution it wrote into the record is the one kept.
            // Zero or less falls back to 72, which keeps the later division valid.
            Last().resolution = r_.Resolution > 0 ? r_.Resolution : 72;
        }
        code_ = code;
        done(code);
    }

    PrintRecord& r_;
    WireCallback cb_;
    void* state_;
    QComboBox* printer_ = nullptr;
    QComboBox* view_ = nullptr;
    QLineEdit* scale_ = nullptr;
    DetailPage* detail_ = nullptr;
    QCheckBox* dimensions_ = nullptr;
    QCheckBox* lines_ = nullptr;
    QLabel* preview_ = nullptr;
    // Starts as cancel, so closing the window without a button also reports 2.
    int code_ = 2;
};

} // namespace

} // namespace dodizod

// Returns the code of the button pressed. A null record or an exception gives 2, the same as
// cancel, so the caller need not tell them apart.
int32_t Kxi_ShowPrintDialog2(QWidget* owner, int32_t x, int32_t y, dodizod::PrintRecord* record,
                             dodizod::WireCallback callback, void* state) {
    if (!record)
        return 2;
    try {
        dodizod::PlanPrintDialog d(owner, *record, callback, state);
        // (x, y) is the wanted centre: x = 800 with a 600 wide dialog puts its left edge at 500.
        // When neither is positive, the placement is left to the toolkit.
        if (x > 0 || y > 0)
            d.move(x - d.sizeHint().width() / 2, y - d.sizeHint().height() / 2);
        ui::RunModal(d);
        return d.Code();
    } catch (...) {
        return 2;
    }
}

// Returns 0 when the whole drawing went to the printer and -1 for any failure. The drawing is
// centred on the page at its true paper size.
int32_t Kxi_ExecutePrint(const char* file, const char* title, int32_t, int32_t) {
    try {
        if (!file)
            return -1;
        const std::string bytes = dodizod::ReadFile(QString::fromUtf8(file));
        emf::Header h;
        if (!emf::ReadHeader(bytes, h))
            return -1;
        QPrinter printer(QPrinter::HighResolution);
        if (!dodizod::SelectPrinter(printer, dodizod::Last().printer))
            return -1;
        printer.setDocName(QString::fromUtf8(title ? title : ""));
        // Declared after the printer, so it is destroyed first; a painter must not outlive its
        // device.
        QPainter p;
        if (!p.begin(&printer))
            return -1;
        // One device unit of the drawing is one dot at the resolution it was written with.
        const double k = printer.resolution() / double(dodizod::Last().resolution);
        const QRectF page = p.viewport();
        const double w = (h.bounds[2] - h.bounds[0] + 1) * k, hh = (h.bounds[3] - h.bounds[1] + 1) * k;
        // A drawing larger than the page gets a negative offset and so runs over equally on both
        // sides.
        const bool played = emf::Play(bytes, p, QPointF(page.x() + (page.width() - w) / 2,
                                                        page.y() + (page.height() - hh) / 2),
                                      k);
        // end() is evaluated first, so the print job is closed even when the drawing could not be
        // played.
        return p.end() && played ? 0 : -1;
    } catch (...) {
        return -1;
    }
}

// The dialog lives on the stack of the call that shows it, so there is nothing left to release
// here.
int32_t Kxi_TerminatePrintDialog() {
    return 1;
}
