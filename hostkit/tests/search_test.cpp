// The parts search dialogs through the loader, driven by a modal runner: the word and its
// history, and the walk of a test tree with real model files.
#include "hostkit_fixture.h"

#include <qtforms/RunModal.h>
#include <tlos/acp.h>
#include <tlos/registry.h>

#include <QComboBox>
#include <QDialog>
#include <QEventLoop>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

// The word history lies here as HISTORY00, HISTORY01 and so on, with the newest word first.
constexpr const char* kHistory = "Software\\Vardello\\3D Casarel Designer PRO 4\\Search";

std::string Cwd() { return fs::current_path().string(); }

// Stops at the first missing number, so a gap would shorten the result. It looks for up to 30
// entries, more than the 25 the dialog keeps, so that a list grown too long would be noticed.
std::vector<std::string> History() {
    std::vector<std::string> h;
    for (int i = 0; i < 30; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "HISTORY%02d", i);
        if (!platform::RegValueExists(platform::HKEY_CURRENT_USER, kHistory, name))
            break;
        h.push_back(platform::RegGetString(platform::HKEY_CURRENT_USER, kHistory, name));
    }
    return h;
}

// Types each text into the word box in turn and confirms it; the last one ends the dialog.
int32_t AskWord(const std::vector<std::string>& typed, std::string& word,
                std::vector<std::string>* boxes = nullptr, QStringList* offered = nullptr) {
    platform::ScopedMessageBoxResponder answer([boxes](const platform::MessageBoxRequest& r) {
        if (boxes)
            boxes->push_back(r.text);
        return 1;
    });
    ui::ScopedModalRunner runner([&](QDialog& d) {
        auto* box = d.findChild<QComboBox*>("1502");
        // Collects the list before anything is typed, so it shows what the dialog read from the
        // registry when it opened.
        if (offered)
            for (int i = 0; i < box->count(); ++i)
                offered->push_back(box->itemText(i));
        // A refused text leaves the dialog open, so the next one goes into the same box. Each text
        // but the last therefore has to be one that is refused.
        for (const std::string& t : typed) {
            box->setEditText(QString::fromStdString(t));
            d.findChild<QPushButton*>("1")->click();
        }
        return d.result();
    });
    return HK(SearchWordDoModal)(nullptr, 300, 200, "検索", &word);
}

// Leading blanks are dropped from the word itself, trailing ones just from its history entry: the
// caller gets the second word with its two blanks while the registry holds it without them.
TEST(SearchWord, BlanksAndHistory) {
    std::string word = "old";
    EXPECT_EQ(AskWord({"  テーブル"}, word), 1);
    EXPECT_EQ(word, "テーブル");
    EXPECT_EQ(AskWord({"椅子  "}, word), 1);
    EXPECT_EQ(word, "椅子  ") << "trailing blanks kept";
    EXPECT_EQ(History(), (std::vector<std::string>{"椅子", "テーブル"}));

    word = "old";
    // Blanks alone are treated differently from an empty box: they close the dialog without a
    // message and leave the word and the history as they were, while the empty text below brings
    // up a message.
    EXPECT_EQ(AskWord({"   "}, word), 0) << "blank: closes, answers 0";
    EXPECT_EQ(word, "old");
    EXPECT_EQ(History().size(), 2u);

    std::vector<std::string> boxes;
    EXPECT_EQ(AskWord({"", std::string(129, 'x'), "棚"}, word, &boxes), 1)
        << "an empty or overlong word keeps the dialog open";
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0], "検索語句を記入してください。");
    EXPECT_NE(boxes[1].find("128"), std::string::npos);
    EXPECT_EQ(word, "棚");

    // The third entry moves to the front; the list never passes 25.
    EXPECT_EQ(AskWord({"テーブル"}, word), 1);
    EXPECT_EQ(History(), (std::vector<std::string>{"テーブル", "棚", "椅子"}));
    // Words w0 to w29 push out all that was there before, and of these 30 the oldest five fall off
    // the end, which leaves w29 to w5.
    for (int i = 0; i < 30; ++i)
        AskWord({"w" + std::to_string(i)}, word);
    const std::vector<std::string> h = History();
    ASSERT_EQ(h.size(), 25u);
    EXPECT_EQ(h.front(), "w29");
    EXPECT_EQ(h.back(), "w5");

    QStringList offered;
    // Overwrites the second entry, w28, with 260 bytes, one more than is accepted. The reading
    // goes on after it, so w27 moves up and 24 entries are offered.
    platform::RegSetString(platform::HKEY_CURRENT_USER, kHistory, "HISTORY01",
                           std::string(260, 'y'));
    AskWord({"z"}, word, nullptr, &offered);
    ASSERT_EQ(offered.size(), 24) << "a value past 259 bytes is skipped";
    EXPECT_EQ(offered[0], "w29");
    EXPECT_EQ(offered[1], "w27");
}

