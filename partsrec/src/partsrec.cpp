// The recorder, the responder and the requester, and the flat functions over the two
// process-wide objects. Nothing throws across the flat functions.
#include "partsrec/partsrec.h"

#include "buffers.h"
#include "collector.h"

#include <memory>
#include <new>

namespace {

// Serves two cases: ResponseProcessing returns it when the queue has been worked off, and
// GetPartsInfo when it has no record to give.
constexpr int32_t kNoRequest = -2;

int32_t ReleaseHandedOut(const void* buffer) {
    return partsrec::ReleaseBuffer(buffer) ? TRZ_OK : TRZ_ERR_BAD_ARG;
}

} // namespace

// ---- recorder ----

CTRZRecorder::CTRZRecorder() = default;
CTRZRecorder::~CTRZRecorder() = default;

int32_t CTRZRecorder::BeginRecord() {
    m_list.RemoveAll();
    return TRZ_OK;
}
// Nothing is left to finish here, since the list is turned into bytes only in GetRecordData.
int32_t CTRZRecorder::EndRecord() {
    return TRZ_OK;
}
// The record is filled before the list is touched, so an exception while collecting leaves the old
// entry in place. An entry with the same index is replaced and the new one goes to the end: adding
// 5, 8 and 5 again leaves 8, 5.
int32_t CTRZRecorder::AddPartsInfo(int32_t partsIdx) {
    auto record = std::make_unique<CTRZPartsLayout>();
    CTRZPartsInfoCollector().CollectLayout(partsIdx, 0, *record);
    for (int32_t i = 0; i < m_list.GetCount(); ++i)
        if (m_list.GetAt(i)->GetPartsIdx() == partsIdx) {
            delete m_list.RemoveAt(i);
            // Stopping at the first match is enough because this method keeps at most one entry
            // for an index.
            break;
        }
    m_list.AddTail(record.release());
    return TRZ_OK;
}
// An index that was not recorded gives -3 and changes nothing.
int32_t CTRZRecorder::DeletePartsInfo(int32_t partsIdx) {
    for (int32_t i = 0; i < m_list.GetCount(); ++i)
        if (m_list.GetAt(i)->GetPartsIdx() == partsIdx) {
            delete m_list.RemoveAt(i);
            return TRZ_OK;
        }
    return -3;
}
int32_t CTRZRecorder::GetRecordData(uint8_t*& buffer) {
    return WriteRecordBuffer(m_list, buffer);
}
int32_t CTRZRecorder::ReleaseRecordData(uint8_t* buffer) {
    return ReleaseHandedOut(buffer);
}

// ---- responder ----

namespace {

// Requests and responses are cleared separately: BeginRecord empties the responses,
// ParseRequestData the requests. Several rounds of parsing and processing after one BeginRecord
// therefore gather their answers in a single list.
class CTRZ3DInfoResponder {
public:
    int32_t BeginRecord() {
        m_responses.RemoveAll();
        return TRZ_OK;
    }
    int32_t ParseRequestData(const uint8_t* buffer) {
        m_requests.RemoveAll();
        return ReadRecordBuffer(buffer, m_requests);
    }
    int32_t ResponseProcessing();
    int32_t GetRecordData(uint8_t*& buffer) { return WriteRecordBuffer(m_responses, buffer); }

private:
    int32_t Answer(const CTRZ3DInfoReq& request);

