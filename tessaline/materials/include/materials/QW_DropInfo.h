// QW_DropInfo: the record of one material drop target, copied by value between the main window's
// drop code and the material drag-and-drop object.
#pragma once

#include "view/QW_UTIL_vectors.h"

#include <QString>

#include <cstdint>

namespace tessaline {

struct DropTargetInfo {
    // 0 whole part, 1 element, 2 shape, 3 face; -1 none.
    int32_t TargetKind = 0;
    int32_t PartIndex = -1;
    int32_t ModelIndex = -1;
    int32_t ShapeNo = -1;
    int32_t FaceNo = -1;
    // The dropped material file; empty takes the texture off.
    QString FilePath;
    int32_t Pane = 0;
    int32_t X = 0, Y = 0;
    QW_UTIL::Vector3D HitPoint;
};
using DropInfo = DropTargetInfo;

namespace QW_DropInfo {
// Kind, part, model, shape and face equal; the other fields do not count.
inline bool IsSameDropTarget(const DropTargetInfo& a, const DropTargetInfo& b) {
    return a.TargetKind == b.TargetKind && a.PartIndex == b.PartIndex &&
           a.ModelIndex == b.ModelIndex && a.ShapeNo == b.ShapeNo && a.FaceNo == b.FaceNo;
}
} // namespace QW_DropInfo

} // namespace tessaline
