// The product information window built and driven directly, offscreen: its reader, what it
// draws for an item, its fades and timers, and where its buttons lead.
#include "CSpecpane.h"
#include "corelink_fixture.h"

#include <tlos/msgbox.h>

#include <QApplication>
#include <QLabel>

using namespace corelink;

namespace {

// Drives CSpecpane without the main program, feeding it bitmaps of one flat colour so that a
// single pixel tells which picture was drawn where. The fixture fills the bitmap folder and an
// item, and records opened links by command number instead of opening them. Tests set the item
// before Create, then call Tick and Command themselves, so fades, turns and button presses happen
// in a fixed order without waiting for real timers.
std::string Bitmap(const std::string& folder, const std::string& name, QColor colour,
                   QSize size) {
    platform::MakeDirs(folder);
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    const std::string path = folder + "/" + name;
    EXPECT_TRUE(image.save(QString::fromStdString(path), "BMP"));
    return path;
}

struct Specpane : ::testing::Test {
    void SetUp() override {
        folder = platform::JoinPath(tltest::SandboxDir(), "specpane");
        bitmaps = folder + "/bmp";
        // Each background has its own grey, which lets a test identify the file from one pixel.
        const std::pair<const char*, QColor> bases[] = {
            {"dtbase1.bmp", QColor(10, 10, 10)},   {"dtbase2.bmp", QColor(20, 20, 20)},
            {"dtbase4.bmp", QColor(40, 40, 40)},   {"dtbase5.bmp", QColor(50, 50, 50)},
            {"dtbase6.bmp", QColor(60, 60, 60)}, {"dtbase3.bmp", QColor(30, 30, 30)}};
        for (const auto& [name, colour] : bases)
            Bitmap(bitmaps, name, colour, QSize(800, 220));
        for (const char* stem : {"dtmaker", "dtshowrm", "dtcamp", "dtzoom", "dtclose", "dtmagazine"})
            for (const char* end : {"0", "3", "1"})
                Bitmap(bitmaps, std::string(stem) + end + ".bmp", Qt::magenta, QSize(64, 18));
        // Half-width kana, outer spaces, an inner space and a hyphen are here for the product page
        // address, which has to convert, trim or escape them.
        item.attributes.texts[11] = "ｶﾞｽ";
        item.attributes.texts[12] = " 椅子 ";
        item.attributes.texts[13] = "X 2";
        item.attributes.texts[1] = "A-1";
        // Texts 16 and 17 are the composed title and price. The attribute reader makes them from a
        // part file; no file is read for this item, so they are set by hand.
        item.attributes.texts[16] = "A-1 椅子";
        item.attributes.texts[17] = "12,000円";
        item.pageValue = "3";
        item.pageNumber = "10";
        pane.SetFolders(bitmaps, folder);
        pane.SetLinkOpener([this](int command, const std::string& a) { opened[command] = a; });
    }
    std::string folder, bitmaps;
    SpecItem item;
    CSpecpane pane;
    std::map<int, std::string> opened;
};

} // namespace

TEST_F(Specpane, HostsTheAttributeReader) {
    PartTexts t;
    t.series = "RX";
    t.name = "ソファ";
    t.maker = "Karimoku";
    t.price = "12000";
    const std::string path = platform::JoinPath(tltest::SandboxDir(), "SOFA.K3D");
    WriteFile(path, PartModel(t.Block()));
    PARTATTR a;
    ASSERT_EQ(pane.ReadPartAttributes(path, a), 1);
    EXPECT_EQ(a.texts[16], "RX ソファ");
    EXPECT_EQ(a.texts[17], "12,000円");
    // The record still holds the values of the good read, so the empty title below shows that a
    // failed read clears it.
    EXPECT_EQ(pane.ReadPartAttributes(path + ".missing", a), 0);
    EXPECT_EQ(a.texts[16], "");
}

