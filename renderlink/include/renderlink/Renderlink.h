// Renderlink ("Renderlink.dll", librenderlink.so): the account library of the online rendering
// service. It logs the user in, issues a job id before each render, reports the end of each job,
// tells the points of the account and what a render costs, and keeps the service's connection
// settings. Callers load it at run time and bind the fifteen exports by name; tl_ordinal_table
// gives their ordinals. Texts are UTF-8; text-out buffers belong to the caller (job ids and
// points take at least 128 bytes, messages 1,024).
#pragma once

#include <cstdint>

#define PRSMR_EXPORT extern "C" __attribute__((visibility("default")))

PRSMR_EXPORT int32_t PRSMR_GenageteJobID(char* jobId);                               // 1
PRSMR_EXPORT int32_t PRSMR_GetRendrixProxyLoginInfo(int32_t secure, char* user, int32_t userSize,
                                                    char* password, int32_t passwordSize); // 2
PRSMR_EXPORT void PRSMR_Init(const char* product, int32_t option, uint32_t parent);   // 3
PRSMR_EXPORT void PRSMR_InitEx(const char* product, int32_t option, uint32_t parent,
                               const char* path);                                     // 4
PRSMR_EXPORT int32_t PRSMR_LoginMentalRay();                                          // 5
PRSMR_EXPORT int32_t PRSMR_MRAborted(const char* jobId);                              // 6
PRSMR_EXPORT int32_t PRSMR_MRCanceled(const char* jobId);                             // 7
PRSMR_EXPORT int32_t PRSMR_MRCompleted(const char* jobId);                            // 8
PRSMR_EXPORT int32_t PRSMR_MRGenerateJobID(uint32_t pixels, int32_t test, char* jobId); // 9
PRSMR_EXPORT int32_t PRSMR_MRGetZanPoint(uint32_t pixels, char* remaining, char* thisRender,
                                         char* message);                              // 10
PRSMR_EXPORT int32_t PRSMR_MRLogin();                                                 // 11
PRSMR_EXPORT int32_t PRSMR_MRLoginEx(char* loginKey);                                 // 12
PRSMR_EXPORT int32_t PRSMR_MRProxySet();                                              // 13
PRSMR_EXPORT void* PRSMR_SetParent(uint32_t parent);                                  // 14
PRSMR_EXPORT void PRSMR_Terminate();                                                  // 15
