// CRenderApp: Rendrix's start and end. One copy runs at a time: a second one ends at once,
// silently, before it makes any window.
#pragma once

#include "command_line.h"

#include <cstdint>
#include <string>
#include <vector>

namespace rendrix {

inline constexpr const char* kInstanceEventName = "CasarelDesignerRendrix";

class CExRenderCtl;

class CRenderApp {
public:
    CRenderApp();
    ~CRenderApp(); // resets and closes the single-instance event

    // False ends the program.
    bool InitInstance(const std::vector<std::string>& args);
    int ExitInstance();
    const TCustomCommandLine& CommandLine() const { return m_cmdInfo; }

private:
    uint32_t m_hEvent = 0;
    bool m_bConverterStarted = false;
    TCustomCommandLine m_cmdInfo;
};

// The program's one controller.
CExRenderCtl& Controller();

// The result document with its frame and view; the frame takes the command line's model.
bool OpenRenderDocument(CRenderApp& app);

} // namespace rendrix
