// The XML reader over service replies, hostile ones included.
#include "colexport/CXMLReader.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <fstream>

using colexport::CXMLReader;
using colexport::XmlNode;

namespace {

int ChildCount(const XmlNode& node, bool elementsOnly) {
    int n = 0;
    for (XmlNode c = node.FirstChild(); c; c = c.NextSibling())
        if (!elementsOnly || c.IsElement()) ++n;
    return n;
}

} // namespace

TEST(CXMLReader, ReadDropsBlanksLoadKeepsThem) {
    const std::string text = "<?xml version=\"1.0\"?>\n<root>\n  <a>1</a>\n  <b x=\"y\">2</b>\n</root>\n";
    CXMLReader reader;
    ASSERT_TRUE(reader.ReadXML(text));
    XmlNode root = reader.GetRootElement();
    ASSERT_TRUE(root);
    EXPECT_EQ(reader.GetNodeName(root), "root");
    EXPECT_EQ(ChildCount(root, false), 2);

    QTemporaryDir dir;
    const std::string path = dir.filePath("r.xml").toStdString();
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
    EXPECT_EQ(reader.GetNodeText(root, "code"), "42");
    EXPECT_EQ(reader.GetNodeText(root, "nothing"), "");
    XmlNode b = root.FirstChild().NextSibling();
    EXPECT_EQ(reader.GetAttribute(b, "Name"), "v");
    EXPECT_EQ(reader.GetAttribute(b, "name"), "");
    EXPECT_EQ(reader.GetNodeAttribute(b, "Name"), "v");
    reader.ShowChildNode(root);
    EXPECT_THROW(reader.GetNodeText(XmlNode()), colexport::XmlNullReference);

    // A copy shares the document and outlives the original.
    auto copy = std::make_unique<CXMLReader>(reader);
    reader = CXMLReader();
    EXPECT_EQ(copy->GetNodeText(copy->GetRootElement(), "code"), "42");
    EXPECT_THROW(reader.GetRootElement(), colexport::XmlNullReference);
}

TEST(CXMLReader, DeclaredEncodingAndBadInput) {
    CXMLReader reader;
    // "表" in Shift_JIS, whose trail byte is a backslash.
    ASSERT_TRUE(reader.ReadXML("<?xml version=\"1.0\" encoding=\"Shift_JIS\"?><r>\x95\x5C</r>"));
    EXPECT_EQ(reader.GetNodeText(reader.GetRootElement()), "表");

    for (const std::string& bad : {std::string(), std::string("no xml"), std::string("<r><a></r>"),
                                  std::string("<r>", 3)}) {
        ASSERT_TRUE(reader.ReadXML(bad));
        EXPECT_FALSE(reader.GetRootElement()) << bad;
    }
}

TEST(CXMLReader, ExternalEntitiesAreNotLoaded) {
    QTemporaryDir dir;
    const std::string secret = dir.filePath("secret.txt").toStdString();
    std::ofstream(secret) << "TOPSECRET";
    CXMLReader reader;
    ASSERT_TRUE(reader.ReadXML("<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY x SYSTEM \"file://" +
                               secret + "\">]><r><msg>&x;</msg></r>"));
    XmlNode root = reader.GetRootElement();
    if (root) {
        EXPECT_EQ(reader.GetNodeText(root, "msg").find("TOPSECRET"), std::string::npos);
    }

    // Nested entities that would grow without bound are refused or kept small.
    std::string laughs = "<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY a \"aaaaaaaaaa\">";
    char prev = 'a';
    for (char e = 'b'; e <= 'k'; ++e, ++prev) {
        laughs += std::string("<!ENTITY ") + e + " \"";
        for (int i = 0; i < 10; ++i) laughs += std::string("&") + prev + ";";
        laughs += "\">";
    }
    laughs += "]><r>&k;</r>";
    ASSERT_TRUE(reader.ReadXML(laughs));
    if (XmlNode r = reader.GetRootElement()) {
        EXPECT_LT(reader.GetNodeText(r).size(), 1u << 20);
    }
}
