/*
 * Offers the Windows-style registry calls over two SQLite-backed hives, one for the user and one
 * for the machine. A typical call checks its arguments and hands a lambda to Call, which takes the
 * process lock, turns the HKEY into a Handle, checks rights, opens a transaction and runs the
 * lambda on the database. The lambda's status decides between commit and rollback, and a failed
 * statement overrides it. The handle table is shared by the whole process and touched only under
 * the lock. Notices about damaged files wait until the outermost call has released it.
 */
#include "tlos/registry.h"

#include "registry_db.h"
#include "tlos/msgbox.h"

#include <cstring>
#include <mutex>
#include <unistd.h>
#include <unordered_map>
#include <vector>

namespace platform {
namespace {

using regdb::Db;
using regdb::Hive;

// What an open HKEY stands for: a row id in one hive's key table plus the rights asked for at
// opening. It holds no database object, so a key can be deleted while handles to it exist;
// CallLocked looks for that on each call.
struct Handle {
    Hive hive;
    int64_t key;
    REGSAM sam;
    std::size_t depth; // the levels below its root; keys never move, so it holds
};

// One lock for the whole registry of this process: calls are short, and SQLite connections are
// used from one thread at a time.
std::recursive_mutex& Lock() {
    // Built on first use, so a registry call from another file's static initializer already finds
    // a working mutex.
    static std::recursive_mutex m;
    return m;
}

struct HandleTable {
    std::unordered_map<HKEY, Handle> open;
    HKEY next = 0x100;

