// The upload as the dialogs run it: the progress window for a job on the sample room, its worker
// converting, packing through the ZIP library loaded by its name and posting to the
// publishing-service stand-in. The archive is judged by Info-ZIP's unzip.
#include "package_reader.h"

#include "colexport/ProgressWindow.h"
#include "colexport/SceneConverter.h"
#include "colexport/Settings.h"
#include "colexport/UploadJob.h"
#include "colexport/VO3d2UZIZur.h"

#include "standins/publishing_service.h"
#include "standins/test_ca.h"

#include <corelink/mdRegEx.h>
#include <msglayer/window_ref.h>
#include <tlos/acp.h>
#include <tlos/atomic_file.h>
#include <tlos/msgbox.h>
#include <tlos/paths.h>
#include <tltest/sandbox.h>

#include <QApplication>
#include <QCoreApplication>
#include <QBuffer>
#include <QDir>
#include <QThread>
#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QWidget>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <random>

using namespace colexport;

namespace {

// SetUp puts this key into the job and Nickname() reads from it, so both must use the same one.
const char kHostKey[] = "Software\\Vardello\\Tessalux";

// Collects standard output by byte count, so binary data such as house.rmc survives its zero
// bytes. A command that cannot be started gives an empty string.
std::string Shell(const std::string& command) {
    std::string out;
    if (FILE* p = popen(command.c_str(), "r")) {
        char buf[4096];
        size_t n;
        while ((n = fread(buf, 1, sizeof buf, p)) > 0)
            out.append(buf, n);
        pclose(p);
    }
    return out;
}

// Expects one name per line, each ended by a newline; text after the last newline is not returned.
// The path goes into single quotes, so it must not contain one.
std::vector<std::string> ZipNames(const std::string& archive) {
    std::vector<std::string> names;
    const std::string list = Shell("unzip -Z1 '" + archive + "' 2>/dev/null");
    for (size_t start = 0, end; (end = list.find('\n', start)) != std::string::npos; start = end + 1)
        names.push_back(list.substr(start, end - start));
    return names;
}

// Clicks the running progress window's Cancel button, as the user would.
void PressCancel() {
    // Must run on the window's thread, since it touches widgets. With no visible progress window
    // it does nothing, and a click on a disabled button has no effect.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "PROGRESSWINDOW" && w->isVisible())
            if (auto* b = w->findChild<QPushButton*>("cancel"))
                b->click();
}

// SetUp leaves a job ready to run; a test changes its fields or the folders, calls Run and then
// judges the boxes, the calls the service received and the files left below root. Both boxes and
// the service's calls add up over several runs in one test, so tests clear boxes between runs but
// count uploads in total.
class Upload : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(ca.ok()) << ca.error();
        // Lets the client accept the certificates of the test authority that the service is built
        // with; TearDown takes it back so that it does not reach other tests.
        setenv("TL_HTTP_EXTRA_CA", ca.caFile().c_str(), 1);
        service = std::make_unique<standins::PublishingService>(ca);
        ASSERT_TRUE(service->ok());
        using corelink::RegWriteInt;
        const auto hk = platform::HKEY_CURRENT_USER;
        // These settings point the converter at the local service. The ports are known once the
        // service has been created, so this has to follow the check above.
        corelink::RegWriteString(hk, kConverterKey, "", "ServiceHost", "127.0.0.1");
        RegWriteInt(hk, kConverterKey, "", "ServicePort", service->plainPort());
        RegWriteInt(hk, kConverterKey, "", "ServiceSecurePort", service->securePort());

