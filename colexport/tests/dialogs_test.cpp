// The publishing-service dialogs in process: the browser control's links, the QR preview and
// its dialog (judged by zbarimg), the field checks and name cuts, and the start and upload
// dialogs against the publishing-service stand-in.
#include "colexport/AccountDialogs.h"
#include "colexport/CDialogQRPreviewCtrl.h"
#include "colexport/CHtmlCtrl.h"
#include "colexport/Dialogs.h"
#include "colexport/QrDialogs.h"
#include "colexport/RegistryKeys.h"
#include "colexport/ServiceClient.h"
#include "colexport/ServiceDialogs.h"
#include "colexport/Settings.h"
#include "colexport/VO3d2UZIZur.h"

#include "standins/http_server.h"
#include "standins/publishing_service.h"
#include "standins/test_ca.h"

#include <corelink/mdRegEx.h>
#include <msglayer/window_ref.h>
#include <qtforms/CommonDialogs.h>
#include <qtforms/RunModal.h>
#include <tlos/acp.h>
#include <tlos/msgbox.h>
#include <tlos/paths.h>
#include <tltest/sandbox.h>

#include <algorithm>

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTreeWidget>
#include <QWizard>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QBuffer>
#include <QHeaderView>
#include <QImage>
#include <QPainter>
#include <QTextBrowser>
#include <QTest>
#include <QTextDocument>
#include <QTextBlock>
#include <QMimeData>
#include <QDropEvent>
#include <QUrl>
#include <tlos/atomic_file.h>
#include <QProcess>
#include <QFile>
#include <QTemporaryDir>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <memory>

using namespace colexport;

namespace {

// A parent that records the window messages its child posts.
class Recorder : public QWidget {
public:
    // Qt hands custom events to event(), so posted window messages are caught here; returning true
    // marks them handled and keeps them from QWidget. Everything else must still go to the base
    // class, or painting, showing and input of the parent would stop.
    bool event(QEvent* e) override {
        if (e->type() == platform::WindowMessageEvent::EventType()) {
            auto* m = static_cast<platform::WindowMessageEvent*>(e);
            messages.push_back({m->msg, m->wParam});
            lParams.push_back(m->lParam);
            return true;
        }
        return QWidget::event(e);
    }
    // Message number and wParam in order of arrival. Drain empties this vector.
    std::vector<std::pair<std::uint32_t, std::int32_t>> messages;
    // Entry i belongs to messages[i] until Drain empties messages; Drain leaves this one alone, so
    // a test that reads lParams after several drains has to clear it itself.
    std::vector<std::int32_t> lParams;
};

// A reply of the service host carrying a one-colour PNG picture of that size.
standins::Reply PngReply(QSize size, Qt::GlobalColor colour) {
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(colour);
    QByteArray png;
    QBuffer buffer(&png);
    // The image writer needs an open device. The buffer writes straight into `png`, so the byte
    // array holds the whole picture once save returns.
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    standins::Reply reply;
    reply.body = png.toStdString();
    reply.contentType = "image/png";
    return reply;
}

// Runs the event loop once so that messages the control posted reach the recorder, then hands them
// over and empties the list. Without processEvents a click would seem to have told the parent
// nothing. A second call in a row returns just what arrived in between.
std::vector<std::pair<std::uint32_t, std::int32_t>> Drain(Recorder& r) {
    QCoreApplication::processEvents();
    auto out = r.messages;
    r.messages.clear();
    return out;
}

TEST(HtmlCtrl, LinksAreCommandsTakenAsThePageWroteThem) {
    Recorder parent;
    auto* view = new CHtmlCtrl(&parent);
    // The page mixes what the link reader has to cope with: double and single quotes, prefixes in
    // either case, an entity, a percent escape, raw UTF-8 kana and a plain address between the
    // commands. Later clicks use the position in this list, counted from 0.
    view->SetHTML("<p><a href=\"chb:7\">a</a> <a href='CHB:Ab#1%20&amp;x'>b</a> "
                  "<a href=\"chb:\xE3\x81\x8B\xE3\x81\xAA\">c</a> <a href=\"NOTIFY:abc\">d</a> "
                  "<a href=\"about:blank\">e</a> <a href=\"app:Refresh\">f</a></p>");
    ASSERT_EQ(view->Links().size(), 6u);
    // The HTML entity is resolved, as any HTML reader does, so "&amp;" gives "&". The "%20" is
    // part of the value and stays as written, and so do the capitals of "CHB:".
    EXPECT_EQ(view->Links()[1], "CHB:Ab#1%20&x");

    // Clicking the same box twice leaves the list as it was and posts twice.
    view->ClickLink(0);
    EXPECT_EQ(view->checkedValues, std::vector<std::string>{"7"});
    EXPECT_NE(view->DisplayedText().find("\u2611 a"), std::string::npos) << view->DisplayedText();
    view->ClickLink(0);
    // The second click takes the value out again, so checkedValues holds ticked boxes only, and
    // the ballot box in the text goes back from U+2611 to U+2610. Both clicks are still reported
    // to the parent.
    EXPECT_TRUE(view->checkedValues.empty());
    EXPECT_NE(view->DisplayedText().find("\u2610 a"), std::string::npos);
    EXPECT_EQ(Drain(parent).size(), 2u);

    // Capitals in the prefix; the value comes back exact: "#", "%", capitals, kana.
    view->ClickLink(1);
    view->ClickLink(2);
    EXPECT_EQ(view->checkedValues,
              (std::vector<std::string>{"Ab#1%20&x", "\xE3\x81\x8B\xE3\x81\xAA"}));
    for (const auto& m : Drain(parent))
        EXPECT_EQ(m.first, WM_HTMLCTRL_CHECKCHANGED);

    view->ClickLink(3);
    EXPECT_EQ(view->notifyText, "abc");
    auto posted = Drain(parent);
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].first, WM_HTMLCTRL_NOTIFY);

    // A plain address is no command; an "app:" link without a table does nothing.
    EXPECT_FALSE(view->OnBeforeNavigate2("about:blank"));
    // The return value tells whether the control takes the address as its own command. An "app:"
    // link is taken even while commandTable is unset; it is then swallowed with nothing posted,
    // rather than followed as an address.
    EXPECT_TRUE(view->OnBeforeNavigate2("app:Refresh"));
    EXPECT_TRUE(Drain(parent).empty());
    // The row with the null name ends the table. Names are compared without regard to case and the
    // search does not stop at the first hit: "Refresh" matches rows 40 and 41, both are posted in
    // table order, and 42 is left out. The control keeps a pointer to the table, so the array is
    // static and outlives the view.
    static const HtmlCommand table[] = {{"refresh", 40}, {"REFRESH", 41}, {"other", 42}, {nullptr, 0}};
    view->commandTable = table;
    view->ClickLink(5);
    posted = Drain(parent);
    ASSERT_EQ(posted.size(), 2u);
    EXPECT_EQ(posted[0], std::make_pair(WM_COMMAND, 40));
    EXPECT_EQ(posted[1], std::make_pair(WM_COMMAND, 41));

    // The ticks survive a new page until the list is cleared.
    view->ClickLink(0);
    // The boxes of a new page are drawn from checkedValues, which SetHTML leaves alone. "7" was
    // ticked just before, so the fresh page shows it ticked at once.
    view->SetHTML("<a href=\"chb:7\">a</a>");
    EXPECT_NE(view->DisplayedText().find("\u2611"), std::string::npos);
    view->ClearCheckedList();
    // The page is set again after the list is cleared, so the box is drawn afresh from the now
    // empty list.
    view->SetHTML("<a href=\"chb:7\">a</a>");
    EXPECT_NE(view->DisplayedText().find("\u2610"), std::string::npos);
}

