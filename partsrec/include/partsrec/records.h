// Partsrec's record classes: parts records (layout, definition, plan symbol, 3D data), the
// 3D-information requests and responses, and the three lists that travel as a record buffer.
//
// Record buffer: int32 total length (counting itself), then one list stream: int32 item count,
// then per item an int32 tag (the item's type field) and the item's own stream. Everything is
// little-endian and packed; strings are length-prefixed CP932 bytes (the archive string form),
// maps a count and key/value strings. Texts are UTF-8 in memory.
//
// Records are created on the heap and deleted through their virtual destructor; a list, a
// response or a symbol record deletes what it owns.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#define PARTSREC_API __attribute__((visibility("default")))

class CTRZArchive; // the library's byte stream, opaque to callers

// Info types of parts records.
inline constexpr int32_t TRZ_INFO_LAYOUT = 1, TRZ_INFO_DEFINE = 2, TRZ_INFO_SYMBOL = 3,
                         TRZ_INFO_3DDATA = 4;
// Request and response kinds.
inline constexpr int32_t TRZ_REQ_DEFINE = 1, TRZ_REQ_SYMBOL = 2, TRZ_REQ_3DDATA = 3,
                         TRZ_REQ_LAYOUT = 4;
// The library's return codes besides the small ones each operation names.
inline constexpr int32_t TRZ_OK = 0;
inline constexpr int32_t TRZ_ERR_NO_OBJECT = -990; // no process-wide recorder or responder
inline constexpr int32_t TRZ_ERR_BAD_ARG = -999;   // null buffer, unknown kind, save failure
inline constexpr int32_t TRZ_ERR_DAMAGED = -998;   // a buffer that overruns or holds a wrong tag

class PARTSREC_API CTRZPartsInfo {
public:
    CTRZPartsInfo();
    virtual const char* GetRuntimeClass() const;
    virtual ~CTRZPartsInfo();
    virtual void Serialize(CTRZArchive& ar);

    int32_t GetPartsIdx() const { return m_partsIdx; }
    int32_t GetPartsNWID() const { return m_nwid; }
    int32_t GetInfoType() const { return m_type; }
    void SetPartsIdx(int32_t v) { m_partsIdx = v; }
    void SetPartsNWID(int32_t v) { m_nwid = v; }
    void SetInfoType(int32_t v) { m_type = v; }

protected:
    int32_t m_partsIdx = -1;
    int32_t m_nwid = 0;
    int32_t m_type = 0;
};

// A string map (the catalogue attributes of a layout record).
class PARTSREC_API CTRZPartsAttribute {
public:
    CTRZPartsAttribute();
    virtual const char* GetRuntimeClass() const;
    virtual ~CTRZPartsAttribute();
    virtual void Serialize(CTRZArchive& ar);

    void SetAttribute(const std::string& key, const std::string& value);
    std::string GetAttribute(const std::string& key) const;
    // Copies at most capacity - 1 bytes (never splitting a character) and terminates the buffer.
    void GetAttribute(const std::string& key, char* buffer, int32_t capacity) const;
    int32_t GetCount() const { return (int32_t)m_map.size(); }
    const std::map<std::string, std::string>& Entries() const { return m_map; }

private:
    std::map<std::string, std::string> m_map;
};

class PARTSREC_API CTRZPartsLayout : public CTRZPartsInfo {
public:
    CTRZPartsLayout();
    const char* GetRuntimeClass() const override;
    ~CTRZPartsLayout() override;
    void Serialize(CTRZArchive& ar) override;

    int32_t GetPosition(float& x, float& y, float& z) const;
    void GetPositionZfromGL(float& z) const;
    int32_t GetScale(float& x, float& y, float& z) const;
    int32_t GetRotate(float& x, float& y, float& z) const;
    int32_t GetBoundaryLow(float& x, float& y, float& z) const;
    int32_t GetBoundaryHigh(float& x, float& y, float& z) const;
    std::string GetPartsName() const { return m_name; }
    int32_t GetLayer(int32_t& layer) const;
    int32_t GetFloor(int32_t& floor) const;
    bool IsRoof() const { return m_roof; }
    CTRZPartsAttribute* GetAttribute() { return &m_attribute; }

