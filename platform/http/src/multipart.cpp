#include "tlhttp/multipart.h"

#include <random>

namespace tlhttp {

namespace {

// Names and file names sit between double quotes in a header line: a quote or a line break in
// them would end the header early, so they are written percent-encoded, as browsers do.
std::string Quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"')
            out += "%22";
        else if (c == '\r')
            out += "%0D";
        else if (c == '\n')
            out += "%0A";
        else
            out += c;
    }
    out += '"';
    return out;
}

std::string RandomBoundary() {
    static const char kChars[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    std::random_device device;
    std::mt19937 gen(device());
    std::uniform_int_distribution<int> pick(0, sizeof(kChars) - 2);
    std::string out = "----------------tl";
    for (int i = 0; i < 24; ++i)
        out += kChars[pick(gen)];
    return out;
}

std::string BaseName(const std::string& path) {
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

Multipart::Multipart(std::string boundary)
    : boundary_(boundary.empty() ? RandomBoundary() : std::move(boundary)) {}

std::string Multipart::ContentType() const {
    return "multipart/form-data; boundary=" + boundary_;
}

void Multipart::AddHeader(const std::string& name, const std::string* fileName,
                          const std::string& contentType) {
    if (pieces_.empty() || !pieces_.back().filePath.empty())
        pieces_.push_back({});
    std::string& text = pieces_.back().bytes;
    text += "--" + boundary_ + "\r\n";
    text += "Content-Disposition: form-data; name=" + Quoted(name);
    if (fileName)
        text += "; filename=" + Quoted(*fileName);
    text += "\r\n";
    if (!contentType.empty())
        text += "Content-Type: " + contentType + "\r\n";
    text += "\r\n";
}

void Multipart::AddField(const std::string& name, const std::string& value,
                         const std::string& contentType) {
    AddHeader(name, nullptr, contentType);
    pieces_.back().bytes += value + "\r\n";
}

void Multipart::AddBytes(const std::string& name, const std::string& fileName, std::string bytes,
                         const std::string& contentType) {
    AddHeader(name, &fileName, contentType);
    pieces_.back().bytes += bytes + "\r\n";
}

void Multipart::AddFile(const std::string& name, std::string path, std::string fileName,
                        const std::string& contentType) {
    if (fileName.empty())
        fileName = BaseName(path);
    AddHeader(name, &fileName, contentType);
    pieces_.push_back({{}, std::move(path)});
    pieces_.push_back({"\r\n", {}});
}

std::vector<Multipart::Piece> Multipart::Pieces() const {
    std::vector<Piece> out = pieces_;
    const std::string closing = "--" + boundary_ + "--\r\n";
    if (out.empty() || !out.back().filePath.empty())
        out.push_back({closing, {}});
    else
        out.back().bytes += closing;
    return out;
}

} // namespace tlhttp
