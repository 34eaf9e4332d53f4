#include "colexport/HtmlReport.h"

#include "colexport/CHtmlCtrl.h"
#include "colexport/ServiceClient.h"
#include "colexport/VO3d2UZIZur.h"

#include <tlos/acp.h>
#include <tlos/atomic_file.h>

#include <QByteArray>
#include <QStringDecoder>

#include <cstring>
#include <utility>
#include <vector>

namespace colexport {
namespace {

using Values = std::vector<std::pair<const char*, std::string>>;

// Reply values may come with the five entities of the service's own escaping; they are shown as
// the characters they stand for.
std::string UnescapeXml(const std::string& text) {
    static const std::pair<const char*, char> entities[] = {
        {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}, {"&amp;", '&'}};
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        bool matched = false;
        for (const auto& [entity, c] : entities) {
            if (text.compare(i, std::strlen(entity), entity) == 0) {
                out += c;
                i += std::strlen(entity);
                matched = true;
                break;
            }
        }
        if (!matched)
            out += text[i++];
    }
    return out;
}

std::string EscapeHtml(const std::string& raw) {
    const std::string text = UnescapeXml(raw);
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#39;"; break;
        default: out += c;
        }
    }
    return out;
}

void ReplaceEvery(std::string& text, const std::string& search, const std::string& value) {
    for (std::size_t at = text.find(search); at != std::string::npos;
         at = text.find(search, at + value.size()))
        text.replace(at, search.size(), value);
}

std::string Template(const std::string& baseFolder, const char* name) {
    return ReadTextFile(baseFolder + "/colexport/html/" + name);
}

std::string FillRow(std::string row, const Values& values) {
    for (const auto& [placeholder, value] : values)
        ReplaceEvery(row, placeholder, EscapeHtml(value));
    return row;
}

void ShowList(CHtmlCtrl& view, const std::string& baseFolder, const std::string& table) {
    std::string page = Template(baseFolder, "index.dat");
    ReplaceFirst(page, "<%_TABLE_%>", table);
    view.ClearCheckedList();
    view.SetHTML(page);
}

void ShowError(CHtmlCtrl& view, const std::string& baseFolder, const std::string& error) {
    std::string page = Template(baseFolder, "error.dat");
    ReplaceFirst(page, "<%_ERRORMSG_%>", EscapeHtml(error));
    view.SetHTML(page);
}

struct Host {
    std::string key, userNo;
    int appType = 0;
};

Host AppHost() {
    Host h;
    if (const VO3d2UZIZur* app = App()) {
        h.key = app->hostRegistryKey;
        h.userNo = app->account.user_no;
        h.appType = app->appType;
    }
    return h;
}

} // namespace

std::string ReadTextFile(const std::string& path) {
    std::string bytes;
    if (!platform::ReadFile(path, bytes))
        return {};
    std::string joined;
    joined.reserve(bytes.size());
    for (const char c : bytes)
        if (c != '\r' && c != '\n')
            joined += c;
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8.decode(QByteArray::fromStdString(joined));
    return utf8.hasError() ? acp::Decode(joined) : joined;
}

void ReplaceFirst(std::string& text, const std::string& search, const std::string& value) {
    if (const std::size_t at = text.find(search); !search.empty() && at != std::string::npos)
        text.replace(at, search.size(), value);
}

void BuildFreeAreaListPage(CHtmlCtrl& view, const std::string& baseFolder) {
    const Host host = AppHost();
    const bool illustration = host.appType == 2;
    const ServiceClient client(host.key, host.appType);
    std::string error;
    TextList ids, names, regtimes, users, thumbs, sizes, codes;
    const bool listed = client.ListItems(error, ids, names, regtimes, users, thumbs, sizes,
                                         illustration ? &codes : nullptr);
    if (!listed && (illustration || host.userNo.empty()))
        return ShowError(view, baseFolder, error);
    std::string row = illustration ? Template(baseFolder, "tableIL.dat") : std::string();
    if (row.empty())
        row = Template(baseFolder, "table.dat");
    std::string table;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        Values values = {{"<%_DATA_ID_%>", ids[i]},
                         {"<%_DATA_IMG_%>", thumbs[i]},
                         {"<%_DATA_TITLE_%>", names[i]},
                         {"<%_DATA_USER_%>", illustration ? std::string() : users[i]},
                         {"<%_DATA_SIZE_%>", sizes[i]},
                         {"<%_DATA_DATE_%>", regtimes[i]}};
        if (illustration)
            values.emplace_back("<%_ACCESS_CODE_%>", i < codes.size() ? codes[i] : std::string());
        table += FillRow(row, values);
    }
    ShowList(view, baseFolder, table);
}

void BuildProAreaListPage(CHtmlCtrl& view, const std::string& baseFolder,
                          const std::string& userNo, const std::string& accessCode,
                          const std::string& keyword, const std::string& areaFlag) {
    const Host host = AppHost();
    const ServiceClient client(host.key, host.appType);
    std::string error;
    TextList ids, names, regtimes, users, thumbs, sizes, frees, codes;
    if (!client.ListItemsPro(userNo, accessCode, keyword, error, ids, names, regtimes, users,
                             thumbs, sizes, frees, codes, areaFlag))
        return ShowError(view, baseFolder, error);
    const std::string row = Template(baseFolder, "table.dat");
    std::string table;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        if (i >= frees.size() || frees[i] != areaFlag)
            continue;
        table += FillRow(row, {{"<%_DATA_ID_%>", ids[i]},
                               {"<%_DATA_IMG_%>", thumbs[i]},
                               {"<%_DATA_TITLE_%>", names[i]},
                               {"<%_DATA_USER_%>", users[i]},
                               {"<%_DATA_SIZE_%>", sizes[i]},
                               {"<%_DATA_DATE_%>", regtimes[i]}});
    }
    ShowList(view, baseFolder, table);
}

} // namespace colexport
