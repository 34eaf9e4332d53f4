// The registry places of the service and the settings of ours that stand beside them: the hosts
// of the web service and the render server, the point shop page and the installed edition.
#pragma once

#include <tlos/registry.h>

#include <string>

namespace renderlink {

inline constexpr const char* kServiceKey = "SOFTWARE\\Vardello\\Rendering Service\\Rendrix";
inline constexpr const char* kRenderInfoKey =
    "SOFTWARE\\Vardello\\Rendering Service\\Rendrix\\RenderInfo";
// Our own values, under the service key of the current user, then of the machine.
inline constexpr const char* kSettingsSubKey = "Settings";

struct ServiceSettings {
    // "host" or "host:port"; the scheme, when set, serves both transports on that port.
    std::string webHost = "service.prismora.example";
    std::string webScheme;
    std::string renderHost = "render.prismora.example";
    std::string renderScheme = "http";
    std::string shopPage = "https://service.prismora.example/shop/";
    bool corporate = false;

    // The base address ("https://host/") of the secure or the plain transport.
    std::string WebBase(bool secure) const;
    std::string RenderServerUrl() const; // ".../VardelloRenderSystem/"
};

// Read afresh on each call: WebServiceHost, WebServiceScheme, RenderServerHost,
// RenderServerScheme, PointShopPage, Edition ("corporate"; standard otherwise).
ServiceSettings LoadSettings();

} // namespace renderlink
