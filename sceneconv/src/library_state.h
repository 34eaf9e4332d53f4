// The library-wide state behind the exports: the settings record, the one scene converter and the
// five conversion switches, all in one place so a test can look at them.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

struct ConnectionSettings {
    std::string baseUrl;
    std::string uploadUrl, currentImageUrl, killUrl, statusUrl;
    std::string proxyHost;
    int32_t proxyPort = 80;
    bool proxyOn = false;
    bool proxyLogon = false; // a proxy user was given
    std::string proxyUser;
    std::string proxyPassword; // kept in memory only
    int32_t connected = 0;
    int32_t socketTimeoutMs = 30000;
    // Whole-exchange deadlines beside the idle time-out above, which restarts with every byte:
    // a peer that drips cannot hold a request for ever. They never cut short what the time-out
    // lets a working peer do: each is at least three time-outs (the connect, the request, the
    // wait for the answer), and it grows by one time-out for every piece of 60000 bytes sent or
    // of the final picture received, as long as a piece may take to send. An answer held in
    // memory earns nothing, so a status never takes more than its deadline. These are the least
    // allowances. Not stored; a test shortens them.
    int32_t requestDeadlineMs = 60 * 1000;       // a status, kill, preview or camera request
    int32_t uploadDeadlineMs = 30 * 60 * 1000;   // the scene upload and its answer
    int32_t imageDeadlineMs = 10 * 60 * 1000;    // the final picture
    // Fewer than lowSpeedBytesPerSec on average over lowSpeedTimeMs (or over the time-out, when
    // that is longer, so that a server may still take its time-out to answer) ends the exchange
    // as a time-out does: a peer that trickles is let go after one such stretch.
    int32_t lowSpeedBytesPerSec = 4096;
    int32_t lowSpeedTimeMs = 30 * 1000;
    int64_t maxImageBytes = 512LL * 1024 * 1024; // the final picture on disk

    // The four endpoints follow the base URL.
    void FormEndpoints();
};

// Read by the scene converter while it writes.
struct ConversionSwitches {
    int32_t aoriMode = 0;
    float aoriHosei = 0; // stored only
    float spotLightRadius = 0.05f;
    float spotLightSampling = 5;
    int32_t viewCeiling = 1;
};

namespace sceneconv {

class MiSceneConverter;

// A second InitVardelloDLL (Renderlink's) may replace the records while the caller's polling
// thread reads them: each request takes its own reference, and the one it holds lives on.
struct LibraryState {
    std::atomic<std::shared_ptr<ConnectionSettings>> settings;
    std::atomic<std::shared_ptr<MiSceneConverter>> converter;
    ConversionSwitches switches;
};

LibraryState& State();
// The settings record when the library is initialised and connected, else null.
std::shared_ptr<ConnectionSettings> ConnectedSettings();

} // namespace sceneconv
