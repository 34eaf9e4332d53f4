#include "colexport/AccountInfo.h"

namespace colexport {

void AccountInfo::SetRegTime(const std::string& text) {
    const QString t = QString::fromStdString(text).trimmed();
    QDateTime d = QDateTime::fromString(t, "yyyy/MM/dd hh:mm:ss");
    if (!d.isValid())
        d = QDateTime::fromString(t, "yyyy/MM/dd h:mm:ss");
    if (!d.isValid())
        d = QDateTime::fromString(t, Qt::ISODate);
    regtime = d;
}

} // namespace colexport