        root = platform::JoinPath(tltest::SandboxDir(), "upload");
        // Leftovers below root would upset the checks for files that must be absent.
        platform::RemoveAll(root);
        job.SetPathsBelow(root);
        // The package's folder must exist before a run; the last test removes it to make the
        // writer fail.
        ASSERT_TRUE(platform::MakeDirs(platform::DirPart(job.packagePath)));
        ASSERT_TRUE(platform::MakeDirs(root + "/models"));
        // The sample room with the picture the main program saves in front of a model.
        job.modelPath = root + "/models/sample_room.k3d";
        std::string body;
        ASSERT_TRUE(platform::ReadFile(
            platform::JoinPath(platform::ProgramDir(), "samples/sample_room.k3d"), body));
        // 400 x 300 has the thumbnail's proportions, so it comes out as exactly 200 x 150.
        QImage picture(400, 300, QImage::Format_RGB888);
        picture.fill(QColor(200, 120, 40));
        QByteArray bmp;
        QBuffer buffer(&bmp);
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(picture.save(&buffer, "BMP"));
        ASSERT_TRUE(platform::WriteFileAtomic(job.modelPath, bmp.toStdString() + body));
        job.hostRegistryKey = kHostKey;
        job.caption = "スマートフォンで見る";
        job.registrant = "山田";
        job.dataName = "居間の案";
        // This value is what the tests expect to find as "2" in property.txt.
        job.background = 2;
    }
    void TearDown() override { unsetenv("TL_HTTP_EXTRA_CA"); }

    // Runs the job through the progress window; every box is recorded and answered by `answer`
    // (on the window's thread, so it may press Cancel), OK when it returns 0.
    void Run(std::function<int32_t(const platform::MessageBoxRequest&)> answer = {}) {
        // A box is recorded before answer sees it, and 0 from answer stands for OK, so a callback
        // needs to return a code just for the boxes it wants to refuse. The responder is in force
        // until Run returns.
        platform::ScopedMessageBoxResponder responder([&](const platform::MessageBoxRequest& r) {
            EXPECT_EQ(QThread::currentThread(), qApp->thread()) << r.text;
            boxes.push_back(r);
            const int32_t code = answer ? answer(r) : 0;
            return code ? code : platform::IDOK;
        });
        QWidget owner;
        owner.show();
        // Returns when the job is over, and gives 0 for failed and cancelled jobs too; how a job
        // ended shows in the boxes, the files and the nickname. The job's results, such as fileId,
        // are written back into the fixture's job.
        EXPECT_EQ(ShowProgressWindow(&owner, job.caption, job), 0);
        EXPECT_TRUE(owner.isEnabled());
    }
    // Picks out the two upload modes, so other requests made to the service do not disturb the
    // counts.
    std::vector<standins::ServiceCall> Uploads() const {
        std::vector<standins::ServiceCall> out;
        for (const standins::ServiceCall& c : service->Calls())
            if (c.Field("mode") == "upload" || c.Field("mode") == "uploadpro")
                out.push_back(c);
        return out;
    }
    std::string Nickname() const {
        std::string n;
        LoadNickname(kHostKey, n);
        return n;
    }
    std::string Data(const char* name) const { return root + "/colexportData/" + name; }
    // Counts plain files, so a subfolder, or a package folder that does not exist, also passes as
    // empty.
    bool PackageEmpty() const {
        return QDir(QString::fromStdString(platform::DirPart(job.packagePath)))
                   .entryList(QDir::Files)
                   .isEmpty();
    }
    void PutBigFile() {
        // Random bytes do not shrink in the archive, so it grows past 5 MB.
        std::string bytes(kLargeArchiveBytes + 4096, '\0');
        // The fixed seed gives the same bytes on every run.
        std::mt19937 gen(7);
        for (char& c : bytes)
            c = char(gen());
        ASSERT_TRUE(platform::WriteFileAtomic(
            platform::JoinPath(platform::DirPart(job.packagePath), "big.bin"), bytes));
    }

    // Declared before service, which is built from it, so that it is destroyed after service.
    standins::TestCa ca;
    std::unique_ptr<standins::PublishingService> service;
    std::string root;
    UploadJob job;
    std::vector<platform::MessageBoxRequest> boxes;
};

} // namespace

