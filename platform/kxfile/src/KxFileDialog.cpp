/*
 * Builds one file dialog out of optional sections. The constructor makes the file name row and the
 * buttons, the Add methods put their rows into the shared form before the dialog is shown, and the
 * getters read the controls afterwards. A control's pointer stays null until its section is added,
 * and the getters then answer with a fixed fallback. ChosenPath is the single place where typed
 * text becomes a path; the OK check and the browse button both go through it.
 */
#include "KxFileDialog.h"

#include <qtforms/CommonDialogs.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>

#include <QVBoxLayout>
#include <cmath>

namespace kxfile {

namespace {
QCheckBox* Check(QWidget* parent, const char* name, const QString& text, bool on) {
    auto* c = new QCheckBox(text, parent);
    c->setObjectName(QString::fromLatin1(name));
    c->setChecked(on);
    return c;
}
} // namespace

// The browse mode decides two things later: which common dialog the button opens, and whether OK
// insists on an existing file.
KxFileDialog::KxFileDialog(QWidget* owner, const QString& title, const QString& folder,
                           const QString& name, Browse browse, const QString& filter)
    : QDialog(owner), folder_(folder), filter_(filter), browse_(browse) {
    setObjectName(QStringLiteral("KxFileDialog"));
    setWindowTitle(title);
    auto* top = new QVBoxLayout(this);
    form_ = new QFormLayout;
    top->addLayout(form_);
    // A form row takes a single field widget, so the name box and its button are wrapped in one
    // without margins, which keeps them aligned with the other rows.
    auto* rowWidget = new QWidget(this);
    auto* row = new QHBoxLayout(rowWidget);
    row->setContentsMargins(0, 0, 0, 0);
    name_ = new QLineEdit(name, this);
    name_->setObjectName(QStringLiteral("FileName"));
    name_->setMinimumWidth(360);
    auto* browseButton = new QPushButton(QStringLiteral("参照(&B)..."), this);
    browseButton->setObjectName(QStringLiteral("BrowseButton"));
    connect(browseButton, &QPushButton::clicked, this, [this] { BrowseClicked(); });
    row->addWidget(name_);
    row->addWidget(browseButton);
    form_->addRow(QStringLiteral("ファイル名(&N):"), rowWidget);
    // The mnemonic of the row's label leads to the name box, not to the row.
    if (auto* label = qobject_cast<QLabel*>(form_->labelForField(rowWidget)))
        label->setBuddy(name_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // QDialog::accept is virtual, so OK runs the override below with its checks, not the plain
    // base version.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    top->addWidget(buttons);
}

void KxFileDialog::AddPreview(const QString& picture) {
    preview_ = new QLabel(this);
    preview_->setObjectName(QStringLiteral("Preview"));
    preview_->setFixedSize(200, 150);
    preview_->setAlignment(Qt::AlignCenter);
    preview_->setFrameShape(QFrame::StyledPanel);
    QImage image(picture);
    if (!image.isNull())
        preview_->setPixmap(QPixmap::fromImage(
            image.scaled(preview_->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    // Inserted at the top, so the preview stands above the file name whenever it is added; the
    // other sections append in the order of the calls.
    form_->insertRow(0, QStringLiteral("プレビュー:"), preview_);
}

void KxFileDialog::AddComment(const QString& comment) {
    comment_ = new QPlainTextEdit(comment, this);
    comment_->setObjectName(QStringLiteral("Comment"));
    comment_->setFixedHeight(64);
    form_->addRow(QStringLiteral("コメント(&C):"), comment_);
}

// Renderer() hands back a position in names, so the list must be in the order of the caller's own
// entries.
void KxFileDialog::AddRenderers(const QStringList& names, int selected, int width, int height,
                                bool alwaysOpenGL) {
    renderer_ = new QComboBox(this);
    renderer_->setObjectName(QStringLiteral("Renderer"));
    renderer_->addItems(names);
    renderer_->setCurrentIndex(selected);
    form_->addRow(QStringLiteral("描画方式(&R):"), renderer_);
    width_ = new QSpinBox(this);
    width_->setObjectName(QStringLiteral("ImageWidth"));
    // The range has to come before the value: a new spin box allows only 0 to 99 and would cut 640
    // to 99.
    width_->setRange(1, 32767);
    width_->setValue(width > 0 ? width : 640);
    height_ = new QSpinBox(this);
    height_->setObjectName(QStringLiteral("ImageHeight"));
    height_->setRange(1, 32767);
    height_->setValue(height > 0 ? height : 480);
    form_->addRow(QStringLiteral("幅(&W):"), width_);
    form_->addRow(QStringLiteral("高さ(&H):"), height_);
    openGL_ = Check(this, "AlwaysOpenGL", QStringLiteral("常にOpenGLで出力する"), alwaysOpenGL);
    form_->addRow(QString(), openGL_);
}

void KxFileDialog::AddDxfOptions(int face, int poly, int mesh, int unit) {
    // Any nonzero value ticks the box, but DxfOptions gives back plain 0 or 1, so a 5 passed in
    // returns as 1.
    face_ = Check(this, "DxfFace", QStringLiteral("3DFACE"), face != 0);
    poly_ = Check(this, "DxfPoly", QStringLiteral("ポリライン"), poly != 0);
    mesh_ = Check(this, "DxfMesh", QStringLiteral("メッシュ"), mesh != 0);
    form_->addRow(QStringLiteral("読み込む要素:"), face_);
    form_->addRow(QString(), poly_);
    form_->addRow(QString(), mesh_);
    unit_ = new QComboBox(this);
    unit_->setObjectName(QStringLiteral("DxfUnit"));
    // The position in this list is the unit value exchanged with the caller: 0 mm, 1 cm, 2 m, 3
    // inch. Reordering the texts would change the meaning of the number.
    unit_->addItems(
        {QStringLiteral("mm"), QStringLiteral("cm"), QStringLiteral("m"), QStringLiteral("inch")});
    // A unit outside 0 to 3 falls back to mm.
    unit_->setCurrentIndex(unit >= 0 && unit < 4 ? unit : 0);
    form_->addRow(QStringLiteral("単位(&U):"), unit_);
}

void KxFileDialog::AddShowResult(bool on) {
    showResult_ = Check(this, "ShowResult", QStringLiteral("保存後に結果を表示する"), on);
    form_->addRow(QString(), showResult_);
}

namespace {
// The value is set after the range and so is clamped to it: with 1 to 60, a value of 0 shows as 1
// and 90 as 60.
QSpinBox* Spin(QWidget* parent, const char* name, int lo, int hi, int value) {
    auto* s = new QSpinBox(parent);
    s->setObjectName(QString::fromLatin1(name));
    s->setRange(lo, hi);
    s->setValue(value);
    return s;
}
// Takes tenths of a second and shows seconds, so 125 appears as 12.5. One decimal is just enough
// to show every tenth, and negative times become 0.
QDoubleSpinBox* Seconds(QWidget* parent, const char* name, int tenths) {
    auto* s = new QDoubleSpinBox(parent);
    s->setObjectName(QString::fromLatin1(name));
    s->setDecimals(1);
    s->setRange(0, 360000);
    s->setValue(tenths / 10.0);
    return s;
}
} // namespace

// path and option are positions in their lists, and WalkPath() and VideoOption() return positions
// too; turning them into the caller's own identifiers is left to the caller.
void KxFileDialog::AddMovie(const QStringList& paths, int path, const QStringList& options,
                            int option, int type, int width, int height, int start, int end,
                            int fps) {
    walkPath_ = new QComboBox(this);
    walkPath_->setObjectName(QStringLiteral("WalkPath"));
    walkPath_->addItems(paths);
    walkPath_->setCurrentIndex(path);
    form_->addRow(QStringLiteral("軌跡(&P):"), walkPath_);
    videoType_ = new QComboBox(this);
    videoType_->setObjectName(QStringLiteral("VideoType"));
    videoType_->addItems({QStringLiteral("WMV"), QStringLiteral("AVI")});
    // Type 2 selects AVI and any other value WMV; VideoType() maps the position back to 2 or 1.
    videoType_->setCurrentIndex(type == 2 ? 1 : 0);
    form_->addRow(QStringLiteral("形式(&T):"), videoType_);
    videoOption_ = new QComboBox(this);
    videoOption_->setObjectName(QStringLiteral("VideoOption"));
    videoOption_->addItems(options);
    videoOption_->setCurrentIndex(option);
    form_->addRow(QStringLiteral("画質(&Q):"), videoOption_);
    // A size of zero or less means none was given and starts at 640x480; other values are clamped,
    // so a width of 8000 shows as 7680.
    videoWidth_ = Spin(this, "VideoWidth", 16, 7680, width > 0 ? width : 640);
    videoHeight_ = Spin(this, "VideoHeight", 16, 4320, height > 0 ? height : 480);
    form_->addRow(QStringLiteral("幅(&W):"), videoWidth_);
    form_->addRow(QStringLiteral("高さ(&H):"), videoHeight_);
    start_ = Seconds(this, "StartTime", start);
    end_ = Seconds(this, "EndTime", end);
    form_->addRow(QStringLiteral("開始(秒):"), start_);
    form_->addRow(QStringLiteral("終了(秒):"), end_);
    fps_ = Spin(this, "FramesPerSecond", 1, 60, fps);
    form_->addRow(QStringLiteral("フレーム/秒(&F):"), fps_);
}

// -1 stands both for a missing movie section and for a list with nothing selected, so check it
// before using it as an index.
int KxFileDialog::WalkPath() const {
    return walkPath_ ? walkPath_->currentIndex() : -1;
}
int KxFileDialog::VideoOption() const {
    return videoOption_ ? videoOption_->currentIndex() : 0;
}
int KxFileDialog::VideoType() const {
    return videoType_ && videoType_->currentIndex() == 1 ? 2 : 1;
}
int KxFileDialog::VideoWidth() const {
    return videoWidth_ ? videoWidth_->value() : 0;
}
int KxFileDialog::VideoHeight() const {
    return videoHeight_ ? videoHeight_->value() : 0;
}
int KxFileDialog::StartTenths() const {
    // Rounded, not truncated: the product of a decimal fraction and 10 can land just under the
    // whole number, and a plain cast would lose a tenth. 12.5 gives 125.
    return start_ ? static_cast<int>(std::lround(start_->value() * 10)) : 0;
}
int KxFileDialog::EndTenths() const {
    return end_ ? static_cast<int>(std::lround(end_->value() * 10)) : 0;
}
int KxFileDialog::FramesPerSecond() const {
    return fps_ ? fps_->value() : 15;
}

// With the folder /data/work and the suffix dxf, "plan" becomes /data/work/plan.dxf and "../a.dxf"
// becomes /data/a.dxf. An absolute name ignores the folder, and blank text gives an empty path,
// which accept() refuses.
QString KxFileDialog::ChosenPath() const {
    const QString text = name_->text().trimmed();
    if (text.isEmpty())
        return QString();
    QString path = QFileInfo(text).isAbsolute() || folder_.isEmpty()
                       ? QDir::cleanPath(text)
                       : QDir::cleanPath(QDir(folder_).filePath(text));
    // Any extension already typed is kept, so "plan.v2" gets nothing added. An existing folder is
    // left as it is too; otherwise "sub" would turn into "sub.dxf" and slip past the folder check
    // in accept().
    if (!suffix_.isEmpty() && QFileInfo(path).suffix().isEmpty() && !QFileInfo(path).isDir())
        path += u'.' + suffix_;
    return path;
}

QString KxFileDialog::Comment() const {
    return comment_ ? comment_->toPlainText() : QString();
}
int KxFileDialog::Renderer() const {
    return renderer_ ? renderer_->currentIndex() : 0;
}
int KxFileDialog::ImageWidth() const {
    return width_ ? width_->value() : 0;
}
int KxFileDialog::ImageHeight() const {
    return height_ ? height_->value() : 0;
}
bool KxFileDialog::AlwaysOpenGL() const {
    return openGL_ && openGL_->isChecked();
}
bool KxFileDialog::ShowResult() const {
    return showResult_ && showResult_->isChecked();
}

void KxFileDialog::DxfOptions(int& face, int& poly, int& mesh, int& unit) const {
    // AddDxfOptions creates all four controls together, so this one pointer answers for them;
    // without the section the caller's values stay untouched.
    if (!face_)
        return;
    face = face_->isChecked() ? 1 : 0;
    poly = poly_->isChecked() ? 1 : 0;
    mesh = mesh_->isChecked() ? 1 : 0;
    unit = unit_->currentIndex();
}

// A refused name simply leaves the dialog open, without a message, so the user can correct it.
void KxFileDialog::accept() {
    const QString path = ChosenPath();
    if (path.isEmpty() || QFileInfo(path).isDir())
        return; // a file name is needed
    // The test runs on the completed path, so a name typed without its extension is found when the
    // default suffix fits. A name to save under may be new.
    if (browse_ == Browse::Open && !QFileInfo::exists(path))
        return;
    QDialog::accept();
}

void KxFileDialog::BrowseClicked() {
    ui::CommonDialogRequest r;
    r.kind = browse_ == Browse::Open ? ui::CommonDialogKind::Open : ui::CommonDialogKind::Save;
    r.owner = this;
    r.title = windowTitle();
    // What is typed so far seeds the common dialog: /data/work/plan.dxf opens /data/work with
    // plan.dxf filled in, while an empty box opens the starting folder.
    const QString current = ChosenPath();
    r.initialDir = current.isEmpty() ? folder_ : QFileInfo(current).path();
    r.fileName = QFileInfo(current).fileName();
    r.filter = filter_;
    r.fileMustExist = browse_ == Browse::Open;
    ui::CommonDialogReply reply = ui::ShowCommonDialog(r);
    // A cancel keeps the typed text. A choice only fills the name box, so it still goes through
    // accept() when the user presses OK.
    if (reply.accepted && !reply.paths.isEmpty())
        name_->setText(reply.paths.front());
}

} // namespace kxfile
