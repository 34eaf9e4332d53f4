/*
 * Gathers the attributes of the parts in a chosen scope and puts them out as a parts list: into a
 * spreadsheet template, a CSV file or a text file with fixed columns. ShowModal runs the dialog,
 * Form_Load gives it its starting values, and OKCmd_Click copies the engine's attribute blocks
 * into lines_, hands these to one of the three writers and then releases the blocks. The two file
 * writers share WriteOut and differ only in the function that makes the bytes. The template path
 * and the four cell numbers are kept in the registry under "ExcelLink" from one OK to the next
 * showing.
 */
#include "parts/ATR_TOTAL.h"

#include "parts/CurrentSelection.h"
#include "parts/LEV_PRT.h"
#include "parts/Lev_WindowForm.h"
#include "parts/PartsState.h"
#include "shell/Etc_File.h"
#include "shell/HostkitImports.h"
#include "shell/KxRegistClass.h"
#include "shell/MainWindowForm.h"
#include "shell/qw_main/input_checks.h"

#include <kx3d/kx3d.h>
#include <qtforms/rt_error.h>
#include <sheetcalc/sheetcalc.h>
#include <tlos/registry.h>
#include <qtforms/rt_convert.h>
#include <qtforms/rt_msgbox.h>
#include <qtforms/rt_trap.h>
#include <qtforms/rt_twips.h>
#include <tlos/acp.h>

#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QSaveFile>

#include <optional>

