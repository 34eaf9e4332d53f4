/*
 * Drives CSharedDoc through real files in a sandbox directory and checks what opening, saving and
 * closing leave on disk. TextDoc supplies a one-string payload, so a file's content can be
 * compared after each step. Whether a file is held is judged from a second process: Holder keeps a
 * file occupied during a test, and Probe asks whether one is free. Scripted message boxes and
 * dialog responders stand in for the user and record what was asked, so they must be in place
 * before the call that prompts.
 */
#include "polyplugapp/CSharedDoc.h"

#include "tltest/responders.h"
#include "tltest/sandbox.h"

#include <classlib/archive.h>
#include <qtforms/CommonDialogs.h>
#include <tlos/atomic_file.h>

#include <QCoreApplication>
#include <QDir>
#include <QProcess>

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace polyplug::app {
namespace {

namespace fs = std::filesystem;

// Loading and storing use the same single string. With failWrite set, storing throws before
// anything reaches the archive, which makes the save fail from inside serialization.
class TextDoc : public CSharedDoc {
public:
    void Serialize(classlib::CArchive& ar) override {
        if (ar.IsStoring()) {
            if (failWrite)
                throw std::runtime_error("disk full");
            ar << text;
        } else {
            ar >> text;
        }
    }
    std::string text;
    bool failWrite = false;
};

std::string Dir() { return tltest::SandboxDir(); }

// Produces the same archive layout as TextDoc::Serialize without involving a document. The ASSERT
// returns from this helper only, so the calling test carries on after a failed write.
void WriteDoc(const std::string& path, const std::string& text) {
    classlib::CArchive ar;
    ar << text;
    ASSERT_TRUE(platform::WriteFileAtomic(path, ar.Data()));
}

// A second process holding the file for writing while it lives.
class Holder {
public:
    // Waiting for the helper's first line keeps the test from running ahead of the hold. If
    // nothing arrives within ten seconds, state_ stays empty and a comparison with "held" fails.
    explicit Holder(const std::string& path) {
        p_.start(QCoreApplication::applicationDirPath() + "/polyplug_filehold",
                 {"hold", QString::fromStdString(path)});
        p_.waitForReadyRead(10000);
        state_ = p_.readLine().trimmed().toStdString();
    }
    // Closing the channel gives the helper end of file on its standard input; the wait then allows
    // it ten seconds to exit.
    ~Holder() {
        p_.closeWriteChannel();
        p_.waitForFinished(10000);
    }
    const std::string& state() const { return state_; }

private:
    QProcess p_;
    std::string state_;
};

// Runs to completion on each call, so the answer describes that moment only. A helper that fails
// to start yields an empty string, which matches neither "busy" nor "free".
std::string Probe(const std::string& path) {
    QProcess p;
    p.start(QCoreApplication::applicationDirPath() + "/polyplug_filehold",
            {"probe", QString::fromStdString(path)});
    p.waitForFinished(10000);
    return p.readAll().trimmed().toStdString();
}

// Whatever a save left in `dir` beside the documents (*.b3d) it was asked to write.
std::vector<std::string> Temporaries(const std::string& dir) {
    std::vector<std::string> out;
    // The iterator does not descend, so files inside subfolders are not counted. For example,
    // a.b3d is passed over while a.b3d.tmp has the extension .tmp and is listed.
    for (const auto& e : fs::directory_iterator(dir))
        if (e.is_regular_file() && e.path().extension() != ".b3d")
            out.push_back(e.path());
    return out;
}

TEST(SharedDoc, FileHeldByAnotherInstanceOpensReadOnly) {
    const std::string path = Dir() + "/held.b3d";
    WriteDoc(path, "drawing");
    Holder other(path);
    ASSERT_EQ(other.state(), "held");
    TextDoc doc;
    // Two replies are queued: one for the read-only notice on opening, one for the refused save
    // further down.
    tltest::MessageBoxScript boxes({platform::IDOK, platform::IDOK});
    ASSERT_TRUE(doc.OnOpenDocument(path));
    EXPECT_EQ(doc.text, "drawing");
    EXPECT_TRUE(doc.IsReadOnly());
    ASSERT_EQ(boxes.requests().size(), 1u);
    EXPECT_EQ(boxes.requests()[0].text,
              "ファイル '" + path + "' は使用中です。\n読み取り専用で開きます。");
    EXPECT_EQ(doc.GetTitle(), "held.b3d [読み取り専用]");

    // Saving a read-only document asks for a name, proposing its path.
    ui::CommonDialogRequest asked;
    ui::ScopedCommonDialogResponder save([&](const ui::CommonDialogRequest& r) {
        asked = r;
        // An empty reply carries no chosen file, so DoFileSave has to report failure.
        return ui::CommonDialogReply{};
    });
    EXPECT_FALSE(doc.DoFileSave());
    EXPECT_EQ(asked.kind, ui::CommonDialogKind::Save);
    EXPECT_EQ(asked.fileName.toStdString(), path);

    // Saving over the file the other instance holds is refused; nothing is written.
    EXPECT_FALSE(doc.OnSaveDocument(path));
    ASSERT_EQ(boxes.requests().size(), 2u);
    EXPECT_NE(boxes.requests()[1].text.find("すでに開かれているか"), std::string::npos);
    // Reads the raw bytes back rather than asking the document, so the check covers what is really
    // on disk.
    std::string bytes;
    platform::ReadFile(path, bytes);
    classlib::CArchive check(bytes);
    std::string back;
    check >> back;
    EXPECT_EQ(back, "drawing");
    EXPECT_TRUE(Temporaries(Dir()).empty());
}

TEST(SharedDoc, SavedFileIsHeldAndReleasedOnNewNameOrNewDocument) {
    const std::string first = Dir() + "/a.b3d", second = Dir() + "/b.b3d";
    TextDoc doc;
    doc.text = "one";
    ASSERT_TRUE(doc.DoSave(&first, true));
    EXPECT_EQ(Probe(first), "busy");
    EXPECT_FALSE(doc.IsReadOnly());
    // Unlike a file held by another process, one the document holds itself must accept a new save,
    // and must still be held afterwards.
    doc.text = "two";
    ASSERT_TRUE(doc.OnSaveDocument(first)); // the same path again
    EXPECT_EQ(Probe(first), "busy");
    ASSERT_TRUE(doc.DoSave(&second, true));
    EXPECT_EQ(Probe(first), "free");
    EXPECT_EQ(Probe(second), "busy");
    EXPECT_EQ(doc.GetTitle(), "b.b3d");
    doc.OnNewDocument();
    EXPECT_EQ(Probe(second), "free");
    EXPECT_EQ(doc.HeldFile(), nullptr);
    EXPECT_TRUE(Temporaries(Dir()).empty());
    // The new drawing is untitled, and saving it proposes the untitled name.
    EXPECT_EQ(doc.GetTitle(), "無題");
    ui::CommonDialogRequest asked;
    ui::ScopedCommonDialogResponder cancel([&](const ui::CommonDialogRequest& r) {
        asked = r;
        return ui::CommonDialogReply{};
    });
    EXPECT_FALSE(doc.DoFileSave());
    EXPECT_EQ(asked.fileName.toStdString(), "無題.b3d");

    TextDoc reader;
    ASSERT_TRUE(reader.OnOpenDocument(second));
    EXPECT_EQ(reader.text, "two");
}

TEST(SharedDoc, FailedSavesKeepTheTargetAndLeaveNoTemporary) {
    const std::string path = Dir() + "/keep.b3d";
    WriteDoc(path, "earlier");
    TextDoc doc;
    doc.failWrite = true;
    tltest::MessageBoxScript boxes({platform::IDOK});
    EXPECT_FALSE(doc.OnSaveDocument(path));
    std::string bytes;
    platform::ReadFile(path, bytes);
    classlib::CArchive ar(bytes);
    std::string back;
    ar >> back;
    EXPECT_EQ(back, "earlier");
    EXPECT_TRUE(Temporaries(Dir()).empty());

    // Root bypasses permission bits, so the refusals expected below would not occur.
    if (geteuid() != 0) {
        // A folder that takes no files.
        const std::string locked = Dir() + "/locked";
        fs::create_directory(locked);
        // Read and execute without write lets the folder be listed and entered, but no entry can
        // be created in it.
        fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
        TextDoc other;
        tltest::MessageBoxScript more({platform::IDOK});
        EXPECT_FALSE(other.OnSaveDocument(locked + "/x.b3d"));
        ASSERT_EQ(more.requests().size(), 1u);
        EXPECT_EQ(more.requests()[0].text,
                  "ファイル '" + locked + "/x.b3d' を作成することができません。");
        // Entries in the folder can be created and removed again only once write permission is
        // back.
        fs::permissions(locked, fs::perms::owner_all);

        // A write-protected file opens read-only.
        const std::string ro = Dir() + "/ro.b3d";
        WriteDoc(ro, "x");
        fs::permissions(ro, fs::perms::owner_read);
        TextDoc reader;
        tltest::MessageBoxScript box({platform::IDOK});
        ASSERT_TRUE(reader.OnOpenDocument(ro));
        EXPECT_TRUE(reader.IsReadOnly());
        EXPECT_EQ(box.requests().size(), 1u);
    }
}

// A document whose save stops inside its serialization, after saying so on `ready`, until it is
// killed.
class StoppingDoc : public CSharedDoc {
public:
    // The descriptor is borrowed; this class does not close it.
    explicit StoppingDoc(int ready) : ready_(ready) {}
    void Serialize(classlib::CArchive& ar) override {
        if (!ar.IsStoring())
            return;
        ar << std::string(1 << 20, 'z');
        // The byte goes out only after the 1,048,576-character string is in the archive, so
        // whoever reads it knows the save is under way and unfinished.
        char c = 1;
        (void)!write(ready_, &c, 1);
        pause();
    }

private:
    int ready_;
};

// SIGKILL cannot be caught, so the child runs no destructors or cleanup, and whatever its save had
// put on disk by then stays there.
void KillDuringSave(const std::string& path) {
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t pid = fork();
    if (pid == 0) {
        StoppingDoc doc(ready[1]);
        doc.OnSaveDocument(path);
        // Reached only if the save returns. _exit skips the exit handlers and stream buffers
        // inherited from the test process.
        _exit(0);
    }
    close(ready[1]); // a child that ends early ends the read
    char c = 0;
    EXPECT_EQ(read(ready[0], &c, 1), 1);
    kill(pid, SIGKILL);
    int status = 0;
    // Reaping the child ensures it is gone before the caller inspects the folder or starts another
    // save.
    waitpid(pid, &status, 0);
    close(ready[0]);
}

TEST(SharedDoc, KilledSavesLeaveNothingForLongAndTheFileKeepsItsMode) {
    const std::string dir = Dir() + "/kills";
    fs::create_directory(dir);
    const std::string path = dir + "/room.b3d";
    WriteDoc(path, "earlier");
    // Set explicitly so the later mode check does not depend on the umask or on how the file was
    // created.
    ASSERT_EQ(chmod(path.c_str(), 0644), 0);
    for (int i = 0; i < 8; ++i) {
        KillDuringSave(path);
        // Each killed save leaves at most its own temporary: the one before it is gone.
        EXPECT_LE(Temporaries(dir).size(), 1u) << "after kill " << i;
    }
    TextDoc back;
    ASSERT_TRUE(back.OnOpenDocument(path));
    EXPECT_EQ(back.text, "earlier");

    back.text = "later";
    ASSERT_TRUE(back.OnSaveDocument(path));
    EXPECT_TRUE(Temporaries(dir).empty());
    struct stat st {};
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    // The mask drops the file-type bits and keeps the permissions together with setuid, setgid and
    // sticky.
    EXPECT_EQ(st.st_mode & 07777, 0644u);
    back.OnCloseDocument();
    TextDoc again;
    ASSERT_TRUE(again.OnOpenDocument(path));
    EXPECT_EQ(again.text, "later");
}

TEST(SharedDoc, DamagedFileOpensNothing) {
    const std::string path = Dir() + "/cut.b3d";
    // The literal is split because a hex escape takes in every hex digit that follows, and a and b
    // are hex digits. The explicit length gives exactly three bytes.
    ASSERT_TRUE(platform::WriteFileAtomic(path, std::string("\x05" "ab", 3)));
    TextDoc doc;
    tltest::MessageBoxScript boxes({platform::IDOK});
    EXPECT_FALSE(doc.OnOpenDocument(path));
    // A failed open must not keep the file, either by the document's own account or as another
    // process sees it.
    EXPECT_EQ(doc.HeldFile(), nullptr);
    EXPECT_EQ(Probe(path), "free");
}

} // namespace
} // namespace polyplug::app