    void SetPosition(float x, float y, float z);
    void SetPositionZfromGL(float z) { m_baseHeight = z; }
    void SetScale(float x, float y, float z);
    void SetRotate(float x, float y, float z);
    void SetBoundaryLow(float x, float y, float z);
    void SetBoundaryHigh(float x, float y, float z);
    void SetPartsName(const std::string& name) { m_name = name; }
    void SetLayer(int32_t layer) { m_layer = layer; }
    void SetFloor(int32_t floor) { m_floor = floor; }
    void SetRoof(bool roof) { m_roof = roof; }

private:
    float m_pos[3] = {0, 0, 0};
    float m_baseHeight = 0;
    float m_scale[3] = {0, 0, 0};
    float m_rotate[3] = {0, 0, 0};
    float m_low[3] = {0, 0, 0};
    float m_high[3] = {0, 0, 0};
    std::string m_name;
    int32_t m_layer = 0;
    int32_t m_floor = 0;
    bool m_roof = false;
    CTRZPartsAttribute m_attribute;
};

// One data block of a definition record.
struct KUKAKU_DATA {
    int32_t size = 0;
    std::vector<uint8_t> bytes;
};

class PARTSREC_API CTRZPartsDefine : public CTRZPartsInfo {
public:
    CTRZPartsDefine();
    explicit CTRZPartsDefine(int32_t partsIdx);
    const char* GetRuntimeClass() const override;
    ~CTRZPartsDefine() override;
    void Serialize(CTRZArchive& ar) override;

    uint8_t* AllocDataBuff(uint16_t key, int32_t size);
    void SetData(uint16_t key, int32_t size, const void* bytes);
    int32_t GetData(uint16_t key, const uint8_t*& bytes) const;
    void RemoveAllPartsData();
    int32_t GetCount() const { return (int32_t)m_data.size(); }

private:
    std::map<uint16_t, KUKAKU_DATA> m_data;
};

// One element of a plan symbol: kind, byte count and the bytes.
class PARTSREC_API CTRZSymbolObj {
public:
    CTRZSymbolObj();
    CTRZSymbolObj(int32_t kind, int32_t size, const void* bytes);
    virtual const char* GetRuntimeClass() const;
    virtual ~CTRZSymbolObj();
    virtual void Serialize(CTRZArchive& ar);

    uint8_t* AllocDataBuff(int32_t size);
    void SetData(int32_t size, const void* bytes);
    int32_t GetKind() const { return m_kind; }
    void SetKind(int32_t kind) { m_kind = kind; }
    int32_t GetSize() const { return m_size; }
    const uint8_t* GetData() const { return m_size > 0 ? m_data.data() : nullptr; }

private:
    int32_t m_kind = 0;
    int32_t m_size = 0;
    std::vector<uint8_t> m_data;
};

class PARTSREC_API CTRZPartsSymbol : public CTRZPartsInfo {
public:
    CTRZPartsSymbol();
    explicit CTRZPartsSymbol(int32_t partsIdx);
    const char* GetRuntimeClass() const override;
    ~CTRZPartsSymbol() override;
    void Serialize(CTRZArchive& ar) override;

    int32_t AddSymbol(CTRZSymbolObj* obj);
    int32_t GetSize() const { return (int32_t)m_symbols.size(); }
    CTRZSymbolObj* GetAt(int32_t i) const { return m_symbols[i]; }
    void RemoveAllSymbol();
    void ReleaseAllSymbol() { m_symbols.clear(); }
    bool IsWireFrame() const { return m_wireFrame == 1; }
    void SetWireFrame(int32_t flag) { m_wireFrame = flag; }
    void GetSymbolBound(double& xMin, double& yMin, double& xMax, double& yMax) const;
    void SetSymbolBound(double xMin, double yMin, double xMax, double yMax);

private:
    std::vector<CTRZSymbolObj*> m_symbols;
    int32_t m_wireFrame = 0;
    double m_bound[4] = {0, 0, 0, 0};
};

class PARTSREC_API CTRZParts3DData : public CTRZPartsInfo {
public:
    CTRZParts3DData();
    explicit CTRZParts3DData(int32_t partsIdx);
    const char* GetRuntimeClass() const override;
    ~CTRZParts3DData() override;
    void Serialize(CTRZArchive& ar) override;

    uint8_t* AllocDataBuff(int32_t size);
    void SetData(int32_t size, const void* bytes);
    int32_t GetData(const uint8_t*& bytes) const;

private:
    int32_t m_size = 0;
    std::vector<uint8_t> m_data;
};

// Requests: the header, and for symbols four more fields.
class PARTSREC_API CTRZ3DInfoReq {
public:
    CTRZ3DInfoReq();
    CTRZ3DInfoReq(int32_t partsIdx, int32_t nwid, int32_t kind);
    virtual const char* GetRuntimeClass() const;
    virtual ~CTRZ3DInfoReq();
    virtual void Serialize(CTRZArchive& ar);

