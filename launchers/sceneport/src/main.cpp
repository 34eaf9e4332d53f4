// Sceneport: started by the host's smartphone export with the temporary model, the host window,
// the north direction and the host's registry key.
#include "sceneport/CSceneportApp.h"

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        std::fputs("usage: sceneport MODEL WINDOW [/DIR NORTH] [-R HOST-REGISTRY-KEY]\n"
                   "Publishes a model for viewing on a smartphone: checks for an update, then\n"
                   "runs the converter and its upload form on the model.\n"
                   "Tessaline starts it from its smartphone export; it is not meant to be "
                   "started by hand.\n",
                   stdout);
        return 0;
    }
    // Without the host's model the converter would offer an upload of nothing.
    if (args.empty()) {
        std::fputs("sceneport: Tessaline starts this program from its smartphone export "
                   "(sceneport --help)\n",
                   stderr);
        return 2;
    }
    sceneport::CSceneportApp app;
    app.InitInstance(args);
    return 0;
}