TEST(HtmlCtrl, OtherLinksAreFollowed) {
    standins::HttpServer server;
    ASSERT_TRUE(server.ok());
    server.On("GET", "/info.html",
              standins::Reply::Text("<p>service news</p><a href=\"chb:9\">tick</a>"));
    // The Japanese code page, as an older page of the service is written.
    server.On("GET", "/sjis.html", standins::Reply::Text("<p>\x93\xFA\x96\x7B</p>"));
    QTemporaryDir dir;
    // The space in the name is deliberate test data: fully encoded, the link carries it as "%20",
    // and the control has to turn that back into the real file name before it can open the page.
    const QString local = dir.filePath("help page.html");
    QFile f(local);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<p>local help</p>");
    // Closing flushes the text to disk; the view opens the same file by its own means later.
    f.close();
    const std::string localUrl = QUrl::fromLocalFile(local).toString(QUrl::FullyEncoded).toStdString();

    Recorder parent;
    auto* view = new CHtmlCtrl(&parent);
    const std::string start = "<p>start</p><a href=\"" + server.Url("/info.html") +
                              "\">web</a> <a href=\"" + localUrl +
                              "\">file</a> <a href=\"mailto:a@example.jp\">mail</a> "
                              "<a href=\"about:blank\">blank</a> <a href=\"" +
                              server.Url("/missing.html") + "\">gone</a> <a href=\"" +
                              server.Url("/sjis.html") + "\">sjis</a>";
    // Three outcomes share the one field: a text means the new page contains it, null means the
    // start page is still there, and an empty string means the page has gone blank, as for the
    // address the server does not know. The last case checks decoding: the bytes 93 FA 96 7B must
    // come out as 日本 in UTF-8.
    struct Case {
        int link;
        const char* shows; // null: the page stays as it was
    } cases[] = {{0, "service news"}, {1, "local help"}, {2, nullptr}, {3, ""}, {4, nullptr},
                 {5, "\xE6\x97\xA5\xE6\x9C\xAC"}};
    for (const Case& c : cases) {
        // Every case begins from the start page again, because a followed link replaces the page
        // and with it the list that the link numbers count in.
        view->SetHTML(start);
        view->ClickLink(c.link);
        const std::string shown = view->DisplayedText();
        if (!c.shows)
            EXPECT_NE(shown.find("start"), std::string::npos) << c.link << ": " << shown;
        else if (!*c.shows)
            EXPECT_TRUE(QString::fromStdString(shown).trimmed().isEmpty()) << shown;
        else
            EXPECT_NE(shown.find(c.shows), std::string::npos) << c.link << ": " << shown;
        // Following a link is no command: the dialog hears nothing.
        EXPECT_TRUE(Drain(parent).empty()) << c.link;
    }
    // The page it went to has its own links, and they are commands again.
    view->SetHTML(start);
    view->ClickLink(0);
    ASSERT_EQ(view->Links(), std::vector<std::string>{"chb:9"});
    // Link 0 now means the tick box of the fetched page, not the "web" link of the start page, as
    // the list was rebuilt when the page changed.
    view->ClickLink(0);
    EXPECT_EQ(view->checkedValues, std::vector<std::string>{"9"});
    EXPECT_EQ(Drain(parent).size(), 1u);
}

TEST(QrPreview, SizesLimitsAndPayloadTypes) {
    CDialogQRPreviewCtrl qr;
    QrImageInfo info;
    EXPECT_FALSE(qr.GetImageInfo(&info)); // no symbol before a text
    qr.SetModuleSize(4);
    qr.SetText("HELLO");
    ASSERT_TRUE(qr.GetImageInfo(&info));
    EXPECT_EQ(info.level, 1);
    EXPECT_EQ(info.version, 1);
    // A version 1 symbol is 21 modules a side by the QR standard. The other 8 are the blank
    // margin, which counts in the reported size.
    EXPECT_EQ(info.width, 116); // (21 + 8) x 4
    EXPECT_EQ(info.height, 116);
    // The standard has eight mask patterns, 0 to 7. Which one is chosen depends on the content, so
    // the test fixes only the range.
    EXPECT_GE(info.mask, 0);
    EXPECT_LE(info.mask, 7);
    // Module sizes outside the accepted range fall back to 1 instead of being refused: (21 + 8) x
    // 1 = 29 pixels for 0, 21 and -1 alike. The text is still "HELLO", so the version does not
    // change.
    for (int size : {0, 21, -1}) {
        qr.SetModuleSize(size);
        ASSERT_TRUE(qr.GetImageInfo(&info));
        EXPECT_EQ(info.width, 29) << size;
        EXPECT_EQ(info.moduleSize, 1);
    }
    qr.SetText(std::string(1024, 'a'));
    // Passing null asks just whether a symbol exists. 1024 bytes is the longest text taken, and
    // one byte more gives none.
    EXPECT_TRUE(qr.GetImageInfo(nullptr));
    // Longer than the control holds: no symbol rather than a cut one.
    qr.SetText(std::string(1025, 'a'));
    EXPECT_FALSE(qr.GetImageInfo(nullptr));
    EXPECT_FALSE(qr.SaveImage(tltest::SandboxDir() + "/none.png"));
    qr.SetText("");
    EXPECT_FALSE(qr.GetImageInfo(nullptr));
    // "X" would give a symbol under the payload type used so far, so the failure below comes from
    // type 1 and not from the text.
    qr.SetText("X");
    qr.SetPayloadType(1);
    EXPECT_FALSE(qr.GetImageInfo(nullptr));
}

// Reads a picture back with the external zbarimg program, so the symbol is judged by a decoder
// that shares no code with the writer. "-Sdisable" turns all symbologies off before QR alone is
// turned on, and "--raw" leaves out the type prefix. waitForFinished also fails when the program
// cannot be started, so "<timeout>" covers that case too.
std::string Zbar(const std::string& png) {
    QProcess p;
    p.start("zbarimg", {"--quiet", "--raw", "-Sdisable", "-Sqrcode.enable",
                        QString::fromStdString(png)});
    if (!p.waitForFinished(60000))
        return "<timeout>";
    std::string out = p.readAllStandardOutput().toStdString();
    // The decoder ends its output with a newline. Only trailing ones are cut; the newline between
    // the two texts of the symbol is content and stays.
    while (!out.empty() && out.back() == '\n')
        out.pop_back();
    return out;
}

TEST(QrCodeDialog, SavesAPngThatReadsBack) {
    CDlgQRCode dlg(nullptr);
    dlg.SetTexts("AB12CD34", "https://roomcast.example.jp/app/");
    const std::string label = dlg.SizeLabel();
    QrImageInfo info;
    ASSERT_TRUE(dlg.Preview()->GetImageInfo(&info));
    EXPECT_EQ(info.width, info.height);
    EXPECT_EQ(info.moduleSize, 4);
    EXPECT_EQ(label, std::to_string(info.width) + " x " + std::to_string(info.width) +
                         " ピクセル：PNG形式");
    // The name is given without an extension. The dialog has to add its default one, which is why
    // the file is read back as base + ".PNG".
    const std::string base = tltest::SandboxDir() + "/qr";
    int asked = 0;
    // Stands in for the file dialog for as long as this object lives. It answers each request at
    // once with the same path and checks what the dialog asked for.
    ui::ScopedCommonDialogResponder files([&](const ui::CommonDialogRequest& r) {
        ++asked;
        EXPECT_EQ(r.kind, ui::CommonDialogKind::Save);
        EXPECT_EQ(r.defaultExt, "PNG");
        EXPECT_TRUE(r.overwritePrompt);
        ui::CommonDialogReply reply;
        reply.accepted = true;
        reply.paths << QString::fromStdString(base);
        return reply;
    });
    dlg.OnSave();
    dlg.OnSave(); // the same picture again
    EXPECT_EQ(asked, 2);
    // The two texts given to SetTexts are joined by one newline in a single symbol. The file read
    // here was written twice, so saving over an existing picture leaves a whole one.
    EXPECT_EQ(Zbar(base + ".PNG"), "AB12CD34\nhttps://roomcast.example.jp/app/");
}

TEST(ServiceNames, CutsAndFieldChecks) {
    // Cuts: at most 30 bytes, never half a double-byte character.
    struct Cut {
        std::string in, out;
    } cuts[] = {
        {"abc", "abc"},
        {std::string(31, 'a'), std::string(30, 'a')},
        {"a" + std::string("\xE3\x81\x82") /* あ */ + std::string(28, 'b'),
         "a\xE3\x81\x82" + std::string(27, 'b')},
        // 29 single bytes and a full-width character: the character does not fit and goes.
        {std::string(29, 'x') + "\xE6\x97\xA5", std::string(29, 'x')},
    };
    // The strings here are UTF-8, but the limit counts bytes in the Japanese code page, where a
    // kana or kanji takes two. "a", "あ" and 28 "b" make 1 + 2 + 28 = 31, so one "b" goes. With 29
    // "x" a kanji would need bytes 30 and 31, so it goes whole and 29 bytes remain.
    for (const Cut& c : cuts)
        EXPECT_EQ(NormalizeServiceName(c.in), c.out) << c.in;

    VO3d2UZIZur app;
    const std::string kanji15 = "山山山山山山山山山山山山山山山"; // 30 bytes
    // An empty message means the fields pass. The checks run in a fixed order and the first
    // failure wins: in the first row the data name "a&b" is also bad, but the missing registrant
    // is reported. Forbidden characters and lengths are checked per field, registrant first, then
    // data name, memo and address.
    struct Check {
        int area;
        std::string registrant, dataName, memo, url, message;
    } checks[] = {
        {0, "", "a&b", "", "", "登録者を入力してください。"},
        {0, "a<b", "x", "", "", "登録者名に、「&」「<」「 >」「\\」「 '」「*」「%」は使用できません。"},
        {0, kanji15, "x", "", "", ""},
        {0, kanji15 + "a", "x", "", "", "登録者名は、全角で15文字まで入力できます。"},
        {0, "a", "", "", "", "データ名を入力してください。"},
        {0, "a", "50%", "", "", "データ名に、「&」「<」「 >」「\\」「 '」「 *」「%」は使用できません。"},
        {0, "a", kanji15 + "b", "", "", "データ名は、全角で15文字まで入力できます。"},
        // The memo and address count only outside the free area.
        {0, "a", "b", std::string(401, 'm'), std::string(141, 'u'), ""},
        {1, "a", "b", std::string(400, 'm'), std::string(140, 'u'), ""},
        {1, "a", "b", "x*y", "", "メモに、「&」「<」「 >」「\\」「 '」「*」「%」は使用できません。"},
        {1, "a", "b", std::string(401, 'm'), "", "メモは、全角で200文字まで入力できます。"},
        {2, "a", "b", "", std::string(141, 'u'), "WebページのURLは半角で140文字まで入力できます。"},
    };
    for (const Check& c : checks) {
        // The dialog is not shown. CheckFields works on the members, so setting them directly is
        // enough, and the area given to the constructor decides whether memo and address are
        // looked at.
        CDlgRoomcastUpload dlg(nullptr, c.area);
        dlg.m_registrant = c.registrant;
        dlg.m_dataName = c.dataName;
        dlg.m_memo = c.memo;
        dlg.m_webUrl = c.url;
        EXPECT_EQ(dlg.CheckFields(), c.message) << c.area << " " << c.registrant << " " << c.dataName;
    }
    // An area outside 0 to 2 becomes the free area.
    EXPECT_EQ(CDlgRoomcastUpload(nullptr, 5).m_area, 0);
}