    int32_t GetPartsIdx() const { return m_partsIdx; }
    int32_t GetPartsNWID() const { return m_nwid; }
    int32_t GetInfoType() const { return m_type; }

protected:
    int32_t m_partsIdx = -1;
    int32_t m_nwid = 0;
    int32_t m_type = 0;
};

class PARTSREC_API CTRZ3DInfoReqDefine : public CTRZ3DInfoReq {
public:
    CTRZ3DInfoReqDefine();
    explicit CTRZ3DInfoReqDefine(int32_t partsIdx);
    const char* GetRuntimeClass() const override;
    ~CTRZ3DInfoReqDefine() override;
};

class PARTSREC_API CTRZ3DInfoReqSymbol : public CTRZ3DInfoReq {
public:
    CTRZ3DInfoReqSymbol();
    CTRZ3DInfoReqSymbol(int32_t partsIdx, int32_t nwid, int32_t reserved, int32_t source,
                        int32_t paramA, int32_t paramB);
    const char* GetRuntimeClass() const override;
    ~CTRZ3DInfoReqSymbol() override;
    void Serialize(CTRZArchive& ar) override;

    int32_t GetReserved() const { return m_reserved; }
    int32_t GetSymbolSource() const { return m_source; }
    int32_t GetParamA() const { return m_paramA; }
    int32_t GetParamB() const { return m_paramB; }

private:
    int32_t m_reserved = 0, m_source = 0, m_paramA = 0, m_paramB = 0;
};

class PARTSREC_API CTRZ3DInfoReq3DData : public CTRZ3DInfoReq {
public:
    CTRZ3DInfoReq3DData();
    explicit CTRZ3DInfoReq3DData(int32_t partsIdx);
    const char* GetRuntimeClass() const override;
    ~CTRZ3DInfoReq3DData() override;
};

class PARTSREC_API CTRZ3DInfoReqLayout : public CTRZ3DInfoReq {
public:
    CTRZ3DInfoReqLayout();
    CTRZ3DInfoReqLayout(int32_t partsIdx, int32_t nwid);
    const char* GetRuntimeClass() const override;
    ~CTRZ3DInfoReqLayout() override;
};

// Responses: the header followed by the parts record they own.
class PARTSREC_API CTRZ3DInfoRes {
public:
    CTRZ3DInfoRes();
    CTRZ3DInfoRes(int32_t partsIdx, int32_t nwid, int32_t kind);
    virtual const char* GetRuntimeClass() const;
    virtual ~CTRZ3DInfoRes();
    virtual void Serialize(CTRZArchive& ar);
    // The record (the response keeps it), and the record handed over (the caller owns it).
    virtual CTRZPartsInfo* GetPartsInfo();
    virtual CTRZPartsInfo* DetachPartsInfo();

    int32_t GetPartsIdx() const { return m_partsIdx; }
    int32_t GetPartsNWID() const { return m_nwid; }
    int32_t GetInfoType() const { return m_type; }

protected:
    // Reads the header, then a fresh record of the response's kind.
    void SerializeWith(CTRZArchive& ar, CTRZPartsInfo*& record, CTRZPartsInfo* (*make)());

    int32_t m_partsIdx = -1;
    int32_t m_nwid = 0;
    int32_t m_type = 0;
};

class PARTSREC_API CTRZ3DInfoResDefine : public CTRZ3DInfoRes {
public:
    CTRZ3DInfoResDefine();
    CTRZ3DInfoResDefine(int32_t requestedIdx, CTRZPartsDefine* record);
    const char* GetRuntimeClass() const override;
    ~CTRZ3DInfoResDefine() override;
    void Serialize(CTRZArchive& ar) override;
    CTRZPartsInfo* GetPartsInfo() override;
    CTRZPartsInfo* DetachPartsInfo() override;

private:
    CTRZPartsInfo* m_record = nullptr;
};

class PARTSREC_API CTRZ3DInfoResSymbol : public CTRZ3DInfoRes {
public:
    CTRZ3DInfoResSymbol();
    CTRZ3DInfoResSymbol(int32_t partsIdx, int32_t nwid, int32_t reserved, int32_t source,
                        int32_t paramA, int32_t paramB);
    const char* GetRuntimeClass() const override;
    ~CTRZ3DInfoResSymbol() override;
    void Serialize(CTRZArchive& ar) override;
    CTRZPartsInfo* GetPartsInfo() override;
    CTRZPartsInfo* DetachPartsInfo() override;
    void SetRecord(CTRZPartsSymbol* record);

