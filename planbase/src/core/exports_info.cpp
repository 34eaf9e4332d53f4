// Info record exports: each record is copied whole, in or out.
#include <array>

#include "export_util.h"

using namespace planbase;
using planbase::exports::Guard;
using planbase::exports::WithObject;

namespace {

// A null record resets the info to whatever a block of zero bytes decodes to, so reset and normal
// input pass through the same Read.
template <class T> void ReadInfo(T& object, const void* record) {
    using Info = typename T::InfoType;
    if (record) {
        object.info.Read(record);
    } else {
        // Sized by the info type itself, so the zero block always covers what that type declares
        // as its record.
        const std::array<std::uint8_t, Info::kSize> zero{};
        object.info.Read(zero.data());
    }
}

template <class T> int32_t SetInfo(MdiObjectHandle handle, const void* record) {
    return WithObject<T>(handle, [&](T& o) {
        ReadInfo(o, record);
        return MDI_OK;
    });
}

// With a null buffer the call only checks the handle and its kind. Otherwise the buffer must have
// room for the complete info record.
template <class T> int32_t GetInfo(MdiObjectHandle handle, void* buffer) {
    return WithObject<T>(handle, [&](T& o) {
        if (buffer)
            o.info.Write(buffer);
        return MDI_OK;
    });
}

// Pillars and beams ignore a null record and rebuild their standard section from the record.
template <class T> int32_t SetFrameInfo(MdiObjectHandle handle, const void* record) {
    return WithObject<T>(handle, [&](T& o) {
        // Returning here keeps both the info and the section as they were, where SetInfo would
        // zero the info.
        if (!record)
            return MDI_OK;
        o.info.Read(record);
        // Must follow Read, because the section type, width and depth come from the info just
        // loaded.
        o.BuildStandardSection(o.info.sectionType, o.info.width, o.info.depth);
        return MDI_OK;
    });
}

// Skylights are looked up as skylights directly, so another kind reads as an unknown handle.
template <class F> int32_t WithSkylight(MdiObjectHandle handle, F&& f) {
    // WithObject is bypassed, so the exception barrier has to be set up here. A handle of another
    // kind gives MDI_E_HANDLE, where the other info exports give MDI_E_KIND.
    return Guard<int32_t>(MDI_E_STORE, [&]() -> int32_t {
        auto* o = GetObjectTable().FindAs<MDSkylight>(handle);
        if (!o)
            return MDI_E_HANDLE;
        return f(*o);
    });
}

} // namespace

// Name is pasted into the exported function names and Class selects the object kind: (Room,
// MDRoom) defines Mdi_SetRoomInfo and Mdi_GetRoomInfo. Changing Name therefore changes the binary
// interface.
#define MDI_DEFINE_INFO(Name, Class)                                                               \
    int32_t Mdi_Set##Name##Info(MdiObjectHandle h, const void* r) {                                \
        return SetInfo<Class>(h, r);                                                               \
    }                                                                                              \
    int32_t Mdi_Get##Name##Info(MdiObjectHandle h, void* b) {                                      \
        return GetInfo<Class>(h, b);                                                               \
    }

extern "C" {

// These expansions have to stay inside the extern "C" block, or the exported names would get C++
// mangling.
MDI_DEFINE_INFO(AppObject, MDAppObject)
MDI_DEFINE_INFO(Instance, MDInstance)
MDI_DEFINE_INFO(SiteRegion, MDSiteRgn)
MDI_DEFINE_INFO(House, MDHouse)
MDI_DEFINE_INFO(Floor, MDFloor)
MDI_DEFINE_INFO(Room, MDRoom)
MDI_DEFINE_INFO(Stairs, MDStair)
MDI_DEFINE_INFO(Fitting, MDFitting)
MDI_DEFINE_INFO(Hole, MDHole)
MDI_DEFINE_INFO(ExpansionWall, MDWallExpansion)
MDI_DEFINE_INFO(RoofGroup, MDRoofGroup)
MDI_DEFINE_INFO(Roof, MDRoof)
MDI_DEFINE_INFO(ExternalWall, MDExteriorWall)
MDI_DEFINE_INFO(NodeParts, MDNodeParts)
MDI_DEFINE_INFO(FileParts, MDFileParts)
MDI_DEFINE_INFO(CovedCeiling, MDCovedCeiling)
MDI_DEFINE_INFO(SlopeCeiling, MDSlopeCeiling)

int32_t Mdi_SetSiteInfoEx(MdiObjectHandle h, const void* r) {
    // The Ex pair moves the whole record through Read and Write, and a null record zeroes it. The
    // plain pair below goes through ReadView and WriteView.
    return SetInfo<MDSite>(h, r);
}
int32_t Mdi_GetSiteInfoEx(MdiObjectHandle h, void* b) {
    return GetInfo<MDSite>(h, b);
}

int32_t Mdi_SetSiteInfo(MdiObjectHandle h, const void* record) {
    return WithObject<MDSite>(h, [&](MDSite& o) {
        // A null record leaves the site info alone, unlike in the Ex setter.
        if (record)
            o.info.ReadView(record);
        return MDI_OK;
    });
}

int32_t Mdi_GetSiteInfo(MdiObjectHandle h, void* buffer) {
    return WithObject<MDSite>(h, [&](MDSite& o) {
        if (buffer)
            o.info.WriteView(buffer);
        return MDI_OK;
    });
}

int32_t Mdi_SetPillarInfo(MdiObjectHandle h, const void* r) {
    // Pillars and beams stay out of the macro because their setters also rebuild the section;
    // their getters are the ordinary ones.
    return SetFrameInfo<MDPillar>(h, r);
}
int32_t Mdi_GetPillarInfo(MdiObjectHandle h, void* b) {
    return GetInfo<MDPillar>(h, b);
}
int32_t Mdi_SetBeamInfo(MdiObjectHandle h, const void* r) {
    return SetFrameInfo<MDBeam>(h, r);
}
int32_t Mdi_GetBeamInfo(MdiObjectHandle h, void* b) {
    return GetInfo<MDBeam>(h, b);
}

int32_t Mdi_SetSkylightInfo(MdiObjectHandle h, const void* record) {
    return WithSkylight(h, [&](MDSkylight& o) {
        // A null record still resets the info, as for the macro-defined setters; only the handle
        // lookup differs.
        ReadInfo(o, record);
        return MDI_OK;
    });
}

int32_t Mdi_GetSkylightInfo(MdiObjectHandle h, void* buffer) {
    return WithSkylight(h, [&](MDSkylight& o) {
        if (buffer)
            o.info.Write(buffer);
        return MDI_OK;
    });
}

} // extern "C"
