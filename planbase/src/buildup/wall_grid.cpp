/*
 * Turns a set of rectangles into a grid of cells whose lines are the rectangles' edges plus extra
 * cuts. Build sorts the lines, merges those within the tolerance, then applies the fill, clear and
 * value rectangles in that order and works out the borders once at the end. Each cell keeps its
 * fill and border bits in one state byte, beside a value and two side words. Rectangles find their
 * cells by looking up lines within the same tolerance that merged them. Crop and JoinAtY adjust a
 * finished grid, and recomputing borders undoes what JoinAtY cleared.
 */
#include "planbase/buildup/wall_grid.h"

#include <algorithm>
#include <cmath>

namespace planbase::buildup {

namespace {
// The least tolerance allowed. Matches use a strict "less than", so with 0 a line would not even
// match its own value.
constexpr double kEpsilon = 2.220446049250313e-16;

// Needs sorted input and keeps the lowest value of each cluster. The comparison is with the last
// kept value, not the previous one: 0, 0.6, 1.2 with tolerance 1 becomes 0, 1.2.
void UniqueWithin(std::vector<double>& v, double tol) {
    if (v.empty())
        return;
    std::size_t kept = 0;
    for (std::size_t i = 1; i < v.size(); ++i)
        if (!(v[i] - v[kept] < tol))
            v[++kept] = v[i];
    v.resize(kept + 1);
}

std::int32_t Apply(std::int32_t word, std::int32_t value, int op) {
    // Adding and subtracting unsigned lets an overflow wrap round instead of being undefined.
    const auto u = static_cast<std::uint32_t>(word), w = static_cast<std::uint32_t>(value);
    switch (op) {
    case kGridSet:
        return value;
    case kGridAdd:
        return static_cast<std::int32_t>(u + w);
    case kGridSubtract:
        return static_cast<std::int32_t>(u - w);
    case kGridAnd:
        return static_cast<std::int32_t>(u & w);
    case kGridOr:
        return static_cast<std::int32_t>(u | w);
    case kGridXor:
        return static_cast<std::int32_t>(u ^ w);
    default:
        return word;
    }
}
} // namespace

// The first match is the right one: merged lines lie at least the tolerance apart, so an edge
// dropped in UniqueWithin finds the lower line it was merged into. NaN matches nothing and gives
// -1.
int MDWallGrid::IndexOf(const std::vector<double>& cuts, double v) const {
    for (std::size_t i = 0; i < cuts.size(); ++i)
        if (std::fabs(cuts[i] - v) < tolerance_)
            return static_cast<int>(i);
    return -1;
}

// Cuts a block to the grid: with 4 columns, c -1 and w 3 become c 0 and w 2. The arguments change
// only on success.
bool MDWallGrid::Clip(int& c, int& r, int& w, int& h) const {
    if (IsEmpty() || w <= 0 || h <= 0)
        return false;
    // Added in 64 bits, so a very large width cannot overflow.
    long long c0 = c, r0 = r, c1 = static_cast<long long>(c) + w,
              r1 = static_cast<long long>(r) + h;
    c0 = std::max(c0, 0LL);
    r0 = std::max(r0, 0LL);
    c1 = std::min(c1, static_cast<long long>(columns_));
    r1 = std::min(r1, static_cast<long long>(rows_));
    if (c0 >= c1 || r0 >= r1)
        return false;
    c = static_cast<int>(c0);
    r = static_cast<int>(r0);
    w = static_cast<int>(c1 - c0);
    h = static_cast<int>(r1 - r0);
    return true;
}

template <class F> void MDWallGrid::ForBlock(int c, int r, int w, int h, F f) {
    if (!Clip(c, r, w, h))
        return;
    for (int y = r; y < r + h; ++y)
        for (int x = c; x < c + w; ++x)
            f(cells_[static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * columns_]);
}

void MDWallGrid::Clear() {
    cells_.clear();
    xCuts_.clear();
    yCuts_.clear();
    columns_ = rows_ = 0;
    tolerance_ = kEpsilon;
}

// Applies one rectangle to the cells between its lines; a negative fill leaves the fill as it is.
// Edges that fell on one line, or stand in reverse order, give no positive width or height and the
// block is dropped by Clip. Borders are left to the caller.
void MDWallGrid::ApplyRect(const GridRect& rc, int fill) {
    const int c0 = ColumnOf(rc.x0), c1 = ColumnOf(rc.x1);
    const int r0 = RowOf(rc.y0), r1 = RowOf(rc.y1);
    if (c0 < 0 || c1 < 0 || r0 < 0 || r1 < 0)
        return;
    if (fill >= 0)
        SetFill(c0, r0, c1 - c0, r1 - r0, fill, false);
    ApplyValue(c0, r0, c1 - c0, r1 - r0, rc.value, rc.valueOp, false);
    ApplySideValue(c0, r0, c1 - c0, r1 - r0, 0, rc.side0, rc.side0Op, false);
    ApplySideValue(c0, r0, c1 - c0, r1 - r0, 1, rc.side1, rc.side1Op, false);
}

void MDWallGrid::Build(const GridRect* fill, int fillCount, const GridRect* clear, int clearCount,
                       const GridRect* values, int valueCount, const double* xCuts, int xCount,
                       const double* yCuts, int yCount, double tolerance) {
    Clear();
    // Value rectangles alone make no grid, since they fill nothing.
    if (!((fill && fillCount > 0) || (clear && clearCount > 0)))
        return;
    tolerance_ = std::max(tolerance, kEpsilon);
    if (xCuts && xCount > 0)
        xCuts_.assign(xCuts, xCuts + xCount);
    if (yCuts && yCount > 0)
        yCuts_.assign(yCuts, yCuts + yCount);
    auto addCuts = [&](const GridRect* list, int count) {
        for (int i = 0; list && i < count; ++i) {
            xCuts_.push_back(list[i].x0);
            xCuts_.push_back(list[i].x1);
            yCuts_.push_back(list[i].y0);
            yCuts_.push_back(list[i].y1);
        }
    };
    addCuts(fill, fillCount);
    addCuts(clear, clearCount);
    addCuts(values, valueCount);
    // A cut that is not a number has no place in the order and would break the sort.
    for (std::vector<double>* cuts : {&xCuts_, &yCuts_})
        std::erase_if(*cuts, [](double v) { return std::isnan(v); });
    std::sort(xCuts_.begin(), xCuts_.end());
    std::sort(yCuts_.begin(), yCuts_.end());
    UniqueWithin(xCuts_, tolerance_);
    UniqueWithin(yCuts_, tolerance_);
    // Cells lie between lines, so n lines give n - 1 columns. The test for empty keeps the
    // subtraction from wrapping.
    columns_ = xCuts_.empty() ? 0 : static_cast<std::uint32_t>(xCuts_.size() - 1);
    rows_ = yCuts_.empty() ? 0 : static_cast<std::uint32_t>(yCuts_.size() - 1);
    if (IsEmpty())
        return;
    cells_.assign(static_cast<std::size_t>(columns_) * rows_, MDWallGridCell{});
    for (int i = 0; fill && i < fillCount; ++i)
        ApplyRect(fill[i], 1);
    // Clearing follows filling, so openings win over the face. The words are written to emptied
    // cells too, which lets a neighbour read the mark of an opening.
    for (int i = 0; clear && i < clearCount; ++i)
        ApplyRect(clear[i], 0);
    for (int i = 0; values && i < valueCount; ++i)
        ApplyRect(values[i], -1);
    UpdateBorders(0, 0, Columns(), Rows());
}

// Shrinks the grid to the filled cells. What is cut off was empty, and cells outside the grid read
// as empty, so the copied borders still hold.
void MDWallGrid::Crop() {
    if (IsEmpty())
        return;
    int cMin = Columns(), cMax = -1, rMin = Rows(), rMax = -1;
    for (int r = 0; r < Rows(); ++r)
        for (int c = 0; c < Columns(); ++c)
            if (PeekCell(c, r).Filled()) {
                cMin = std::min(cMin, c);
                cMax = std::max(cMax, c);
                rMin = std::min(rMin, r);
                rMax = std::max(rMax, r);
            }
    if (cMax < 0) {
        Clear();
        return;
    }
    const int w = cMax - cMin + 1, h = rMax - rMin + 1;
    std::vector<MDWallGridCell> cells(static_cast<std::size_t>(w) * h);
    for (int r = 0; r < h; ++r)
        for (int c = 0; c < w; ++c)
            cells[static_cast<std::size_t>(c) + static_cast<std::size_t>(r) * w] =
                PeekCell(cMin + c, rMin + r);
    cells_ = std::move(cells);
    xCuts_ = std::vector<double>(xCuts_.begin() + cMin, xCuts_.begin() + cMax + 2);
    yCuts_ = std::vector<double>(yCuts_.begin() + rMin, yCuts_.begin() + rMax + 2);
    columns_ = static_cast<std::uint32_t>(w);
    rows_ = static_cast<std::uint32_t>(h);
}

// Outside the grid this yields a scratch cell, reset on each such call, so writes there have no
// effect on the grid. JoinAtY relies on it at the outer lines.
MDWallGridCell& MDWallGrid::CellAt(int column, int row) {
    if (column < 0 || row < 0 || column >= Columns() || row >= Rows()) {
        scratch_ = MDWallGridCell{};
        return scratch_;
    }
    return cells_[static_cast<std::size_t>(column) + static_cast<std::size_t>(row) * columns_];
}

const MDWallGridCell& MDWallGrid::PeekCell(int column, int row) const {
    static const MDWallGridCell kEmpty{};
    if (column < 0 || row < 0 || column >= Columns() || row >= Rows())
        return kEmpty;
    return cells_[static_cast<std::size_t>(column) + static_cast<std::size_t>(row) * columns_];
}

// Width and height are cut to what the grid has left, so an oversized width means the rest of the
// row.
bool MDWallGrid::CellRect(int column, int row, int width, int height, GridCellRect* rect) const {
    if (IsEmpty() || column < 0 || row < 0 || column >= Columns() || row >= Rows() || !rect)
        return false;
    const int w = std::min(width, Columns() - column), h = std::min(height, Rows() - row);
    *rect = {xCuts_[column], yCuts_[row], xCuts_[column + w], yCuts_[row + h]};
    return true;
}

void MDWallGrid::SetFill(int c, int r, int w, int h, int fill, bool update) {
    ForBlock(c, r, w, h, [&](MDWallGridCell& cell) {
        // The fill sits in the upper four bits, the borders in the lower: fill 1 on state 0x05
        // gives 0x15.
        cell.state = static_cast<std::uint8_t>(((fill & 0x0F) << 4) | (cell.state & 0x0F));
    });
    if (update)
        UpdateBorders(c, r, w, h);
}

void MDWallGrid::ApplyValue(int c, int r, int w, int h, std::int32_t value, int op, bool update) {
    if (op <= kGridNone || op > kGridXor)
        return;
    ForBlock(c, r, w, h, [&](MDWallGridCell& cell) { cell.value = Apply(cell.value, value, op); });
    if (update)
        UpdateBorders(c, r, w, h);
}

void MDWallGrid::ApplySideValue(int c, int r, int w, int h, int side, std::int32_t value, int op,
                                bool update) {
    if (op <= kGridNone || op > kGridXor || side < 0 || side > 1)
        return;
    ForBlock(c, r, w, h,
             [&](MDWallGridCell& cell) { cell.side[side] = Apply(cell.side[side], value, op); });
    if (update)
        UpdateBorders(c, r, w, h);
}

// A cell borders a neighbour that is empty or has another value; the side words take no part. It
// rewrites the border bits, so it must not follow JoinAtY where the joined line should stay open.
void MDWallGrid::UpdateBorders(int c, int r, int w, int h) {
    if (IsEmpty())
        return;
    // One cell more on each side, because a change in the block also changes the borders of the
    // cells around it.
    int c0 = c - 1, r0 = r - 1, cw = w + 2, rh = h + 2;
    if (!Clip(c0, r0, cw, rh))
        return;
    auto differs = [&](const MDWallGridCell& cell, int x, int y) {
        const MDWallGridCell& n = PeekCell(x, y);
        return !n.Filled() || n.value != cell.value;
    };
    for (int y = r0; y < r0 + rh; ++y)
        for (int x = c0; x < c0 + cw; ++x) {
            MDWallGridCell& cell = CellAt(x, y);
            std::uint8_t state = cell.state & 0xF0;
            if (cell.Filled()) {
                if (differs(cell, x + 1, y))
                    state |= kBorderRight;
                if (differs(cell, x, y + 1))
                    state |= kBorderTop;
                if (differs(cell, x - 1, y))
                    state |= kBorderLeft;
                if (differs(cell, x, y - 1))
                    state |= kBorderBottom;
            }
            cell.state = state;
        }
}

// Line r is the bottom of row r and the top of row r - 1, and both lose their border there.
// Snapping moves the line by less than the tolerance, so in a freshly built grid the lines stay in
// order.
void MDWallGrid::JoinAtY(double y, bool snap) {
    if (IsEmpty())
        return;
    const int r = RowOf(y);
    if (r < 0)
        return;
    for (int c = 0; c < Columns(); ++c) {
        CellAt(c, r).state &= static_cast<std::uint8_t>(~kBorderBottom);
        CellAt(c, r - 1).state &= static_cast<std::uint8_t>(~kBorderTop);
    }
    if (snap)
        yCuts_[r] = y;
}

} // namespace planbase::buildup
