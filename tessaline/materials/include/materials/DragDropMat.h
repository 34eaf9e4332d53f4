// DragDropMat: the material drag-and-drop state of the main window. A texture or colour dragged
// over the panes is laid on the surface under the pointer as a preview, taken back when the
// pointer moves to another surface or leaves, and kept at the drop; after the drop the drop can be
// widened to a range of like surfaces that the floor plan's shape information classifies. It undoes
// only its own applications.
#pragma once

#include "materials/QW_DropInfo.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace tessaline {

class DragDropMat {
public:
    DragDropMat() { ResetState(); }

    bool ModeEnabled() const { return modeEnabled_; }
    void SetModeEnabled(bool on) { modeEnabled_ = on; }
    bool DragMode() const { return dragMode_; }
    void SetDragMode(bool on) { dragMode_ = on; }
    // 1 texture, 2 colour, 0 none yet.
    int32_t MaterialType() const { return materialType_; }
    void SetMaterialType(int32_t t) { materialType_ = t; }
    int32_t MaterialIndex() const { return materialIndex_; }
    void SetMaterialIndex(int32_t i) { materialIndex_ = i; }
    const QString& DroppedFileName() const { return droppedFileName_; }
    void SetDroppedFileName(const QString& f) { droppedFileName_ = f; }
    bool DropInfoEnabled() const { return dropInfoEnabled_; }
    void SetDropInfoEnabled(bool on) { dropInfoEnabled_ = on; }
    bool UndoEnabled() const { return undoEnabled_; }
    void SetUndoEnabled(bool on) { undoEnabled_ = on; }
    int32_t TargetType() const { return targetType_; }
    int32_t RegionType() const { return regionType_; }
    int32_t Expand() const { return expand_; }
    bool TargetUpdate() const { return targetUpdate_; }
    void OnUpdatePreview() { targetUpdate_ = false; }
    const DropTargetInfo& DropInfo() const { return dropInfo_; }
    // A target laid on its own, in the user's own image exchange setting.
    void SetDropInfo(const DropTargetInfo& r) {
        dropInfo_ = r;
        forceReplace_ = false;
    }
    const std::vector<DropTargetInfo>& TargetList() const { return targets_; }

    bool EnterDragMode();
    void UpdateDropTarget(int32_t pane, float x, float y, const DropTargetInfo& record);
    // forceReplace: the texture goes on in the image exchange, and so it does again when the
    // range of this drop changes later.
    bool BeginRangeDrop(int32_t materialType, const DropTargetInfo& record,
                        bool forceReplace = false);
    void DropMaterial(bool bRecord);
    bool ExpandMaterial(int32_t eExpand);
    void Undo();
    void DragDrop(int32_t pane, float x, float y);
    void FinishDrop(int32_t pane, float x, float y);
    bool ExitDragMode(bool& bRedraw);
    void ResetDropInfo();
    void Reset();
    // The range buttons' state: enabled, and the picture file shown.
    void SetRangeBtnEnabled(int32_t eTarget);
    void SetRangeBtnVisible() { SetRangeBtnEnabled(targetType_); }
    bool RangeButtonsEnabled() const { return rangeButtonsEnabled_; }
    const QString& RangeButtonPicture() const { return rangeButtonPicture_; }
    bool GetTargets(DropTargetInfo& current, DropTargetInfo& previous) const;

    static int32_t GetTargetType(int32_t nModel, int32_t nShape, int32_t& eRegionType);
    static QString GetTargetCaption(int32_t kind);
    static bool IsFittingTarget(int32_t k) { return k >= 8 && k <= 14; }
    static bool IsExpandableTarget(int32_t k) {
        return k == 2 || (k >= 4 && k <= 7) || (k >= 15 && k <= 25);
    }
    static bool IsExteriorTarget(int32_t k) { return k >= 15 && k <= 19; }
    static bool IsRoofTarget(int32_t k) { return k >= 20 && k <= 25; }
    static bool IsSameDropTarget(const DropTargetInfo& a, const DropTargetInfo& b) {
        return QW_DropInfo::IsSameDropTarget(a, b);
    }
    static bool IsRegionInRange(int32_t range, int32_t region);
    static bool IsWorkPartOfKind(int32_t part, int32_t kind);
    static int32_t FindAncestorWorkPart(int32_t part, int32_t kind);
    static bool FindFittingPart(int32_t part, bool climb, int32_t& fitting, int32_t& id);
    // The fitting data (part block 324) of the fitting that holds `part`; false when no fitting
    // holds it or the block cannot be read.
    static bool ReadFittingBlock(int32_t part, std::vector<char>& buffer);

private:
    void ResetState();
    bool SetCurrentTarget(const DropTargetInfo& record);
    bool CollectTargets(const DropTargetInfo& record);
    void CollectModelTargets(DropTargetInfo w);
    void CollectPartsTargets(int32_t p, DropTargetInfo w);
    void CollectFittingTargets(int32_t p, DropTargetInfo w, bool include);
    void CollectRoomFittingTargets(int32_t p, DropTargetInfo w);
    void DropOnTargets(bool texture, bool bRecord);

    bool modeEnabled_ = false;
    bool dragMode_ = false;
    int32_t materialType_ = 0;
    int32_t materialIndex_ = -1;
    QString droppedFileName_;
    DropTargetInfo dropInfo_;
    bool dropInfoEnabled_ = false;
    // The range drop of dropInfo_ lays its texture in the image exchange whatever the user's
    // setting (a surface of the exterior-wall navigation that is no exterior wall).
    bool forceReplace_ = false;
    bool undoEnabled_ = false;
    int32_t targetType_ = 0;
    int32_t regionType_ = -2;
    int32_t expand_ = 0;
    DropTargetInfo currentTarget_, previousTarget_;
    bool targetUpdate_ = false;
    std::vector<DropTargetInfo> targets_;
    bool rangeButtonsEnabled_ = false;
    QString rangeButtonPicture_;
};

// The main window's one object (made on first use).
DragDropMat& MaterialDrag();

} // namespace tessaline
