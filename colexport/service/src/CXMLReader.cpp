/*
 * Loads an XML document from a web address, a file or a string with libxml2 and reads names, texts
 * and attributes from its nodes. LoadXML and ReadXML both replace the document that the other
 * methods work on, so one of them has to succeed before GetRootElement is called. The document is
 * held by a shared pointer, which copies of a reader share, and node handles are made with that
 * pointer beside the raw node.
 */
#include "colexport/CXMLReader.h"

#include <tlhttp/http.h>
#include <tlhttp/url.h>

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cctype>
#include <fstream>
#include <sstream>

namespace colexport {
namespace {

// No network, no external entities or DTDs, no entity substitution, no huge-document allowance.
constexpr int kSafeOptions = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;

// A document that declares a document type is refused: the service's replies have none, and
// entities declared there could make every text read of the document grow without bound.
xmlDocPtr Parse(const std::string& bytes, int options) {
    xmlDocPtr doc = xmlReadMemory(bytes.data(), static_cast<int>(bytes.size()), nullptr, nullptr,
                                  options);
    // The parser creates an internal subset for a DOCTYPE even when it declares nothing, so that
    // is refused as well. The document has no owner yet and must be freed here.
    if (doc && (doc->intSubset || doc->extSubset)) {
        xmlFreeDoc(doc);
        return nullptr;
    }
    return doc;
}

// A shared pointer built with a deleter runs it for a null pointer too, hence the test. Wrapping
// null gives a pointer that tests false, which the loaders rely on.
std::shared_ptr<_xmlDoc> Own(xmlDocPtr doc) {
    return std::shared_ptr<_xmlDoc>(doc, [](xmlDocPtr d) {
        if (d) xmlFreeDoc(d);
    });
}

// Turns an empty handle into an exception before libxml2 would dereference it.
_xmlNode* Need(const XmlNode& node) {
    if (!node) throw XmlNullReference{};
    return node.get();
}

// The content is a newly allocated string that joins the text of all descendants, so an element
// holding "x" and a child holding "y" gives "xy". It must be released with xmlFree.
std::string TextOf(xmlNodePtr node) {
    xmlChar* content = xmlNodeGetContent(node);
    std::string text = content ? reinterpret_cast<const char*>(content) : "";
    xmlFree(content);
    return text;
}

// Searches depth first in document order, without testing the parent itself. A match nested in an
// earlier child therefore wins over a direct child that comes later. Names are compared without
// their namespace prefix.
xmlNodePtr FindElement(xmlNodePtr parent, const std::string& tag) {
    for (xmlNodePtr c = parent->children; c; c = c->next) {
        if (c->type != XML_ELEMENT_NODE) continue;
        if (tag == reinterpret_cast<const char*>(c->name)) return c;
        if (xmlNodePtr found = FindElement(c, tag)) return found;
    }
    return nullptr;
}

// Only the text is lowered, so the prefix must be given in lower case.
bool StartsWithNoCase(const std::string& text, const char* prefix) {
    for (size_t i = 0; prefix[i]; ++i)
        if (i >= text.size() || std::tolower(static_cast<unsigned char>(text[i])) != prefix[i])
            return false;
    return true;
}

// The bytes a source names: a web address is fetched (redirects followed, as a browser would,
// within the reader's time-out), a "file:" address or a plain path is read from the disk.
bool ReadSource(const std::string& source, int timeoutSec, std::string& bytes) {
    if (StartsWithNoCase(source, "http://") || StartsWithNoCase(source, "https://")) {
        tlhttp::Request request;
        request.url = source;
        request.followRedirects = true;
        // Seconds become milliseconds; zero and negative values both pass as 0.
        request.timeoutMs = timeoutSec > 0 ? timeoutSec * 1000 : 0;
        tlhttp::Session session;
        tlhttp::Response response;
        if (session.Perform(request, response) || response.status < 200 || response.status > 299)
            return false;
        bytes = std::move(response.body);
        return true;
    }
    std::string path = source;
    if (StartsWithNoCase(source, "file://")) {
        // "file:///folder/name" and "file://localhost/folder/name" name the same file.
        std::string rest = source.substr(7);
        if (StartsWithNoCase(rest, "localhost/")) rest.erase(0, 9);
        if (rest.empty() || rest[0] != '/' || !tlhttp::PercentDecode(rest, path)) return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream read;
    read << in.rdbuf();
    bytes = read.str();
    return true;
}

} // namespace

bool XmlNode::IsElement() const { return m_node && m_node->type == XML_ELEMENT_NODE; }
// Siblings include text and comment nodes, so callers test IsElement. An empty handle marks the
// end and may itself be stepped again.
XmlNode XmlNode::FirstChild() const { return m_node ? XmlNode(m_doc, m_node->children) : XmlNode(); }
XmlNode XmlNode::NextSibling() const { return m_node ? XmlNode(m_doc, m_node->next) : XmlNode(); }

CXMLReader::CXMLReader() = default;
CXMLReader::CXMLReader(const CXMLReader& other) = default;
CXMLReader& CXMLReader::operator=(const CXMLReader& other) = default;
CXMLReader::~CXMLReader() = default;

// The former document is dropped first, so a failed read leaves none. Unlike ReadXML, this keeps
// whitespace between elements as text nodes.
bool CXMLReader::LoadXML(const std::string& path) {
    m_document.reset();
    std::string text;
    if (!ReadSource(path, m_timeout, text)) return false;
    m_document = Own(Parse(text, kSafeOptions));
    return m_document && xmlDocGetRootElement(m_document.get()) != nullptr;
}

bool CXMLReader::ReadXML(const std::string& text) {
    m_document.reset();
    // The text ends at its first zero byte, as a C string would.
    const std::size_t zero = text.find('\0');
    const std::string body = zero == std::string::npos ? text : text.substr(0, zero);
    // Parse passes the size as an int, which this limit of 1,073,741,824 bytes fits. A refused
    // text leaves no document, so GetRootElement then throws, whereas malformed text gives an
    // empty root handle.
    if (body.size() > (1u << 30)) return false;
    xmlDocPtr doc = Parse(body, kSafeOptions | XML_PARSE_NOBLANKS);
    // Text that is no XML still gives a reader, with a document that has no root.
    m_document = Own(doc ? doc : xmlNewDoc(reinterpret_cast<const xmlChar*>("1.0")));
    return m_document != nullptr;
}

std::shared_ptr<_xmlDoc> CXMLReader::GetDocument() const { return m_document; }

void CXMLReader::SetTimeoutSec(int seconds) { m_timeout = seconds; }

XmlNode CXMLReader::GetRootElement() const {
    if (!m_document) throw XmlNullReference{};
    return XmlNode(m_document, xmlDocGetRootElement(m_document.get()));
}

// An absent tag and an empty element both give an empty string.
std::string CXMLReader::GetNodeText(const XmlNode& element, const std::string& tag) const {
    xmlNodePtr found = FindElement(Need(element), tag);
    return found ? TextOf(found) : std::string();
}

std::string CXMLReader::GetNodeText(const XmlNode& node) const { return TextOf(Need(node)); }

std::string CXMLReader::GetNodeName(const XmlNode& node) const {
    const xmlChar* name = Need(node)->name;
    return name ? reinterpret_cast<const char*>(name) : "";
}

std::string CXMLReader::GetAttribute(const XmlNode& node, const std::string& name) const {
    xmlNodePtr n = Need(node);
    // Only element nodes have an attribute list; other node kinds can be smaller structures
    // without that field.
    if (n->type != XML_ELEMENT_NODE) return {};
    // An attribute begins with the same fields as a node, which is what makes the cast for TextOf
    // work.
    for (xmlAttrPtr a = n->properties; a; a = a->next)
        if (name == reinterpret_cast<const char*>(a->name)) return TextOf(reinterpret_cast<xmlNodePtr>(a));
    return {};
}

std::string CXMLReader::GetNodeAttribute(const XmlNode& node, const std::string& name) const {
    return GetAttribute(node, name);
}

// Recursion visits the descendants depth first; the given node itself is not read.
void CXMLReader::ShowChildNode(const XmlNode& node) const {
    for (xmlNodePtr c = Need(node)->children; c; c = c->next) {
        XmlNode child(m_document, c);
        (void)GetNodeName(child);
        (void)GetNodeText(child);
        if (c->type == XML_ELEMENT_NODE)
            for (xmlAttrPtr a = c->properties; a; a = a->next)
                (void)TextOf(reinterpret_cast<xmlNodePtr>(a));
        ShowChildNode(child);
    }
}

} // namespace colexport