TEST_F(Upload, ThePackageAndThumbnailGoInOnePostAndTheTemporaryFilesGo) {
    Run();
    ASSERT_EQ(boxes.size(), 1u) << boxes[0].text;
    EXPECT_EQ(boxes[0].title, "Roomcastサーバーへの登録");
    EXPECT_EQ(boxes[0].text, "サーバーへの登録が完了しました。\r\n「Roomcastビューア」でご覧ください。");
    EXPECT_NE(boxes[0].owner, 0u); // owned by the progress window

    const std::vector<standins::ServiceCall> uploads = Uploads();
    ASSERT_EQ(uploads.size(), 1u);
    const standins::ServiceCall& c = uploads[0];
    EXPECT_EQ(c.Field("mode"), "upload");
    // The form fields carry text in the code page's encoding, while the job holds UTF-8, hence the
    // Encode on the expected side.
    EXPECT_EQ(c.Field("user"), acp::Encode("山田"));
    EXPECT_EQ(c.Field("title"), acp::Encode("居間の案"));
    ASSERT_EQ(c.files.size(), 2u);
    EXPECT_EQ(c.files[0].name, "file1");
    EXPECT_EQ(c.files[0].fileName, "300_iphonetemp.zip");
    EXPECT_EQ(c.files[1].name, "file2");
    EXPECT_EQ(c.files[1].fileName, "thumbnail.png");

    // file1: an archive whose entries are the package under its folder's name.
    const std::string sent = root + "/sent.zip";
    // Written directly below root, outside the folders whose emptiness is checked further down.
    ASSERT_TRUE(platform::WriteFileAtomic(sent, c.files[0].content));
    const std::vector<std::string> names = ZipNames(sent);
    ASSERT_FALSE(names.empty());
    for (const std::string& n : names)
        EXPECT_EQ(n.rfind("300_iphonetemp/", 0), 0u) << n;
    EXPECT_NE(std::find(names.begin(), names.end(), "300_iphonetemp/house.rmc"), names.end());
    EXPECT_EQ(Shell("unzip -p '" + sent + "' 300_iphonetemp/property.txt"), "2");
    const rmc::Package package = rmc::Parse(Shell("unzip -p '" + sent + "' 300_iphonetemp/house.rmc"));
    EXPECT_FALSE(package.roots.empty());
    // file2: the 200 x 150 PNG thumbnail.
    QImage thumb;
    ASSERT_TRUE(thumb.loadFromData(QByteArray::fromStdString(c.files[1].content), "PNG"));
    EXPECT_EQ(thumb.size(), QSize(200, 150));

    // The ZIP library came by its name and stays loaded.
    EXPECT_NE(Shell("cat /proc/" + std::to_string(getpid()) + "/maps").find("libzip32j.so"),
              std::string::npos);
    // The success path must remove its intermediate pictures and the archive, not just the
    // package's files.
    for (const char* f : {"thumbnail.bmp", "thumbnailpngtemp.bmp", "thumbnail.png",
                          "300_iphonetemp.zip"})
        EXPECT_FALSE(platform::FileExists(Data(f))) << f;
    EXPECT_TRUE(PackageEmpty());
    EXPECT_TRUE(QDir(QString::fromStdString(root + "/~colexporttmp")).entryList(QDir::Files).isEmpty());
    // The job ended (wParam 0): the registrant is remembered.
    EXPECT_EQ(Nickname(), "山田");
}

TEST_F(Upload, LocalSavePutsThePackageBesideTheModel) {
    job.saveLocal = 1;
    Run();
    // The folder takes the model's file name without its extension.
    const std::string folder = root + "/models/sample_room";
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "rmcファイルを作成しました。\r\n" + folder);
    // In a message box style the mask 0xF0 selects the icon and 0xF the buttons.
    EXPECT_EQ(boxes[0].style & 0xF0, platform::MB_ICONINFORMATION);
    EXPECT_TRUE(Uploads().empty());
    std::string property, rmcBytes;
    ASSERT_TRUE(platform::ReadFile(folder + "/property.txt", property));
    EXPECT_EQ(property, "2");
    ASSERT_TRUE(platform::ReadFile(folder + "/house.rmc", rmcBytes));
    EXPECT_FALSE(rmc::Parse(rmcBytes).roots.empty());
    EXPECT_TRUE(PackageEmpty());
    EXPECT_FALSE(platform::FileExists(job.archivePath));
}

