#include "shell/UnitClass.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cmath>
#include <sys/stat.h>
#include <sys/statvfs.h>

namespace tessaline {

namespace {
float Round16(double v) {
    double r = std::nearbyint(v);
    if (r > 32767)
        r = 32767;
    if (r < -32768)
        r = -32768;
    return static_cast<float>(r);
}
} // namespace

void UnitClass::SetPPI(int16_t ppi) {
    if (ppi_ == 0)
        ppi_ = ppi;
    if (Unit == QLatin1String("pixel") && ppi != ppi_ && ppi_ != 0)
        Value = Round16(static_cast<double>(Value) / ppi_ * ppi);
    ppi_ = ppi;
}

bool UnitClass::Inches(double& inches) {
    const double v = Value;
    if (Unit == QLatin1String("mm"))
        inches = v / 25.4;
    else if (Unit == QLatin1String("cm"))
        inches = v / 2.54;
    else if (Unit == QLatin1String("inch"))
        inches = v;
    else if (Unit == QLatin1String("point"))
        inches = v / 72;
    else if (Unit == QLatin1String("pixel")) {
        if (ppi_ == 0)
            ppi_ = 72;
        inches = v / ppi_;
    } else
        return false;
    return true;
}

float UnitClass::mm() {
    if (Unit == QLatin1String("mm"))
        return Value;
    if (Unit == QLatin1String("cm"))
        return static_cast<float>(Value * 10.0);
    double in = 0;
    return Inches(in) ? static_cast<float>(in * 25.4) : 0.0f;
}

float UnitClass::cm() {
    if (Unit == QLatin1String("cm"))
        return Value;
    if (Unit == QLatin1String("mm"))
        return static_cast<float>(Value / 10.0);
    double in = 0;
    return Inches(in) ? static_cast<float>(in * 2.54) : 0.0f;
}

float UnitClass::inch() {
    double in = 0;
    return Inches(in) ? static_cast<float>(in) : 0.0f;
}

float UnitClass::Point() {
    if (Unit == QLatin1String("point"))
        return Value;
    double in = 0;
    return Inches(in) ? static_cast<float>(in * 72) : 0.0f;
}

float UnitClass::pixel() {
    if (Unit == QLatin1String("pixel"))
        return Value;
    // Read as pixels, PPI is used as it is: with PPI 0 a length has no pixels.
    double in = 0;
    return Inches(in) ? static_cast<float>(in * ppi_) : 0.0f;
}

void UnitClass::SetValue(int16_t unitIndex, float value) {
    switch (unitIndex) {
    case 0:
        Setcm(value);
        break;
    case 1:
        Setmm(value);
        break;
    case 2:
        Setinch(value);
        break;
    case 3:
        SetPoint(value);
        break;
    case 4:
        Setpixel(value);
        break;
    default:
        break;
    }
}

float UnitClass::GetValue(int16_t unitIndex) {
    switch (unitIndex) {
    case 0:
        return cm();
    case 1:
        return mm();
    case 2:
        return inch();
    case 3:
        return Point();
    case 4:
        return pixel();
    default:
        return 0.0f;
    }
}

void FileUtilClass::SetDrive(const QString& path) {
    drive_.clear();
    if (path.startsWith(QLatin1String("\\\\"))) {
        const qsizetype last = path.lastIndexOf(u'\\');
        if (last + 1 > 3)
            drive_ = path.left(last + 1);
        return;
    }
    // A native path is taken before the drive-letter rule: a colon is an ordinary character of
    // its names ("10:30"), not the end of a drive letter.
    if (!path.startsWith(u'/')) {
        const qsizetype colon = path.indexOf(u':');
        if (colon + 1 > 1)
            drive_ = path.left(colon).toUpper() + QStringLiteral(":\\");
        return;
    }
    // The mount point of the nearest existing folder stands for the drive's root.
    QString d = QDir::cleanPath(path);
    struct stat st {};
    while (d != QLatin1String("/") && ::stat(QFile::encodeName(d).constData(), &st) != 0)
        d = QFileInfo(d).path();
    if (::stat(QFile::encodeName(d).constData(), &st) != 0)
        return;
    const dev_t dev = st.st_dev;
    while (d != QLatin1String("/")) {
        const QString up = QFileInfo(d).path();
        struct stat ust {};
        if (::stat(QFile::encodeName(up).constData(), &ust) != 0 || ust.st_dev != dev)
            break;
        d = up;
    }
    drive_ = d.endsWith(u'/') ? d : d + u'/';
}

void FileUtilClass::RefreshSpace() {
    free_ = total_ = 0;
    if (drive_.isEmpty() || !drive_.startsWith(u'/')) {
        status_ = drive_.isEmpty() ? 0 : -1;
        return;
    }
    struct statvfs s {};
    if (::statvfs(QFile::encodeName(drive_).constData(), &s) != 0) {
        status_ = -1;
        return;
    }
    free_ = static_cast<uint64_t>(s.f_bavail) * s.f_frsize;
    total_ = static_cast<uint64_t>(s.f_blocks) * s.f_frsize;
    status_ = 1;
}

double FileUtilClass::FreeSpace() {
    RefreshSpace();
    return static_cast<double>(free_);
}

double FileUtilClass::AllSpace() {
    RefreshSpace();
    return static_cast<double>(total_);
}

int32_t FileUtilClass::MediaType() const {
    if (drive_.startsWith(QLatin1String("\\\\")))
        return 4;
    if (!drive_.startsWith(u'/') || !QFileInfo(drive_).isDir())
        return 1;
    // A file system mounted read-only takes no new files, as a CD-ROM drive did.
    struct statvfs st {};
    if (::statvfs(QFile::encodeName(drive_).constData(), &st) == 0 && (st.f_flag & ST_RDONLY))
        return 5;
    return 3;
}

bool FileUtilClass::MediaCondition() const {
    return drive_.startsWith(u'/') && QDir(drive_).isReadable();
}

bool FileUtilClass::Enabled() const {
    if (drive_.isEmpty())
        return true;
    if (drive_.startsWith(QLatin1String("\\\\")))
        return false;
    return drive_.startsWith(u'/') && QFileInfo(drive_).isDir();
}

int32_t FileUtilClass::GetAttribute(const QString& path) const {
    QFileInfo fi(path);
    if (!QFileInfo(fi.path()).isDir())
        return -1;
    if (!fi.exists())
        return 0;
    int32_t a = fi.isDir() ? 16 : 32;
    if (!(fi.permissions() & (QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther)))
        a |= 1;
    if (fi.fileName().startsWith(u'.'))
        a |= 2;
    return a;
}

} // namespace tessaline
