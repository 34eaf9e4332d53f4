// A rectilinear cell grid over the plane of one wall face (x along the wall, y up): filled from
// rectangles, emptied where openings are, stamped with values, with border bits where the fill or
// the value changes. It knows nothing of walls.
#pragma once

#include <cstdint>
#include <vector>

namespace planbase::buildup {

enum MDGridBorder : std::uint8_t {
    kBorderLeft = 1,
    kBorderTop = 2,
    kBorderRight = 4,
    kBorderBottom = 8,
};

enum MDGridOperation : std::uint8_t {
    kGridNone = 0,
    kGridSet = 1,
    kGridAdd = 2,
    kGridSubtract = 3,
    kGridAnd = 4,
    kGridOr = 5,
    kGridXor = 6,
};

struct MDWallGridCell {
    std::int32_t value = 0;
    std::int32_t side[2] = {0, 0};
    std::uint8_t state = 0; // high nibble fill, low nibble border bits
    bool Filled() const { return (state >> 4) != 0; }
    std::uint8_t Borders() const { return state & 0x0F; }
};

struct GridRect {
    double x0 = 0.0, y0 = 0.0, x1 = 0.0, y1 = 0.0;
    std::int32_t value = 0;
    std::int32_t side0 = 0;
    std::int32_t side1 = 0;
    std::uint8_t valueOp = kGridNone;
    std::uint8_t side0Op = kGridNone;
    std::uint8_t side1Op = kGridNone;
};

struct GridCellRect {
    double x0 = 0.0, y0 = 0.0, x1 = 0.0, y1 = 0.0;
};

class MDWallGrid {
public:
    static constexpr int kWholeRow = 2147483647;

    void Build(const GridRect* fill, int fillCount, const GridRect* clear, int clearCount,
               const GridRect* values, int valueCount, const double* xCuts, int xCount,
               const double* yCuts, int yCount, double tolerance);
    void Crop();
    void Clear();
    bool IsEmpty() const { return columns_ == 0 || rows_ == 0; }
    MDWallGridCell& CellAt(int column, int row);
    const MDWallGridCell& PeekCell(int column, int row) const;
    int ColumnOf(double x) const { return IndexOf(xCuts_, x); }
    int RowOf(double y) const { return IndexOf(yCuts_, y); }
    bool CellRect(int column, int row, int width, int height, GridCellRect* rect) const;
    void SetFill(int column, int row, int width, int height, int fill, bool updateBorders);
    void ApplyValue(int column, int row, int width, int height, std::int32_t value, int operation,
                    bool updateBorders);
    void ApplySideValue(int column, int row, int width, int height, int side, std::int32_t value,
                        int operation, bool updateBorders);
    void UpdateBorders(int column, int row, int width, int height);
    void JoinAtY(double y, bool snap);

    int Columns() const { return static_cast<int>(columns_); }
    int Rows() const { return static_cast<int>(rows_); }
    double Tolerance() const { return tolerance_; }
    const std::vector<double>& XCuts() const { return xCuts_; }
    const std::vector<double>& YCuts() const { return yCuts_; }

private:
    int IndexOf(const std::vector<double>& cuts, double v) const;
    // Clips a block to the grid; false when nothing is left.
    bool Clip(int& column, int& row, int& width, int& height) const;
    template <class F> void ForBlock(int column, int row, int width, int height, F f);
    void ApplyRect(const GridRect& r, int fill);

    double tolerance_ = 2.220446049250313e-16;
    std::vector<double> xCuts_, yCuts_;
    std::uint32_t columns_ = 0, rows_ = 0;
    std::vector<MDWallGridCell> cells_;
    MDWallGridCell scratch_;
};

} // namespace planbase::buildup
