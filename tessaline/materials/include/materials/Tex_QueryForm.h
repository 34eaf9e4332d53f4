// Tex_QueryForm ("テクスチャ"): asked for each texture image the engine could not load after a
// model or parts file was read: drop it, drop it and every other missing one, or give it a
// replacement bitmap.
#pragma once

#include <qtforms/Form.h>

#include <QString>

#include <cstdint>

class QLabel;
class QLineEdit;
class QPushButton;

namespace tessaline {

class Tex_QueryForm : public Form, public DefaultInstance<Tex_QueryForm> {
public:
    static constexpr int32_t kDropped = 0, kDropAll = 1, kReplaced = 2;
    // The thumbnail browser's kind of a Windows bitmap.
    static constexpr int32_t kBrowserBitmap = 3;
    Tex_QueryForm();
    // Asks about the texture; the choice. The model counts as changed whatever it is.
    static int32_t ShowTexQueryForm(int32_t texture, const QString& fileName);

    QLabel* Label1 = nullptr;
    QLineEdit* FilenameText = nullptr;
    QPushButton* DiscardCmd = nullptr;
    QPushButton* DiscardAllCmd = nullptr;
    QPushButton* ReferenceCmd = nullptr;

    void DiscardCmd_Click();
    void DiscardAllCmd_Click();
    // A bitmap chosen in the thumbnail browser replaces the texture's image.
    void ReferenceCmd_Click();

protected:
    void CreateControls() override;
    void Form_QueryUnload(int16_t& Cancel, int16_t UnloadMode) override;

private:
    int32_t texture_ = -1;
    int32_t lastResult_ = 0;
};

// The texture query's answer, kept past the form's unload, which its buttons do themselves.
struct Tex_QueryFormValues {
    int32_t choice_ = Tex_QueryForm::kDropped;
};

} // namespace tessaline