// Builds a tree in which each entry tests one rule of the walk: capitals in the extension, dot
// files and dot folders that are passed over, files that are no models, and models whose
// attributes match although their file names do not. Four .k3d files count.
class PartsSearchTree : public HostkitEngine {
protected:
    void SetUp() override {
        HostkitEngine::SetUp();
        fs::create_directories("tree/a/b");
        fs::create_directories("tree/.hidden");
        fs::create_directories("tree/c");
        Spit("tree/ＯＡＫテーブル.k3d", "not a model: matched by its name");
        Spit("tree/a/oak chair.K3D", "broken");
        Spit("tree/a/b/notes.txt", "");
        Spit("tree/.hidden/oak table.k3d", "");
        Spit("tree/.oak.k3d", "");
        Model("tree/c/m1.k3d", "Oak ﾃｰﾌﾞﾙ", "dining");
        Model("tree/c/m2.k3d", "pine", "table");
        fs::create_directory_symlink("..", "tree/c/loop"); // a link back up: not followed
    }
    // The engine is restarted for each file, so a model contains its own part and nothing from the
    // one saved before.
    static void Model(const std::string& path, const char* name, const char* comment) {
        Kxi_Terminate();
        ASSERT_EQ(Kxi_Initialize(), 0);
        const int32_t p = NamedPart(0, name);
        ASSERT_EQ(Kxi_SaveFile(p, path.c_str(), comment, 0, 0), 0);
    }
    struct Outcome {
        int32_t result, count, hits;
        std::vector<std::string> lines;
    };
    // Runs the search; the runner lets the dialog run to its end unless `cancel` is set.
    static Outcome Search(const char* words, const char* types, int32_t expected,
                          bool cancel = false, QString* status = nullptr, int* bar = nullptr) {
        ui::ScopedModalRunner runner([&](QDialog& d) {
            if (cancel) {
                // The cancel is clicked instead of running the dialog's own loop, so the search is
                // stopped at its very beginning.
                d.findChild<QPushButton*>("2")->click();
                return d.result();
            }
            // The dialog runs to its end here; the label and the bar are read straight afterwards,
            // while the dialog still exists.
            const int r = d.exec();
            if (status)
                *status = d.findChild<QLabel*>("1501")->text();
            if (bar)
                *bar = d.findChild<QProgressBar*>("1500")->value();
            return r;
        });
        Outcome o{};
        o.count = expected;
        o.hits = -1;
        const std::string folder = Cwd() + "/tree";
        o.result = HK(SearchProgressDoModal)(nullptr, 10, 10, "パーツ検索", folder.c_str(), words,
                                             types, &o.count, "result.txt", &o.hits);
        // The result file is in the system's code page and is decoded before it is split. A last
        // line without its line end would not be counted.
        std::string text = acp::Decode(Slurp("result.txt"));
        for (std::size_t p; (p = text.find("\r\n")) != std::string::npos; text.erase(0, p + 2))
            o.lines.push_back(text.substr(0, p));
        return o;
    }
};