TEST_F(Upload, WithoutTheZipLibraryItsMessageShowsAndNothingIsConverted) {
    const std::string empty = root + "/nolibs";
    platform::MakeDirs(empty);
    setenv("TL_LIBRARY_DIR", empty.c_str(), 1);
    Run();
    // Restored before the first fatal check, which would leave the test and let the setting reach
    // later ones.
    unsetenv("TL_LIBRARY_DIR");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "ZIP32J.DLLが見つかりません。");
    EXPECT_EQ(boxes[0].title, "スマートフォンで見る");
    EXPECT_EQ(boxes[0].style & 0xF0, platform::MB_ICONEXCLAMATION);
    // No package file shows that the library is looked for before the conversion starts.
    EXPECT_FALSE(platform::FileExists(job.packagePath));
    EXPECT_TRUE(Uploads().empty());
}

TEST_F(Upload, ACancelAtEachCheckEndsSilently) {
    // Inside the conversion: pressed while the worker shows its first status text.
    {
        // Installed on the application, it sees each message before the window does. Pressing
        // Cancel while the first status text is being delivered places the cancel inside the
        // conversion without any timing, and returning false lets the message go on to the window.
        struct Filter : QObject {
            bool eventFilter(QObject*, QEvent* e) override {
                if (e->type() == platform::WindowMessageEvent::EventType()) {
                    auto* m = static_cast<platform::WindowMessageEvent*>(e);
                    if (m->msg == kSetStatusText && m->payload == "変換処理の初期中...") {
                        PressCancel();
                        PressCancel(); // the button is off after the first press
                        for (QWidget* w : QApplication::topLevelWidgets()) {
                            if (w->objectName() == "PROGRESSWINDOW") {
                                EXPECT_FALSE(w->findChild<QPushButton*>("cancel")->isEnabled());
                            }
                        }
                    }
                }
                return false;
            }
        } filter;
        qApp->installEventFilter(&filter);
        Run();
        // Taken off before Run is used again, or the next job would be cancelled at its first
        // status text as well.
        qApp->removeEventFilter(&filter);
        EXPECT_TRUE(boxes.empty());
        EXPECT_FALSE(platform::FileExists(job.packagePath));
    }
    // Before packing: pressed while the property.txt failure shows (a folder holds its name).
    platform::MakeDirs(platform::DirPart(job.packagePath) + "/property.txt");
    // The conversion is complete when this box opens, so the press can first be noticed at the
    // check before packing: the box is answered OK, and yet no archive appears.
    Run([](const platform::MessageBoxRequest& r) {
        if (r.title == "property.txt IO Error")
            PressCancel();
        return 0;
    });
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "property.txtのファイル作成に失敗しました。");
    EXPECT_FALSE(platform::FileExists(job.archivePath));
    // The blocking folder must go, or the next run would show the property.txt error again.
    platform::RemoveAll(platform::DirPart(job.packagePath) + "/property.txt");
    // Before sending: pressed while the 5 MB question shows, answered OK; the archive stays.
    boxes.clear();
    PutBigFile();
    // The question itself gets OK, so it is the button that stops the job. That is why the archive
    // stays here, whereas answering the question with Cancel removes it.
    Run([](const platform::MessageBoxRequest& r) {
        if (r.text.find("5MB") != std::string::npos)
            PressCancel();
        return 0;
    });
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].style, platform::MB_OKCANCEL | platform::MB_ICONEXCLAMATION);
    EXPECT_TRUE(platform::FileExists(job.archivePath));
    EXPECT_TRUE(Uploads().empty());
    EXPECT_EQ(Nickname(), "山田"); // each job ended with wParam 0
}