class ServiceDialogs : public ::testing::Test {
protected:
    // Builds a fresh service for every test and points the program at it through the registry
    // values the program itself reads. The order matters: the test CA must be good before the
    // service uses it, and the service must be up before its ports can be stored.
    void SetUp() override {
        ASSERT_TRUE(ca.ok());
        // The service's secure port uses a certificate from the test CA, so the HTTP client must
        // be told of that CA before the first secure request.
        setenv("TL_HTTP_EXTRA_CA", ca.caFile().c_str(), 1);
        service = std::make_unique<standins::PublishingService>(ca);
        ASSERT_TRUE(service->ok());
        const auto hk = platform::HKEY_CURRENT_USER;
        corelink::RegWriteString(hk, kConverterKey, "", "ServiceHost", "127.0.0.1");
        corelink::RegWriteInt(hk, kConverterKey, "", "ServicePort", service->plainPort());
        corelink::RegWriteInt(hk, kConverterKey, "", "ServiceSecurePort", service->securePort());
        app.hostRegistryKey = "Software\\Vardello\\Tessalux";
        // The host's installation folder holds the page templates.
        corelink::RegWriteString(platform::HKEY_LOCAL_MACHINE, app.hostRegistryKey + "\\Updater",
                                 "", "InstallPath", platform::ProgramDir());
        // The account number returned here ties folders and items to the account. AddFolder gives
        // back the folder's access code, which is what ownFolder holds and what later tests
        // compare with. Names are handed over in the service's code page.
        userNo = service->AddAccount("u@example.jp", "pw");
        ownFolder = service->AddFolder(userNo, acp::Encode("自分"));
        // The function returns a reference to one interval shared by the whole process. Polling
        // every 20 ms keeps the tests quick, and TearDown puts 3000 back so that later tests find
        // the usual value.
        ServicePollIntervalMs() = 20;
    }
    void TearDown() override {
        ServicePollIntervalMs() = 3000;
        unsetenv("TL_HTTP_EXTRA_CA");
    }
    // Every box is recorded and answered with `answer`.
    std::unique_ptr<platform::ScopedMessageBoxResponder> Boxes(int32_t answer = platform::IDOK) {
        // The caller has to keep the returned object: boxes are answered as long as it lives and
        // no longer. Entries are added to `boxes` and not removed, so a test that counts them
        // clears the vector between steps.
        return std::make_unique<platform::ScopedMessageBoxResponder>(
            [this, answer](const platform::MessageBoxRequest& r) {
                boxes.push_back(r);
                return answer;
            });
    }
    template <class T> static T* Field(QDialog& d, const char* name) {
        // Finds a control by its object name and type. A wrong name or a type that does not fit
        // gives null, which the callers use without a check.
        return d.findChild<T*>(name);
    }
    // Puts an item into the service and returns its id. The pro mark, owner and folder are left at
    // their defaults, so tests that need a pro item fill in the structure themselves.
    std::string AddItem(const std::string& name, const std::string& user) {
        standins::ServiceItem item;
        item.name = acp::Encode(name);
        item.user = acp::Encode(user);
        item.regtime = "2024/05/01 10:00:00";
        item.thumb = "http://127.0.0.1/t.png";
        item.size = "1234";
        return service->AddItem(item);
    }

    standins::TestCa ca;
    // Created in SetUp, since it needs the CA. Declared after `ca`, so it is destroyed first and
    // does not outlast the CA it was built from.
    std::unique_ptr<standins::PublishingService> service;
    VO3d2UZIZur app;
    std::string userNo, ownFolder;
    std::vector<platform::MessageBoxRequest> boxes;
};

TEST_F(ServiceDialogs, StartDialogAreasAndTheLiteHost) {
    // Area 2 is remembered before both dialogs open. The first shows area 0 because of the host
    // type, and the second still finds area 2, so forcing the area for one host does not overwrite
    // the stored choice.
    SaveUseArea(2);
    // The dialog is not given `app`, yet its state depends on appType, so the value must be set
    // before the dialog is constructed.
    app.appType = 3;
    {
        CDlgRoomcastStart start(nullptr, "");
        start.show();
        EXPECT_TRUE(Field<QRadioButton>(start, "area0")->isChecked());
        EXPECT_FALSE(Field<QRadioButton>(start, "area1")->isEnabled());
        EXPECT_FALSE(Field<QRadioButton>(start, "area2")->isEnabled());
        EXPECT_FALSE(Field<QLineEdit>(start, "mailAddress")->isEnabled());
        EXPECT_TRUE(Field<QWidget>(start, "forgotPassword")->isHidden());
    }
    app.appType = 0;
    CDlgRoomcastStart start(nullptr, "");
    start.show();
    EXPECT_TRUE(Field<QRadioButton>(start, "area2")->isChecked());
    EXPECT_TRUE(Field<QLineEdit>(start, "mailAddress")->isEnabled());
    // click() acts as the user would and sends the button's signals, which is what makes the login
    // fields follow the area.
    Field<QRadioButton>(start, "area0")->click();
    for (const char* n : {"mailAddress", "password", "remember", "signUp", "changeAccount"})
        EXPECT_FALSE(Field<QWidget>(start, n)->isEnabled()) << n;
    Field<QRadioButton>(start, "area1")->click();
    for (const char* n : {"mailAddress", "password", "remember", "signUp", "changeAccount"})
        EXPECT_TRUE(Field<QWidget>(start, n)->isEnabled()) << n;
    // rfind with position 0 tests for a prefix: it gives 0 if the caption starts with this text
    // and npos if not. The version number after it is left open.
    EXPECT_EQ(CDlgRoomcastStart::Caption().rfind("Roomcastサーバーへの登録・管理  (Roomcastマネージャー Ver. ", 0), 0u);
}

TEST_F(ServiceDialogs, OkOpensTheUploadDialogAndStaysOpen) {
    // A remembered folder the service no longer knows: the account's own folder instead.
    SaveAccessCode("GONE");
    CDlgRoomcastStart start(nullptr, "");
    start.show();
    std::vector<std::string> seen;
    std::string folderCode;
    // Modal dialogs opened by the code under test come here instead of waiting for a user. The
    // runner notes the name and, for the upload dialog, the folder it was given, while the dialog
    // still exists, then closes it as cancelled.
    ui::ScopedModalRunner runner([&](QDialog& d) {
        seen.push_back(d.objectName().toStdString());
        if (auto* up = dynamic_cast<CDlgRoomcastUpload*>(&d))
            folderCode = up->m_accessCode;
        return int(QDialog::Rejected);
    });
    auto answer = Boxes();
    // Area 0 needs no login, also with empty mail and password.
    Field<QRadioButton>(start, "area0")->click();
    Field<QPushButton>(start, "ok")->click();
    EXPECT_EQ(seen, std::vector<std::string>{"CDlgRoomcastUpload"});
    EXPECT_TRUE(start.isVisible());
    EXPECT_TRUE(service->Calls().size() <= 1u); // at most the folder name request
    // Area 1 with no password: string 140, no dialog.
    Field<QRadioButton>(start, "area1")->click();
    Field<QLineEdit>(start, "mailAddress")->setText("u@example.jp");
    Field<QPushButton>(start, "ok")->click();
    ASSERT_EQ(boxes.size(), 1u);
    // With an empty password the start dialog stops before any login, so the count of opened
    // dialogs stays at 1.
    EXPECT_EQ(boxes[0].text, kEnterMailAndPassword);
    EXPECT_EQ(seen.size(), 1u);
    // Logged in with the remember flag clear: an empty password is stored.
    Field<QLineEdit>(start, "password")->setText("pw");
    Field<QCheckBox>(start, "remember")->setChecked(false);
    Field<QPushButton>(start, "ok")->click();
    EXPECT_EQ(seen.size(), 2u);
    // "GONE" was the stored code, but the service lists no such folder, so the upload dialog got
    // the account's own folder instead.
    EXPECT_EQ(folderCode, ownFolder);
    EXPECT_EQ(LoadUseArea(), 1);
    // Starts at 1 so that the 0 checked below must have come from the stored settings.
    int remember = 1;
    std::string mail, password;
    LoadLoginSettings(remember, mail, password);
    EXPECT_EQ(remember, 0);
    EXPECT_EQ(mail, "u@example.jp");
    EXPECT_TRUE(password.empty());
    // A second start dialog shows what the next opening would find in the stored settings,
    // independent of what the first one still has in its fields.
    CDlgRoomcastStart next(nullptr, "");
    next.show();
    EXPECT_TRUE(Field<QLineEdit>(next, "password")->text().isEmpty());
    // A wrong password: the login's own message, and no dialog.
    Field<QLineEdit>(start, "password")->setText("bad");
    boxes.clear();
    Field<QPushButton>(start, "ok")->click();
    // Still two: the refused login opened no third dialog, and its message is the single box
    // counted next.
    EXPECT_EQ(seen.size(), 2u);
    ASSERT_EQ(boxes.size(), 1u);
}

