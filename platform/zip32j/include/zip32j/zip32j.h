// The ZIP archive library's stand-in: libzip32j.so ("ZIP32J.DLL"), writing through libarchive.
//
// Zip runs one command line of the archive library's command language, relative to the current
// folder:
//
//     -r -q 300_iphonetemp.zip .\300_iphonetemp\*.*
//
// Switches come first: -r takes the folders below each pattern's folder as well, -q (quiet)
// changes nothing, as nothing is shown. The first operand is the archive to write, the rest are
// file patterns: a folder part (with "\" or "/") and a shell pattern on the file name ("*.*" and
// "*" select every file). Entry names are the matched paths as written in the pattern, without a
// leading ".\" or "./", with "/" between their parts (the ZIP format's separator), and byte for
// byte otherwise. Texts are UTF-8; tokens are separated by blanks and may be enclosed in double
// quotes.
//
// An absolute pattern or one that climbs with ".." is refused, so an archive holds only what lies
// below the current folder; so is a selected file or folder whose name holds a backslash, which
// other extractors take for a separator. Entry names are written in UTF-8 with the format's UTF-8
// flag, whatever the locale. The archive is written whole or not at all: a pattern that selects
// nothing, an unreadable file or a write failure leaves any earlier archive of that name as it
// was. The output buffer receives one line per entry written, or the reason for a refusal,
// NUL-terminated and cut to its size.
#pragma once

#include <cstdint>

extern "C" {

enum {
    ZIP_OK = 0,
    ZIP_ERROR_COMMAND = 0x8001, // the command line cannot be understood
    ZIP_ERROR_NOTHING = 0x8002, // the patterns select no file
    ZIP_ERROR_READ = 0x8003,    // a selected file could not be read
    ZIP_ERROR_WRITE = 0x8004,   // the archive could not be written
};

// `ownerWindow` is the caller's window handle, unused here. Returns ZIP_OK or an error above.
int Zip(void* ownerWindow, const char* commandLine, char* output, uint32_t outputSize);

} // extern "C"
