// How viewers reach uploaded data: the QR Code dialog, the choice between QR Code and mail, and
// the mail text to copy; and the loop of the illustration run over them.
#pragma once

#include <QDialog>

#include <string>

class QLabel;
class QPlainTextEdit;
class QRadioButton;

namespace colexport {

class CDialogQRPreviewCtrl;

// The address of the viewer app's information page, the QR Code's second line: the converter
// key's "ViewerInfoAddress", else the service's page.
std::string ViewerInfoAddress();
// The viewer app's store address of the mail text: "ViewerStoreAddress", else the store page.
std::string ViewerStoreAddress();

class CDlgQRCode : public QDialog {
public:
    explicit CDlgQRCode(QWidget* owner);
    // Shows the two texts as one QR Code, "first\nsecond".
    void SetTexts(const std::string& first, const std::string& second);
    // "QRコードを作成": asks for a PNG file and saves the picture; the dialog stays open.
    void OnSave();
    std::string SizeLabel() const;
    CDialogQRPreviewCtrl* Preview() const { return m_preview; }

    std::string m_first, m_second;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Render();
    CDialogQRPreviewCtrl* m_preview = nullptr;
    QLabel* m_size = nullptr;
};

class CDlgSelectNotify : public QDialog {
public:
    explicit CDlgSelectNotify(QWidget* owner);
    // 0 QR Code, 1 mail.
    int m_choice = 0;

protected:
    void done(int r) override;
    void showEvent(QShowEvent* event) override;

private:
    QRadioButton* m_radio[2] = {};
};

class CDlgMailCopy : public QDialog {
public:
    explicit CDlgMailCopy(QWidget* owner);
    // "本文をコピー(&P)": the edit's text, as it stands, to the clipboard.
    void OnCopy();
    std::string m_text;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QPlainTextEdit* m_edit = nullptr;
};

// The mail text of the illustration run for an access code.
std::string IllustrationMailText(const std::string& accessCode);
// After an upload of the illustration run: the choice of the viewing method, then the QR Code
// or the mail text (whose back button returns to the choice). Runs only with an access code.
void RunViewingMethodLoop(QWidget* owner, const std::string& accessCode);

} // namespace colexport
