// Depotclient ("Depotclient.dll", libdepotclient.so): the data-center client that the outside
// updater loads. It reads the client settings file "VAVADoveve.xml", logs in to the data center,
// reads the catalogues of releases, categories and parts it publishes as XML, downloads parts
// through the product's proxy settings and unpacks them with the LHA library ("UNLHA32.dll").
//
// Texts are UTF-8; `COleDateTime` is our own date-time value (an OLE automation date with a
// status). The classes are exported by name; the nine plain functions at the end act on one
// advertised-parts object of the library.
#pragma once

#include <cstdint>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#define DEPOT_API __attribute__((visibility("default")))

struct _xmlDoc;
struct _xmlNode;
using XmlNodePtr = _xmlNode*;

// ---- date and time --------------------------------------------------------------------------------

class DEPOT_API COleDateTime {
public:
    enum DateTimeStatus { valid = 0, invalid = 1, null = 2 };
    COleDateTime() = default;
    // Local time.
    static COleDateTime FromTime(std::time_t t);
    // "YYYY/MM/DD", "YYYY-MM-DD", each with an optional "HH:MM" or "HH:MM:SS" after a blank (or
    // "T"); false and the status invalid for any other text.
    bool ParseDateTime(const std::string& text);
    DateTimeStatus GetStatus() const { return m_status; }
    // Days since 30 December 1899, the fraction the time of day.
    double m_dt = 0;
    DateTimeStatus m_status = valid;
};

// ---- XML ------------------------------------------------------------------------------------------

// The DOM reader: a document loaded from a file or a web address. Network access of the parser,
// external entities and entity substitution are off, so a document cannot make the reader fetch
// or read anything else; web addresses are fetched by the library's HTTP client.
class DEPOT_API CXMLReader {
public:
    CXMLReader();
    CXMLReader(const CXMLReader& other);
    CXMLReader& operator=(const CXMLReader& other);
    ~CXMLReader();

    void SetTimeoutSec(int seconds) { m_timeoutSec = seconds; }
    int TimeoutSec() const { return m_timeoutSec; }
    // True when the document has a root element; white-space text nodes are kept.
    bool ReadXML(const std::string& pathOrUrl);
    std::shared_ptr<_xmlDoc> GetDocument() const { return m_document; }
    XmlNodePtr GetRootElement() const;
    std::string GetNodeName(XmlNodePtr node) const;
    std::string GetNodeText(XmlNodePtr node) const;
    // The text of the first descendant element of that name, or empty.
    std::string GetNodeText(XmlNodePtr element, const std::string& name) const;
    std::string GetAttribute(XmlNodePtr node, const std::string& name) const;
    std::string GetNodeAttribute(XmlNodePtr node, const std::string& name) const;
    void ShowChildNode(XmlNodePtr node) const;

private:
    std::shared_ptr<_xmlDoc> m_document;
    int m_timeoutSec = 300;
};

class DEPOT_API CXMLWriter {
public:
    CXMLWriter();
    CXMLWriter(const CXMLWriter& other);
    CXMLWriter& operator=(const CXMLWriter& other);
    ~CXMLWriter();

    std::shared_ptr<_xmlDoc> GetDocument() const { return m_document; }
    void SetDocument(std::shared_ptr<_xmlDoc> document);
    XmlNodePtr GetRootElement() const { return m_root; }
    bool CreateDocument(const std::string& rootName);
    bool CreateDocument(const std::string& rootName, const std::string& piTarget,
                        const std::string& piData);
    XmlNodePtr AddChild(XmlNodePtr parent, const std::string& name);
    void SetNodeText(XmlNodePtr element, const std::string& text);
    void SetNodeAttribute(XmlNodePtr element, const std::string& name, const std::string& value);
    // Written whole or not at all.
    bool SaveXML(const std::string& path) const;

private:
    std::shared_ptr<_xmlDoc> m_document;
    XmlNodePtr m_root = nullptr;
};

// ---- registry utility and scrambler ----------------------------------------------------------------

// The suite's registry helpers and its scrambler for stored users and passwords, the same
// scrambled form as every other library of the suite. Keys are the registry's handles; `ok` is
// the result of the open that gave the key (0: nothing is touched and the default comes back).
class DEPOT_API mdRegEx {
public:
    mdRegEx() = default;
    mdRegEx(const mdRegEx&) = default;
    mdRegEx& operator=(const mdRegEx&) = default;
    virtual ~mdRegEx() = default;

