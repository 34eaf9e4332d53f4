// The DOM reader and writer over libxml2.
#include "depotclient/Depotclient.h"

#include <tlhttp/http.h>
#include <tlos/atomic_file.h>

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <fstream>
#include <sstream>

namespace {

// Never the network, never an external entity or DTD, never entity substitution; whitespace
// text nodes stay, as the readers skip them by name.
constexpr int kParseOptions = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;

// Ties the tree's lifetime to its last owner, so readers and writers can share one document. A
// shared_ptr made with a deleter calls it even for a null pointer, hence the check. Node pointers
// taken from the tree are valid only while an owner remains.
std::shared_ptr<_xmlDoc> Owned(xmlDocPtr doc) {
    return std::shared_ptr<_xmlDoc>(doc, [](xmlDocPtr d) {
        if (d)
            xmlFreeDoc(d);
    });
}

bool IsWebAddress(const std::string& s) {
    auto starts = [&](const char* p) {
        const std::string prefix = p;
        if (s.size() < prefix.size())
            return false;
        for (std::size_t i = 0; i < prefix.size(); ++i)
            if (char(std::tolower(static_cast<unsigned char>(s[i]))) != prefix[i])
                return false;
        return true;
    };
    return starts("http://") || starts("https://");
}

// Uses no proxy settings from the registry, unlike the requests made through ProxiedSession. The
// body is assigned only on success.
bool Fetch(const std::string& url, int timeoutSec, std::string& body) {
    tlhttp::SessionOptions options;
    options.userAgent = "VAVADoveve";
    // Zero or less keeps the session's default time limit; 5 becomes 5000 ms.
    if (timeoutSec > 0)
        options.timeoutMs = timeoutSec * 1000;
    tlhttp::Session session(options);
    tlhttp::Request request;
    request.url = url;
    // A document loaded from an address follows its redirects; a few are plenty.
    request.followRedirects = true;
    request.maxRedirects = 5;
    tlhttp::Response response;
    // Any status from 200 to 299 will do here, while PostDCRequest accepts 200 alone.
    if (!session.Perform(request, response).ok() || response.status < 200 ||
        response.status >= 300)
        return false;
    body = std::move(response.body);
    return true;
}

// libxml2 hands out a copy that the caller must free, so the text is moved into a string first.
// For an element it joins the text of everything below it.
std::string Content(xmlNodePtr node) {
    if (!node)
        return {};
    xmlChar* c = xmlNodeGetContent(node);
    std::string text = c ? reinterpret_cast<const char*>(c) : "";
    xmlFree(c);
    return text;
}

// Searches depth first in document order and does not test the parent itself. A match deep in an
// earlier child beats a later direct child: in <a><b><x>1</x></b><x>2</x></a> the name x finds 1.
// The depth limit bounds the recursion, so deeper nodes are not found.
xmlNodePtr FirstNamed(xmlNodePtr parent, const std::string& name, int depth) {
    if (!parent || depth > 256)
        return nullptr;
    for (xmlNodePtr c = parent->children; c; c = c->next) {
        if (c->type != XML_ELEMENT_NODE)
            continue;
        if (name == reinterpret_cast<const char*>(c->name))
            return c;
        if (xmlNodePtr d = FirstNamed(c, name, depth + 1))
            return d;
    }
    return nullptr;
}

} // namespace

CXMLReader::CXMLReader() = default;
CXMLReader::CXMLReader(const CXMLReader& other) = default;
CXMLReader& CXMLReader::operator=(const CXMLReader& other) = default;
CXMLReader::~CXMLReader() = default;

bool CXMLReader::ReadXML(const std::string& pathOrUrl) {
    // The old document goes first, so a failed read leaves the reader empty and not with stale
    // data. Nodes obtained earlier may become invalid at this point.
    m_document.reset();
    std::string bytes;
    if (IsWebAddress(pathOrUrl)) {
        if (!Fetch(pathOrUrl, m_timeoutSec, bytes))
            return false;
    } else {
        std::ifstream in(pathOrUrl, std::ios::binary);
        if (!in)
            return false;
        std::ostringstream s;
        s << in.rdbuf();
        bytes = s.str();
    }
    // libxml2 takes the length as an int; the limit of 1073741824 bytes keeps the cast below in
    // range.
    if (bytes.size() > (1u << 30))
        return false;
    m_document = Owned(xmlReadMemory(bytes.data(), int(bytes.size()), nullptr, nullptr,
                                     kParseOptions));
    // A document that could not be parsed is null here, and one without a root element is refused
    // as well.
    return m_document && xmlDocGetRootElement(m_document.get()) != nullptr;
}

// The node belongs to the document; callers must not free it or keep it past the next ReadXML.
XmlNodePtr CXMLReader::GetRootElement() const {
    return m_document ? xmlDocGetRootElement(m_document.get()) : nullptr;
}