TEST_F(Upload, TheFiveMegabyteQuestion) {
    // Exactly the limit passes without a question; one byte more asks.
    const std::string file = root + "/size.zip";
    for (const uint64_t size : {kLargeArchiveBytes, kLargeArchiveBytes + 1}) {
        ASSERT_TRUE(platform::WriteFileAtomic(file, ""));
        // Extends the empty file to the wanted size without writing 5 MB of data.
        ASSERT_EQ(truncate(file.c_str(), off_t(size)), 0);
        boxes.clear();
        platform::ScopedMessageBoxResponder no([&](const platform::MessageBoxRequest& r) {
            boxes.push_back(r);
            return platform::IDCANCEL;
        });
        // At the limit the function returns true with no box; one byte more brings one box, and
        // its Cancel makes the result false.
        EXPECT_EQ(ConfirmArchiveSize(file, "c", 0), size == kLargeArchiveBytes) << size;
        EXPECT_EQ(boxes.size(), size == kLargeArchiveBytes ? 0u : 1u) << size;
    }
    // A missing archive counts as acceptable here; its absence is not this function's error.
    EXPECT_TRUE(ConfirmArchiveSize(root + "/missing.zip", "c", 0));

    // Cancel: nothing is sent and the archive goes; OK: the big archive is sent.
    boxes.clear();
    PutBigFile();
    Run([](const platform::MessageBoxRequest& r) {
        return r.text.find("5MB") != std::string::npos ? platform::IDCANCEL : 0;
    });
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(Uploads().empty());
    EXPECT_FALSE(platform::FileExists(job.archivePath));
    boxes.clear();
    // Put in again so that this run's archive is over the limit whatever the cancelled run left in
    // the package folder.
    PutBigFile();
    Run();
    // The size question comes first, then the success message.
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1].title, "Roomcastサーバーへの登録");
    ASSERT_EQ(Uploads().size(), 1u);
    EXPECT_GT(Uploads()[0].files[0].content.size(), kLargeArchiveBytes);
}

TEST_F(Upload, AFailedRequestShowsItsTextAndEndsTheJobAsFailed) {
    // Status 500 on the upload script makes the request fail after packing has succeeded, so the
    // clean-up of a finished archive and thumbnail is tested too.
    service->Override("/cgi-bin/uplist.pl", standins::Reply::Text("busy", 500));
    Run();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, "サーバーへ送信する");
    EXPECT_EQ(boxes[0].style & 0xF0, platform::MB_ICONSTOP);
    // The text after the bracket depends on the failure, so the check stops at the fixed
    // beginning.
    EXPECT_EQ(boxes[0].text.rfind("アップロードに失敗しました。\r\n\r\n[", 0), 0u) << boxes[0].text;
    EXPECT_NE(Nickname(), "山田"); // wParam 1: the registrant is not remembered
    EXPECT_FALSE(platform::FileExists(job.archivePath));
    EXPECT_FALSE(platform::FileExists(job.thumbnailPngPath));
}

TEST_F(Upload, PackingFailuresEmptyThePackageAndSendNothing) {
    // "Zip" fails: the archive's name is taken by a folder.
    platform::MakeDirs(job.archivePath);
    Run();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "圧縮に失敗しました。");
    EXPECT_TRUE(PackageEmpty());
    EXPECT_TRUE(Uploads().empty());
    // With the folder gone the name is free again, and the failures below come from the library
    // alone.
    platform::RemoveAll(job.archivePath);

    // A library by that name without the "Zip" export; the others as they are.
    const std::string libs = root + "/libs";
    platform::MakeDirs(libs);
    const QDir bin(QCoreApplication::applicationDirPath() + "/../bin");
    for (const QString& name : bin.entryList({"*.so"}, QDir::Files))
        if (name != "libzip32j.so")
            QFile::link(bin.absoluteFilePath(name), QString::fromStdString(libs) + "/" + name);
    // A real library under the expected name loads, so the failure moves on to the lookup of "Zip"
    // and brings a different text from that of a missing library.
    ASSERT_TRUE(QFile::copy(bin.absoluteFilePath("libunlha32.so"),
                            QString::fromStdString(libs + "/libzip32j.so")));
    setenv("TL_LIBRARY_DIR", libs.c_str(), 1);
    boxes.clear();
    Run();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "圧縮DLLが見つかりません。");
    EXPECT_TRUE(PackageEmpty());
    EXPECT_TRUE(Uploads().empty());

    // An archive over 5 MB left from an earlier run still brings the size question after the
    // failure; either answer ends the job unsent and takes the archive away.
    for (const int32_t answer : {platform::IDOK, platform::IDCANCEL}) {
        SCOPED_TRACE(answer);
        ASSERT_TRUE(platform::WriteFileAtomic(job.archivePath, ""));
        // Size alone matters for the question, so an empty file extended by one byte more than the
        // limit will do.
        ASSERT_EQ(truncate(job.archivePath.c_str(), off_t(kLargeArchiveBytes + 1)), 0);
        boxes.clear();
        Run([&](const platform::MessageBoxRequest& r) {
            return r.text.find("5MB") != std::string::npos ? answer : 0;
        });
        // The packing error does not stop the job at once: the size check still runs on the old
        // archive. Even OK must not send it, as it does not hold this job's package.
        ASSERT_EQ(boxes.size(), 2u);
        EXPECT_EQ(boxes[0].text, "圧縮DLLが見つかりません。");
        EXPECT_EQ(boxes[1].text.rfind("5MB以上のデータは", 0), 0u) << boxes[1].text;
        EXPECT_EQ(boxes[1].style & 0xF, platform::MB_OKCANCEL);
        EXPECT_TRUE(Uploads().empty());
        EXPECT_FALSE(platform::FileExists(job.archivePath));
    }
    unsetenv("TL_LIBRARY_DIR");
}

