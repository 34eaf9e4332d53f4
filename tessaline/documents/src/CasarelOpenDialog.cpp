#include "documents/CasarelOpenDialog.h"

#include <kx3d/kx3d.h>
#include <qtforms/CommonDialogs.h>
#include <qtforms/RunModal.h>

#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>

#include <cstring>

namespace tessaline::Dlgkit {

namespace {
class ModelOpenDialog : public QDialog {
public:
    explicit ModelOpenDialog(const QString& folder) : folder_(folder) {
        setObjectName(QStringLiteral("ModelOpenDialog"));
        setWindowTitle(QStringLiteral("開く"));
        auto* form = new QFormLayout(this);
        preview_ = new QLabel(this);
        preview_->setObjectName(QStringLiteral("Preview"));
        preview_->setFixedSize(200, 150);
        preview_->setFrameShape(QFrame::StyledPanel);
        preview_->setAlignment(Qt::AlignCenter);
        form->addRow(QStringLiteral("プレビュー:"), preview_);
        comment_ = new QLabel(this);
        comment_->setObjectName(QStringLiteral("Comment"));
        comment_->setWordWrap(true);
        form->addRow(QStringLiteral("コメント:"), comment_);
        auto* rowWidget = new QWidget(this);
        auto* row = new QHBoxLayout(rowWidget);
        row->setContentsMargins(0, 0, 0, 0);
        name_ = new QLineEdit(this);
        name_->setObjectName(QStringLiteral("FileName"));
        name_->setMinimumWidth(360);
        auto* browse = new QPushButton(QStringLiteral("参照(&B)..."), this);
        row->addWidget(name_);
        row->addWidget(browse);
        form->addRow(QStringLiteral("ファイル名(&N):"), rowWidget);
        if (auto* label = qobject_cast<QLabel*>(form->labelForField(rowWidget)))
            label->setBuddy(name_);
        auto* buttons =
            new QDialogButtonBox(QDialogButtonBox::Open | QDialogButtonBox::Cancel, this);
        form->addRow(buttons);
        connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
        connect(browse, &QPushButton::clicked, this, [this] { Browse(); });
        connect(name_, &QLineEdit::textChanged, this, [this] { ShowInfo(); });
    }
    QString Path() const {
        const QString t = name_->text().trimmed();
        if (t.isEmpty())
            return t;
        return QFileInfo(t).isAbsolute() ? QDir::cleanPath(t)
                                         : QDir::cleanPath(QDir(folder_).filePath(t));
    }
    void accept() override {
        if (QFileInfo(Path()).isFile())
            QDialog::accept();
    }

private:
    void Browse() {
        ui::CommonDialogRequest r;
        r.kind = ui::CommonDialogKind::Open;
        r.owner = this;
        r.title = windowTitle();
        r.initialDir = folder_;
        r.filter = QStringLiteral("3Dファイル(*.k3d;*.qwm;*.qws;*.zrd)|*.k3d;*.qwm;*.qws;*.zrd||");
        r.fileMustExist = true;
        const auto reply = ui::ShowCommonDialog(r);
        if (reply.accepted && !reply.paths.isEmpty())
            name_->setText(reply.paths.front());
    }
    void ShowInfo() {
        const QString path = Path();
        const QByteArray file = QFile::encodeName(path);
        int32_t w = 0, h = 0, bits = 0, length = 0;
        preview_->clear();
        comment_->clear();
        if (!QFileInfo(path).isFile())
            return;
        if (Kxi_GetBmpSize(file.constData(), &w, &h, &bits, &length) != 0)
            length = 0;
        QImage image;
        if (length > 0 && image.load(path, "BMP"))
            preview_->setPixmap(QPixmap::fromImage(
                image.scaled(preview_->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
        char title[64] = {}, text[256] = {};
        if (Kxi_GetFileComment(file.constData(), length, title, text) == 0) {
            text[sizeof text - 1] = '\0';
            comment_->setText(QString::fromUtf8(text));
        }
    }
    QString folder_;
    QLabel* preview_ = nullptr;
    QLabel* comment_ = nullptr;
    QLineEdit* name_ = nullptr;
};
} // namespace

int32_t CasarelOpenDialogEx(char* buffer, int32_t capacity, const char* folder, const char*) {
    if (!buffer || capacity <= 0)
        return -1;
    ModelOpenDialog d(QString::fromUtf8(folder ? folder : ""));
    if (ui::RunModal(d) != QDialog::Accepted)
        return 0;
    const QByteArray path = d.Path().toUtf8();
    if (path.size() >= capacity)
        return -1;
    std::memcpy(buffer, path.constData(), static_cast<std::size_t>(path.size()));
    buffer[path.size()] = '\0';
    return 1;
}

} // namespace tessaline::Dlgkit
