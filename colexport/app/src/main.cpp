// Colexport: started by Sceneport with its command line (model file, window number, switches).
// One thread of modal dialogs; the program ends when the start routine returns.
#include "colexport/VO3d2UZIZur.h"

#include <qtforms/Application.h>

int main(int argc, char** argv) {
    rt::Application qtApp(argc, argv);
    std::vector<std::string> args(argv + 1, argv + argc);
    colexport::VO3d2UZIZur app;
    app.InitInstance(args);
    return 0;
}