TEST_F(Upload, TheIllustrationHostKeepsTheCodesAndShowsNoSuccess) {
    // app is not passed to Run; creating it and setting appType beforehand is enough to switch the
    // job to the other script, which gets no user field.
    VO3d2UZIZur app;
    app.appType = 2;
    Run();
    EXPECT_TRUE(boxes.empty()) << boxes[0].text;
    ASSERT_EQ(Uploads().size(), 1u);
    EXPECT_EQ(Uploads()[0].script, "/cgi-bin/uplist-ar.pl");
    EXPECT_FALSE(Uploads()[0].Has("user"));
    // The codes are left in the job for the caller, in place of a success message.
    EXPECT_FALSE(job.fileId.empty());
    EXPECT_FALSE(job.accessCode.empty());
}

TEST_F(Upload, ProModesSendTheirAreaFlag) {
    // The account and its folder must exist on the service first: it hands out the user number and
    // the access code that the job sends.
    const std::string userNo = service->AddAccount("a@example.jp", "pw");
    job.userNo = userNo;
    job.accessCode = service->AddFolder(userNo, "現場");
    job.memo = "メモ";
    // Mode 1 sends freeflag 1 and mode 2 sends 0. The boxes are cleared for each pass, but the
    // service keeps both calls, in this order.
    for (const int mode : {1, 2}) {
        job.mode = mode;
        boxes.clear();
        Run();
        ASSERT_EQ(boxes.size(), 1u) << boxes[0].text;
        EXPECT_EQ(boxes[0].title, "Roomcastサーバーへの登録");
    }
    const std::vector<standins::ServiceCall> uploads = Uploads();
    ASSERT_EQ(uploads.size(), 2u);
    EXPECT_EQ(uploads[0].Field("freeflag"), "1");
    EXPECT_EQ(uploads[1].Field("freeflag"), "0");
    for (const standins::ServiceCall& c : uploads) {
        EXPECT_EQ(c.Field("mode"), "uploadpro");
        EXPECT_EQ(c.Field("user_no"), userNo);
        EXPECT_EQ(c.Field("vidiviflag"), "0"); // no floor-plan pictures with this host
        EXPECT_EQ(c.files.size(), 2u);
    }
}

TEST_F(Upload, APackageTheWriterCouldNotWriteIsNotSent) {
    // With its folder gone the package cannot be written, although the model itself converts
    // normally in the other tests.
    platform::RemoveAll(platform::DirPart(job.packagePath));
    Run();
    // Later steps may add boxes of their own, so the number is left open; what counts is that the
    // first reports the conversion and none reports success.
    ASSERT_GE(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, "ConvertError");
    for (const platform::MessageBoxRequest& b : boxes)
        EXPECT_NE(b.title, "Roomcastサーバーへの登録") << b.text;
    EXPECT_TRUE(Uploads().empty());
    EXPECT_FALSE(platform::FileExists(job.archivePath));
    EXPECT_FALSE(platform::FileExists(job.thumbnailPngPath));
}
