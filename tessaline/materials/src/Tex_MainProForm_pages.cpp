// The texture settings dialog's pages beside the mapping: the special material values of every
// texture entry (transparency, refraction, mirror, specular brightness, highlight, emission) and
// the catalogue values of the texture file with its product page.
#include "materials/Tex_MainProForm.h"

#include "materials/KtbFile.h"
#include "parts/CurrentSelection.h"
#include "shell/FormEvents.h"
#include "shell/KxRegistClass.h"
#include "shell/QW_UTIL.h"
#include "shell/qw_main/input_checks.h"
#include "ui/QW_UICTL_layers.h"

#include "../../lighting/src/LightFormKit.h"

#include <kx3d/kx3d.h>
#include <kx3d/kx3d_texfiles.h>
#include <qtforms/rt_convert.h>
#include <qtforms/rt_format.h>
#include <qtforms/rt_trap.h>
#include <tlos/process.h>

#include <QComboBox>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

#include <cmath>

namespace tessaline::Tex_MainProForm {

namespace {
constexpr int16_t kPageTransparency = 1, kPageProduct = 2, kPageReflection = 3;
const char* const kPresetValues[] = {"1.00", "1.33", "1.52", "2.42"};
const QString kCrLf = QStringLiteral("\r\n");

int32_t Whole(const QLineEdit* box) {
    return static_cast<int32_t>(std::nearbyint(rt::Val(box->text())));
}
// A fraction kept in single precision as whole percent, rounded down. The fraction written for
// 45 % reads back as 0.449999988: the allowance keeps it 45, so a value shown and applied again
// does not creep down by one each time.
int32_t WholePercent(double fraction) {
    return static_cast<int32_t>(std::floor(fraction * 100.0 + 1e-4));
}
// The mean of a colour's three values in whole percent, rounded down.
int32_t GreyPercent(const float* rgb) {
    return WholePercent((double(rgb[0]) + rgb[1] + rgb[2]) / 3.0);
}
QString TwoDecimals(double v) {
    return rt::Format(v, QStringLiteral(".00"));
}
// The decimal text with thousands separated by commas.
QString Thousands(const QString& digits) {
    QString out = digits;
    const int start = out.startsWith(u'-') ? 1 : 0;
    for (int i = int(out.size()) - 3; i > start; i -= 3)
        out.insert(i, u',');
    return out;
}
} // namespace

// ---- engine records ----

SpecialMaterialValues ReadSpecialValues(int32_t texture) {
    SpecialMaterialValues v;
    int32_t kind = 0, reflect = 0;
    uint8_t opacity = 100;
    double refraction = 1.0;
    Kxi_GetTextureTransRefInfo(texture, &kind, &opacity, &refraction, &reflect);
    v.kind = kind;
    v.opacity = opacity;
    v.refraction = std::isnan(refraction) || refraction < 1.0 ? 1.0 : refraction;
    v.reflectance = reflect;
    float specular[3] = {}, emission[3] = {}, power = 0;
    Kxi_GetTextureSpecularEmission(texture, specular, emission, &power);
    v.brightness = GreyPercent(specular);
    v.highlight = WholePercent(power);
    v.emission = GreyPercent(emission);
    return v;
}

void WriteTransRef(int32_t texture, const SpecialMaterialValues& v) {
    Kxi_SetTextureTransRefInfo(texture, v.kind, v.opacity, v.refraction, v.reflectance);
}

void WriteSpecularEmission(int32_t texture, const SpecialMaterialValues& v) {
    const float s = static_cast<float>(v.brightness) / 100, e = static_cast<float>(v.emission) / 100;
    const float specular[3] = {s, s, s}, emission[3] = {e, e, e};
    Kxi_SetTextureSpecularEmission(texture, specular, emission,
                                   static_cast<float>(v.highlight) / 100);
}

int16_t GetRefractPresetIndex(const QString& text) {
    for (int16_t i = 0; i < 4; ++i)
        if (text == QLatin1String(kPresetValues[i]))
            return i;
    return 4;
}

QString ProductText(const TextureProductInfo& p) {
    const QString space = QString(QChar(0x3000));
    const std::pair<const char16_t*, QString> rows[] = {
        {u"メーカー名：", p.maker}, {u"名称：", p.name},   {u"型番：", p.modelNumber},
        {u"色：", p.colour},        {u"価格：", p.price + p.priceUnit},
        {u"サイズ：", p.size},      {u"備考：", p.remarks}};
    QStringList lines;
    for (const auto& [label, value] : rows)
        lines << QString::fromUtf16(label) << space + value;
    return lines.join(kCrLf);
}

QString ProductPageAddress(const QString& base, const TextureProductInfo& p, const QString& fileName) {
    // Only the blanks around the maker and the number go; a full-width space is part of them.
    return base + QStringLiteral("?maker=") + QW_UTIL::UrlEncode(EngineRegistry::TrimBlanks(p.maker)) +
           QStringLiteral("&number=") + QW_UTIL::UrlEncode(EngineRegistry::TrimBlanks(p.modelNumber)) +
           QStringLiteral("&pg=Tessaline_3d&pn=") +
           QW_UTIL::UrlEncode(QW_UTIL::RemoveExtension(QW_UTIL::GetFileNamePart(fileName)));
}

// ---- the pages ----

void Dialog::CreateSpecialPages() {
    const auto slider = [](QWidget* parent, const QString& name, int value) {
        auto* s = new QSlider(Qt::Horizontal, parent);
        s->setObjectName(name);
        s->setRange(0, 100);
        s->setValue(value);
        s->setPageStep(10);
        return s;
    };
    const auto edit = [](QWidget* parent, const QString& name, const QString& text) {
        auto* e = new QLineEdit(text, parent);
        e->setObjectName(name);
        e->setFixedWidth(56);
        return e;
    };
    const auto row = [](QGridLayout* g, int r, QLabel* label, QLineEdit* e, QWidget* tail) {
        label->setBuddy(e);
        g->addWidget(label, r, 0);
        g->addWidget(e, r, 1);
        if (tail)
            g->addWidget(tail, r, 2);
    };

    // "透明/鏡面"
    auto* trans = new QVBoxLayout(&TabFrame(kPageTransparency));
    auto* clear = new QGroupBox(QStringLiteral("透明"), &TabFrame(kPageTransparency));
    auto* cg = new QGridLayout(clear);
    TransText = edit(clear, QStringLiteral("TransText"), QStringLiteral("0"));
    TransSlider = slider(clear, QStringLiteral("TransSlider"), 0);
    row(cg, 0, new QLabel(QStringLiteral("透明度(&A):"), clear), TransText, TransSlider);
    RefractText = edit(clear, QStringLiteral("RefractText"), QStringLiteral("1.5"));
    RefractCombo = new QComboBox(clear);
    RefractCombo->setObjectName(QStringLiteral("RefractCombo"));
    RefractCombo->addItems({QStringLiteral("真空"), QStringLiteral("水"), QStringLiteral("ガラス"),
                            QStringLiteral("ダイヤモンド"), QStringLiteral("その他")});
    RefractCombo->setCurrentIndex(4);
    row(cg, 1, new QLabel(QStringLiteral("屈折率(&S):"), clear), RefractText, RefractCombo);
    trans->addWidget(clear);
    auto* mirror = new QGroupBox(QStringLiteral("鏡面体"), &TabFrame(kPageTransparency));
    auto* mg = new QGridLayout(mirror);
    ReflectText = edit(mirror, QStringLiteral("ReflectText"), QStringLiteral("0"));
    ReflectSlider = slider(mirror, QStringLiteral("ReflectSlider"), 0);
    row(mg, 0, new QLabel(QStringLiteral("反射率(&M):"), mirror), ReflectText, ReflectSlider);
    trans->addWidget(mirror);
    ReflectCommentLabel = new QLabel(&TabFrame(kPageTransparency));
    ReflectCommentLabel->setObjectName(QStringLiteral("ReflectCommentLabel"));
    trans->addWidget(ReflectCommentLabel);
    trans->addStretch(1);

    // "反射/発光"
    auto* refl = new QVBoxLayout(&TabFrame(kPageReflection));
    auto* shine = new QGroupBox(QStringLiteral("反射"), &TabFrame(kPageReflection));
    auto* sg = new QGridLayout(shine);
    ReflectOption.Add(0, new QRadioButton(QStringLiteral("標準(&D)"), shine));
    ReflectOption.Add(1, new QRadioButton(QStringLiteral("カスタム(&C)"), shine));
    sg->addWidget(&ReflectOption(0), 0, 0);
    sg->addWidget(&ReflectOption(1), 0, 1);
    const char16_t* captions[] = {u"明るさ(&E):", u"ﾊｲﾗｲﾄ(&H):"};
    const char* starts[] = {"20", "30"};
    for (int16_t i = 0; i < 2; ++i) {
        RefLabel.Add(i, new QLabel(QString::fromUtf16(captions[i]), shine));
        RefText.Add(i, edit(shine, QString(), QString::fromLatin1(starts[i])));
        RefSlider.Add(i, slider(shine, QString(), i == 0 ? 20 : 30));
        row(sg, 1 + i, &RefLabel(i), &RefText(i), &RefSlider(i));
    }
    auto* ends = new QGridLayout;
    ends->addWidget(new QLabel(QStringLiteral("鈍"), shine), 0, 0, Qt::AlignLeft);
    ends->addWidget(new QLabel(QStringLiteral("鋭"), shine), 0, 1, Qt::AlignRight);
    sg->addLayout(ends, 3, 2);
    refl->addWidget(shine);
    auto* glow = new QGridLayout;
    EmitText = edit(&TabFrame(kPageReflection), QStringLiteral("EmitText"), QStringLiteral("0"));
    EmitSlider = slider(&TabFrame(kPageReflection), QStringLiteral("EmitSlider"), 0);
    row(glow, 0, new QLabel(QStringLiteral("発光(&M):"), &TabFrame(kPageReflection)), EmitText,
        EmitSlider);
    refl->addLayout(glow);
    refl->addStretch(1);

    // "その他"
    auto* other = new QVBoxLayout(&TabFrame(kPageProduct));
    AttrList = new QPlainTextEdit(&TabFrame(kPageProduct));
    AttrList->setObjectName(QStringLiteral("AttrList"));
    AttrList->setReadOnly(true);
    other->addWidget(AttrList, 1);
    GoCGICmd = new QPushButton(QStringLiteral("製品情報ページを開く(&O)..."), &TabFrame(kPageProduct));
    GoCGICmd->setObjectName(QStringLiteral("GoCGICmd"));
    other->addWidget(GoCGICmd, 0, Qt::AlignLeft);

    const auto on = EventConnector(this);
    const std::pair<QLineEdit*, QSlider*> pairs[] = {{TransText, TransSlider},
                                                     {ReflectText, ReflectSlider},
                                                     {&RefText(0), &RefSlider(0)},
                                                     {&RefText(1), &RefSlider(1)},
                                                     {EmitText, EmitSlider}};
    for (const auto& [box, bar] : pairs) {
        QLineEdit* b = box;
        on(bar, &QSlider::valueChanged, "Tex_MainProForm.Slider_Change", [this, b](int v) {
            if (settingSlider_)
                return;
            b->setText(QString::number(v));
            EnableEdits();
        });
        lightkit::OnLeave(b, QStringLiteral("Tex_MainProForm.Text_LostFocus"),
                          [this, b] { CheckSpecialField(b); });
    }
    lightkit::OnLeave(RefractText, QStringLiteral("Tex_MainProForm.RefractText_LostFocus"),
                      [this] { CheckSpecialField(RefractText); });
    on(RefractCombo, qOverload<int>(&QComboBox::activated), "Tex_MainProForm.RefractCombo_Click",
       [this](int) { RefractCombo_Click(); });
    for (int16_t i = 0; i < 2; ++i)
        on(&ReflectOption(i), &QRadioButton::clicked, "Tex_MainProForm.ReflectOption_Click",
           [this, i](bool) { ReflectOption_Click(i); });
    on(GoCGICmd, &QPushButton::clicked, "Tex_MainProForm.GoCGICmd_Click", [this] { GoCGICmd_Click(); });
    // A tab chosen by the keys or the wheel shows its page as a clicked one does.
    on(MainTabStrip, &QTabBar::currentChanged, "Tex_MainProForm.MainTabStrip_Click", [this](int tab) {
        if (tab >= 0)
            ShowPage(static_cast<int16_t>(MainTabStrip->tabData(tab).toInt()));
    });
}

void Dialog::ShowPage(int16_t n) {
    if (!TabFrame.Exists(n))
        return;
    for (int16_t i : TabFrame.Indexes())
        TabFrame(i).setEnabled(i == n);
    TabFrames->setCurrentWidget(&TabFrame(n));
    for (int tab = 0; tab < MainTabStrip->count(); ++tab)
        if (MainTabStrip->tabData(tab).toInt() == n && MainTabStrip->currentIndex() != tab) {
            const QSignalBlocker quiet(MainTabStrip);
            MainTabStrip->setCurrentIndex(tab);
        }
}

void Dialog::SetSlider(QSlider* slider, int value) {
    settingSlider_ = true;
    slider->setValue(value);
    settingSlider_ = false;
}

bool Dialog::CheckSpecialField(QLineEdit* box) {
    if (closing_)
        return true;
    uint32_t owner = 0;
    if (box == RefractText) {
        float previous = 1.0f, minimum = 1.0f, maximum = 10.0f;
        QString format = QStringLiteral(".00");
        const float v = QW_MAIN::CheckSingleInput(*box, previous, minimum, maximum, format, owner);
        const bool ok = QW_MAIN::GetInputCheckResult() >= 0;
        box->setText(TwoDecimals(v));
        const QSignalBlocker quiet(RefractCombo);
        RefractCombo->setCurrentIndex(GetRefractPresetIndex(box->text()));
        EnableEdits();
        return ok;
    }
    EnableEdits();
    int32_t previous = 0, minimum = 0, maximum = 100;
    const int32_t v = QW_MAIN::CheckLongInput(*box, previous, minimum, maximum, owner);
    const bool ok = QW_MAIN::GetInputCheckResult() >= 0;
    QSlider* bar = box == TransText      ? TransSlider
                   : box == ReflectText  ? ReflectSlider
                   : box == EmitText     ? EmitSlider
                   : box == &RefText(0)  ? &RefSlider(0)
                   : box == &RefText(1)  ? &RefSlider(1)
                                         : nullptr;
    if (bar && box->text() != QString::number(bar->value()))
        SetSlider(bar, std::clamp(v, 0, 100));
    return ok;
}

void Dialog::RefractCombo_Click() {
    const int i = RefractCombo->currentIndex();
    if (i < 0 || i > 3)
        return;
    const QString value = QString::fromLatin1(kPresetValues[i]);
    if (RefractText->text() != value)
        RefractText->setText(value);
    EnableEdits();
}

void Dialog::ReflectOption_Click(int16_t index) {
    ReflectOption(index).setChecked(true);
    ReflectOption(index == 0 ? 1 : 0).setChecked(false);
    const bool custom = index == 1;
    for (int16_t i = 0; i < 2; ++i)
        for (QWidget* w : std::initializer_list<QWidget*>{&RefLabel(i), &RefSlider(i), &RefText(i)})
            w->setEnabled(custom);
    if (custom)
        return;
    if (rt::Val(RefText(0).text()) != 20 || rt::Val(RefText(1).text()) != 30) {
        RefText(0).setText(QStringLiteral("20"));
        CheckSpecialField(&RefText(0));
        RefText(1).setText(QStringLiteral("30"));
        CheckSpecialField(&RefText(1));
    }
}

void Dialog::UpdateReflectOption() {
    const bool standard = rt::Val(RefText(0).text()) == 20 && rt::Val(RefText(1).text()) == 30;
    ReflectOption_Click(standard ? 0 : 1);
}

void Dialog::ShowTransRefValues(int entry) {
    if (entry < 0 || entry >= int(special_.size()))
        return;
    const SpecialMaterialValues& v = special_[size_t(entry)];
    // An opacity outside 0 to 100 is shown at the slider's end.
    SetSlider(TransSlider, std::clamp(100 - v.opacity, 0, 100));
    TransText->setText(QString::number(TransSlider->value()));
    RefractText->setText(TwoDecimals(v.refraction));
    {
        const QSignalBlocker quiet(RefractCombo);
        RefractCombo->setCurrentIndex(GetRefractPresetIndex(RefractText->text()));
    }
    SetSlider(ReflectSlider, std::clamp(v.reflectance, 0, 100));
    ReflectText->setText(QString::number(ReflectSlider->value()));
}

void Dialog::ShowSpecularValues() {
    if (entry_ < 0 || entry_ >= int(special_.size()))
        return;
    const SpecialMaterialValues& v = special_[size_t(entry_)];
    RefText(0).setText(QString::number(v.brightness));
    CheckSpecialField(&RefText(0));
    RefText(1).setText(QString::number(v.highlight));
    CheckSpecialField(&RefText(1));
    UpdateReflectOption();
    EmitText->setText(QString::number(v.emission));
    CheckSpecialField(EmitText);
}

void Dialog::StoreSpecialValues() {
    if (entry_ < 0 || entry_ >= int(special_.size()))
        return;
    SpecialMaterialValues& v = special_[size_t(entry_)];
    v.opacity = 100 - Whole(TransText);
    v.refraction = rt::Val(RefractText->text());
    v.reflectance = Whole(ReflectText);
    v.kind = v.reflectance > 0 ? 2 : 1;
    v.brightness = Whole(&RefText(0));
    v.highlight = Whole(&RefText(1));
    v.emission = Whole(EmitText);
}

std::vector<int32_t> Dialog::EntryTextures() const {
    std::vector<int32_t> out;
    const CurrentSelectionState& s = CurrentSelection();
    if (!ShapeTarget())
        return out;
    for (int i = 0; i < int(special_.size()); ++i)
        out.push_back(i == 0 ? Kxi_GetShapeTexture(s.ShapeModel, s.ShapeNumber)
                             : Kxi_GetPrimitiveTexture(s.ShapeModel, s.ShapeNumber, i - 1));
    return out;
}

void Dialog::ApplyTransRef() {
    StoreSpecialValues();
    const std::vector<int32_t> textures = EntryTextures();
    for (size_t i = 0; i < textures.size(); ++i)
        if (textures[i] != -1)
            WriteTransRef(textures[i], special_[i]);
}

void Dialog::ApplySpecularEmission() {
    StoreSpecialValues();
    const std::vector<int32_t> textures = EntryTextures();
    for (size_t i = 0; i < textures.size(); ++i)
        if (textures[i] != -1)
            WriteSpecularEmission(textures[i], special_[i]);
}

void Dialog::RestoreOpeningSpecialValues() {
    // The texture records are not part of the shape's backup: their values go back one by one.
    for (size_t i = 0; i < textures_.size() && i < specialBackup_.size(); ++i)
        if (textures_[i] >= 0) {
            WriteTransRef(textures_[i], specialBackup_[i]);
            WriteSpecularEmission(textures_[i], specialBackup_[i]);
        }
}

bool Dialog::CheckSpecialFields() {
    for (QLineEdit* box : {TransText, RefractText, ReflectText, &RefText(0), &RefText(1), EmitText}) {
        // A field counts as disabled when it was disabled itself, not for lying on a page that is
        // not in front; its page comes to the front to take the focus.
        if (CheckSpecialField(box) || box->testAttribute(Qt::WA_ForceDisabled))
            continue;
        for (int16_t i : TabFrame.Indexes())
            if (TabFrame(i).isAncestorOf(box))
                ShowPage(i);
        box->setFocus();
        return false;
    }
    return true;
}

void Dialog::TakeFileSpecialValues(const QString& path, int32_t kind) {
    const QByteArray native = QFile::encodeName(path);
    if (kind == 2) {
        int32_t reflectKind = 0, transparency = 0, reflect = 0;
        float refraction = 1.0f;
        Mci_KTBGetRefInfoFromFile(native.constData(), &reflectKind, &transparency, &refraction,
                                  &reflect);
        TransText->setText(QString::number(transparency));
        RefractText->setText(QString::number(double(refraction)));
        ReflectText->setText(QString::number(reflect));
    } else {
        TransText->setText(QStringLiteral("0"));
        RefractText->setText(QStringLiteral("1"));
        ReflectText->setText(QStringLiteral("0"));
    }
    float specular[3] = {}, emission[3] = {}, power = 0;
    if (Mci_KTBGetSpecularInfoFromFile(native.constData(), specular, emission, &power) == 0) {
        RefText(0).setText(QString::number(GreyPercent(specular)));
        RefText(1).setText(QString::number(WholePercent(power)));
        EmitText->setText(QString::number(GreyPercent(emission)));
    } else {
        RefText(0).setText(QStringLiteral("20"));
        RefText(1).setText(QStringLiteral("30"));
        EmitText->setText(QStringLiteral("0"));
    }
    for (QLineEdit* box : {TransText, RefractText, ReflectText, &RefText(0), &RefText(1), EmitText})
        CheckSpecialField(box);
    UpdateReflectOption();
}

// ---- product information ----

void Dialog::ReadProductAttribute(intptr_t handle, const char* key, QString& target, bool asNumber,
                                  bool append) {
    QString value;
    if (asNumber) {
        int32_t n = 0;
        Kxi_KTBGetAttributeLong(handle, key, &n);
        value = QString::number(n);
    } else {
        char text[1024] = {};
        Kxi_KTBGetAttributeData(handle, key, text);
        value = QString::fromUtf8(text, int(strnlen(text, sizeof text)));
    }
    if (append && !target.isEmpty()) {
        if (!value.isEmpty())
            target += u' ' + value;
        return;
    }
    target = value;
}

void Dialog::ShowProductInfo(const QString& path) {
    TextureProductInfo& p = product;
    p.ClearKeepingUnit();
    if (!path.isEmpty()) {
        const KtbFile file(path);
        if (file.IsOpen()) {
            const intptr_t h = file.Handle();
            ReadProductAttribute(h, "メーカー名", p.maker, false, false);
            ReadProductAttribute(h, "シリーズ", p.name, false, false);
            ReadProductAttribute(h, "品名", p.name, false, true);
            ReadProductAttribute(h, "型番", p.modelNumber, false, false);
            ReadProductAttribute(h, "色", p.colour, false, false);
            ReadProductAttribute(h, "金額", p.price, true, false);
            ReadProductAttribute(h, "価格単位", p.priceUnit, false, false);
            if (p.priceUnit.isEmpty())
                p.priceUnit = QStringLiteral("円");
            p.price = p.price == QLatin1String("0") ? QString() : Thousands(p.price);
            QString d, t, w;
            ReadProductAttribute(h, "サイズD", d, false, false);
            if (!d.isEmpty())
                p.size = QStringLiteral("厚さ") + d + u'×';
            ReadProductAttribute(h, "サイズT", t, false, false);
            if (!t.isEmpty())
                p.size += QStringLiteral("縦") + t + u'×';
            ReadProductAttribute(h, "サイズW", w, false, false);
            if (!w.isEmpty())
                p.size += QStringLiteral("横") + w;
            ReadProductAttribute(h, "特徴", p.remarks, false, false);
            ReadProductAttribute(h, "材質", p.remarks, false, true);
            ReadProductAttribute(h, "備考", p.remarks, false, true);
        }
        RemoveCmd->setEnabled(true);
    } else {
        RemoveCmd->setEnabled(false);
    }
    GoCGICmd->setEnabled(!p.maker.isEmpty());
    // The box shows CR LF as one line end.
    AttrList->setPlainText(ProductText(p).replace(kCrLf, QStringLiteral("\n")));
}

void Dialog::GoCGICmd_Click() {
    if (product.maker.isEmpty())
        return;
    const QString address =
        ProductPageAddress(QW_UICTL::GetProductPageBase(), product, filenameText->text());
    platform::ShellExecuteOpen(address.toStdString());
}

} // namespace tessaline::Tex_MainProForm
