// The two parts search dialogs: the search words with their history, and the search's progress
// over a worker thread that posts its updates to the dialog.
#include "parts_search.h"

#include <hostkit/Hostkit.h>

#include <classlib/TemplateDialog.h>
#include <msglayer/window_ref.h>
#include <tlos/acp.h>
#include <tlos/atomic_file.h>
#include <tlos/dynlib.h>
#include <tlos/msgbox.h>
#include <tlos/registry.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QProgressBar>

#include <cstdio>
#include <thread>

namespace {

using classlib::ControlKind;
using classlib::IDCANCEL;
using classlib::IDOK;

constexpr const char* kHistoryKey = "Software\\Vardello\\3D Casarel Designer PRO 4\\Search";
constexpr int kHistorySize = 25;
constexpr std::size_t kHistoryBuffer = 260;
constexpr std::size_t kMaxWordBytes = 128;
constexpr std::uint32_t WM_SEARCH_UPDATE = 0x401;
constexpr std::uint32_t WM_SEARCH_FINISHED = 0x402;

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}
std::string TrimLeft(const std::string& s) {
    std::size_t b = 0;
    while (b < s.size() && IsBlank(s[b]))
        ++b;
    return s.substr(b);
}
std::string Trim(const std::string& s) {
    std::string t = TrimLeft(s);
    while (!t.empty() && IsBlank(t.back()))
        t.pop_back();
    return t;
}

// Bottom centre on the anchor, kept off the left and top edges.
void Anchor(QWidget& w, int x, int y) {
    w.move(std::max(0, x - w.width() / 2), std::max(0, y - w.height()));
}

std::string HistoryName(int i) {
    char name[16];
    std::snprintf(name, sizeof name, "HISTORY%02d", i);
    return name;
}

class CSearchWordDlg : public classlib::TemplateDialog {
public:
    static constexpr int IDD = 102;
    CSearchWordDlg(QWidget* parent, int x, int y, QString title)
        : TemplateDialog(Template(), parent), x_(x), y_(y), title_(std::move(title)) {}

    std::string word;

protected:
    bool OnInitDialog() override {
        setWindowTitle(title_);
        Anchor(*this, x_, y_);
        LoadHistory();
        auto* box = ItemAs<QComboBox>(1502);
        box->clear();
        for (const std::string& h : history_)
            box->addItem(QString::fromStdString(h));
        box->setEditText(QString::fromStdString(word));
        return true;
    }

    void OnOK() override {
        const std::string w = GetItemText(1502).toStdString();
        if (acp::EncodedLength(w) > kMaxWordBytes) {
            platform::ShowMessageBox("128 文字以内で入力してください。",
                                     platform::MB_OK | platform::MB_ICONEXCLAMATION, "");
            return;
        }
        if (w.empty()) {
            platform::ShowMessageBox("検索語句を記入してください。",
                                     platform::MB_OK | platform::MB_ICONEXCLAMATION, "");
            return;
        }
        word = w;
        if (const std::string entry = Trim(w); !entry.empty()) {
            history_.insert(history_.begin(), entry);
            for (std::size_t i = 1; i < history_.size(); ++i)
                if (history_[i] == entry) {
                    history_.erase(history_.begin() + std::ptrdiff_t(i));
                    break;
                }
            if (history_.size() > kHistorySize)
                history_.resize(kHistorySize);
            SaveHistory();
        }
        EndDialog(IDOK);
    }

private:
    static classlib::DialogTemplate Template() {
        return {IDD,
                QStringLiteral("パーツ検索"),
                QStringLiteral("ＭＳ Ｐゴシック"),
                9,
                {150, 59},
                {{-1, ControlKind::Static, QStringLiteral("検索語句(&P):"), {4, 4, 38, 8}},
                 {1502, ControlKind::ComboBox, {}, {4, 16, 140, 175}},
                 {IDOK, ControlKind::DefPushButton, QStringLiteral("検索(&S)"), {20, 40, 50, 14}},
                 {IDCANCEL, ControlKind::PushButton, QStringLiteral("キャンセル"),
                  {76, 40, 50, 14}}}};
    }

    void LoadHistory() {
        history_.clear();
        platform::HKEY k = 0;
        if (platform::RegOpenKeyEx(platform::HKEY_CURRENT_USER, kHistoryKey, 0, platform::KEY_READ, &k) !=
            platform::ERROR_SUCCESS)
            return;
        for (int i = 0; i < kHistorySize; ++i) {
            char buf[kHistoryBuffer * 4];
            platform::DWORD type = 0, size = sizeof buf;
            if (platform::RegQueryValueEx(k, HistoryName(i).c_str(), nullptr, &type,
                                          reinterpret_cast<platform::BYTE*>(buf),
                                          &size) != platform::ERROR_SUCCESS ||
                type != platform::REG_SZ)
                continue;
            const std::string v(buf, strnlen(buf, size));
            // The history's buffer holds 259 bytes of the system code page.
            if (acp::EncodedLength(v) + 1 > kHistoryBuffer)
                continue;
            history_.push_back(v);
        }
        platform::RegCloseKey(k);
    }

    void SaveHistory() {
        platform::HKEY k = 0;
        if (platform::RegCreateKeyEx(platform::HKEY_CURRENT_USER, kHistoryKey, 0, nullptr, 0, platform::KEY_WRITE,
                                     nullptr, &k, nullptr) != platform::ERROR_SUCCESS)
            return;
        for (std::size_t i = 0; i < history_.size(); ++i)
            platform::RegSetValueEx(k, HistoryName(int(i)).c_str(), 0, platform::REG_SZ,
                                    reinterpret_cast<const platform::BYTE*>(history_[i].c_str()),
                                    platform::DWORD(history_[i].size() + 1));
        platform::RegCloseKey(k);
    }

