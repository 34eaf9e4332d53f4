// "パーツリスト出力": the parts list of the attribute records whose totals flag is set, parts
// with equal data counted on one line, written as CSV, as a text file of fixed columns, or into
// a spreadsheet template. Nothing in the model changes.
#pragma once

#include <qtforms/ControlArray.h>
#include <qtforms/Form.h>

#include <QString>

#include <cstdint>
#include <vector>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
struct PartsAttributeBlock;

namespace tessaline {

class ATR_TOTAL : public Form, public DefaultInstance<ATR_TOTAL> {
public:
    ATR_TOTAL();
    // Shows the dialog modally over the main window.
    static void ShowModal();

    // The texts of one block by attribute number: 1 name, 13 model number, 14 price, 15
    // remarks, -1 the count. Tests hand the writers their lines directly.
    struct Line {
        QString name, number, price, remarks, count;
    };

    static QString Kxb_GetExcelPath();
    // -1 when it went through, 0 when the user kept the file; failures are reported and answer
    // 1, so the dialog stays open with the user's choices.
    int16_t Kxb_CSVOut();
    int16_t Kxb_FileOut();
    int16_t Kxb_ExelLink();
    // The template opened in the spreadsheet program, a line per block from (StartR, StartC)
    // with its amount formula, and the sum under the lines and in (SumR, SumC).
    void FillSpreadsheet();
    void ExcelLinkSettings(bool save);

    static QString GetBlockText(PartsAttributeBlock* block, int32_t number, const QString& fallback);
    static QString RemoveCommas(const QString& text);
    static QString FlattenText(const QString& text, int16_t mode);
    static QString PadToBytes(const QString& text, int width);
    // The file contents in the system's ANSI code page; empty with `bad` set to the first text
    // that code page cannot hold.
    static QByteArray CsvBytes(const std::vector<Line>& lines, QString& bad);
    static QByteArray TextBytes(const std::vector<Line>& lines, QString& bad);

    ControlArray<QRadioButton> PartsOption, OutOption;
    ControlArray<QLineEdit> RowCol;
    ControlArray<QLabel> Label2, Label3;
    QGroupBox* PartsFrame = nullptr;
    QGroupBox* OutFrame = nullptr;
    QGroupBox* Frame1 = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* PathText = nullptr;
    QPushButton* RefaCmd = nullptr;
    QPushButton* OKCmd = nullptr;
    QPushButton* CancelCmd = nullptr;

    void OutOption_Click(int16_t Index);
    void RefaCmd_Click();
    void OKCmd_Click();
    void CancelCmd_Click();

    int32_t StartR = 10, StartC = 2, SumR = 7, SumC = 4;
    QString ExcelPath, TemplatePath;

protected:
    void CreateControls() override;
    void Form_Load() override;
    void Form_QueryUnload(int16_t& Cancel, int16_t UnloadMode) override;
    // Entering the path box selects its whole text.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Asks before overwriting a file with contents; false when the user keeps it.
    bool MayWrite(const QString& path);
    int16_t WriteOut(QByteArray (*make)(const std::vector<Line>&, QString&));
    std::vector<Line> lines_;
};

} // namespace tessaline