    CTRZ3DInfoReqList m_requests;
    CTRZ3DInfoResList m_responses;
};

// Adds one response when it returns TRZ_OK and none otherwise. Only a symbol request passes on a
// collector failure; the other three types are answered even when the collector reports one.
int32_t CTRZ3DInfoResponder::Answer(const CTRZ3DInfoReq& q) {
    CTRZPartsInfoCollector collector;
    const int32_t p = q.GetPartsIdx();
    switch (q.GetInfoType()) {
    case TRZ_REQ_DEFINE: {
        auto* record = new CTRZPartsDefine(p);
        collector.CollectDefine(p, *record);
        m_responses.AddTail(new CTRZ3DInfoResDefine(p, record));
        return TRZ_OK;
    }
    case TRZ_REQ_SYMBOL: {
        // The unchecked cast relies on ResponseProcessing, which has already tested the object's
        // real type.
        const auto& s = static_cast<const CTRZ3DInfoReqSymbol&>(q);
        auto record = std::make_unique<CTRZPartsSymbol>(p);
        const int32_t rc =
            collector.CollectSymbol(p, s.GetPartsNWID(), s.GetReserved(), s.GetSymbolSource(),
                                    s.GetParamA(), s.GetParamB(), *record);
        // The record is freed on this path, for example with -3 when the id belongs to no part.
        if (rc != 0)
            return rc;
        auto* response = new CTRZ3DInfoResSymbol(p, s.GetPartsNWID(), s.GetReserved(),
                                                 s.GetSymbolSource(), s.GetParamA(), s.GetParamB());
        response->SetRecord(record.release());
        m_responses.AddTail(response);
        return TRZ_OK;
    }
    case TRZ_REQ_3DDATA: {
        auto* record = new CTRZParts3DData(p);
        collector.Collect3DData(p, *record); // a part the engine cannot save goes without data
        m_responses.AddTail(new CTRZ3DInfoRes3DData(p, record));
        return TRZ_OK;
    }
    case TRZ_REQ_LAYOUT: {
        auto* record = new CTRZPartsLayout();
        // A request naming both a part index and an object id fills no record; it is
        // answered with the empty record so that the answers keep the requests' order.
        collector.CollectLayout(p, q.GetPartsNWID(), *record);
        m_responses.AddTail(new CTRZ3DInfoResLayout(p, q.GetPartsNWID(), record));
        return TRZ_OK;
    }
    default:
        return TRZ_ERR_BAD_ARG;
    }
}

// Works from the front of the queue, and the normal end is kNoRequest, not TRZ_OK. On an error the
// failing request is already gone, while the later ones stay queued and the answers made so far
// are kept, so another call goes on with the next request.
int32_t CTRZ3DInfoResponder::ResponseProcessing() {
    while (!m_requests.IsEmpty()) {
        std::unique_ptr<CTRZ3DInfoReq> q(m_requests.RemoveAt(0));
        // A request whose symbol fields did not come with it cannot be a symbol request.
        if (q->GetInfoType() == TRZ_REQ_SYMBOL && !dynamic_cast<CTRZ3DInfoReqSymbol*>(q.get()))
            return TRZ_ERR_BAD_ARG;
        const int32_t rc = Answer(*q);
        if (rc != TRZ_OK)
            return rc;
    }
    return kNoRequest;
}

// Returns the pointer itself by reference, so that Init and Term can replace it.
CTRZRecorder*& Recorder() {
    static CTRZRecorder* r = nullptr;
    return r;
}
CTRZ3DInfoResponder*& Responder() {
    static CTRZ3DInfoResponder* r = nullptr;
    return r;
}

// The flat functions' boundary: nothing gets out but a code.
template <class Fn> int32_t Guard(Fn fn) {
    try {
        return fn();
    } catch (...) {
        return TRZ_ERR_BAD_ARG;
    }
}

} // namespace

// ---- requester ----

CTRZ3DInfoRequester::CTRZ3DInfoRequester() = default;
CTRZ3DInfoRequester::~CTRZ3DInfoRequester() = default;

