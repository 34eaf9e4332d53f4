// Two small naming dialogs: "名前の編集" renames the object of a tree node, "新規パーツの作成"
// names and creates a new empty child part, a new level.
#pragma once

#include <qtforms/Form.h>

#include <QString>

#include <cstdint>

class QLabel;
class QLineEdit;
class QPushButton;

namespace tessaline {

class Lev_NameEditForm : public Form, public DefaultInstance<Lev_NameEditForm> {
public:
    Lev_NameEditForm();
    // Shows the dialog modal on `text`; true after OK, with the typed name in `name`.
    static bool Ask(const QString& text, QString& name, QWidget* owner);

    QLineEdit* NameText = nullptr;
    QPushButton* OKCmd = nullptr;
    QPushButton* CancelCmd = nullptr;
    // "1" after OK, "0" after Cancel, empty when closed from the frame.
    QLabel* TmpLabel = nullptr;

protected:
    void CreateControls() override;
    void Form_Load() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString initial_;
};

class Prt_NameForm : public Form, public DefaultInstance<Prt_NameForm> {
public:
    Prt_NameForm();
    // The new level goes into the placement target chosen when OK is pressed.
    static void createLevel();
    // The new level goes into `parent`.
    static void createLevelIn(int32_t& parent);

    QLabel* NewNameLabel = nullptr;
    QLineEdit* NewNameText = nullptr;
    QPushButton* OKCmd = nullptr;
    QPushButton* CancelCmd = nullptr;

    void OKCmd_Click();
    void CancelCmd_Click();

protected:
    void CreateControls() override;
    void Form_Load() override;
    void Form_QueryUnload(int16_t& Cancel, int16_t UnloadMode) override;

private:
    static void Open(int16_t mode, int32_t parent);
    int16_t mode_ = 0;
    int32_t parent_ = -1;
};

} // namespace tessaline
