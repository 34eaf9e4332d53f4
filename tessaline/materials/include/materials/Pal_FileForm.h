// Pal_FileForm ("パレット設定"): the library folder lists of the colour, texture and parts
// palettes ("Directories" values ColorLibDir0.., TextureLibDir0.., PartsLibDir0..), at most
// nine per kind. Pal_ComViewForm ("コメント"): a palette item's comment, closed by a click
// elsewhere.
#pragma once

#include <qtforms/Form.h>

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>

class QComboBox;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace tessaline {

class Pal_FileForm : public Form, public DefaultInstance<Pal_FileForm> {
public:
    static constexpr int kMaxFolders = 9;
    Pal_FileForm();
    // Shows the dialog on that kind (0 colours, 1 textures, 2 parts); 1 when the lists were
    // saved, 0 otherwise.
    static int16_t SetPaletteDir(int16_t kind);
    // The stored list of a kind: values stem + 0, 1, ... up to the first one that cannot be read
    // (at most ten).
    static QStringList LoadFolders(int16_t kind);
    // Writes a kind's list and deletes the values after it, from the number after the last
    // folder up to 9, stopping at the first failure.
    static void SaveFolders(int16_t kind, const QStringList& folders);

    QComboBox* Combo1 = nullptr;
    std::array<QListWidget*, 3> List1{};
    QPushButton* AddCmd = nullptr;
    QPushButton* ChangeCmd = nullptr;
    QPushButton* DeleteCmd = nullptr;
    QPushButton* OKCmd = nullptr;
    QPushButton* CancelCmd = nullptr;

    void AddCmd_Click();
    void ChangeCmd_Click();
    void DeleteCmd_Click();
    void OKCmd_Click();
    void CancelCmd_Click();
    void Combo1_Click();

protected:
    void CreateControls() override;
    void Form_Load() override;

private:
    QListWidget* Shown() const;
    int SelectedRow() const;
    void Changed();
    int16_t result_ = 0;
    bool changed_ = false;
};

class Pal_ComViewForm : public FormT<QWidget>, public DefaultInstance<Pal_ComViewForm> {
public:
    Pal_ComViewForm();
    static void ShowText(const QString& text);
    QPlainTextEdit* Text1 = nullptr;

protected:
    void CreateControls() override;
    bool event(QEvent* e) override;
    void Form_Unload(int16_t& Cancel) override;
};

} // namespace tessaline
