// Automation objects between the suite's programs: a program registers a running object under
// a class id and a display name, another finds it through the running-object table and calls
// its members by number with typed variants, by-reference arguments coming back filled.
//
// - Classes are registered in the registry as HKEY_CLASSES_ROOT\<ProgID>\CLSID (default value).
// - The running-object table is a folder of entries in the user's runtime folder, one per
//   running object (class id, display name, message-layer endpoint); an entry whose process or
//   endpoint is gone is dropped when the table is read.
// - A call is one Send() on the message layer; the object's handler runs on its owner's thread.
#pragma once

#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform::automation {

// Variant types (values as the automation interface numbers them).
enum VarType : uint16_t {
    VT_EMPTY = 0,
    VT_I2 = 2,
    VT_I4 = 3,
    VT_R8 = 5,
    VT_BSTR = 8,
    VT_UI1 = 17,
    VT_UI2 = 18,
    VT_UI4 = 19,
    VT_ARRAY = 0x2000,
    VT_BYREF = 0x4000,
};

// Invoke flags.
constexpr int DISPATCH_METHOD = 1;
constexpr int DISPATCH_PROPERTYGET = 2;
constexpr int DISPATCH_PROPERTYPUT = 4;

// Results.
constexpr int32_t S_OK = 0;
constexpr int32_t DISP_E_MEMBERNOTFOUND = int32_t(0x80020003);
constexpr int32_t DISP_E_TYPEMISMATCH = int32_t(0x80020005);
constexpr int32_t DISP_E_BADPARAMCOUNT = int32_t(0x8002000E);
constexpr int32_t REGDB_E_CLASSNOTREG = int32_t(0x80040154);
constexpr int32_t MK_E_UNAVAILABLE = int32_t(0x800401E3);
constexpr int32_t RPC_E_DISCONNECTED = int32_t(0x80010108);

// One value: integers of the small types in `integer`, doubles in `real`, text in `text`, an
// array of doubles (VT_ARRAY | VT_R8) in `reals`. VT_BYREF marks an argument the callee fills.
struct Variant {
    uint16_t vt = VT_EMPTY;
    int64_t integer = 0;
    double real = 0;
    std::string text;
    std::vector<double> reals;

    static Variant I2(int16_t v) { return Make(VT_I2, v); }
    static Variant I4(int32_t v) { return Make(VT_I4, v); }
    static Variant UI1(uint8_t v) { return Make(VT_UI1, v); }
    static Variant UI2(uint16_t v) { return Make(VT_UI2, v); }
    static Variant UI4(uint32_t v) { return Make(VT_UI4, v); }
    static Variant Bstr(std::string s);
    static Variant Reals(std::vector<double> v);
    static Variant ByRef(uint16_t type);

    uint16_t BaseType() const { return vt & ~VT_BYREF; }
    bool IsByRef() const { return (vt & VT_BYREF) != 0; }

private:
    static Variant Make(uint16_t vt, int64_t v);
};

// The class id registered for a programmatic identifier; REGDB_E_CLASSNOTREG when none.
int32_t CLSIDFromProgID(const std::string& progId, std::string& clsid);

struct RunningEntry {
    std::string clsid, displayName, endpoint;
    int64_t pid = 0;
};
// The live entries of the running-object table, oldest first.
std::vector<RunningEntry> RunningObjects();

// A client's reference to a running object.
class Dispatch {
public:
    // The newest running object of the class; MK_E_UNAVAILABLE when none runs.
    static int32_t GetActiveObject(const std::string& clsid, Dispatch& out);

    bool IsValid() const { return !endpoint_.isEmpty(); }
    void Release() { endpoint_.clear(); }
    // Calls a member. By-reference arguments come back in `args`; `result` may be null.
    // RPC_E_DISCONNECTED when the object is gone.
    int32_t Invoke(int32_t member, int flags, std::vector<Variant>& args,
                   Variant* result = nullptr) const;

private:
    QString endpoint_;
};

// The server side: the object is reachable while this lives. The handler gets the arguments
// (by-reference ones to fill) and returns a result code.
class RunningObject : public QObject {
public:
    using Handler =
        std::function<int32_t(int32_t member, int flags, std::vector<Variant>& args, Variant& result)>;

    RunningObject(std::string clsid, std::string displayName, Handler handler,
                  QObject* parent = nullptr);
    ~RunningObject() override;
    // Listens and enters the table; false when it cannot.
    bool Register();

    struct Impl;

private:
    std::unique_ptr<Impl> d;
};

} // namespace platform::automation
