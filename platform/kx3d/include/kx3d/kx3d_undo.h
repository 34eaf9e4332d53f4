/* Undo records, application state, the cut-and-copy buffer and single-object backups.
 * Undo keeps whole-document snapshots that share unchanged objects, so a level costs about a
 * pointer per object. Changes made while no record is open are not recorded. */
#pragma once

#include "kx3d_types.h"

KXAPI int32_t Kxi_InitializeUndo(int32_t levels);
KXAPI int32_t Kxi_EnableUndo(int32_t on);
/* Opens a record (closing one still open); returns its id. */
KXAPI int32_t Kxi_BeginRecord(int32_t type, const char* caption);
/* Files the open record. While undo is switched off the open record neither ends nor is dropped
 * (KX_ERR), here and in Kxi_CancelRecord. */
KXAPI int32_t Kxi_EndRecord(void);
/* Takes back every change since the record opened and drops it. */
KXAPI int32_t Kxi_CancelRecord(void);
/* Returns the levels stepped. */
KXAPI int32_t Kxi_Undo(int32_t levels);
KXAPI int32_t Kxi_Redo(int32_t levels);
KXAPI int32_t Kxi_GetMaxUndoLevel(void);
KXAPI int32_t Kxi_GetAvailableUndoLevel(void);
KXAPI int32_t Kxi_GetAvailableRedoLevel(void);
/* Id of the newest record that can be undone; ids are consecutive through the records that can
 * be undone and redone, so the next redo is this id + 1. With nothing to undo, one less than the
 * next redo's id; -1 when there is neither. */
KXAPI int32_t Kxi_GetLastOperationID(void);
KXAPI int32_t Kxi_GetOperationTag(int32_t id, int32_t* type, char* caption);
KXAPI int32_t Kxi_RegisterAppState(int32_t id, int32_t* reserved1, int32_t* reserved2,
                                   int32_t reserved3, KxAppStateCallback callback);
KXAPI int32_t Kxi_SetAppStateData(int32_t id, const void* block, int32_t size);

KXAPI int32_t Kxi_CheckPartsBuffer(void);
KXAPI int32_t Kxi_CheckShapeBuffer(void);
/* link 1: the pasted part shares the copied part's models. */
KXAPI int32_t Kxi_CopyPartsToBuffer(int32_t part, int32_t link);
KXAPI int32_t Kxi_CutPartsToBuffer(int32_t part);
KXAPI int32_t Kxi_CopyShapeToBuffer(int32_t model, int32_t shape);
KXAPI int32_t Kxi_CutShapeToBuffer(int32_t model, int32_t shape);
/* New child of target; its id. */
KXAPI int32_t Kxi_PastePartsFromBuffer(int32_t target);
/* New shape of model; its number. */
KXAPI int32_t Kxi_PasteShapeFromBuffer(int32_t model);
/* Handle for Kxi_DoesContainParts(part, handle): 1 when part was deleted. */
KXAPI int32_t Kxi_GetDeletePartsBuffer(void);
KXAPI int32_t Kxi_BackupParts(int32_t part);
KXAPI int32_t Kxi_RestoreParts(int32_t mode);
KXAPI int32_t Kxi_BackupShape(int32_t model, int32_t shape);
KXAPI int32_t Kxi_RestoreShape(int32_t mode);
KXAPI int32_t Kxi_BackupShapeTexture(int32_t model, int32_t shape);
