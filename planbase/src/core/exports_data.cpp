// Data entries, material slots, part names and the registries of a root.
#include <cstring>

#include "export_util.h"

using namespace planbase;
using planbase::exports::Guard;
using planbase::exports::WithObject;

namespace {

// Key enumerations check their out-pointers before the handle.
template <class T, class F>
int32_t EnumKeys(MdiObjectHandle h, int32_t* key, int32_t* cursor, F&& table) {
    if (!key || !cursor)
        return MDI_E_ARGUMENT;
    return WithObject<T>(h, [&](T& o) -> int32_t {
        // A negative cursor turns into a huge unsigned value, so -1 ends the enumeration instead
        // of indexing backwards.
        auto c = static_cast<std::uint32_t>(*cursor);
        // Working on local copies leaves the caller's key and cursor unchanged when the end is
        // reached.
        std::int32_t k = 0;
        if (!table(o).EnumKeys(k, c))
            return MDI_E_END;
        *key = k;
        *cursor = static_cast<int32_t>(c);
        return MDI_OK;
    });
}

// The member pointer picks the registry, so textures and colours share one path. The handle is
// resolved before the record is checked, and an existing key has its record replaced.
int32_t Register(MdiObjectHandle root, int32_t key, const void* record, std::int32_t size,
                 MDDataTable MDInstance::*table) {
    return WithObject<MDInstance>(root, [&](MDInstance& o) -> int32_t {
        if (!record)
            return MDI_E_ENTRY;
        return (o.*table).Set(key, record, size, true) ? MDI_OK : MDI_E_ENTRY;
    });
}

int32_t Unregister(MdiObjectHandle root, int32_t key, MDDataTable MDInstance::*table) {
    return WithObject<MDInstance>(
        root, [&](MDInstance& o) { return (o.*table).Remove(key) ? MDI_OK : MDI_E_ENTRY; });
}

// Returns only a status, not a size, because registered records have a fixed size. A null buffer
// turns the call into a test for the key.
int32_t Lookup(MdiObjectHandle root, int32_t key, void* buffer, MDDataTable MDInstance::*table) {
    return WithObject<MDInstance>(root, [&](MDInstance& o) {
        return (o.*table).Get(key, buffer) < 0 ? MDI_E_ENTRY : MDI_OK;
    });
}

} // namespace

