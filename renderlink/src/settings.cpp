#include "settings.h"

#include <corelink/mdRegEx.h>

namespace renderlink {

using namespace platform;

namespace {

void ReadOver(HKEY root, ServiceSettings& s) {
    RegKey key = RegKey::Open(root, std::string(kServiceKey) + "\\" + kSettingsSubKey);
    if (!key.ok())
        return;
    const corelink::mdRegEx reg;
    auto take = [&](const char* name, std::string& target) {
        bool found = false;
        std::string v;
        reg.GetRegStrEx(key.get(), name, v, "", 1024, true, found);
        if (found && !v.empty())
            target = v;
    };
    take("WebServiceHost", s.webHost);
    take("WebServiceScheme", s.webScheme);
    take("RenderServerHost", s.renderHost);
    take("RenderServerScheme", s.renderScheme);
    take("PointShopPage", s.shopPage);
    std::string edition;
    take("Edition", edition);
    if (!edition.empty())
        s.corporate = edition == "corporate";
}

} // namespace

std::string ServiceSettings::WebBase(bool secure) const {
    const std::string scheme = !webScheme.empty() ? webScheme : secure ? "https" : "http";
    return scheme + "://" + webHost + "/";
}

std::string ServiceSettings::RenderServerUrl() const {
    return (renderScheme.empty() ? std::string("http") : renderScheme) + "://" + renderHost +
           "/VardelloRenderSystem/";
}

ServiceSettings LoadSettings() {
    ServiceSettings s;
    ReadOver(HKEY_LOCAL_MACHINE, s);
    ReadOver(HKEY_CURRENT_USER, s);
    return s;
}

} // namespace renderlink
