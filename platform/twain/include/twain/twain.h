/* The image acquisition interface as CTwain speaks it: one entry point, DSM_Entry (ordinal 1),
 * with identities, groups, data types, messages and return codes of protocol 1.8. This folder
 * builds a stand-in manager (libtwain_32.so, "TWAIN_32.DLL") with one source, which tests set
 * to give a picture, cancel, ask to close, or fail the transfer. */
#pragma once

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#pragma pack(push, 2)
typedef struct {
    uint16_t majorNum, minorNum, language, country;
    char info[34];
} TW_VERSION;

typedef struct {
    uint32_t id;
    TW_VERSION version;
    uint16_t protocolMajor, protocolMinor;
    uint32_t supportedGroups;
    char manufacturer[34], productFamily[34], productName[34];
} TW_IDENTITY;

typedef struct {
    uint16_t showUI, modalUI;
    uint32_t parent;
} TW_USERINTERFACE;

typedef struct {
    void* event;
    uint16_t message;
} TW_EVENT;

typedef struct {
    uint16_t count;
    uint32_t eoj;
} TW_PENDINGXFERS;
#pragma pack(pop)

#define DG_CONTROL 0x0001u
#define DG_IMAGE 0x0002u

#define DAT_PARENT 0x0004
#define DAT_IDENTITY 0x0003
#define DAT_USERINTERFACE 0x0009
#define DAT_EVENT 0x0002
#define DAT_PENDINGXFERS 0x0005
#define DAT_IMAGENATIVEXFER 0x0104

#define MSG_NULL 0x0000
#define MSG_GET 0x0001
#define MSG_GETDEFAULT 0x0003
#define MSG_OPENDSM 0x0301
#define MSG_CLOSEDSM 0x0302
#define MSG_OPENDS 0x0401
#define MSG_CLOSEDS 0x0402
#define MSG_USERSELECT 0x0403
#define MSG_DISABLEDS 0x0501
#define MSG_ENABLEDS 0x0502
#define MSG_PROCESSEVENT 0x0601
#define MSG_ENDXFER 0x0701
#define MSG_XFERREADY 0x0101
#define MSG_CLOSEDSREQ 0x0102

#define TWRC_SUCCESS 0
#define TWRC_FAILURE 1
#define TWRC_CANCEL 3
#define TWRC_DSEVENT 4
#define TWRC_NOTDSEVENT 5
#define TWRC_XFERDONE 6

/* The native transfer hands over a pointer to a packed bitmap (header, then pixels) that the
 * manager owns until the next acquisition; `data` of DAT_IMAGENATIVEXFER receives it. */
typedef uint16_t (*DSMENTRYPROC)(TW_IDENTITY* origin, TW_IDENTITY* dest, uint32_t group,
                                 uint16_t dat, uint16_t msg, void* data);
uint16_t DSM_Entry(TW_IDENTITY* origin, TW_IDENTITY* dest, uint32_t group, uint16_t dat,
                   uint16_t msg, void* data);

/* The stand-in source's behaviour: */
#define TWAIN_STANDIN_PICTURE 0     /* the user takes a picture */
#define TWAIN_STANDIN_CANCEL 1      /* the user cancels the source selection */
#define TWAIN_STANDIN_CLOSE 2       /* the source asks to close without a transfer */
#define TWAIN_STANDIN_XFERFAILS 3   /* the transfer fails */
/* Mode and the packed bitmap the picture mode delivers; returns the manager's open count. */
void TwainStandIn_Set(int mode, const void* packedDib, uint32_t length);
int TwainStandIn_OpenCount(void);

#ifdef __cplusplus
}
#endif
