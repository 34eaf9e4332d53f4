// A started main program for the document tests, and small model builders.
#pragma once

#include "app/MainWindow_shell.h"
#include "app/OpenningForm.h"
#include "documents/Document.h"
#include "documents/DocumentsState.h"
#include "shell/KxRegistClass.h"
#include "shell/MainWindowForm.h"
#include "shell/ShellState.h"
#include "shell/globals.h"
#include "shell/qw_main/command_line.h"

#include <kx3d/kx3d.h>
#include <tlos/registry.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QString>

namespace tessaline::testing_docs {

// A part with a box under the top part, named.
inline int32_t AddBoxPart(const char* name) {
    const int32_t part = Kxi_CreateChildParts(0);
    const int32_t model = Kxi_CreateModel();
    Kxi_AddModel(part, model);
    const int32_t shape = Kxi_CreateShape(model, 2);
    const KxVec3 pos{0, 0, 0}, rot{0, 0, 0}, size{1000, 800, 600};
    Kxi_SetShapeOffset(model, shape, &pos, &rot, &size);
    Kxi_FixShape(model, shape);
    Kxi_SetPartsName(part, name);
    return part;
}

// A missing value reads as 0, because v starts at 0, so a stored 0 looks the same unless the
// caller passes present, which is set when the check returns 0.
inline int32_t RegLong(const char* keyName, const char* name, bool* present = nullptr) {
    Kxi_RegSetDefaultRoot(1);
    const int32_t key = Kxi_RegOpenKey(keyName);
    int32_t v = 0;
    if (present)
        *present = Kxi_RegCheckValue(key, name) == 0;
    Kxi_RegGetValueLong(key, name, &v);
    Kxi_RegCloseKey(key);
    return v;
}

// The zeroed buffer turns a missing value into an empty string.
inline QString RegText(const char* keyName, const char* name) {
    Kxi_RegSetDefaultRoot(1);
    const int32_t key = Kxi_RegOpenKey(keyName);
    char buf[1024] = {};
    if (Kxi_RegCheckValue(key, name) == 0)
        Kxi_RegGetValueString(key, name, buf);
    Kxi_RegCloseKey(key);
    return QString::fromUtf8(buf);
}

// Text is stored as UTF-8, the encoding RegText decodes, so Japanese names survive a round trip.
inline void SetRegText(const char* keyName, const char* name, const QString& v) {
    Kxi_RegSetDefaultRoot(1);
    const int32_t key = Kxi_RegOpenKey(keyName);
    Kxi_RegSetValueString(key, name, v.toUtf8().constData());
    Kxi_RegCloseKey(key);
}

inline void SetRegLong(const char* keyName, const char* name, int32_t v) {
    Kxi_RegSetDefaultRoot(1);
    const int32_t key = Kxi_RegOpenKey(keyName);
    Kxi_RegSetValueLong(key, name, v);
    Kxi_RegCloseKey(key);
}

// A file that cannot be opened and an empty one both give an empty array; a test that must tell
// them apart has to check existence itself.
inline QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class Documents : public ::testing::Test {
protected:
    // Registry values to write before the program starts.
    virtual void BeforeStart() {}
    void SetUp() override {
        qputenv("LANG", "ja_JP.UTF-8");
        // LC_ALL and LC_MESSAGES take precedence over LANG, so either one left set in the caller's
        // environment could override the Japanese locale.
        qunsetenv("LC_ALL");
        qunsetenv("LC_MESSAGES");
        KxRegist().SetProductCode(KxRegistClass::kProductCode);
        // The common data folder (favourites, light sets) inside the test's own folders.
        dataDir = QDir::temp().filePath(QStringLiteral("docs_data"));
        // Clears what an earlier run left if it ended before TearDown.
        QDir(dataDir).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(dataDir));
        platform::RegSetString(platform::HKEY_LOCAL_MACHINE,
                               "Software\\Vardello\\3D Tessalux\\Directories", "CommonDataDir",
                               QFile::encodeName(dataDir).toStdString());
        // Called once the product code and data folder are in place but before Load, so an
        // override can write registry values that the start will read.
        BeforeStart();
        Shell().CommandLineArgs = {"/direct"};
        OpenningForm::Instance().Load();
        // A fatal failure here skips the test body but TearDown still runs, which is why it asks
        // again whether the window is loaded.
        ASSERT_TRUE(MainWindowForm::IsLoaded());
        // Tests that share a process start from the same document state.
        Kxi_RegDeleteKey("Files");
        // Reset after Load, so anything the start itself put in these fields is dropped too.
        Shell().FilePath.clear();
        Shell().Comment.clear();
        Shell().EditFlag = 0;
        work = QDir::temp().filePath(QStringLiteral("docs_work"));
        QDir(work).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(work));
    }
    void TearDown() override {
        if (MainWindowForm::IsLoaded())
            MainWindow::Mai_ExecuteQuit(QString());
        Kxi_ReleaseSynchroObject();
        QDir(work).removeRecursively();
        QDir(dataDir).removeRecursively();
    }
    // Only builds a path and creates nothing: "scene.qws" becomes docs_work/scene.qws in the temp
    // folder.
    QString File(const QString& name) const { return QDir(work).filePath(name); }
    // Both are filled in by SetUp, so a derived fixture must call the base SetUp before it uses
    // File.
    QString work, dataDir;
};

} // namespace tessaline::testing_docs