    // What the request asked with, kept beside the answer.
    int32_t GetReserved() const { return m_reserved; }
    int32_t GetSymbolSource() const { return m_source; }
    int32_t GetParamA() const { return m_paramA; }
    int32_t GetParamB() const { return m_paramB; }

private:
    CTRZPartsInfo* m_record = nullptr;
    int32_t m_reserved = 0, m_source = 0, m_paramA = 0, m_paramB = 0;
};

class PARTSREC_API CTRZ3DInfoRes3DData : public CTRZ3DInfoRes {
public:
    CTRZ3DInfoRes3DData();
    CTRZ3DInfoRes3DData(int32_t partsIdx, CTRZParts3DData* record);
    const char* GetRuntimeClass() const override;
    ~CTRZ3DInfoRes3DData() override;
    void Serialize(CTRZArchive& ar) override;
    CTRZPartsInfo* GetPartsInfo() override;
    CTRZPartsInfo* DetachPartsInfo() override;

private:
    CTRZPartsInfo* m_record = nullptr;
};

class PARTSREC_API CTRZ3DInfoResLayout : public CTRZ3DInfoRes {
public:
    CTRZ3DInfoResLayout();
    CTRZ3DInfoResLayout(int32_t partsIdx, int32_t nwid, CTRZPartsLayout* record);
    const char* GetRuntimeClass() const override;
    ~CTRZ3DInfoResLayout() override;
    void Serialize(CTRZArchive& ar) override;
    CTRZPartsInfo* GetPartsInfo() override;
    CTRZPartsInfo* DetachPartsInfo() override;

private:
    CTRZPartsInfo* m_record = nullptr;
};

// The three lists. Each owns its items; RemoveAll deletes them.
#define TRZ_LIST_MEMBERS(List, Item)                                                              \
public:                                                                                            \
    List();                                                                                        \
    List(const List&) = delete;                                                                    \
    List& operator=(const List&) = delete;                                                         \
    virtual ~List();                                                                               \
    void RemoveAll() {                                                                             \
        for (Item* i : m_items)                                                                    \
            delete i;                                                                              \
        m_items.clear();                                                                           \
    }                                                                                              \
    void AddTail(Item* i) { m_items.push_back(i); }                                                \
    int32_t GetCount() const { return (int32_t)m_items.size(); }                                   \
    Item* GetAt(int32_t i) const { return m_items[i]; }                                            \
    /* Takes item i out of the list without deleting it. */                                        \
    Item* RemoveAt(int32_t i) {                                                                    \
        Item* it = m_items[i];                                                                     \
        m_items.erase(m_items.begin() + i);                                                        \
        return it;                                                                                 \
    }                                                                                              \
    bool IsEmpty() const { return m_items.empty(); }                                               \
                                                                                                   \
private:                                                                                           \
    std::vector<Item*> m_items;

class PARTSREC_API CTRZPartsInfoList {
    TRZ_LIST_MEMBERS(CTRZPartsInfoList, CTRZPartsInfo)
};
class PARTSREC_API CTRZ3DInfoReqList {
    TRZ_LIST_MEMBERS(CTRZ3DInfoReqList, CTRZ3DInfoReq)
};
class PARTSREC_API CTRZ3DInfoResList {
    TRZ_LIST_MEMBERS(CTRZ3DInfoResList, CTRZ3DInfoRes)
};

// Serialises a list into a new buffer (malloc; freed by the matching ReleaseRecordData) and
// returns the total length; the buffer is null when it cannot be allocated.
PARTSREC_API int32_t WriteRecordBuffer(const CTRZPartsInfoList& list, uint8_t*& buffer);
PARTSREC_API int32_t WriteRecordBuffer(const CTRZ3DInfoReqList& list, uint8_t*& buffer);
PARTSREC_API int32_t WriteRecordBuffer(const CTRZ3DInfoResList& list, uint8_t*& buffer);
// Empties the list, then fills it from the buffer. `available` bounds what is read besides the
// buffer's own length (pass the byte count received; -1 trusts the length word). 0, or
// TRZ_ERR_DAMAGED with an empty list when the buffer overruns or holds a tag the list refuses.
PARTSREC_API int32_t ReadRecordBuffer(const uint8_t* buffer, CTRZPartsInfoList& list,
                                      int64_t available = -1);
PARTSREC_API int32_t ReadRecordBuffer(const uint8_t* buffer, CTRZ3DInfoReqList& list,
                                      int64_t available = -1);
PARTSREC_API int32_t ReadRecordBuffer(const uint8_t* buffer, CTRZ3DInfoResList& list,
                                      int64_t available = -1);
