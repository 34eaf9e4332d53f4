/*
 * Takes the application from start to exit: InitInstance claims a named event, loads the settings,
 * logs in, starts the converter and opens the main window, and any step that reports failure ends
 * the start with false. Login, window and exit share the one controller from Controller().
 */
#include "CRenderApp.h"

#include "CExRenderCtl.h"
#include "CMainFrame.h"
#include "CRenderProfile.h"
#include "account.h"
#include "log.h"
#include "picture_mail.h"
#include "sceneconv_binding.h"

#include "messages.h"

#include "tlos/msgbox.h"
#include "tlos/named_objects.h"

namespace rendrix {

CExRenderCtl& Controller() {
    static CExRenderCtl controller;
    return controller;
}

CRenderApp::CRenderApp() {
    // The application's title carries every box asked for without one, the settings notices of
    // the first registry read among them, as the class library's boxes carry it.
    platform::SetProgramTitle(kAppTitle);
}

CRenderApp::~CRenderApp() {
    if (m_hEvent) {
        platform::ResetEvent(m_hEvent);
        platform::CloseHandle(m_hEvent);
    }
}

bool CRenderApp::InitInstance(const std::vector<std::string>& args) {
    uint32_t error = 0;
    m_hEvent = platform::CreateEvent(kInstanceEventName, true, true, &error);
    // A nonzero error refuses the start even with a valid handle; Windows reports an already
    // existing name this way. The destructor closes the handle.
    if (!m_hEvent || error != 0)
        return false;
    CreateDebugMarker();
    RemoveOldMailAttachments();
    Profile().Load();
    m_cmdInfo.Parse(args);
    CExRenderCtl& controller = Controller();
    // The key must be in the controller before the login uses it.
    controller.loginKey = m_cmdInfo.GetLoginKey();
    if (!LoginToService(controller))
        return false;
    const SceneconvApi* scv = Sceneconv();
    if (!scv || scv->InitVardelloDLL() < 0)
        return false;
    scv->GetVLDllVersion();
    // Set only after a successful start, so ExitInstance never shuts down a converter that was not
    // started.
    m_bConverterStarted = true;
    return OpenRenderDocument(*this);
}

bool OpenRenderDocument(CRenderApp& app) {
    auto* frame = NewForm<CMainFrame>(Controller(), app.CommandLine());
    frame->Show();
    return true;
}

int CRenderApp::ExitInstance() {
    if (m_bConverterStarted)
        Sceneconv()->ShutdownVardelloDLL();
    m_bConverterStarted = false;
    CloseAccount(Controller());
    return 0;
}

} // namespace rendrix