TEST_F(ServiceDialogs, ForgottenPasswordWaitsQuietly) {
    CDlgRoomcastStart start(nullptr, "");
    start.show();
    Field<QRadioButton>(start, "area1")->click();
    Field<QLineEdit>(start, "mailAddress")->clear();
    // IDYES agrees to the question about sending the password. The first call does not get that
    // far, because the address is empty and the box only asks for it.
    auto answer = Boxes(platform::IDYES);
    start.OnForgotPassword();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, kEnterMail);
    Field<QLineEdit>(start, "mailAddress")->setText("u@example.jp");
    boxes.clear();
    start.OnForgotPassword();
    // Only the question: the service took the request and the account's status is 0 or not.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].text.find("パスワードを送信します"), std::string::npos);
    bool asked = false;
    // The boxes cannot show that a request went out, so the service's own record of calls is
    // searched for it.
    for (const standins::ServiceCall& c : service->Calls())
        asked = asked || c.Field("mode") == "forgotpassword";
    EXPECT_TRUE(asked);
}

TEST_F(ServiceDialogs, OpenAreaCheckOverwritesOrDeletesTheOldest) {
    CDlgRoomcastUpload dlg(nullptr, 0);
    dlg.m_registrant = "山田";
    dlg.m_dataName = "居間";
    // This item is really in the service, and its id goes into the prepared reply below. That is
    // how the accepted case can be checked by the service's item list becoming empty.
    const std::string same = AddItem("居間", "山田");
    // Number 1 with the record of the item in the way after the tag reply.
    const auto sameName = [&] {
        // The prepared reply is set anew before both checks that need it. The limit check at the
        // end gets none and runs against the service's own answer.
        service->Override("/cgi-bin/uplist.pl",
                          standins::Reply::Text("<respons><id>1</id><msg>same</msg></respons>"
                                                "<item><id>" + same +
                                                "</id><name>x</name><regtime>t</regtime><user>u"
                                                "</user><thumb></thumb><size>1</size></item>"));
    };
    // Declined: stays, the typed name kept, nothing deleted.
    sameName();
    {
        // Each responder lives in its own block, so it is gone before the next one with another
        // answer is set up. CheckFreeUpload gives -1 when the upload must not go on and 0 when it
        // may.
        auto answer = Boxes(platform::IDCANCEL);
        EXPECT_EQ(dlg.CheckFreeUpload(), -1);
        EXPECT_EQ(dlg.m_dataName, "居間");
        EXPECT_EQ(service->Items().size(), 1u);
    }
    // Accepted: the item in the way goes and the upload may go on.
    sameName();
    {
        auto answer = Boxes(platform::IDOK);
        boxes.clear();
        EXPECT_EQ(dlg.CheckFreeUpload(), 0);
        EXPECT_TRUE(service->Items().empty());
        ASSERT_FALSE(boxes.empty());
        EXPECT_EQ(boxes.back().title, "Roomcastサーバーへの登録");
    }
    // The limit reached: the oldest is named with its registrant and time.
    service->SetItemLimit(1);
    // The accepted deletion above left the service empty, so with a limit of 1 this single item
    // fills it and is also the oldest.
    AddItem("古い家", "佐藤");
    boxes.clear();
    {
        auto answer = Boxes(platform::IDCANCEL);
        EXPECT_EQ(dlg.CheckFreeUpload(), -1);
        ASSERT_EQ(boxes.size(), 1u);
        // The text is compared with its CR LF and spacing. Name, registrant and time were stored
        // in the service's code page and must come back as UTF-8.
        EXPECT_NE(boxes[0].text.find("「 古い家 (佐藤)」\r\n  [2024/05/01 10:00:00]"),
                  std::string::npos)
            << boxes[0].text;
        EXPECT_EQ(service->Items().size(), 1u);
    }
}

TEST_F(ServiceDialogs, TheUploadDialogOpensWithTheRememberedNicknameAndTheModelsName) {
    SaveNickname("山田");
    const std::string model = tltest::SandboxDir() + "/居間のプラン.k3d";
    // The file does not begin with a picture, so the dialog has no thumbnail to show. It must open
    // all the same and take the data name from the file name without folder and extension.
    ASSERT_TRUE(platform::WriteFileAtomic(model, "no picture at its head"));
    const struct {
        std::string model, dataName;
    } cases[] = {{model, "居間のプラン"}, {"", ""}};
    for (const auto& c : cases) {
        CDlgRoomcastUpload dlg(nullptr, 1);
        // The path has to be set before show, since the name field is filled as the dialog opens.
        // An empty path leaves the field empty.
        dlg.m_modelPath = c.model;
        dlg.show();
        EXPECT_EQ(Field<QLineEdit>(dlg, "registrant")->text().toStdString(), "山田") << c.model;
        EXPECT_EQ(Field<QLineEdit>(dlg, "dataName")->text().toStdString(), c.dataName);
        EXPECT_TRUE(Field<QRadioButton>(dlg, "background0")->isChecked());
    }
}

// The model's thumbnail is shown whole in the upload dialog: its green edge shows in the frame.
TEST_F(ServiceDialogs, TheUploadDialogShowsTheModelsThumbnailWhole) {
    QImage head(200, 150, QImage::Format_RGB888);
    head.fill(Qt::green);
    // The painter is a temporary and ends with this statement, so it is no longer active on the
    // image when the image is saved. The red area leaves a green frame two pixels wide on all
    // sides.
    QPainter(&head).fillRect(QRect(2, 2, 196, 146), Qt::red);
    QByteArray bmp;
    QBuffer buffer(&bmp);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(head.save(&buffer, "BMP"));
    const std::string model = tltest::SandboxDir() + "/pictured.k3d";
    // A model file carries its thumbnail as a BMP at its very start, followed by the model data. A
    // BMP header gives its own length, so the bytes after it do not disturb reading.
    ASSERT_TRUE(platform::WriteFileAtomic(model, bmp.toStdString() + "model data"));
    CDlgRoomcastUpload dlg(nullptr, 0);
    dlg.m_modelPath = model;
    dlg.show();
    const QImage shown = Field<QWidget>(dlg, "thumbnail")->grab().toImage();
    int green = 0;
    // Only exact green counts, so pixels blended with red while scaling do not. Shown at full size
    // the frame has 200 x 150 - 196 x 146 = 1384 green pixels; the test asks for 700, which leaves
    // room for some loss on display.
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            green += shown.pixelColor(x, y) == QColor(Qt::green);
    EXPECT_GE(green, 2 * (200 + 150)) << "the thumbnail's edge is cut off";
}

TEST_F(ServiceDialogs, AnUnknownReplyShowsAnEmptyErrorBox) {
    service->Override("/cgi-bin/uplist.pl",
                      standins::Reply::Text("<respons><id>3</id><msg>x</msg></respons>"));
    CDlgRoomcastUpload dlg(nullptr, 0);
    dlg.m_registrant = "a";
    dlg.m_dataName = "b";
    auto answer = Boxes();
    EXPECT_EQ(dlg.CheckFreeUpload(), -1);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].text.empty()) << boxes[0].text;
    // The icon kind sits in bits 4 to 7 of the box style. The mask drops the button bits below, so
    // the check does not depend on which buttons are shown.
    EXPECT_EQ(boxes[0].style & 0xF0, platform::MB_ICONSTOP);
}

