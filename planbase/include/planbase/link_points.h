// Link points: the shared corner points of a floor's or site's outlines, merged within a
// tolerance and numbered by slot, each with its connections kept in ascending angle order so that
// loops can be traced by turning from one connection to the next.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "planbase/objects.h"
#include "planbase/types.h"

namespace planbase {

struct MDLinkConnection {
    double angle = 0.0;       // direction towards the target, in [0, 2π)
    std::int32_t target = -1; // index of the other point
    std::int32_t reserved = 0;
};

struct MDLinkPoint {
    double x = 0.0;
    double y = 0.0;
    std::vector<MDLinkConnection> connections; // ascending angle, one per target
    float priority = 0.0f;                     // fixed when the point is made

    // The position of the connection to the target; a new one is inserted in angle order.
    int AddConnection(std::int32_t target, double angle, bool* added = nullptr);
    int FindConnection(std::int32_t target) const;
    // The neighbouring position in angle order (wrapping), or -1 for a position out of range.
    int GetAdjacentIndex(int position, bool next) const;
    // The connection at the position taken round the ring; an empty connection (target -1,
    // angle 0) for position -1 or a point without connections.
    MDLinkConnection GetConnection(int position) const;
};

template <> class MDItems<MDLinkPoint> {
public:
    MDItems() = default;
    virtual ~MDItems() { Clear(); }
    MDItems(const MDItems&) = delete;
    MDItems& operator=(const MDItems&) = delete;

    double SetTolerance(double tolerance);
    double Tolerance() const { return tolerance_; }
    // The index of the point that now stands for the position: an existing one closer than the
    // tolerance (moved there when the new priority is higher), else a new one.
    int AddPoint(double x, double y, float priority);
    // The nearest point strictly closer than the tolerance (lower index on ties), or -1.
    int FindNearest(double x, double y) const;
    // Stores a point in the first free slot; -1 for null.
    int Insert(std::unique_ptr<MDLinkPoint> point);
    MDLinkPoint* GetPoint(int index, MDLinkPoint* fallback = nullptr) const;
    // (0, 0) for an index out of range or a free slot.
    MDPoint2D GetPosition(int index) const;
    int NextIndex(int& cursor) const;
    // Connects i towards j; the connection's position in i's list, or -1 when a point is missing.
    int Connect(int i, int j, bool* added = nullptr);
    // 1 when both connections are new, 0 when one existed, -1 when a point is missing.
    int ConnectBoth(int i, int j, int* positionInI = nullptr, int* positionInJ = nullptr);
    void Clear();
    int Count() const { return count_; }
    std::size_t SlotCount() const { return slots_.size(); }

private:
    std::vector<std::unique_ptr<MDLinkPoint>> slots_;
    int count_ = 0;
    double tolerance_ = 1.0;
};

using MDLinkPointTable = MDItems<MDLinkPoint>;

// Splits a closed loop of point indices at edges that are walked there and back again; appends
// the simple loops (3 entries or more) to output when given and returns their number.
int SplitLoopAtDoubledEdges(std::vector<std::vector<int>>* output, const std::vector<int>& loop);

} // namespace planbase
