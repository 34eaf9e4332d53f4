// tlstand_estimation: the floor-plan editor's side of the estimation output. It shows a window
// of class "3DTessaluxVidivi" titled "TESSAFORM - stand-in"; on message 6024 it writes
// "naisou.csv" and "parts.csv" into the folder the caller remembered in the registry
// (HKEY_CURRENT_USER\Software\Vardello\3D Tessalux\Sekisan, "Path") and ends the caller's dialog,
// whose token comes as the first parameter, with the command END_CODE. A negative END_CODE
// makes it end on that message without writing or answering, as an editor that goes away.
//
//   tlstand_estimation READY_FILE [END_CODE]
//
// READY_FILE is written once the window can be found. The program ends when its standard input
// closes.
#include <msglayer/window_ref.h>
#include <tlos/atomic_file.h>
#include <tlos/registry.h>

#include <QCoreApplication>
#include <QSocketNotifier>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <unistd.h>

namespace {

class Editor : public QObject {
public:
    explicit Editor(int endCode) : endCode_(endCode) {}
    bool event(QEvent* e) override {
        if (e->type() != platform::WindowMessageEvent::EventType())
            return QObject::event(e);
        auto* m = static_cast<platform::WindowMessageEvent*>(e);
        if (m->msg == 6024 && endCode_ < 0) {
            QCoreApplication::exit(0);
        } else if (m->msg == 6024) {
            const std::string folder = platform::RegGetString(
                platform::HKEY_CURRENT_USER, "Software\\Vardello\\3D Tessalux\\Sekisan", "Path");
            platform::WriteFileAtomic(folder + "/naisou.csv", "room,area\r\n");
            platform::WriteFileAtomic(folder + "/parts.csv", "part,count\r\n");
            constexpr std::uint32_t kCommand = 0x0111;
            platform::PostMessage(platform::WindowRef(std::uint32_t(m->wParam)), kCommand,
                                  endCode_, 0);
        }
        return true;
    }

private:
    int endCode_;
};

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: tlstand_estimation READY_FILE [END_CODE]\n");
        return 2;
    }
    Editor editor(argc > 2 ? std::atoi(argv[2]) : 1);
    platform::MessageWindow window(&editor, QStringLiteral("3DTessaluxVidivi"),
                                   QStringLiteral("TESSAFORM - stand-in"));
    if (!window.IsValid())
        return 3;
    platform::WriteFileAtomic(argv[1], "ready\n");
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char c;
        if (::read(STDIN_FILENO, &c, 1) <= 0)
            app.quit();
    });
    return app.exec();
}
