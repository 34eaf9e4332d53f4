/*
 * Fills cells of an existing workbook and writes the result as a new zip archive. Load unpacks the
 * archive into memory and parses the worksheets that the workbook's relationships lead to. The
 * setters go through Impl::Cell, which finds or creates the cell element and empties it, and then
 * add the new content below it. Save puts the changed sheet documents back in place of their
 * entries and passes the other entries on, apart from the calculation chain and its mention in the
 * content types.
 */
#include "xlsx.h"

#include "sheetcalc/sheetcalc.h"

#include <tlos/atomic_file.h>

#include <archive.h>
#include <archive_entry.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <map>

namespace platform::sheetcalc::xlsx {

namespace {
// A template is a few kilobytes; anything this large is not one, or a packed bomb.
constexpr la_int64_t kMaxEntry = 64 << 20;
// The sum is limited as well, since many entries could stay below kMaxEntry one by one.
constexpr size_t kMaxTotal = 128 << 20;
constexpr int kMaxRow = 1048576, kMaxColumn = 16384;

struct Entry {
    std::string name, data;
};

// Owns its document. A copy would free it twice, so sheets share one through a shared_ptr.
struct XmlDoc {
    xmlDocPtr doc = nullptr;
    ~XmlDoc() {
        if (doc)
            xmlFreeDoc(doc);
    }
};

// Gives null for text that is not well-formed. The options keep the parser off the network and
// quiet, and the cast to int holds because Load keeps entries within 64 MiB.
xmlDocPtr Parse(const std::string& text) {
    return xmlReadMemory(text.data(), static_cast<int>(text.size()), nullptr, nullptr,
                         XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
}

// Compares the local name, so an element matches with or without a namespace prefix; null and text
// nodes do not match.
bool Named(xmlNodePtr n, const char* name) {
    return n && n->type == XML_ELEMENT_NODE && std::strcmp(reinterpret_cast<const char*>(n->name), name) == 0;
}

xmlNodePtr Child(xmlNodePtr parent, const char* name) {
    for (xmlNodePtr c = parent ? parent->children : nullptr; c; c = c->next)
        if (Named(c, name))
            return c;
    return nullptr;
}

// An absent attribute and an empty one both come back as an empty string.
std::string Attr(xmlNodePtr n, const char* name) {
    xmlChar* v = xmlGetProp(n, reinterpret_cast<const xmlChar*>(name));
    std::string s = v ? reinterpret_cast<const char*>(v) : "";
    xmlFree(v);
    return s;
}

// The attribute with a namespace prefix, as relationship ids are written ("r:id").
std::string AttrAnyNs(xmlNodePtr n, const char* local) {
    // The prefix may differ between files, so the namespace itself is not compared, but an
    // attribute without one is passed over.
    for (xmlAttrPtr a = n->properties; a; a = a->next)
        if (std::strcmp(reinterpret_cast<const char*>(a->name), local) == 0 && a->ns) {
            xmlChar* v = xmlNodeListGetString(n->doc, a->children, 1);
            std::string s = v ? reinterpret_cast<const char*>(v) : "";
            xmlFree(v);
            return s;
        }
    return {};
}

// "D10" into row 10, column 4. A reference past the sheet's last cell (XFD1048576) is refused
// before its letters or digits can overflow.
bool SplitReference(const std::string& ref, int& row, int& column) {
    size_t i = 0;
    column = 0;
    while (i < ref.size() && std::isalpha(static_cast<unsigned char>(ref[i]))) {
        // Base 26 with A as 1: AB is 1 * 26 + 2 = 28, and XFD is 24 * 676 + 6 * 26 + 4 = 16384,
        // the last column allowed.
        column = column * 26 + (std::toupper(static_cast<unsigned char>(ref[i++])) - 'A' + 1);
        if (column > kMaxColumn)
            return false;
    }
    row = 0;
    for (; i < ref.size() && std::isdigit(static_cast<unsigned char>(ref[i])); ++i) {
        row = row * 10 + (ref[i] - '0');
        if (row > kMaxRow)
            return false;
    }
    // Letters alone or digits alone are not a reference.
    return column > 0 && row > 0;
}

bool IsHex(char c) {
    return std::isxdigit(static_cast<unsigned char>(c)) != 0;
}

} // namespace

// Characters XML cannot carry become "_xHHHH_", and the underscore that starts a literal
// "_xHHHH_" becomes "_x005F_", so that readers that decode the escapes get the text back.
// Carriage returns are escaped too: a parser would turn a raw one into a line feed.
std::string EscapeCellText(const QString& text) {
    QString out;
    out.reserve(text.size());
    // The caller has checked that the text is long enough, so these four units exist. Units from
    // 0x80 up are ruled out before the narrowing to char could turn them into a hex digit.
    auto hex4 = [&](qsizetype at) {
        for (qsizetype k = at; k < at + 4; ++k)
            if (text[k].unicode() >= 0x80 || !IsHex(char(text[k].unicode())))
                return false;
        return true;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        // A proper pair is copied whole; a surrogate standing alone falls through to the escape
        // below.
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            out += text[i];
            out += text[++i];
            continue;
        }
        const bool forbidden = (c < 0x20 && c != '\t' && c != '\n') || c == 0xFFFE ||
                               c == 0xFFFF || QChar::isSurrogate(c);
        // A typed _x0041_ is stored as _x005F_x0041_; left as it is, it would be read back as the
        // letter A.
        const bool literalEscape = c == '_' && i + 6 < text.size() && text[i + 1] == u'x' &&
                                   hex4(i + 2) && text[i + 6] == u'_';
        if (forbidden || literalEscape) {
            // Seven characters and the terminator: c is one 16-bit unit, so four hex digits are
            // enough.
            char buf[8];
            std::snprintf(buf, sizeof buf, "_x%04X_", unsigned(c));
            out += QLatin1String(buf);
        } else {
            out += text[i];
        }
    }
    return out.toStdString();
}

namespace {
const xmlChar* X(const char* s) {
    return reinterpret_cast<const xmlChar*>(s);
}
} // namespace

struct Package::Impl {
    std::vector<Entry> entries;
    // entry is an index into entries, and Save uses it to put the document back in its place, so
    // entries must keep their order after Load.
    struct Sheet {
        size_t entry = 0;
        std::shared_ptr<XmlDoc> xml;
    };
    std::vector<Sheet> sheets;

