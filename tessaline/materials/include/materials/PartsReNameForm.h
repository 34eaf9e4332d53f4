// PartsReNameForm: renames a palette file, or a colour in use by the model. The caller runs
// InitDialog or InitUsedColDialog, which load the form, then shows it modally; OK and Cancel
// unload it.
#pragma once

#include <kx3d/kx3d_types.h>
#include <qtforms/ControlArray.h>
#include <qtforms/Form.h>

#include <QString>

#include <cstdint>

class PictureBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tessaline {

class PartsReNameForm : public Form, public DefaultInstance<PartsReNameForm> {
public:
    PartsReNameForm();
    // File mode: a colour file gets a new colour name, a texture or part file a new file name.
    void InitDialog(int16_t paletteType, const QString& folder, const QString& fileName);
    // Colour-in-use mode: the colour of the palette's current item gets a new name.
    void InitUsedColDialog(int16_t paletteType, int32_t selectedItem);

    ControlArray<QLineEdit> FileName{QStringLiteral("FileName")};
    ControlArray<QLabel> NameLabel{QStringLiteral("NameLabel")};
    QLabel* ReadOnlyLabel = nullptr;
    QLabel* fileImage = nullptr;
    PictureBox* PreviewPicture = nullptr;
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;

    void OKButton_Click();
    void CancelButton_Click();

    // The name a file is renamed to on disk: the old name's last four characters are kept.
    static QString NameOnDisk(const QString& typed, const QString& oldName);

protected:
    void CreateControls() override;
    void Form_Load() override;
    void Form_Unload(int16_t& Cancel) override;

private:
    void DrawSample();
    // The colour sample shows the record: colour, ambient, specular, emission, highlight and
    // opacity, in that order.
    static void SetColorSample(const KxColorInfo& record);
    int16_t kind_ = 0;
    bool usedColour_ = false;
    QString folder_, file_;
    int32_t colour_ = -1;
    KxColorInfo record_{};
    intptr_t ktmBlock_ = -1;
    bool sampleStarted_ = false;
};

} // namespace tessaline
