// A second instance for the shared-document tests: "hold PATH" holds the file for writing as a
// document would until its standard input closes; "probe PATH" says whether it could.
#include "polyplugapp/CSharedDoc.h"

#include <cstdio>
#include <cstring>
#include <string>

int main(int argc, char** argv) {
    if (argc < 3)
        return 2;
    using polyplug::app::SharedFile;
    SharedFile::Cause cause = SharedFile::None;
    auto f = SharedFile::Open(argv[2], SharedFile::HoldForWriting, cause);
    if (std::strcmp(argv[1], "probe") == 0) {
        std::printf("%s\n", f ? "free" : "busy");
        return 0;
    }
    std::printf("%s\n", f ? "held" : "busy");
    std::fflush(stdout);
    while (std::fgetc(stdin) != EOF) {
    }
    return 0;
}
