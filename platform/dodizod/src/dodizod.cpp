/*
 * Builds the CAD export dialog in code, fills it from the settings record, runs it and writes the
 * choices back. The record is read before the dialog runs and written only after it ends with 1,
 * so cancelling changes nothing. The format combo governs the rest: it enables the scale and layer
 * controls, swaps the file's extension and decides which fields are stored. The two field helpers
 * convert between ordinary strings and the fixed 260-byte, NUL-padded file names.
 */
#include "dodizod/dodizod.h"

#include <qtforms/CommonDialogs.h>
#include <qtforms/RunModal.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace dodizod {

// A field without a NUL is returned whole.
std::string FieldText(const std::string& field) {
    const size_t at = field.find('\0');
    return at == std::string::npos ? field : field.substr(0, at);
}

void SetFieldText(std::string& field, const std::string& text) {
    size_t n = std::min(text.size(), kCadFileNameLength - 1);
    // Steps back while the first byte left out is a UTF-8 continuation byte, as the cut would then
    // fall inside a character. With 100 characters of 3 bytes, n starts at 259, byte 259 is a
    // continuation, and n becomes 258, which is 86 whole characters. A text that fits skips the
    // loop.
    while (n > 0 && n < text.size() && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80)
        --n;
    // Refilling with NULs first clears a longer old name, and replacing n bytes by n bytes keeps
    // the length at 260.
    field.assign(kCadFileNameLength, '\0');
    field.replace(0, n, text, 0, n);
}

namespace {

QString Extension(bool dxf) {
    return dxf ? QStringLiteral(".dxf") : QStringLiteral(".jww");
}

// Hands the widget back, so that it can be created and named in one expression.
template <class W> W* Named(W* w, const char* name) {
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

} // namespace

} // namespace dodizod

