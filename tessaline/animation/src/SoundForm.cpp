/*
 * Edits the sound file names a model plays at the start and end of its outward and return motions.
 * SoundSet fills SoundFiles from the engine, shows the dialog modally and unloads it afterwards.
 * While the dialog is open, typing and browsing change only the text boxes, so RestoreCmd_Click
 * can bring back the loaded names and CancelCmd_Click can leave without undoing anything.
 * OKCmd_Click is the one place that writes to the engine.
 */
#include "animation/SoundForm.h"

#include "shell/Etc_File.h"
#include "shell/ShellState.h"
#include "shell/globals.h"
#include "ui/FocusKeys.h"

#include <kx3d/kx3d.h>
#include <qtforms/rt_trap.h>

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace tessaline {

SoundForm::SoundForm()
    : Form(QStringLiteral("SoundForm")), FileNameText(QStringLiteral("FileNameText")),
      RefButton(QStringLiteral("RefButton")), CaptionLabel(QStringLiteral("CaptionLabel")) {}

void SoundForm::CreateControls() {
    setWindowTitle(QStringLiteral("効果音の設定"));
    auto* grid = new QGridLayout(this);
    const char* labels[4] = {"往動作開始時", "往動作終了時", "復動作開始時", "復動作終了時"};
    for (int16_t i = 0; i < 4; ++i) {
        grid->addWidget(CaptionLabel.Add(i, new QLabel(QString::fromUtf8(labels[i]), this)), i, 0);
        QLineEdit* name = FileNameText.Add(i, new QLineEdit(this));
        name->setMinimumWidth(260);
        grid->addWidget(name, i, 1);
        QPushButton* ref = RefButton.Add(i, new QPushButton(QStringLiteral("参照..."), this));
        grid->addWidget(ref, i, 2);
        // The row number is captured by value, so each button keeps its own row after the loop has
        // moved on.
        connect(ref, &QPushButton::clicked, this, [this, i] {
            rt::TrapFatal(QStringLiteral("SoundForm.RefButton_Click"), [&] { RefButton_Click(i); });
        });
    }
    auto button = [this, grid](QPushButton*& b, const char* name, const char* caption, int column,
                               void (SoundForm::*handler)()) {
        b = new QPushButton(QString::fromUtf8(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        grid->addWidget(b, 4, column);
        // The name is captured as a bare pointer, which stays valid because the callers pass
        // string literals. The references to the button and grid are left out, as they must not be
        // used once CreateControls has returned.
        connect(b, &QPushButton::clicked, this, [this, name, handler] {
            rt::TrapFatal(QStringLiteral("SoundForm.") + QString::fromLatin1(name) +
                              QStringLiteral("_Click"),
                          [&] { (this->*handler)(); });
        });
    };
    button(RestoreCmd, "RestoreCmd", "元に戻す(&U)", 0, &SoundForm::RestoreCmd_Click);
    button(OKCmd, "OKCmd", "OK", 1, &SoundForm::OKCmd_Click);
    button(CancelCmd, "CancelCmd", "キャンセル", 2, &SoundForm::CancelCmd_Click);
    SetDefaultButton(OKCmd);
    SetCancelButton(CancelCmd);
    SetKeyPreview(true);
}

void SoundForm::SoundSet(int32_t model, int32_t keyCount) {
    SoundForm& f = Instance();
    f.Load();
    f.SoundModel = model;
    for (int32_t i = 0; i < 4; ++i) {
        int32_t number = 0;
        char path[1024] = {};
        Kxi_GetSound(model, i, &number, path);
        f.SoundFiles[size_t(i)] = QString::fromUtf8(path);
    }
    // With a single key only row 0 stays editable. The other rows still show their loaded names,
    // and OKCmd_Click writes those back unchanged.
    if (keyCount == 1)
        for (int16_t i = 1; i < 4; ++i) {
            f.FileNameText(i).setEnabled(false);
            f.RefButton(i).setEnabled(false);
        }
    f.ShowSoundFiles();
    // The reference f is not used after this call, since the OK and Cancel handlers unload the
    // form themselves; the instance is looked up again instead.
    f.ShowModal();
    // However the dialog ended, the next opening loads anew.
    if (SoundForm* open = InstanceIfLoaded())
        open->UnloadWithMode(vbFormCode, false);
}

void SoundForm::ShowSoundFiles() {
    for (int16_t i = 0; i < 4; ++i)
        FileNameText(i).setText(SoundFiles[size_t(i)]);
}

void SoundForm::RefButton_Click(int16_t index) {
    QString path;
    // A cancelled or empty choice leaves the row's text as it was.
    if (Etc_File::SelectWaveFileDialog(static_cast<intptr_t>(winId()), path) != 0 &&
        !path.isEmpty())
        FileNameText(index).setText(path);
}

void SoundForm::RestoreCmd_Click() {
    ShowSoundFiles();
}

void SoundForm::OKCmd_Click() {
    // The texts go out as UTF-8, matching how SoundSet reads them. The number read there is not
    // kept, and -1 is passed in its place.
    for (int16_t i = 0; i < 4; ++i)
        Kxi_SetSound(SoundModel, i, -1, FileNameText(i).text().toUtf8().constData());
    // The sounds are part of the model: a quit must ask before it drops them.
    MarkModified();
    hide();
    UnloadWithMode(vbFormCode, false);
}

void SoundForm::CancelCmd_Click() {
    hide();
    UnloadWithMode(vbFormCode, false);
}

// 85 is the code of the letter U, the one marked in the caption of RestoreCmd.
void SoundForm::Form_KeyDown(int16_t& KeyCode, int16_t Shift) {
    QW_UICTL::MoveFocusByKey(*this, KeyCode, Shift, {{85, RestoreCmd}});
}

void SoundForm::Form_QueryUnload(int16_t&, int16_t) {}

} // namespace tessaline
