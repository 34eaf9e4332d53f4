/*
 * Runs the three windows of the interior diagnosis: a guide that can be switched off, a chooser of
 * the family profile, and a result window fed by the command channel. Their Execute methods show
 * the form modally and hand back the result_ left by the button handlers or by a failure. The
 * guide's flag and the chosen name outlive the windows through the small registry helpers at the
 * top. The result window is a chain of answers: loading sends the parts command, its answer sends
 * the interior check, and that second answer brings the picture and the text.
 */
#include "app/Diag_IC.h"

#include "channel/CommandForm_checks.h"
#include "materials/FamilyCombos.h"
#include "shell/KxArray.h"
#include "shell/KxRegistClass.h"
#include "shell/PreferenceDB.h"
#include "shell/QW_UTIL_reg.h"
#include "shell/ShellState.h"
#include "shell/qw_main/settings.h"

#include <kx3d/kx3d.h>
#include <qtforms/ListIndex.h>
#include <qtforms/PictureBox.h>
#include <qtforms/rt_trap.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <array>
#include <cmath>

namespace tessaline {

namespace {

const QString kCaption = QStringLiteral("インテリア診断");
const QColor kBackground(240, 240, 240);

// A value that is missing or can't be read comes back as 0, so callers can't tell it from a stored
// 0. The key is closed on both paths.
int32_t ReadLong(const char* subkey, const char* name) {
    Kxi_RegSetDefaultRoot(1);
    const int32_t key = Kxi_RegOpenKey(subkey);
    int32_t v = 0;
    if (Kxi_RegCheckValue(key, name) != 0 || Kxi_RegGetValueLong(key, name, &v) != 0)
        v = 0;
    Kxi_RegCloseKey(key);
    return v;
}

void WriteLong(const char* subkey, const char* name, int32_t value) {
    Kxi_RegSetDefaultRoot(1);
    const int32_t key = Kxi_RegOpenKey(subkey);
    Kxi_RegSetValueLong(key, name, value);
    Kxi_RegCloseKey(key);
}

QString SelectedFamily() {
    Kxi_RegSetDefaultRoot(1);
    const int32_t key = Kxi_RegOpenKey("Others");
    const QString v = QW_UTIL::GetRegString(key, QStringLiteral("SelectedFamily"), QString(), false);
    Kxi_RegCloseKey(key);
    return v;
}

void SetSelectedFamily(const QString& name) {
    Kxi_RegSetDefaultRoot(1);
    const int32_t key = Kxi_RegOpenKey("Others");
    // The temporary from toUtf8() lives until the end of this statement, so the pointer is valid
    // for the whole call but must not be kept in a variable.
    Kxi_RegSetValueString(key, "SelectedFamily", name.toUtf8().constData());
    Kxi_RegCloseKey(key);
}

void Paint(QWidget& w) {
    w.setAutoFillBackground(true);
    QPalette p = w.palette();
    p.setColor(QPalette::Window, kBackground);
    w.setPalette(p);
}

// The row the title picture stands in: the picture itself is placed by PlaceTitle, not by the
// form's layout.
void AddTitleRow(QWidget& form, QBoxLayout& layout, QLabel& image) {
    auto* row = new QWidget(&form);
    // PlaceTitle looks the row up by this name; the two strings must stay the same, or the title
    // gets no room in the layout.
    row->setObjectName(QStringLiteral("TitleRow"));
    // Height 0 until PlaceTitle has a picture, so a missing bitmap leaves no gap for the row.
    row->setFixedHeight(0);
    layout.addWidget(row);
    // The row is created after the picture's label and would otherwise be stacked above it.
    image.raise();
}

// The title picture of the program folder's "bitmap", centred over the form less 2 pixels.
void PlaceTitle(QWidget& form, QLabel& image, const char* file) {
    const QString path = QDir(KxRegist().ProgramDir()).filePath(QStringLiteral("bitmap/") +
                                                                 QLatin1String(file));
    const QPixmap picture(path);
    if (picture.isNull())
        return; // a missing title leaves the picture empty
    image.setPixmap(picture);
    image.resize(picture.size());
    if (auto* row = form.findChild<QWidget*>(QStringLiteral("TitleRow"))) {
        // The row takes the picture's size before adjustSize, so the form grows to hold the title,
        // and the form's width is read only after that.
        row->setFixedHeight(picture.height());
        row->setMinimumWidth(picture.width());
    }
    form.adjustSize();
    // nearbyint rounds halves to the even number in the default rounding mode: a form of 405 and a
    // picture of 300 give 52.5, so 52 and a left of 50; a form of 407 gives 53.5, so 54 and a left
    // of 52.
    const int left =
        static_cast<int>(std::nearbyint((form.width() - picture.width()) / 2.0)) - 2;
    // The title row is the first item of the layout, so the top margin is where it starts and the
    // picture lands on it.
    const int top = form.layout() ? form.layout()->contentsMargins().top() : 0;
    image.move(left, top);
}

// Stops at the first zero byte or at the capacity, whichever comes first, so a buffer filled to
// its last byte without a terminator is not read past its end.
std::string Utf8(const char* buffer, std::size_t capacity) {
    return std::string(buffer, strnlen(buffer, capacity));
}

// An empty string stands for "no texture", both for a negative index and for a failed lookup;
// GatherTextures relies on that to choose its fallback.
QString TextureFile(int32_t texture) {
    if (texture < 0)
        return QString();
    std::array<char, 1024> path{};
    if (Kxi_GetTextureFilename(texture, path.data()) != 0)
        return QString();
    return QString::fromStdString(Utf8(path.data(), path.size()));
}

} // namespace

// Takes a form in any of three states. One that never loaded, such as a guide whose Execute
// returned kNotShown, is deleted here; one still loaded is unloaded; one already unloaded is not
// touched again. Callers should read what they need from the form before this call.
void ReleaseDiagForm(DiagForm* form) {
    if (!form)
        return;
    if (!form->WasLoaded())
        delete form;
    else if (form->Loaded())
        form->Unload();
}

// ---- the guide -------------------------------------------------------------------------------

Diag_ICGuide::Diag_ICGuide() : DiagForm(QStringLiteral("Diag_ICGuide")) {
    // Any stored number other than 1 counts as 0, so the guide is shown unless it was explicitly
    // switched off.
    noMoreShow_ = ReadLong("Environment", "ICDiagGuideNoMoreShow") == 1 ? 1 : 0;
}

void Diag_ICGuide::CreateControls() {
    setWindowTitle(kCaption);
    auto* layout = new QVBoxLayout(this);
    for (const char16_t* line : {u"このウィンドウの[OK]ボタンを押したのち、",
                                 u"インテリアコーディネート診断を行う部屋を", u"クリックしてください。"})
        layout->addWidget(new QLabel(QString::fromUtf16(line), this));
    NoMoreCheck = new QCheckBox(QStringLiteral("次回からこのメッセージを表示しない(&N)"), this);
    NoMoreCheck->setObjectName(QStringLiteral("NoMoreCheck"));
    layout->addWidget(NoMoreCheck);
    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    layout->addWidget(OKButton, 0, Qt::AlignRight);
    SetDefaultButton(OKButton);
    // No Cancel button: Escape leaves the guide as it is; its close box is the way out without OK.
    QObject::connect(OKButton, &QPushButton::clicked, this,
                     rt::Dispatch(QStringLiteral("Diag_ICGuide.OKButton_Click"), [this] { OKButton_Click(); }));
}

void Diag_ICGuide::Form_Load() {
    MarkLoaded();
    // Stays 0 unless OK is clicked, so closing the window by its box makes Execute return 0.
    result_ = 0;
    NoMoreCheck->setChecked(noMoreShow_ == 1);
}

// forceShow overrides the stored wish not to see the guide. When the guide is skipped, the form is
// never loaded and kNotShown is returned in place of a button result.
int32_t Diag_ICGuide::Execute(QWidget* owner, bool forceShow) {
    if (noMoreShow_ == 1 && !forceShow)
        return kNotShown;
    noMoreShow_ = 0; // the box always starts unticked
    ShowModal(owner);
    return result_;
}

// Clears both the member and the stored value, so this object and guides created later show again.
int32_t Diag_ICGuide::ResetSettings() {
    noMoreShow_ = 0;
    WriteLong("Environment", "ICDiagGuideNoMoreShow", 0);
    return 0;
}

void Diag_ICGuide::OKButton_Click() {
    // The tick is saved by OK alone; leaving the guide another way keeps the stored value as it
    // was, even after a forced show.
    noMoreShow_ = NoMoreCheck->isChecked() ? 1 : 0;
    WriteLong("Environment", "ICDiagGuideNoMoreShow", noMoreShow_);
    result_ = 1;
    Unload();
}

// ---- the profile chooser ---------------------------------------------------------------------

Diag_ICProfileSelect::Diag_ICProfileSelect() : DiagForm(QStringLiteral("Diag_ICProfileSelect")) {
    // The name saved last time is the one FillList looks for when it picks the row to start on.
    profileName_ = SelectedFamily();
}

void Diag_ICProfileSelect::CreateControls() {
    setWindowTitle(kCaption);
    auto* layout = new QVBoxLayout(this);
    Image2 = new QLabel(this);
    Image2->setObjectName(QStringLiteral("Image2"));
    AddTitleRow(*this, *layout, *Image2);
    ProfileList = new QListWidget(this);
    ProfileList->setObjectName(QStringLiteral("ProfileList"));
    layout->addWidget(ProfileList);
    layout->addWidget(new QLabel(QStringLiteral("このリストに名前がない場合は、「１人追加」"), this));
    layout->addWidget(new QLabel(QStringLiteral("ボタンをクリックし、好みを登録してください。"), this));
    auto* buttons = new QHBoxLayout;
    AddProfileButton = new QPushButton(QStringLiteral("１人追加"), this);
    AddProfileButton->setObjectName(QStringLiteral("AddProfileButton"));
    NextButton = new QPushButton(QStringLiteral("次へ(&N) >"), this);
    NextButton->setObjectName(QStringLiteral("NextButton"));
    CancelButton = new QPushButton(QStringLiteral("キャンセル"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    buttons->addWidget(AddProfileButton);
    buttons->addStretch();
    buttons->addWidget(NextButton);
    buttons->addWidget(CancelButton);
    layout->addLayout(buttons);
    SetDefaultButton(NextButton);
    SetCancelButton(CancelButton);
    QObject::connect(ProfileList, &QListWidget::itemClicked, this,
                     rt::Dispatch(QStringLiteral("Diag_ICProfileSelect.ProfileList_Click"),
                                  [this] { ProfileList_Click(); }));
    QObject::connect(NextButton, &QPushButton::clicked, this,
                     rt::Dispatch(QStringLiteral("Diag_ICProfileSelect.NextButton_Click"),
                                  [this] { NextButton_Click(); }));
    QObject::connect(CancelButton, &QPushButton::clicked, this,
                     rt::Dispatch(QStringLiteral("Diag_ICProfileSelect.CancelButton_Click"),
                                  [this] { CancelButton_Click(); }));
    QObject::connect(AddProfileButton, &QPushButton::clicked, this,
                     rt::Dispatch(QStringLiteral("Diag_ICProfileSelect.AddProfileButton_Click"),
                                  [this] { AddProfileButton_Click(); }));
}

void Diag_ICProfileSelect::Form_Load() {
    MarkLoaded();
    result_ = 0;
    Paint(*this);
    adjustSize();
    // Placed after adjustSize because PlaceTitle sizes the form again once the title's height and
    // width are known.
    PlaceTitle(*this, *Image2, "DiagProfTitle.bmp");
    FillList();
    UpdateNextButton();
}

// Builds the row's text: a name N with the styles A and B becomes "Nさん (A、B)". The suffix is not
// doubled on a name that already ends in it, and a person without styles gets no brackets. The
// text is for display; the plain name is fetched from the preferences by index.
QString Diag_ICProfileSelect::EntryText(const PreferenceDB& db, int32_t i) {
    QString text = db.name(i);
    if (!text.endsWith(QStringLiteral("さん")))
        text += QStringLiteral("さん");
    if (db.StyleCount(i) > 0) {
        QStringList styles;
        for (int32_t s = 0; s < db.StyleCount(i); ++s)
            styles << db.Style(i, s);
        text += QStringLiteral(" (") + styles.join(QStringLiteral("、")) + QLatin1Char(')');
    }
    return text;
}

// Rebuilds the rows and picks the one for profileName_. Without preferences the list stays empty
// and profileIndex_ is -1, which leaves the Next button disabled after UpdateNextButton.
void Diag_ICProfileSelect::FillList() {
    ProfileList->clear();
    profileIndex_ = -1;
    if (!preferences_)
        return;
    for (int32_t i = 0; i < preferences_->Count(); ++i) {
        auto* item = new QListWidgetItem(EntryText(*preferences_, i), ProfileList);
        // The row carries its index in the preferences, so a selection is translated back through
        // this number and not through the displayed text.
        item->setData(Qt::UserRole, i);
        // The test for a negative index makes the first match win when several names differ only
        // in case or are equal.
        if (profileIndex_ < 0 &&
            preferences_->name(i).compare(profileName_, Qt::CaseInsensitive) == 0) {
            profileIndex_ = i;
            ProfileList->setCurrentItem(item);
        }
    }
    // With no match, for example when the saved person is gone, the first row is taken, so a
    // filled list starts with a choice.
    if (profileIndex_ < 0 && ProfileList->count() > 0) {
        ProfileList->setCurrentRow(0);
        profileIndex_ = ProfileList->item(0)->data(Qt::UserRole).toInt();
    }
}

void Diag_ICProfileSelect::UpdateNextButton() {
    // One row in the list is enough, selected or not. Next can therefore be clicked without a
    // choice, which TakeSelection reports as index -1 and an empty name.
    NextButton->setEnabled(ProfileList->currentItem() != nullptr || ProfileList->count() > 0);
}

// Sets profileName_ and profileIndex_ together from the list. The name is cleared first, so it
// stays empty when no row is chosen or no preferences are set.
void Diag_ICProfileSelect::TakeSelection() {
    profileName_.clear();
    // A row whose selection Ctrl and a click took off is no choice.
    const int row = rt::ListIndex(*ProfileList);
    if (row < 0) {
        profileIndex_ = -1;
        return;
    }
    profileIndex_ = ProfileList->item(row)->data(Qt::UserRole).toInt();
    if (preferences_)
        profileName_ = preferences_->name(profileIndex_);
}

int32_t Diag_ICProfileSelect::Execute(QWidget* owner) {
    ShowModal(owner);
    return result_;
}

void Diag_ICProfileSelect::ProfileList_Click() { UpdateNextButton(); }

void Diag_ICProfileSelect::NextButton_Click() {
    TakeSelection();
    // Saved on Next but not on Cancel, so a cancelled chooser leaves the stored name alone.
    SetSelectedFamily(profileName_);
    result_ = 1;
    Unload();
}

void Diag_ICProfileSelect::CancelButton_Click() {
    TakeSelection();
    result_ = 0;
    Unload();
}

void Diag_ICProfileSelect::AddProfileButton_Click() {
    TakeSelection();
    // The dialog may change both the profiles and the stored name, so the preferences are updated
    // and the name read again before the list is rebuilt; rebuilding first would show the old
    // rows.
    const int32_t added = RunKinwizDialog(1);
    if (preferences_)
        preferences_->Update();
    profileName_ = SelectedFamily();
    FillList();
    UpdateNextButton();
    // A positive answer goes straight on as if Next had been clicked, using the row FillList has
    // just selected.
    if (added > 0)
        NextButton_Click();
}

// ---- the result window -----------------------------------------------------------------------

Diag_ICResult::Diag_ICResult() : DiagForm(QStringLiteral("Diag_ICResult")) {}

// Covers a form destroyed without being unloaded. After Form_Unload this does nothing, since
// Detach has already cleared the channel pointer.
Diag_ICResult::~Diag_ICResult() { Detach(); }

// The one path the answer's picture is compared with, both before it is shown and before it is
// deleted, so the two tests can't drift apart.
QString Diag_ICResult::CheckImagePath() {
    return QDir(Shell().TempWorkDir).filePath(QStringLiteral("~InteriorCheckImage.bmp"));
}

void Diag_ICResult::CreateControls() {
    setWindowTitle(kCaption);
    auto* layout = new QVBoxLayout(this);
    Image2 = new QLabel(this);
    Image2->setObjectName(QStringLiteral("Image2"));
    AddTitleRow(*this, *layout, *Image2);
    ResultArea = new QWidget(this);
    ResultArea->setObjectName(QStringLiteral("ResultArea"));
    auto* area = new QVBoxLayout(ResultArea);
    DrawGraphArea = new PictureBox(ResultArea, QStringLiteral("DrawGraphArea"));
    DrawGraphArea->setMinimumSize(320, 240);
    DiagResultText = new QPlainTextEdit(ResultArea);
    DiagResultText->setObjectName(QStringLiteral("DiagResultText"));
    DiagResultText->setReadOnly(true);
    area->addWidget(DrawGraphArea);
    area->addWidget(DiagResultText);
    layout->addWidget(ResultArea);
    CloseButton = new QPushButton(QStringLiteral("閉じる"), this);
    CloseButton->setObjectName(QStringLiteral("CloseButton"));
    layout->addWidget(CloseButton, 0, Qt::AlignRight);
    SetCancelButton(CloseButton);
    QObject::connect(CloseButton, &QPushButton::clicked, this,
                     rt::Dispatch(QStringLiteral("Diag_ICResult.CloseButton_Click"),
                                  [this] { CloseButton_Click(); }));
}

void Diag_ICResult::Form_Load() {
    MarkLoaded();
    result_ = 0;
    Paint(*this);
    Paint(*ResultArea);
    adjustSize();
    PlaceTitle(*this, *Image2, "DiagInterTitle.bmp");
    // A failed start is only noted here, so that loading runs to its end; Execute unloads the form
    // once Load has returned.
    if (!StartExchange()) {
        result_ = -1;
        startFailed_ = true;
    }
}

// Returns -1 when there is no channel, when the exchange can't start or when it breaks off later;
// 1 after the close button; and 0 when the window goes away without either. The room and person
// are stored before Load, because loading already starts the exchange that uses them.
int32_t Diag_ICResult::Execute(int32_t roomPart, int32_t roomNWID, const QString& personName,
                               QWidget* owner, CommandForm::ChannelObject* channel) {
    roomPart_ = roomPart;
    roomNWID_ = roomNWID;
    personName_ = personName;
    if (!channel)
        return -1;
    m_CommandSrv = channel;
    // Both handlers are attached before Load sends the first command, so an early answer isn't
    // missed. They capture this, which is why the tokens are kept for Detach.
    partsToken_ = channel->PartsrecChangePartsFinished.Attach(
        [this](int32_t r) { m_CommandSrv_PartsrecChangePartsFinished(r); });
    checkToken_ = channel->InteriorCheckFinished.Attach(
        [this](int32_t r, const QString& image, const QString& text) {
            m_CommandSrv_InteriorCheckFinished(r, image, text);
        });
    Load();
    if (startFailed_) {
        // Closed before it was ever seen.
        Unload();
        return -1;
    }
    ShowModal(owner);
    return result_;
}

// Walks the part and its children depth first and adds one file and one shape name per textured
// primitive list, so equal positions in the two arrays belong together. Repeated files are kept. A
// part without a model adds nothing itself, but its children are still visited.
void Diag_ICResult::GatherTextures(int32_t part, KxArray& fileList, KxArray& shapeList) {
    std::array<char, 1024> name{};
    const int32_t model = Kxi_GetPartsModelIndex(part);
    if (model >= 0) {
        const int32_t shapes = Kxi_GetShapeNum(model);
        for (int32_t s = 0; s < shapes; ++s) {
            // Cleared for each shape, so the rest of a longer earlier name can't show up in this
            // one.
            name.fill('\0');
            Kxi_GetShapeName(model, s, name.data());
            const QString shapeName = QString::fromStdString(Utf8(name.data(), name.size()));
            const QString shapeFile = TextureFile(Kxi_GetShapeTexture(model, s));
            const int32_t lists = Kxi_GetPrimitiveListNum(model, s);
            for (int32_t f = 0; f < lists; ++f) {
                QString file = TextureFile(Kxi_GetPrimitiveTexture(model, s, f));
                // A list without its own texture takes the shape's. With lists a, none and b and
                // the shape texture c, the files added are a, c and b; without c they are a and b,
                // and the shape name is skipped along with the file.
                if (file.isEmpty())
                    file = shapeFile;
                if (file.isEmpty())
                    continue;
                fileList.Add(file);
                shapeList.Add(shapeName);
            }
        }
    }
    const int32_t children = Kxi_GetChildPartsNum(part);
    for (int32_t c = 0; c < children; ++c)
        GatherTextures(Kxi_GetChildPartsIndex(part, c), fileList, shapeList);
}

bool Diag_ICResult::StartExchange() {
    // A room part below 0 leaves both lists empty, and the exchange still goes ahead.
    textureFiles_.clear();
    shapeNames_.clear();
    if (roomPart_ >= 0) {
        // Gathered one by one without knowing how many, then copied out at exactly the count.
        KxArray files, shapes;
        GatherTextures(roomPart_, files, shapes);
        if (const int32_t count = files.Count(); count > 0) {
            std::vector<QString> fileTexts(static_cast<size_t>(count)),
                shapeTexts(static_cast<size_t>(count));
            files.GetStrings(fileTexts, 0, count);
            shapes.GetStrings(shapeTexts, 0, count);
            textureFiles_ = QStringList(fileTexts.begin(), fileTexts.end());
            shapeNames_ = QStringList(shapeTexts.begin(), shapeTexts.end());
        }
    }
    m_CommandSrv->BeginSequence(kSequence);
    if (!m_CommandSrv->IssuePartsrecChangePartsCommand(0)) {
        // The sequence was opened just above, so a refused command has to close it before
        // reporting failure.
        m_CommandSrv->EndSequence();
        return false;
    }
    return true;
}

void Diag_ICResult::Finish(int32_t result) {
    // Set before Unload, which ends the modal display and lets Execute return this value.
    result_ = result;
    if (Loaded())
        Unload();
}

void Diag_ICResult::m_CommandSrv_PartsrecChangePartsFinished(int32_t) {
    if (!m_CommandSrv || !Loaded())
        return;
    // Another sequence is running, so this answer isn't continued. EndSequence is not called here,
    // as it would end a sequence this window didn't begin.
    if (m_CommandSrv->QuerySequence() != kSequence) {
        Finish(-1);
        return;
    }
    // The second command goes out inside the same sequence, which stays open until its answer
    // arrives or the command is refused.
    if (!m_CommandSrv->IssueInteriorCheckCommand(roomNWID_, personName_, TextureCount(),
                                                 textureFiles_, shapeNames_)) {
        m_CommandSrv->EndSequence();
        Finish(-1);
    }
}

void Diag_ICResult::m_CommandSrv_InteriorCheckFinished(int32_t, const QString& imagePath,
                                                       const QString& text) {
    if (!m_CommandSrv || !Loaded())
        return;
    checkImagePath_ = imagePath;
    resultText_ = text;
    // The exchange is complete with this answer, whether or not its picture can be shown; the
    // window stays open for reading.
    m_CommandSrv->EndSequence();
    // Only the channel's own answer picture is shown (and later deleted), whatever path the
    // answer names.
    const QImage picture(QFileInfo(imagePath) == QFileInfo(CheckImagePath()) ? imagePath : QString());
    if (!picture.isNull()) {
        QImage& target = DrawGraphArea->Image();
        target.fill(Qt::white);
        QPainter p(&target);
        // Scales to the largest size that fits and centres it over the white fill. A 400 by 400
        // picture on a 320 by 240 target becomes 240 by 240, drawn at left 40 and top 0.
        const QSize fit = picture.size().scaled(target.size(), Qt::KeepAspectRatio);
        p.drawImage(QRect(QPoint((target.width() - fit.width()) / 2,
                                 (target.height() - fit.height()) / 2),
                          fit),
                    picture);
        DrawGraphArea->Refresh();
    }
    DiagResultText->setPlainText(text);
}

void Diag_ICResult::CloseButton_Click() { Finish(1); }

// Can be called repeatedly. Clearing the pointer marks the form as detached, and both answer
// handlers test it before doing anything.
void Diag_ICResult::Detach() {
    if (!m_CommandSrv)
        return;
    m_CommandSrv->PartsrecChangePartsFinished.Detach(partsToken_);
    m_CommandSrv->InteriorCheckFinished.Detach(checkToken_);
    m_CommandSrv = nullptr;
}

void Diag_ICResult::Form_Unload(int16_t& Cancel) {
    (void)Cancel;
    // Comes first, so no answer reaches the form while it is being taken down.
    Detach();
    // An answer may name any path: only the work folder's check picture is ever deleted.
    if (!checkImagePath_.isEmpty() && QFileInfo(checkImagePath_) == QFileInfo(CheckImagePath()))
        QFile::remove(CheckImagePath());
}

} // namespace tessaline