TEST_F(ServiceDialogs, ProCheckSendsTheFolderOfTheArea) {
    // Logs in first and puts the result into app.account. The upload check works for an account,
    // so without this step it would have none to send.
    ASSERT_TRUE(app.PostServiceRequest("u@example.jp", "pw", app.account, true));
    const std::string chosen = service->AddFolder(userNo, "closed");
    for (int area : {1, 2}) {
        CDlgRoomcastUpload dlg(nullptr, area);
        dlg.m_registrant = "a";
        dlg.m_dataName = "b";
        // Both areas are given the same chosen folder. Area 1 must ignore it and send the
        // account's own folder with the free flag "1"; area 2 sends the chosen one with "0".
        dlg.m_accessCode = chosen;
        auto answer = Boxes();
        EXPECT_EQ(dlg.CheckProUpload(), 0) << (boxes.empty() ? "" : boxes.back().text);
        // Copies the newest call, which is the one CheckProUpload has just made.
        const standins::ServiceCall last = service->Calls().back();
        EXPECT_EQ(last.Field("access_code"), area == 1 ? ownFolder : chosen);
        EXPECT_EQ(last.Field("freeflag"), area == 1 ? "1" : "0");
    }
}

} // namespace

namespace {

TEST(AccountChecks, MailAddressesAndPasswords) {
    struct Case {
        std::string text;
        const char* message; // empty: passes
    } mails[] = {
        {"a@b.jp", ""},
        {"a@bjp", "メールアドレスは、ドメインまで指定してください。"},
        {"a.b@jp", "メールアドレスは、ドメインまで指定してください。"},
        {"", "メールアドレスは、ドメインまで指定してください。"},
        {"a@b.j1", "メールアドレスの最後の文字は、英字でなければなりません。"},
        {"a b@c.jp", "メールアドレスに使用できない文字が含まれています。"},
        {"a'b@c.jp", "メールアドレスに使用できない文字が含まれています。"},
    };
    for (const Case& c : mails) {
        // The preset text shows that a passing check leaves the message untouched, while a failing
        // one replaces it.
        std::string message = "kept";
        EXPECT_EQ(IsValidMailAddress(c.text, message), *c.message == 0) << c.text;
        EXPECT_EQ(message, *c.message ? c.message : "kept") << c.text;
    }
    Case passwords[] = {
        {"abcd\\efg", ""},
        {"abcd_efg", "パスワードに使用できない文字が含まれています。"},
        {"abcdefg", "パスワードは、8文字以上、16文字までです。"},
        {"", "パスワードは、8文字以上、16文字までです。"},
        {"あいうえおかきく", ""},                                   // 16 bytes
        {"あいうえおかきくけ", "パスワードは、8文字以上、16文字までです。"}, // 18 bytes
    };
    // Length is counted in bytes of the code page: eight kana make 16 and pass, nine make 18 and
    // do not. Seven letters are one too few. A backslash is allowed, an underscore is not.
    for (const Case& c : passwords) {
        std::string message = "kept";
        EXPECT_EQ(IsValidPassword(c.text, message), *c.message == 0) << c.text;
        EXPECT_EQ(message, *c.message ? c.message : "kept") << c.text;
    }
    // Folder names: 30 bytes pass, 31 do not; a forbidden character is named first.
    EXPECT_EQ(CheckFolderName(std::string(30, 'a')), "");
    EXPECT_EQ(CheckFolderName("山山山山山山山山山山山山山山山"), "");
    EXPECT_EQ(CheckFolderName(std::string(31, 'a')), "フォルダ名は、15文字までです。");
    // This name is both too long, at 41 bytes, and holds "&". The answer names the character, so
    // that check comes before the length.
    EXPECT_EQ(CheckFolderName(std::string(40, 'a') + "&"),
              "フォルダ名に、「&」「<」「 >」「\\」「 '」「 *」「%」は使用できません。");
    EXPECT_EQ(CheckFolderName(""), "フォルダ名を入力してください。");
}

TEST(FolderList, RepliesThatAreNoListGiveNoRows) {
    EXPECT_TRUE(ParseFolderList("").empty());
    EXPECT_TRUE(ParseFolderList("not xml <").empty());
    EXPECT_TRUE(ParseFolderList("<data></data>").empty());
    EXPECT_TRUE(ParseFolderList("<data><other/></data>").empty());
    // Each entry gives a pair of folder name and access code. A missing element becomes an empty
    // string, the unknown "x" is passed over, and the name arrives in the code page and is
    // returned as UTF-8.
    const auto rows = ParseFolderList(
        "<?xml version=\"1.0\" encoding=\"CP932\"?><data><entry><folder_name>" +
        acp::Encode("家") + "</folder_name></entry><entry><access_code>C2</access_code>"
        "<x>y</x></entry></data>");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], std::make_pair(std::string("家"), std::string()));
    EXPECT_EQ(rows[1], std::make_pair(std::string(), std::string("C2")));
}

TEST_F(ServiceDialogs, FolderSelectionDeletesAndRemembers) {
    ASSERT_TRUE(app.PostServiceRequest("u@example.jp", "pw", app.account, true));
    const std::string a = service->AddFolder(userNo, "A");
    service->AddFolder(userNo, "B");
    CDlgSelectFolder dlg(nullptr);
    dlg.show();
    QTreeWidget* list = dlg.List();
    // The account's own folder from SetUp comes first, then "A" and "B" in the order they were
    // added. The steps below rely on these row numbers.
    ASSERT_EQ(list->topLevelItemCount(), 3);
    // A report with grid lines: each row is closed by a line, the cells between stay plain.
    {
        // The viewport is grabbed rather than the whole tree, because visualItemRect gives
        // viewport coordinates. The header would otherwise shift every row.
        const QImage shown = list->viewport()->grab().toImage();
        const QRect row = list->visualItemRect(list->topLevelItem(0));
        const QColor grid = list->palette().color(QPalette::Mid);
        EXPECT_EQ(shown.pixel(row.left() + 40, row.bottom()), grid.rgb());
        EXPECT_NE(shown.pixel(row.left() + 1, row.center().y()), grid.rgb());
    }
    // Both columns, 200 and 120 pixels wide, show whole, with no scrolling sideways.
    QCoreApplication::processEvents();
    EXPECT_EQ(list->header()->sectionSize(0), 200);
    EXPECT_EQ(list->header()->sectionSize(1), 120);
    EXPECT_GE(list->viewport()->width(), 200 + 120);
    auto answer = Boxes(platform::IDOK);
    // The account's own folder stays, whatever its row.
    list->setCurrentItem(list->topLevelItem(0));
    dlg.OnDeleteFolder();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "マイフォルダは、削除できません。");
    // Deleting the second row selects the first; it becomes the chosen folder.
    list->setCurrentItem(list->topLevelItem(1));
    dlg.OnDeleteFolder();
    // "A" is gone, which leaves the own folder in row 0 and "B" in row 1.
    EXPECT_EQ(list->topLevelItemCount(), 2);
    EXPECT_TRUE(dlg.m_changed);
    EXPECT_EQ(dlg.m_accessCode, ownFolder);
    std::string remembered;
    // The new choice is stored at once on deletion, not first when the dialog is confirmed, so the
    // next start does not look for a deleted folder.
    LoadAccessCode(remembered);
    EXPECT_EQ(remembered, ownFolder);
    EXPECT_EQ(service->Folders().size(), 2u);
    (void)a;
    // OK confirms the selected row and clears the flag.
    list->setCurrentItem(list->topLevelItem(1));
    dlg.accept();
    EXPECT_FALSE(dlg.m_changed);
    EXPECT_EQ(dlg.m_folderName, "B");
}

TEST_F(ServiceDialogs, FolderNameDialogCreatesAndRenames) {
    ASSERT_TRUE(app.PostServiceRequest("u@example.jp", "pw", app.account, true));
    // The first argument picks the mode: 0 makes a new folder, 1 renames the one whose access code
    // is set before the dialog is shown.
    CDlgFolderName create(0, nullptr);
    create.show();
    create.findChild<QLineEdit*>("folderName")->setText("新しい");
    create.accept();
    EXPECT_EQ(create.result(), QDialog::Accepted);
    // The service assigns the code, and the dialog hands it back in m_accessCode. The rename below
    // needs it to say which folder is meant.
    EXPECT_FALSE(create.m_accessCode.empty());
    CDlgFolderName rename(1, nullptr);
    rename.m_accessCode = create.m_accessCode;
    rename.show();
    rename.findChild<QLineEdit*>("folderName")->setText("改名");
    rename.accept();
    EXPECT_EQ(rename.result(), QDialog::Accepted);
    bool renamed = false;
    // Code and name are tested on the same folder, so a second folder created under the new name
    // would not pass. The service keeps names in its code page, so the wanted name is encoded
    // before comparing.
    for (const standins::ServiceFolder& f : service->Folders())
        renamed = renamed || (f.accessCode == create.m_accessCode && f.name == acp::Encode("改名"));
    EXPECT_TRUE(renamed);
}