    void SetRegStr(uint32_t key, const char* name, const char* text, int ok) const;
    void SetRegInt(uint32_t key, const char* name, int32_t value, int ok) const;
    int CreateSubKey(uint32_t key, const char* name, uint32_t* out, int ok) const;
    int OpenSubKey(uint32_t key, const char* name, uint32_t* out, int ok) const;
    const char* GetRegStr(uint32_t key, const char* name, char* buffer, const char* def,
                          uint32_t size, int ok) const;
    int32_t GetRegInt(uint32_t key, const char* name, int32_t def, int ok) const;
    int32_t GetRegIntEx(uint32_t key, const char* name, int32_t def, int ok, int32_t* out) const;
    int32_t GetRegKey(uint32_t root, const char* subKey, char* buffer) const;

    // 0, or -1 no output, -2 no input, -3 empty input, -4 no room; the output is left as it was
    // on every failure.
    int32_t EncodeString(char* out, uint32_t size, const char* text, int32_t, int32_t,
                         int32_t* length) const;
    int32_t DecodeString(char* out, uint32_t size, const char* text, int32_t, int32_t,
                         int32_t* length) const;

protected:
    // The scrambler's steps, for builds of the caller's own: EncodeString is Crypt7 (seeded from
    // GetSeed() + 3), Crypt6 (seed 17), Crypt5 (GetSeed() + 11), Crypt1, Crypt3, Crypt6 (seed 29)
    // and Crypt2; DecodeString the inverses in the reverse order.
    using Bytes = std::vector<uint8_t>;
    static Bytes Crypt7(const std::string& text, unsigned seed);
    static std::string Uncrypt7(const Bytes& b);
    static void Crypt6(Bytes& b, unsigned seed);
    static void Uncrypt6(Bytes& b, unsigned seed);
    static Bytes Crypt5(const Bytes& a, unsigned seed);
    static Bytes Uncrypt5(const Bytes& b);
    static void Crypt1(Bytes& b);
    static void Uncrypt1(Bytes& b);
    static void Crypt3(Bytes& b);
    static void Uncrypt3(Bytes& b);
    static std::string Crypt2(const Bytes& b);
    static Bytes Uncrypt2(const std::string& text);
    static unsigned GetSeed();
    static int GetBit(const Bytes& b, std::size_t k);
    static void SetBit(Bytes& b, std::size_t k, int v);
    static int ChartoB(char c);
    static char BtoChar(int i);
    static uint8_t rotl(uint8_t x);
    static uint8_t rotr(uint8_t x);
};

// ---- client settings and client API ----------------------------------------------------------------

class DEPOT_API CVAVADoveveSettingParam {
public:
    CVAVADoveveSettingParam() = default;
    CVAVADoveveSettingParam(const CVAVADoveveSettingParam&) = default;
    CVAVADoveveSettingParam& operator=(const CVAVADoveveSettingParam&) = default;
    ~CVAVADoveveSettingParam() = default;

    std::string regId;        // reg_id
    std::string loginUrl;     // login_url
    std::string partsInfoUrl; // parts_info_url
    std::string adPartsUrl;   // adparts_info_url
    std::string registUrl;    // datacenter_regist_url
    std::string clientName;   // client_name
};

class DEPOT_API CVAVADoveveSetting {
public:
    CVAVADoveveSetting() = default;
    ~CVAVADoveveSetting() = default;
    CVAVADoveveSetting& operator=(const CVAVADoveveSetting&) { return *this; }
    CVAVADoveveSettingParam GetSettingParam(const std::string& pathOrUrl) const;
};

class DEPOT_API CVAVADoveveAPI {
public:
    explicit CVAVADoveveAPI(const std::string& regId = {});
    CVAVADoveveAPI(const CVAVADoveveAPI&) = default;
    CVAVADoveveAPI& operator=(const CVAVADoveveAPI&) = default;
    ~CVAVADoveveAPI() = default;

    void SetRegID(const std::string& regId) { m_regId = regId; }
    const char* GetRegID() const { return m_regId.c_str(); }
    int IsDisableInterNet() const;
    int IsDataCenterConnect() const;
    bool ClearDBUpdateDateTime() const;
    bool GetCommonFolderPath(char* buffer, uint32_t size) const;
    bool GetUpdateInfo(COleDateTime& freeParts, COleDateTime& chargedParts) const;
    bool GetUpdateDateUrl(char* buffer, uint32_t size) const;
    static bool RemoveFile(const std::string& path);
    bool SaveLoginInfo(const std::string& user, const std::string& password, int save) const;
    bool LoadLoginInfo(char* user, uint32_t userSize, char* password, uint32_t passwordSize,
                       int& save) const;

