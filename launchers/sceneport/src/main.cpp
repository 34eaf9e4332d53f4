// Sceneport: started by the host's smartphone export with the temporary model, the host window,
// the north direction and the host's registry key.
#include "sceneport/CSceneportApp.h"

#include <string>
#include <vector>

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    sceneport::CSceneportApp app;
    app.InitInstance(args);
    return 0;
}