TEST_F(ServiceDialogs, ProDataDialogTicksDeletesAndChanges) {
    ASSERT_TRUE(app.PostServiceRequest("u@example.jp", "pw", app.account, true));
    std::vector<std::string> ids;
    for (const char* n : {"一", "二", "三"}) {
        standins::ServiceItem item;
        // The dialog lists pro items of the logged-in account's folder, so the mark, the account
        // number and the access code all have to fit for the three rows to appear.
        item.pro = true;
        item.userNo = userNo;
        item.accessCode = ownFolder;
        item.free = "1";
        item.name = acp::Encode(n);
        item.user = acp::Encode("山田");
        item.regtime = "2024/05/01 10:00:00";
        item.thumb = "127.0.0.1/t.png";
        item.size = "1";
        ids.push_back(service->AddItem(item));
    }
    CDlgDataEditOpen dlg(nullptr);
    dlg.show();
    CHtmlCtrl* view = dlg.View();
    ASSERT_EQ(view->Links().size(), 3u) << view->page;
    auto answer = Boxes(platform::IDOK);
    // Nothing ticked: the selection message.
    dlg.OnChange();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "変更するデータを選択してください。");
    // Two ticks disable the change; one enables it again.
    view->ClickLink(0);
    view->ClickLink(1);
    // A click posts its message instead of calling the dialog, so the button's state is up to date
    // only after the events have run.
    QCoreApplication::processEvents();
    EXPECT_FALSE(dlg.ChangeButton()->isEnabled());
    view->ClickLink(1);
    QCoreApplication::processEvents();
    EXPECT_TRUE(dlg.ChangeButton()->isEnabled());
    // Deleting sends the ids with a trailing "_" and rebuilds the list.
    view->ClickLink(1);
    view->ClickLink(2);
    // By now link 1 has been clicked three more times after its first tick, or rather ticked,
    // cleared and ticked again, so all three rows are ticked and the ids go out in that order.
    dlg.OnDelete();
    std::string sent;
    for (const standins::ServiceCall& c : service->Calls())
        if (c.Field("mode") == "deleteexpro")
            sent = c.Field("fileid");
    EXPECT_EQ(sent, ids[0] + "_" + ids[1] + "_" + ids[2] + "_");
}

TEST_F(ServiceDialogs, FreeAreaDeletionSplitsProIds) {
    ASSERT_TRUE(app.PostServiceRequest("u@example.jp", "pw", app.account, true));
    const std::string free = AddItem("無料", "a");
    dlgDeleteData dlg(nullptr, tltest::SandboxDir());
    // The list is filled directly, as if these boxes had been clicked, so the page need not hold
    // such links.
    dlg.View()->checkedValues = {free, "PRO-77", "XPRO-9"};
    auto answer = Boxes(platform::IDOK);
    dlg.OnDelete();
    std::string freeIds, proIds;
    // One deletion by the user becomes two requests: free items go with "deleteex", pro items with
    // "deleteexpro". "PRO-77" loses its mark and is sent as "77_", while "XPRO-9" has the mark in
    // the middle and goes whole with the free ones.
    for (const standins::ServiceCall& c : service->Calls()) {
        if (c.Field("mode") == "deleteex")
            freeIds = c.Field("fileid");
        if (c.Field("mode") == "deleteexpro")
            proIds = c.Field("fileid");
    }
    // Only an id that begins with the mark is a pro item's.
    EXPECT_EQ(freeIds, free + "_XPRO-9_");
    EXPECT_EQ(proIds, "77_");
}

// Enter in the free-area dialog deletes the ticked data and keeps the dialog open; Escape closes
// it.
TEST_F(ServiceDialogs, FreeAreaEnterDeletesAndEscapeCloses) {
    ASSERT_TRUE(app.PostServiceRequest("u@example.jp", "pw", app.account, true));
    const std::string free = AddItem("無料", "a");
    dlgDeleteData dlg(nullptr, tltest::SandboxDir());
    dlg.show();
    // Keyboard focus depends on the active window, which is not a given when tests run without a
    // user. Making the dialog active lets focusWidget point at the control that would get the key.
    QApplication::setActiveWindow(&dlg);
    dlg.View()->checkedValues = {free};
    auto answer = Boxes(platform::IDOK);
    const auto keyAtFocus = [&dlg](Qt::Key key) {
        // The key goes to the focused control first, as in real use, and must find its way to the
        // dialog from there. The dialog itself is the fallback when nothing has the focus.
        QWidget* at = dlg.focusWidget() ? dlg.focusWidget() : &dlg;
        QTest::keyClick(at, key);
    };
    keyAtFocus(Qt::Key_Return);
    // Return must not act as a closing default button; the Escape step below also needs the dialog
    // still open.
    EXPECT_TRUE(dlg.isVisible());
    std::string freeIds;
    for (const standins::ServiceCall& c : service->Calls())
        if (c.Field("mode") == "deleteex")
            freeIds = c.Field("fileid");
    EXPECT_EQ(freeIds, free + "_");
    keyAtFocus(Qt::Key_Escape);
    EXPECT_FALSE(dlg.isVisible());
}

TEST_F(ServiceDialogs, AccountChangesKeepTheRememberFlag) {
    ASSERT_TRUE(app.PostServiceRequest("u@example.jp", "pw", app.account, true));
    CDlgRoomcastStart start(nullptr, "");
    start.show();
    start.m_remember = 0;
    CDlgUserManager manager(start);
    // Both account dialogs come to this runner, told apart by object name. It fills in the fields
    // and accepts, so the service request runs inside accept(), and the result is handed back to
    // the caller of the modal dialog.
    ui::ScopedModalRunner runner([](QDialog& d) {
        // The edits carry their control ids: 1064, 1063 and 1096 the passwords, 1094 the address.
        const auto edit = [&d](const char* id) { return d.findChild<QLineEdit*>(id); };
        if (d.objectName() == "CDlgChangePassword") {
            // A missing field ends the dialog as cancelled, so the expectations after it fail with
            // a message instead of the test crashing on a null pointer.
            if (!edit("1064") || !edit("1063") || !edit("1096"))
                return int(QDialog::Rejected);
            edit("1064")->setText("pw");
            edit("1063")->setText("newpass12");
            edit("1096")->setText("newpass12");
        } else {
            if (!edit("1094"))
                return int(QDialog::Rejected);
            edit("1094")->setText("v@example.jp");
        }
        d.accept();
        return d.result();
    });
    auto answer = Boxes();
    manager.OnChangePassword();
    EXPECT_EQ(service->PasswordOf("u@example.jp"), "newpass12");
    // With the remember flag clear, the start dialog's password field is emptied after the change,
    // and the flag is stored as 0 again rather than turned on.
    EXPECT_TRUE(start.findChild<QLineEdit*>("password")->text().isEmpty());
    int remember = 1;
    std::string mail, password;
    LoadLoginSettings(remember, mail, password);
    EXPECT_EQ(remember, 0);
    manager.OnChangeMailAddress();
    // The new address must reach three places: the start dialog, the manager dialog and the
    // account in memory. If one kept the old address, it would show or send a login the service no
    // longer knows.
    EXPECT_EQ(start.findChild<QLineEdit*>("mailAddress")->text(), "v@example.jp");
    EXPECT_EQ(manager.findChild<QLineEdit*>("mailAddress")->text(), "v@example.jp");
    EXPECT_EQ(app.account.mail, "v@example.jp");
}

// The item's picture is the page at its address, as a browser shows a picture: at its own size,
// or shrunk to the control keeping its proportions when it is larger.
TEST_F(ServiceDialogs, TheItemPictureShowsAtItsOwnSizeOrShrunkToFit) {
    ASSERT_TRUE(app.PostServiceRequest("u@example.jp", "pw", app.account, true));
    const std::string host = "http://127.0.0.1:" + std::to_string(service->plainPort());
    const struct {
        const char* path;
        QSize picture;
        bool fits; // in the 240 × 185 control
    } cases[] = {{"/small.png", {200, 150}, true}, {"/big.png", {480, 300}, false}};
    for (const auto& c : cases) {
        // The picture must be served before the dialog opens, since the page fetches it while it
        // is being shown.
        service->Serve(c.path, PngReply(c.picture, Qt::blue));
        standins::ServiceItem item;
        item.pro = true;
        item.userNo = userNo;
        item.accessCode = ownFolder;
        item.name = "room";
        item.user = "a";
        item.thumb = host + c.path;
        CDlgItemEdit edit(nullptr);
        edit.m_fileId = service->AddItem(item);
        edit.m_accessCode = ownFolder;
        edit.show();
        auto* page = edit.findChild<QTextBrowser*>("page");
        ASSERT_NE(page, nullptr);
        QSize shown;
        // The browser's document is searched for the image format, block by block and piece by
        // piece, because the size in that format is the one the picture is laid out with. The
        // format holds it as floating point numbers, hence the rounding.
        for (QTextBlock b = page->document()->begin(); b.isValid(); b = b.next())
            for (auto f = b.begin(); !f.atEnd(); ++f)
                if (f.fragment().charFormat().isImageFormat()) {
                    const QTextImageFormat image = f.fragment().charFormat().toImageFormat();
                    shown = QSize(qRound(image.width()), qRound(image.height()));
                }
        ASSERT_FALSE(shown.isEmpty()) << c.path;
        const QSize room = edit.findChild<CHtmlCtrl*>("picture")->size();
        if (c.fits) {
            EXPECT_EQ(shown, c.picture) << c.path;
        } else {
            EXPECT_LE(shown.width(), room.width()) << c.path;
            EXPECT_LE(shown.height(), room.height()) << c.path;
            // Whole pixels make the ratio slightly inexact, hence the tolerance. At the full width
            // of 240, a 480 x 300 picture would be 150 high, which is the same ratio of 1.6; the
            // width is the tighter limit here, as the height alone would allow 185.
            EXPECT_NEAR(double(shown.width()) / shown.height(),
                        double(c.picture.width()) / c.picture.height(), 0.02)
                << c.path;
        }
    }
}

