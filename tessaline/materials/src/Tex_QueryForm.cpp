/*
 * Asks, in a modal dialog, what to do with a texture whose bitmap file cannot be found: drop it,
 * drop all, or choose another bitmap. ShowTexQueryForm loads the form, gives it the texture and
 * waits; each button handler stores its answer in Materials().TexQuery.choice_, acts on the
 * texture and unloads the form. The answer lies outside the form because the form is already
 * unloaded when it is returned.
 */
#include "materials/Tex_QueryForm.h"

#include "materials/FileSelectForm.h"

#include "materials/MaterialsState.h"
#include "shell/QW_FileInfo.h"
#include "shell/ShellState.h"
#include "shell/globals.h"

#include <kx3d/kx3d.h>
#include <qtforms/CommonDialogs.h>
#include <qtforms/rt_convert.h>
#include <qtforms/rt_trap.h>
#include <qtforms/rt_twips.h>

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace tessaline {

namespace {
using rt::Twips;
QPushButton* Button(Tex_QueryForm* form, const char* name, const char* caption, QRect at,
                    void (Tex_QueryForm::*handler)()) {
    auto* b = new QPushButton(QString::fromUtf8(caption), form);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(at);
    rt::Connect(b, &QPushButton::clicked, form,
                QStringLiteral("Tex_QueryForm.%1_Click").arg(QLatin1String(name)),
                [form, handler] { (form->*handler)(); });
    return b;
}
} // namespace

Tex_QueryForm::Tex_QueryForm() : Form(QStringLiteral("Tex_QueryForm")) {}

void Tex_QueryForm::CreateControls() {
    setWindowTitle(QStringLiteral("テクスチャ"));
    setFixedSize(Twips(0, 0, 5400, 1800).size());
    Label1 = new QLabel(QStringLiteral("ビットマップファイルが見つかりません。"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(Twips(120, 120, 5100, 255));
    FilenameText = new QLineEdit(this);
    FilenameText->setObjectName(QStringLiteral("FilenameText"));
    FilenameText->setReadOnly(true);
    FilenameText->setGeometry(Twips(120, 450, 5100, 300));
    DiscardCmd = Button(this, "DiscardCmd", "破棄", Twips(120, 1000, 1560, 400),
                        &Tex_QueryForm::DiscardCmd_Click);
    DiscardAllCmd = Button(this, "DiscardAllCmd", "全て破棄", Twips(1890, 1000, 1560, 400),
                           &Tex_QueryForm::DiscardAllCmd_Click);
    ReferenceCmd = Button(this, "ReferenceCmd", "参照...", Twips(3660, 1000, 1560, 400),
                          &Tex_QueryForm::ReferenceCmd_Click);
}

void Tex_QueryForm::DiscardCmd_Click() {
    Materials().TexQuery.choice_ = kDropped;
    lastResult_ = Kxi_DeleteTexture(texture_);
    hide();
    UnloadWithMode(vbFormCode, false);
}

// Deletes just this one texture, as DiscardCmd_Click does; only the kDropAll answer lets the
// caller tell the two apart.
void Tex_QueryForm::DiscardAllCmd_Click() {
    Materials().TexQuery.choice_ = kDropAll;
    lastResult_ = Kxi_DeleteTexture(texture_);
    hide();
    UnloadWithMode(vbFormCode, false);
}

void Tex_QueryForm::ReferenceCmd_Click() {
    QString path;
    int32_t width = 0, height = 0, offset = 0, kind = 0;
    // Only a Windows bitmap (the browser's kind 3) replaces the image; anything else leaves the
    // question open.
    if (FileSelectForm::ImgFileSelect(path, width, height, offset, kind, 0, 0, 1) != 1 ||
        kind != kBrowserBitmap)
        return;
    Materials().TexQuery.choice_ = kReplaced;
    // The image is exchanged within the existing texture, so the caller's texture number stays in
    // use and nothing is deleted here.
    lastResult_ = Kxi_ChangeTextureImage(texture_, QFile::encodeName(path).constData());
    hide();
    UnloadWithMode(vbFormCode, false);
}

// Acts on the close box alone. The button handlers unload with vbFormCode, which passes through
// here without effect, so the texture is not deleted a second time.
void Tex_QueryForm::Form_QueryUnload(int16_t&, int16_t UnloadMode) {
    // The close box is the drop button; its own unload changes nothing inside this one.
    if (UnloadMode == vbFormControlMenu)
        DiscardCmd_Click();
}

int32_t Tex_QueryForm::ShowTexQueryForm(int32_t texture, const QString& fileName) {
    // An instance still loaded is closed with vbFormCode, so Form_QueryUnload does not delete the
    // texture it was asking about.
    if (Tex_QueryForm* old = InstanceIfLoaded())
        old->UnloadWithMode(vbFormCode, false);
    Tex_QueryForm& f = Instance();
    f.Load();
    f.texture_ = texture;
    // Set before the form is shown, so that ending without a button counts as a drop.
    Materials().TexQuery.choice_ = kDropped;
    f.FilenameText->setText(fileName);
    f.ShowModal(nullptr);
    // A form the runner ended without a button is unloaded here, which also drops the texture.
    if (Tex_QueryForm* after = InstanceIfLoaded())
        after->UnloadWithMode(vbFormControlMenu, true);
    MarkModified();
    return Materials().TexQuery.choice_;
}

} // namespace tessaline
