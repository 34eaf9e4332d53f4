// The XML reader over service replies, hostile ones included.
#include "colexport/CXMLReader.h"

#include "standins/http_server.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <fstream>

using colexport::CXMLReader;
using colexport::XmlNode;

namespace {

// Walks the direct children only, until NextSibling gives a node that tests false. With
// elementsOnly false, text nodes made of white space count too, which shows whether a reader kept
// the blanks.
int ChildCount(const XmlNode& node, bool elementsOnly) {
    int n = 0;
    for (XmlNode c = node.FirstChild(); c; c = c.NextSibling())
        if (!elementsOnly || c.IsElement()) ++n;
    return n;
}

} // namespace

TEST(CXMLReader, ReadDropsBlanksLoadKeepsThem) {
    // White space stands before, between and after the two elements, so the root has two children
    // when blanks are dropped and up to five when they are kept.
    const std::string text = "<?xml version=\"1.0\"?>\n<root>\n  <a>1</a>\n  <b x=\"y\">2</b>\n</root>\n";
    CXMLReader reader;
    ASSERT_TRUE(reader.ReadXML(text));
    XmlNode root = reader.GetRootElement();
    ASSERT_TRUE(root);
    EXPECT_EQ(reader.GetNodeName(root), "root");
    EXPECT_EQ(ChildCount(root, false), 2);

    QTemporaryDir dir;
    const std::string path = dir.filePath("r.xml").toStdString();
    // The stream is a temporary: it is flushed and closed at the end of this statement, before
    // LoadXML opens the file.
    std::ofstream(path) << text;
    CXMLReader loaded;
    ASSERT_TRUE(loaded.LoadXML(path));
    EXPECT_GT(ChildCount(loaded.GetRootElement(), false), 2);
    EXPECT_EQ(ChildCount(loaded.GetRootElement(), true), 2);
    EXPECT_FALSE(loaded.LoadXML(dir.filePath("missing.xml").toStdString()));
}

TEST(CXMLReader, TextsNamesAndAttributes) {
    CXMLReader reader;
    ASSERT_TRUE(reader.ReadXML("<r><entry><deep><code>42</code></deep></entry><b Name=\"v\"/></r>"));
    XmlNode root = reader.GetRootElement();
    // The code element lies two levels below the root, so the lookup by name has to go deeper than
    // the direct children.
    EXPECT_EQ(reader.GetNodeText(root, "code"), "42");
    // A name that is not found gives an empty text, while the null node further down raises.
    EXPECT_EQ(reader.GetNodeText(root, "nothing"), "");
    // The text has no white space between elements, so the second child is the b element itself.
    XmlNode b = root.FirstChild().NextSibling();
    EXPECT_EQ(reader.GetAttribute(b, "Name"), "v");
    // Attribute names are compared with their case; a missing attribute reads as empty.
    EXPECT_EQ(reader.GetAttribute(b, "name"), "");
    EXPECT_EQ(reader.GetNodeAttribute(b, "Name"), "v");
    // Nothing is compared here: the call passes as long as it does not throw.
    reader.ShowChildNode(root);
    EXPECT_THROW(reader.GetNodeText(XmlNode()), colexport::XmlNullReference);

    // A copy shares the document and outlives the original.
    auto copy = std::make_unique<CXMLReader>(reader);
    // After this assignment only the copy still holds the document. The emptied reader raises on
    // GetRootElement, unlike a reader whose text failed to parse, which returns a null root.
    reader = CXMLReader();
    EXPECT_EQ(copy->GetNodeText(copy->GetRootElement(), "code"), "42");
    EXPECT_THROW(reader.GetRootElement(), colexport::XmlNullReference);
}

TEST(CXMLReader, DeclaredEncodingAndBadInput) {
    CXMLReader reader;
    // "表" in Shift_JIS, whose trail byte is a backslash.
    ASSERT_TRUE(reader.ReadXML("<?xml version=\"1.0\" encoding=\"Shift_JIS\"?><r>\x95\x5C</r>"));
    // The text must come back converted from the declared encoding, not as the two bytes that went
    // in.
    EXPECT_EQ(reader.GetNodeText(reader.GetRootElement()), "表");

    // ReadXML returns true even for these texts; the failure shows only as a null root, so a
    // caller has to test the root. The reader is reused, so the root of the good document above
    // must also be gone.
    for (const std::string& bad : {std::string(), std::string("no xml"), std::string("<r><a></r>"),
                                  std::string("<r>", 3)}) {
        ASSERT_TRUE(reader.ReadXML(bad));
        EXPECT_FALSE(reader.GetRootElement()) << bad;
    }
}

