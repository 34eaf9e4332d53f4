/*
 * Runs the stereo page as a modal form around one shared state. Execute shows the page, and
 * Form_Load fills the state from the registry section, sets the pictures and places the sliders.
 * Next and Back copy the slider choices into the state, from which Execute hands parallax and
 * depth to the caller before unloading the page. The sliders hold positions while the state holds
 * list values, and AtPosition and ToPosition translate between them using each slider's current
 * minimum.
 */
#include "fullscreen/DispModeSetting3D.h"

#include "fullscreen/FullScreenSettings.h"
#include "fullscreen/OtherDpiLayout.h"

#include "shell/KxRegistClass.h"
#include "shell/qw_main/pictures.h"
#include "view/ViewState.h"

#include <qtforms/rt_trap.h>

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace tessaline {

namespace {
// No separator is added after ProgramDir(), so it has to end with one.
QString Bitmap(const char* file) {
    return KxRegist().ProgramDir() + QStringLiteral("bitmap/") + QString::fromLatin1(file);
}

// A list the registry sizes: at least one entry, and no more than a slider can sensibly hold.
int32_t ListSize(int32_t n) { return std::clamp(n, 1, 100); }

// A number written as text, to the nearest whole number (halves to even); a text that is no
// number counts as 0.
int32_t TextToInt(const std::string& text) {
    bool ok = false;
    const double v = QString::fromStdString(text).trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return 0;
    // Clamping happens while the number is still a double, because casting one outside the int32_t
    // range is undefined. "2.5" gives 2 and "1e12" gives 2147483647.
    return static_cast<int32_t>(std::clamp(std::nearbyint(v), -2147483648.0, 2147483647.0));
}
} // namespace

// The stereoscopic page's values, kept while the program runs.
struct StereoscopeValues {
    StereoscopeValues() { DispModeSetting3D::SetDefaults(state); }
    DispModeSetting3D::State state;
};

DispModeSetting3D::State& DispModeSetting3D::state() {
    return Made(View().Stereoscope).state;
}

DispModeSetting3D::DispModeSetting3D() : Form(QStringLiteral("DispModeSetting3D")) {}

void DispModeSetting3D::SetParallax(int32_t value) { state().parallax = std::clamp(value, 0, 300); }

int32_t DispModeSetting3D::AtPosition(const std::vector<int32_t>& list, int32_t minimum,
                                      int32_t position) {
    if (list.empty())
        return 0;
    // The subtraction is done in 64 bits so that it cannot overflow, and a position off either end
    // takes the nearest entry. With 55, 65, 75 and minimum -1, position 0 is index 1 and gives 65,
    // while position 5 is cut to index 2 and gives 75.
    const int64_t i = std::clamp<int64_t>(int64_t(position) - minimum, 0, int64_t(list.size()) - 1);
    return list[size_t(i)];
}

int32_t DispModeSetting3D::ToPosition(const std::vector<int32_t>& list, int32_t minimum,
                                      int32_t value) {
    int32_t index = 0;
    // Searches backwards, leaving out the last entry, for one below the value and takes the entry
    // after it. In an ascending list that is the first entry not below the value, or the last one
    // if all are smaller. With 55, 65, 75 and minimum -1, value 60 stops at 55 and gives position
    // 0 (65), and 100 gives position 1 (75). An empty or one-entry list gives the minimum.
    for (int32_t i = int32_t(list.size()) - 2; i >= 0; --i)
        if (list[size_t(i)] < value) {
            index = i + 1;
            break;
        }
    return minimum + index;
}

int32_t DispModeSetting3D::ParallaxAtPosition(int32_t position) const {
    return AtPosition(state().parallaxList, ParallaxSlider->minimum(), position);
}

int32_t DispModeSetting3D::DepthAtPosition(int32_t position) const {
    return AtPosition(state().depthList, DepthSlider->minimum(), position);
}

int32_t DispModeSetting3D::ParallaxToPosition(int32_t value) const {
    return ToPosition(state().parallaxList, ParallaxSlider->minimum(), value);
}

int32_t DispModeSetting3D::DepthToPosition(int32_t value) const {
    return ToPosition(state().depthList, DepthSlider->minimum(), value);
}

void DispModeSetting3D::CreateControls() {
    setWindowTitle(QStringLiteral("フルスクリーン表示／３Ｄテレビ出力"));
    auto* layout = new QVBoxLayout(this);
    TitleImage = new QLabel(this);
    TitleImage->setObjectName(QStringLiteral("TitleImage"));
    layout->addWidget(TitleImage);

    auto* mode = ModeFrame.Add(0, new QGroupBox(QStringLiteral("３Ｄモード立体視設定"), this));
    auto* grid = new QGridLayout(mode);
    // Builds one slider block over two grid rows: the caption spans both, the slider is in the
    // first, and three scale labels are in the second. firstLabel is the first of three
    // consecutive SliderLabel indexes, so the two calls use 0 and 3.
    auto slider = [&](const char* name, int row, const QString& caption, QLabel*& label,
                      int16_t firstLabel, const char* const ends[3]) {
        label = new QLabel(caption, mode);
        label->setObjectName(QString::fromLatin1(name).replace(QStringLiteral("Slider"), QStringLiteral("Label")));
        grid->addWidget(label, row, 0, 2, 1);
        auto* s = new QSlider(Qt::Horizontal, mode);
        s->setObjectName(QString::fromLatin1(name));
        // Qt's default page step of 10 would jump across the whole of these short ranges.
        s->setPageStep(1);
        s->setTickPosition(QSlider::TicksBelow);
        grid->addWidget(s, row, 1, 1, 3);
        for (int16_t k = 0; k < 3; ++k) {
            auto* l = SliderLabel.Add(int16_t(firstLabel + k), new QLabel(QString::fromLatin1(ends[k]), mode));
            l->setAlignment(k == 0 ? Qt::AlignLeft : k == 1 ? Qt::AlignHCenter : Qt::AlignRight);
            grid->addWidget(l, row + 1, 1 + k);
        }
        return s;
    };
    const char* const parallaxEnds[3] = {"-1", "0", "+1"};
    const char* const depthEnds[3] = {"-2", "0", "+2"};
    ParallaxSlider = slider("ParallaxSlider", 0, QStringLiteral("視差"), ParaLabel, 0, parallaxEnds);
    // The helper derived the name "ParallaxLabel" from the slider's name; it is replaced here to
    // match the member.
    ParaLabel->setObjectName(QStringLiteral("ParaLabel"));
    DepthSlider = slider("DepthSlider", 2, QStringLiteral("奥行"), DepthLabel, 3, depthEnds);
    // The designed ranges; an installation's lists replace them while the page is loaded.
    ParallaxSlider->setRange(-1, 1);
    // Five positions for the five default depths: -2 selects 0, 0 selects 4 and 2 selects 8.
    DepthSlider->setRange(-2, 2);
    const char16_t* const side[] = {u"好みに合わせて立体感", u"を調節できます。", u"お子様や目幅の狭い方",
                                    u"は[視差]を小さくし、焦点", u"が合わない方は[奥行]を",
                                    u"調節してご利用ください。"};
    auto* notes = new QVBoxLayout;
    for (int16_t k = 0; k < 6; ++k)
        notes->addWidget(NoteLabel.Add(int16_t(5 + k), new QLabel(QString::fromUtf16(side[k]), mode)));
    grid->addLayout(notes, 0, 4, 4, 1);
    layout->addWidget(mode);

    auto* caution = ModeFrame.Add(1, new QGroupBox(QStringLiteral("３Ｄモードご利用に関する注意"), this));
    auto* lines = new QVBoxLayout(caution);
    // The array order is the reading order on the page, while the number in each pair is the
    // NoteLabel index; indexes 5 to 10 belong to the side notes above.
    const std::pair<int16_t, const char16_t*> order[] = {
        {0, u"■ ３Ｄ立体視の見え方には、個人差があります。"},
        {3, u"また、まれに体調不良が引き起こされることがあります。"},
        {1, u"■ ３Ｄ映像が苦手な方、体調がすぐれない方、長時間ご利用の"},
        {4, u"方は、通常のフルスクリーン表示をご利用ください。"},
        {2, u"■ お子様のご利用には、保護者が十分にお気をつけください。"}};
    for (const auto& [index, text] : order)
        lines->addWidget(NoteLabel.Add(index, new QLabel(QString::fromUtf16(text), caution)));
    NoteImage = new QLabel(caution);
    NoteImage->setObjectName(QStringLiteral("NoteImage"));
    lines->addWidget(NoteImage);
    layout->addWidget(caution);

    // This hidden box carries the stereoscope mode through a showing: ShowSettings checks it for
    // mode 2, and ReadSettings turns it back into 2 or 1.
    TestCheck = new QCheckBox(QStringLiteral("3DVision"), this);
    TestCheck->setObjectName(QStringLiteral("TestCheck"));
    TestCheck->setVisible(false);
    TestCheck->setEnabled(false);
    SaveRegCheck = new QCheckBox(QStringLiteral("設定を保存する"), this);
    SaveRegCheck->setObjectName(QStringLiteral("SaveRegCheck"));
    SaveRegCheck->setVisible(false);
    // Hidden but checked, so SaveSettings writes unless code clears the box.
    SaveRegCheck->setChecked(true);

    auto* buttons = new QHBoxLayout;
    BackButton = new QPushButton(QStringLiteral("<< 戻る"), this);
    BackButton->setObjectName(QStringLiteral("BackButton"));
    NextButton = new QPushButton(QStringLiteral("次へ >>"), this);
    NextButton->setObjectName(QStringLiteral("NextButton"));
    CancelButton = new QPushButton(QStringLiteral("キャンセル"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    buttons->addStretch();
    buttons->addWidget(BackButton);
    buttons->addWidget(NextButton);
    buttons->addWidget(CancelButton);
    layout->addLayout(buttons);
    SetDefaultButton(NextButton);
    SetCancelButton(CancelButton);
    rt::Connect(NextButton, &QPushButton::clicked, this, QStringLiteral("DispModeSetting3D.NextButton_Click"),
                [this] { NextButton_Click(); });
    rt::Connect(BackButton, &QPushButton::clicked, this, QStringLiteral("DispModeSetting3D.BackButton_Click"),
                [this] { BackButton_Click(); });
    rt::Connect(CancelButton, &QPushButton::clicked, this,
                QStringLiteral("DispModeSetting3D.CancelButton_Click"), [this] { CancelButton_Click(); });
}

void DispModeSetting3D::Form_Load() {
    // Loading comes first because it can change the lists and the slider ranges that ShowSettings
    // needs to place the sliders.
    LoadSettings();
    LayoutDialog();
    ShowSettings();
}

void DispModeSetting3D::LoadSettings() {
    State& s = state();
    const int32_t key = FullScreenSettings::Open();
    if (key == 0)
        return;
    using FullScreenSettings::ReadLong;
    s.loadLists = ReadLong(key, "LoadDefaultValue", 0) == 1;
    if (s.loadLists) {
        const int32_t np = ListSize(ReadLong(key, "ParallaxValueNum", 3));
        // Entries already in the list survive the resize and serve as the fallbacks below; added
        // ones fall back to 0. Growing 55, 65, 75 to five entries gives the fallbacks 55, 65, 75,
        // 0, 0.
        s.parallaxList.resize(size_t(np), 0);
        for (int32_t k = 1; k <= np; ++k) {
            const std::string name = "ParallaxValue" + std::to_string(k);
            s.parallaxList[size_t(k - 1)] = ReadLong(key, name.c_str(), s.parallaxList[size_t(k - 1)]);
        }
        ParallaxSlider->setRange(1, np);
        const int32_t nd = ListSize(ReadLong(key, "DepthValueNum", 5));
        s.depthList.resize(size_t(nd), 0);
        for (int32_t k = 1; k <= nd; ++k) {
            const std::string name = "DepthValue" + std::to_string(k);
            s.depthList[size_t(k - 1)] = TextToInt(FullScreenSettings::ReadText(
                key, name.c_str(), std::to_string(s.depthList[size_t(k - 1)])));
        }
        DepthSlider->setRange(1, nd);
    }
    // The ranges must be final here, since the stored index counts from the slider's minimum. The
    // fallback 0 means the middle entry in the designed range of -1 to 1, but in a range starting
    // at 1 it is cut to the first entry.
    s.parallax = ParallaxAtPosition(ReadLong(key, "ParallaxIndex", 0));
    s.depth = DepthAtPosition(ReadLong(key, "DepthIndex", 0));
    FullScreenSettings::Close(key);
}

void DispModeSetting3D::LayoutDialog() {
    FullScreenPages::LayOutForOtherDpi(*this, {&ModeFrame(0), &ModeFrame(1)});
    TitleImage->setPixmap(QW_MAIN::LoadPictureIfExists(Bitmap("3dtv02.bmp")));
    NoteImage->setPixmap(QW_MAIN::LoadPictureIfExists(Bitmap("3dtv02_01.bmp")));
}

void DispModeSetting3D::ShowSettings() {
    const State& s = state();
    TestCheck->setChecked(s.stereoscopeMode == 2);
    // A value that is not in its list moves the slider to a neighbouring entry, as ToPosition
    // describes.
    ParallaxSlider->setValue(ParallaxToPosition(s.parallax));
    DepthSlider->setValue(DepthToPosition(s.depth));
}

void DispModeSetting3D::ReadSettings() {
    State& s = state();
    s.stereoscopeMode = TestCheck->isChecked() ? 2 : 1;
    s.parallax = ParallaxAtPosition(ParallaxSlider->value());
    s.depth = DepthAtPosition(DepthSlider->value());
}

void DispModeSetting3D::SaveSettings() {
    if (!SaveRegCheck->isChecked())
        return;
    const int32_t key = FullScreenSettings::Open();
    if (key == 0)
        return;
    // Positions are stored, not list values, so the same number selects a different entry once the
    // range starts elsewhere.
    FullScreenSettings::WriteLong(key, "ParallaxIndex", ParallaxSlider->value());
    FullScreenSettings::WriteLong(key, "DepthIndex", DepthSlider->value());
    FullScreenSettings::Close(key);
}

void DispModeSetting3D::NextButton_Click() {
    result_ = 3;
    ReadSettings();
    hide();
}

void DispModeSetting3D::BackButton_Click() {
    result_ = 2;
    ReadSettings();
    hide();
}

void DispModeSetting3D::CancelButton_Click() {
    // ReadSettings is left out on purpose of the result: slider moves do not reach the state,
    // which keeps the loaded values.
    result_ = 0;
    hide();
}

void DispModeSetting3D::Form_QueryUnload(int16_t& Cancel, int16_t UnloadMode) {
    if (UnloadMode == vbFormControlMenu) {
        CancelButton_Click();
        // The close is refused and the page only hidden, leaving the unloading to Execute.
        Cancel = 1;
    }
}

int32_t DispModeSetting3D::Execute(QWidget* owner, int32_t& nParallax, int32_t& nDepth) {
    DispModeSetting3D& f = Instance();
    // The instance is shared, so a result from an earlier showing is cleared first.
    f.result_ = 0;
    f.ShowModal(owner);
    nParallax = state().parallax;
    nDepth = state().depth;
    // The slider positions and result_ are taken from the page before Unload, so nothing here
    // relies on its controls afterwards.
    f.SaveSettings();
    const int32_t result = f.result_;
    f.Unload();
    return result;
}

} // namespace tessaline

// StereoscopeValues is defined only in this source file, so its deleter has to be here too: delete
// needs the complete type to run the destructor that frees the lists.
template <>
void tessaline::StateDeleter<tessaline::StereoscopeValues>::operator()(
    tessaline::StereoscopeValues* p) const {
    delete p;
}
