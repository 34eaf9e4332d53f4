#include "CRenderApp.h"

#include "CExRenderCtl.h"
#include "CRenderProfile.h"
#include "log.h"

#include "tlos/named_objects.h"

namespace rendrix {

CExRenderCtl& Controller() {
    static CExRenderCtl controller;
    return controller;
}

bool LoginToService(CExRenderCtl&) { return false; }

CRenderApp::~CRenderApp() {
    if (m_hEvent) {
        platform::ResetEvent(m_hEvent);
        platform::CloseHandle(m_hEvent);
    }
}

bool CRenderApp::InitInstance(const std::vector<std::string>& args) {
    uint32_t error = 0;
    m_hEvent = platform::CreateEvent(kInstanceEventName, true, true, &error);
    if (!m_hEvent || error != 0)
        return false;
    CreateDebugMarker();
    Profile().Load();
    m_cmdInfo.Parse(args);
    CExRenderCtl& controller = Controller();
    controller.loginKey = m_cmdInfo.GetLoginKey();
    if (!LoginToService(controller))
        return false;
    return true;
}

int CRenderApp::ExitInstance() { return 0; }

} // namespace rendrix