TEST(CXMLReader, ExternalEntitiesAreNotLoaded) {
    QTemporaryDir dir;
    const std::string secret = dir.filePath("secret.txt").toStdString();
    // The file really exists and can be read, otherwise its absence from the result would prove
    // nothing.
    std::ofstream(secret) << "TOPSECRET";
    CXMLReader reader;
    ASSERT_TRUE(reader.ReadXML("<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY x SYSTEM \"file://" +
                               secret + "\">]><r><msg>&x;</msg></r>"));
    XmlNode root = reader.GetRootElement();
    // Two outcomes pass: no root at all, or a msg text without the content of the file.
    if (root) {
        EXPECT_EQ(reader.GetNodeText(root, "msg").find("TOPSECRET"), std::string::npos);
    }

    // Nested entities that would grow without bound are refused or kept small.
    std::string laughs = "<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY a \"aaaaaaaaaa\">";
    char prev = 'a';
    // prev trails e by one letter, and each entity names the one before it ten times. a is 10
    // characters, b 100, and k would reach 10^11.
    for (char e = 'b'; e <= 'k'; ++e, ++prev) {
        laughs += std::string("<!ENTITY ") + e + " \"";
        for (int i = 0; i < 10; ++i) laughs += std::string("&") + prev + ";";
        laughs += "\">";
    }
    laughs += "]><r>&k;</r>";
    ASSERT_TRUE(reader.ReadXML(laughs));
    // A refused document has a null root and skips the check; otherwise the text must stay below
    // 2^20 = 1,048,576 bytes.
    if (XmlNode r = reader.GetRootElement()) {
        EXPECT_LT(reader.GetNodeText(r).size(), 1u << 20);
    }
}

TEST(CXMLWriter, WritesTheDeclarationThenTheRootWithItsChild) {
    QTemporaryDir dir;
    const std::string path = dir.filePath("w.xml").toStdString();
    colexport::CXMLWriter writer;
    // Until CreateDocument is called the writer has no root, and adding under a null node raises.
    EXPECT_FALSE(writer.GetRootElement());
    EXPECT_THROW(writer.AddChild(XmlNode(), "a"), colexport::XmlNullReference);
    // The first argument names the root; the other two become the declaration <?xml
    // version="1.0"?> at the head of the file.
    XmlNode root = writer.CreateDocument("house", "xml", "version=\"1.0\"");
    ASSERT_TRUE(root);
    XmlNode child = writer.AddChild(root, "room");
    writer.SetNodeText(child, "居間 & <台所>");
    // The value holds both kinds of quote and an ampersand, so it survives the round trip only if
    // the writer escapes it, whichever quote encloses it.
    writer.SetNodeAttribute(child, "name", "a\"b'c&");
    writer.SetNodeText(writer.AddChild(root, "empty"), "");
    // A space is not allowed in an XML name, so this raises XmlError rather than writing a broken
    // tag.
    EXPECT_THROW(writer.AddChild(root, "bad name"), colexport::XmlError);
    EXPECT_THROW(writer.SetNodeText(XmlNode(), "x"), colexport::XmlNullReference);
    ASSERT_TRUE(writer.SaveXML(path));

    std::ifstream in(path, std::ios::binary);
    // The raw bytes are read, not the parsed document, because the reader would hide how the
    // declaration was written. The empty braces stand for the end-of-stream iterator.
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    // With start position 0, rfind can match only at the very beginning, which makes this a
    // "starts with" test.
    EXPECT_EQ(bytes.rfind("<?xml version=\"1.0\"?>", 0), 0u) << bytes;
    EXPECT_EQ(bytes.find("<?xml", 1), std::string::npos) << bytes; // one declaration only
    CXMLReader reader;
    ASSERT_TRUE(reader.LoadXML(path));
    XmlNode r = reader.GetRootElement();
    EXPECT_EQ(reader.GetNodeName(r), "house");
    EXPECT_EQ(reader.GetNodeText(r, "room"), "居間 & <台所>");
    // LoadXML keeps white space, so the first child may be a text node and has to be skipped.
    XmlNode room = r.FirstChild();
    while (room && !room.IsElement()) room = room.NextSibling();
    EXPECT_EQ(reader.GetAttribute(room, "name"), "a\"b'c&");

    // A declaration that names Shift_JIS gets a file in Shift_JIS; a copy shares the document.
    colexport::CXMLWriter sjis;
    XmlNode top = sjis.CreateDocument("r", "xml", "version=\"1.0\" encoding=\"Shift_JIS\"");
    sjis.SetNodeText(top, "表");
    colexport::CXMLWriter copy(sjis);
    sjis = colexport::CXMLWriter();
    ASSERT_TRUE(copy.SaveXML(path));
    std::ifstream in2(path, std::ios::binary);
    const std::string sjisBytes((std::istreambuf_iterator<char>(in2)), {});
    // The file must hold the two Shift_JIS bytes themselves, between the tags; the check on the
    // raw bytes comes before the reader converts them back.
    EXPECT_NE(sjisBytes.find("<r>\x95\x5C</r>"), std::string::npos) << sjisBytes;
    ASSERT_TRUE(reader.LoadXML(path));
    EXPECT_EQ(reader.GetNodeText(reader.GetRootElement()), "表");

    // Without a declaration the file starts with the root; a failed save raises.
    colexport::CXMLWriter bare;
    bare.CreateDocument("only");
    ASSERT_TRUE(bare.SaveXML(path));
    std::ifstream in3(path, std::ios::binary);
    // An element without content is written as a single closed tag.
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in3)), {}).rfind("<only/>", 0), 0u);
    // The parent folders do not exist, so the file cannot be created. SaveXML reports that by an
    // exception, not by returning false.
    EXPECT_THROW(bare.SaveXML(dir.filePath("no/such/folder.xml").toStdString()),
                 colexport::XmlError);
    // SetDocument takes another document and keeps its own root.
    colexport::CXMLWriter other;
    other.SetDocument(copy.GetDocument());
    EXPECT_EQ(other.GetDocument(), copy.GetDocument());
    EXPECT_FALSE(other.GetRootElement());
}

