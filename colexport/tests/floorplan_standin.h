// The floor-plan editor stand-in started as a process for one test: its document is running
// while this object lives, and its log lists the calls it got.
#pragma once

#include <tltest/sandbox.h>
#include <tlos/registry.h>

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QThread>

#include <string>
#include <vector>

namespace cxtest {

inline constexpr const char* kDocumentClsid = "{A8D71DD9-86A8-4569-A63B-73779FE986E4}";

// The three file names derive from `name`, so two live objects need different names or they would
// share a log, a ready file and a configuration.
class FloorPlanStandin {
public:
    // `extra` adds or replaces keys of the configuration.
    explicit FloorPlanStandin(const std::string& name, QJsonObject extra = {}) {
        const QString dir = QString::fromStdString(tltest::SandboxDir());
        log_ = dir + "/" + QString::fromStdString(name) + "-calls.txt";
        const QString ready = dir + "/" + QString::fromStdString(name) + "-ready";
        // Leftovers of an earlier object with this name must go first: an old ready file would end
        // the wait below at once, and old log lines would turn up in Calls().
        QFile::remove(log_);
        QFile::remove(ready);
        QJsonObject c{{"clsid", kDocumentClsid},
                      {"displayName", QString("!%1:%2").arg(kDocumentClsid).arg(QString::fromStdString(name))},
                      {"log", log_},
                      {"ready", ready},
                      {"objects", QJsonArray{QJsonArray{5, 2}, QJsonArray{3, 4}, QJsonArray{12, 1},
                                             QJsonArray{20, 2}}},
                      {"floor", 1},
                      {"options", QJsonObject{{"125", 0}, {"133", 1}, {"103", 1}, {"117", 1}}},
                      {"heights", QJsonArray{0, 0, 0, 0, 0, 2600, 2700, 2800, 2900, 1500, 1000,
                                             0, 0, 0}}};
        // Runs after the defaults so that `extra` wins. A value is replaced whole, not merged: an
        // "options" object with one entry drops the four default ones.
        for (auto it = extra.begin(); it != extra.end(); ++it)
            c[it.key()] = it.value();
        const QString config = dir + "/" + QString::fromStdString(name) + ".json";
        QFile f(config);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(QJsonDocument(c).toJson());
        f.close();
        platform::RegSetString(platform::HKEY_CLASSES_ROOT,
                               "CasarelDesignerVidivi.VidiviDoc\\CLSID", "", kDocumentClsid);
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.start(QCoreApplication::applicationDirPath() + "/../bin/tlstand_floorplan",
                       {config});
        // Waits at most 500 times 10 ms, about five seconds. A timeout raises nothing here, so the
        // test has to check running().
        for (int i = 0; i < 500 && !QFile::exists(ready); ++i)
            QThread::msleep(10);
        running_ = QFile::exists(ready);
    }
    ~FloorPlanStandin() {
        // The closed input channel is the child's only signal to end; it gets five seconds before
        // it is killed.
        process_.closeWriteChannel();
        if (!process_.waitForFinished(5000))
            process_.kill();
        // Collects the child after a kill, so that process_ is not destroyed while it still runs;
        // returns at once when it has already ended.
        process_.waitForFinished(5000);
    }
    // A snapshot from the constructor: it does not turn false if the child ends later.
    bool running() const { return running_; }
    // One entry per call: "member args...".
    std::vector<std::string> Calls() const {
        // Reads the log afresh on each call; a log that cannot be opened gives an empty list, and
        // the empty piece after the last line end is dropped.
        std::vector<std::string> out;
        QFile f(log_);
        if (f.open(QIODevice::ReadOnly))
            for (const QByteArray& line : f.readAll().split('\n'))
                if (!line.isEmpty())
                    out.push_back(line.toStdString());
        return out;
    }

private:
    QString log_;
    QProcess process_;
    bool running_ = false;
};

// The calls of the picture step, in the order the editor must see them.
inline std::vector<std::string> ExpectedPictureCalls(const std::string& dataFolder) {
    std::vector<std::string> c = {"62", "64", "65", "63", "64", "63", "64", "65", "63", "64", "65",
                                  "63", "179", "33"};
    c.push_back("79 ");  // the rectangle and its fixed values, compared by prefix
    c.push_back("161");
    const int reads[17] = {125, 135, 117, 119, 133, 131, 103, 107, 109,
                           113, 115, 105, 111, 121, 123, 127, 129};
    // A read of r may be followed by a write to r - 1: 125 gives "125" then "124 1", 133 gives
    // "133" then "132 0", and 119 gives just "119".
    for (int r : reads) {
        c.push_back(std::to_string(r));
        if (r == 125 || r == 135)
            c.push_back(std::to_string(r - 1) + " 1");
        else if (r == 117 || r == 133 || r == 103) // these read 1 in the configuration
            c.push_back(std::to_string(r - 1) + (r == 117 ? " 1" : " 0"));
    }
    c.push_back("38");
    // Floor 1 gives "39 1", "39 2", "39 1" and then the picture; floor 2 gives "39 1", "39 2", "39
    // 2" and its picture.
    for (int f : {1, 2}) {
        c.push_back("39 1");
        c.push_back("39 2");
        c.push_back("39 " + std::to_string(f));
        c.push_back("7 s:" + dataFolder + "/Vidivi_" + std::to_string(f) + ".bmp 1024 768");
    }
    c.push_back("39 1");
    c.push_back("153");
    // Each pair is a written member and the value its reader gave before: 132, 102 and 116 get 1
    // because 133, 103 and 117 are 1 in the configuration. The order is not that of the reads: 116
    // and 118 come after 110.
    const int restore[17][2] = {{124, 0}, {134, 0}, {132, 1}, {130, 0}, {102, 1}, {106, 0},
                                {108, 0}, {112, 0}, {114, 0}, {104, 0}, {110, 0}, {116, 1},
                                {118, 0}, {120, 0}, {122, 0}, {126, 0}, {128, 0}};
    for (const auto& r : restore)
        c.push_back(std::to_string(r[0]) + " " + std::to_string(r[1]));
    c.push_back("172 0 0 0 0 0 0 0 0 0 0 0 0 0 0");
    return c;
}

} // namespace cxtest
