// tlstand_floorplan: the host suite's floor-plan editor as the tests need it - a running
// document object of the automation layer that answers the members Colexport calls and logs
// every call.
//
//   tlstand_floorplan CONFIG.json
//
// CONFIG: {"clsid": "{...}", "displayName": "...", "log": "/path/calls.txt",
//          "ready": "/path/ready", "objects": [[kind, floor], ...], "floor": 1,
//          "options": {"125": 0, ...}, "heights": [14 values], "bitmapBits": 24,
//          "wrongTypes": false, "notBitmap": false}
// The log gets one line per call: the member, then the arguments ("s:" text, "a:" array of
// doubles, integers as they are). The program ends when its standard input closes.
#include <automation/automation.h>

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSocketNotifier>

#include <cstdio>
#include <map>
#include <unistd.h>
#include <vector>

using namespace platform::automation;

namespace {

// The cursor runs from 0 to objects.size(), where the size itself means past the end.
struct State {
    QString log;
    std::vector<std::pair<uint32_t, int16_t>> objects;
    size_t cursor = 0;
    int16_t floor = 1;
    std::map<int, uint16_t> options; // by reading member
    std::vector<uint16_t> heights;
    int bitmapBits = 24;
    bool wrongTypes = false, notBitmap = false;
};

// Member 7 with a path and two sizes gives a line like "7 s:/tmp/a.bmp 640 480". The file is
// opened and closed for each call, so a test can read the lines while the program runs.
void Log(const State& s, int32_t member, const std::vector<Variant>& args) {
    QByteArray line = QByteArray::number(member);
    for (const Variant& v : args) {
        line += ' ';
        if (v.BaseType() == VT_BSTR)
            line += "s:" + QByteArray::fromStdString(v.text);
        else if (v.BaseType() == (VT_ARRAY | VT_R8)) {
            line += "a:";
            for (size_t i = 0; i < v.reals.size(); ++i)
                line += (i ? "," : "") + QByteArray::number(v.reals[i], 'g', 10);
        } else
            line += QByteArray::number(qint64(v.integer));
    }
    QFile f(s.log);
    if (f.open(QIODevice::Append))
        f.write(line + '\n');
}

// With wrongTypes the number is still filled in but labelled as text, which lets a test see how
// the caller treats a reply of the wrong type.
Variant Typed(const State& s, uint16_t vt, int64_t v) {
    Variant r;
    r.vt = s.wrongTypes ? uint16_t(VT_BSTR) : vt;
    r.integer = v;
    return r;
}

// The call is logged before its arguments are checked, so refused calls appear in the log too. A
// refusal leaves result as it came in.
int32_t Handle(State& s, int32_t member, std::vector<Variant>& args, Variant& result) {
    Log(s, member, args);
    // The count must match exactly. Only the first argument's type is checked, and VT_EMPTY
    // accepts any; testing the count first keeps args[0] in range.
    auto need = [&](size_t n, uint16_t vt0 = VT_EMPTY) {
        return args.size() == n && (vt0 == VT_EMPTY || args[0].BaseType() == vt0);
    };
    switch (member) {
    case 179:
    case 33:
        result = Typed(s, VT_UI2, 1);
        return S_OK;
    case 79:
        if (!need(8, VT_ARRAY | VT_R8) || args[0].reals.size() != 8)
            return DISP_E_TYPEMISMATCH;
        result = Typed(s, VT_I4, 0);
        return S_OK;
    case 161:
    case 153:
        return S_OK;
    case 38:
        result = Typed(s, VT_I2, s.floor);
        return S_OK;
    case 39:
        if (!need(1, VT_I2))
            return DISP_E_TYPEMISMATCH;
        // The new floor is what member 38 reports next, and it also sets the colour of pictures
        // made by member 7.
        s.floor = int16_t(args[0].integer);
        result = Typed(s, VT_I4, 0);
        return S_OK;
    case 7: {
        if (!need(3, VT_BSTR) || args[1].BaseType() != VT_UI2 || args[2].BaseType() != VT_UI2)
            return DISP_E_TYPEMISMATCH;
        const QString path = QString::fromStdString(args[0].text);
        bool ok;
        // The text file is still reported as a success, so the caller can notice only by looking
        // at the file.
        if (s.notBitmap) {
            QFile f(path);
            ok = f.open(QIODevice::WriteOnly) && f.write("not a picture") > 0;
        } else {
            QImage picture(int(args[1].integer), int(args[2].integer),
                           s.bitmapBits >= 32 ? QImage::Format_ARGB32 : QImage::Format_RGB888);
            // The colour tells the floors apart: floor 1 gives red 40 and green 215, floor 2 gives
            // 80 and 175. Both stay within 0 to 255 for floors 0 to 6.
            picture.fill(QColor(40 * s.floor, 255 - 40 * s.floor, 128, 200));
            ok = picture.save(path, "BMP");
        }
        // A failed write shows in the value, 0 instead of 1, while the call itself still returns
        // S_OK.
        result = Typed(s, VT_I4, ok ? 1 : 0);
        return S_OK;
    }
    // Member 62 rewinds, 63 steps on, and 64 and 65 read the current object without moving. With
    // two objects, 62 answers 1, 63 answers 1 and then 0, after which 64 and 65 are refused.
    case 62:
        s.cursor = 0;
        result = Typed(s, VT_I4, s.objects.empty() ? 0 : 1);
        return S_OK;
    case 63:
        // Stopping at the size keeps further calls answering 0.
        if (s.cursor < s.objects.size())
            ++s.cursor;
        result = Typed(s, VT_I4, s.cursor < s.objects.size() ? 1 : 0);
        return S_OK;
    case 64:
    case 65:
        if (s.cursor >= s.objects.size())
            return DISP_E_MEMBERNOTFOUND;
        result = member == 64 ? Typed(s, VT_UI4, s.objects[s.cursor].first)
                              : Typed(s, VT_I2, s.objects[s.cursor].second);
        return S_OK;
    case 172:
        if (args.size() != 14)
            return DISP_E_BADPARAMCOUNT;
        // The values go back through the caller's by-reference arguments, and heights absent from
        // the configuration come back as 0. A wrong argument ends the loop with the earlier ones
        // already filled in.
        for (size_t i = 0; i < 14; ++i) {
            if (!args[i].IsByRef() || args[i].BaseType() != VT_UI2)
                return DISP_E_TYPEMISMATCH;
            args[i].integer = i < s.heights.size() ? s.heights[i] : 0;
            if (s.wrongTypes)
                args[i].vt = VT_BSTR | VT_BYREF;
        }
        return S_OK;
    default:
        break;
    }
    // Options come in pairs, an even member that writes and the odd one after it that reads: 124
    // called with 3 stores under 125, and 125 then answers 3.
    if (member >= 102 && member <= 135) {
        if (member % 2 == 1) { // reading members are odd
            // Testing count first keeps a mere read from adding an entry to the map.
            result = Typed(s, VT_UI2, s.options.count(member) ? s.options[member] : 0);
            return S_OK;
        }
        if (!need(1, VT_UI2))
            return DISP_E_TYPEMISMATCH;
        s.options[member + 1] = uint16_t(args[0].integer);
        return S_OK;
    }
    return DISP_E_MEMBERNOTFOUND;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: tlstand_floorplan CONFIG.json\n");
        return 2;
    }
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::ReadOnly))
        return 2;
    // Text that is no valid JSON gives an empty object, so the defaults below apply.
    const QJsonObject c = QJsonDocument::fromJson(file.readAll()).object();
    // Must be declared before doc, whose callback holds a reference to it until doc is destroyed.
    State s;
    s.log = c["log"].toString();
    for (const QJsonValue& o : c["objects"].toArray())
        s.objects.push_back({uint32_t(o.toArray()[0].toInt()), int16_t(o.toArray()[1].toInt())});
    s.floor = int16_t(c["floor"].toInt(1));
    // Kept in a variable because begin and end must come from the same object, and toObject
    // returns a new one each time.
    const QJsonObject options = c["options"].toObject();
    for (auto it = options.begin(); it != options.end(); ++it)
        s.options[it.key().toInt()] = uint16_t(it.value().toInt());
    for (const QJsonValue& h : c["heights"].toArray())
        s.heights.push_back(uint16_t(h.toInt()));
    s.bitmapBits = c["bitmapBits"].toInt(24);
    s.wrongTypes = c["wrongTypes"].toBool();
    s.notBitmap = c["notBitmap"].toBool();

    RunningObject doc(c["clsid"].toString().toStdString(), c["displayName"].toString().toStdString(),
                      [&s](int32_t member, int, std::vector<Variant>& args, Variant& result) {
                          return Handle(s, member, args, result);
                      });
    if (!doc.Register())
        return 3;
    // Created only after the registration succeeded, so whoever waits for the file can then look
    // for the object. It stays empty; its existence is the signal.
    QFile ready(c["ready"].toString());
    if (ready.open(QIODevice::WriteOnly))
        ready.close();
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &app, [&] {
        char b[64];
        // Input is read and dropped, since unread bytes would keep the notifier firing. Zero means
        // the other end has closed, and a read error ends the program too.
        if (::read(STDIN_FILENO, b, sizeof b) <= 0)
            app.quit();
    });
    return app.exec();
}