    // The silent login: 1 logged in, 0 not; `ticket` receives the data center's ticket.
    int DCLogin(const std::string& user, const std::string& password, const std::string& loginUrl,
                std::string* ticket) const;
    // With the dialog (owner: a window token): 1 logged in, 0 not, 2 the dialog was cancelled.
    int DCLogin(uint32_t owner, const std::string& loginUrl, const std::string& registUrl,
                std::string* ticket, int alwaysAsk, int neverAsk) const;

private:
    std::string m_regId;
};

// ---- catalogue -------------------------------------------------------------------------------------

class DEPOT_API CDCDataRelease {
public:
    CDCDataRelease() = default;
    CDCDataRelease(const CDCDataRelease&) = default;
    CDCDataRelease& operator=(const CDCDataRelease&) = default;
    ~CDCDataRelease() = default;
    void Trace() const {}
    COleDateTime releaseTime;
};

class DEPOT_API CDCCategoryData {
public:
    CDCCategoryData() = default;
    CDCCategoryData(const CDCCategoryData&) = default;
    CDCCategoryData& operator=(CDCCategoryData other) {
        code = std::move(other.code);
        name = std::move(other.name);
        return *this;
    }
    ~CDCCategoryData() = default;
    std::string code;
    std::string name;
};

class DEPOT_API CDCPartsData {
public:
    enum UpdateKind { kInsert = 0, kDelete = 1, kUpdate = 2 };
    CDCPartsData() = default;
    CDCPartsData(const CDCPartsData&) = default;
    CDCPartsData& operator=(const CDCPartsData&) = default;
    ~CDCPartsData() = default;

    CDCDataRelease* release = nullptr; // not owned
    CDCCategoryData* largeCategory = nullptr;
    CDCCategoryData* middleCategory = nullptr;
    int32_t freeFlag = -1;
    int32_t updateKind = -1;
    std::string partsId;
    std::string partsName;
    int32_t fileSize = 0;
    std::string url;
    std::string downloadPath;
    std::string deletePath;
    std::string spare;
};

class DEPOT_API CDCData {
public:
    CDCData() = default;
    ~CDCData() { Clear(); }
    CDCData(const CDCData&) = delete;
    CDCData& operator=(const CDCData&) = delete;

    void Clear();
    void AddRelease(CDCDataRelease* r);
    void AddLCategory(CDCCategoryData* c);
    void AddMCategory(CDCCategoryData* c);
    void AddParts(CDCPartsData* p);
    void SetCurrentRelease(CDCDataRelease* r) { currentRelease = r; }
    CDCDataRelease* GetCurrentRelease() const { return currentRelease; }
    void SetCurrentLCategory(CDCCategoryData* c) { currentLCategory = c; }
    CDCCategoryData* GetCurrentLCategory() const { return currentLCategory; }
    void SetCurrentMCategory(CDCCategoryData* c) { currentMCategory = c; }
    CDCCategoryData* GetCurrentMCategory() const { return currentMCategory; }
    void Trace() const {}

    uint8_t status = 0; // 0 when the status element reads "true" (any case) or is absent
    int32_t totalCount = 0;
    uint32_t totalSize = 0;
    std::string callerText;
    std::vector<std::unique_ptr<CDCDataRelease>> releases;
    std::vector<std::unique_ptr<CDCCategoryData>> largeCategories;
    std::vector<std::unique_ptr<CDCCategoryData>> middleCategories;
    std::vector<std::unique_ptr<CDCPartsData>> parts;
    std::vector<void*> callerList1, callerList2; // not owned
    CDCDataRelease* currentRelease = nullptr;
    CDCCategoryData* currentLCategory = nullptr;
    CDCCategoryData* currentMCategory = nullptr;
};

class DEPOT_API CDCDataReader {
public:
    CDCDataReader() = default;
    ~CDCDataReader() = default;

    bool ReadDCData(const std::string& pathOrUrl);
    // Reads the node's children into the catalogue. Nesting deeper than 64 elements is not read.
    void ReadXMLNode(XmlNodePtr node, CDCData& data, CDCPartsData* parts, int depth = 0);
    std::string GetDCStatusData(const std::string& url, const std::string& regId,
                                const std::string* formData);
    bool ReadDCStatus(const std::string& url, const std::string* formData,
                      const std::string& regId);
    bool SaveReadDCStatus(const std::string& url, const std::string* formData,
                          const std::string& savePath, const std::string& regId);
    bool GetUpdateDate(const std::string& url, const std::string& regId,
                       std::string& lastFreeUpdate, std::string& lastUpdate,
                       std::string& loginUrl);
    bool SavaTempFile(char* path, uint32_t size, const std::string& text);
    int32_t GetTotalPartsCount() const { return data.totalCount; }
    uint32_t GetTotalPartsSize() const { return data.totalSize; }