namespace tessaline {

namespace {
using rt::Twips;

// Characters padded to a width; the header's widths count characters.
QString PadChars(const QString& text, int width) {
    // Counts UTF-16 units: the two characters of "名称" get 46 spaces for a width of 48. A text
    // already as long as the width comes back uncut.
    return text.size() < width ? text + QString(width - text.size(), u' ') : text;
}

// False with `bad` naming the first character the code page cannot hold.
bool Encode(const QString& text, std::string& out, QString& bad) {
    if (acp::TryEncode(text.toStdString(), out))
        return true;
    // The failed attempt on the whole text does not tell which character was at fault, so each is
    // tried alone. A finding already in `bad` is kept.
    if (bad.isEmpty()) {
        std::string one;
        for (qsizetype i = 0; i < text.size(); ++i) {
            // A surrogate pair is one character in two units. Tried by halves, neither half would
            // be valid text, and `bad` would name half a character.
            const qsizetype n = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
            const QString c = text.mid(i, n);
            if (!acp::TryEncode(c.toStdString(), one)) {
                bad = c;
                break;
            }
            // The loop's own step adds the other one, so a pair moves `i` on by two in all.
            i += n - 1;
        }
    }
    return false;
}

// Every row ends in CR LF, the last one too. The first row that cannot be encoded drops everything
// gathered so far, so a caller has to look at `bad` before it uses the bytes.
QByteArray Encoded(const QStringList& rows, QString& bad) {
    QByteArray bytes;
    for (const QString& row : rows) {
        std::string out;
        if (!Encode(row, out, bad))
            return {};
        bytes += QByteArray::fromStdString(out);
        bytes += "\r\n";
    }
    return bytes;
}
} // namespace

ATR_TOTAL::ATR_TOTAL()
    : Form(QStringLiteral("ATR_TOTAL")), PartsOption(QStringLiteral("PartsOption")),
      OutOption(QStringLiteral("OutOption")), RowCol(QStringLiteral("RowCol")),
      Label2(QStringLiteral("Label2")), Label3(QStringLiteral("Label3")) {}

// A form still loaded from before is unloaded first. Afterwards the instance is looked up again,
// not remembered, because OK and Cancel may already have unloaded it.
void ATR_TOTAL::ShowModal() {
    if (ATR_TOTAL* old = InstanceIfLoaded())
        old->UnloadWithMode(vbFormCode, false);
    Instance().Form::ShowModal(MainWindowForm::InstanceIfLoaded());
    if (ATR_TOTAL* after = InstanceIfLoaded())
        after->UnloadWithMode(vbFormCode, false);
}

void ATR_TOTAL::CreateControls() {
    setWindowTitle(QStringLiteral("属性集計"));
    setFixedSize(6600 / rt::TwipsPerPixel, 6000 / rt::TwipsPerPixel);
    PartsFrame = new QGroupBox(QStringLiteral("集計対象"), this);
    PartsFrame->setObjectName(QStringLiteral("PartsFrame"));
    PartsFrame->setGeometry(Twips(120, 60, 3120, 1320));
    const char* scopes[3] = {"全体を集計", "表示中の階層以下を集計", "選択中のパーツ以下を集計"};
    // The index is the meaning: OKCmd_Click takes 1 as the shown level, 2 as the selected part and
    // otherwise the whole. The buttons stand 330 twips apart, so the last lies at 300 + 2 * 330 =
    // 960.
    for (int16_t i = 0; i < 3; ++i)
        PartsOption.Add(i, new QRadioButton(QString::fromUtf8(scopes[i]), PartsFrame))
            ->setGeometry(Twips(120, 300 + i * 330, 2880, 300));
    OutFrame = new QGroupBox(QStringLiteral("出力先"), this);
    OutFrame->setObjectName(QStringLiteral("OutFrame"));
    OutFrame->setGeometry(Twips(3360, 60, 3120, 1320));
    const char* outs[3] = {"MS-Excel起動", "CSV形式で出力", "テキスト出力"};
    // Here too the order is fixed by the tests elsewhere: 0 goes to the spreadsheet, 1 to CSV, 2
    // to text.
    for (int16_t i = 0; i < 3; ++i) {
        QRadioButton* b = OutOption.Add(i, new QRadioButton(QString::fromUtf8(outs[i]), OutFrame));
        b->setGeometry(Twips(120, 300 + i * 330, 2880, 300));
        // The kind follows the choice as it changes: a click on the kind already chosen keeps
        // what the path box holds.
        rt::Connect(b, &QRadioButton::toggled, this, QStringLiteral("ATR_TOTAL.OutOption_Click"),
                    [this, i, b] {
                        // The signal also comes from the button that goes off. Without this test
                        // one change of kind would run the handler for the old kind as well as the
                        // new one.
                        if (b->isChecked())
                            OutOption_Click(i);
                    });
    }
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(Twips(120, 1500, 1000, 300));
    PathText = new QLineEdit(this);
    PathText->setObjectName(QStringLiteral("PathText"));
    PathText->setGeometry(Twips(1140, 1470, 4200, 300));
    PathText->installEventFilter(this);
    RefaCmd = new QPushButton(this);
    RefaCmd->setObjectName(QStringLiteral("RefaCmd"));
    RefaCmd->setGeometry(Twips(5400, 1440, 1080, 360));
    rt::Connect(RefaCmd, &QPushButton::clicked, this, QStringLiteral("ATR_TOTAL.RefaCmd_Click"),
                [this] { RefaCmd_Click(); });
    Frame1 = new QGroupBox(QStringLiteral("MS-Excel出力の環境設定"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setGeometry(Twips(120, 1920, 6360, 3240));
    const char* labels[6] = {"開始 :", "行", "列", "合計 :", "行", "列"};
    // Two rows of three: label 4 falls in column 1 of row 1, at 120 + 1500 = 1620 across and 300 +
    // 420 = 720 down.
    for (int16_t i = 0; i < 6; ++i)
        Label2.Add(i, new QLabel(QString::fromUtf8(labels[i]), Frame1))
            ->setGeometry(Twips(120 + (i % 3) * 1500, 300 + (i / 3) * 420, 700, 300));
    // The boxes stand for StartR, StartC, SumR and SumC in this order. Form_Load fills them and
    // OKCmd_Click reads them through arrays in the same order, so a change here has to be made in
    // both.
    for (int16_t i = 0; i < 4; ++i)
        RowCol.Add(i, new QLineEdit(Frame1))
            ->setGeometry(Twips(840 + (i % 2) * 1500, 270 + (i / 2) * 420, 600, 300));
    const char* notes[3] = {
        "※Excel起動の場合、Excelの設定を変更してください。",
        "Excel97 : [ツール]-[オプション]の[全般]タブで[マクロウィルスから保護する]のチェックを外します。Excel2000以降 : [ツール]-[マクロ]-[セキュリティ]の[セキュリティレベル]タブで[低]にします。",
        "パーツリスト出力後は、これらの設定を元に戻してください。"};
    for (int16_t i = 0; i < 3; ++i) {
        QLabel* l = Label3.Add(i, new QLabel(QString::fromUtf8(notes[i]), Frame1));
        l->setWordWrap(true);
        // The notes are not among the settings the output kind turns off: they read the same
        // while the frame around them is disabled.
        QPalette notePalette = l->palette();
        for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text})
            notePalette.setColor(QPalette::Disabled, role,
                                 notePalette.color(QPalette::Active, role));
        l->setPalette(notePalette);
        l->setGeometry(Twips(120, 1200 + i * 640, 6100, 600));
    }
    OKCmd = new QPushButton(QStringLiteral("OK"), this);
    OKCmd->setObjectName(QStringLiteral("OKCmd"));
    OKCmd->setGeometry(Twips(3720, 5300, 1320, 360));
    CancelCmd = new QPushButton(QStringLiteral("キャンセル"), this);
    CancelCmd->setObjectName(QStringLiteral("CancelCmd"));
    CancelCmd->setGeometry(Twips(5160, 5300, 1320, 360));
    rt::Connect(OKCmd, &QPushButton::clicked, this, QStringLiteral("ATR_TOTAL.OKCmd_Click"),
                [this] { OKCmd_Click(); });
    rt::Connect(CancelCmd, &QPushButton::clicked, this,
                QStringLiteral("ATR_TOTAL.CancelCmd_Click"), [this] { CancelCmd_Click(); });
    SetDefaultButton(OKCmd);
    SetCancelButton(CancelCmd);
}

void ATR_TOTAL::Form_Load() {
    // Form_QueryUnload makes the matching call with -1 as the dialog goes; the two calls belong
    // together.
    Lev_WindowForm::SetWindowPosWhileOpen(-2);
    setWindowTitle(QStringLiteral("パーツリスト出力"));
    PartsOption(0).setChecked(true);
    ExcelPath = Kxb_GetExcelPath();
    if (!ExcelPath.trimmed().isEmpty()) {
        OutOption(0).setChecked(true);
        // Called directly as well, because setChecked sends no signal when the button was already
        // checked. A second run merely writes the same values again.
        OutOption_Click(0);
        Label1->setText(QStringLiteral("帳票マスター"));
        RefaCmd->setText(QStringLiteral("参照"));
        // The sample template is an Office Open XML workbook, which the spreadsheet program here
        // fills.
        PathText->setText(KxRegist().DataDir() + QStringLiteral("SAMPLE/集計表.xlsx"));
        // These have to be set before the settings are read: ExcelLinkSettings overwrites just
        // what the registry holds. With nothing stored, the list starts at row 10, column 2 and
        // the total goes to row 7, column 4.
        StartR = 10, StartC = 2, SumR = 7, SumC = 4;
        ExcelLinkSettings(false);
        // A stored template path takes the place of the sample; without one the sample path stays
        // in the box.
        if (!TemplatePath.isEmpty())
            PathText->setText(TemplatePath);
        const int32_t values[4] = {StartR, StartC, SumR, SumC};
        for (int16_t i = 0; i < 4; ++i)
            RowCol(i).setText(QString::number(values[i]));
    } else {
        // With no spreadsheet program found, CSV becomes the starting choice. The cell boxes stay
        // empty, which does no harm as OK reads them for the spreadsheet kind alone.
        OutOption(0).setEnabled(false);
        OutOption(1).setChecked(true);
        OutOption_Click(1);
        Label1->setText(QStringLiteral("出力ﾌｧｲﾙ"));
        RefaCmd->setText(QStringLiteral("設定"));
    }
    const auto& sel = CurrentSelection();
    // A level of 0 would be the same scope as the whole, and -1 means that no part is selected, so
    // these choices are offered only where they add something.
    PartsOption(1).setEnabled(sel.LevelPart != 0);
    PartsOption(2).setEnabled(sel.SelectedPart != -1);
}

void ATR_TOTAL::Form_QueryUnload(int16_t&, int16_t) {
    Lev_WindowForm::SetWindowPosWhileOpen(-1);
}

bool ATR_TOTAL::eventFilter(QObject* watched, QEvent* event) {
    // The whole path is selected as the box gains the focus, so typing replaces it. The event
    // still goes on to the base class.
    if (watched == PathText && event->type() == QEvent::FocusIn)
        PathText->selectAll();
    return Form::eventFilter(watched, event);
}

// Goes in two steps: the text under ".xls" names a class, and that class's shell\open\command
// holds the command line. An empty result at either step means no program, on which Form_Load
// turns the spreadsheet choice off.
QString ATR_TOTAL::Kxb_GetExcelPath() {
    // Texts of at most 500 bytes of the code page, as the classes root's values are read here;
    // the cut splits no character.
    auto read = [](const std::string& key) {
        const std::string v = platform::RegGetString(platform::HKEY_CLASSES_ROOT, key, "");
        return acp::EncodedLength(v) > 500 ? acp::Decode(acp::Truncate(acp::Encode(v), 500)) : v;
    };
    const std::string progId = read(".xls");
    if (progId.empty())
        return {};
    QString command = QString::fromStdString(read(progId + "\\shell\\open\\command")).trimmed();
    if (command.isEmpty())
        return {};
    // Drops the opening quote and the last character: "C:\X\EXCEL.EXE" in quotes becomes the bare
    // path. Where arguments follow the closing quote, the cut below removes what is left of them.
    if (command.startsWith(u'"'))
        command = command.mid(1, command.size() - 2);
    // Cuts behind the extension, in upper or lower case: C:\X\excel.exe /e gives C:\X\excel.exe.
    const qsizetype exe = command.indexOf(QStringLiteral(".EXE"), 0, Qt::CaseInsensitive);
    return exe >= 0 ? command.left(exe + 4) : command.left(3);
}

// The button's caption is more than a label: RefaCmd_Click reads it to choose its dialog, so it
// has to change together with the kind. Leaving the spreadsheet kind empties the path, so that the
// template is not taken over as the output file.
void ATR_TOTAL::OutOption_Click(int16_t Index) {
    const bool sheet = Index == 0;
    if (sheet) {
        Label1->setText(QStringLiteral("帳票ﾏｽﾀｰ"));
        RefaCmd->setText(QStringLiteral("参照"));
        PathText->setText(TemplatePath);
    } else {
        Label1->setText(QStringLiteral("出力ﾌｧｲﾙ"));
        RefaCmd->setText(QStringLiteral("設定"));
        PathText->clear();
    }
    // Disabling the frame also disables the cell boxes inside it.
    Frame1->setEnabled(sheet);
}

void ATR_TOTAL::RefaCmd_Click() {
    QString path;
    const auto owner = static_cast<intptr_t>(winId());
    // The caption set by OutOption_Click decides: "参照" asks for an existing template, any other
    // caption for a file to save to.
    const int16_t chosen = RefaCmd->text() == QStringLiteral("参照")
                               ? Etc_File::OpenReportMasterDialog(owner, path)
                               : Etc_File::SaveTextFileDialog(owner, path);
    // A dialog that returns 0 or no path leaves the box as it was.
    if (chosen != 0 && !path.isEmpty())
        PathText->setText(path);
}

// One routine for both directions. Reading without a stored key changes nothing, and a single
// value that cannot be read leaves its member alone, so callers set the defaults first.
void ATR_TOTAL::ExcelLinkSettings(bool save) {
    if (!save) {
        if (Kxi_RegCheckKey("ExcelLink") != 0)
            return;
        const int32_t key = Kxi_RegOpenKey("ExcelLink");
        QString file;
        if (EngineRegistry::GetValueText(key, "File", file) == 0)
            TemplatePath = file;
        int32_t* values[4] = {&StartR, &StartC, &SumR, &SumC};
        const char* names[4] = {"StartR", "StartC", "SumR", "SumC"};
        // Taken as stored: a cell outside the sheet is shown as it is, and OK's check of the
        // boxes brings it to the nearer bound with its message.
        for (int i = 0; i < 4; ++i) {
            int32_t v = 0;
            // `v` is copied only on success; otherwise its starting 0 would replace the default.
            if (Kxi_RegGetValueLong(key, names[i], &v) == 0)
                *values[i] = v;
        }
        Kxi_RegCloseKey(key);
        return;
    }
    const int32_t key = Kxi_RegOpenKey("ExcelLink");
    // Stores the members, not the boxes: OKCmd_Click has to bring TemplatePath and the four
    // numbers up to date before it calls this.
    Kxi_RegSetValueString(key, "File", TemplatePath.toUtf8().constData());
    Kxi_RegSetValueLong(key, "StartR", StartR);
    Kxi_RegSetValueLong(key, "StartC", StartC);
    Kxi_RegSetValueLong(key, "SumR", SumR);
    Kxi_RegSetValueLong(key, "SumC", SumC);
    Kxi_RegCloseKey(key);
}

// The fallback stands in when the engine function is not there, the block is null or the call
// answers 0. An attribute that is found but blank gives an empty text, not the fallback. The
// function is looked up once, on the first call.
QString ATR_TOTAL::GetBlockText(PartsAttributeBlock* block, int32_t number, const QString& fallback) {
    static auto get = HOSTKIT_FN(GetPartsAttribute);
    std::string text;
    if (!get || !block || get(block, number, &text) == 0)
        return fallback;
    return QString::fromStdString(text).trimmed();
}

// Takes out the thousands separators: "12,800" becomes "12800". FlattenText in mode 1 alone would
// make "12 800" of it.
QString ATR_TOTAL::RemoveCommas(const QString& text) {
    QString t = text;
    return t.remove(u',');
}

// Mode 0 changes nothing, mode 1 turns line breaks and commas into spaces, other modes line breaks
// alone. The text a,b CR LF c becomes "a b c" in mode 1 and "a,b c" in mode 2.
QString ATR_TOTAL::FlattenText(const QString& text, int16_t mode) {
    if (mode == 0)
        return text;
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    if (mode == 1)
        t.replace(u',', u' ');
    return t;
}

// Measures in bytes of the code page, so that characters of two bytes keep the columns in line: a
// text of two such characters counts 4 and gets 44 spaces for a width of 48. A longer text is not
// cut and pushes the later columns to the right.
QString ATR_TOTAL::PadToBytes(const QString& text, int width) {
    const auto bytes = static_cast<int>(acp::EncodedLength(text.toStdString()));
    return bytes < width ? text + QString(width - bytes, u' ') : text;
}

// The cells are not quoted; instead their commas are removed first, so each row has exactly the
// three that part its four cells. A row reads like "A,X-1,12800,2". The remarks appear only in the
// text form.
QByteArray ATR_TOTAL::CsvBytes(const std::vector<Line>& lines, QString& bad) {
    QStringList rows{QStringLiteral("名称,品番,金額,数量")};
    for (const Line& l : lines)
        rows << QStringList{FlattenText(l.name, 1), FlattenText(l.number, 1),
                            FlattenText(RemoveCommas(l.price), 1), FlattenText(l.count, 1)}
                    .join(u',');
    return Encoded(rows, bad);
}

// After the leading space each cell takes its width and a gap of two, so the number starts at byte
// 1 + 48 + 2 = 51, the price at 101, the remarks at 119 and the count at 265, as long as no cell
// exceeds its width.
QByteArray ATR_TOTAL::TextBytes(const std::vector<Line>& lines, QString& bad) {
    QStringList rows{PadChars(QStringLiteral("名称"), 48) + PadChars(QStringLiteral("品番"), 48) +
                     PadChars(QStringLiteral("金額"), 16) + PadChars(QStringLiteral("備考"), 144) +
                     QStringLiteral("数量")};
    const QString two = QStringLiteral("  ");
    for (const Line& l : lines)
        rows << QStringLiteral(" ") + PadToBytes(FlattenText(l.name, 2), 48) + two +
                    PadToBytes(FlattenText(l.number, 2), 48) + two +
                    PadToBytes(FlattenText(RemoveCommas(l.price), 2), 16) + two +
                    PadToBytes(FlattenText(l.remarks, 2), 144) + two + FlattenText(l.count, 2);
    return Encoded(rows, bad);
}

// A file that is absent or empty holds nothing to lose and is accepted without a question.
// Otherwise the box offers OK and Cancel, and only OK, answered as 1, lets the write go on.
bool ATR_TOTAL::MayWrite(const QString& path) {
    QFileInfo info(path);
    if (!info.exists() || info.size() == 0)
        return true;
    return rt::MsgBox(QStringLiteral("ファイルが存在します。\n上書きしてもよろしいですか"), 1) == 1;
}

// Answers -1 when the file was written, 0 when the user declined to overwrite and 1 after an error
// already reported. OKCmd_Click closes the dialog on -1 alone, so the path can be corrected after
// the other two.
int16_t ATR_TOTAL::WriteOut(QByteArray (*make)(const std::vector<Line>&, QString&)) {
    const QString path = PathText->text().trimmed();
    if (!MayWrite(path))
        return 0;
    QString bad;
    // All bytes are made before the file is opened, so a character that cannot be encoded leaves
    // an existing file untouched.
    const QByteArray bytes = make(lines_, bad);
    if (!bad.isEmpty()) {
        rt::MsgBox(QStringLiteral("この文字はファイルに書けません: ") + bad, 48);
        return 1;
    }
    // QSaveFile writes beside the target and replaces it at commit. If opening, writing or
    // committing fails, the old file remains; comparing the sizes catches a short write.
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit()) {
        rt::MsgBox(QStringLiteral("ファイルに書き込めません: ") + path, 48);
        return 1;
    }
    return -1;
}

