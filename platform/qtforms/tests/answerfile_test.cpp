/*
 * Runs the answer child as a separate process, with a JSON list of prepared answers, and checks
 * what it prints and how it exits. StartChild writes the list to the sandbox and names it in the
 * child's environment; RunChild also waits for the end and collects both output streams. The held
 * cases use StartChild directly, because those children do not end by themselves.
 */
#include "qtforms/AnswerFile.h"

#include "tltest/sandbox.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTest>

#include <gtest/gtest.h>

namespace {

struct ChildRun {
    int exitCode;
    QString out, err;
};

// Starts the child with the answer file `json` and the given words.
void StartChild(QProcess& p, const QByteArray& json, const QStringList& words) {
    const QString file = QString::fromStdString(tltest::SandboxDir()) + "/answers.json";
    QFile f(file);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(json);
    f.close();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Set in the child's environment only, so the test process itself is not affected.
    env.insert(ui::kAnswerFileVariable, file);
    env.insert("QT_QPA_PLATFORM", "offscreen");
    p.setProcessEnvironment(env);
    p.start(QCoreApplication::applicationDirPath() + "/tlplatform_answer_child", words);
}

// Runs the child to its end.
ChildRun RunChild(const QByteArray& json, const QStringList& words) {
    QProcess p;
    StartChild(p, json, words);
    EXPECT_TRUE(p.waitForFinished(30000));
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

TEST(AnswerFile, AnswersBoxesDialogsAndFileDialogsInOrder) {
    // The box entry gives part of the text shown. Width "0" makes the child refuse with the second
    // box and keep its dialog open, so the next dialog entry answers that same dialog with 25. The
    // tick set by the first entry remains, hence "dialog 1 25 1". A null file cancels the last
    // dialog, which prints 0 and no path.
    ChildRun r = RunChild(R"([
        {"box": "保存", "answer": 7},
        {"dialog": "SizeDialog", "fields": {"width": "0", "lock": true}, "button": "1"},
        {"box": "範囲外"},
        {"dialog": "SizeDialog", "fields": {"width": "25"}, "button": "1"},
        {"file": "/tmp/a.dxf"},
        {"file": null}
    ])",
                     {"box", "dialog", "open", "open"});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out.toStdString(), "box 7\ndialog 1 25 1\nopen 1 /tmp/a.dxf\nopen 0 \n");
}

// A held box or dialog is shown for real and stays open, its loop running, once the child has
// said so: nothing comes back to the program until it is ended from outside.
TEST(AnswerFile, HeldBoxesAndDialogsStayOpen) {
    struct Case {
        const char* json;
        const char* word;
        const char* held;
    } cases[] = {
        {R"([{"box": "保存", "hold": true}])", "box", "holding \"保存しますか?\" open"},
        {R"([{"dialog": "SizeDialog", "hold": true}])", "dialog", "holding \"SizeDialog\" open"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        QProcess p;
        StartChild(p, c.json, {c.word});
        QByteArray err;
        // At most 3000 waits of 10 ms, about 30 seconds; a child that exits early ends the loop at
        // once.
        for (int i = 0; i < 3000 && !err.contains(c.held) && p.state() != QProcess::NotRunning; ++i) {
            // This waits on standard output, QProcess's default read channel, while the message
            // comes on standard error. The wait is therefore kept short and the error text
            // gathered after each one.
            p.waitForReadyRead(10);
            err += p.readAllStandardError();
        }
        EXPECT_TRUE(err.contains(c.held)) << err.toStdString();
        // Gives a box or dialog that wrongly returns time to do so; the event loop runs meanwhile,
        // which keeps p.state() up to date.
        QTest::qWait(300);
        EXPECT_EQ(p.state(), QProcess::Running) << "the box or dialog came back";
        EXPECT_TRUE(p.readAllStandardOutput().isEmpty());
        // A held child has to be ended from here, before the next case starts another one.
        p.kill();
        p.waitForFinished(5000);
    }
}

TEST(AnswerFile, AnythingUnexpectedEndsTheProgramNonZero) {
    // The cases cover a missing entry, one of the wrong kind, a wrong text or dialog name, an
    // unknown field, a dialog still open after its answer, an entry left unused and a file that is
    // no array. The last needs no words: the child fails without showing anything.
    struct Case {
        const char* json;
        QStringList words;
        const char* message;
    } cases[] = {
        {R"([])", {"box"}, "unexpected box"},
        {R"([{"file": null}])", {"box"}, "unexpected box"},
        {R"([{"box": "削除"}])", {"box"}, "where \"削除\" was expected"},
        {R"([{"dialog": "Other", "button": 1}])", {"dialog"}, "was expected"},
        {R"([{"dialog": "SizeDialog", "fields": {"height": "1"}, "button": 1}])",
         {"dialog"},
         "no field \"height\""},
        {R"([{"dialog": "SizeDialog", "fields": {"width": "0"}, "button": "1"}, {"box": ""}])",
         {"dialog"},
         "stayed open"},
        {R"([{"box": ""}, {"box": ""}])", {"box"}, "never came"},
        {R"({"box": 1})", {}, "no JSON array"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        ChildRun r = RunChild(c.json, c.words);
        EXPECT_EQ(r.exitCode, ui::kAnswerFileFailureExit);
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.message))) << r.err.toStdString();
    }
}

} // namespace
