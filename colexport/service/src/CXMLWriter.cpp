/*
 * Builds an XML document in memory and saves it to a file. CreateDocument, or SetDocument with an
 * existing document, has to come first, since adding, changing and saving throw without one. The
 * nodes returned by CreateDocument and AddChild are passed back as parents or targets, and SaveXML
 * serializes the whole tree into a string before it touches the file.
 */
#include "colexport/CXMLReader.h"

#include <tlos/atomic_file.h>

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlsave.h>

#include <regex>

namespace colexport {
namespace {

// The pointer is valid only while the string lives unchanged; libxml2 copies what it keeps.
const xmlChar* X(const std::string& s) { return reinterpret_cast<const xmlChar*>(s.c_str()); }

_xmlNode* Need(const XmlNode& node) {
    if (!node) throw XmlNullReference{};
    return node.get();
}

// libxml2 creates nodes without checking their names, so a name such as "a b" would be saved as
// XML that no parser accepts. xmlValidateName returns 0 for a valid name, and its second argument
// of 0 forbids surrounding blanks.
void CheckName(const std::string& name) {
    if (name.empty() || xmlValidateName(X(name), 0) != 0)
        throw XmlError{"not an XML name: " + name};
}

// The encoding the declaration names, or UTF-8.
std::string DeclaredEncoding(xmlDocPtr doc) {
    for (xmlNodePtr n = doc->children; n; n = n->next) {
        // The declaration is an ordinary processing instruction here: target "xml" with data
        // version="1.0" encoding="Shift_JIS" gives "Shift_JIS".
        if (n->type != XML_PI_NODE || xmlStrcasecmp(n->name, BAD_CAST "xml") != 0) continue;
        const std::string data = n->content ? reinterpret_cast<const char*>(n->content) : "";
        std::smatch m;
        static const std::regex encoding(R"(encoding\s*=\s*["']([A-Za-z0-9._-]+)["'])");
        if (std::regex_search(data, m, encoding)) return m[1];
    }
    return "UTF-8";
}

// The saver may call this several times, and it must report the full length, as a negative result
// signals a write error.
int Collect(void* out, const char* bytes, int length) {
    static_cast<std::string*>(out)->append(bytes, length);
    return length;
}

} // namespace

CXMLWriter::CXMLWriter() = default;
CXMLWriter::CXMLWriter(const CXMLWriter& other) = default;
CXMLWriter& CXMLWriter::operator=(const CXMLWriter& other) = default;
CXMLWriter::~CXMLWriter() = default;

XmlNode CXMLWriter::CreateDocument(const std::string& rootName) {
    return CreateDocument(rootName, {}, {});
}

XmlNode CXMLWriter::CreateDocument(const std::string& rootName, const std::string& target,
                                   const std::string& data) {
    // The former document goes before the names are checked, so a refused name leaves the writer
    // without a document.
    m_document.reset();
    m_root = XmlNode();
    CheckName(rootName);
    if (!target.empty()) CheckName(target);
    xmlDocPtr doc = xmlNewDoc(BAD_CAST "1.0");
    if (!doc) throw XmlNullReference{};
    m_document = std::shared_ptr<_xmlDoc>(doc, [](xmlDocPtr d) { xmlFreeDoc(d); });
    // Added before the root so that it comes first in the file. Saving writes no declaration of
    // its own, so without this node there is none.
    if (!target.empty()) xmlAddChild(reinterpret_cast<xmlNodePtr>(doc), xmlNewDocPI(doc, X(target), X(data)));
    xmlNodePtr root = xmlNewDocNode(doc, nullptr, X(rootName), nullptr);
    xmlAddChild(reinterpret_cast<xmlNodePtr>(doc), root);
    m_root = XmlNode(m_document, root);
    return m_root;
}

// The child goes after the existing ones, so call order is file order. The parent must belong to
// this writer's document, in which the child is created.
XmlNode CXMLWriter::AddChild(const XmlNode& parent, const std::string& name) {
    if (!m_document) throw XmlNullReference{};
    xmlNodePtr p = Need(parent);
    CheckName(name);
    xmlNodePtr child = xmlNewDocNode(m_document.get(), nullptr, X(name), nullptr);
    xmlAddChild(p, child);
    return XmlNode(m_document, child);
}

// Replaces everything inside the element, child elements included, so set the text before adding
// children.
void CXMLWriter::SetNodeText(const XmlNode& element, const std::string& text) {
    if (!m_document) throw XmlNullReference{};
    xmlNodePtr e = Need(element);
    // The text is taken as it stands and escaped when saved.
    xmlNodeSetContent(e, nullptr);
    // A text node is used because xmlNodeSetContent would read an ampersand in its argument as the
    // start of an entity.
    xmlAddChild(e, xmlNewDocTextLen(m_document.get(), X(text), static_cast<int>(text.size())));
}

void CXMLWriter::SetNodeAttribute(const XmlNode& element, const std::string& name,
                                  const std::string& value) {
    if (!m_document) throw XmlNullReference{};
    xmlNodePtr e = Need(element);
    CheckName(name);
    // An attribute that already has this name gets the new value instead of a duplicate.
    xmlSetProp(e, X(name), X(value));
}

bool CXMLWriter::SaveXML(const std::string& path) {
    if (!m_document) throw XmlNullReference{};
    const std::string encoding = DeclaredEncoding(m_document.get());
    std::string bytes;
    // The declaration, when there is one, is the document's own first node.
    xmlSaveCtxtPtr save = xmlSaveToIO(&Collect, nullptr, &bytes, encoding.c_str(), XML_SAVE_NO_DECL);
    if (!save) throw XmlError{"cannot write the encoding " + encoding};
    const long written = xmlSaveDoc(save, m_document.get());
    // Closing flushes the remaining output into the string and frees the context, so it comes
    // before both the error check and the use of the bytes.
    xmlSaveClose(save);
    if (written < 0) throw XmlError{"cannot save the document"};
    // Reached only with a complete document, so a failed serialization leaves an existing file as
    // it was.
    if (!platform::WriteFileAtomic(path, bytes)) throw XmlError{"cannot write " + path};
    return true;
}

std::shared_ptr<_xmlDoc> CXMLWriter::GetDocument() const { return m_document; }
void CXMLWriter::SetDocument(std::shared_ptr<_xmlDoc> document) { m_document = std::move(document); }
XmlNode CXMLWriter::GetRootElement() const { return m_root; }

} // namespace colexport