    // Numbers go up in steps of 4, so the first handle is 0x104. Values from 0x80000000 up are
    // never handed out: the count wraps to 0x104 and the loop skips numbers still open. The number
    // also serves as the enumeration cursor in ChildAt and ValueAt, and since a closed one returns
    // only after a full wrap, a new handle does not soon meet an old handle's snapshot.
    HKEY Add(const Handle& h) {
        do {
            next += 4;
            if (next >= 0x80000000u)
                next = 0x104;
        } while (open.count(next));
        open.emplace(next, h);
        return next;
    }
};

HandleTable& Handles() {
    static HandleTable t;
    return t;
}

// The predefined keys resolve without having been opened, with full rights and depth 0; the
// classes root is a second root inside the machine hive. The Handle is returned by value, so
// erasing the table entry later cannot pull it away from the caller.
std::optional<Handle> Resolve(HKEY key) {
    switch (key) {
    case HKEY_CURRENT_USER:
        return Handle{Hive::User, regdb::kUserRootId, KEY_ALL_ACCESS, 0};
    case HKEY_LOCAL_MACHINE:
        return Handle{Hive::Machine, regdb::kMachineRootId, KEY_ALL_ACCESS, 0};
    case HKEY_CLASSES_ROOT:
        return Handle{Hive::Machine, regdb::kClassesRootId, KEY_ALL_ACCESS, 0};
    default:
        break;
    }
    auto& open = Handles().open;
    auto it = open.find(key);
    if (it == open.end())
        return std::nullopt;
    return it->second;
}

// Each hive numbers its rows in its own database, so an id means nothing without the hive: Init
// gives id 1 to a root in both.
bool IsRoot(const Handle& h) {
    return h.hive == Hive::User ? h.key == regdb::kUserRootId
                                : h.key == regdb::kMachineRootId || h.key == regdb::kClassesRootId;
}

// Lowers ASCII letters only, whatever the locale; bytes of multi-byte characters pass unchanged.
// "ÄB" becomes "Äb", so names that differ only in the case of a non-ASCII letter are different
// keys. Stored fold columns depend on this mapping, so changing it would hide existing entries.
std::string Fold(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx): "aé" is three bytes but
// counts as 2. The key name limit is therefore in characters, while the sizes in CopyName are
// bytes.
std::size_t CodePoints(std::string_view s) {
    std::size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80)
            ++n;
    return n;
}

constexpr std::size_t kMaxKeyNameChars = 255;

// Splits a key path on "\", dropping empty pieces; false when a piece is too long.
bool SplitKeyPath(const char* path, std::vector<std::string>& pieces) {
    pieces.clear();
    // A null path gives no pieces, which the callers take to mean the key itself.
    if (!path)
        return true;
    std::string_view p(path);
    std::size_t start = 0;
    // With "a\b\" (size 4) the pieces are [0,1) and [2,3); the last round starts at 4, finds
    // nothing and adds no piece. Leading and doubled separators drop out the same way.
    while (start <= p.size()) {
        std::size_t end = p.find('\\', start);
        if (end == std::string_view::npos)
            end = p.size();
        if (end > start) {
            std::string_view piece = p.substr(start, end - start);
            if (CodePoints(piece) > kMaxKeyNameChars)
                return false;
            pieces.emplace_back(piece);
        }
        start = end + 1;
    }
    return true;
}

// Has to agree with the type list in Db::Info, which adds the NUL to the lengths it reports.
bool IsStringType(DWORD type) {
    return type == REG_SZ || type == REG_EXPAND_SZ;
}

// The bytes a query hands out for a stored value (strings gain their NUL).
std::string OutBytes(const regdb::StoredValue& v) {
    // RegSetValueEx stores strings without their NUL, so "abc" is three bytes in the database and
    // four here, and an empty string is still one byte.
    std::string out = v.data;
    if (IsStringType(v.type))
        out.push_back('\0');
    return out;
}

// Copies `bytes` to a caller's data buffer with the size rules of a query.
LSTATUS CopyData(const std::string& bytes, BYTE* data, DWORD* size) {
    if (!size)
        return data ? ERROR_INVALID_PARAMETER : ERROR_SUCCESS;
    DWORD need = static_cast<DWORD>(bytes.size());
    // Without a buffer this is a size query, and it succeeds.
    if (!data) {
        *size = need;
        return ERROR_SUCCESS;
    }
    // Five bytes for a buffer of three leave the buffer untouched, set *size to 5 and report more
    // data, so the caller can retry with enough room.
    if (*size < need) {
        *size = need;
        return ERROR_MORE_DATA;
    }
    if (need)
        std::memcpy(data, bytes.data(), need);
    *size = need;
    return ERROR_SUCCESS;
}

// Copies a name to a caller's buffer: *size is the room with the NUL on the way in, the length
// without it on the way out. The size is left alone when the name does not fit.
LSTATUS CopyName(const std::string& s, char* buf, DWORD* size) {
    if (!buf || !size)
        return ERROR_INVALID_PARAMETER;
    // "Abc" needs room for 4: a *size of 3 is refused, while 4 succeeds and comes back as 3.
    if (s.size() + 1 > *size)
        return ERROR_MORE_DATA;
    std::memcpy(buf, s.data(), s.size());
    buf[s.size()] = '\0';
    *size = static_cast<DWORD>(s.size());
    return ERROR_SUCCESS;
}

void SetFileTime(FILETIME* ft, int64_t ticks) {
    if (!ft)
        return;
    // The tick count is split into two 32-bit halves: 0x100000002 gives a low part of 2 and a high
    // part of 1.
    ft->dwLowDateTime = static_cast<DWORD>(static_cast<uint64_t>(ticks) & 0xFFFFFFFFu);
    ft->dwHighDateTime = static_cast<DWORD>(static_cast<uint64_t>(ticks) >> 32);
}

// Registry calls in progress on this thread. The lock is recursive, so only at depth 0 is it
// certain that no outer call on this thread still holds it.
thread_local int t_callDepth = 0;

// Tells the user of a damaged file once, outside the registry lock: a presenter may run an event
// loop, and other threads' calls must not wait on it. Boxes are shown on the main thread only,
// and once someone can see them (a call before the user interface is up keeps the notice for a
// later one).
void TellDamage() {
    // On Linux the main thread's id equals the process id. The answer cannot change during a
    // thread's life, so it is worked out once per thread.
    thread_local const bool onMain = gettid() == getpid();
    if (!onMain || !MessageBoxHandlerInstalled())
        return;
    // Taken only after both checks above have passed; taking the notices earlier would lose them
    // on a thread that cannot show them.
    for (const regdb::Damage& d : regdb::TakeDamageNotices()) {
        std::string text;
        // No new name means the damaged file could not be set aside, so the text says it is
        // unusable; otherwise it says a new file is started and where the old one was kept.
        if (d.movedTo.empty())
            text = "設定ファイルが壊れていて使えません。\n" + d.file + "\n(" + d.problem + ")";
        else
            text = "設定ファイルが壊れていたため、新しいファイルで始めます。\n壊れたファイルは次の"
                   "名前で"
                   "残してあります:\n" +
                   d.movedTo + "\n(" + d.problem + ")";
        ShowMessageBox(text, MB_OK | MB_ICONEXCLAMATION, ProgramTitle());
    }
}

template <typename Body> LSTATUS CallLocked(HKEY key, bool write, REGSAM need, Body body);

// One registry call: the process lock, the handle, the connection and the transaction. The body
// answers a status; a failed statement or commit turns success into a read or write error.
template <typename Body> LSTATUS Call(HKEY key, bool write, REGSAM need, Body body) {
    // CallLocked is a separate function so that its lock guard is gone by the time the depth falls
    // to 0 and a message box may open.
    ++t_callDepth;
    LSTATUS rc = CallLocked(key, write, need, std::move(body));
    if (--t_callDepth == 0)
        TellDamage();
    return rc;
}

template <typename Body> LSTATUS CallLocked(HKEY key, bool write, REGSAM need, Body body) {
    std::lock_guard<std::recursive_mutex> guard(Lock());
    std::optional<Handle> h = Resolve(key);
    if (!h)
        return ERROR_INVALID_HANDLE;
    // Every bit in need must be present on the handle; a need of 0 passes with any handle.
    if ((h->sam & need) != need)
        return ERROR_ACCESS_DENIED;
    Db* db = Db::For(h->hive);
    if (!db)
        return ERROR_BADDB;
    // Tested before Begin, so a read-only database answers with access denied and not with a write
    // error.
    if (write && db->ReadOnly())
        return ERROR_ACCESS_DENIED;
    if (!db->Begin(write))
        return write ? ERROR_CANTWRITE : ERROR_CANTREAD;
    LSTATUS rc = ERROR_SUCCESS;
    // KeyExists answers false both for a missing row and for a failed statement; Failed() tells
    // the two apart.
    if (!db->KeyExists(h->key))
        rc = db->Failed() ? ERROR_CANTREAD : ERROR_KEY_DELETED;
    else
        rc = body(*db, *h);
    // Comes before the look at rc because many Db methods answer "not found" when a statement
    // fails. Without it, a read error would reach the caller as a missing value or the end of an
    // enumeration.
    if (db->Failed()) {
        db->Rollback();
        return write ? ERROR_CANTWRITE : ERROR_CANTREAD;
    }
    // A refused write leaves nothing behind, including keys made earlier in the same call. A read
    // that ends in an error status has nothing to undo and goes on to Commit, which closes its
    // transaction.
    if (rc != ERROR_SUCCESS && write) {
        db->Rollback();
        return rc;
    }
    if (!db->Commit())
        return write ? ERROR_CANTWRITE : ERROR_CANTREAD;
    return rc;
}

// Walks `pieces` down from `from`; 0 when a key is missing.
int64_t Walk(Db& db, int64_t from, const std::vector<std::string>& pieces) {
    // Without pieces the starting key is the answer. Ids start at 1, which leaves 0 free to mean
    // missing.
    int64_t id = from;
    for (const std::string& p : pieces) {
        id = db.FindChild(id, Fold(p));
        if (!id)
            return 0;
    }
    return id;
}

} // namespace

