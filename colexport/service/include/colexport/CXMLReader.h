// CXMLReader and CXMLWriter: small wrappers over an XML document, as the request members read the
// service's XML replies. Texts at the interface are UTF-8; the parser takes a document's encoding
// from its declaration (Shift_JIS replies included). The parser's own network access and entity
// loading are off, so a document cannot make it fetch or read anything; only a load the caller
// asks for with a web address goes to the network. Both classes are exported by name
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
// A name that is no XML name, or a document that could not be saved.
struct XmlError {
    std::string reason;
};

class __attribute__((visibility("default"))) CXMLReader {
public:
    CXMLReader();
    CXMLReader(const CXMLReader& other);
    CXMLReader& operator=(const CXMLReader& other);
    ~CXMLReader();

    // From a file path, a "file:" address or a web address (http: or https:), keeping white-space
    // text nodes; false for a missing file, a failed fetch or text that is no well-formed XML.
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
    // The limit of a load from a web address (300 seconds unless set; 0: the transfer layer's).
    void SetTimeoutSec(int seconds);
    void ShowChildNode(const XmlNode& node) const;

private:
    std::shared_ptr<_xmlDoc> m_document;
    int m_timeout = 300;
};

// Builds a new document and saves it. The writer holds the document and its root; copies share
// them.
class __attribute__((visibility("default"))) CXMLWriter {
public:
    CXMLWriter();
    CXMLWriter(const CXMLWriter& other);
    CXMLWriter& operator=(const CXMLWriter& other);
    ~CXMLWriter();

    // A new document holding only the root element; with a target, a processing instruction
    // comes first (target "xml": the declaration, whose encoding the saved file is written in).
    XmlNode CreateDocument(const std::string& rootName);
    XmlNode CreateDocument(const std::string& rootName, const std::string& target,
                           const std::string& data);
    // These throw XmlNullReference without a document or element, XmlError for a bad name.
    XmlNode AddChild(const XmlNode& parent, const std::string& name);
    void SetNodeText(const XmlNode& element, const std::string& text);
    void SetNodeAttribute(const XmlNode& element, const std::string& name,
                          const std::string& value);
    // Writes the document in place of the file, whole or not at all; true, or XmlError.
    bool SaveXML(const std::string& path);

    std::shared_ptr<_xmlDoc> GetDocument() const;
    // Holds `document` instead of its own; the root stays as it was.
    void SetDocument(std::shared_ptr<_xmlDoc> document);
    XmlNode GetRootElement() const;

private:
    std::shared_ptr<_xmlDoc> m_document;
    XmlNode m_root;
};

} // namespace colexport
