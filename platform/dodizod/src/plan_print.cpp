#include "dodizod/plan_print.h"

#include "dodizod/printers.h"

#include <emf/EmfPlayer.h>
#include <qtforms/RunModal.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPrinter>
#include <QPushButton>

#include <cmath>

namespace dodizod {

namespace {

// What the last dialog chose, for the print that follows it.
struct LastChoice {
    QString printer;
    int32_t resolution = 72;
};
LastChoice& Last() {
    static LastChoice c;
    return c;
}

template <class W> W* Named(W* w, const char* name) {
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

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
    const double w = h.bounds[2] - h.bounds[0] + 1, hh = h.bounds[3] - h.bounds[1] + 1;
    if (w <= 0 || hh <= 0)
        return image;
    const double k = std::min(box.width() / w, box.height() / hh);
    QPainter p(&image);
    emf::Play(bytes, p, QPointF((box.width() - w * k) / 2, (box.height() - hh * k) / 2), k);
    return image;
}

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
        if (const int i = printer_->findText(Last().printer); i >= 0)
            printer_->setCurrentIndex(i);
        grid->addWidget(new QLabel(QStringLiteral("プリンタ"), this), row, 0);
        grid->addWidget(printer_, row++, 1);

        view_ = Named(new QComboBox(this), "ViewKindCombo");
        view_->addItem(QStringLiteral("平面図"), 0);
        for (int i = 1; i <= 4; ++i)
            view_->addItem(QStringLiteral("立面図%1").arg(i), i);
        if ((r.Options & kRangePage) && r.Ranges) {
            view_->addItem(QStringLiteral("（出力範囲なし）"), 10);
            for (int32_t i = 0; i < r.Ranges->Count && r.Ranges->Table; ++i) {
                const PrintRangeEntry& e = r.Ranges->Table[i];
                view_->addItem(QString::fromUtf8(e.Name, int(qstrnlen(e.Name, sizeof e.Name))),
                               11 + e.Index);
            }
        }
        // The range page starts at the chosen range.
        const int32_t start = r.ViewKind >= 10 && r.Ranges && r.Ranges->Chosen > 0
                                  ? 10 + r.Ranges->Chosen
                                  : r.ViewKind;
        if (const int i = view_->findData(start); i >= 0)
            view_->setCurrentIndex(i);
        grid->addWidget(new QLabel(QStringLiteral("出力図面"), this), row, 0);
        grid->addWidget(view_, row++, 1);

        scale_ = Named(new QLineEdit(QString::number(r.Scale), this), "ScaleText");
        grid->addWidget(new QLabel(QStringLiteral("縮尺 1/"), this), row, 0);
        grid->addWidget(scale_, row++, 1);
        dimensions_ = Named(new QCheckBox(QStringLiteral("寸法線を印刷する"), this), "DimensionCheck");
        dimensions_->setChecked(r.DimensionLines != 0);
        dimensions_->setEnabled(!(r.Options & kNoDimensionData));
        grid->addWidget(dimensions_, row++, 1);
        lines_ = Named(new QCheckBox(QStringLiteral("画像のある図面も線で描く"), this), "LinesCheck");
        lines_->setChecked(r.DrawOptions & 1);
        grid->addWidget(lines_, row++, 1);
        if ((r.Options & kDetailPage) && r.Detail) {
            segThick_ = Named(new QLineEdit(QString::number(double(r.Detail->SegThick)), this),
                              "SegThickText");
            grid->addWidget(new QLabel(QStringLiteral("線の太さ (mm)"), this), row, 0);
            grid->addWidget(segThick_, row++, 1);
            fontSize_ = Named(new QLineEdit(QString::number(double(r.Detail->FontSize)), this),
                              "FontSizeText");
            grid->addWidget(new QLabel(QStringLiteral("文字の大きさ"), this), row, 0);
            grid->addWidget(fontSize_, row++, 1);
        }
        preview_ = Named(new QLabel(this), "PreviewPicture");
        preview_->setFixedSize(320, 240);
        grid->addWidget(preview_, 0, 2, row, 1);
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
        connect(view_, &QComboBox::currentIndexChanged, this, [this] { Preview(); });
        Preview();
    }

    int Code() const { return code_; }

private:
    void Apply() {
        r_.ViewKind = view_->currentData().toInt();
        bool ok = false;
        const int n = scale_->text().toInt(&ok);
        if (ok && n > 0 && n <= 100000)
            r_.Scale = n;
        r_.DimensionLines = dimensions_->isChecked() && dimensions_->isEnabled() ? -1 : 0;
        r_.DrawOptions = (r_.DrawOptions & ~1) | (lines_->isChecked() ? 1 : 0);
        if (segThick_) {
            const double t = segThick_->text().toDouble(&ok);
            if (ok && t >= 0 && t <= 10)
                r_.Detail->SegThick = float(t);
            const double s = fontSize_->text().toDouble(&ok);
            if (ok && s > 0 && s <= 100)
                r_.Detail->FontSize = float(s);
        }
        if (r_.Ranges)
            r_.Ranges->Chosen = r_.ViewKind > 10 ? r_.ViewKind - 10 : 0;
    }
    void Preview() {
        Apply();
        if (cb_ && cb_(kEventPreview, state_, &r_) && r_.FileName && *r_.FileName)
            preview_->setPixmap(QPixmap::fromImage(
                PreviewImage(QString::fromUtf8(r_.FileName), preview_->size())));
        else
            preview_->clear();
    }
    void Close(int code) {
        Apply();
        if (code == 1) {
            if (cb_)
                cb_(kEventPrint, state_, &r_);
            Last().printer = printer_->currentText();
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
    QLineEdit* segThick_ = nullptr;
    QLineEdit* fontSize_ = nullptr;
    QCheckBox* dimensions_ = nullptr;
    QCheckBox* lines_ = nullptr;
    QLabel* preview_ = nullptr;
    int code_ = 2;
};

} // namespace

} // namespace dodizod

int32_t Kxi_ShowPrintDialog2(QWidget* owner, int32_t x, int32_t y, dodizod::PrintRecord* record,
                             dodizod::WireCallback callback, void* state) {
    if (!record)
        return 2;
    try {
        dodizod::PlanPrintDialog d(owner, *record, callback, state);
        if (x > 0 || y > 0)
            d.move(x - d.sizeHint().width() / 2, y - d.sizeHint().height() / 2);
        ui::RunModal(d);
        return d.Code();
    } catch (...) {
        return 2;
    }
}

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
        QPainter p;
        if (!p.begin(&printer))
            return -1;
        // One device unit of the drawing is one dot at the resolution it was written with.
        const double k = printer.resolution() / double(dodizod::Last().resolution);
        const QRectF page = p.viewport();
        const double w = (h.bounds[2] - h.bounds[0] + 1) * k, hh = (h.bounds[3] - h.bounds[1] + 1) * k;
        const bool played = emf::Play(bytes, p, QPointF(page.x() + (page.width() - w) / 2,
                                                        page.y() + (page.height() - hh) / 2),
                                      k);
        return p.end() && played ? 0 : -1;
    } catch (...) {
        return -1;
    }
}

int32_t Kxi_TerminatePrintDialog() {
    return 1;
}
