// The data-center catalogue and its reader.
#include "internal.h"

#include <tlos/atomic_file.h>
#include <tlos/paths.h>
#include <tlos/run_folders.h>

#include <libxml/tree.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int kMaxDepth = 64;

int32_t Number(const std::string& text) {
    return int32_t(std::strtol(text.c_str(), nullptr, 10));
}

bool EqualsNoCase(const std::string& a, const char* b) {
    return platform::EqualsNoCase(a, b);
}

bool WriteWhole(const std::string& path, const std::string& bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0) {
            ::close(fd);
            return false;
        }
        done += std::size_t(n);
    }
    return ::close(fd) == 0;
}

} // namespace

void CDCData::Clear() {
    status = 0;
    totalCount = 0;
    totalSize = 0;
    callerList1.clear();
    callerList2.clear();
    releases.clear();
    largeCategories.clear();
    middleCategories.clear();
    parts.clear();
    currentRelease = nullptr;
    currentLCategory = nullptr;
    currentMCategory = nullptr;
}

void CDCData::AddRelease(CDCDataRelease* r) {
    releases.emplace_back(r);
}
void CDCData::AddLCategory(CDCCategoryData* c) {
    largeCategories.emplace_back(c);
}
void CDCData::AddMCategory(CDCCategoryData* c) {
    middleCategories.emplace_back(c);
}
void CDCData::AddParts(CDCPartsData* p) {
    parts.emplace_back(p);
}

void CDCDataReader::ReadXMLNode(XmlNodePtr node, CDCData& d, CDCPartsData* p, int depth) {
    // A catalogue is a few levels deep; a deeper one is no catalogue of the data center and is
    // not followed further, so that it cannot exhaust the stack.
    if (!node || depth >= kMaxDepth)
        return;
    for (XmlNodePtr c = node->children; c; c = c->next) {
        if (c->type != XML_ELEMENT_NODE)
            continue;
        const std::string name = xml.GetNodeName(c);
        const std::string text = xml.GetNodeText(c);
        if (name == "status") {
            d.status = EqualsNoCase(text, "true") ? 0 : 1;
        } else if (name == "totalcount") {
            d.totalCount = Number(text);
        } else if (name == "releases") {
            auto* r = new CDCDataRelease;
            d.AddRelease(r);
            d.SetCurrentRelease(r);
            ReadXMLNode(c, d, nullptr, depth + 1);
        } else if (name == "releasetime") {
            if (CDCDataRelease* r = d.GetCurrentRelease())
                r->releaseTime.ParseDateTime(text);
            ReadXMLNode(c, d, nullptr, depth + 1);
        } else if (name == "Lcategory") {
            auto* k = new CDCCategoryData;
            d.AddLCategory(k);
            d.SetCurrentLCategory(k);
            ReadXMLNode(c, d, nullptr, depth + 1);
        } else if (name == "Lcode" || name == "Lname") {
            if (CDCCategoryData* k = d.GetCurrentLCategory())
                (name == "Lcode" ? k->code : k->name) = text;
        } else if (name == "Mcategory") {
            auto* k = new CDCCategoryData;
            d.AddMCategory(k);
            d.SetCurrentMCategory(k);
            ReadXMLNode(c, d, nullptr, depth + 1);
        } else if (name == "Mcode" || name == "Mname") {
            if (CDCCategoryData* k = d.GetCurrentMCategory())
                (name == "Mcode" ? k->code : k->name) = text;
        } else if (name == "parts") {
            auto* rec = new CDCPartsData;
            rec->release = d.GetCurrentRelease();
            rec->largeCategory = d.GetCurrentLCategory();
            rec->middleCategory = d.GetCurrentMCategory();
            d.AddParts(rec);
            ReadXMLNode(c, d, rec, depth + 1);
        } else if (p) {
            if (name == "updateflg") {
                if (text == "INSERT")
                    p->updateKind = CDCPartsData::kInsert;
                else if (text == "DELETE")
                    p->updateKind = CDCPartsData::kDelete;
                else if (text == "UPDATE")
                    p->updateKind = CDCPartsData::kUpdate;
            } else if (name == "freeflg") {
                p->freeFlag = Number(text);
            } else if (name == "partsid") {
                p->partsId = text;
            } else if (name == "partsname") {
                p->partsName = text;
            } else if (name == "filesize") {
                p->fileSize = Number(text);
                d.totalSize += uint32_t(p->fileSize);
            } else if (name == "url") {
                p->url = text;
            } else if (name == "downloadpath") {
                p->downloadPath = text;
            } else if (name == "deletepath") {
                p->deletePath = text;
            }
        }
    }
}

