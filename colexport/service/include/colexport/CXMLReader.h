// CXMLReader and CXMLWriter: small wrappers over an XML document, as the request members read the
// service's XML replies. Texts at the interface are UTF-8; the parser takes a document's encoding
// from its declaration (Shift_JIS replies included). Network access and entity loading are off,
// so a reply cannot make the parser fetch or read anything. Both classes are exported by name
// from the program.
#pragma once

#include <memory>
#include <string>

struct _xmlDoc;
struct _xmlNode;

namespace colexport {

// A node of a document; it keeps its document alive.
class XmlNode {
public:
    XmlNode() = default;
    XmlNode(std::shared_ptr<_xmlDoc> doc, _xmlNode* node) : m_doc(std::move(doc)), m_node(node) {}
    explicit operator bool() const { return m_node != nullptr; }
    bool IsElement() const;
    XmlNode FirstChild() const;
    XmlNode NextSibling() const;
    _xmlNode* get() const { return m_node; }

private:
    std::shared_ptr<_xmlDoc> m_doc;
    _xmlNode* m_node = nullptr;
};

// A missing document, element or node where one is needed.
struct XmlNullReference {};

class __attribute__((visibility("default"))) CXMLReader {
public:
    CXMLReader();
    CXMLReader(const CXMLReader& other);
    CXMLReader& operator=(const CXMLReader& other);
    ~CXMLReader();

    // From a file, keeping white-space text nodes; false for a missing file or text that is no
    // well-formed XML.
    bool LoadXML(const std::string& path);
    // From memory, dropping white space between elements. True also for text that is no XML (the
    // document then has no root); false only when the parser could not run.
    bool ReadXML(const std::string& text);

    std::shared_ptr<_xmlDoc> GetDocument() const;
    XmlNode GetRootElement() const; // throws XmlNullReference without a document
    // Text of the first descendant element named `tag`, in document order; empty when none.
    std::string GetNodeText(const XmlNode& element, const std::string& tag) const;
    std::string GetNodeText(const XmlNode& node) const;
    std::string GetNodeName(const XmlNode& node) const;
    std::string GetAttribute(const XmlNode& node, const std::string& name) const;
    std::string GetNodeAttribute(const XmlNode& node, const std::string& name) const;
    void SetTimeoutSec(int seconds) { m_timeout = seconds; }
    void ShowChildNode(const XmlNode& node) const;

private:
    std::shared_ptr<_xmlDoc> m_document;
    int m_timeout = 300;
};

} // namespace colexport
