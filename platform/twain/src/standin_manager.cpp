// The stand-in data source manager: one source whose user interface is a setting, so that
// acquisitions run headless and every outcome can be asked for.
#include "twain/twain.h"

#include <tlos/dynlib.h>

#include <cstring>
#include <vector>

namespace {

// One state for the whole process, shared by DSM_Entry and the TwainStandIn functions. The flags
// follow the order callers must keep: manager open, source open, interface enabled, picture
// delivered.
struct State {
    int mode = TWAIN_STANDIN_PICTURE;
    std::vector<unsigned char> picture;
    std::vector<unsigned char> handed;
    int managerOpen = 0;
    bool sourceOpen = false;
    bool enabled = false;
    bool delivered = false;
} g;

uint16_t Control(TW_IDENTITY* dest, uint16_t dat, uint16_t msg, void* data) {
    switch (dat) {
    case DAT_PARENT:
        if (msg == MSG_OPENDSM) {
            ++g.managerOpen;
            return TWRC_SUCCESS;
        }
        // A close without a matching open fails, so the count never falls below 0.
        if (msg == MSG_CLOSEDSM && g.managerOpen > 0) {
            --g.managerOpen;
            return TWRC_SUCCESS;
        }
        return TWRC_FAILURE;
    case DAT_IDENTITY: {
        auto* id = static_cast<TW_IDENTITY*>(data);
        if (!g.managerOpen)
            return TWRC_FAILURE;
        if (msg == MSG_GETDEFAULT || msg == MSG_USERSELECT) {
            // Cancelling affects only the selection; MSG_GETDEFAULT still names the source in this
            // mode.
            if (msg == MSG_USERSELECT && g.mode == TWAIN_STANDIN_CANCEL)
                return TWRC_CANCEL;
            if (id) {
                std::memset(id, 0, sizeof *id);
                id->id = 1;
                std::strcpy(id->productName, "Stand-in source");
            }
            return TWRC_SUCCESS;
        }
        if (msg == MSG_OPENDS) {
            g.sourceOpen = true;
            // A source opened again offers its picture again, although the last run left this flag
            // set.
            g.delivered = false;
            return TWRC_SUCCESS;
        }
        // The source closes only after MSG_DISABLEDS; while it is enabled the call fails and it
        // stays open.
        if (msg == MSG_CLOSEDS && g.sourceOpen && !g.enabled) {
            g.sourceOpen = false;
            return TWRC_SUCCESS;
        }
        return TWRC_FAILURE;
    }
    case DAT_USERINTERFACE:
        if (!g.sourceOpen || !dest)
            return TWRC_FAILURE;
        if (msg == MSG_ENABLEDS) {
            g.enabled = true;
            return TWRC_SUCCESS;
        }
        if (msg == MSG_DISABLEDS) {
            g.enabled = false;
            return TWRC_SUCCESS;
        }
        return TWRC_FAILURE;
    case DAT_EVENT: {
        auto* ev = static_cast<TW_EVENT*>(data);
        if (!g.enabled || !ev)
            return TWRC_NOTDSEVENT;
        // The condition groups as (close mode or delivered): events announce a picture until a
        // transfer was tried, and ask the caller to close after it. In close mode every event asks
        // for that.
        ev->message = g.mode == TWAIN_STANDIN_CLOSE || g.delivered ? MSG_CLOSEDSREQ : MSG_XFERREADY;
        return TWRC_DSEVENT;
    }
    case DAT_PENDINGXFERS:
        if (auto* p = static_cast<TW_PENDINGXFERS*>(data))
            p->count = 0;
        return TWRC_SUCCESS;
    default:
        return TWRC_FAILURE;
    }
}

} // namespace

extern "C" {

__attribute__((visibility("default"))) uint16_t DSM_Entry(TW_IDENTITY* origin, TW_IDENTITY* dest,
                                                          uint32_t group, uint16_t dat,
                                                          uint16_t msg, void* data) {
    if (!origin)
        return TWRC_FAILURE;
    if (group == DG_CONTROL)
        return Control(dest, dat, msg, data);
    if (group == DG_IMAGE && dat == DAT_IMAGENATIVEXFER && msg == MSG_GET && g.enabled) {
        // Set before the outcome is known, so a failed transfer too is followed by a close request
        // and not by another ready picture.
        g.delivered = true;
        if (g.mode == TWAIN_STANDIN_XFERFAILS || g.picture.empty())
            return TWRC_FAILURE;
        // The caller gets a pointer into this copy, so a TwainStandIn_Set in between cannot free
        // its bytes; the next transfer overwrites them.
        g.handed = g.picture;
        *static_cast<void**>(data) = g.handed.data();
        return TWRC_XFERDONE;
    }
    return TWRC_FAILURE;
}

__attribute__((visibility("default"))) void TwainStandIn_Set(int mode, const void* packedDib,
                                                             uint32_t length) {
    g.mode = mode;
    const auto* p = static_cast<const unsigned char*>(packedDib);
    // A null packedDib gives an empty range whatever the length, and an empty picture makes the
    // transfer fail even in picture mode. The open count and the flags are left as they are.
    g.picture.assign(p, p + (p ? length : 0));
}

__attribute__((visibility("default"))) int TwainStandIn_OpenCount(void) {
    return g.managerOpen;
}

} // extern "C"

TL_ORDINAL_TABLE(TL_ORDINAL(1, DSM_Entry));
