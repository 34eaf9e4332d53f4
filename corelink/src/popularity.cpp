// The popularity ranking's workflow: counting uses, the upload when the program closes, and the
// download that refreshes PopInfo no more often than the user's interval.
#include "CVD_Lib.h"
#include "mdPopularityAccess.h"
#include "popularity_file.h"

#include <corelink/catalogue_values.h>
#include <corelink/mdRegEx.h>

#include <qtforms/RunModal.h>
#include <tlos/msgbox.h>
#include <tlos/paths.h>

#include <QWidget>

#include <ctime>

namespace corelink {

using namespace platform;

namespace {

// Shown when the progress dialog cannot be made.
constexpr const char* kNoPopularityMemory =
    "メモリ不足のため人気情報の更新が行えません。\n他の不要なアプリケーションを全て終了させてから、"
    "\n再度検索を実行してみてください。";

// UploadPopularity: the user's value, else the machine's (copied to the user).
bool TakesPart(const std::string& productKey) {
    int32_t v = 0;
    // A stored user value decides even when it is 0, so a user's no is not overruled by the
    // machine's setting.
    if (RegReadInt(HKEY_CURRENT_USER, productKey, "Environment", "UploadPopularity", 0, v))
        return v == 1;
    if (!RegReadInt(HKEY_LOCAL_MACHINE, productKey, "Environment", "UploadPopularity", 0, v))
        return false;
    // From now on the user has a value of their own, and later changes to the machine's setting no
    // longer reach them.
    RegWriteInt(HKEY_CURRENT_USER, productKey, "Environment", "UploadPopularity", v);
    return v == 1;
}

bool EndsWithNoCase(const std::string& s, const char* tail) {
    const std::string t = tail;
    // Just the text is put in capitals, so the tail must be passed in capitals: "a.k3d" matches
    // ".K3D".
    return s.size() >= t.size() && UpperAscii(s.substr(s.size() - t.size())) == t;
}

} // namespace

// Adds one use of a part or texture file to useCounts, which UploadPopularity sends later. The
// question about taking part comes first, so a yes given now already counts this use.
void CVD_Lib::CountUp(const std::string& path) {
    int32_t confirmed = 0;
    if (!RegReadInt(HKEY_CURRENT_USER, productKey, "Environment", "UploadConfirmation", 0,
                    confirmed))
        RegReadInt(HKEY_LOCAL_MACHINE, productKey, "Environment", "UploadConfirmation", 0,
                   confirmed);
    // Without windows the question cannot be asked; it waits for a run that can ask it.
    if (confirmed != 1 && CanShowWindows()) {
        mdConfirmUploadDialog dialog(ParentWidget());
        const int answer = dialog.DoModal();
        // Stored whatever the answer, so the question is not repeated. Both values must be written
        // before UpdatePopularity runs, because it checks TakesPart itself and would return at
        // once.
        RegWriteInt(HKEY_CURRENT_USER, productKey, "Environment", "UploadConfirmation", 1);
        RegWriteInt(HKEY_CURRENT_USER, productKey, "Environment", "UploadPopularity",
                    answer == classlib::IDYES ? 1 : 0);
        if (answer == classlib::IDYES)
            UpdatePopularity(true, true);
    }
    if (!TakesPart(productKey))
        return;
    if (!EndsWithNoCase(path, ".K3D") && !EndsWithNoCase(path, ".KTB") &&
        !EndsWithNoCase(path, ".KTM"))
        return;
    // The name is counted without its folder, whichever separator the path uses.
    const std::size_t slash = path.find_last_of("\\/");
    // "C:\parts\Chair.k3d" is counted as "CHAIR.K3D", so files of the same name in different
    // folders share one count.
    const std::string name = UpperAscii(slash == std::string::npos ? path : path.substr(slash + 1));
    auto it = useCounts.find(name);
    // The leading "0" keeps stoull from throwing on an empty count. "7" is read as "07", still
    // decimal, and stored as "8".
    const unsigned long long now = it == useCounts.end() ? 0 : std::stoull("0" + it->second);
    useCounts[name] = std::to_string(now + 1);
}

int CVD_Lib::UploadPopularity() {
    // Not taking part is no failure, so the caller gets 1 without any transfer.
    if (!TakesPart(productKey))
        return 1;
    mdPopularityAccess* access = mdPopularityAccess::GetInstance();
    return access && access->Upload(useCounts) ? 1 : 0;
}

// Returns 0 for a cancelled read alone. A missing or rejected file gives 1 with an empty map, so a
// caller that must tell these from a real ranking has to pass valid.
int CVD_Lib::ReadPopularityFile(const std::string& path, mdProgressDialog* dialog, bool* valid) {
    popularityCounts.clear();
    if (valid)
        *valid = false;
    if (dialog)
        dialog->EnableCancel(true);
    PopularityParser parser;
    // The callback answers whether to go on; without a dialog it is always true and the read
    // cannot be cancelled.
    const PopularityRead read = ReadPopularityGz(path, parser, [&] {
        return !(dialog && PumpAndCheckCancel(dialog));
    });
    if (read == PopularityRead::Cancelled)
        return 0;
    if (read == PopularityRead::Missing)
        return 1;
    PopularityMap counts;
    // Counts are taken over when the parser accepts the whole input, so a partial ranking does not
    // reach popularityCounts.
    if (parser.Finish(counts)) {
        popularityCounts.insert(counts.begin(), counts.end());
        if (valid)
            *valid = true;
    }
    return 1;
}

// Fetches the ranking and replaces PopInfo with it, if the user takes part and the interval has
// passed. The result 1 covers "nothing to do" and a failed download too; popularityDownloadFailed
// tells the latter apart. A 0 means that the progress dialog or the database could not be opened,
// or that the user cancelled while rows were being stored.
int CVD_Lib::UpdatePopularity(bool show, bool modal) {
    popularityShowProgress = show;
    popularityDownloadFailed = false;
    if (!TakesPart(productKey))
        return 1;
    std::string last;
    if (RegReadString(HKEY_CURRENT_USER, productKey, "Environment", "DownloadDateTime", "", last) &&
        !last.empty()) {
        // 3 is the interval when none is stored. A last date that cannot be parsed does not hold
        // the download back.
        int32_t interval = 3;
        RegReadInt(HKEY_CURRENT_USER, productKey, "Environment", "DownloadInterval", 3, interval);
        std::time_t lastTime = 0;
        if (ParseLocaleDateTime(last, lastTime) &&
            !IsDownloadDue(std::time(nullptr), lastTime, interval))
            return 1;
    }
    popularityCounts.clear();

    mdProgressDialog* w = nullptr;
    // Clears w as well, so later steps guarded by it are skipped and a second call does nothing. A
    // modal run gets its parent enabled again before the dialog is destroyed.
    auto closeDialog = [&](bool finalProgress) {
        if (!w)
            return;
        if (finalProgress)
            w->SetPos(100);
        if (popularityModal)
            EnableParent(true);
        popularityProgress.reset();
        w = nullptr;
    };
    if (show) {
        popularityModal = modal;
        if (CanShowWindows()) {
            if (modal)
                popularityProgress = std::make_unique<mdProgressDialog>(ParentWidget());
            else
                popularityProgress = std::make_unique<mdProgressDialog2>();
        }
        w = popularityProgress.get();
        if (!w || !w->Create()) {
            popularityProgress.reset();
            ShowMessageBox(kNoPopularityMemory, MB_OK, text::kErrorTitle, modal ? parent : 0);
            return 0;
        }
        if (modal)
            CentreOver(w, ParentWidget());
        w->cancelFlag = 0;
        w->setWindowFlag(Qt::WindowStaysOnTopHint, true);
        w->setAttribute(Qt::WA_ShowWithoutActivating, true);
        w->show();
        if (modal)
            EnableParent(false);
        // Has to follow EnableParent(false): in Qt, disabling a widget disables its children too,
        // and the modal dialog is created with ParentWidget() as its parent.
        w->setEnabled(true);
        if (!modal)
            w->setWindowTitle(QStringLiteral("パーツ・テクスチャ 検索中"));
        w->SetRange(0, 100);
        w->SetPos(0);
        w->SetText(QStringLiteral("人気情報をダウンロードしています…"));
    }

    std::string folder = Temp();
    MakeDirs(folder);
    folder = JoinPath(folder, "csv");
    MakeDirs(folder);
    const std::string file = JoinPath(folder, "pop.csv.gz");
    if (w)
        w->EnableCancel(true);
    mdPopularityAccess* access = mdPopularityAccess::GetInstance();
    // A missing instance, as before Initialize, is treated like a failed transfer.
    if (!access || !access->Download(file))
        popularityDownloadFailed = true;
    if (!popularityDownloadFailed) {
        if (w)
            w->SetText(QStringLiteral("人気情報読み込み中…"));
        // A file that is missing or not the service's whole answer is no ranking: the one in
        // PopInfo stays rather than being emptied.
        bool valid = false;
        // Cancelling during the read also ends up here as a failed download, so PopInfo is not
        // touched.
        if (!ReadPopularityFile(file, w, &valid) || !valid)
            popularityDownloadFailed = true;
    }
    if (w) {
        w->SetPos(10);
        w->SetPos(20);
        w->SetPos(40);
    }
    if (!popularityDownloadFailed) {
        if (!DatabaseOpen()) {
            WriteLog("CVD_Lib::UpdatePopularity 1");
            WriteLog(databasePath);
            if (!DB_Init(databasePath)) {
                popularityCounts.clear();
                closeDialog(false);
                return 0;
            }
        }
        // Delete and inserts form one transaction, so a rollback brings the former ranking back
        // whole.
        db->BeginTrans();
        db->Execute({"DELETE FROM PopInfo", {}});
        bool cancelled = false;
        {
            // The inner block ends the prepared statement's life before the rollback or commit
            // below.
            RepeatedStatement insert(
                *db, "INSERT INTO PopInfo (\"ファイル名\", \"件数\") VALUES (?, ?)");
            for (const auto& [name, count] : popularityCounts) {
                if (w && PumpAndCheckCancel(w)) {
                    cancelled = true;
                    break;
                }
                // Names are stored in capitals, the same spelling CountUp gives its keys.
                insert.Run({PrepareColumnValue(UpperAscii(name), 512, false, false),
                            PrepareColumnValue(count, 512, false, false)});
            }
        }
        // Returns before the download time is written, so the next call is not held back by the
        // interval.
        if (cancelled) {
            db->Rollback();
            CloseDB();
            popularityCounts.clear();
            closeDialog(false);
            return 0;
        }
        db->CommitTrans();
        CloseDB();
    }
    if (w) {
        w->SetPos(60);
        w->SetPos(80);
    }
    // Reached after a failed download as well, so the interval runs from the last attempt and not
    // from the last success.
    RegWriteString(HKEY_CURRENT_USER, productKey, "Environment", "DownloadDateTime",
                   LocaleDateTimeText(std::time(nullptr)));
    closeDialog(true);
    return 1;
}

} // namespace corelink