    int x_, y_;
    QString title_;
    std::vector<std::string> history_;
};

class CSearchProgressDlg : public classlib::TemplateDialog {
public:
    static constexpr int IDD = 101;
    CSearchProgressDlg(QWidget* parent, int x, int y, QString title)
        : TemplateDialog(Template(), parent), x_(x), y_(y), title_(std::move(title)) {}
    ~CSearchProgressDlg() override { JoinWorker(); }

    hostkit::PartsSearch search;
    std::string rawWords, resultPath, root;
    int expected = 0;

protected:
    bool OnInitDialog() override {
        setWindowTitle(title_);
        Anchor(*this, x_, y_);
        auto* bar = ItemAs<QProgressBar>(1500);
        bar->setRange(0, 100);
        bar->setValue(0);
        SetItemText(1501, QStringLiteral("検索中..."));
        worker_ = std::thread([this] {
            search.Walk(root, [this] { Post(WM_SEARCH_UPDATE); });
            if (!search.cancelled)
                Post(WM_SEARCH_FINISHED);
        });
        return true;
    }

    void OnCancel() override {
        if (ended_)
            return;
        search.cancelled = true;
        Finish();
    }

    // An update carries the counters as they were when it was posted.
    std::int32_t OnWindowMessage(std::uint32_t msg, std::int32_t searched, std::int32_t found,
                                 const QByteArray&) override {
        if (ended_)
            return 0;
        if (msg == WM_SEARCH_UPDATE) {
            const int percent =
                expected == 0 ? 0 : int(double(searched) / double(expected) * 100.0);
            ItemAs<QProgressBar>(1500)->setValue(std::clamp(percent, 0, 100));
            SetItemText(1501, QString::asprintf("%d個のファイルを検索... %d 個のパーツがみつかりました",
                                                searched, found));
        } else if (msg == WM_SEARCH_FINISHED) {
            ItemAs<QProgressBar>(1500)->setValue(100);
            Finish();
        }
        return 0;
    }

private:
    static classlib::DialogTemplate Template() {
        return {IDD,
                QStringLiteral("実行中・・・"),
                QStringLiteral("ＭＳ Ｐゴシック"),
                9,
                {187, 55},
                {{1501, ControlKind::Static, {}, {7, 5, 173, 8}},
                 {1500, ControlKind::ProgressBar, QStringLiteral("Progress1"), {7, 20, 173, 11}},
                 {IDCANCEL, ControlKind::PushButton, QStringLiteral("キャンセル"),
                  {65, 37, 50, 14}}}};
    }

    void Post(std::uint32_t msg) {
        QCoreApplication::postEvent(this, new platform::WindowMessageEvent(
                                              msg, search.searched, search.found, {}, false, 0));
    }

    void JoinWorker() {
        if (worker_.joinable())
            worker_.join();
    }

    // The hits are read only once the worker has ended.
    void Finish() {
        ended_ = true;
        JoinWorker();
        // A hand-off file in the system code page.
        platform::WriteFileAtomic(resultPath,
                                  acp::Encode(hostkit::SearchResultText(rawWords, search.hits)));
        EndDialog(IDCANCEL);
    }

    int x_, y_;
    QString title_;
    std::thread worker_;
    bool ended_ = false;
};

} // namespace

HKIT_API int32_t SearchWordDoModal(QWidget* parent, int32_t x, int32_t y, const char* title,
                                   std::string* word) {
    if (!word)
        return 0;
    CSearchWordDlg dlg(parent, x, y, QString::fromUtf8(title ? title : ""));
    if (dlg.DoModal() != IDOK)
        return 0;
    const std::string w = TrimLeft(dlg.word);
    if (w.empty())
        return 0;
    *word = w;
    return 1;
}

HKIT_API int32_t SearchProgressDoModal(QWidget* parent, int32_t x, int32_t y, const char* title,
                                       const char* folder, const char* words,
                                       const char* fileTypes, int32_t* count,
                                       const char* resultPath, int32_t* hits) {
    platform::HMODULE engine = platform::LoadLibrary("kx3d.dll");
    auto reader = engine ? platform::GetProc<hostkit::FileAttributeReader>(engine,
                                                                           "Kxi_GetFileAttribute")
                         : nullptr;
    if (!reader) {
        if (engine)
            platform::FreeLibrary(engine);
        return 0;
    }
    int32_t result = 0;
    {
        CSearchProgressDlg dlg(parent, x, y, QString::fromUtf8(title ? title : ""));
        dlg.root = folder ? folder : "";
        if (!dlg.root.empty() && dlg.root.back() == '\\')
            dlg.root.pop_back();
        if (dlg.root.empty() || dlg.root.back() != '/')
            dlg.root += '/';
        dlg.rawWords = words ? words : "";
        dlg.search.words = hostkit::SplitSearchList(hostkit::NormalizeSearchText(dlg.rawWords));
        if (!dlg.search.words.empty()) {
            dlg.search.fileTypes = hostkit::SplitSearchList(fileTypes ? fileTypes : "");
            dlg.search.readAttributes = reader;
            dlg.expected = count ? *count : 0;
            dlg.resultPath = resultPath ? resultPath : "";
            dlg.DoModal();
            if (count)
                *count = dlg.search.searched;
            if (hits)
                *hits = dlg.search.found;
            result = dlg.search.cancelled ? 0 : 1;
        }
    }
    platform::FreeLibrary(engine);
    return result;
}
