// The interior-style diagnosis windows and the wait box against a channel object the test
// scripts: the guide's switch, the chooser's list, selection and wizard, the result window's
// exchange (answer, failed sends, wrong sequence, closed early, a foreign picture path) and the
// waits with their time-outs.
#include "BuildProgramFolder.h"
#include "app/Diag_IC.h"
#include "channel/CommandForm_checks.h"
#include "channel/WaitForm.h"

#include "shell/PreferenceDB.h"
#include "shell/ShellState.h"
#include "shell/qw_main/settings.h"

#include <kx3d/kx3d.h>
#include <qtforms/PictureBox.h>
#include <qtforms/RunModal.h>
#include <tlos/acp.h>
#include <tlos/registry.h>

#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <utility>
#include <vector>

namespace tessaline {
namespace {

// Reads a number back from the registry, so the tests see what a window really stored.
// Kxi_RegCheckValue answering 0 counts as present. The default of -99 is a value no test stores,
// so an absent entry can't pass for a stored 0 or 1.
int32_t EnvLong(const char* subkey, const char* name, int32_t missing = -99) {
    Kxi_RegSetDefaultRoot(1);
    const int32_t key = Kxi_RegOpenKey(subkey);
    int32_t v = missing;
    if (Kxi_RegCheckValue(key, name) == 0)
        Kxi_RegGetValueLong(key, name, &v);
    Kxi_RegCloseKey(key);
    return v;
}
void SetLong(const char* subkey, const char* name, int32_t v) {
    Kxi_RegSetDefaultRoot(1);
    const int32_t key = Kxi_RegOpenKey(subkey);
    Kxi_RegSetValueLong(key, name, v);
    Kxi_RegCloseKey(key);
}
// An absent entry comes back as a marker text and a stored empty name as an empty string, so a
// test can tell a choice of nobody from a value that was never written.
QString Family() {
    Kxi_RegSetDefaultRoot(1);
    const int32_t key = Kxi_RegOpenKey("Others");
    char buf[1024] = {};
    QString v = QStringLiteral("<missing>");
    if (Kxi_RegCheckValue(key, "SelectedFamily") == 0) {
        Kxi_RegGetValueString(key, "SelectedFamily", buf);
        v = QString::fromUtf8(buf);
    }
    Kxi_RegCloseKey(key);
    return v;
}
void SetFamily(const QString& v) {
    Kxi_RegSetDefaultRoot(1);
    const int32_t key = Kxi_RegOpenKey("Others");
    Kxi_RegSetValueString(key, "SelectedFamily", v.toUtf8().constData());
    Kxi_RegCloseKey(key);
}

// The check is non-fatal because gtest's ASSERT macros can't be used in a function that returns a
// value: the name is reported and the pointer goes back even when it is null.
template <class W> W* Child(QDialog& d, const char* name) {
    W* w = d.findChild<W*>(QLatin1String(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
}

// ---- guide -----------------------------------------------------------------------------------

TEST(Diag_ICGuide, SwitchedOffUnlessForcedAndOkStoresTheBox) {
    // stored is the switch before the run, storedAfter the switch behind it. With {1, true, 1, 1,
    // 0} force shows the guide despite the stored 1, and OK with an empty box returns 1 and stores
    // 0. With {1, true, 0, 0, 1} closing returns 0 and the 1 stays. A guide that isn't shown
    // returns 2.
    const struct {
        int32_t stored;
        bool force;
        int action; // -1 not shown, 0 close, 1 OK unticked, 2 OK ticked
        int32_t result, storedAfter;
    } cases[] = {
        {1, false, -1, 2, 1}, {1, true, 1, 1, 0}, {0, false, 2, 1, 1},
        {0, false, 0, 0, 0},  {1, true, 0, 0, 1},
    };
    for (const auto& c : cases) {
        SetLong("Environment", "ICDiagGuideNoMoreShow", c.stored);
        int shown = 0;
        bool startedTicked = true;
        ui::ScopedModalRunner run([&](QDialog& d) {
            ++shown;
            auto* box = Child<QCheckBox>(d, "NoMoreCheck");
            startedTicked = box->isChecked();
            if (c.action == 0)
                return 0;
            box->setChecked(c.action == 2);
            Child<QPushButton>(d, "OKButton")->click();
            return 1;
        });
        auto* g = new Diag_ICGuide;
        g->Initialize();
        EXPECT_EQ(g->IsNoMoreShow(), c.stored == 1);
        EXPECT_EQ(g->Execute(nullptr, c.force), c.result) << c.stored << c.force << c.action;
        ReleaseDiagForm(g);
        EXPECT_EQ(shown, c.action < 0 ? 0 : 1);
        if (shown) {
            EXPECT_FALSE(startedTicked) << "the box always starts unticked";
        }
        EXPECT_EQ(EnvLong("Environment", "ICDiagGuideNoMoreShow"), c.storedAfter);
    }
    // The last case leaves 1 in the registry, so the reset has something to clear. It must work on
    // a form that was neither initialised nor shown.
    auto* g = new Diag_ICGuide;
    EXPECT_EQ(g->ResetSettings(), 0);
    EXPECT_FALSE(g->IsNoMoreShow());
    EXPECT_EQ(EnvLong("Environment", "ICDiagGuideNoMoreShow"), 0);
    ReleaseDiagForm(g);
}

// ---- chooser ---------------------------------------------------------------------------------

QString ProfileFile(const QByteArray& persons) {
    // Each call overwrites the same file, so a database has to be loaded before the next file is
    // written. The QFile closes on return, which puts the text on disk before LoadFromFile reads
    // it.
    const QString path = QDir::tempPath() + QStringLiteral("/profiles.ini");
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(QByteArray::fromStdString(acp::Encode(("[Settings]\nVersion=1\n" + persons).toStdString())));
    return path;
}

// Runs the chooser once and keeps what it showed and answered, because the form is released before
// Run returns. act must be set first. index starts at -2, as -1 already means that nobody is
// chosen.
struct Chooser {
    PreferenceDB db;
    QStringList entries;
    QString selected;
    bool nextEnabled = false;
    std::function<void(QDialog&)> act;
    int32_t result = -1, index = -2;
    QString name;
    void Run() {
        // The wizard opened by the add button comes through this same handler while the chooser's
        // own call is still running, so the two are told apart by object name.
        ui::ScopedModalRunner run([&](QDialog& d) {
            if (d.objectName() != QLatin1String("Diag_ICProfileSelect"))
                return 0; // the wizard's page: cancelled
            auto* list = Child<QListWidget>(d, "ProfileList");
            entries.clear();
            for (int i = 0; i < list->count(); ++i)
                entries << list->item(i)->text();
            selected = list->currentItem() ? list->currentItem()->text() : QString();
            nextEnabled = Child<QPushButton>(d, "NextButton")->isEnabled();
            act(d);
            return d.result();
        });
        auto* c = new Diag_ICProfileSelect;
        c->Initialize();
        c->SetPreferences(&db);
        result = c->Execute(nullptr);
        index = c->ProfileIndex();
        name = c->ProfileName();
        ReleaseDiagForm(c);
    }
};

TEST(Diag_ICProfileSelect, EntriesNameTheStylesAndTheStoredPersonIsPicked) {
    Chooser ch;
    // An entry is the name with さん added, unless it already ends so as 健さん does, and the styles in
    // brackets when StyleNum isn't 0. The file's comma between styles becomes 、 in the list.
    ASSERT_TRUE(ch.db.LoadFromFile(ProfileFile("[Family.0]\nName=花子\nStyleNum=2\nStyle=ナチュラル,モダン\n"
                                               "[Family.1]\nName=健さん\nStyleNum=0\n"
                                               "[Family.2]\nName=mio\nStyleNum=1\nStyle=和風\n"
                                               "[Family.3]\nName=MIO\nStyleNum=0\n")));
    // Mio is spelled like neither mio nor MIO, so a match proves that case is ignored. Rows 2 and
    // 3 both fit and the lower one wins; Next then stores the profile's own spelling, mio, in
    // place of Mio.
    SetFamily(QStringLiteral("Mio"));
    ch.act = [](QDialog& d) { Child<QPushButton>(d, "NextButton")->click(); };
    ch.Run();
    EXPECT_EQ(ch.entries, (QStringList{QStringLiteral("花子さん (ナチュラル、モダン)"), QStringLiteral("健さん"),
                                       QStringLiteral("mioさん (和風)"), QStringLiteral("MIOさん")}));
    EXPECT_EQ(ch.selected, QStringLiteral("mioさん (和風)")) << "the first of two equal names";
    EXPECT_EQ(ch.result, 1);
    EXPECT_EQ(ch.index, 2);
    EXPECT_EQ(Family(), QStringLiteral("mio"));

    // A stored name nobody has selects the first; Cancel writes nothing.
    SetFamily(QStringLiteral("nobody"));
    // Cancel returns 0, yet the index still reports the preselected row 0, so callers have to look
    // at the result before they use the index.
    ch.act = [](QDialog& d) { Child<QPushButton>(d, "CancelButton")->click(); };
    ch.Run();
    EXPECT_EQ(ch.selected, QStringLiteral("花子さん (ナチュラル、モダン)"));
    EXPECT_EQ(ch.result, 0);
    EXPECT_EQ(ch.index, 0);
    EXPECT_EQ(Family(), QStringLiteral("nobody"));

    // Ctrl and a click took the selection off the chosen row: Next chooses nobody.
    ch.act = [](QDialog& d) {
        auto* list = Child<QListWidget>(d, "ProfileList");
        // Deselecting leaves the current row where it is, so here the current row is 0 and nothing
        // is selected. The expected index of -1 shows that Next goes by the selection, not by the
        // current row.
        list->item(list->currentRow())->setSelected(false);
        Child<QPushButton>(d, "NextButton")->click();
    };
    ch.Run();
    EXPECT_EQ(ch.result, 1);
    EXPECT_EQ(ch.index, -1);
    EXPECT_EQ(ch.name, QString());
    EXPECT_EQ(Family(), QString()) << "the empty choice is stored";
}

TEST(Diag_ICProfileSelect, AnEmptyListLeavesOnlyCancelAndAddAndAFailedAddKeepsItOpen) {
    Chooser ch;
    ASSERT_TRUE(ch.db.LoadFromFile(ProfileFile("")));
    int adds = 0;
    ch.act = [&](QDialog& d) {
        // act is entered for the chooser alone, since Run answers the wizard itself. A count of 1
        // at the end shows that the failed add came back into the same window and didn't open the
        // chooser a second time.
        ++adds;
        Child<QPushButton>(d, "AddProfileButton")->click(); // the wizard is cancelled
        EXPECT_TRUE(d.isVisible() || !d.isHidden()) << "still open";
        Child<QPushButton>(d, "CancelButton")->click();
    };
    ch.Run();
    EXPECT_FALSE(ch.nextEnabled);
    EXPECT_EQ(adds, 1);
    EXPECT_EQ(ch.result, 0);
    EXPECT_EQ(ch.index, -1);
    EXPECT_EQ(ch.name, QString());
}

// ---- result window ---------------------------------------------------------------------------

// The channel as the test scripts it.
struct ScriptedChannel : CommandForm::ChannelObject {
    // -1 stands for no request under way. Beginning and ending both return the sequence that was
    // set before, and ending goes back to -1.
    int32_t sequence = -1;
    bool partsSent = true, checkSent = true;
    int partsCalls = 0, checkCalls = 0, ended = 0;
    int32_t nwid = 0, count = -1;
    QString family;
    QStringList textures, places;
    int32_t BeginSequence(int32_t s) override {
        const int32_t old = sequence;
        sequence = s;
        return old;
    }
    int32_t QuerySequence() override { return sequence; }
    int32_t EndSequence() override {
        ++ended;
        const int32_t old = sequence;
        sequence = -1;
        return old;
    }
    // A send only counts itself and reports whether it went out. The answer doesn't follow by
    // itself; the test raises the finished event when it wants one, which lets it act between send
    // and answer.
    bool IssuePartsrecChangePartsCommand(int32_t) override {
        ++partsCalls;
        return partsSent;
    }
    bool IssueInteriorCheckCommand(int32_t id, const QString& f, int32_t n, const QStringList& t,
                                   const QStringList& p) override {
        ++checkCalls;
        nwid = id;
        family = f;
        count = n;
        textures = t;
        places = p;
        return checkSent;
    }
};

// Opens the result window on a scripted channel, lets act play the channel's part and notes what
// the window then shows. The window is closed at the end if nothing closed it before, so act may
// do nothing.
struct ResultRun {
    int shown = 0;
    QString text;
    QRgb centre = 0;
    int32_t Run(ScriptedChannel* channel, const std::function<void(QDialog&)>& act,
                int32_t part = -1) {
        ui::ScopedModalRunner run([&](QDialog& d) {
            ++shown;
            act(d);
            if (auto* t = d.findChild<QPlainTextEdit*>(QStringLiteral("DiagResultText")))
                text = t->toPlainText();
            if (auto* p = d.findChild<PictureBox*>(QStringLiteral("DrawGraphArea")))
                centre = p->Image().pixel(p->Image().width() / 2, p->Image().height() / 2);
            if (!d.isHidden())
                Child<QPushButton>(d, "CloseButton")->click();
            return d.result();
        });
        auto* r = new Diag_ICResult;
        r->Initialize();
        const int32_t result = r->Execute(part, 77, QStringLiteral("花子"), nullptr, channel);
        ReleaseDiagForm(r);
        return result;
    }
};

// Puts a green picture where the window expects the checked one. It is written anew for each test
// because a window that shows the picture also deletes it.
class ResultWindow : public ::testing::Test {
protected:
    void SetUp() override {
        Shell().TempWorkDir = QDir::tempPath() + QStringLiteral("/~qwtempTessalux");
        QDir().mkpath(Shell().TempWorkDir);
        QImage green(8, 8, QImage::Format_RGB32);
        green.fill(Qt::green);
        ASSERT_TRUE(green.save(Diag_ICResult::CheckImagePath(), "BMP"));
    }
};

TEST_F(ResultWindow, TheAnswerShowsItsPictureAndTextAndThePictureGoesWithTheWindow) {
    ScriptedChannel ch;
    ResultRun run;
    // Raising an event calls the window's handler at once, so each expectation sees the step
    // before it completed: on opening 129 is begun and the parts command sent, the parts answer
    // sends the check, and the check's answer ends the sequence.
    const int32_t result = run.Run(&ch, [&](QDialog&) {
        EXPECT_EQ(ch.sequence, 129);
        EXPECT_EQ(ch.partsCalls, 1);
        ch.PartsrecChangePartsFinished.Raise(0);
        EXPECT_EQ(ch.checkCalls, 1);
        EXPECT_EQ(ch.nwid, 77);
        EXPECT_EQ(ch.family, QStringLiteral("花子"));
        EXPECT_EQ(ch.count, 0) << "a room without textured faces still sends the check";
        ch.InteriorCheckFinished.Raise(1, Diag_ICResult::CheckImagePath(), QStringLiteral("ナチュラル調です"));
        EXPECT_EQ(ch.sequence, -1);
    });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(run.text, QStringLiteral("ナチュラル調です"));
    EXPECT_EQ(run.centre, QColor(Qt::green).rgb());
    EXPECT_FALSE(QFile::exists(Diag_ICResult::CheckImagePath()));
    // A handler left on the channel would point to a window that no longer exists when the next
    // answer comes.
    EXPECT_EQ(ch.PartsrecChangePartsFinished.Count(), 0u) << "detached";
    EXPECT_EQ(ch.InteriorCheckFinished.Count(), 0u);
}

TEST_F(ResultWindow, FailedSendsAndAWrongSequenceEndTheExchangeWithMinusOne) {
    {
        ScriptedChannel ch;
        // This send fails within Execute before the modal run starts, hence shown stays 0. The
        // sequence begun for it must still be ended, or the channel would stay taken.
        ch.partsSent = false;
        ResultRun run;
        EXPECT_EQ(run.Run(&ch, [](QDialog&) {}), -1);
        EXPECT_EQ(run.shown, 0) << "closed before it was seen";
        EXPECT_EQ(ch.ended, 1);
    }
    {
        ScriptedChannel ch;
        // Here the window is already up when the second send fails. -1 sets this apart from a
        // window the user closes, which returns 1.
        ch.checkSent = false;
        ResultRun run;
        EXPECT_EQ(run.Run(&ch, [&](QDialog&) { ch.PartsrecChangePartsFinished.Raise(0); }), -1);
        EXPECT_EQ(ch.ended, 1);
    }
    {
        ScriptedChannel ch;
        ResultRun run;
        EXPECT_EQ(run.Run(&ch,
                          [&](QDialog&) {
                              ch.sequence = 5; // another request took the channel
                              ch.PartsrecChangePartsFinished.Raise(0);
                          }),
                  -1);
        // With 5 in place of 129 the parts answer isn't taken as the window's own, so the check
        // must not be sent into the other request.
        EXPECT_EQ(ch.checkCalls, 0);
    }
    ResultRun none;
    EXPECT_EQ(none.Run(nullptr, [](QDialog&) {}), -1);
    EXPECT_EQ(none.shown, 0);
}

TEST_F(ResultWindow, ClosedBeforeTheAnswerDropsItAndAForeignPictureIsNeitherShownNorDeleted) {
    ScriptedChannel ch;
    ResultRun run;
    EXPECT_EQ(run.Run(&ch, [](QDialog&) {}), 1);
    ch.InteriorCheckFinished.Raise(1, Diag_ICResult::CheckImagePath(), QStringLiteral("late"));
    EXPECT_TRUE(QFile::exists(Diag_ICResult::CheckImagePath())) << "the late answer is dropped";

    // A picture outside the place CheckImagePath names. The window takes the text of such an
    // answer but neither draws nor deletes the file.
    const QString foreign = QDir::tempPath() + QStringLiteral("/keep-me.bmp");
    QImage red(8, 8, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(foreign, "BMP"));
    ScriptedChannel ch2;
    ResultRun run2;
    EXPECT_EQ(run2.Run(&ch2,
                       [&](QDialog&) {
                           ch2.PartsrecChangePartsFinished.Raise(0);
                           ch2.InteriorCheckFinished.Raise(1, foreign, QStringLiteral("text"));
                       }),
              1);
    EXPECT_NE(run2.centre, QColor(Qt::red).rgb());
    EXPECT_EQ(run2.text, QStringLiteral("text"));
    EXPECT_TRUE(QFile::exists(foreign));
}

// The room's parts as the walk meets them: its own shapes before its children's, and in a shape
// each face list with a texture of its own, else the shape's, else nothing.
TEST_F(ResultWindow, TheRoomsTexturesAreSentInWalkOrderOnePerTexturedFaceList) {
    const auto texture = [](const char* name) {
        const QString file = QDir(QDir::tempPath()).filePath(QLatin1String(name));
        QImage(4, 4, QImage::Format_RGB32).save(file, "BMP");
        return Kxi_CreateTexture(QFile::encodeName(file).constData());
    };
    const int32_t wall = texture("wall.bmp"), floor = texture("floor.bmp"),
                  chair = texture("chair.bmp");
    const auto boxPart = [](int32_t parent, const std::vector<const char*>& shapes) {
        const int32_t part = Kxi_CreateChildParts(parent);
        const int32_t model = Kxi_CreateModel();
        Kxi_AddModel(part, model);
        const KxVec3 pos{0, 0, 0}, rot{0, 0, 0}, size{100, 100, 100};
        for (const char* name : shapes) {
            const int32_t shape = Kxi_CreateShape(model, 2);
            Kxi_SetShapeOffset(model, shape, &pos, &rot, &size);
            Kxi_FixShape(model, shape);
            Kxi_SetShapeName(model, shape, name);
        }
        return std::pair{part, model};
    };
    const auto [room, roomModel] = boxPart(0, {"壁", "梁"});
    const auto [desk, deskModel] = boxPart(room, {"机"});
    // The number of face lists is asked for, not assumed. At least two are needed: list 1 gets a
    // texture of its own while another falls back to the shape's.
    const int32_t lists = Kxi_GetPrimitiveListNum(roomModel, 0);
    ASSERT_GE(lists, 2);
    Kxi_SetShapeTexture(roomModel, 0, wall);
    Kxi_SetPrimitiveTexture(roomModel, 0, 1, floor); // the beam (shape 1) has none: no entries
    Kxi_SetPrimitiveTexture(deskModel, 0, lists - 1, chair);

    ScriptedChannel ch;
    ResultRun run;
    run.Run(&ch, [&](QDialog&) { ch.PartsrecChangePartsFinished.Raise(0); }, room);
    QStringList files, shapes;
    // With 6 lists, for example, the wall shape gives wall, floor and four more times wall, and
    // the desk adds chair: 7 entries, none for the beam.
    for (int32_t f = 0; f < lists; ++f) {
        files << (f == 1 ? QStringLiteral("floor.bmp") : QStringLiteral("wall.bmp"));
        shapes << QStringLiteral("壁");
    }
    files << QStringLiteral("chair.bmp");
    shapes << QStringLiteral("机");
    QStringList sent;
    for (const QString& t : ch.textures)
        sent << QFileInfo(t).fileName();
    EXPECT_EQ(ch.count, files.size());
    EXPECT_EQ(sent, files);
    EXPECT_EQ(ch.places, shapes);
    Kxi_DeleteParts(room);
}

// ---- wait box --------------------------------------------------------------------------------

struct WaitRun {
    bool hidden = false;
    QString title = QStringLiteral("<none>");
    // The handler holds this, so a WaitRun must stay where it was made. It is declared last, after
    // the members it writes to. d.exec() starts a real event loop, without which the tests' timers
    // couldn't fire during the wait.
    ui::ScopedModalRunner run{[this](QDialog& d) {
        hidden = !d.isEnabled() && d.x() < 0 && d.y() < 0;
        title = d.windowTitle();
        return d.exec();
    }};
};

TEST(WaitForm, AnAnswerBeforeTheTimeOutEndsTheWaitWithItsValue) {
    // The answer 0 is listed because a time-out also leaves 0 in value; only the returned code
    // tells the two apart.
    const struct {
        bool furniture;
        int32_t value;
    } cases[] = {{false, 12}, {false, 0}, {true, 4}};
    for (const auto& c : cases) {
        CommandForm::ChannelObject ch;
        WaitRun run;
        QTimer::singleShot(30, [&] {
            if (c.furniture)
                ch.FurnitureCheckFinished.Raise(c.value);
            else
                ch.InsideRoomCheckFinished.Raise(c.value);
        });
        auto* w = new WaitForm;
        w->Initialize();
        int32_t value = -7;
        const int32_t result = c.furniture ? w->WaitForFurnitureCheckResult(value, nullptr, ch, 5000)
                                           : w->WaitForRoomInsideCheckResult(value, nullptr, ch, 5000);
        EXPECT_EQ(result, 0);
        EXPECT_EQ(value, c.value);
        EXPECT_TRUE(run.hidden) << "off the screen and disabled";
        EXPECT_TRUE(run.title.isEmpty());
        EXPECT_EQ(ch.InsideRoomCheckFinished.Count() + ch.FurnitureCheckFinished.Count(), 0u);
    }
}

TEST(WaitForm, NoAnswerTimesOutWithZero) {
    CommandForm::ChannelObject ch;
    WaitRun run;
    auto* w = new WaitForm;
    w->Initialize();
    int32_t value = -7;
    QElapsedTimer t;
    t.start();
    EXPECT_EQ(w->WaitForRoomInsideCheckResult(value, nullptr, ch, 300), WaitForm::kTimedOut);
    EXPECT_GE(t.elapsed(), 250);
    EXPECT_EQ(value, 0);
    // An answer after the wait ended reaches nobody.
    ch.InsideRoomCheckFinished.Raise(5);
}

TEST(WaitForm, TheVisibleBoxShowsTheCallersTextAndTheProductName) {
    WaitForm& box = WaitForm::Instance();
    box.SetLabel(QStringLiteral("壁紙を準備しています"));
    box.Show();
    EXPECT_EQ(box.windowTitle(), QStringLiteral("Tessalux"));
    EXPECT_TRUE(box.Label2->isVisible());
    EXPECT_FALSE(box.Label1->isVisible());
    EXPECT_EQ(box.Label2->text(), QStringLiteral("壁紙を準備しています"));
    box.Unload();
}

// Loaded visibly, the box clears the wizard file still to be opened, stands mid-screen with the
// text it was made with (also after a caller's own text on an earlier showing) and, shown
// modally with a time-out, is closed by it with -2.
TEST(WaitForm, TheVisibleBoxLoadsCentredWithItsOwnTextAndClosesAtTheTimeOut) {
    const QString loading = QStringLiteral("ファイルを読み込んでいます。しばらくお待ちください。");
    // The box is shared through Instance, so the second round checks that a caller's text doesn't
    // outlast Unload.
    for (const bool earlierText : {false, true}) {
        SCOPED_TRACE(earlierText ? "after a caller's text" : "fresh");
        if (earlierText) {
            WaitForm::Instance().SetLabel(QStringLiteral("壁紙を準備しています"));
            WaitForm::Instance().Unload();
        }
        SetWizardAfterLoad(3);
        struct Seen {
            // Each flag starts as the opposite of what is expected, so a handler that never runs
            // fails the test.
            bool enabled = false, label1 = false, label2 = true, centred = false;
            QString text, title;
        } seen;
        ui::ScopedModalRunner run{[&](QDialog& d) {
            auto& w = dynamic_cast<WaitForm&>(d);
            seen.enabled = w.isEnabled();
            seen.title = w.windowTitle();
            const QPoint mid = w.screen()->geometry().center();
            seen.centred = (w.geometry().center() - mid).manhattanLength() <= 1;
            // isVisibleTo asks whether the label would show once its window does; isVisible would
            // be false as long as the window itself isn't up.
            seen.label1 = w.Label1->isVisibleTo(&w);
            seen.label2 = w.Label2->isVisibleTo(&w);
            seen.text = w.Label1->text();
            return d.exec();
        }};
        EXPECT_EQ(WaitForm::Instance().Execute(nullptr, 50), WaitForm::kTimedOut);
        EXPECT_FALSE(WaitForm::IsLoaded());
        EXPECT_EQ(Shell().WizardAfterLoad, 0);
        EXPECT_TRUE(seen.enabled);
        EXPECT_EQ(seen.title, QStringLiteral("Tessalux"));
        EXPECT_TRUE(seen.centred);
        EXPECT_TRUE(seen.label1);
        EXPECT_FALSE(seen.label2);
        EXPECT_EQ(seen.text, loading);
    }
}

} // namespace
} // namespace tessaline

namespace tessaline {
namespace {
// The program folder's title pictures head the chooser and the result window, centred over the
// window less 2 pixels and above the rest of it.
TEST(DiagTitles, TheTitlePictureIsCentredLessTwoPixelsAboveTheWindowsControls) {
    testing::UseBuildProgramFolder();
    struct Seen {
        QRect image, below;
        int width = 0;
        bool picture = false;
    };
    // Copies the geometry while the window exists. If either control isn't found, picture stays
    // false and the ASSERT below stops the test.
    const auto look = [](QDialog& d, const char* belowName) {
        Seen s;
        auto* image = d.findChild<QLabel*>(QStringLiteral("Image2"));
        auto* below = d.findChild<QWidget*>(QLatin1String(belowName));
        if (image && below) {
            s.image = image->geometry();
            s.below = below->geometry();
            s.picture = !image->pixmap().isNull();
        }
        s.width = d.width();
        return s;
    };
    Seen chooser, result;
    {
        Chooser ch;
        ASSERT_TRUE(ch.db.LoadFromFile(ProfileFile("[Family.0]\nName=花子\nStyleNum=0\n")));
        ch.act = [&](QDialog& d) {
            chooser = look(d, "ProfileList");
            Child<QPushButton>(d, "CancelButton")->click();
        };
        ch.Run();
    }
    {
        Shell().TempWorkDir = QDir::tempPath() + QStringLiteral("/~qwtempTessalux");
        QDir().mkpath(Shell().TempWorkDir);
        ScriptedChannel ch;
        ResultRun run;
        run.Run(&ch, [&](QDialog& d) { result = look(d, "ResultArea"); });
    }
    for (const Seen& s : {chooser, result}) {
        ASSERT_TRUE(s.picture);
        // nearbyint rounds halves to the even number under the default rounding mode: a window of
        // 301 with a picture of 200 gives 50.5, so 50, and the left edge is 48; with 303 it is
        // 51.5, so 52, and the edge is 50.
        EXPECT_EQ(s.image.left(), int(std::nearbyint((s.width - s.image.width()) / 2.0)) - 2)
            << s.width << " " << s.image.width();
        // QRect::bottom is the last row inside, top + height - 1, so a picture that touches the
        // controls still passes.
        EXPECT_LT(s.image.bottom(), s.below.top()) << "the picture stands above the controls";
    }
}
} // namespace
} // namespace tessaline