// A file counts as a hit when all words are found: "oak" alone finds the chair too, but with the
// second word it drops out. Its broken contents do not matter, since the name is enough. Types
// work with or without the dot, and an empty list searches nothing.
TEST_F(PartsSearchTree, NamesAndModelAttributesMatchNormalised) {
    const std::string root = Cwd() + "/tree/";
    struct Case {
        const char* words;
        const char* types;
        std::vector<std::string> hits;
        int32_t searched;
    } cases[] = {
        // Half-width kana and lower case meet full width and capitals on both sides.
        {"oak ﾃｰﾌﾞﾙ", ".k3d", {root + "c/m1.k3d", root + "ＯＡＫテーブル.k3d"}, 4},
        {"OAK", "k3d", {root + "a/oak chair.K3D", root + "c/m1.k3d", root + "ＯＡＫテーブル.k3d"}, 4},
        {"table", ".txt .k3d", {root + "c/m2.k3d"}, 5},
        {"oak", ".dxf", {}, 0},
        {"oak", "", {}, 0},
    };
    for (const Case& c : cases) {
        const Outcome o = Search(c.words, c.types, 4);
        EXPECT_EQ(o.result, 1) << c.words;
        EXPECT_EQ(o.count, c.searched) << c.words;
        EXPECT_EQ(o.hits, int32_t(c.hits.size())) << c.words;
        ASSERT_FALSE(o.lines.empty()) << c.words;
        EXPECT_EQ(o.lines[0], std::string("#") + c.words);
        // The order is part of the check: hits in the subfolders come before the file in the root,
        // and a comes before c.
        EXPECT_EQ(std::vector<std::string>(o.lines.begin() + 1, o.lines.end()), c.hits) << c.words;
    }
}

TEST_F(PartsSearchTree, ProgressAndTheTreeWithoutTypes) {
    QString status;
    int bar = -1;
    // Eight files are announced but four exist, so the bar would stand at half if the end did not
    // set it to 100. The walk meets the chair, m1 and m2 before the file in the root, hence 3
    // files and 2 hits in the last text.
    Search("oak", ".k3d", 8, false, &status, &bar);
    EXPECT_EQ(bar, 100) << "finished";
    // The update comes before each entry, so the last file of the walk is not in it.
    EXPECT_EQ(status, QStringLiteral("3個のファイルを検索... 2 個のパーツがみつかりました"));
    status.clear();
    Search("oak", ".dxf", 8, false, &status);
    EXPECT_EQ(status, QStringLiteral("検索中...")) << "no file counted, no update";
}

TEST_F(PartsSearchTree, BlankWordsCancelAndTheHitLimit) {
    int shown = 0;
    {
        // Counts the openings; words made of blanks, a full-width one among them, must return
        // before any dialog is created or an output touched. This block has to come before the
        // searches below, which write result.txt.
        ui::ScopedModalRunner runner([&](QDialog&) { return ++shown, 0; });
        int32_t count = 7, hits = 9;
        EXPECT_EQ(HK(SearchProgressDoModal)(nullptr, 0, 0, "", "tree", " 　\t", ".k3d", &count,
                                            "result.txt", &hits),
                  0);
        EXPECT_EQ(shown, 0);
        EXPECT_EQ(count, 7);
        EXPECT_EQ(hits, 9);
        EXPECT_FALSE(fs::exists("result.txt"));
    }
    const Outcome cancelled = Search("oak", ".k3d", 4, true);
    EXPECT_EQ(cancelled.result, 0);
    ASSERT_FALSE(cancelled.lines.empty());
    EXPECT_EQ(cancelled.lines[0], "#oak");
    EXPECT_EQ(int32_t(cancelled.lines.size()) - 1, cancelled.hits) << "the hits up to the cancel";

    // With the three hits already in the tree there are 1008 matches. The search stops at 1000 and
    // still answers 1, and the file has one line more for the heading with the words.
    fs::create_directories("tree/many");
    for (int i = 0; i < 1005; ++i)
        Spit("tree/many/oak" + std::to_string(i) + ".k3d", "");
    const Outcome full = Search("oak", ".k3d", 1000);
    EXPECT_EQ(full.result, 1);
    EXPECT_EQ(full.hits, 1000);
    EXPECT_EQ(full.lines.size(), 1001u);
}

} // namespace