    CXMLReader xml;
    CDCData data;
};

// ---- proxy, requests and downloads -----------------------------------------------------------------

// The product's proxy settings (HKEY_CURRENT_USER\<registration id>\Proxy), users and passwords
// unscrambled.
class DEPOT_API mdDCProxySettings {
public:
    explicit mdDCProxySettings(const std::string& regId);
    std::string HttpServer() const { return m_http; }
    std::string HttpUser() const { return m_httpUser; }
    std::string HttpPassword() const { return m_httpPassword; }
    std::string SecureServer() const { return m_secure; }
    std::string SecureUser() const { return m_secureUser; }
    std::string SecurePassword() const { return m_securePassword; }
    bool InUse() const { return m_inUse; }
    bool HttpUserGiven() const { return m_httpUserGiven; }
    bool SecureUserGiven() const { return m_secureUserGiven; }

private:
    std::string m_keyPath;
    bool m_inUse = false, m_httpUserGiven = false, m_secureUserGiven = false;
    std::string m_http, m_httpUser, m_httpPassword, m_secure, m_secureUser, m_securePassword;
};

// One POST to a data-center address through the product's proxy: the answer's lines, each
// followed by "\r\n" (a carriage return before a line feed stays in its line); empty on every
// failure.
DEPOT_API std::string PostDCRequest(const std::string& url, const std::string& regId,
                                    const std::string* formData);

class DEPOT_API CDownloader {
public:
    enum Result { kDownloaded = 0, kStatus = 1, kTransfer = 2, kFile = 3, kBadUrl = 4 };
    CDownloader() = default;
    CDownloader(const CDownloader&) = default;
    CDownloader& operator=(const CDownloader&) = default;
    ~CDownloader() = default;

    // The whole body goes to `path`, or nothing does: an earlier file stays unless the answer
    // came complete with status 200.
    int Download(const std::string& url, const std::string& path, const std::string& regId);
    // Unpacks every member into `folder` through the LHA library; true when it reports success.
    bool ArchiveFile(const std::string& archive, const std::string& folder, char* output,
                     uint32_t size);

    uint32_t m_hWnd = 0; // owner window token handed to the archive library
};

// ---- advertised parts ----------------------------------------------------------------------------

class DEPOT_API CAdParts {
public:
    CAdParts() = default;
    CAdParts(const CAdParts& other);
    CAdParts& operator=(const CAdParts& other);
    ~CAdParts() = default;

    void Init();
    std::string GetPartsInfoGetUrl() const { return m_settings.adPartsUrl; }
    std::string MakeUrl(const std::string& category, const std::string& partsName,
                        int type) const;
    void GetPartsInfo(const std::string& category, const std::string& partsName, int type,
                      int* maker, int* showRoom, int* campaign, int* infoLength);
    void GetPartsInfoSub(const CXMLReader& reader, XmlNodePtr node, int* maker, int* showRoom,
                         int* campaign, int* infoLength);
    void GetMakerUrl(char* buffer, int size) const;
    void GetShowRoomUrl(char* buffer, int size) const;
    void GetCampaignUrl(char* buffer, int size) const;
    void GetInfoString(char* buffer, int size) const;
    void GetInfoHtmlUrl(char* buffer, int size) const;
    int IsDisableInterNet();
    int IsDataCenterConnect();

private:
    std::unique_ptr<CVAVADoveveAPI> m_client;
    CVAVADoveveSettingParam m_settings;
    std::string m_makerUrl, m_showRoomUrl, m_campaignUrl, m_information, m_informationUrl;
};

// The settings file beside the program that started the process.
DEPOT_API std::string ClientSettingsPath();

extern "C" {
DEPOT_API void AdPartsInit(void);
DEPOT_API void GetPartsInfo(const char* category, const char* partsName, int type, int* maker,
                            int* showRoom, int* campaign, int* infoLength);
DEPOT_API void GetMakerUrl(char* buffer, int size);
DEPOT_API void GetShowRoomUrl(char* buffer, int size);
DEPOT_API void GetCampaignUrl(char* buffer, int size);
DEPOT_API void GetInfoString(char* buffer, int size);
DEPOT_API void GetInfoHtmlUrl(char* buffer, int size);
DEPOT_API int IsDisableInterNet(void);
DEPOT_API int IsDataCenterConnect(void);
}