// Clears the pending requests only; responses parsed earlier can still be fetched.
int32_t CTRZ3DInfoRequester::BeginRecord() {
    m_requests.RemoveAll();
    return TRZ_OK;
}
int32_t CTRZ3DInfoRequester::AddRequestPartsDefine(int32_t partsIdx) {
    // The nothrow form gives null when memory runs out, and the list is then left as it was.
    if (auto* q = new (std::nothrow) CTRZ3DInfoReqDefine(partsIdx))
        m_requests.AddTail(q);
    return TRZ_OK;
}
int32_t CTRZ3DInfoRequester::AddRequestParts3DData(int32_t partsIdx) {
    if (auto* q = new (std::nothrow) CTRZ3DInfoReq3DData(partsIdx))
        m_requests.AddTail(q);
    return TRZ_OK;
}
// Give a nonzero nwid only with a negative partsIdx. The collector refuses the two together and
// the answer comes back with an empty layout.
int32_t CTRZ3DInfoRequester::AddRequestPartsLayout(int32_t partsIdx, int32_t nwid) {
    if (auto* q = new (std::nothrow) CTRZ3DInfoReqLayout(partsIdx, nwid))
        m_requests.AddTail(q);
    return TRZ_OK;
}
// Here nwid matters only when partsIdx is negative, so both may be given. The two parameters are
// used for source 2 alone, and reserved is merely carried back in the response.
int32_t CTRZ3DInfoRequester::AddRequestPartsSymbol(int32_t partsIdx, int32_t nwid,
                                                   int32_t reserved, int32_t source,
                                                   int32_t paramA, int32_t paramB) {
    if (auto* q = new (std::nothrow)
            CTRZ3DInfoReqSymbol(partsIdx, nwid, reserved, source, paramA, paramB))
        m_requests.AddTail(q);
    return TRZ_OK;
}
int32_t CTRZ3DInfoRequester::EndRecord() {
    return TRZ_OK;
}
int32_t CTRZ3DInfoRequester::GetRecordData(uint8_t*& buffer) {
    return WriteRecordBuffer(m_requests, buffer);
}
void CTRZ3DInfoRequester::ReleaseRecordData(uint8_t* buffer) {
    partsrec::ReleaseBuffer(buffer);
}
int32_t CTRZ3DInfoRequester::ParseResponseData(const uint8_t* buffer) {
    if (!buffer) {
        // Old responses are dropped, so a null buffer cannot leave answers of an earlier exchange
        // to be fetched.
        m_responses.RemoveAll();
        return TRZ_ERR_BAD_ARG;
    }
    return ReadRecordBuffer(buffer, m_responses);
}
// Hands out the first response that matches and removes it, so repeated calls go through the
// answers in order. The caller then owns the record. A negative infoType or nwid matches anything,
// while an nwid of 0 is compared like any other id.
int32_t CTRZ3DInfoRequester::GetPartsInfo(CTRZPartsInfo*& record, int32_t infoType,
                                          int32_t nwid) {
    for (int32_t i = 0; i < m_responses.GetCount(); ++i) {
        CTRZ3DInfoRes* res = m_responses.GetAt(i);
        if (nwid >= 0 && res->GetPartsNWID() != nwid)
            continue;
        CTRZPartsInfo* r = res->GetPartsInfo();
        // A response without a record has no type to compare, so it matches only when any type is
        // accepted.
        const bool match = r ? (infoType < 0 || r->GetInfoType() == infoType) : infoType < 0;
        if (!match)
            continue;
        // The record is detached first so that it outlives the response deleted on the next line.
        r = res->DetachPartsInfo();
        delete m_responses.RemoveAt(i);
        // The empty response is gone by now and `record` is unchanged, so this code does not prove
        // that the list is empty.
        if (!r)
            return kNoRequest;
        record = r;
        return TRZ_OK;
    }
    return kNoRequest;
}

// ---- flat functions ----

