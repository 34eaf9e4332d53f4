// Workbook packages for the reader's tests: the sample template's entries read into memory, one
// of them replaced where a case needs it, and packed again.
#pragma once

#include <archive.h>
#include <archive_entry.h>

#include <string>
#include <utility>
#include <vector>

namespace sheettest {

using Entries = std::vector<std::pair<std::string, std::string>>;

// Entries come back in archive order, duplicates included. A file that cannot be opened gives an
// empty list rather than an error, which is why callers assert that the result is not empty.
inline Entries ReadEntries(const std::string& path) {
    Entries out;
    archive* a = archive_read_new();
    archive_read_support_format_zip(a);
    if (archive_read_open_filename(a, path.c_str(), 16384) == ARCHIVE_OK) {
        archive_entry* e = nullptr;
        while (archive_read_next_header(a, &e) == ARCHIVE_OK) {
            std::string data;
            char buf[8192];
            la_ssize_t n = 0;
            while ((n = archive_read_data(a, buf, sizeof buf)) > 0)
                data.append(buf, static_cast<size_t>(n));
            // The entry belongs to the reader and is reused by the next header call, so the name
            // is copied into the list here.
            out.emplace_back(archive_entry_pathname(e), std::move(data));
        }
    }
    archive_read_free(a);
    return out;
}

inline std::string Pack(const Entries& entries) {
    std::string out;
    archive* a = archive_write_new();
    archive_write_set_format_zip(a);
    // Without this the last block would be padded to the full block size, leaving filler bytes
    // after the zip's end record.
    archive_write_set_bytes_in_last_block(a, 1);
    archive_write_open(
        a, &out, nullptr,
        [](archive*, void* sink, const void* p, size_t n) -> la_ssize_t {
            // The sink is the local string passed to the open call. Returning n reports the whole
            // block as taken.
            static_cast<std::string*>(sink)->append(static_cast<const char*>(p), n);
            return static_cast<la_ssize_t>(n);
        },
        nullptr);
    for (const auto& [name, data] : entries) {
        archive_entry* e = archive_entry_new();
        archive_entry_set_pathname(e, name.c_str());
        archive_entry_set_filetype(e, AE_IFREG);
        archive_entry_set_perm(e, 0644);
        archive_entry_set_size(e, static_cast<la_int64_t>(data.size()));
        archive_write_header(a, e);
        archive_write_data(a, data.data(), data.size());
        archive_entry_free(e);
    }
    // Closing writes the zip's central directory through the callback, so the string is a complete
    // package only after this.
    archive_write_close(a);
    archive_write_free(a);
    return out;
}

// Works on its own copy, so the caller's sample stays intact. It replaces data but adds nothing: a
// name that is not found returns the entries unchanged.
inline Entries WithEntry(Entries entries, const std::string& name, const std::string& data) {
    for (auto& [n, d] : entries)
        if (n == name)
            d = data;
    return entries;
}

// A first sheet whose only row holds the given cell references.
inline std::string SheetWithCells(const std::vector<std::string>& refs) {
    // References go in unescaped and in the given order, all inside row 1 even when they name
    // another row: "A1048577" still lands under r="1".
    std::string s = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<worksheet xmlns=\"http://"
                    "schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData><row r=\"1\">";
    for (const std::string& r : refs)
        s += "<c r=\"" + r + "\"><v>1</v></c>";
    return s + "</row></sheetData></worksheet>";
}

} // namespace sheettest