TEST_F(ServiceDialogs, ItemEditReadsTheItemAndChecksTheNames) {
    CDlgItemEdit edit(nullptr);
    edit.m_fileId = "none";
    edit.show(); // an unknown item leaves the fields empty
    // The picture is 240 x 185 and its three labels stand 246 pixels right of its left edge.
    const QWidget* picture = edit.findChild<CHtmlCtrl*>("picture");
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->size(), QSize(240, 185));
    for (const char* id : {"1135", "1136", "1137"}) {
        const QLabel* label = edit.findChild<QLabel*>(id);
        ASSERT_NE(label, nullptr) << id;
        EXPECT_TRUE(label->isVisible()) << id;
        // Both positions are converted to the dialog's coordinates, so the distance holds
        // whichever parent widgets the picture and the labels have.
        EXPECT_EQ(label->mapTo(&edit, QPoint(0, 0)).x(),
                  picture->mapTo(&edit, QPoint(0, 0)).x() + 246)
            << id;
    }
    auto answer = Boxes();
    // The fields are empty, so accept reports the registrant and does not close the dialog; the
    // later call runs on the same open one.
    edit.accept();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "登録者を入力してください。");
    edit.findChild<QLineEdit*>("registrant")->setText("a");
    edit.findChild<QLineEdit*>("dataName")->setText("b");
    // 600 characters of "<" break both memo rules of the upload dialog, the length and the
    // forbidden characters, yet this dialog accepts them.
    edit.findChild<QPlainTextEdit*>("memo")->setPlainText(QString(600, '<'));
    edit.accept(); // the memo is not this dialog's to check
    EXPECT_EQ(edit.result(), QDialog::Accepted);
}

} // namespace

namespace {

TEST_F(ServiceDialogs, SignUpRegistersAndMovesToTheLastPage) {
    std::vector<std::string> pages;
    auto answer = Boxes();
    ui::ScopedModalRunner runner([&](QDialog& d) {
        auto* wizard = qobject_cast<QWizard*>(&d);
        EXPECT_NE(wizard, nullptr);
        if (!wizard)
            return 0;
        wizard->show();
        auto fill = [&](const char* mail, const char* password, const char* repeat) {
            // The fields are looked up on the current page at every call, since next() may have
            // moved on. A page that refuses its input stays current, so its name is recorded
            // again.
            wizard->currentPage()->findChild<QLineEdit*>("mailAddress")->setText(mail);
            wizard->currentPage()->findChild<QLineEdit*>("password")->setText(password);
            wizard->currentPage()->findChild<QLineEdit*>("repeatPassword")->setText(repeat);
            wizard->next();
            pages.push_back(wizard->currentPage()->objectName().toStdString());
        };
        fill("new@example.jp", "abcdefgh", "abcdefgX"); // the two passwords differ
        fill("new@example.jp", "abc_defg", "abc_defg"); // a refused character
        fill("u@example.jp", "abcdefgh", "abcdefgh");   // refused by the service
        fill("new@example.jp", "abcdefgh", "abcdefgh");
        // The account is made: nothing to go back to, and Cancel only closes.
        QCoreApplication::processEvents();
        // isVisible is true only if the whole wizard is on screen, which is why it was shown
        // above; for the Finish button a hidden wizard would fail the test.
        EXPECT_FALSE(wizard->button(QWizard::BackButton)->isVisible());
        EXPECT_EQ(wizard->button(QWizard::CancelButton)->text(), "閉じる");
        EXPECT_TRUE(wizard->button(QWizard::FinishButton)->isVisible());
        return 1;
    });
    RunSignUpWizard(nullptr);
    EXPECT_EQ(pages, (std::vector<std::string>{"CRegistUserPage", "CRegistUserPage",
                                               "CRegistUserPage", "CRegistUserFinishPage"}));
    // Three refusals give three boxes in the order of the attempts. The fourth attempt registers
    // the account without one.
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0].text, "入力されたパスワードが異なっています。");
    EXPECT_EQ(boxes[1].text, "パスワードに使用できない文字が含まれています。");
    EXPECT_EQ(boxes[2].text, "既に登録されているメールアドレスです。");
    EXPECT_EQ(service->PasswordOf("new@example.jp"), "abcdefgh");
}

} // namespace

namespace {

TEST(IllustrationDialog, ModelPathChecksAndNameFields) {
    VO3d2UZIZur app;
    const std::string dir = tltest::SandboxDir();
    for (const char* f : {"/a.k3dx", "/無題.k3d"})
        ASSERT_TRUE(platform::WriteFileAtomic(dir + f, "x"));
    CK3d2KMLDlg dlg(131, nullptr, 1, "", "", "", "");
    dlg.show();
    auto* upload = dlg.findChild<QPushButton*>("upload");
    // With "LocalOut" the button works without a data name, and no server check is made.
    EXPECT_TRUE(upload->isEnabled());
    // Nothing is sent, so the dialog shows neither the service's texts nor its name fields.
    std::vector<std::string> shown;
    // Only labels on screen are collected. The dialog may keep the hidden texts as widgets, so
    // finding them by name would prove nothing.
    for (const QLabel* l : dlg.findChildren<QLabel*>())
        if (l->isVisible())
            shown.push_back(l->text().toStdString());
    for (const char* gone :
         {"※視点情報は転送されません。", "2.サーバーにアップする情報", "登録者(&U)",
          "データ名(&D)", "3. 下のボタンを押すと、変換を開始します。"})
        EXPECT_EQ(std::count(shown.begin(), shown.end(), gone), 0) << gone;
    // With the section about the server gone, the last step is numbered 2 instead of 3.
    EXPECT_EQ(std::count(shown.begin(), shown.end(), "2.下のボタンを押すと、変換を開始します。"), 1);
    EXPECT_FALSE(dlg.findChild<QLineEdit*>("dataName")->isVisible());
    std::vector<std::string> boxes;
    platform::ScopedMessageBoxResponder answer([&](const platform::MessageBoxRequest& r) {
        boxes.push_back(r.text);
        return platform::IDOK;
    });
    struct Case {
        std::string path;
        const char* message;
    } cases[] = {{"", "K3Dファイルを指定してください。"},
                 {dir + "/missing.k3d", "指定したファイルは存在しません。"},
                 {dir + "/a.k3dx", "K3Dファイルを指定してください。"}};
    // "a.k3dx" exists, so its message comes from the extension, which has to match whole and not
    // just begin with "k3d". The missing file has the right extension and is refused for not
    // existing.
    for (const Case& c : cases) {
        boxes.clear();
        dlg.findChild<QLineEdit*>("modelPath")->setText(QString::fromStdString(c.path));
        dlg.OnUpload();
        ASSERT_EQ(boxes.size(), 1u) << c.path;
        EXPECT_EQ(boxes[0], c.message);
    }
    // A chosen file named "無題" gives that name; typing is rewritten and cut at once.
    dlg.m_modelPath = dir + "/無題.k3d";
    dlg.ModelFileChosen();
    auto* name = dlg.findChild<QLineEdit*>("dataName");
    EXPECT_EQ(name->text(), "無題");
    name->setText(QString(40, 'a'));
    // setText does not send textEdited, which Qt keeps for changes by the user, so the signal is
    // sent by hand. The handler then cuts the 40 letters to 30 in the field itself.
    emit name->textEdited(name->text());
    EXPECT_EQ(name->text(), QString(30, 'a'));

    // The host's icon file gives the dialog its icon; one that cannot be read leaves the
    // program's own.
    QImage red(16, 16, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(QString::fromStdString(dir + "/host.png"), "PNG"));
    CK3d2KMLDlg withIcon(131, nullptr, 0, "", "", "", dir + "/host.png");
    EXPECT_EQ(withIcon.windowIcon().pixmap(16, 16).toImage().pixel(8, 8), qRgb(255, 0, 0));
    CK3d2KMLDlg badIcon(131, nullptr, 0, "", "", "", dir + "/missing.ico");
    // Equal cache keys mean the dialog has the very icon of the application, not another one that
    // looks alike or an empty one.
    EXPECT_EQ(badIcon.windowIcon().cacheKey(), QApplication::windowIcon().cacheKey());
    // Without a model the note that viewpoints are not sent stands white, as the band's texts.
    withIcon.show();
    auto* viewNote = withIcon.findChild<QLabel*>("viewNote");
    ASSERT_NE(viewNote, nullptr);
    ASSERT_TRUE(viewNote->isVisible());
    const QImage band = withIcon.grab().toImage();
    // The label's position is converted to the dialog's coordinates because the grabbed image
    // covers the whole dialog.
    EXPECT_EQ(band.pixel(viewNote->mapTo(&withIcon, QPoint(1, 1))), qRgb(255, 255, 255));

    // A dropped path longer than the drop's buffer names no file and changes nothing.
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(QString::fromStdString(dir + "/" + std::string(1100, 'p') + ".k3d"))});
    // The event is built by hand and sent directly, so the dialog handles it before the next line
    // runs, with no drag enter before it. The path is over 1100 bytes, beyond the limit of 1024
    // checked below.
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&dlg, &drop);
    EXPECT_EQ(name->text(), QString(30, 'a'));
    EXPECT_LE(dlg.m_modelPath.size(), 1024u);
}