bool CDCDataReader::ReadDCData(const std::string& pathOrUrl) {
    data.Clear();
    if (!xml.ReadXML(pathOrUrl))
        return false;
    ReadXMLNode(xml.GetRootElement(), data, nullptr);
    data.Trace();
    return true;
}

std::string CDCDataReader::GetDCStatusData(const std::string& url, const std::string& regId,
                                           const std::string* formData) {
    return PostDCRequest(url, regId, formData);
}

bool CDCDataReader::ReadDCStatus(const std::string& url, const std::string* formData,
                                 const std::string& regId) {
    data.Clear();
    const std::string reply = GetDCStatusData(url, regId, formData);
    if (reply.empty())
        return false;
    char path[260] = {};
    if (!SavaTempFile(path, sizeof path, reply))
        return false;
    const bool loaded = xml.ReadXML(path);
    if (loaded)
        ReadXMLNode(xml.GetRootElement(), data, nullptr);
    std::remove(path);
    return loaded;
}

bool CDCDataReader::SaveReadDCStatus(const std::string& url, const std::string* formData,
                                     const std::string& savePath, const std::string& regId) {
    data.Clear();
    const std::string reply = GetDCStatusData(url, regId, formData);
    if (reply.empty())
        return false;
    if (!platform::WriteFileAtomic(savePath, reply)) {
        depot::ShowMessage("保存先のファイルが開けませんでした。\r\n[" + savePath + "]");
        return false;
    }
    const bool loaded = xml.ReadXML(savePath);
    if (loaded)
        ReadXMLNode(xml.GetRootElement(), data, nullptr);
    return loaded;
}

bool CDCDataReader::GetUpdateDate(const std::string& url, const std::string& regId,
                                  std::string& lastFreeUpdate, std::string& lastUpdate,
                                  std::string& loginUrl) {
    const std::string reply = GetDCStatusData(url, regId, nullptr);
    if (reply.empty())
        return false;
    char path[260] = {};
    if (!SavaTempFile(path, sizeof path, reply))
        return false;
    CXMLReader reader;
    if (reader.ReadXML(path))
        for (XmlNodePtr c = reader.GetRootElement()->children; c; c = c->next) {
            const std::string name = reader.GetNodeName(c);
            if (name == "lastUpdateDate")
                lastUpdate = reader.GetNodeText(c);
            else if (name == "lastFreeUpdateDate")
                lastFreeUpdate = reader.GetNodeText(c);
            else if (name == "loginurl")
                loginUrl = reader.GetNodeText(c);
        }
    std::remove(path);
    return true;
}

bool CDCDataReader::SavaTempFile(char* path, uint32_t size, const std::string& text) {
    // The reply may carry the login address: it is kept in this run's own folder, which only
    // this user enters, rather than beside every other user's files.
    const std::string folder = platform::RunFolder("~depotclient");
    if (folder.empty()) {
        depot::ShowMessage("テンポラリフォルダの取得に失敗しました。");
        return false;
    }
    std::string name = platform::JoinPath(folder, "xmlXXXXXX");
    const int fd = ::mkstemp(name.data());
    if (fd < 0) {
        depot::ShowMessage("テンポラリのファイル名の取得に失敗しました。");
        return false;
    }
    ::close(fd);
    if (!WriteWhole(name, text)) {
        std::remove(name.c_str());
        depot::ShowMessage("テンポラリファイルが作成できませんでした。");
        return false;
    }
    if (path && size) {
        const std::size_t n = std::min<std::size_t>(name.size(), size - 1);
        std::memcpy(path, name.data(), n);
        path[n] = '\0';
    }
    return true;
}