std::string CXMLReader::GetNodeName(XmlNodePtr node) const {
    return node && node->name ? reinterpret_cast<const char*>(node->name) : "";
}

std::string CXMLReader::GetNodeText(XmlNodePtr node) const {
    return Content(node);
}

// Searches the whole subtree of the element, not just its children. A missing name and an empty
// element both give an empty text.
std::string CXMLReader::GetNodeText(XmlNodePtr element, const std::string& name) const {
    return Content(FirstNamed(element, name, 0));
}

// An absent attribute and an empty one look the same to the caller.
std::string CXMLReader::GetAttribute(XmlNodePtr node, const std::string& name) const {
    if (!node || node->type != XML_ELEMENT_NODE)
        return {};
    xmlChar* v = xmlGetProp(node, reinterpret_cast<const xmlChar*>(name.c_str()));
    std::string text = v ? reinterpret_cast<const char*>(v) : "";
    xmlFree(v);
    return text;
}

std::string CXMLReader::GetNodeAttribute(XmlNodePtr node, const std::string& name) const {
    return GetAttribute(node, name);
}

void CXMLReader::ShowChildNode(XmlNodePtr) const {
    // A diagnostic walk in the original; it shows nothing.
}

CXMLWriter::CXMLWriter() = default;
CXMLWriter::CXMLWriter(const CXMLWriter& other) = default;
CXMLWriter& CXMLWriter::operator=(const CXMLWriter& other) = default;
CXMLWriter::~CXMLWriter() = default;

// m_root is a plain pointer into m_document, so the two have to be replaced together.
void CXMLWriter::SetDocument(std::shared_ptr<_xmlDoc> document) {
    m_document = std::move(document);
    m_root = m_document ? xmlDocGetRootElement(m_document.get()) : nullptr;
}

bool CXMLWriter::CreateDocument(const std::string& rootName) {
    return CreateDocument(rootName, "", "");
}

bool CXMLWriter::CreateDocument(const std::string& rootName, const std::string& piTarget,
                                const std::string& piData) {
    m_document = Owned(xmlNewDoc(reinterpret_cast<const xmlChar*>("1.0")));
    if (!m_document)
        return false;
    // The target "xml" is left out because saving writes the XML declaration itself, and a second
    // one would make the document malformed.
    if (!piTarget.empty() && piTarget != "xml") {
        xmlNodePtr pi = xmlNewDocPI(m_document.get(), reinterpret_cast<const xmlChar*>(piTarget.c_str()),
                                    reinterpret_cast<const xmlChar*>(piData.c_str()));
        // Added before the root element exists, so that it comes ahead of it in the saved file.
        xmlAddChild(reinterpret_cast<xmlNodePtr>(m_document.get()), pi);
    }
    m_root = xmlNewDocNode(m_document.get(), nullptr,
                           reinterpret_cast<const xmlChar*>(rootName.c_str()), nullptr);
    xmlDocSetRootElement(m_document.get(), m_root);
    return m_root != nullptr;
}

// A null parent gives null, which the setters below ignore, so a chain of calls may go on after a
// failed step. The new node belongs to the document.
XmlNodePtr CXMLWriter::AddChild(XmlNodePtr parent, const std::string& name) {
    if (!parent)
        return nullptr;
    return xmlNewChild(parent, nullptr, reinterpret_cast<const xmlChar*>(name.c_str()), nullptr);
}

void CXMLWriter::SetNodeText(XmlNodePtr element, const std::string& text) {
    if (!element)
        return;
    // Added as text, so that "<" and "&" in it are escaped rather than read as markup.
    xmlNodeSetContent(element, nullptr);
    xmlNodeAddContentLen(element, reinterpret_cast<const xmlChar*>(text.data()), int(text.size()));
}

// Replaces an existing attribute of that name. The value is given unescaped; "&" becomes "&amp;"
// when the document is saved.
void CXMLWriter::SetNodeAttribute(XmlNodePtr element, const std::string& name,
                                  const std::string& value) {
    if (element)
        xmlSetProp(element, reinterpret_cast<const xmlChar*>(name.c_str()),
                   reinterpret_cast<const xmlChar*>(value.c_str()));
}

bool CXMLWriter::SaveXML(const std::string& path) const {
    if (!m_document)
        return false;
    xmlChar* mem = nullptr;
    int size = 0;
    xmlDocDumpFormatMemoryEnc(m_document.get(), &mem, &size, "UTF-8", 1);
    if (!mem)
        return false;
    // The bytes are copied before libxml2's buffer is freed, since the write below still needs
    // them.
    const std::string bytes(reinterpret_cast<const char*>(mem), std::size_t(size));
    xmlFree(mem);
    return platform::WriteFileAtomic(path, bytes);
}