// Returns 0 without a record, 1 when saved and 2 for any other ending. The dialog is a local that
// owns its controls, and the lambdas refer to locals of this call, which is sound because RunModal
// finishes before they go.
int32_t Kxi_CAD2DFiledlg(QWidget* owner, int32_t x, int32_t y, dodizod::CAD2DFileSettings* settings,
                         const char* defaultPath) {
    using namespace dodizod;
    if (!settings)
        return 0;
    QDialog d(owner);
    d.setObjectName(QStringLiteral("CAD2DFileDialog"));
    d.setWindowTitle(QStringLiteral("CADデータ出力"));
    auto* grid = new QGridLayout(&d);
    auto* file = Named(new QLineEdit(&d), "FileNameText");
    auto* browse = Named(new QPushButton(QStringLiteral("参照..."), &d), "BrowseCmd");
    auto* dxf = Named(new QComboBox(&d), "FormatCombo");
    dxf->addItems({QStringLiteral("DXF"), QStringLiteral("JW_CAD")});
    auto* unit = Named(new QComboBox(&d), "ScaleUnitCombo");
    unit->addItems({QStringLiteral("m"), QStringLiteral("mm"), QStringLiteral("inch"),
                    QStringLiteral("feet")});
    auto* scale = Named(new QLineEdit(&d), "ScaleValueText");
    auto* layers = Named(new QCheckBox(QStringLiteral("レイヤー名を番号にする"), &d), "LayerNameCheck");
    auto* dims = Named(new QCheckBox(QStringLiteral("寸法線を出力する"), &d), "DimLineCheck");
    // The object names "1" and "2" match the results the two buttons end the dialog with.
    auto* ok = Named(new QPushButton(QStringLiteral("保存"), &d), "1");
    auto* cancel = Named(new QPushButton(QStringLiteral("キャンセル"), &d), "2");
    grid->addWidget(new QLabel(QStringLiteral("ファイル名"), &d), 0, 0);
    grid->addWidget(file, 0, 1);
    grid->addWidget(browse, 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("形式"), &d), 1, 0);
    grid->addWidget(dxf, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("単位"), &d), 2, 0);
    grid->addWidget(unit, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("縮尺"), &d), 3, 0);
    grid->addWidget(scale, 3, 1);
    grid->addWidget(layers, 4, 1);
    grid->addWidget(dims, 5, 1);
    grid->addWidget(ok, 6, 1);
    grid->addWidget(cancel, 6, 2);

    const bool dxfOn = settings->DXF != 0;
    const QString proposed = QString::fromUtf8(defaultPath ? defaultPath : "");
    // Without a proposal the field stays blank rather than showing a bare extension.
    file->setText(proposed.isEmpty() ? QString() : proposed + Extension(dxfOn));
    dxf->setCurrentIndex(dxfOn ? 0 : 1);
    // A stored unit outside 0 to 3 falls back to 1, mm.
    unit->setCurrentIndex(settings->ScaleUnit >= 0 && settings->ScaleUnit <= 3 ? settings->ScaleUnit
                                                                               : 1);
    scale->setText(QString::number(double(settings->ScaleValue)));
    layers->setChecked(settings->LayerName == 1);
    // Dimension lines can be chosen only when the floor plan sent them.
    dims->setEnabled(settings->DimLineOn != 0);
    // Bit 12 of Targets counts only when dimension data exist, so a disabled box is never shown
    // ticked.
    dims->setChecked(settings->DimLineOn != 0 && (settings->Targets & 0x1000) != 0);
    // Matches the controls to the chosen format. Switching to JW_CAD turns "plan.dxf" into
    // "plan.jww"; a name with neither extension is left as typed.
    auto followFormat = [&] {
        const bool on = dxf->currentIndex() == 0;
        unit->setEnabled(on);
        scale->setEnabled(on);
        layers->setEnabled(on);
        QString path = file->text();
        const QString other = Extension(!on);
        if (path.endsWith(other, Qt::CaseInsensitive))
            file->setText(path.left(path.size() - other.size()) + Extension(on));
    };
    // Called once by hand, because the index was set before the signal is connected.
    followFormat();
    QObject::connect(dxf, &QComboBox::currentIndexChanged, &d, followFormat);
    QObject::connect(browse, &QPushButton::clicked, &d, [&] {
        ui::CommonDialogRequest r;
        r.kind = ui::CommonDialogKind::Save;
        r.owner = &d;
        r.title = QStringLiteral("CADデータ出力");
        r.fileName = file->text();
        r.initialDir = QFileInfo(file->text()).absolutePath();
        r.filter = dxf->currentIndex() == 0 ? QStringLiteral("DXFファイル (*.dxf)|*.dxf||")
                                            : QStringLiteral("JW_CADファイル (*.jww)|*.jww||");
        // The default extension goes without its dot.
        r.defaultExt = Extension(dxf->currentIndex() == 0).mid(1);
        r.overwritePrompt = true;
        const ui::CommonDialogReply reply = ui::ShowCommonDialog(r);
        if (reply.accepted && !reply.paths.isEmpty())
            file->setText(QDir::toNativeSeparators(reply.paths.front()));
    });
    QObject::connect(ok, &QPushButton::clicked, &d, [&] {
        // A blank name keeps the dialog open, so result 1 always comes with a file name.
        if (!file->text().trimmed().isEmpty())
            d.done(1);
    });
    QObject::connect(cancel, &QPushButton::clicked, &d, [&] { d.done(2); });
    // Centres the dialog on (x, y). It has not been shown yet, so its size is taken from the hint.
    d.move(x - d.sizeHint().width() / 2, y - d.sizeHint().height() / 2);
    if (ui::RunModal(d) != 1)
        return 2;
    SetFieldText(settings->FileName[0], file->text().trimmed().toStdString());
    settings->DXF = dxf->currentIndex() == 0 ? 1 : 0;
    // For JW_CAD the unit, scale and layer naming keep their stored values, as their controls were
    // disabled.
    if (settings->DXF) {
        settings->ScaleUnit = unit->currentIndex();
        bool number = false;
        const float v = scale->text().toFloat(&number);
        // Text that is no number, zero or a negative value leaves the old scale in place.
        if (number && v > 0)
            settings->ScaleValue = v;
        settings->LayerName = layers->isChecked() ? 1 : 0;
    }
    // Changes bit 12 alone: 15 becomes 4111 when ticked and 4111 becomes 15 when not. Without
    // dimension data the bit stays as it came.
    if (dims->isEnabled())
        settings->Targets = dims->isChecked() ? (settings->Targets | 0x1000)
                                              : (settings->Targets & ~0x1000);
    return 1;
}
