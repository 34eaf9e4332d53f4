// kinwiz ("Kinwiz.dll"): the family preference wizard. It keeps the household's persons (a name
// and up to three interior styles each) and the style filters (a name and up to three words) in
// "family.ini" of the common data folder (HKLM product key, "Directories", "CommonDataDir"; else
// $XDG_DATA_HOME/vardello/kinwiz/), the file the catalogue client also reads:
//
//   [Family.N]       Name=, StyleNum=, Style=a,b,c       N = 0, 1, ... without gaps
//   [FamilyStyle.N]  Name=, WordNum=, Word=a,b,c
//
// Texts are UTF-8, NUL-terminated and cut to the buffer without splitting a character. Loaded at
// run time by name; every export catches everything.
#pragma once

#include <cstdint>

#if defined(KINWIZ_BUILD)
#define KINWIZ_API extern "C" __attribute__((visibility("default")))
#else
#define KINWIZ_API extern "C"
#endif

inline constexpr int32_t kKinwizNameBytes = 512;
inline constexpr int32_t kKinwizItemBytes = 32;
inline constexpr int32_t kKinwizItems = 3;

// The number of registered persons.
KINWIZ_API int32_t Kinwiz_GetSize();
// Person `index`: its name into `name` (512 bytes), its style count into `count` and up to three
// styles into s1..s3 (32 bytes each). 0 for an index out of range (the buffers stay untouched).
KINWIZ_API int32_t Kinwiz_GetAt(int32_t index, char* name, int32_t* count, char* s1, char* s2,
                                char* s3);
KINWIZ_API int32_t FamilyStyle_GetSize();
KINWIZ_API int32_t FamilyStyle_GetAt(int32_t index, char* name, int32_t* count, char* w1,
                                     char* w2, char* w3);
// Mode 1: the modal "add one person" page; 1 when a person was registered, 0 when cancelled.
// Mode 0: the modal page that changes and deletes persons; 1 when one was changed or deleted.
// Other modes: 0.
KINWIZ_API int32_t KinwizDialog(int32_t mode);

// The store the library reads and writes (for the tests and the tools that seed it).
KINWIZ_API const char* Kinwiz_StorePath();