TEST(CXMLReader, DocumentTypesAreRefused) {
    // Each entity doubles the one before: read as text it would grow to 2^40 characters.
    std::string doubling = "<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY e0 \"x\">";
    // e1 holds e0 twice, which is 2 characters, e2 makes 4, and so on up to e40, while the
    // document itself stays a few kilobytes long.
    for (int i = 1; i <= 40; ++i)
        doubling += "<!ENTITY e" + std::to_string(i) + " \"&e" + std::to_string(i - 1) + ";&e" +
                    std::to_string(i - 1) + ";\">";
    doubling += "]><r><msg>&e40;</msg></r>";
    CXMLReader reader;
    ASSERT_TRUE(reader.ReadXML(doubling));
    // Refusal takes the same form as a parse error: ReadXML returned true, but there is no root.
    EXPECT_FALSE(reader.GetRootElement());
    QTemporaryDir dir;
    const std::string path = dir.filePath("d.xml").toStdString();
    // This document type declares no entities and only points to an outside file, yet it is
    // refused too. LoadXML reports it as false, where ReadXML leaves a null root.
    std::ofstream(path) << "<!DOCTYPE r SYSTEM \"r.dtd\"><r/>";
    EXPECT_FALSE(reader.LoadXML(path));
}

TEST(CXMLReader, LoadsFromWebAndFileAddresses) {
    standins::HttpServer server;
    ASSERT_TRUE(server.ok());
    const std::string text = "<?xml version=\"1.0\"?>\n<list>\n  <item id=\"7\">棚</item>\n</list>\n";
    standins::Reply xml = standins::Reply::Text(text);
    xml.contentType = "text/xml";
    server.On("GET", "/list.xml", xml);
    server.On("GET", "/moved.xml", standins::Reply::Redirect(302, server.Url("/list.xml")));
    // Served as a normal reply, but neither element is closed, so the load has to fail in the
    // parser and not in the transfer.
    server.On("GET", "/broken.xml", standins::Reply::Text("<list><item>"));

    // In the second case substr(4) cuts off the lower-case "http" of the address so that capitals
    // can take its place.
    struct Case {
        std::string source;
        bool loads;
    } cases[] = {
        {server.Url("/list.xml"), true},
        {"HTTP" + server.Url("/list.xml").substr(4), true}, // the scheme in any case
        {server.Url("/moved.xml"), true},                   // a redirect is followed
        {server.Url("/missing.xml"), false},                // 404
        {server.Url("/broken.xml"), false},                 // not well-formed
    };
    // Each case gets a fresh reader, so no document from an earlier case can make a check pass.
    for (const Case& c : cases) {
        CXMLReader reader;
        ASSERT_EQ(reader.LoadXML(c.source), c.loads) << c.source;
        if (!c.loads)
            continue;
        XmlNode root = reader.GetRootElement();
        EXPECT_EQ(reader.GetNodeText(root, "item"), "棚") << c.source;
        // A load keeps the white space between elements, from the web as from a file.
        EXPECT_GT(ChildCount(root, false), 1) << c.source;
    }

    QTemporaryDir dir;
    const std::string path = dir.filePath("a list.xml").toStdString();
    std::ofstream(path) << text;
    std::string encoded = path;
    // The last space is the one in the file name, giving "a%20list.xml". The first two addresses
    // below carry the bare space, so both spellings must open the same file.
    encoded.replace(encoded.rfind(' '), 1, "%20");
    for (const std::string& address :
         {"file://" + path, "file://localhost" + path, "file://" + encoded}) {
        CXMLReader reader;
        ASSERT_TRUE(reader.LoadXML(address)) << address;
        // The first child is the white space kept by the load, so the item element is its next
        // sibling.
        EXPECT_EQ(reader.GetAttribute(reader.GetRootElement().FirstChild().NextSibling(), "id"), "7")
            << address;
    }
    CXMLReader reader;
    EXPECT_FALSE(reader.LoadXML("file://" + dir.filePath("none.xml").toStdString()));
}