TEST_F(Specpane, DrawsTheItemOnTheBackgroundItsPicturesCall) {
    item.picture = Bitmap(folder, "pic.bmp", Qt::red, QSize(300, 100));
    item.notice = "新製品";
    pane.SetItem(item);
    ASSERT_TRUE(pane.Create());
    // A preview without a large picture: the middle width, with the notice strip.
    EXPECT_EQ(pane.size(), QSize(624, 220));
    EXPECT_STREQ(pane.Background().file, "dtbase2.bmp");
    const QImage drawn = pane.grab().toImage();
    EXPECT_EQ(drawn.pixelColor(620, 5), QColor(20, 20, 20));
    // The preview fitted into 148 × 141, centred: 148 × 49 from y 46.
    EXPECT_EQ(drawn.pixelColor(8 + 74, 8 + 70), QColor(Qt::red));
    // The picture begins 46 pixels down its field, so 40 falls just above it.
    EXPECT_NE(drawn.pixelColor(8 + 74, 8 + 40), QColor(Qt::red));
    EXPECT_EQ(pane.ControlText(CSpecpane::kTitle), "A-1 椅子");
    EXPECT_EQ(pane.ControlText(CSpecpane::kPrice), "12,000円");
    EXPECT_EQ(pane.ControlText(CSpecpane::kNotice), "新製品");
    EXPECT_EQ(qobject_cast<QLabel*>(pane.Control(117))->palette().color(QPalette::WindowText), QColor(147, 58, 2));
    EXPECT_EQ(qobject_cast<QLabel*>(pane.Control(117))->text(), "メーカー");
    // The window has not been shown yet, so isVisible would be false for every control.
    // isVisibleTo asks whether the control would appear along with the window.
    EXPECT_FALSE(pane.Control(CSpecpane::kZoom)->isVisibleTo(&pane)) << "no large picture";
    EXPECT_FALSE(pane.Control(CSpecpane::kShowroom)->isVisibleTo(&pane)) << "no showroom link";

    struct Case {
        bool picture, large, notice;
        SpecBackground want;
    };
    // A large picture gives width 800 with or without a preview, a preview alone 624, neither 451.
    // The notice adds 24 to the height, 196 to 220.
    const Case cases[] = {
        {true, true, true, {"dtbase1.bmp", 800, 220}},  {true, true, false, {"dtbase1.bmp", 800, 196}},
        {false, true, true, {"dtbase1.bmp", 800, 220}}, {true, false, false, {"dtbase5.bmp", 624, 196}},
        {false, false, true, {"dtbase4.bmp", 451, 220}}, {false, false, false, {"dtbase6.bmp", 451, 196}},
    };
    for (const Case& c : cases) {
        const SpecBackground b = SpecBackgroundFor(c.picture, c.large, c.notice);
        EXPECT_STREQ(b.file, c.want.file);
        EXPECT_EQ(QSize(b.width, b.height), QSize(c.want.width, c.want.height)) << c.want.file;
    }
    // A new item re-lays the window out.
    item.largePicture = Bitmap(folder, "large.bmp", Qt::blue, QSize(200, 400));
    pane.SetItem(item);
    EXPECT_EQ(pane.size(), QSize(800, 220));
    const QImage wide = pane.grab().toImage();
    EXPECT_EQ(wide.pixelColor(644 + 74, 8 + 80), QColor(Qt::blue)) << "large picture fitted";
    // At 80 wide in a field of 148 the picture begins 34 pixels in, so 10 is still background.
    EXPECT_NE(wide.pixelColor(644 + 10, 8 + 80), QColor(Qt::blue)) << "80 wide, centred";
}

TEST_F(Specpane, FadesInAndOutAndWatchesTheCursor) {
    item.livePreview = true;
    pane.SetItem(item);
    ASSERT_TRUE(pane.Create());
    std::vector<int> applied;
    pane.SetLayeredFunction([&](int o) { applied.push_back(o); });
    QPoint cursor(-1000, -1000);
    // The cursor is captured by reference, so assigning to the variable moves it for the window.
    pane.SetCursorSource([&] { return cursor; });
    pane.move(100, 100);
    cursor = QPoint(150, 150);
    pane.show();
    EXPECT_TRUE(pane.Topmost());
    for (int i = 0; i < 10; ++i)
        pane.Tick(CSpecpane::kFadeInTimer);
    // Showing applies the first 0. Each tick then doubles the value, with 256 held to 255, and the
    // tenth tick stays there.
    EXPECT_EQ(applied, (std::vector<int>{0, 1, 2, 4, 8, 16, 32, 64, 128, 255, 255}));
    pane.Tick(CSpecpane::kWatchTimer);
    EXPECT_TRUE(pane.isVisible()) << "cursor inside";
    cursor = QPoint(5, 5);
    // This tick finds the cursor outside the window and begins the fade out that the next ticks
    // carry on.
    pane.Tick(CSpecpane::kWatchTimer);
    applied.clear();
    for (int i = 0; i < 10 && pane.isVisible(); ++i)
        pane.Tick(CSpecpane::kFadeOutTimer);
    // Each step takes off 25, from 255 down to 5. One more tick would pass below zero, and that
    // one hides the window.
    EXPECT_EQ(applied, (std::vector<int>{230, 205, 180, 155, 130, 105, 80, 55, 30, 5}));
    pane.Tick(CSpecpane::kFadeOutTimer);
    EXPECT_FALSE(pane.isVisible()) << "faded out";

    // Armed, a cursor moving more than 5 pixels while fading in hides the window.
    pane.ArmMoveCheck(true);
    // The cursor is placed before show because movement is measured from where it was at the
    // showing, not from the previous tick. (154, 153) is 4 and 3 away, exactly 5; (155, 154) is 5
    // and 4 away, about 6.4, although only a small step from the last position.
    cursor = QPoint(150, 150);
    pane.show();
    cursor = QPoint(154, 153);
    pane.Tick(CSpecpane::kFadeInTimer);
    EXPECT_TRUE(pane.isVisible()) << "5 pixels";
    cursor = QPoint(155, 154);
    pane.Tick(CSpecpane::kFadeInTimer);
    EXPECT_FALSE(pane.isVisible());

    // The live preview turns 2.5 degrees a tick and wraps at a full turn.
    for (int i = 0; i < 145; ++i)
        pane.Tick(CSpecpane::kTurnTimer);
    // 145 ticks make 362.5 degrees, less 360. The ticks count here although the window is hidden.
    EXPECT_DOUBLE_EQ(pane.Angle(), 2.5);
    // Without the layered call the window stays opaque.
    CSpecpane plain;
    plain.SetItem(item);
    ASSERT_TRUE(plain.Create());
    plain.show();
    plain.Tick(CSpecpane::kFadeInTimer);
    // The fade's own value still advances to 1 of 255, while Qt's window opacity, where 1.0 is
    // fully opaque, is left alone.
    EXPECT_EQ(plain.Opacity(), 1);
    EXPECT_DOUBLE_EQ(plain.windowOpacity(), 1.0);
}

