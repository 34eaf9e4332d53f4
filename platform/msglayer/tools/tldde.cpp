// tldde: a DDE client of the suite. Pokes a text into an item of a running program's DDE server
// and ends the conversation, which makes the program act on it (Tessaline opens a poked model).
//
//   tldde [--wait] FILE                    pokes FILE into "DDELabel" of Tessalux|MainWindow
//   tldde [--wait] SERVICE TOPIC ITEM TEXT pokes TEXT into ITEM of SERVICE|TOPIC
//   tldde --help
//
// --wait: while no server runs (the program is still starting), wait up to 2 s for one to start
// listening; the poke goes as soon as it does.
// The text goes in the system code page. Exit status: 0 taken, 1 the server refused it or
// answered nothing, 3 no server runs, 4 the text cannot be written in the system code page.
#include "msglayer/dde.h"

#include <tlos/acp.h>
#include <tlos/tool_args.h>

#include <QCoreApplication>

#include <cstdio>
#include <string>

namespace {
constexpr const char* kUsage = "tldde [--wait] FILE\n"
                               "       tldde [--wait] SERVICE TOPIC ITEM TEXT\n";
constexpr int kWaitMs = 2000;
} // namespace

int main(int argc, char** argv) {
    platform::ToolArgs args;
    if (auto rc = platform::ParseToolArgs(argc, argv, kUsage, {"--wait"}, args))
        return *rc;
    std::string service = "Tessalux", topic = "MainWindow", item = "DDELabel", text;
    if (args.operands.size() == 1) {
        text = args.operands[0];
    } else if (args.operands.size() == 4) {
        service = args.operands[0];
        topic = args.operands[1];
        item = args.operands[2];
        text = args.operands[3];
    } else {
        return platform::ToolUsageError(kUsage);
    }
    QCoreApplication app(argc, argv);
    std::string bytes;
    if (!acp::TryEncode(text, bytes)) {
        std::fprintf(stderr, "tldde: the text cannot be written in the system code page\n");
        return 4;
    }
    const msglayer::Status st = msglayer::dde::PokeAndCloseOnceServed(
        QString::fromStdString(service), QString::fromStdString(topic),
        QString::fromStdString(item), QByteArray::fromStdString(bytes),
        args.Has("--wait") ? kWaitMs : 0);
    switch (st) {
    case msglayer::Status::Ok:
        return 0;
    case msglayer::Status::NoEndpoint:
        std::fprintf(stderr, "tldde: no DDE server %s|%s runs\n", service.c_str(), topic.c_str());
        return 3;
    default:
        std::fprintf(stderr, "tldde: the server did not take the poke\n");
        return 1;
    }
}
