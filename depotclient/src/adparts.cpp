// Advertised parts: the query to the advertised-parts service for one part, and the nine plain
// functions on the library's one object.
#include "internal.h"

#include <tlhttp/url.h>
#include <tlos/acp.h>
#include <tlos/paths.h>

#include <libxml/tree.h>

#include <QString>

#include <cstdio>
#include <cstring>

namespace {

void CopyCut(char* buffer, int size, const std::string& text) {
    if (!buffer || size <= 0)
        return;
    std::memset(buffer, 0, std::size_t(size));
    std::memcpy(buffer, text.data(), std::min<std::size_t>(text.size(), std::size_t(size - 1)));
}

// Every UTF-16 code unit of the name as "%uXXXX", letters and digits included.
std::string UnicodeEscaped(const std::string& utf8) {
    std::string out;
    const std::u16string units = QString::fromStdString(utf8).toStdU16String();
    for (const char16_t u : units) {
        char hex[8];
        std::snprintf(hex, sizeof hex, "%%u%04x", unsigned(u));
        out += hex;
    }
    return out;
}

} // namespace

std::string ClientSettingsPath() {
    return platform::JoinPath(platform::ExecutableDir(), "VAVADoveve.xml");
}

CAdParts::CAdParts(const CAdParts& other)
    : m_client(other.m_client ? std::make_unique<CVAVADoveveAPI>(other.m_client->GetRegID())
                              : nullptr),
      m_settings(other.m_settings), m_makerUrl(other.m_makerUrl),
      m_showRoomUrl(other.m_showRoomUrl), m_campaignUrl(other.m_campaignUrl),
      m_information(other.m_information), m_informationUrl(other.m_informationUrl) {}

CAdParts& CAdParts::operator=(const CAdParts& other) {
    if (this != &other) {
        CAdParts copy(other);
        std::swap(m_client, copy.m_client);
        m_settings = copy.m_settings;
        m_makerUrl = copy.m_makerUrl;
        m_showRoomUrl = copy.m_showRoomUrl;
        m_campaignUrl = copy.m_campaignUrl;
        m_information = copy.m_information;
        m_informationUrl = copy.m_informationUrl;
    }
    return *this;
}

void CAdParts::Init() {
    m_settings = CVAVADoveveSetting().GetSettingParam(ClientSettingsPath());
    m_client = std::make_unique<CVAVADoveveAPI>(m_settings.regId);
}

std::string CAdParts::MakeUrl(const std::string& category, const std::string& partsName,
                              int type) const {
    // The category is escaped too, so that no text of the caller's can add or change a field
    // of the query.
    return GetPartsInfoGetUrl() + "?nVer=1&nType=" + std::to_string(type) +
           "&strCategory=" + tlhttp::PercentEncode(acp::Encode(category)) +
           "&strPartsName=" + UnicodeEscaped(partsName);
}

void CAdParts::GetPartsInfo(const std::string& category, const std::string& partsName, int type,
                            int* maker, int* showRoom, int* campaign, int* infoLength) {
    m_makerUrl.clear();
    m_showRoomUrl.clear();
    m_campaignUrl.clear();
    m_information.clear();
    m_informationUrl.clear();
    if (partsName.empty())
        return;
    if (m_settings.adPartsUrl.empty())
        Init();
    CXMLReader reader;
    reader.SetTimeoutSec(5);
    if (!reader.ReadXML(MakeUrl(category, partsName, type)))
        return;
    GetPartsInfoSub(reader, reader.GetRootElement(), maker, showRoom, campaign, infoLength);
}

void CAdParts::GetPartsInfoSub(const CXMLReader& reader, XmlNodePtr node, int* maker,
                               int* showRoom, int* campaign, int* infoLength) {
    for (XmlNodePtr c = node ? node->children : nullptr; c; c = c->next) {
        if (c->type != XML_ELEMENT_NODE)
            continue;
        const std::string name = reader.GetNodeName(c);
        const std::string text = reader.GetNodeText(c);
        auto link = [&](std::string& field, int* flag) {
            field = text;
            if (flag && !text.empty())
                *flag = 1;
        };
        if (name == "maker_url")
            link(m_makerUrl, maker);
        else if (name == "showroom_url")
            link(m_showRoomUrl, showRoom);
        else if (name == "campaign_url")
            link(m_campaignUrl, campaign);
        else if (name == "information") {
            m_information = text;
            if (infoLength)
                *infoLength = int(text.size());
        } else if (name == "information_url")
            m_informationUrl = text;
    }
}

void CAdParts::GetMakerUrl(char* b, int n) const { CopyCut(b, n, m_makerUrl); }
void CAdParts::GetShowRoomUrl(char* b, int n) const { CopyCut(b, n, m_showRoomUrl); }
void CAdParts::GetCampaignUrl(char* b, int n) const { CopyCut(b, n, m_campaignUrl); }
void CAdParts::GetInfoString(char* b, int n) const { CopyCut(b, n, m_information); }
void CAdParts::GetInfoHtmlUrl(char* b, int n) const { CopyCut(b, n, m_informationUrl); }

int CAdParts::IsDisableInterNet() {
    if (!m_client)
        Init();
    return m_client->IsDisableInterNet();
}

int CAdParts::IsDataCenterConnect() {
    if (!m_client)
        Init();
    return m_client->IsDataCenterConnect();
}

namespace {
CAdParts& Global() {
    static CAdParts parts;
    return parts;
}
std::string Text(const char* s) {
    return s ? s : "";
}
} // namespace

extern "C" {
void AdPartsInit(void) { Global().Init(); }
void GetPartsInfo(const char* category, const char* partsName, int type, int* maker,
                  int* showRoom, int* campaign, int* infoLength) {
    Global().GetPartsInfo(Text(category), Text(partsName), type, maker, showRoom, campaign,
                          infoLength);
}
void GetMakerUrl(char* b, int n) { Global().GetMakerUrl(b, n); }
void GetShowRoomUrl(char* b, int n) { Global().GetShowRoomUrl(b, n); }
void GetCampaignUrl(char* b, int n) { Global().GetCampaignUrl(b, n); }
void GetInfoString(char* b, int n) { Global().GetInfoString(b, n); }
void GetInfoHtmlUrl(char* b, int n) { Global().GetInfoHtmlUrl(b, n); }
int IsDisableInterNet(void) { return Global().IsDisableInterNet(); }
int IsDataCenterConnect(void) { return Global().IsDataCenterConnect(); }
}