    Entry* Find(const std::string& name) {
        for (Entry& e : entries)
            if (e.name == name)
                return &e;
        return nullptr;
    }

    // The cell element of a sheet, made with its row where missing, in reading order.
    xmlNodePtr Cell(int index, int row, int column) {
        if (index < 0 || index >= static_cast<int>(sheets.size()) || row < 1 || row > kMaxRow ||
            column < 1 || column > kMaxColumn)
            return nullptr;
        xmlDocPtr doc = sheets[static_cast<size_t>(index)].xml->doc;
        xmlNodePtr root = xmlDocGetRootElement(doc);
        xmlNodePtr data = Child(root, "sheetData");
        if (!data)
            return nullptr;
        xmlNodePtr rowNode = nullptr, before = nullptr;
        // Lines are mostly written downwards: a row past the last one goes at the end without
        // a search.
        xmlNodePtr lastRow = xmlGetLastChild(data);
        // Whitespace between elements is a node too, so this steps back to the last real row.
        while (lastRow && !Named(lastRow, "row"))
            lastRow = lastRow->prev;
        const int lastNumber = lastRow ? std::atoi(Attr(lastRow, "r").c_str()) : 0;
        if (lastRow && lastNumber == row)
            rowNode = lastRow;
        // The search relies on ascending rows: asking for row 7 among 5 and 9 stops at 9, and the
        // new row goes in front of it.
        for (xmlNodePtr r = lastRow && lastNumber < row ? nullptr : data->children; r && !rowNode;
             r = r->next) {
            if (!Named(r, "row"))
                continue;
            const int n = std::atoi(Attr(r, "r").c_str());
            if (n == row) {
                rowNode = r;
                break;
            }
            if (n > row) {
                before = r;
                break;
            }
        }
        if (!rowNode) {
            // The new element takes the root's namespace; without it a reader would not know it as
            // a spreadsheet row.
            rowNode = xmlNewDocNode(doc, root->ns, X("row"), nullptr);
            xmlSetProp(rowNode, X("r"), X(std::to_string(row).c_str()));
            if (before)
                xmlAddPrevSibling(before, rowNode);
            else
                xmlAddChild(data, rowNode);
        }
        // The span hint would no longer cover the new cells.
        xmlUnsetProp(rowNode, X("spans"));
        const std::string ref = ColumnName(column).toStdString() + std::to_string(row);
        xmlNodePtr cellBefore = nullptr;
        xmlNodePtr lastCell = xmlGetLastChild(rowNode);
        int lastRowOfCell = 0, lastColumn = 0;
        // The same shortcut as for rows: a column past the last cell is appended. If the last node
        // is not a cell with a readable reference, the cells are searched instead.
        const bool pastLast = !lastCell || (Named(lastCell, "c") &&
                                            SplitReference(Attr(lastCell, "r"), lastRowOfCell, lastColumn) &&
                                            lastColumn < column);
        for (xmlNodePtr c = pastLast ? nullptr : rowNode->children; c; c = c->next) {
            if (!Named(c, "c"))
                continue;
            int r = 0, col = 0;
            if (!SplitReference(Attr(c, "r"), r, col))
                continue;
            if (col == column) {
                // The cell keeps its style; what it held goes.
                xmlNodePtr k = c->children;
                // The sibling is remembered first, because k is gone after xmlFreeNode.
                while (k) {
                    xmlNodePtr next = k->next;
                    xmlUnlinkNode(k);
                    xmlFreeNode(k);
                    k = next;
                }
                // The old type must go as well: a number put into a cell still marked as a shared
                // string would be taken as an index into the string table.
                xmlUnsetProp(c, X("t"));
                return c;
            }
            if (col > column) {
                cellBefore = c;
                break;
            }
        }
        // A new cell carries no style of its own, unlike one found in the template.
        xmlNodePtr cell = xmlNewDocNode(doc, root->ns, X("c"), nullptr);
        xmlSetProp(cell, X("r"), X(ref.c_str()));
        if (cellBefore)
            xmlAddPrevSibling(cellBefore, cell);
        else
            xmlAddChild(rowNode, cell);
        return cell;
    }
};

Package::Package() : d(std::make_unique<Impl>()) {}
Package::~Package() = default;

// After a failure, entries may hold part of the archive, so the package is to be filled and saved
// only when this has returned true.
bool Package::Load(const std::string& path, std::string& why) {
    d->entries.clear();
    d->sheets.clear();
    struct archive* a = archive_read_new();
    archive_read_support_format_zip(a);
    if (archive_read_open_filename(a, path.c_str(), 64 * 1024) != ARCHIVE_OK) {
        why = "not a workbook";
        archive_read_free(a);
        return false;
    }
    size_t total = 0;
    bool ok = true;
    archive_entry* entry = nullptr;
    int r = ARCHIVE_OK;
    while ((r = archive_read_next_header(a, &entry)) == ARCHIVE_OK) {
        if (archive_entry_filetype(entry) != AE_IFREG)
            continue;
        // The declared size gives an early refusal, but it can be absent or wrong, so the bytes
        // really unpacked are counted below too.
        const la_int64_t size = archive_entry_size(entry);
        if (size > kMaxEntry) {
            ok = false;
            why = "an entry is too large";
            break;
        }
        Entry e;
        e.name = archive_entry_pathname(entry) ? archive_entry_pathname(entry) : "";
        char buf[64 * 1024];
        la_ssize_t n = 0;
        while ((n = archive_read_data(a, buf, sizeof buf)) > 0) {
            e.data.append(buf, static_cast<size_t>(n));
            total += static_cast<size_t>(n);
            if (e.data.size() > size_t(kMaxEntry) || total > kMaxTotal) {
                // Takes the value of a read error, so passing a limit ends in the same failure
                // branch below.
                n = -1;
                break;
            }
        }
        if (n < 0) {
            ok = false;
            why = "the workbook cannot be read";
            break;
        }
        d->entries.push_back(std::move(e));
    }
    // The loop also ends on a damaged header. Testing ok keeps a reason that was already set.
    if (r != ARCHIVE_EOF && ok) {
        ok = false;
        why = "the workbook cannot be read";
    }
    archive_read_free(a);
    if (!ok)
        return false;

    // The package's own parts: without its content types and its relationships no reader
    // opens what would be saved, so the template is refused before anything is filled.
    for (auto [name, root] : {std::pair{"[Content_Types].xml", "Types"},
                              std::pair{"_rels/.rels", "Relationships"}}) {
        Entry* part = d->Find(name);
        XmlDoc xml{part ? Parse(part->data) : nullptr};
        if (!xml.doc || !Named(xmlDocGetRootElement(xml.doc), root)) {
            why = "not a workbook";
            return false;
        }
    }

    // The sheets in workbook order, through the workbook's relationships.
    Entry* book = d->Find("xl/workbook.xml");
    Entry* rels = d->Find("xl/_rels/workbook.xml.rels");
    if (!book || !rels) {
        why = "not a workbook";
        return false;
    }
    XmlDoc bookXml{Parse(book->data)}, relsXml{Parse(rels->data)};
    if (!bookXml.doc || !relsXml.doc) {
        why = "not a workbook";
        return false;
    }
    std::map<std::string, std::string> targets;
    for (xmlNodePtr n = xmlDocGetRootElement(relsXml.doc)->children; n; n = n->next)
        if (Named(n, "Relationship"))
            targets[Attr(n, "Id")] = Attr(n, "Target");
    xmlNodePtr sheets = Child(xmlDocGetRootElement(bookXml.doc), "sheets");
    for (xmlNodePtr s = sheets ? sheets->children : nullptr; s; s = s->next) {
        if (!Named(s, "sheet"))
            continue;
        // An id without a relationship yields an empty target, and the sheet is passed over.
        std::string target = targets[AttrAnyNs(s, "id")];
        if (target.empty())
            continue;
        // A leading slash counts from the package root, other targets from xl/, so
        // /xl/worksheets/sheet1.xml and worksheets/sheet1.xml name the same entry.
        target = target.front() == '/' ? target.substr(1) : "xl/" + target;
        for (size_t i = 0; i < d->entries.size(); ++i) {
            if (d->entries[i].name != target)
                continue;
            auto xml = std::make_shared<XmlDoc>();
            xml->doc = Parse(d->entries[i].data);
            // Sheets without cell data, such as chart sheets, are left out, so the index given to
            // the setters can differ from the position of the tab.
            if (xml->doc && Child(xmlDocGetRootElement(xml->doc), "sheetData"))
                d->sheets.push_back({i, xml});
        }
    }
    if (d->sheets.empty()) {
        why = "the workbook has no worksheet";
        return false;
    }
    return true;
}

int Package::SheetCount() const {
    return static_cast<int>(d->sheets.size());
}

// The sheet index counts from 0, while row and column count from 1.
bool Package::SetNumber(int index, int row, int column, double value) {
    xmlNodePtr c = d->Cell(index, row, column);
    if (!c)
        return false;
    char text[64];
    // Seventeen significant digits bring a double back exactly: 12800 is written as 12800, and 0.1
    // as 0.10000000000000001.
    std::snprintf(text, sizeof text, "%.17g", value);
    xmlNewTextChild(c, c->ns, X("v"), X(text));
    return true;
}

bool Package::SetText(int index, int row, int column, const QString& text) {
    xmlNodePtr c = d->Cell(index, row, column);
    if (!c)
        return false;
    // The text is stored in the cell itself, so the shared string table needs no change.
    xmlSetProp(c, X("t"), X("inlineStr"));
    xmlNodePtr is = xmlNewChild(c, c->ns, X("is"), nullptr);
    xmlNodePtr t = xmlNewTextChild(is, c->ns, X("t"), X(EscapeCellText(text).c_str()));
    // Without this mark a reader may drop spaces at the ends of the text.
    xmlNodeSetSpacePreserve(t, 1);
    return true;
}

bool Package::SetFormula(int index, int row, int column, const QString& formula) {
    xmlNodePtr c = d->Cell(index, row, column);
    if (!c)
        return false;
    // No result is stored beside the formula, so the program has to calculate it. The call escapes
    // markup characters, so a comparison such as A1<B1 can be passed as it is.
    xmlNewTextChild(c, c->ns, X("f"), X(formula.toUtf8().constData()));
    return true;
}

namespace {
// Adapts AtomicFile to libarchive's write callback, which answers with the number of bytes taken
// or -1.
la_ssize_t WriteToFile(struct archive*, void* file, const void* buffer, size_t length) {
    return static_cast<platform::AtomicFile*>(file)->Write(buffer, length)
               ? static_cast<la_ssize_t>(length)
               : -1;
}
} // namespace

// Works on copies of the entries, so the package keeps its state and can be filled further and
// saved again.
bool Package::Save(const std::string& path, std::string& why) const {
    std::vector<Entry> out;
    for (size_t i = 0; i < d->entries.size(); ++i) {
        Entry e = d->entries[i];
        // The calculation chain lists the formula cells of the template; the program builds
        // it again for the filled sheet.
        if (e.name == "xl/calcChain.xml")
            continue;
        // An entry that is a worksheet gets its text from the filled document; its bytes from Load
        // are out of date by now.
        for (const auto& s : d->sheets) {
            if (s.entry != i)
                continue;
            xmlChar* mem = nullptr;
            int size = 0;
            xmlDocDumpMemoryEnc(s.xml->doc, &mem, &size, "UTF-8");
            e.data.assign(reinterpret_cast<const char*>(mem), static_cast<size_t>(size));
            xmlFree(mem);
        }
        out.push_back(std::move(e));
    }
    // Without the chain the content types must not name it either.
    for (Entry& e : out)
        if (e.name == "[Content_Types].xml") {
            XmlDoc types{Parse(e.data)};
            if (!types.doc)
                continue;
            xmlNodePtr root = xmlDocGetRootElement(types.doc);
            // The sibling is taken before n may be freed.
            for (xmlNodePtr n = root->children; n;) {
                xmlNodePtr next = n->next;
                if (Named(n, "Override") && Attr(n, "PartName") == "/xl/calcChain.xml") {
                    xmlUnlinkNode(n);
                    xmlFreeNode(n);
                }
                n = next;
            }
            xmlChar* mem = nullptr;
            int size = 0;
            xmlDocDumpMemoryEnc(types.doc, &mem, &size, "UTF-8");
            e.data.assign(reinterpret_cast<const char*>(mem), static_cast<size_t>(size));
            xmlFree(mem);
        }
    platform::AtomicFile file(path);
    if (!file.ok()) {
        why = file.error();
        return false;
    }
    struct archive* a = archive_write_new();
    archive_write_set_format_zip(a);
    // Names are UTF-8 and say so (the flag of general-purpose bit 11), whatever the locale.
    archive_write_set_options(a, "zip:hdrcharset=UTF-8");
    // libarchive would otherwise pad the last block; with 1 the file ends where the archive ends.
    archive_write_set_bytes_in_last_block(a, 1);
    bool ok = archive_write_open(a, &file, nullptr, &WriteToFile, nullptr) == ARCHIVE_OK;
    for (const Entry& e : out) {
        if (!ok)
            break;
        archive_entry* entry = archive_entry_new();
        archive_entry_set_pathname_utf8(entry, e.name.c_str());
        archive_entry_set_filetype(entry, AE_IFREG);
        archive_entry_set_perm(entry, 0644);
        archive_entry_set_size(entry, static_cast<la_int64_t>(e.data.size()));
        ok = archive_write_header(a, entry) == ARCHIVE_OK &&
             (e.data.empty() || archive_write_data(a, e.data.data(), e.data.size()) ==
                                    static_cast<la_ssize_t>(e.data.size()));
        archive_entry_free(entry);
    }
    // Closing writes the zip's directory, so its failure counts as much as that of an entry.
    if (archive_write_close(a) != ARCHIVE_OK)
        ok = false;
    // The error text belongs to the archive object, so it is copied before archive_write_free.
    if (!ok)
        why = archive_error_string(a) ? archive_error_string(a) : "cannot write " + path;
    archive_write_free(a);
    // Commit comes after the archive has closed without error, so a half-written one is not
    // committed.
    if (ok && !file.Commit()) {
        why = file.error();
        ok = false;
    }
    return ok;
}

} // namespace platform::sheetcalc::xlsx