LSTATUS RegOpenKeyEx(HKEY key, const char* subKey, DWORD /*options*/, REGSAM sam, HKEY* result) {
    if (!result)
        return ERROR_INVALID_PARAMETER;
    std::vector<std::string> pieces;
    if (!SplitKeyPath(subKey, pieces))
        return ERROR_INVALID_PARAMETER;
    // There is a single view of the registry, so the flags that pick a 32-bit or 64-bit one are
    // dropped before the rights are kept on the handle.
    sam &= ~(KEY_WOW64_32KEY | KEY_WOW64_64KEY);
    return Call(key, false, 0, [&](Db& db, const Handle& h) {
        int64_t id = Walk(db, h.key, pieces);
        if (!id)
            return ERROR_FILE_NOT_FOUND;
        *result = Handles().Add(Handle{h.hive, id, sam, h.depth + pieces.size()});
        return ERROR_SUCCESS;
    });
}

LSTATUS RegCreateKeyEx(HKEY key, const char* subKey, DWORD /*reserved*/, const char* /*keyClass*/,
                       DWORD /*options*/, REGSAM sam, const void* /*security*/, HKEY* result,
                       DWORD* disposition) {
    if (!result)
        return ERROR_INVALID_PARAMETER;
    std::vector<std::string> pieces;
    if (!SplitKeyPath(subKey, pieces))
        return ERROR_INVALID_PARAMETER;
    sam &= ~(KEY_WOW64_32KEY | KEY_WOW64_64KEY);
    return Call(key, true, 0, [&](Db& db, const Handle& h) {
        int64_t id = h.key;
        bool created = false;
        std::size_t depth = h.depth;
        for (const std::string& p : pieces) {
            std::string fold = Fold(p);
            int64_t next = db.FindChild(id, fold);
            ++depth;
            if (!next) {
                // The right to create is asked of the starting handle, and only for the first
                // missing piece; later pieces lie below a key this call has just made.
                if (!created && !(h.sam & KEY_CREATE_SUB_KEY))
                    return ERROR_ACCESS_DENIED;
                // The limit counts levels from the root and applies only to creation. From a
                // handle at depth 2, "a\b" ends at depth 4, and keys that already exist deeper can
                // still be opened.
                if (depth > kMaxKeyDepth)
                    return ERROR_INVALID_PARAMETER;
                next = db.CreateChild(id, p, fold);
                if (!next)
                    return ERROR_CANTWRITE;
                // Moves the parent's stamp so that enumeration snapshots of it are rebuilt. The
                // result needs no test: a failed statement marks the Db as failed, and CallLocked
                // then rolls back.
                db.Touch(id);
                created = true;
            }
            id = next;
        }
        *result = Handles().Add(Handle{h.hive, id, sam, depth});
        if (disposition)
            *disposition = created ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
        return ERROR_SUCCESS;
    });
}

