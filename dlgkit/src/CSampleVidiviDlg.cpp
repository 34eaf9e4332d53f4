/*
 * Lets the user pick a floor plan or model file from thumbnails, narrowed on one of two pages.
 * Page 0 turns the pressed image buttons into conditions on folder names and walks a folder tree
 * level by level; page 1 compares combo box rows with the numbers of each record in Sample.csv.
 * Changes on either page lead to RefreshList, which searches, sorts and then fills view_ and
 * paths_ in step, so that a thumbnail's index finds its path. The flags redraw_ and refresh_ hold
 * back the search while several buttons are set at once. The button choices are kept in the
 * registry when the dialog closes.
 */
#include "dlgkit/CSampleVidiviDlg.h"

#include "dlgkit/CThumbnailView.h"
#include "dlgkit/CustomControls.h"
#include "dlgkit/DlgkitApp.h"
#include "dlgkit/FolderItems.h"
#include "dlgkit/helpers.h"
#include "dlgkit/resources.h"

#include <qtforms/rt_trap.h>
#include <tlos/acp.h>
#include <tlos/name_order.h>
#include <tlos/paths.h>
#include <tlos/registry.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScreen>

#include <climits>

namespace dlgkit {

using namespace classlib;

namespace {
// The destructor restores the cursor however the scope is left. Qt stacks override cursors, so
// each one set has to be restored exactly once.
struct WaitCursor {
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
};

// Lines of a text file in the system code page.
QStringList ReadLines(const QString& path) {
    QFile f(path);
    QStringList out;
    // A file that cannot be opened gives no lines, so a missing list or ini file leaves the dialog
    // without samples or combos and raises no error.
    if (!f.open(QIODevice::ReadOnly))
        return out;
    const QByteArray all = f.readAll();
    // The bytes are split before decoding. In code page 932 the second byte of a character is
    // never below 0x40, so a newline byte cannot be part of one.
    for (QByteArray line : all.split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        out.append(QString::fromStdString(acp::Decode(std::string_view(line.constData(), std::size_t(line.size())))));
    }
    // A newline at the end of the file would leave an empty last line: "a\nb\n" splits into three
    // pieces but has two lines.
    if (!out.isEmpty() && out.back().isEmpty() && all.endsWith('\n'))
        out.removeLast();
    return out;
}

struct ButtonDef {
    int id;
    const char* text;
    QRect rect;
    int images[4]; // normal, pressed, disabled, checked disabled
};

// The text becomes the tooltip and the id the key in buttons_. Each id in the arrays below needs a
// row here, because their users call Button(id) and use the result without a null test.
const ButtonDef kButtons[] = {
    {1064, "Tab", {293, 74, 203, 23}, {247, 247, 0, 0}},
    {1065, "Tab2", {91, 74, 202, 23}, {248, 248, 0, 0}},
    {1040, "House", {50, 178, 136, 24}, {205, 206, 0, 0}},
    {1041, "HouseBack", {50, 202, 412, 22}, {207, 0, 208, 0}},
    {1042, "AreaNone", {68, 230, 100, 20}, {232, 233, 234, 211}},
    {1043, "AreaUnder20Tsubo", {68, 250, 100, 20}, {170, 171, 172, 173}},
    {1044, "Area20Tsubo", {68, 270, 100, 20}, {158, 159, 160, 161}},
    {1045, "Area40Tsubo", {68, 290, 100, 20}, {162, 163, 164, 165}},
    {1046, "AreaOver50Tsubo", {68, 310, 100, 20}, {166, 167, 168, 169}},
    {1047, "FamilyNone", {204, 230, 100, 20}, {232, 233, 234, 211}},
    {1048, "FamilySmall", {204, 250, 100, 20}, {193, 194, 195, 196}},
    {1049, "FamilyMedium", {204, 270, 100, 20}, {197, 198, 199, 200}},
    {1062, "FamilyLarge", {204, 290, 100, 20}, {201, 202, 203, 204}},
    {1050, "DirectionNone", {341, 230, 100, 20}, {232, 233, 234, 211}},
    {1051, "DirectionNorth", {341, 250, 100, 20}, {178, 179, 180, 181}},
    {1052, "DirectionEast", {341, 270, 100, 20}, {174, 175, 176, 177}},
    {1053, "DirectionSouth", {341, 290, 100, 20}, {182, 183, 184, 185}},
    {1054, "DirectionWest", {341, 310, 100, 20}, {186, 187, 188, 189}},
    {1055, "Mansion", {50, 363, 136, 24}, {209, 210, 0, 0}},
    {1056, "MansionBack", {50, 387, 412, 22}, {230, 0, 231, 0}},
    {1057, "MansionNone", {50, 415, 100, 20}, {240, 242, 243, 244}},
    {1058, "Mansion3LDK", {150, 415, 100, 20}, {146, 147, 148, 149}},
    {1059, "Mansion4LDK", {250, 415, 100, 20}, {150, 151, 152, 153}},
    {1060, "Mansion5LDK", {350, 415, 100, 20}, {154, 155, 156, 157}},
};

// Groups: 0 area, 1 family, 2 direction (house), 3 flat size. -1 where a value has no button.
const std::vector<int> kGroupButtons[4] = {
    {1042, 1043, 1044, 1045, 1046}, {1047, 1048, 1049, 1062}, {1050, 1051, 1052, 1053, 1054},
    {1057, -1, 1058, 1059, 1060}};
// The folder level each group sets a condition for; level 0 is left to the building type. Groups 0
// and 3 share level 1, so it holds the name from whichever was pressed last.
const int kGroupLevel[4] = {1, 2, 3, 1};
// The index is the value kept in the settings, and the chosen text becomes a folder condition's
// name; index 0 has no text and stands for no choice. Each list must be as long as the matching
// entry of kGroupButtons, since PressCondition checks the value against that one alone.
const QStringList& GroupTexts(int group) {
    static const QStringList texts[4] = {
        {QString(), QStringLiteral("20坪未満"), QStringLiteral("20坪～40坪"),
         QStringLiteral("40坪～50坪"), QStringLiteral("50坪以上")},
        {QString(), QStringLiteral("夫婦"), QStringLiteral("夫婦＋子供"),
         QStringLiteral("2世帯・3世帯")},
        {QString(), QStringLiteral("北向き"), QStringLiteral("東向き"), QStringLiteral("南向き"),
         QStringLiteral("西向き")},
        {QString(), QStringLiteral("2LDK"), QStringLiteral("3LDK"), QStringLiteral("4LDK"),
         QStringLiteral("5LDK")}};
    return texts[group];
}

// Buttons that are enabled with one building type only. The type buttons 1040 and 1055 are in
// neither array, so the user can always switch back.
const int kHouseButtons[] = {1041, 1042, 1043, 1044, 1045, 1046, 1047, 1048,
                             1049, 1062, 1050, 1051, 1052, 1053, 1054};
const int kFlatButtons[] = {1056, 1057, 1058, 1059, 1060};
const int kPageButtons[] = {1040, 1041, 1042, 1043, 1044, 1045, 1046, 1047, 1048, 1049, 1062,
                            1050, 1051, 1052, 1053, 1054, 1055, 1056, 1057, 1058, 1059, 1060};

// The rectangles here are not the final ones: OnInitDialog places the push buttons and 1005, and
// RefreshList places the result texts 1037, 1061 and 1063. OK and Cancel stay hidden, and the
// image buttons 1101 and 1102 do their work.
DialogTemplate SampleTemplate() {
    DialogTemplate t;
    t.id = CSampleVidiviDlg::IDD;
    t.caption = QStringLiteral("間取りサンプルを開く");
    t.size = QSize(640, 347);
    t.controls = {
        {IDOK, ControlKind::DefPushButton, QStringLiteral("開く(&O)"), QRect(0, 0, 50, 14), kHidden},
        {IDCANCEL, ControlKind::PushButton, QStringLiteral("キャンセル(&C)"), QRect(0, 0, 50, 14), kHidden},
        {1007, ControlKind::Frame, QString(), QRect(0, 0, 10, 10), kHidden},
        {1005, ControlKind::Edit, QString(), QRect(0, 0, 10, 10), kMultiline | kReadOnly},
        {1004, ControlKind::Edit, QString(), QRect(0, 0, 10, 10), kHidden | kReadOnly},
        {1037, ControlKind::Static, QStringLiteral("170件"), QRect(0, 0, 10, 10)},
        {1061, ControlKind::Static, QStringLiteral("の間取りが見つかりました。"), QRect(0, 0, 10, 10)},
        {1063, ControlKind::Static, QStringLiteral("間取りが見つかりませんでした。"), QRect(0, 0, 10, 10)},
    };
    return t;
}
} // namespace

// Reads the whole number at the start of the text and ignores what follows: " 12abc" gives 12,
// "-5" gives -5, and text without leading digits gives 0. Values outside the 32-bit range end at
// its limits.
int32_t ReadNumber(const QString& text) {
    int i = 0;
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
        negative = text[i++] == u'-';
    int64_t v = 0;
    // Capping at each digit keeps a long run of digits from overflowing 64 bits. The cap is one
    // above INT32_MAX so that -2147483648 can still be reached; the clamp below brings the
    // positive case down to 2147483647.
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i)
        v = std::min<int64_t>(v * 10 + (text[i].unicode() - u'0'), int64_t(INT32_MAX) + 1);
    v = negative ? -v : v;
    return int32_t(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

// Each line holds a path and 23 numbers. Empty lines, lines starting with a semicolon and lines
// without exactly 24 fields are skipped. Number k is later compared with the row chosen in combo
// k, so the column order must agree with the order of the combos.
std::vector<SAMPLELSFILE> LoadSampleList(const QString& csvPath, const QString& sampleFolder) {
    std::vector<SAMPLELSFILE> out;
    for (const QString& line : ReadLines(csvPath)) {
        if (line.isEmpty() || line.startsWith(u';'))
            continue;
        const QStringList fields = line.split(u',');
        if (fields.size() != 24)
            continue;
        SAMPLELSFILE rec;
        // Leading slashes are removed from the stored path so that it is joined to the sample
        // folder with a single separator.
        rec.path = sampleFolder + u'/' +
                   QString::fromStdString(platform::NormalizeForeignPath(fields[0].toStdString()))
                       .remove(QRegularExpression(QStringLiteral("^/+")));
        for (int k = 0; k < 23; ++k)
            rec.numbers[std::size_t(k)] = ReadNumber(fields[k + 1]);
        out.push_back(rec);
    }
    return out;
}

// Reads the ini file line by line with a small state machine. An empty line ends a section, and a
// header is recognised only outside one, so sections need an empty line between them. A combo's
// index is its position among the [Combo. sections, whatever stands after the dot. The [Bitmap]
// pictures are copied into a combo when its Items= line is read, so that section has to come
// before the combos that use it.
std::vector<ComboDefinition> LoadComboSettings(const QString& iniPath, const QString& bitmapFolder) {
    std::vector<ComboDefinition> out;
    enum { kOutside, kPictures, kCombo } state = kOutside;
    std::array<QString, 3> pictures;
    ComboDefinition current;
    bool created = false;
    int sections = 0;
    // Items= is the line that creates the combo. Position and size must come before it, because it
    // copies what has been read so far; Enabled= must come after it, because it changes the
    // finished entry.
    auto handleComboLine = [&](const QString& line) {
        auto value = [&](const char* key) { return line.mid(int(qstrlen(key))); };
        if (line.startsWith(QLatin1String("x=")))
            current.x = ReadNumber(value("x="));
        else if (line.startsWith(QLatin1String("y=")))
            current.y = ReadNumber(value("y="));
        else if (line.startsWith(QLatin1String("Width=")))
            current.width = ReadNumber(value("Width="));
        else if (line.startsWith(QLatin1String("Height=")))
            current.height = ReadNumber(value("Height="));
        else if (line.startsWith(QLatin1String("Items="))) {
            // Sections after the 23rd are counted but give no combo, as the filter has 23 places.
            // A second Items= line in a section is ignored.
            if (current.index >= 23 || created)
                return;
            ComboDefinition c = current;
            c.items = value("Items=").split(u',');
            // A picture without a name stays empty and does not get the folder in front;
            // CreateCombos tests for empty to leave that picture unset.
            for (int s = 0; s < 3; ++s)
                c.pictures[std::size_t(s)] =
                    pictures[std::size_t(s)].isEmpty() ? QString() : bitmapFolder + pictures[std::size_t(s)];
            out.push_back(c);
            created = true;
        } else if (line.startsWith(QLatin1String("Enabled="))) {
            if (created && value("Enabled=") == QLatin1String("FALSE"))
                out.back().enabled = false;
        }
    };
    for (const QString& line : ReadLines(iniPath)) {
        if (line.startsWith(u';'))
            continue;
        switch (state) {
        case kOutside:
            if (line.startsWith(QLatin1String("[Combo.")) && line.contains(u']')) {
                state = kCombo;
                current = ComboDefinition{};
                current.index = sections++;
                created = false;
            } else if (line.startsWith(QLatin1String("[Bitmap]"))) {
                state = kPictures;
            }
            break;
        case kPictures:
            if (line.isEmpty())
                state = kOutside;
            else if (line.startsWith(QLatin1String("Default=")))
                pictures[0] = line.mid(8);
            else if (line.startsWith(QLatin1String("Down=")))
                pictures[1] = line.mid(5);
            else if (line.startsWith(QLatin1String("Disabled=")))
                pictures[2] = line.mid(9);
            else
                handleComboLine(line);
            break;
        case kCombo:
            if (line.isEmpty())
                state = kOutside;
            else
                handleComboLine(line);
            break;
        }
    }
    return out;
}

// A 0 in the filter means no condition. With filter[2] at 3 and the rest at 0, the records whose
// numbers[2] is 3 pass; with all at 0, every record does.
bool MatchesFilter(const std::array<int32_t, 23>& filter, const SAMPLELSFILE& record) {
    for (std::size_t k = 0; k < 23; ++k)
        if (filter[k] != 0 && filter[k] != record.numbers[k])
            return false;
    return true;
}

// The ending is compared without case. 0 means the file is not a sample, and both searches skip
// it.
int SampleFileKind(const QString& path) {
    const QString tail = path.right(3).toLower();
    return tail == QLatin1String("k3d") ? kKindModel
           : tail == QLatin1String("zrd") ? kKindPlan
           : tail == QLatin1String("d3u") ? kKindD3u
                                           : 0;
}

namespace {
// Samples are told apart by title without case, not by full path. Both searches ask this before
// adding a file, so of several with one title the first found is kept.
bool TitleListed(const CFileItemList& items, const QString& path) {
    const QString title = GetFileTitle(path);
    for (const CFileItem& it : items)
        if (GetFileTitle(it.m_Path).compare(title, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}
} // namespace

// Adds matching files below folder to items and returns how many were new. The level is the depth
// of the subfolders being tested: those directly in the search root must match conditions[0],
// theirs conditions[1], and so on. Folders deeper than the last condition are not entered, which
// also ends the recursion. Files in each folder visited are taken, including those in the root
// itself.
int SearchFolder(const QString& folder, int level, const std::vector<mdFolderCondition>& conditions,
                 CFileItemList& items) {
    if (folder.isEmpty())
        return 0;
    int added = 0;
    QFileInfoList entries = QDir(folder).entryInfoList(
        QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::NoSort);
    // The order decides which of two files with the same title is kept, so the unsorted listing is
    // put into a fixed order first.
    platform::SortFolderEntries(entries, [](const QFileInfo& e) { return e.fileName(); });
    // Subfolders are searched before the folder's own files; when a title occurs in both, the
    // deeper file is kept.
    for (const QFileInfo& e : entries) {
        if (!e.isDir())
            continue;
        const QString path = mdFileFind::GetFilePath(folder, e.fileName());
        if (level < int(conditions.size()) && conditions[std::size_t(level)].Matches(&path))
            added += SearchFolder(path, level + 1, conditions, items);
    }
    for (const QFileInfo& e : entries) {
        if (e.isDir())
            continue;
        const QString path = mdFileFind::GetFilePath(folder, e.fileName());
        const int kind = SampleFileKind(path);
        if (kind == 0 || TitleListed(items, path))
            continue;
        items.push_back({kind, path, nullptr});
        ++added;
    }
    return added;
}

// The counterpart of SearchFolder for page 1, with the same rules for kinds and titles. Among
// equal titles the earlier record in the list wins.
int FilterSampleList(const std::vector<SAMPLELSFILE>& list, const std::array<int32_t, 23>& filter,
                     CFileItemList& items) {
    int added = 0;
    for (const SAMPLELSFILE& rec : list) {
        // The filter is tested first so that the disk is asked only about records that pass it.
        // Records whose file is missing are left out.
        if (!MatchesFilter(filter, rec) || !QFileInfo(rec.path).isFile())
            continue;
        const int kind = SampleFileKind(rec.path);
        if (kind == 0 || TitleListed(items, rec.path))
            continue;
        items.push_back({kind, rec.path, nullptr});
        ++added;
    }
    return added;
}

CSampleVidiviDlg::CSampleVidiviDlg() : TemplateDialog(SampleTemplate()) {
    // One condition for each folder level, 0 for the building type and 1 to 3 as given by
    // kGroupLevel. PressType and PressCondition index into these directly.
    conditions_.resize(4);
    SetRegistryKey(QString::fromUtf8(kDefaultRegistryKey));
}

CSampleVidiviDlg::~CSampleVidiviDlg() = default;

// Has to be called before OnInitDialog to have an effect on what is loaded, since the folders and
// settings are read there.
void CSampleVidiviDlg::SetRegistryKey(const QString& key) {
    productKey_ = key;
    settingsKey_ = key + QStringLiteral("\\Environment");
}

// Returns null for an id without a button. The buttons exist once LayoutButtons has run.
CImageButtonEx* CSampleVidiviDlg::Button(int id) const {
    const auto it = buttons_.find(id);
    return it == buttons_.end() ? nullptr : it->second;
}

CCustomCombo* CSampleVidiviDlg::Combo(int index) const {
    return index >= 0 && index < 23 ? combos_[std::size_t(index)] : nullptr;
}

QString CSampleVidiviDlg::Condition(int level) const {
    return level >= 0 && level < 4 ? conditions_[std::size_t(level)].m_Name : QString();
}

bool CSampleVidiviDlg::OnInitDialog() {
    setFixedSize(960, 520);
    tempFolder_ = TempFolder();
    view_ = new CThumbnailView(this);
    view_->SetCacheImages(!App().deferredThumbnails);
    view_->SetTextFormat(0x2811);
    view_->SetCellSize(128, 128);
    view_->Create(QRect(520, 97, 432, 302), this, 32771);
    view_->SetCaptionLines(1);
    view_->OnNotify = [this](int code) {
        if (code == 3)
            UpdateSelectionInfo();
        else if (code == 2)
            OnOK();
    };
    Item(IDOK)->setGeometry(766, 491, 86, 21);
    Item(IDCANCEL)->setGeometry(864, 491, 86, 21);
    Item(1005)->setGeometry(520, 405, 432, 69);
    for (int id : {1004, 1005})
        SetWhiteBox(Item(id));
    // 11 points as a cell height at the screen's horizontal resolution.
    QFont labelFont(QStringLiteral("ＭＳ Ｐゴシック"));
    const int dpi = screen() ? qRound(screen()->logicalDotsPerInchX()) : 96;
    // 220 twentieths of a point are 11 points, and an inch has 1440 of them. At 96 dpi this is 220
    // * 96 / 1440, which integer division cuts to 14 pixels.
    SetFontCellHeight(labelFont, 220 * dpi / 1440);
    Item(1037)->setFont(labelFont);
    Item(1061)->setFont(labelFont);
    QPalette red = Item(1037)->palette();
    red.setColor(QPalette::WindowText, QColor(255, 0, 0));
    Item(1037)->setPalette(red);
    // Must come before ApplySettings, which checks and enables these buttons through pointers it
    // does not test.
    LayoutButtons();
    // Without a sample folder there is no list to read (not the drive's root).
    sampleFolder_ = RegReadTextUnder(platform::HKEY_LOCAL_MACHINE,
                                     productKey_ + QStringLiteral("\\Directories"),
                                     QStringLiteral("SampleDir"), 128);
    sampleFolder_ = QString::fromStdString(platform::NormalizeForeignPath(sampleFolder_.toStdString()));
    if (!sampleFolder_.isEmpty()) {
        samples_ = LoadSampleList(sampleFolder_ + QStringLiteral("/Sample.csv"), sampleFolder_);
        QString programDir = RegReadTextUnder(platform::HKEY_LOCAL_MACHINE,
                                              productKey_ + QStringLiteral("\\Directories"),
                                              QStringLiteral("ProgramDir"), 512);
        programDir = QString::fromStdString(platform::NormalizeForeignPath(programDir.toStdString()));
        CreateCombos(LoadComboSettings(sampleFolder_ + QStringLiteral("/SampleCombo.ini"),
                                       programDir + QStringLiteral("/Bitmap/")));
    }
    // The combos belong to page 1. They start hidden, and SetPage shows them when that page opens.
    for (CCustomCombo* c : combos_)
        if (c)
            c->hide();
    // An initial folder that is not set or is not a folder is replaced by the documents folder.
    // This is the root for page 0 only; page 1 takes its paths from the sample list.
    searchRoot_ = m_InitialFolder.isEmpty() || !QFileInfo(m_InitialFolder).isDir()
                      ? DocumentsFolder()
                      : m_InitialFolder;
    LoadSettings();
    // ApplySettings presses several groups in a row, and with the flags set each press would
    // redraw and search again. The single redraw and search follow below, then the flags are set
    // for the user's own clicks.
    redraw_ = refresh_ = false;
    ApplySettings();
    RedrawButtons();
    RefreshList();
    redraw_ = refresh_ = true;
    // Opens the dialog on page 1, just as a click on that tab would, including a new search with
    // the combo filter.
    OnButton(1064);
    return true;
}

void CSampleVidiviDlg::CreateCombos(const std::vector<ComboDefinition>& defs) {
    for (const ComboDefinition& d : defs) {
        // An index outside the filter or already in use is skipped, so the first definition for an
        // index wins.
        if (d.index < 0 || d.index >= 23 || combos_[std::size_t(d.index)])
            continue;
        const std::size_t k = std::size_t(d.index);
        auto* c = new CCustomCombo(this);
        c->setObjectName(QString::number(1077 + int(k)));
        // The height from the ini file is limited to what the combo asks for, so a large value
        // does not stretch the closed box.
        c->setGeometry(d.x, d.y, d.width, std::min(d.height, c->sizeHint().height()));
        c->addItems(d.items);
        c->setCurrentIndex(0);
        for (int s = 0; s < 3; ++s)
            if (!d.pictures[std::size_t(s)].isEmpty())
                c->SetButtonPictureFile(s, d.pictures[std::size_t(s)]);
        c->setEnabled(d.enabled);
        combos_[k] = c;
        const int index = int(k);
        // Connected last: addItems and setCurrentIndex change the current row and would otherwise
        // start a search for each combo while the dialog is still being set up.
        rt::Connect(c, &QComboBox::currentIndexChanged, this,
                    QStringLiteral("CSampleVidiviDlg.OnSelChangeCombo"),
                    [this, index] { OnComboChange(index); });
    }
}

// Creates the buttons of the table and the two image buttons for OK and Cancel, and enters them
// all in buttons_. The dialog is their parent and destroys them; the map only points to them.
void CSampleVidiviDlg::LayoutButtons() {
    for (const ButtonDef& b : kButtons) {
        auto* button = new CImageButtonEx(this);
        button->Create(b.rect, this, b.id);
        button->setToolTip(QString::fromLatin1(b.text));
        // normal, no hover, pressed, disabled, pressed as checked and checked pressed, no
        // checked hover, checked disabled: a checked button shows its pressed image.
        button->LoadBitmaps({b.images[0], 0, b.images[1], b.images[2], b.images[1], 0,
                             b.images[1], b.images[3]});
        const int id = b.id;
        // The id is copied into the closure. rt::Dispatch wraps the call under a name, and the
        // trailing parentheses run it at once.
        button->OnClick = [this, id] {
            rt::Dispatch(QStringLiteral("CSampleVidiviDlg.OnButton"), [this, id] { OnButton(id); })();
        };
        buttons_[b.id] = button;
    }
    auto addPushButton = [&](int id, QRect r, std::array<int, 8> ids, void (CSampleVidiviDlg::*fn)()) {
        auto* button = new CImageButtonEx(this);
        button->Create(r, this, id);
        button->LoadBitmaps(ids);
        button->OnClick = [this, fn] {
            rt::Dispatch(QStringLiteral("CSampleVidiviDlg.OnButton"), [this, fn] { (this->*fn)(); })();
        };
        buttons_[id] = button;
    };
    addPushButton(1101, QRect(771, 492, 86, 19), {265, 266, 264, 0, 264, 0, 0, 0},
                  &CSampleVidiviDlg::OnOK);
    addPushButton(1102, QRect(866, 492, 86, 19), {268, 269, 267, 0, 267, 0, 0, 0},
                  &CSampleVidiviDlg::OnCancel);
    // One tab button is visible at a time, the one that leads to the other page; OnButton swaps
    // them.
    Button(1065)->hide();
    Button(1065)->setEnabled(false);
}

// The stored values are not checked here. ApplySettings treats every type other than 1 as a house,
// and PressCondition sets a value out of range to 0, so a stored area of 9 becomes 0.
void CSampleVidiviDlg::LoadSettings() {
    const QString k = settingsKey_;
    const auto hk = platform::HKEY_CURRENT_USER;
    RegReadDwordUnder(hk, k, QStringLiteral("SampleHouseType"), houseType_, 0);
    RegReadDwordUnder(hk, k, QStringLiteral("SampleHouseArea"), houseArea_, 0);
    RegReadDwordUnder(hk, k, QStringLiteral("SampleHouseFamily"), houseFamily_, 0);
    RegReadDwordUnder(hk, k, QStringLiteral("SampleHouseDirection"), houseDirection_, 0);
    RegReadDwordUnder(hk, k, QStringLiteral("SampleMansionArea"), flatSize_, 0);
}

// Called on both OK and Cancel. The combo rows are not stored.
void CSampleVidiviDlg::SaveSettings() {
    const QString k = settingsKey_;
    const auto hk = platform::HKEY_CURRENT_USER;
    RegWriteDwordUnder(hk, k, QStringLiteral("DlgThumbnailSize"), 2);
    RegWriteDwordUnder(hk, k, QStringLiteral("SampleHouseType"), houseType_);
    RegWriteDwordUnder(hk, k, QStringLiteral("SampleHouseArea"), houseArea_);
    RegWriteDwordUnder(hk, k, QStringLiteral("SampleHouseFamily"), houseFamily_);
    RegWriteDwordUnder(hk, k, QStringLiteral("SampleHouseDirection"), houseDirection_);
    RegWriteDwordUnder(hk, k, QStringLiteral("SampleMansionArea"), flatSize_);
}

// With type 1 the three house groups are pressed first, so that their buttons show the stored
// choice although they will be disabled. PressType comes last because it presses the active type's
// groups again and so gives level 1, shared by area and flat size, its final name.
void CSampleVidiviDlg::ApplySettings() {
    if (houseType_ == 1) {
        PressCondition(0, houseArea_);
        PressCondition(1, houseFamily_);
        PressCondition(2, houseDirection_);
        PressType(1);
    } else {
        PressCondition(3, flatSize_);
        PressType(0);
    }
}

// Switches between house (0) and flat (1): sets the level 0 condition, enables the buttons of that
// type and presses its stored values again, since the other type may have written to the same
// condition levels.
void CSampleVidiviDlg::PressType(int type) {
    houseType_ = type;
    conditions_[0].m_Name = type == 1 ? QStringLiteral("マンション") : QStringLiteral("一戸建て住宅");
    Button(1040)->SetChecked(type == 0);
    Button(1055)->SetChecked(type == 1);
    for (int id : kHouseButtons)
        Button(id)->setEnabled(type == 0);
    for (int id : kFlatButtons)
        Button(id)->setEnabled(type == 1);
    // The presses below would each redraw and search; with the flags off, one redraw and one
    // search at the end are enough. The earlier values are put back, not true, because
    // ApplySettings calls this with both flags off.
    const bool redraw = redraw_, refresh = refresh_;
    redraw_ = refresh_ = false;
    if (type == 0) {
        PressCondition(0, houseArea_);
        PressCondition(1, houseFamily_);
        PressCondition(2, houseDirection_);
    } else {
        PressCondition(3, flatSize_);
    }
    redraw_ = redraw;
    refresh_ = refresh;
    if (redraw_)
        RedrawButtons();
    if (refresh_)
        RefreshList();
}

// Keeps the stored value, the folder condition and the checked button in step. Group 3 with value
// 2 sets flatSize_ to 2, names conditions_[1] "3LDK" and checks button 1058. Value 1 in that group
// has no button, so the condition is set and none is checked.
void CSampleVidiviDlg::PressCondition(int group, int value) {
    const std::vector<int>& ids = kGroupButtons[group];
    if (value < 0 || value >= int(ids.size()))
        value = 0;
    int32_t* stored[] = {&houseArea_, &houseFamily_, &houseDirection_, &flatSize_};
    *stored[group] = value;
    conditions_[std::size_t(kGroupLevel[group])].m_Name = GroupTexts(group)[value];
    for (int i = 0; i < int(ids.size()); ++i)
        if (ids[std::size_t(i)] > 0)
            Button(ids[std::size_t(i)])->SetChecked(i == value);
    if (redraw_)
        RedrawButtons();
    if (refresh_)
        RefreshList();
}

// Handles the type buttons, the page tabs and the group buttons. The ids 1041 and 1056 are in no
// group, so pressing them changes nothing.
void CSampleVidiviDlg::OnButton(int id) {
    if (id == 1040 || id == 1055) {
        PressType(id == 1055 ? 1 : 0);
        return;
    }
    if (id == 1064 || id == 1065) {
        // Painting is held back until the tabs and the page have been swapped, so the change
        // appears in one step.
        setUpdatesEnabled(false);
        page_ = id == 1064 ? 1 : 0;
        CImageButtonEx* other = Button(id == 1064 ? 1065 : 1064);
        other->show();
        other->setEnabled(true);
        Button(id)->hide();
        Button(id)->setEnabled(false);
        SetPage(page_);
        setUpdatesEnabled(true);
        update();
        RedrawButtons();
        RefreshList();
        return;
    }
    for (int g = 0; g < 4; ++g)
        for (int i = 0; i < int(kGroupButtons[g].size()); ++i)
            if (kGroupButtons[g][std::size_t(i)] == id) {
                PressCondition(g, i);
                return;
            }
}

void CSampleVidiviDlg::SetPage(int page) {
    for (int id : kPageButtons)
        Button(id)->setVisible(page == 0);
    // A combo disabled in the ini file is not shown on either page.
    for (CCustomCombo* c : combos_)
        if (c)
            c->setVisible(page == 1 && c->isEnabled());
}

void CSampleVidiviDlg::RedrawButtons() {
    for (auto& [id, b] : buttons_)
        if (id != 1101 && id != 1102)
            b->Redraw();
}

// The row number itself is the filter value: row 3 of combo k keeps the records whose number k is
// 3, and row 0 lifts the condition.
void CSampleVidiviDlg::OnComboChange(int index) {
    if (index < 0 || index >= 23 || !combos_[std::size_t(index)])
        return;
    filter_[std::size_t(index)] = combos_[std::size_t(index)]->currentIndex();
    RedrawButtons();
    RefreshList();
}

// Runs the search of the current page and rebuilds the thumbnails. View and paths_ are emptied
// together and filled together, so index i means the same file in both. The sort has to come
// before the filling for that reason.
void CSampleVidiviDlg::RefreshList() {
    WaitCursor wait;
    items_.clear();
    view_->SetCurSel(-1);
    view_->RemoveAll();
    paths_.clear();
    view_->SetImageSize(128, 128);
    found_ = page_ == 1 ? FilterSampleList(samples_, filter_, items_)
                        : SearchFolder(searchRoot_, 0, conditions_, items_);
    Item(1037)->setGeometry(650, 78, 48, 16);
    Item(1061)->setGeometry(699, 78, 180, 16);
    Item(1063)->setGeometry(675, 78, 200, 16);
    if (found_ < 1) {
        ShowItem(1037, false);
        ShowItem(1061, false);
        ShowItem(1063, true);
    } else {
        SetItemText(1037, QString::asprintf("%d件", found_));
        ShowItem(1037, true);
        ShowItem(1061, true);
        ShowItem(1063, false);
    }
    SortFileItems(items_);
    for (const CFileItem& it : items_) {
        // A file that has disappeared since the search is left out of both the view and paths_,
        // which keeps the indexes equal; the count shown still includes it.
        if (!QFileInfo::exists(it.m_Path))
            continue;
        view_->AddFile(it.m_Path, GetFileTitle(it.m_Path), unsigned(it.m_Kind),
                       it.m_Kind == kKindPlan ? CThumbnailView::kPlanFile
                                              : CThumbnailView::kModelFile);
        paths_.append(it.m_Path);
    }
    // items_ is a work list for one search; after this, paths_ holds what the selection needs.
    items_.clear();
    if (view_->GetCount() > 0)
        view_->SetCurSel(0);
    view_->ScrollToItem(0);
    // Called directly so that the path and comment are also cleared when nothing was found and no
    // row is selected.
    UpdateSelectionInfo();
    view_->viewport()->update();
}

// Both text fields are emptied first, so they stay blank when there is no selection or no comment
// can be read. m_ChosenPath keeps its last value without a selection; OnOK does not close the
// dialog in that case.
void CSampleVidiviDlg::UpdateSelectionInfo() {
    SetItemText(1004, QString());
    SetItemText(1005, QString());
    const int sel = view_->GetCurSel();
    // The upper limit matters while RefreshList is filling: between AddFile and append the view
    // has one row more than paths_.
    if (sel < 0 || sel >= paths_.size())
        return;
    m_ChosenPath = paths_[sel];
    SetItemText(1004, m_ChosenPath);
    const unsigned kind = view_->GetUserValue(sel);
    // The file may have been removed after it was listed. Its path is still shown, but no comment
    // is read.
    if (!QFileInfo(m_ChosenPath).isFile())
        return;
    if (kind == kKindModel || kind == kKindD3u)
        SetItemText(1005, ReadModelComment(m_ChosenPath));
    else if (kind == kKindPlan)
        SetItemText(1005, QString::fromStdString(
                              ReadZrdComment(QFile::encodeName(m_ChosenPath).toStdString())));
}

// Reached from the image button 1101 and from the thumbnail view. Without a selection the dialog
// stays open; otherwise m_ChosenPath, set by UpdateSelectionInfo, is the result.
void CSampleVidiviDlg::OnOK() {
    if (view_->GetCurSel() < 0)
        return;
    SaveSettings();
    EndDialog(IDOK);
}

void CSampleVidiviDlg::OnCancel() {
    SaveSettings();
    EndDialog(IDCANCEL);
}

// Each page has its own background picture, so a change of page_ needs a repaint of the whole
// dialog, which OnButton requests with update().
void CSampleVidiviDlg::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawImage(QPoint(0, 0), LoadBitmapResource(page_ == 1 ? 250 : 141));
}

} // namespace dlgkit
