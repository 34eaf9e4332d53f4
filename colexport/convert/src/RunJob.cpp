// The job routine of the upload worker: the steps around the conversion. Every end posts the
// job-finished message once, as the last thing done with the job; a cancel ends silently.
#include "colexport/SceneConverter.h"

#include "colexport/EngineOps.h"
#include "colexport/FileHelpers.h"
#include "colexport/PathHelpers.h"
#include "colexport/ServiceClient.h"
#include "colexport/VO3d2UZIZur.h"
#include "colexport/WorkerMessageBox.h"

#include <msglayer/window_ref.h>
#include <tlos/atomic_file.h>
#include <tlos/dynlib.h>
#include <tlos/msgbox.h>
#include <tlos/paths.h>

#include <QDir>
#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

namespace colexport {
namespace {

using ZipFn = int (*)(void* owner, const char* commandLine, char* output, uint32_t size);

// Both names are relative, so the command only finds its input while the data folder is the
// current folder; RunZip sets that up around the call.
constexpr const char* kZipCommand = "-r -q 300_iphonetemp.zip .\\300_iphonetemp\\*.*";

// Without a progress window nothing is posted. `how` is 1 only after a failed upload; a refusal, a
// cancel, an earlier failure and success all pass 0.
void Finished(const UploadJob& job, int how) {
    if (job.progressWindow)
        platform::PostMessage(platform::WindowRef(job.progressWindow), kJobFinishedMessage, how,
                              0);
}

// The result is dropped on purpose: a file that is not there is no error for the callers.
void Remove(const std::string& path) { std::remove(path.c_str()); }

// Leaves thumbnailBmpPath alone; only the successful end of RunJob removes that one too.
void RemoveWorkFiles(const UploadJob& job) {
    Remove(job.thumbnailTempPath);
    Remove(job.thumbnailPngPath);
    Remove(job.archivePath);
}

// A file without any write permission, as a read-only file is on the other system.
bool ReadOnly(const std::string& path) {
    struct stat st{};
    // 0222 covers the write bits of owner, group and others. Mode 0444 gives 0 and counts as
    // read-only, 0644 gives 0200 and does not. A file that cannot be examined counts as not
    // read-only.
    return stat(path.c_str(), &st) == 0 && (st.st_mode & 0222) == 0;
}

// Plain replacement of the first "%s", not printf: a percent sign inside `value` is kept as it is,
// and a pattern without "%s" comes back unchanged.
std::string Format(const char* pattern, const std::string& value) {
    std::string out = pattern;
    const std::size_t at = out.find("%s");
    if (at != std::string::npos)
        out.replace(at, 2, value);
    return out;
}

// Copies the files of the package folder beside the model, replacing files of the same name.
void CopyPackage(const std::string& from, const std::string& to) {
    const QDir source(QString::fromStdString(from));
    for (const QString& name : source.entryList(QDir::Files | QDir::Hidden)) {
        const QString target = QString::fromStdString(to) + "/" + name;
        // QFile::copy does not overwrite, so without this removal an older file of the same name
        // would stay.
        QFile::remove(target);
        QFile::copy(source.filePath(name), target);
    }
}

// Runs the ZIP library's "Zip" in the data folder, the folder its command line is relative to;
// the previous current folder comes back afterwards.
int RunZip(ZipFn zip, const std::string& folder) {
    char previous[4096];
    const bool havePrevious = getcwd(previous, sizeof previous) != nullptr;
    if (chdir(folder.c_str()) != 0)
        return -1;
    // Filled by the library and not read here; RunJob judges only the returned number, where
    // anything but 0 is a failure.
    char output[250] = {};
    const int result = zip(nullptr, kZipCommand, output, sizeof output);
    if (havePrevious && chdir(previous) != 0)
        std::perror("colexport: the previous folder");
    // The ZIP result is returned even when the way back to the previous folder failed; that
    // failure is only printed.
    return result;
}

} // namespace

// True means the job may go on. The question appears only above kLargeArchiveBytes; a size of
// exactly that value passes without one.
bool ConfirmArchiveSize(const std::string& archivePath, const std::string& caption,
                        uint32_t owner) {
    struct stat st{};
    // A missing archive counts as 0 bytes and so passes without a question, which lets RunJob call
    // this after a failed compression too.
    const uint64_t size = stat(archivePath.c_str(), &st) == 0 ? uint64_t(st.st_size) : 0;
    if (size <= kLargeArchiveBytes)
        return true;
    return WorkerMessageBox(
               "5MB以上のデータは、機種によっては表示できない可能性があります。\r\n"
               "サーバーへ送信してもよろしいですか？\r\n\r\n"
               "※利用しているパーツを減らすとデータサイズを小さくできます。",
               platform::MB_OKCANCEL | platform::MB_ICONEXCLAMATION, caption,
               owner) == platform::IDOK;
}

// When Convert returns false it has already posted the finished message, so the caller must just
// return. When it returns true the engine and the scene are still held and are given back here,
// before the work folder is emptied. True does not mean that a package exists; job.converted tells
// that.
bool SceneConverter::ConvertPackage(UploadJob& job) {
    const std::string workFolder = job.tempRoot + "/~colexporttmp";
    platform::MakeDirs(workFolder);
    if (!Convert(job))
        return false;
    e->Release();
    delete m_scene;
    m_scene = nullptr;
    DeleteFolderFiles(workFolder);
    return true;
}

// Returns 0 on every path; the outcome travels in the finished message and in the job's fields.
// The order is thumbnail, ZIP library, conversion, then either the local copy or compression and
// upload.
int SceneConverter::RunJob(UploadJob& job) {
    const uint32_t owner = job.progressWindow;
    const auto warn = [&](const std::string& text) {
        WorkerMessageBox(text, platform::MB_OK | platform::MB_ICONEXCLAMATION, job.caption, owner);
    };
    // 1
    m_progress = 0;
    m_lastShown = -1;
    m_shown.clear();
    m_progressWindow = job.progressWindow;
    m_cancel.Reset();
    // The job now points into this converter, so the converter must outlive every use of
    // cancelBlock.
    job.cancelBlock = &m_cancel;
    if (Cancelled())
        return Finished(job, 0), 0;
    // 2
    Status("変換処理の初期中...");
    // 3
    if (!FileExists(job.thumbnailPngPath)) {
        MakeThumbnail(job.modelPath, job.thumbnailBmpPath);
        ConvertPreviewImage(job.modelPath, job.thumbnailTempPath, 2, 200, 150);
        ConvertImageTo32Bit(job.thumbnailTempPath, job.thumbnailPngPath, false, 0, 0, 0, 0);
    }
    // 4: loaded for the job and kept, as the library is never unloaded.
    platform::HMODULE zipLibrary = platform::LoadLibrary("ZIP32J.DLL");
    // Checked before the conversion, so a missing library ends the job before the long work
    // starts, also for a job that is only saved locally.
    if (!zipLibrary) {
        warn("ZIP32J.DLLが見つかりません。");
        return Finished(job, 0), 0;
    }
    // 5
    if (FileExists(job.packagePath)) {
        if (ReadOnly(job.packagePath)) {
            warn(Format("ファイル %s を開くことができません", job.packagePath));
            return Finished(job, 0), 0;
        }
        Remove(job.packagePath);
    }
    // 6, 7, 10
    if (!ConvertPackage(job))
        return 0;
    const std::string packageFolder = platform::DirPart(job.packagePath);
    // 9: the background choice alone, as the viewer reads it (the process locale stays as it is).
    if (!platform::WriteFileAtomic(platform::JoinPath(packageFolder, "property.txt"),
                                   std::to_string(job.background)))
        WorkerMessageBox("property.txtのファイル作成に失敗しました。", platform::MB_OK,
                         "property.txt IO Error");
    // A package the writer could not write is neither saved nor sent; its box was shown.
    if (!job.converted) {
        DeleteFolderFiles(packageFolder);
        RemoveWorkFiles(job);
        return Finished(job, 0), 0;
    }
    // 11
    if (job.saveLocal == 1) {
        std::string destination = job.modelPath;
        // Only the file name is searched, so a dot in a folder name is not taken for an extension.
        // The extra 1 cut off below is the dot itself: "/a/plan.k3d" with the extension "k3d"
        // loses 4 characters and becomes the folder "/a/plan".
        const std::string extension = GetExtension(platform::FileNamePart(destination));
        if (!extension.empty())
            destination.resize(destination.size() - extension.size() - 1);
        platform::MakeDirs(destination);
        CopyPackage(packageFolder, destination);
        DeleteFolderFiles(packageFolder);
        WorkerMessageBox(Format("rmcファイルを作成しました。\r\n%s", destination),
                         platform::MB_OK | platform::MB_ICONINFORMATION, job.caption, owner);
        RemoveWorkFiles(job);
        return Finished(job, 0), 0;
    }
    // 12
    if (Cancelled())
        return Finished(job, 0), 0;
    Status("圧縮しています...");
    // 13, 14
    bool failed = false;
    // From here to step 15 failures are collected in `failed` instead of returning, so the package
    // folder is emptied in each case and only the first failure shows a box.
    if (const auto zip = platform::GetProc<ZipFn>(zipLibrary, "Zip"); !zip) {
        warn("圧縮DLLが見つかりません。");
        failed = true;
    } else if (RunZip(zip, job.tempRoot + "/colexportData") != 0) {
        warn("圧縮に失敗しました。");
        failed = true;
    }
    DeleteFolderFiles(packageFolder);
    // 15
    if (!failed && !FileExists(job.thumbnailPngPath)) {
        warn("サムネイルの作成に失敗しました。");
        failed = true;
    } else if (!failed && !FileExists(job.archivePath)) {
        warn("ファイルの圧縮に失敗しました。");
        failed = true;
    }
    // 16: asked also after a failure, when an archive of that size lies there.
    if (!ConfirmArchiveSize(job.archivePath, job.caption, owner)) {
        RemoveWorkFiles(job);
        return Finished(job, 0), 0;
    }
    // 17
    Advance(1);
    if (failed) {
        RemoveWorkFiles(job);
        return Finished(job, 0), 0;
    }
    // 18
    if (Cancelled())
        return Finished(job, 0), 0;
    // The check above is this method's last look at the cancel flag; the upload and its report
    // then run to the end.
    if (owner)
        platform::SendMessage(platform::WindowRef(owner), kEnableControl, 0, 102);
    Status("データをアップロードしています...");
    const ServiceClient client(job.hostRegistryKey, m_appType);
    Advance(1);
    // 19
    std::string error;
    bool sent = false;
    // Mode 0 receives fileId and accessCode through the pointers, while modes 1 and 2 hand
    // accessCode in and differ only in the "1" or "0" argument. Any other mode sends nothing and
    // ends in step 21 with an empty error text.
    if (job.mode == 0)
        sent = client.Upload(error, job.registrant, job.dataName, job.archivePath,
                             job.thumbnailPngPath, &job.fileId, &job.accessCode);
    else if (job.mode == 1 || job.mode == 2)
        sent = client.UploadPro(job.userNo, job.accessCode, error, job.registrant, job.dataName,
                                job.memo, job.webUrl, job.archivePath, job.thumbnailPngPath,
                                job.mode == 1 ? "1" : "0", m_floorPlanFlag);
    // 20
    Advance(1);
    // Done before the result is examined, so both ends leave without the archive and the
    // thumbnails named there.
    RemoveWorkFiles(job);
    // 21
    if (!sent) {
        const std::string text =
            error.empty() ? "アップロードに失敗しました。[サーバーが混雑しています]\n\n"
                            "しばらくお待ちいただいた上で再度実行してください。"
                          : "アップロードに失敗しました。\r\n\r\n[" + error + "]";
        WorkerMessageBox(text, platform::MB_OK | platform::MB_ICONSTOP, "サーバーへ送信する",
                         owner);
        return Finished(job, 1), 0;
    }
    // 22
    Status("完了");
    // Set directly, as the sum may fall short: Convert adds 9 and 18 plus a share of 70 for the
    // primitives, and this method adds 3. That makes 100, but a model without primitives stops at
    // 30.
    if (owner)
        platform::SendMessage(platform::WindowRef(owner), kProgressSetPos, 100, 101);
    if (m_appType != 2)
        WorkerMessageBox("サーバーへの登録が完了しました。\r\n「Roomcastビューア」でご覧ください。",
                         platform::MB_OK, "Roomcastサーバーへの登録", owner);
    // After step 20 only the BMP is normally left; removing the other three again has no effect.
    Remove(job.thumbnailTempPath);
    Remove(job.thumbnailBmpPath);
    Remove(job.thumbnailPngPath);
    Remove(job.archivePath);
    return Finished(job, 0), 0;
}

} // namespace colexport