int16_t ATR_TOTAL::Kxb_CSVOut() {
    return WriteOut(&CsvBytes);
}
int16_t ATR_TOTAL::Kxb_FileOut() {
    return WriteOut(&TextBytes);
}

// Answers 0 when the template is absent or empty and -1 otherwise, even after the message about
// the path. ExcelPath is merely tested here: the workbook is opened through the application
// object, not by starting that path.
int16_t ATR_TOTAL::Kxb_ExelLink() {
    QFileInfo info(PathText->text());
    if (!info.exists() || info.size() == 0) {
        rt::MsgBox(QStringLiteral("ファイルが存在しません。"), 0);
        return 0;
    }
    if (ExcelPath.isEmpty())
        rt::MsgBox(QStringLiteral("エクセルのパスが見つかりません。"), 0);
    else
        FillSpreadsheet();
    return -1;
}

// Fills the template's first sheet, one row for each entry of lines_ from StartR down. The five
// columns from StartC are name, number, price, count and their product as a formula. Null cells
// are passed over.
void ATR_TOTAL::FillSpreadsheet() {
    namespace sheet = platform::sheetcalc;
    std::unique_ptr<sheet::Application> app = sheet::CreateObject(QStringLiteral("Excel.Application"));
    if (!app)
        return;
    sheet::Workbook* book = app->WorkbooksOpen(PathText->text());
    sheet::Worksheet* ws = book ? book->Worksheets(1) : nullptr;
    if (!ws) {
        // Nothing would happen at all: the user is told why.
        rt::MsgBox(QStringLiteral("帳票マスターを開けません: ") + PathText->text(), 48);
        app->Release();
        return;
    }
    // Shown only once the sheet is at hand; a template that fails to open is reported without the
    // program's window having been made visible by this call.
    app->SetVisible(true);
    // The two false arguments ask for a relative address, D10 instead of $D$10.
    auto address = [&](int32_t r, int32_t c) {
        std::unique_ptr<sheet::Range> cell = ws->Cells(r, c);
        return cell ? cell->Address(false, false) : QString();
    };
    auto put = [&](int32_t r, int32_t c, const QVariant& v) {
        if (std::unique_ptr<sheet::Range> cell = ws->Cells(r, c))
            cell->SetValue(v);
    };
    auto formula = [&](int32_t r, int32_t c, const QString& f) {
        if (std::unique_ptr<sheet::Range> cell = ws->Cells(r, c))
            cell->SetFormula(f);
    };
    // Whole numbers as the program's conversion gives them; none for a text that is no number.
    auto whole = [](const QString& text, std::optional<int32_t>& out) {
        // A text that is no number leaves `out` empty and the cell unwritten, so what the template
        // has there is kept instead of a misleading 0.
        try {
            out = rt::CLng(text);
        } catch (const rt::Error&) {
            out.reset();
        }
    };
    int32_t n = 0;
    for (const Line& l : lines_) {
        const int32_t r = StartR + n;
        put(r, StartC, l.name);
        put(r, StartC + 1, l.number);
        std::optional<int32_t> price, count;
        whole(RemoveCommas(l.price), price);
        if (price)
            put(r, StartC + 2, *price);
        whole(l.count, count);
        if (count)
            put(r, StartC + 3, *count);
        // With the default start the first row's formula is =D10*E10 and stands in F10. It is
        // written even when the price or count was left out.
        formula(r, StartC + 4,
                QStringLiteral("=") + address(r, StartC + 2) + u'*' + address(r, StartC + 3));
        ++n;
    }
    // An empty list would give a range that ends above its start. Three rows from row 10, column 2
    // give =SUM(F10:F12), placed in row 10 + 3 + 1 = 14 with a blank row between, and again in the
    // cell SumR, SumC.
    if (n > 0) {
        const QString sum = QStringLiteral("=SUM(") + address(StartR, StartC + 4) + u':' +
                            address(StartR + n - 1, StartC + 4) + u')';
        formula(StartR + n + 1, StartC + 4, sum);
        put(SumR, SumC, sum);
    }
    app->Release();
}