LSTATUS RegCloseKey(HKEY key) {
    std::lock_guard<std::recursive_mutex> guard(Lock());
    if (key == HKEY_CURRENT_USER || key == HKEY_LOCAL_MACHINE || key == HKEY_CLASSES_ROOT)
        return ERROR_SUCCESS;
    // Closing the same handle twice gives an invalid handle the second time.
    return Handles().open.erase(key) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

LSTATUS RegFlushKey(HKEY key) {
    std::lock_guard<std::recursive_mutex> guard(Lock());
    // Writes are committed before their call returns, so nothing is waiting here and only the
    // handle is checked.
    return Resolve(key) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

LSTATUS RegQueryValueEx(HKEY key, const char* valueName, DWORD* /*reserved*/, DWORD* type,
                        BYTE* data, DWORD* size) {
    if (data && !size)
        return ERROR_INVALID_PARAMETER;
    std::string fold = Fold(valueName ? valueName : "");
    return Call(key, false, KEY_QUERY_VALUE, [&](Db& db, const Handle& h) {
        std::optional<regdb::StoredValue> v = db.GetValue(h.key, fold);
        if (!v)
            return ERROR_FILE_NOT_FOUND;
        // Set before the data are copied, so the caller learns the type even when the buffer is
        // too small.
        if (type)
            *type = v->type;
        return CopyData(OutBytes(*v), data, size);
    });
}

LSTATUS RegSetValueEx(HKEY key, const char* valueName, DWORD /*reserved*/, DWORD type,
                      const BYTE* data, DWORD size) {
    if (size && !data)
        return ERROR_INVALID_PARAMETER;
    if (type == REG_DWORD && size != 4)
        return ERROR_INVALID_PARAMETER;
    std::string bytes(reinterpret_cast<const char*>(data), size);
    if (IsStringType(type)) {
        // Strings end at the first NUL, whether or not the caller counted it: "ab" passed with
        // size 2 or 3 is stored as the same two bytes. Other types are stored byte for byte.
        std::size_t nul = bytes.find('\0');
        if (nul != std::string::npos)
            bytes.resize(nul);
    }
    std::string name = valueName ? valueName : "";
    std::string fold = Fold(name);
    return Call(key, true, KEY_SET_VALUE, [&](Db& db, const Handle& h) {
        // An existing value keeps the case of its name, as it does on Windows.
        std::optional<regdb::StoredValue> old = db.GetValue(h.key, fold);
        const std::string& keep = old ? old->name : name;
        return db.SetValue(h.key, keep, fold, type, bytes) ? ERROR_SUCCESS : ERROR_CANTWRITE;
    });
}

LSTATUS RegDeleteValue(HKEY key, const char* valueName) {
    std::string fold = Fold(valueName ? valueName : "");
    return Call(key, true, KEY_SET_VALUE, [&](Db& db, const Handle& h) {
        // The three-way result keeps a value that was not there apart from a statement that
        // failed.
        int r = db.DeleteValue(h.key, fold);
        return r > 0 ? ERROR_SUCCESS : r == 0 ? ERROR_FILE_NOT_FOUND : ERROR_CANTWRITE;
    });
}

namespace {
LSTATUS DeleteKeyImpl(HKEY key, const char* subKey, bool tree) {
    std::vector<std::string> pieces;
    if (!SplitKeyPath(subKey, pieces))
        return ERROR_INVALID_PARAMETER;
    return Call(key, true, 0, [&](Db& db, const Handle& h) {
        int64_t id = Walk(db, h.key, pieces);
        if (!id)
            return ERROR_FILE_NOT_FOUND;
        // Must come before the root check: a root may be emptied, though it cannot be deleted.
        if (tree && pieces.empty()) {
            // Everything below the key goes, the key itself stays.
            return db.DeleteChildren(id) && db.ClearValues(id) && db.Touch(id) ? ERROR_SUCCESS
                                                                               : ERROR_CANTWRITE;
        }
        if (pieces.empty() && IsRoot(h))
            return ERROR_ACCESS_DENIED;
        // A failed lookup also reads as "no children", but the Db stays marked as failed, so
        // whatever follows is rolled back.
        if (!tree && db.HasChildren(id))
            return ERROR_ACCESS_DENIED;
        return db.DeleteKey(id) ? ERROR_SUCCESS : ERROR_CANTWRITE;
    });
}
} // namespace

LSTATUS RegDeleteKey(HKEY key, const char* subKey) {
    return DeleteKeyImpl(key, subKey, false);
}

LSTATUS RegDeleteTree(HKEY key, const char* subKey) {
    return DeleteKeyImpl(key, subKey, true);
}

LSTATUS RegEnumKeyEx(HKEY key, DWORD index, char* name, DWORD* nameSize, DWORD* /*reserved*/,
                     char* keyClass, DWORD* classSize, FILETIME* lastWrite) {
    if (!name || !nameSize)
        return ERROR_INVALID_PARAMETER;
    return Call(key, false, KEY_ENUMERATE_SUB_KEYS, [&](Db& db, const Handle& h) {
        int64_t mtime = 0;
        // The handle value itself is the cursor, so two handles on one key enumerate
        // independently.
        std::optional<std::string> child = db.ChildAt(h.key, index, key, &mtime);
        if (!child)
            return ERROR_NO_MORE_ITEMS;
        // Done before the other outputs are written. After "more data" the caller can repeat the
        // same index with a larger buffer.
        LSTATUS rc = CopyName(*child, name, nameSize);
        if (rc != ERROR_SUCCESS)
            return rc;
        if (keyClass && classSize && *classSize)
            keyClass[0] = '\0';
        if (classSize)
            *classSize = 0;
        SetFileTime(lastWrite, mtime);
        return ERROR_SUCCESS;
    });
}

LSTATUS RegEnumValue(HKEY key, DWORD index, char* name, DWORD* nameSize, DWORD* /*reserved*/,
                     DWORD* type, BYTE* data, DWORD* dataSize) {
    if (!name || !nameSize)
        return ERROR_INVALID_PARAMETER;
    if (data && !dataSize)
        return ERROR_INVALID_PARAMETER;
    return Call(key, false, KEY_QUERY_VALUE, [&](Db& db, const Handle& h) {
        std::optional<regdb::StoredValue> v = db.ValueAt(h.key, index, key);
        if (!v)
            return ERROR_NO_MORE_ITEMS;
        if (type)
            *type = v->type;
        // Both copies run even if the first fails, so one call can report a short name buffer and
        // the needed data size; the name's error wins.
        LSTATUS nameRc = CopyName(v->name, name, nameSize);
        LSTATUS dataRc = CopyData(OutBytes(*v), data, dataSize);
        return nameRc != ERROR_SUCCESS ? nameRc : dataRc;
    });
}

LSTATUS RegQueryInfoKey(HKEY key, char* keyClass, DWORD* classSize, DWORD* /*reserved*/,
                        DWORD* subKeys, DWORD* maxSubKeyLen, DWORD* maxClassLen, DWORD* values,
                        DWORD* maxValueNameLen, DWORD* maxValueLen, DWORD* securityDescriptor,
                        FILETIME* lastWrite) {
    return Call(key, false, KEY_QUERY_VALUE, [&](Db& db, const Handle& h) {
        regdb::KeyInfo info;
        if (!db.Info(h.key, info))
            return ERROR_CANTREAD;
        if (keyClass && classSize && *classSize)
            keyClass[0] = '\0';
        // Keys are stored without a class, so it is reported as empty with length 0, here and in
        // RegEnumKeyEx.
        if (classSize)
            *classSize = 0;
        if (subKeys)
            *subKeys = info.subKeys;
        if (maxSubKeyLen)
            *maxSubKeyLen = info.maxSubKeyLen;
        if (maxClassLen)
            *maxClassLen = 0;
        if (values)
            *values = info.values;
        if (maxValueNameLen)
            *maxValueNameLen = info.maxValueNameLen;
        if (maxValueLen)
            *maxValueLen = info.maxValueLen;
        if (securityDescriptor)
            *securityDescriptor = 0;
        SetFileTime(lastWrite, info.mtime);
        return ERROR_SUCCESS;
    });
}

// Works the path out from the environment on each call, without opening the database or taking the
// lock.
std::string RegistryUserDatabasePath() {
    return regdb::UserPath();
}
std::string RegistryMachineDatabasePath() {
    return regdb::MachinePath();
}

std::vector<RegistryDamage> RegistryDamageFound() {
    return regdb::DamageFound();
}

} // namespace platform