TEST_F(Specpane, ButtonsOpenTheirLinksAndTheProductPage) {
    item.showroomLink = "https://showroom.example/";
    item.largePicture = Bitmap(folder, "large.bmp", Qt::blue, QSize(100, 200));
    pane.SetItem(item);
    ASSERT_TRUE(pane.Create());
    pane.show();
    pane.Command(CSpecpane::kShowroom);
    EXPECT_EQ(opened[CSpecpane::kShowroom], "https://showroom.example/");
    EXPECT_FALSE(pane.Topmost()) << "drops topmost before opening";

    std::vector<std::string> boxes;
    // Answers each message box with OK and keeps its text, so the test does not stop at a dialog.
    // It stays in force to the end of the test.
    platform::ScopedMessageBoxResponder responder([&](const platform::MessageBoxRequest& r) {
        boxes.push_back(r.text);
        return platform::IDOK;
    });
    // No Product file exists yet, which gives the first message; the folder of that name made next
    // gives the second.
    pane.Command(CSpecpane::kMakerPage);
    platform::MakeDirs(folder + "/Product"); // a folder, not a readable file
    pane.Command(CSpecpane::kMakerPage);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0], "製品情報ページを開くことができません。\nNot found file(Product).");
    EXPECT_EQ(boxes[1], "製品情報ページを開くことができません。\nRead error file(Product).");
    // Uses count because indexing the map would itself add an empty entry.
    EXPECT_EQ(opened.count(CSpecpane::kMakerPage), 0u);

    // The empty folder has to go before a file can take its name.
    std::remove((folder + "/Product").c_str());
    // Only the first line is the page address. The line end and the filler after it must not reach
    // the opened link.
    WriteFile(folder + "/Product", "https://maker.example/p.cgi\r\n" + std::string(200, 'x'));
    pane.Command(CSpecpane::kMakerPage);
    // Values are escaped as EUC-JP bytes: ｶﾞｽ becomes ガス, A5 AC A5 B9. The name loses its outer
    // spaces, the space inside "X 2" becomes %20, and the hyphen is escaped too.
    EXPECT_EQ(opened[CSpecpane::kMakerPage],
              "https://maker.example/p.cgi?maker=%A5%AC%A5%B9&number=X%202&series=A%2D1"
              "&name=%B0%D8%BB%D2&pg=3&pn=10");
    // The item's own link goes first.
    item.link = "https://own.example/";
    pane.SetItem(item);
    pane.Command(CSpecpane::kMakerPage);
    EXPECT_EQ(opened[CSpecpane::kMakerPage], "https://own.example/");

    // Half-width kana become full-width, sound marks joined where they can be.
    EXPECT_EQ(ProductPageValue("ﾊﾟｳﾟ"), ProductPageValue("パウ゜"));
    // The kana and its sound mark join into one character of two bytes. ｳﾟ above has no joined
    // form, so its mark stays a separate full-width character.
    EXPECT_EQ(ProductPageValue("ｶﾞ"), "%A5%AC");

    // The zoom opens the enlarged view at the window's left + 638; hiding closes both.
    pane.move(20, 300);
    pane.Command(CSpecpane::kZoom);
    ASSERT_NE(pane.BigWin(), nullptr);
    EXPECT_TRUE(pane.BigWin()->isVisible());
    // 20 + 638 = 658.
    EXPECT_EQ(pane.BigWin()->x(), 658);
    pane.Command(CSpecpane::kClose);
    EXPECT_FALSE(pane.isVisible());
    EXPECT_FALSE(pane.BigWin()->isVisible());
}