// Browsing for a model: a file chosen names the data after it; a cancelled dialog keeps the
// name the user typed.
TEST(IllustrationDialog, BrowseCancelledKeepsTheTypedName) {
    VO3d2UZIZur app;
    const std::string dir = tltest::SandboxDir();
    for (const char* f : {"/house.k3d", "/villa.k3d"})
        ASSERT_TRUE(platform::WriteFileAtomic(dir + f, "x"));
    CK3d2KMLDlg dlg(131, nullptr, 0, "", "", "", "");
    dlg.show();
    // Steers the file dialog: a path is chosen when it is set, and the dialog is cancelled when it
    // is empty. The responder reads it at the time of the call.
    std::string chosen;
    ui::ScopedCommonDialogResponder files([&](const ui::CommonDialogRequest& r) {
        EXPECT_EQ(r.kind, ui::CommonDialogKind::Open);
        EXPECT_EQ(r.defaultExt, "k3d");
        ui::CommonDialogReply reply;
        reply.accepted = !chosen.empty();
        if (reply.accepted)
            reply.paths = {QString::fromStdString(chosen)};
        return reply;
    });
    auto* browse = dlg.findChild<QPushButton*>("browse");
    auto* name = dlg.findChild<QLineEdit*>("dataName");
    auto* path = dlg.findChild<QLineEdit*>("modelPath");
    chosen = dir + "/house.k3d";
    browse->click();
    EXPECT_EQ(path->text().toStdString(), chosen);
    EXPECT_EQ(name->text(), "house");
    name->setText("my own name");
    // Tells the dialog the name was typed by the user, as setText alone does not send this signal.
    emit name->textEdited(name->text());
    chosen.clear();
    browse->click();
    EXPECT_EQ(name->text(), "my own name");
    EXPECT_EQ(path->text().toStdString(), dir + "/house.k3d");
    chosen = dir + "/villa.k3d";
    // A new choice replaces even a typed name. Only cancelling keeps the name, and the path with
    // it.
    browse->click();
    EXPECT_EQ(name->text(), "villa");
}

} // namespace

namespace {

TEST_F(ServiceDialogs, PagePicturesComeFromTheServiceHost) {
    service->Serve("/t.png", PngReply({8, 6}, Qt::red));
    const std::string host = "http://127.0.0.1:" + std::to_string(service->plainPort());
    CHtmlCtrl view;
    view.SetHTML("<img src=\"" + host + "/t.png\"><img src=\"" + host + "/gone.png\">");
    QTextDocument* doc = view.findChild<QTextBrowser*>("page")->document();
    // Asking the document for the picture goes the same way as laying out the page: what it does
    // not hold yet, it asks its text browser for. A failed fetch gives a null image rather than an
    // error.
    const QImage shown =
        doc->resource(QTextDocument::ImageResource, QUrl(QString::fromStdString(host + "/t.png")))
            .value<QImage>();
    EXPECT_EQ(shown.size(), QSize(8, 6));
    // A picture that cannot be fetched leaves its box empty.
    EXPECT_TRUE(doc->resource(QTextDocument::ImageResource,
                              QUrl(QString::fromStdString(host + "/gone.png")))
                    .value<QImage>()
                    .isNull());
}

} // namespace

namespace {

// The browser's own menu stays away. A right press and release on the page tell the parent
// once, on the release, with the release's key state (Shift held) and its place in the page;
// the press alone and the keyboard's menu key tell it nothing.
TEST(HtmlCtrl, ARightClickReachesTheParentOnce) {
    Recorder parent;
    parent.resize(240, 160);
    auto* view = new CHtmlCtrl(&parent);
    view->resize(240, 160);
    view->hideContextMenu = 1;
    view->SetHTML("<p>x</p>");
    parent.show();
    // Mouse events of a text browser arrive at its viewport, so they are sent there. Its
    // coordinates are the ones the parent is told.
    QWidget* viewport = view->findChild<QTextBrowser*>("page")->viewport();
    const QPoint at(30, 40);
    QTest::mousePress(viewport, Qt::RightButton, Qt::ShiftModifier, at);
    EXPECT_TRUE(Drain(parent).empty()) << "nothing on the press";
    QTest::mouseRelease(viewport, Qt::RightButton, Qt::ShiftModifier, at);
    const auto posted = Drain(parent);
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].first, WM_CONTEXTMENU);
    EXPECT_EQ(posted[0].second, 0x0004) << "the release's key state: Shift";
    ASSERT_EQ(parent.lParams.size(), 1u);
    // The position is packed as in a Windows message, y in the high 16 bits and x in the low ones:
    // (40 << 16) | 30 = 2621470.
    EXPECT_EQ(parent.lParams[0], (at.y() << 16) | at.x());
    parent.lParams.clear();
    // The keyboard reason marks this as coming from the menu key. It is sent straight to the
    // viewport, past the mouse handling tested above.
    QContextMenuEvent key(QContextMenuEvent::Keyboard, QPoint(3, 4), viewport->mapToGlobal(QPoint(3, 4)));
    QCoreApplication::sendEvent(viewport, &key);
    EXPECT_TRUE(Drain(parent).empty()) << "the menu key shows nothing and tells nothing";
}

TEST_F(ServiceDialogs, ViewingMethodsGoBackToTheChoice) {
    // No access code: no dialog at all (the strict presenter would fail the test).
    RunViewingMethodLoop(nullptr, "");
    dlgDeleteData dlg(nullptr, tltest::SandboxDir());
    // A "notify:" link stands for the viewing method of one access code. Clicking it hands "AC77"
    // to the dialog, which then starts the loop.
    dlg.View()->SetHTML("<a href=\"notify:AC77\">AC77</a>");
    std::vector<std::string> seen;
    std::string mailText;
    ui::ScopedModalRunner runner([&](QDialog& d) {
        seen.push_back(d.objectName().toStdString());
        if (dynamic_cast<CDlgSelectNotify*>(&d)) {
            // First the mail, then (shown with the mail preselected) Close.
            const bool first = seen.size() == 1;
            // The choice dialog opens without the mail selected the first time and with it the
            // second time, so the loop carries the last choice over.
            EXPECT_EQ(d.findChild<QRadioButton*>("mail")->isChecked(), !first);
            if (!first)
                return int(QDialog::Rejected);
            d.findChild<QRadioButton*>("mail")->setChecked(true);
            d.accept();
            return d.result();
        }
        // The choice was dealt with above, and the loop shows just one other kind of dialog here,
        // the mail text; the list of names checked at the end confirms it. The text is copied
        // while the dialog exists.
        mailText = static_cast<CDlgMailCopy&>(d).m_text;
        return int(QDialog::Accepted); // "＜ 戻る(&B)"
    });
    dlg.View()->ClickLink(0);
    // The click only posts its message, so the loop of dialogs runs inside these calls. The second
    // round takes care of anything posted during the first.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(seen, (std::vector<std::string>{"CDlgSelectNotify", "CDlgMailCopy", "CDlgSelectNotify"}));
    EXPECT_NE(mailText.find("pictavoar://AC77\r\n"), std::string::npos) << mailText;
}

} // namespace

namespace {

TEST(MailCopyDialog, CopiesTheTextAsEdited) {
    CDlgMailCopy dlg(nullptr);
    // The text must be set before show, which puts it into the edit field.
    dlg.m_text = IllustrationMailText("AC1");
    dlg.show();
    auto* edit = dlg.findChild<QPlainTextEdit*>("text");
    EXPECT_TRUE(edit->toPlainText().contains("pictavoar://AC1"));
    edit->appendPlainText("追記");
    std::vector<platform::MessageBoxRequest> boxes;
    platform::ScopedMessageBoxResponder answer([&](const platform::MessageBoxRequest& r) {
        boxes.push_back(r);
        return platform::IDOK;
    });
    dlg.OnCopy();
    // The clipboard must hold what stands in the field now, including the line just added, and not
    // the m_text the dialog was opened with.
    EXPECT_EQ(QApplication::clipboard()->text(), edit->toPlainText());
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "本文をコピーしました。メールに貼り付けて送信してください。");
    EXPECT_EQ(boxes[0].style & 0xF0, platform::MB_ICONINFORMATION);
}

} // namespace

