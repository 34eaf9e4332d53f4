// Partsrec, the parts record library: parts layouts, definitions, plan symbols and 3D data of the
// 3D scene as record buffers for the floor-plan program, and the answers to its 3D-information
// requests (libpartsrec.so, "Partsrec.dll").
//
// The main program drives the process-wide recorder and responder through the flat functions
// below, all on its user-interface thread; a peer builds requests and reads the answers with
// CTRZ3DInfoRequester. The engine is the host's own libkx3d.so, bound by ordinal where its
// ordinal table has the role and by name otherwise.
//
// A buffer handed out by a GetRecordData belongs to its caller until it goes back to the
// matching ReleaseRecordData; the library keeps the list of the buffers it handed out, so a
// release of anything else, or a second release, is refused (-999) instead of freeing it.
#pragma once

#include "partsrec/records.h"

class PARTSREC_API CTRZRecorder {
public:
    CTRZRecorder();
    virtual ~CTRZRecorder();
    int32_t BeginRecord();
    int32_t EndRecord();
    int32_t AddPartsInfo(int32_t partsIdx);
    int32_t DeletePartsInfo(int32_t partsIdx);
    int32_t GetRecordData(uint8_t*& buffer);
    int32_t ReleaseRecordData(uint8_t* buffer);

private:
    CTRZPartsInfoList m_list;
};

class PARTSREC_API CTRZ3DInfoRequester {
public:
    CTRZ3DInfoRequester();
    virtual ~CTRZ3DInfoRequester();
    int32_t BeginRecord();
    int32_t AddRequestPartsDefine(int32_t partsIdx);
    int32_t AddRequestParts3DData(int32_t partsIdx);
    int32_t AddRequestPartsLayout(int32_t partsIdx, int32_t nwid);
    int32_t AddRequestPartsSymbol(int32_t partsIdx, int32_t nwid, int32_t reserved,
                                  int32_t source, int32_t paramA, int32_t paramB);
    int32_t EndRecord();
    int32_t GetRecordData(uint8_t*& buffer);
    void ReleaseRecordData(uint8_t* buffer);
    // 0, or TRZ_ERR_DAMAGED (the response list empty) for a damaged buffer; -999 for null.
    int32_t ParseResponseData(const uint8_t* buffer);
    // The first record matching the info type and object id (negative: any); 0 when one was
    // handed out (the caller deletes it), -2 otherwise.
    int32_t GetPartsInfo(CTRZPartsInfo*& record, int32_t infoType, int32_t nwid);

private:
    CTRZ3DInfoReqList m_requests;
    CTRZ3DInfoResList m_responses;
};

extern "C" {
// The recorder: layout records of parts that changed.
PARTSREC_API void* TRZRecorder_Init();
PARTSREC_API int32_t TRZRecorder_Term();
PARTSREC_API int32_t TRZRecorder_BeginRecord();
PARTSREC_API int32_t TRZRecorder_EndRecord();
PARTSREC_API int32_t TRZRecorder_AddPartsInfo(int32_t partsIdx);
PARTSREC_API int32_t TRZRecorder_DeletePartsInfo(int32_t partsIdx);
PARTSREC_API int32_t TRZRecorder_GetRecordData(uint8_t*& buffer);
PARTSREC_API int32_t TRZRecorder_ReleaseRecordData(uint8_t* buffer);

// The responder: parses a request buffer, answers it from the engine, writes the responses.
PARTSREC_API void* TRZ3DInfoResponder_Init();
PARTSREC_API int32_t TRZ3DInfoResponder_Term();
PARTSREC_API int32_t TRZ3DInfoResponder_BeginRecord();
PARTSREC_API int32_t TRZ3DInfoResponder_EndRecord();
// `variable` holds the request buffer's address. 0; -1 for null; TRZ_ERR_DAMAGED (the request
// list empty) for a damaged buffer; -990 without a responder.
PARTSREC_API int32_t TRZ3DInfoResponder_ParseRequestData(uint8_t* const* variable);
PARTSREC_API int32_t TRZ3DInfoResponder_ResponseProcessing();
PARTSREC_API int32_t TRZ3DInfoResponder_GetRecordData(uint8_t** variable);
// A response buffer, or the address of a variable that holds one.
PARTSREC_API int32_t TRZ3DInfoResponder_ReleaseRecordData(void* bufferOrVariable);
}
