// The three pages of the wizard sheet.
#pragma once

#include <QWizardPage>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;

namespace drapewiz {

// The window the curtain is made for: the window part and its width, height and sill height.
class CCrtSelWinNewPage : public QWizardPage {
public:
    explicit CCrtSelWinNewPage(QWidget* parent = nullptr);
    void initializePage() override;
    bool validatePage() override;

private:
    QPlainTextEdit* info_ = nullptr;                                   // 1618
    QLineEdit *width_ = nullptr, *height_ = nullptr, *sill_ = nullptr; // 1040, 1042, 1043
};

// The curtain settings: kind and variant.
class CCrtColorPage : public QWizardPage {
public:
    explicit CCrtColorPage(QWidget* parent = nullptr);
    void initializePage() override;
    bool validatePage() override;

private:
    QComboBox* kind_ = nullptr;
};

// The name, the storage place and the product information of the saved curtain.
class CCrtFinishPage : public QWizardPage {
public:
    explicit CCrtFinishPage(QWidget* parent = nullptr);
    void initializePage() override;
    void cleanupPage() override;
    bool validatePage() override;

    // A device name the file system reserves: CON, AUX, PRN, NUL, COM or LPT with digits.
    static bool IsReservedDeviceName(const std::string& name);

private:
    void StoreFinishInputs();
    void OnCategoryChanged(int index);

    QLineEdit* fileName_ = nullptr;                          // 1117
    QComboBox *category_ = nullptr, *subcategory_ = nullptr; // 1061, 1062
    QLineEdit *maker_ = nullptr, *series_ = nullptr, *product_ = nullptr, *model_ = nullptr,
              *colour_ = nullptr, *price_ = nullptr, *material_ = nullptr;
    QPlainTextEdit *features_ = nullptr, *remarks_ = nullptr;
};

} // namespace drapewiz
