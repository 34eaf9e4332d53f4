// The XML documents the suite loads (service answers, settings), through the suite's reader:
// parsed, then every node's name, text and attributes read as the callers walk them.
#include "support.h"

#include <colexport/CXMLReader.h>

namespace {

void Walk(const colexport::CXMLReader& reader, const colexport::XmlNode& node, int depth) {
    if (!node || depth > 64)
        return;
    reader.GetNodeName(node);
    reader.GetNodeText(node);
    reader.GetAttribute(node, "id");
    reader.GetNodeAttribute(node, "name");
    reader.GetNodeText(node, "msg");
    for (colexport::XmlNode c = node.FirstChild(); c; c = c.NextSibling())
        Walk(reader, c, depth + 1);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tlfuzz::Start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    colexport::CXMLReader reader;
    if (!reader.ReadXML(tlfuzz::Bytes(data, size)))
        return 0;
    try {
        Walk(reader, reader.GetRootElement(), 0);
    } catch (const colexport::XmlNullReference&) {
    }
    return 0;
}
