// UnitClass: one length in one of five units ("mm", "cm", "inch", "point", "pixel"), converted
// when read. 1 inch = 25.4 mm = 2.54 cm = 72 points = PPI pixels.
#pragma once

#include <QString>

#include <cstdint>

namespace tessaline {

class UnitClass {
public:
    float Value = 0;
    QString Unit;

    int16_t PPI() const { return ppi_; }
    void SetPPI(int16_t ppi);

    float mm();
    float cm();
    float inch();
    float Point();
    float pixel();
    void Setmm(float v) { Set(v, QStringLiteral("mm")); }
    void Setcm(float v) { Set(v, QStringLiteral("cm")); }
    void Setinch(float v) { Set(v, QStringLiteral("inch")); }
    void SetPoint(float v) { Set(v, QStringLiteral("point")); }
    void Setpixel(float v) { Set(v, QStringLiteral("pixel")); }

    // Index 0 cm, 1 mm, 2 inch, 3 point, 4 pixel; other indexes do nothing (read as 0).
    void SetValue(int16_t unitIndex, float value);
    float GetValue(int16_t unitIndex);

private:
    void Set(float v, const QString& unit) {
        Value = v;
        Unit = unit;
    }
    // The stored length in inches, or false when no unit is set.
    bool Inches(double& inches);
    int16_t ppi_ = 0;
};

// FileUtilClass: the drive of a path and its space, type and state. On this system a "drive"
// is the file system that holds the path: its mount point stands for the drive root.
class FileUtilClass {
public:
    QString Drive() const { return drive_; }
    // Keeps the drive part of any path: "\\server\share\dir\" for a network path's folder,
    // "X:\" for a drive letter, the path's folder for a native absolute path, else empty.
    void SetDrive(const QString& path);
    double FreeSpace();
    double AllSpace();
    // 3 a fixed drive, 4 a network drive, 5 a read-only one (as a CD-ROM drive), 1 no such root
    // (the system's drive types).
    int32_t MediaType() const;
    bool MediaCondition() const;
    bool Enabled() const;
    // The file attributes (16 a folder, 1 read-only, 32 a file); 0 unreadable, -1 unlistable.
    int32_t GetAttribute(const QString& path) const;
    int32_t LastStatus() const { return status_; }

private:
    void RefreshSpace();
    QString drive_;
    uint64_t free_ = 0, total_ = 0;
    int32_t status_ = 0;
};

} // namespace tessaline
