// The multi-view render dialog: the views of the view ini in a scrolled table of six rows, the
// target folder and the image type, and for the rendering service the points of the whole run.
#include "render_dialogs.h"

#include <qtforms/CommonDialogs.h>
#include <tlos/msgbox.h>
#include <tlos/profile.h>
#include <tlos/registry.h>

#include <QComboBox>
#include <QPainter>
#include <QScrollBar>

#include <filesystem>

namespace hostkit::render {

using classlib::ControlKind;
using classlib::IDCANCEL;

namespace {

// The number of table rows that exist as controls. The id runs 2110, 2116 and 2122 in the template
// are spaced six apart to match, so a seventh row would run one column's ids into the next.
constexpr int kRows = 6;
constexpr std::size_t kIniText = 511;
constexpr const char* kConfirm = "確認";

// The default "_no_data_" marks a missing key, which then reads as an empty string. Callers
// therefore can't tell a missing key from an empty value, and they treat both as "nothing there".
std::string IniText(const std::string& ini, const std::string& section, const char* key) {
    const std::string v = platform::IniGetString(ini, section, key, "_no_data_", kIniText + 1);
    return v == "_no_data_" ? std::string() : v;
}

std::string ViewSection(std::size_t i) {
    return "View" + std::to_string(i);
}

// Each table column takes a run of consecutive ids: 2110 to 2115 for the render ticks, 2116 to
// 2121 for the roof ticks and 2122 to 2127 for the names. The rest of the class reaches a cell as
// base id plus row, so row 2's name is 2124. The row positions given here are provisional, as
// OnInitDialog lays the rows out again in pixels.
classlib::DialogTemplate MultiViewTemplate() {
    using C = classlib::ControlTemplate;
    std::vector<C> c = {
        {2137,
         ControlKind::Static,
         QStringLiteral("選択した視点を、上から順にレンダリングして、ファイルに保存します。"),
         {7, 4, 273, 8}},
        {2136, ControlKind::Static, {}, {7, 13, 273, 8}},
        {1123, ControlKind::Frame, {}, {7, 24, 258, 110}, classlib::kSunken},
        {1124, ControlKind::Static, QStringLiteral("ﾚﾝﾀﾞﾘﾝｸﾞする"), {9, 26, 30, 8}},
        {1125, ControlKind::Static, QStringLiteral("屋根表示"), {40, 26, 30, 8}},
        {1126, ControlKind::Static, QStringLiteral("視点"), {70, 26, 30, 8}},
    };
    for (int r = 0; r < kRows; ++r)
        c.push_back({2110 + r, ControlKind::CheckBox, {}, {20, 40 + r * 12, 10, 10}});
    for (int r = 0; r < kRows; ++r)
        c.push_back({2116 + r, ControlKind::CheckBox, {}, {50, 40 + r * 12, 10, 10}});
    for (int r = 0; r < kRows; ++r)
        c.push_back({2122 + r, ControlKind::Static, {}, {72, 40 + r * 12, 180, 8}});
    const std::vector<C> rest = {
        {1122, ControlKind::Custom, {}, {266, 24, 12, 110}},
        {1110, ControlKind::ListBox, {}, {7, 24, 10, 10}, classlib::kHidden},
        {1115, ControlKind::PushButton, QStringLiteral("すべて選択(&A)"), {7, 137, 58, 13}},
        {1116, ControlKind::PushButton, QStringLiteral("すべて解除(&F)"), {68, 137, 58, 13}},
        {-1, ControlKind::Static, QStringLiteral("保存先フォルダ(&D):"), {7, 155, 66, 8}},
        {1118, ControlKind::Edit, {}, {75, 153, 150, 12}},
        {1120, ControlKind::PushButton, QStringLiteral("参照..."), {229, 152, 50, 13}},
        {-1, ControlKind::Static, QStringLiteral("ファイルの種類(&K):"), {7, 170, 66, 8}},
        {1108, ControlKind::DropDownList, {}, {75, 168, 100, 60}},
        {-1,
         ControlKind::Static,
         QStringLiteral("複数の視点のレンダリング結果は、ファイル名に、連番と視点名がつきます。\n"
                        "例)1現在の視点.bmp, 2玄関.bmp"),
         {7, 184, 273, 16}},
        {2128, ControlKind::GroupBox, QStringLiteral("ポイント"), {7, 201, 273, 24}},
        {1166, ControlKind::Static, QStringLiteral("残り:\r\n今回"), {14, 209, 260, 14}},
        {1117, ControlKind::PushButton, QStringLiteral("<<戻る(&B)"), {7, 229, 60, 14}},
        {1032, ControlKind::DefPushButton, QStringLiteral("開始(&S)"), {166, 229, 55, 14}},
        {IDCANCEL, ControlKind::PushButton, QStringLiteral("キャンセル"), {225, 229, 55, 14}},
    };
    c.insert(c.end(), rest.begin(), rest.end());
    return {106, QStringLiteral("複数視点"), QStringLiteral("ＭＳ Ｐゴシック"), 9, {287, 248}, c};
}

void MoveBy(QWidget* w, int dx, int dy) {
    if (w)
        w->move(w->pos() + QPoint(dx, dy));
}

} // namespace

// The count is the smaller of the stored "number" and one past the highest ViewN section found.
// With number=5 and the sections View0, View1 and View3, last is 3 and the result is min(5, 4) =
// 4. A gap such as View2 is still counted, and a "number" far too large can't inflate the list.
// With no ViewN section, last stays -1 and the result is 0.
int ViewCount(const std::string& iniPath) {
    const int n = platform::IniGetInt(iniPath, "RenderView", "number", 0);
    if (n <= 0)
        return 0;
    int last = -1;
    for (const std::string& name : platform::IniSectionNames(iniPath)) {
        if (name.size() < 5 ||
            QString::fromStdString(name.substr(0, 4)).compare("View", Qt::CaseInsensitive) != 0)
            continue;
        bool ok = false;
        const int i = QString::fromStdString(name.substr(4)).toInt(&ok);
        // Converting the number back to text accepts only the spelling that ViewSection writes:
        // "View1" passes, while "View01" and "View+1" are passed over.
        if (ok && i >= 0 && std::to_string(i) == name.substr(4))
            last = std::max(last, i);
    }
    return std::min(n, last + 1);
}

CRenderMultiViewDialog::CRenderMultiViewDialog() : TemplateDialog(MultiViewTemplate()) {
    setObjectName("CRenderMultiViewDialog");
    // Back takes the folder over from the edit before closing, so a typed path is not lost. Unlike
    // Start, it checks nothing and writes nothing to the ini or the registry.
    OnCommandId(kCodeBack, [this] {
        folder_ = GetItemText(1118).toStdString();
        EndDialog(kCodeBack);
    });
    OnCommandId(kCodeStart, [this] { Start(); });
    OnCommandId(1120, [this] {
        ui::CommonDialogRequest req;
        req.kind = ui::CommonDialogKind::Folder;
        req.owner = this;
        req.title = QStringLiteral("保存先フォルダを選択してください");
        req.fileName = GetItemText(1118);
        const ui::CommonDialogReply reply = ui::ShowCommonDialog(req);
        // When the folder dialog is cancelled, the edit keeps the text it had.
        if (reply.accepted && !reply.paths.isEmpty())
            SetItemText(1118, reply.paths.front());
    });
    // Select all and clear all work on every view, including those scrolled out of sight, and set
    // the roof flag together with the render flag. RefreshRows then brings the visible rows and
    // the points line up to date.
    OnCommandId(1115, [this] {
        for (View& v : views_)
            v.renderOn = v.roofOn = true;
        RefreshRows();
    });
    OnCommandId(1116, [this] {
        for (View& v : views_)
            v.renderOn = v.roofOn = false;
        RefreshRows();
    });
    for (int r = 0; r < kRows; ++r) {
        // The row number is captured by value because the handler runs long after the loop has
        // ended. The view behind a row depends on the scroll position: with firstRow_ at 3, row 2
        // edits views_[5]. The bounds check covers rows that have no view behind them.
        OnCommandId(2110 + r, [this, r] {
            if (std::size_t(firstRow_ + r) < views_.size())
                views_[std::size_t(firstRow_ + r)].renderOn = IsDlgButtonChecked(2110 + r) != 0;
            // The render tick decides whether the roof tick and the name are enabled and how many
            // views count towards the points, so the rows are refreshed. The roof tick affects
            // neither, so its handler only stores the flag.
            RefreshRows();
        });
        OnCommandId(2116 + r, [this, r] {
            if (std::size_t(firstRow_ + r) < views_.size())
                views_[std::size_t(firstRow_ + r)].roofOn = IsDlgButtonChecked(2116 + r) != 0;
        });
    }
}

// points_ is an address inside this library, so it must not be called once the library has been
// released.
CRenderMultiViewDialog::~CRenderMultiViewDialog() {
    if (corelink_)
        platform::FreeLibrary(corelink_);
}

// The mode fields (service, projection, iniPath, keyPath and the render size) must be set before
// the dialog opens, because the layout, the type list and the views are derived from them here.
// Later changes to service or projection would not rearrange the controls.
bool CRenderMultiViewDialog::OnInitDialog() {
    // The table's rows on its grid: a heading row of 30 pixels, then rows of 20.
    const QRect table = Item(1123)->geometry();
    // The column offsets 0, 50 and 100, the 30 pixel heading and the 20 pixel rows are repeated in
    // paintEvent, which draws the grid lines. Change both places together, or the ticks and names
    // drift away from their cells.
    const int columns[3] = {table.left() + 2, table.left() + 50, table.left() + 100};
    for (int col = 0; col < 3; ++col)
        if (QWidget* h = Item(1124 + col))
            h->setGeometry(columns[col], table.top() + 2, col == 2 ? table.width() - 102 : 48, 26);
    for (int r = 0; r < kRows; ++r) {
        const int y = table.top() + 30 + r * 20;
        Item(2110 + r)->setGeometry(table.left() + 18, y + 2, 16, 16);
        Item(2116 + r)->setGeometry(table.left() + 68, y + 2, 16, 16);
        Item(2122 + r)->setGeometry(table.left() + 104, y + 2, table.width() - 108, 16);
    }
    // The bar is a child of the placeholder control 1122, so hiding 1122 hides the bar too, and Qt
    // deletes it along with its parent.
    auto* bar = new QScrollBar(Qt::Vertical, Item(1122));
    bar->setObjectName("1122bar");
    bar->setGeometry(Item(1122)->rect());

    // ArrangeForMode
    auto* types = ItemAs<QComboBox>(1108);
    types->clear();
    types->addItem(QStringLiteral("ビットマップ(*.bmp)"));
    // The order of the entries matters, since Start turns index 0 into "bmp" and index 1 into
    // "jpg". With the service only the bitmap is offered. Without it the points box is hidden, and
    // the buttons and the lower edge of the dialog move up by the height of that box.
    if (!service) {
        types->addItem(QStringLiteral("JPEG(*.jpg)"));
        const int g = Item(2128)->height();
        ShowItem(1166, false);
        ShowItem(2128, false);
        for (int id : {kCodeBack, kCodeStart, int(IDCANCEL)})
            MoveBy(Item(id), 0, -g);
        setFixedHeight(height() - g);
    }
    // ShowProjectionNote
    if (projection == 0 || projection == 1 || projection == 2) {
        SetItemText(
            2136,
            projection == 2
                ? QStringLiteral(
                      "選択した視点は、全て同じ投影モードでレンダリングされます。(あおり投影)")
                : QStringLiteral(
                      "選択した視点は、全て同じ投影モードでレンダリングされます。(透視投影)"));
    } else {
        MoveBy(Item(2137), 0, 10);
        ShowItem(2136, false);
    }
    // This has to come before the registry lookup: LoadViews puts the ini's savePath into folder_,
    // which then serves as the default when the registry holds no ImageDir.
    LoadViews();
    // LoadImageDir: the registry wins over the ini.
    folder_ = platform::RegGetString(platform::HKEY_CURRENT_USER, keyPath + "\\Directories",
                                     "ImageDir", folder_);
    // Start joins folder and file name with its own "/", so one trailing separator is dropped
    // here.
    if (!folder_.empty() && (folder_.back() == '\\' || folder_.back() == '/'))
        folder_.pop_back();
    const int n = int(views_.size());
    // When all views fit, the rows without a view and the scroll bar are hidden, and firstRow_
    // stays 0.
    if (n <= kRows) {
        for (int r = n; r < kRows; ++r)
            for (int id : {2110 + r, 2116 + r, 2122 + r})
                ShowItem(id, false);
        ShowItem(1122, false);
    } else {
        // The bar's value is the index of the view in the top row. With 10 views it runs from 0 to
        // 4, and at 4 the rows show views 4 to 9, so the last page is full and RefreshRows never
        // indexes past the end.
        bar->setRange(0, n - kRows);
        bar->setSingleStep(1);
        bar->setPageStep(std::max(1, n / 3));
        // A dragged thumb moves the rows when it is let go, not while it is dragged.
        bar->setTracking(false);
        QObject::connect(bar, &QScrollBar::valueChanged, this, [this](int v) {
            firstRow_ = std::clamp(v, 0, int(views_.size()) - kRows);
            RefreshRows();
        });
    }
    RefreshRows();
    types->setCurrentIndex(0);
    SetItemText(1118, QString::fromStdString(folder_));
    if (service) {
        // BindCorelink
        if (!corelink_)
            corelink_ = platform::LoadLibrary("Corelink.dll");
        // If the library or the function can't be found, points_ stays null and UpdateMultiPoints
        // returns at once, so the dialog works on without the points.
        if (corelink_ && !points_)
            points_ = platform::GetProc<int32_t (*)(int32_t, char*, char*, char*)>(
                corelink_, "VD_MRGetZanPoint");
    }
    return true;
}

// The typed folder is kept on cancel as well, though only in folder_; the ini and the registry are
// left alone.
void CRenderMultiViewDialog::OnCancel() {
    folder_ = GetItemText(1118).toStdString();
    EndDialog(IDCANCEL);
}

void CRenderMultiViewDialog::LoadViews() {
    if (iniPath.empty())
        return;
    folder_ = IniText(iniPath, "RenderView", "savePath");
    const int n = ViewCount(iniPath);
    if (n <= 0)
        return;
    // The slot number ties a view to its section, as Start writes views_[i] back to View i. A
    // section without a viewname therefore keeps its place as a default View and is not removed
    // from the list.
    views_.assign(std::size_t(n), View{});
    firstRow_ = 0;
    for (std::size_t i = 0; i < views_.size(); ++i) {
        const std::string section = ViewSection(i);
        const std::string name = IniText(iniPath, section, "viewname");
        if (name.empty())
            continue;
        View& v = views_[i];
        v.index = platform::IniGetInt(iniPath, section, "index", 0);
        v.name = name;
        v.fileName = IniText(iniPath, section, "filename");
        // Only the value 1 switches a flag on; a missing key or another number leaves it off.
        v.renderOn = platform::IniGetInt(iniPath, section, "renderOn", 0) == 1;
        v.roofOn = platform::IniGetInt(iniPath, section, "roofOn", 0) == 1;
    }
}

// Copies the views from firstRow_ on into the row controls. Call it after each change to views_ or
// firstRow_, as the controls hold no state of their own beyond the last tick clicked.
void CRenderMultiViewDialog::RefreshRows() {
    const int rows = std::min(int(views_.size()), kRows);
    for (int r = 0; r < rows; ++r) {
        const View& v = views_[std::size_t(firstRow_ + r)];
        CheckDlgButton(2110 + r, v.renderOn ? 1 : 0);
        CheckDlgButton(2116 + r, v.roofOn ? 1 : 0);
        SetItemText(2122 + r, QString::fromStdString(v.name));
        // For a view that isn't rendered, the roof tick is greyed out but keeps its value, so it
        // comes back unchanged when the view is ticked again.
        EnableItem(2116 + r, v.renderOn);
        EnableItem(2122 + r, v.renderOn);
    }
    UpdateMultiPoints();
}

// Asks the service library for the points text of the whole run, based on the total pixels of all
// ticked views.
void CRenderMultiViewDialog::UpdateMultiPoints() {
    if (!points_)
        return;
    const int64_t k =
        std::count_if(views_.begin(), views_.end(), [](const View& v) { return v.renderOn; });
    char remaining[128] = {}, now[128] = {}, text[256] = {};
    // The cast comes first so that the whole product is computed in 64 bits. 4000 x 3000 pixels
    // for 200 views make 2,400,000,000, more than an int32_t holds, so the call receives
    // INT32_MAX. 1600 x 1200 for 10 views pass as 19,200,000.
    const int64_t pixels = int64_t(renderWidth) * renderHeight * k;
    // The line is replaced only when the call returns 1; otherwise the previous text stays.
    // strnlen bounds the read in case the buffer comes back without a terminating zero.
    if (points_(int32_t(std::min<int64_t>(pixels, INT32_MAX)), remaining, now, text) == 1)
        SetItemText(1166, QString::fromStdString(std::string(text, strnlen(text, sizeof text))));
}

// create_directories returns false when the folder already exists, so success is judged by the
// error code and by a folder being there afterwards.
bool CRenderMultiViewDialog::CreateFolderPath(const std::string& path) {
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    return !ec && std::filesystem::is_directory(path);
}

// The checks run from the cheapest to those that ask the user, and each refusal returns with the
// dialog still open. Settings are stored only after the last question is answered with yes, though
// a folder created on the way stays even if overwriting is then declined.
void CRenderMultiViewDialog::Start() {
    const auto k =
        std::count_if(views_.begin(), views_.end(), [](const View& v) { return v.renderOn; });
    folder_ = GetItemText(1118).toStdString();
    const int32_t warn = platform::MB_ICONEXCLAMATION;
    if (k == 0) {
        platform::ShowMessageBox("視点を選択してください", platform::MB_OK | warn, kConfirm);
        return;
    }
    if (folder_.empty()) {
        platform::ShowMessageBox("保存先を指定してください", platform::MB_OK | warn, kConfirm);
        return;
    }
    if (!std::filesystem::is_directory(folder_)) {
        if (platform::ShowMessageBox("指定されたディレクトリが存在しません。\n作成しますか？",
                                     platform::MB_YESNO | warn, kConfirm) != platform::IDYES)
            return;
        if (!CreateFolderPath(folder_)) {
            platform::ShowMessageBox("フォルダの作成に失敗しました", platform::MB_OK, kConfirm);
            return;
        }
    }
    const int type = ItemAs<QComboBox>(1108)->currentIndex();
    if (type == 0)
        extension_ = "bmp";
    else if (type == 1)
        extension_ = "jpg";
    // The existing target files are collected first, so that one question covers them all. A
    // ticked view with the fileName "1a" and the type bmp is looked up as folder_ + "/1a.bmp".
    std::string existing;
    for (const View& v : views_) {
        if (!v.renderOn)
            continue;
        const std::string path = folder_ + "/" + v.fileName + "." + extension_;
        if (std::filesystem::exists(path))
            existing += path + "\n";
    }
    if (!existing.empty() &&
        platform::ShowMessageBox("これらのファイルが上書きされますがよろしいですか\n" + existing,
                                 platform::MB_YESNO | warn, kConfirm) != platform::IDYES)
        return;
    // SaveImageDir
    platform::RegSetString(platform::HKEY_CURRENT_USER, keyPath + "\\Directories", "ImageDir",
                           folder_);
    // WriteMultiViewIni
    if (!iniPath.empty()) {
        platform::IniWriteString(iniPath, "RenderView", "savePath", folder_);
        // Both flags are written for every view, ticked or not, so that a "1" from an earlier run
        // doesn't survive for a view that has since been cleared.
        for (std::size_t i = 0; i < views_.size(); ++i) {
            platform::IniWriteString(iniPath, ViewSection(i), "renderOn",
                                     views_[i].renderOn ? "1" : "0");
            platform::IniWriteString(iniPath, ViewSection(i), "roofOn",
                                     views_[i].roofOn ? "1" : "0");
        }
        platform::IniWriteString(iniPath, "RenderView", "mode", "2");
        platform::IniWriteString(
            iniPath, "RenderView", "type",
            QString::fromStdString(extension_).compare("bmp", Qt::CaseInsensitive) == 0 ? "0"
                                                                                        : "1");
    }
    EndDialog(kCodeStart);
}

void CRenderMultiViewDialog::paintEvent(QPaintEvent* e) {
    TemplateDialog::paintEvent(e);
    const QWidget* frame = Item(1123);
    if (!frame)
        return;
    // The frame's geometry is in the dialog's coordinates, which are also the painter's, so no
    // conversion is needed. Horizontal lines fall at 30, 50, 70 and so on, at the top of each row.
    const QRect t = frame->geometry();
    QPainter p(this);
    p.setPen(QPen(QColor(113, 112, 100), 1));
    for (int y = 30; y < t.height(); y += 20)
        p.drawLine(t.left(), t.top() + y, t.right(), t.top() + y);
    for (int x : {50, 100})
        p.drawLine(t.left() + x, t.top(), t.left() + x, t.bottom());
}

} // namespace hostkit::render
