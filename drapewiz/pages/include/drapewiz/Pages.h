// The three pages of the wizard sheet.
#pragma once

#include <QWizardPage>

#include <string>
#include <vector>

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

    struct Sizes {
        double height = 0, width = 0, depth = 0, sill = 0; // millimetres
    };
    enum SizeField { kWidth = 0, kHeight = 1, kSill = 2 };

    // A window picked from the list with its own sizes: the ceiling starts again from the main
    // program's default, as a different window may sit in a different room.
    void SelectWindow(const std::string& path, const Sizes& sizes);
    // An edit of one size field: stored (ceiling kept or raised) when its value moved by 0.1 mm
    // or more and passes its range check.
    void OnSizeEdited(SizeField field);
    // "元のサイズに戻す": the sizes of the picked window again.
    void RestoreSizes();
    const Sizes& sizes() const { return sizes_; }

    // The range checks: 1 when the value is out of range; the bounds of the last check stay.
    int CheckWidthRange();
    int CheckHeightRange();
    int CheckSillHeightRange();
    // The first failing check in the order width, height, sill height; null when none fails.
    QLineEdit* CheckWindowRanges();
    double lowerBound() const { return lower_; }
    double upperBound() const { return upper_; }

    // The windows the main program reported as in use, read at the first display.
    const std::vector<std::string>& usedWindows() const { return usedWindows_; }

private:
    int CheckRange(double value, double lower, double upper);
    void ReadSizes();
    void ShowSizes();
    void StoreSizes();

    QPlainTextEdit* info_ = nullptr;                                   // 1618
    QLineEdit *width_ = nullptr, *height_ = nullptr, *sill_ = nullptr; // 1040, 1042, 1043
    Sizes sizes_, restore_;
    double lower_ = 0, upper_ = 0;
    bool initialised_ = false;
    std::vector<std::string> usedWindows_;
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
