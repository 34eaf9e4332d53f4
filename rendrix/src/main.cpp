// Rendrix: started by the main program with the model file, the switches and the view ini.
#include "CRenderApp.h"

#include <qtforms/Application.h>

int main(int argc, char** argv) {
    rt::Application qtApp(argc, argv);
    rendrix::CRenderApp app;
    if (!app.InitInstance(std::vector<std::string>(argv + 1, argv + argc))) {
        app.ExitInstance();
        return 0;
    }
    const int code = qtApp.exec();
    app.ExitInstance();
    return code;
}
