#include "colour_dialogs.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSlider>

namespace rendrix {

using classlib::ControlKind;

namespace {

constexpr int kPreviewButton = 3;

classlib::DialogTemplate SliderTemplate(int id, const char* caption,
                                        const std::vector<const char*>& labels,
                                        const std::vector<ColourSliderDialog::Pair>& pairs) {
    classlib::DialogTemplate t{id,
                               QString::fromUtf8(caption),
                               QStringLiteral("ＭＳ Ｐゴシック"),
                               9,
                               QSize(230, 40 + 22 * int(pairs.size())),
                               {}};
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        const int y = 10 + 22 * int(i);
        t.controls.push_back(
            {-1, ControlKind::Static, QString::fromUtf8(labels[i]), QRect(8, y + 2, 40, 8)});
        t.controls.push_back({pairs[i].slider, ControlKind::Slider, {}, QRect(50, y, 120, 14)});
        t.controls.push_back({pairs[i].edit, ControlKind::Edit, {}, QRect(176, y, 40, 12)});
    }
    const int y = 16 + 22 * int(pairs.size());
    t.controls.push_back(
        {classlib::IDOK, ControlKind::DefPushButton, QStringLiteral("OK"), QRect(44, y, 50, 14)});
    t.controls.push_back({classlib::IDCANCEL, ControlKind::PushButton, QStringLiteral("ｷｬﾝｾﾙ"),
                          QRect(98, y, 50, 14)});
    t.controls.push_back({kPreviewButton, ControlKind::PushButton, QStringLiteral("プレビュー(&P)"),
                          QRect(152, y, 64, 14)});
    return t;
}

const std::vector<ColourSliderDialog::Pair> kContrastPairs = {{1090, 1092, kBrightnessRange, 255},
                                                              {1091, 1093, kContrastRange, 127}};
const std::vector<ColourSliderDialog::Pair> kLuminosityPairs = {
    {1096, 1099, kHueRange, 180},
    {1097, 1098, kLightnessRange, 100},
    {1094, 1095, kSaturationRange, 100}};

} // namespace

ColourSliderDialog::ColourSliderDialog(const classlib::DialogTemplate& t, std::vector<Pair> pairs,
                                       const PictureBits& picture, const uint8_t* source,
                                       uint8_t* target, std::function<void()> repaint,
                                       QWidget* parent)
    : TemplateDialog(t, parent), values(pairs.size(), 0), picture_(picture), source_(source),
      target_(target), pairs_(std::move(pairs)), repaint_(std::move(repaint)) {}

bool ColourSliderDialog::OnInitDialog() {
    closing_ = false;
    for (std::size_t i = 0; i < pairs_.size(); ++i) {
        const Pair& p = pairs_[i];
        auto* slider = ItemAs<QSlider>(p.slider);
        slider->setRange(-p.range, p.range);
        slider->setTickInterval(p.tick);
        slider->setTickPosition(QSlider::TicksBelow);
        slider->setValue(0);
        SetItemInt(p.edit, 0);
        connect(slider, &QSlider::valueChanged, this, [this, i](int v) {
            values[i] = v;
            SetItemInt(pairs_[i].edit, v);
        });
        connect(ItemAs<QLineEdit>(p.edit), &QLineEdit::editingFinished, this, [this, i] {
            if (closing_)
                return;
            bool ok = false;
            const int v = GetItemInt(pairs_[i].edit, &ok);
            if (ok && v >= -pairs_[i].range && v <= pairs_[i].range) {
                values[i] = v;
                ItemAs<QSlider>(pairs_[i].slider)->setValue(v);
            } else {
                SetItemInt(pairs_[i].edit, values[i]);
            }
        });
    }
    OnCommandId(kPreviewButton, [this] { Preview(); });
    return true;
}

bool ColourSliderDialog::ReadFields() {
    for (std::size_t i = 0; i < pairs_.size(); ++i) {
        bool ok = false;
        const int v = GetItemInt(pairs_[i].edit, &ok);
        if (!ok || v < -pairs_[i].range || v > pairs_[i].range) {
            SetItemInt(pairs_[i].edit, values[i]);
            return false;
        }
        values[i] = v;
    }
    return true;
}

void ColourSliderDialog::Preview() {
    if (!ReadFields())
        return;
    Apply();
    if (repaint_)
        repaint_();
    if (auto* b = Item(kPreviewButton))
        b->setFocus();
}

void ColourSliderDialog::OnOK() {
    if (!ReadFields())
        return;
    Apply();
    EndDialog(classlib::IDOK);
}

void ColourSliderDialog::OnCancel() {
    closing_ = true;
    EndDialog(classlib::IDCANCEL);
}

CContrastDlg::CContrastDlg(const PictureBits& picture, const uint8_t* source, uint8_t* target,
                           std::function<void()> repaint, QWidget* parent)
    : ColourSliderDialog(
          SliderTemplate(IDD, "明るさ・コントラスト", {"明るさ", "コントラスト"}, kContrastPairs),
          kContrastPairs, picture, source, target, std::move(repaint), parent) {}

void CContrastDlg::Apply() {
    ApplyContrast(picture_, source_, target_, values[0], values[1]);
}

CLuminousityDlg::CLuminousityDlg(const PictureBits& picture, const uint8_t* source, uint8_t* target,
                                 std::function<void()> repaint, QWidget* parent)
    : ColourSliderDialog(
          SliderTemplate(IDD, "色相・明度・彩度", {"色相", "明度", "彩度"}, kLuminosityPairs),
          kLuminosityPairs, picture, source, target, std::move(repaint), parent) {}

void CLuminousityDlg::Apply() {
    ApplyHueLightnessSaturation(picture_, source_, target_, values[0], values[1], values[2]);
}

} // namespace rendrix