void ATR_TOTAL::OKCmd_Click() {
    if (PathText->text().isEmpty()) {
        rt::MsgBox(QStringLiteral("ファイル名を入力してください"), 48,
                   QStringLiteral("ファイル名チェック"));
        return;
    }
    if (OutOption(0).isChecked()) {
        int32_t* values[4] = {&StartR, &StartC, &SumR, &SumC};
        for (int16_t i = 0; i < 4; ++i) {
            int32_t lo = 1, hi = 32767;
            uint32_t owner = 0;
            int32_t previous = *values[i];
            // The check runs first so that the box holds a number from 1 to 32767 by the time
            // toInt reads it.
            QW_MAIN::CheckLongInput(RowCol(i), previous, lo, hi, owner);
            *values[i] = RowCol(i).text().toInt();
        }
    }
    const auto& sel = CurrentSelection();
    const int32_t scope = PartsOption(1).isChecked()   ? sel.LevelPart
                          : PartsOption(2).isChecked() ? sel.SelectedPart
                                                       : 0;
    // Each function is looked up once and kept. If the collecting one is not there, `first` stays
    // null and the user gets the message that nothing can be totalled.
    static auto collect = HOSTKIT_FN(CollectPartsAttributeBlocks);
    static auto next = HOSTKIT_FN(GetNextPartsAttributeBlock);
    static auto release = HOSTKIT_FN(ReleasePartsAttributBlock);
    int32_t count = 0;
    PartsAttributeBlock* first = collect ? collect(scope, 3, &count, 0) : nullptr;
    lines_.clear();
    // The texts are copied out of the chain, so lines_ does not depend on the blocks. A block
    // without the last attribute gets "1" for it, the others fall back to empty.
    for (PartsAttributeBlock* b = first; b && next; b = next(b))
        lines_.push_back({GetBlockText(b, 1, {}), GetBlockText(b, 13, {}), GetBlockText(b, 14, {}),
                          GetBlockText(b, 15, {}), GetBlockText(b, -1, QStringLiteral("1"))});
    // Stays true when nothing was found, so the dialog closes after that message. The file kinds
    // close on success; the spreadsheet kind leaves the dialog open.
    bool close = true;
    if (!first || count < 1) {
        rt::MsgBox(scope == 0 && PartsOption(0).isChecked()
                       ? QStringLiteral("集計可能なパーツがありません。")
                       : QStringLiteral("指定した階層には集計可能なパーツがありません。"),
                   0);
    } else if (OutOption(2).isChecked()) {
        close = Kxb_FileOut() == -1;
    } else if (OutOption(0).isChecked()) {
        // Must come before the save, which stores this member. The settings are kept even if
        // filling the sheet then fails.
        TemplatePath = PathText->text();
        ExcelLinkSettings(true);
        Kxb_ExelLink();
        close = false;
    } else {
        close = Kxb_CSVOut() == -1;
    }
    // The chain is given back once, after the writers and on every path that collected one.
    if (first && release)
        release(first);
    lines_.clear();
    if (close) {
        hide();
        UnloadWithMode(vbFormCode);
    }
}

// Leaves the stored settings as they were, since only OK writes them.
void ATR_TOTAL::CancelCmd_Click() {
    hide();
    UnloadWithMode(vbFormCode);
}

} // namespace tessaline
