// Where the maker's online services are reached, and the fixed texts they share with us. Each
// is a setting: HKEY_CURRENT_USER, then HKEY_LOCAL_MACHINE, key
// "Software\Vardello\3D Tessalux\Online", a text value; a host takes "host" or "host:port".
// Missing values give the defaults.
#pragma once

#include <string>

namespace corelink {

inline constexpr const char* kOnlineKeyPath = "Software\\Vardello\\3D Tessalux\\Online";

// The value of the setting `name`, or `def` when neither hive has it.
std::string OnlineSetting(const char* name, const char* def);

std::string DataCenterLoginHost(); // "DataCenterLoginHost": the HTTPS login
std::string DataCenterHost();      // "DataCenterHost": popularity, sign-up and pages
std::string AlbumHost();           // "AlbumHost"
// The text the popularity service checks an upload's signature with ("PopularitySignKey").
std::string PopularitySigningSuffix();

// "host:port" of a host setting whose port is missing gets `defaultPort` ("host" stays when the
// port is the scheme's own): what an address needs after "http://" or "https://".
std::string HostWithPort(const std::string& host, int defaultPort);

} // namespace corelink
