// The LHA archive library's stand-in: libunlha32.so ("UNLHA32.dll"), shared by every caller.
//
// Unlha runs one command line of the archive library's command language; the extract command
// "e" and the add command "a" are carried out. "e": every member the patterns select goes into
// the destination folder under its own file name (folders inside the archive are not kept, as
// "e" does). "a ARCHIVE FILE...": a new archive (".lzh" appended to a name without an
// extension) holding the files under their file names, packed with "-lh5-" (stored as "-lh0-"
// where packing would not make a file smaller) with level-2 headers, written whole or not at all. Texts are UTF-8; member names inside archives are in CP932, as
// the format's other tools write and read them (a level-2 code-page header naming another page is
// followed; a name CP932 cannot hold is written in UTF-8 under such a header). Tokens are separated by blanks and may be
// enclosed in double quotes:
//
//     e -n -y "/home/a/parts.lzh" "/home/a/parts\" *.*
//
// The switches -n and -n1 (no progress display), -y (no questions) and the -j group of an
// extraction's questions and checks (as in "e ARCHIVE FOLDER\ -jyco0 -n1") are taken before or
// after the operands; they change nothing here, as nothing is ever shown or asked. The switch -s
// (anywhere too) leaves out the members that would land
// outside the destination or are no plain files (each named in the output) and extracts the
// others, instead of refusing the archive. The first operand is the archive, an operand ending in "\" or
// "/" is the destination (the current folder without one), the rest are member patterns ("*.*"
// and "*" select every member; others are shell patterns on the file name).
//
// Every member is checked before anything is written: a name that is absolute (a leading "/" or
// "\", or a drive letter) or that holds a ".." component (with either separator), a member that is
// neither a file nor a folder, a bad header or data CRC, an unknown method or a cut archive
// refuses the whole archive and nothing is written. Files are written whole or not at all.
//
// Compressed data can expand without end, so a member's data that runs past the original size
// its header gives refuses the archive (UNLHA_ERROR_ARCHIVE), and the headers' sizes are bounded
// before any data is read: all members together at most 1 GiB (four times the 256 MiB the
// catalogue downloads for one part's archive), and the files extracted never so large that less
// than 64 MiB would stay free on the destination's disk. Either refuses the archive with
// UNLHA_ERROR_WRITE, the output giving the figures; UnlhaCheckArchive answers 0 for an archive
// over the 1 GiB. The variable TL_UNLHA_EXTRACT_LIMIT (bytes) can only lower that limit and
// TL_UNLHA_FREE_MARGIN (bytes) only raise the margin.
//
// The output buffer receives one line per file extracted, or the reason for a refusal,
// NUL-terminated and cut to its size.
#pragma once

#include <cstdint>

extern "C" {

enum {
    UNLHA_OK = 0,
    UNLHA_ERROR_COMMAND = 0x8001, // the command line cannot be understood
    UNLHA_ERROR_ARCHIVE = 0x8002, // missing, not LHA, cut, bad CRC or unknown method
    UNLHA_ERROR_UNSAFE_NAME = 0x8003, // a member would land outside the destination
    UNLHA_ERROR_WRITE = 0x8004, // the destination folder or a file could not be written
};

// The command entry (ordinal 1). `ownerWindow` is the caller's window handle, unused here.
// Returns UNLHA_OK or one of the errors above.
int Unlha(void* ownerWindow, const char* commandLine, char* output, uint32_t outputSize);

// The mode bit of UnlhaCheckArchive for callers that extract with -s: names that would land
// outside are not held against the archive (their members are passed over unread).
enum { UNLHA_CHECK_SKIP_UNSAFE = 0x8000 };

// True (1) when `archivePath` is an LHA archive whose every header, name and data CRC is sound;
// `mode` is accepted for the callers' sake, every check is always made (names aside with
// UNLHA_CHECK_SKIP_UNSAFE).
int UnlhaCheckArchive(const char* archivePath, int mode);

} // extern "C"