void* TRZRecorder_Init() {
    // A second Init throws away the earlier recorder with its list. If the allocation fails the
    // pointer is null and the calls that need the object answer TRZ_ERR_NO_OBJECT.
    delete Recorder();
    Recorder() = new (std::nothrow) CTRZRecorder();
    return Recorder();
}
int32_t TRZRecorder_Term() {
    delete Recorder();
    // Cleared so that later calls see no object and a second Term deletes null, which does
    // nothing.
    Recorder() = nullptr;
    return TRZ_OK;
}
int32_t TRZRecorder_BeginRecord() {
    return Recorder() ? Recorder()->BeginRecord() : TRZ_ERR_NO_OBJECT;
}
int32_t TRZRecorder_EndRecord() {
    return Recorder() ? Recorder()->EndRecord() : TRZ_ERR_NO_OBJECT;
}
int32_t TRZRecorder_AddPartsInfo(int32_t partsIdx) {
    return Guard([&] {
        return Recorder() ? Recorder()->AddPartsInfo(partsIdx) : TRZ_ERR_NO_OBJECT;
    });
}
int32_t TRZRecorder_DeletePartsInfo(int32_t partsIdx) {
    return Recorder() ? Recorder()->DeletePartsInfo(partsIdx) : TRZ_ERR_NO_OBJECT;
}
int32_t TRZRecorder_GetRecordData(uint8_t*& buffer) {
    return Guard([&] {
        return Recorder() ? Recorder()->GetRecordData(buffer) : TRZ_ERR_NO_OBJECT;
    });
}
// Needs no recorder, because the list of buffers is separate from it; a buffer can still be
// released after Term.
int32_t TRZRecorder_ReleaseRecordData(uint8_t* buffer) {
    return ReleaseHandedOut(buffer);
}

void* TRZ3DInfoResponder_Init() {
    delete Responder();
    Responder() = new (std::nothrow) CTRZ3DInfoResponder();
    return Responder();
}
int32_t TRZ3DInfoResponder_Term() {
    delete Responder();
    Responder() = nullptr;
    return TRZ_OK;
}
int32_t TRZ3DInfoResponder_BeginRecord() {
    return Responder() ? Responder()->BeginRecord() : TRZ_ERR_NO_OBJECT;
}
int32_t TRZ3DInfoResponder_EndRecord() {
    return Responder() ? TRZ_OK : TRZ_ERR_NO_OBJECT;
}
int32_t TRZ3DInfoResponder_ParseRequestData(uint8_t* const* variable) {
    return Guard([&] {
        if (!Responder())
            return TRZ_ERR_NO_OBJECT;
        if (!variable || !*variable) {
            // Passing null on still empties the request queue, so requests of an earlier parse are
            // not answered by mistake.
            Responder()->ParseRequestData(nullptr);
            return -1;
        }
        return Responder()->ParseRequestData(*variable);
    });
}
int32_t TRZ3DInfoResponder_ResponseProcessing() {
    return Guard([] { return Responder() ? Responder()->ResponseProcessing() : TRZ_ERR_NO_OBJECT; });
}
int32_t TRZ3DInfoResponder_GetRecordData(uint8_t** variable) {
    return Guard([&] {
        if (!Responder())
            return TRZ_ERR_NO_OBJECT;
        uint8_t* buffer = nullptr;
        const int32_t n = Responder()->GetRecordData(buffer);
        // With nowhere to put the address the buffer is released at once, and the caller still
        // gets the result code.
        if (variable)
            *variable = buffer;
        else
            partsrec::ReleaseBuffer(buffer);
        return n;
    });
}
int32_t TRZ3DInfoResponder_ReleaseRecordData(void* arg) {
    if (!arg)
        return TRZ_ERR_BAD_ARG;
    // Which form the caller used is decided by the buffers handed out, never by the bytes at
    // the address: the buffer itself, or a variable that holds one.
    if (partsrec::IsHandedOut(arg))
        return ReleaseHandedOut(arg);
    if (partsrec::WasReleased(arg))
        return TRZ_ERR_BAD_ARG; // a buffer released before: its bytes are no longer ours
    // Reached only for an address in neither list, which must then point to a readable pointer
    // variable. The variable is not changed, so a repeated call finds the old address no longer
    // handed out and is refused.
    uint8_t* held = *static_cast<uint8_t* const*>(arg);
    if (held && partsrec::IsHandedOut(held))
        return ReleaseHandedOut(held);
    return TRZ_ERR_BAD_ARG;
}