extern "C" {

int32_t Mdi_CreateObjectDataEntry(MdiObjectHandle h, int32_t key) {
    // Creates an empty entry, which then reads back with size 0; a key already present keeps its
    // data and gives MDI_E_EXISTS.
    return WithObject<MDObject>(
        h, [&](MDObject& o) { return o.dataEntries.Add(key) ? MDI_OK : MDI_E_EXISTS; });
}

int32_t Mdi_DeleteObjectDataEntry(MdiObjectHandle h, int32_t key) {
    return WithObject<MDObject>(
        h, [&](MDObject& o) { return o.dataEntries.Remove(key) ? MDI_OK : MDI_E_ENTRY; });
}

int32_t Mdi_EnumObjectDataEntry(MdiObjectHandle h, int32_t* key, int32_t* cursor) {
    return EnumKeys<MDObject>(h, key, cursor,
                              [](MDObject& o) -> const MDDataTable& { return o.dataEntries; });
}

int32_t Mdi_SetObjectData(MdiObjectHandle h, int32_t key, const void* data, int32_t length,
                          int32_t create) {
    return WithObject<MDObject>(h, [&](MDObject& o) -> int32_t {
        // Checked here so that a negative length gets its own code. Set's other refusals, null
        // data with a positive length or an absent key without create, both come back as
        // MDI_E_ENTRY.
        if (length < 0)
            return MDI_E_SIZE;
        return o.dataEntries.Set(key, data, length, create != 0) ? MDI_OK : MDI_E_ENTRY;
    });
}

int32_t Mdi_GetObjectData(MdiObjectHandle h, int32_t key, void* buffer) {
    return WithObject<MDObject>(h, [&](MDObject& o) {
        // The result is the byte count, so callers can ask with a null buffer, allocate, and call
        // again. The table's -1 must be translated, since it is not the export's code for a
        // missing entry.
        const std::int32_t n = o.dataEntries.Get(key, buffer);
        return n < 0 ? MDI_E_ENTRY : n;
    });
}

int32_t Mdi_SetObjectMaterial(MdiObjectHandle h, int32_t key, const void* record) {
    return WithObject<MDObject>(h, [&](MDObject& o) -> int32_t {
        if (!record)
            return MDI_E_ARGUMENT;
        // The record's bytes are stored as they come, MaterialRecord::kSize of them, and an
        // earlier record under the key is replaced.
        return o.materials.Set(key, record, MaterialRecord::kSize, true) ? MDI_OK : MDI_E_ENTRY;
    });
}

int32_t Mdi_EnumObjectMaterials(MdiObjectHandle h, int32_t* key, int32_t* cursor) {
    return EnumKeys<MDObject>(h, key, cursor,
                              [](MDObject& o) -> const MDDataTable& { return o.materials; });
}

int32_t Mdi_GetObjectMaterial(MdiObjectHandle h, int32_t key, void* buffer) {
    return WithObject<MDObject>(
        h, [&](MDObject& o) { return o.materials.Get(key, buffer) < 0 ? MDI_E_ENTRY : MDI_OK; });
}

// A null text removes the name, and the call succeeds even if there was none to remove.
int32_t Mdi_SetObjectPartName(MdiObjectHandle h, int32_t key, const char* text) {
    return WithObject<MDObject>(h, [&](MDObject& o) -> int32_t {
        if (key < 0)
            return MDI_E_ENTRY;
        if (!text)
            o.partNames.Remove(key);
        else
            o.partNames.Set(key, text, true);
        return MDI_OK;
    });
}

int32_t Mdi_GetObjectPartName(MdiObjectHandle h, int32_t key, char* buffer) {
    return WithObject<MDObject>(h, [&](MDObject& o) -> int32_t {
        // Get answers a missing key with an empty string, so this test is what separates an
        // unnamed part from one with an empty name.
        if (!o.partNames.Contains(key))
            return MDI_E_ENTRY;
        const std::string& name = o.partNames.Get(key);
        // The terminator is copied but not counted: for "Door" five bytes are written and 4 is
        // returned, so the buffer needs one byte more than the result.
        if (buffer)
            std::memcpy(buffer, name.c_str(), name.size() + 1);
        return static_cast<int32_t>(name.size());
    });
}

int32_t Mdi_EnumObjectPartName(MdiObjectHandle h, int32_t* key, int32_t* cursor) {
    if (!key || !cursor)
        return MDI_E_ARGUMENT;
    return WithObject<MDObject>(h, [&](MDObject& o) -> int32_t {
        // Names are fetched by position, so the cursor is advanced here rather than by the table.
        // Adding or removing names between calls can shift the positions.
        auto c = static_cast<std::uint32_t>(*cursor);
        std::int32_t k = 0;
        if (!o.partNames.KeyAt(c, k))
            return MDI_E_END;
        *key = k;
        *cursor = static_cast<int32_t>(c + 1);
        return MDI_OK;
    });
}

int32_t Mdi_RegisterTexture(MdiObjectHandle root, int32_t key, const void* record) {
    // The size constant fixes how many bytes are read from the record, so the caller must supply
    // all of them.
    return Register(root, key, record, MDI_SIZE_TEXTURE_RECORD, &MDInstance::textures);
}
int32_t Mdi_RegisterColor(MdiObjectHandle root, int32_t key, const void* record) {
    return Register(root, key, record, MDI_SIZE_COLOR_RECORD, &MDInstance::colors);
}
int32_t Mdi_UnregisterTexture(MdiObjectHandle root, int32_t key) {
    return Unregister(root, key, &MDInstance::textures);
}
int32_t Mdi_UnregisterColor(MdiObjectHandle root, int32_t key) {
    return Unregister(root, key, &MDInstance::colors);
}
int32_t Mdi_GetTexture(MdiObjectHandle root, int32_t key, void* buffer) {
    return Lookup(root, key, buffer, &MDInstance::textures);
}
int32_t Mdi_GetColor(MdiObjectHandle root, int32_t key, void* buffer) {
    return Lookup(root, key, buffer, &MDInstance::colors);
}
int32_t Mdi_EnumTextures(MdiObjectHandle root, int32_t* key, int32_t* cursor) {
    // The lambda returns the table by reference, which avoids copying the registry for each key.
    return EnumKeys<MDInstance>(root, key, cursor,
                                [](MDInstance& o) -> const MDDataTable& { return o.textures; });
}
int32_t Mdi_EnumColors(MdiObjectHandle root, int32_t* key, int32_t* cursor) {
    return EnumKeys<MDInstance>(root, key, cursor,
                                [](MDInstance& o) -> const MDDataTable& { return o.colors; });
}

int32_t Mdi_RegisterRoomName(MdiObjectHandle root, int32_t roomType, const char* text) {
    return WithObject<MDInstance>(root, [&](MDInstance& o) -> int32_t {
        // The name table refuses this one key, and its result is not looked at below, so the
        // refusal has to be reported here, ahead of the text check.
        if (roomType == MDNameTable::kRefusedKey)
            return MDI_E_STORE;
        if (!text)
            return MDI_E_ARGUMENT;
        o.roomNames.Set(roomType, text, true);
        return MDI_OK;
    });
}

} // extern "C"
