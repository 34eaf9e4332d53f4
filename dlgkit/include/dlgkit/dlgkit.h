// Dlgkit ("Dlgkit.dll"): the common dialogs of the suite behind twelve plain exported functions,
// bound by name or by ordinal (1 to 12, the numbers below). Each runs one modal dialog on the
// caller's user-interface thread and returns when it closes.
//
// Texts are UTF-8. Every out buffer is followed by its capacity in bytes and is never written
// past it: a path that does not fit is not written (the buffer becomes empty) and the call
// answers 0. Results: 1 confirmed (a path written where the call has an out buffer), 0 cancelled
// or refused. A null or empty optional text takes its default.
#pragma once

#include <cstdint>

#define DLGKIT_API extern "C" __attribute__((visibility("default")))

// 1, 2: the about box. code must be exactly three characters; iconKind 0, 1 or 2.
DLGKIT_API int32_t CasarelAboutDialog(const char* graphicsLibrary);
DLGKIT_API int32_t CasarelAboutDialogEx(const char* graphicsLibrary, const char* registryKey,
                                        const char* productCode, const char* title,
                                        int32_t iconKind);
// 3, 4: the model open dialog (the system file dialog, else the own one).
DLGKIT_API int32_t CasarelOpenDialog(char* path, int32_t capacity, const char* folder);
DLGKIT_API int32_t CasarelOpenDialogEx(char* path, int32_t capacity, const char* folder,
                                       const char* registryKey);
// 5, 6: the own open dialog with a title (default "開く"); its registry key is not used.
DLGKIT_API int32_t CasarelOpenTDialog(char* path, int32_t capacity, const char* folder,
                                      const char* title);
DLGKIT_API int32_t CasarelOpenTDialogEx(char* path, int32_t capacity, const char* folder,
                                        const char* title, const char* registryKey);
// 7 to 10: moves (copy 0) or copies a part file into another category of the parts library; the
// titled forms also move its left/right partner.
DLGKIT_API int32_t CasarelPartsMoveDialog(int32_t copy, const char* source, char* path,
                                          int32_t capacity);
DLGKIT_API int32_t CasarelPartsMoveDialogEx(int32_t copy, const char* source, char* path,
                                            int32_t capacity, const char* registryKey);
DLGKIT_API int32_t CasarelPartsMoveTDialog(int32_t copy, const char* source, char* path,
                                           int32_t capacity, const char* title);
DLGKIT_API int32_t CasarelPartsMoveTDialogEx(int32_t copy, const char* source, char* path,
                                             int32_t capacity, const char* title,
                                             const char* registryKey);
// 11: moves or copies a room-set file into a sibling category.
DLGKIT_API int32_t CasarelRoomSetMoveTDialogEx(int32_t copy, const char* source,
                                               const char* title);
// 12: the sample floor-plan dialog; folder is the root of its folder search.
DLGKIT_API int32_t CasarelSampleVidiviDialogEx(char* path, int32_t capacity, const char* folder,
                                               const char* registryKey);
