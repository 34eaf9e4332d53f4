// The autosave: a copy of the model at a fixed idle interval, under a dated name in a folder of
// its own, listed among the recent autosaves. The document itself is not touched.
#include "channel/CommandForm_requests.h"
#include "documents/Document.h"
#include "documents/DocumentsState.h"
#include "documents/qw_main_docs.h"
#include "shell/BackImageSetAside.h"
#include "shell/DBG_UTIL.h"
#include "shell/MainWindowForm.h"
#include "shell/ShellState.h"
#include "shell/globals.h"
#include "shell/qw_main/environment.h"
#include "ui/QW_UICTL.h"

#include <kx3d/kx3d.h>
#include <qtforms/FormTimer.h>
#include <qtforms/rt_trap.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>

namespace tessaline::QW_MAIN {

namespace {
constexpr int32_t kUserDataFolder = 1;
constexpr int32_t kLocalAppData = 0x1C;

QString SpecialFolder(int32_t id) {
    char buf[256] = {};
    if (Kxi_GetSpecialFolder(id, buf) != 0)
        return QString();
    buf[sizeof buf - 1] = '\0';
    return QString::fromUtf8(buf);
}

// The picture every autosave file begins with.
bool WriteAutoSavePicture(const QString& path) {
    QImage image(100, 63, QImage::Format_RGB888);
    image.fill(QColor(236, 240, 244));
    QPainter p(&image);
    p.setPen(QColor(90, 110, 140));
    p.drawRect(0, 0, 99, 62);
    p.drawText(image.rect(), Qt::AlignCenter, QStringLiteral("AUTO"));
    p.end();
    return image.save(path, "BMP");
}

struct WaitPointer {
    bool on = false;
    void Set() {
        if (!on && qApp) {
            QApplication::setOverrideCursor(Qt::WaitCursor);
            on = true;
        }
    }
    void Restore() {
        if (on) {
            QApplication::restoreOverrideCursor();
            on = false;
        }
    }
    ~WaitPointer() { Restore(); }
};
} // namespace

QDateTime detail::CurrentTime() {
    return Docs().Now ? Docs().Now() : QDateTime::currentDateTime();
}

QString AutoSaveFolder() {
    QString base = SpecialFolder(kUserDataFolder);
    if (base.isEmpty())
        base = SpecialFolder(kLocalAppData);
    if (base.isEmpty())
        return QString();
    return QDir(base).filePath(QStringLiteral("TESSALUXTEMP"));
}

namespace {
// One dated copy of the model in the autosave folder, listed among the autosaves; the document,
// its name and its modified flag stay as they are. False when no copy was written.
bool WriteAutoSaveCopy() {
    bool written = false;
    QW_UICTL::SetStatusMessage(QStringLiteral("自動保存中．．．しばらくお待ちください。"));
    WaitPointer pointer;
    pointer.Set();
    bool switchSet = false;
    int32_t previousSwitch = 0;
    rt::TrapAndReport(
        [&] {
            const QDateTime now = detail::CurrentTime();
            const QString dateText = now.toString(QStringLiteral("yyyy/MM/dd"));
            const QString timeText = now.toString(QStringLiteral("HH:mm:ss"));
            const QString folder = AutoSaveFolder();
            if (folder.isEmpty())
                return;
            if (!QFileInfo(folder).isDir())
                QDir().mkpath(folder);
            if (!QFileInfo(folder).isDir())
                return;
            const QString path = QDir(folder).filePath(
                QStringLiteral("自動保存_") + now.toString(QStringLiteral("yyyyMMdd_HHmmss")) +
                QStringLiteral(".K3D"));
            const QString comment =
                QStringLiteral("自動保存ファイル  (") + dateText + u' ' + timeText + u')';
            if (!WriteAutoSavePicture(path))
                throw rt::Error(75, QStringLiteral("Path/File access error"));
            const QByteArray file = QFile::encodeName(path);
            int32_t w = 0, h = 0, bits = 0, length = 0;
            Kxi_GetBmpSize(file.constData(), &w, &h, &bits, &length);
            CommandForm::SetSaveApp(0, 4);
            previousSwitch = Kxi_SetMessageSwitch(0);
            switchSet = true;
            int32_t r = 0;
            {
                const BackImageSetAside aside;
                r = Kxi_SaveFile(0, file.constData(), comment.toUtf8().constData(), length, 3);
            }
            if (r == 0) {
                written = true;
                AddRecentFile(true, path, now);
                RestartAutoSaveCount();
                pointer.Restore();
                QW_UICTL::SetStatusMessage(QStringLiteral("自動保存しました[") + dateText + u' ' +
                                           timeText + u']');
            } else {
                // A failed save leaves no half file behind.
                QFile::remove(path);
            }
        },
        [&](const rt::Error& e) {
            DBG_UTIL::Trace(QStringLiteral("自動保存に失敗(Kxb_AutoSave). Err.Number=") +
                            QString::number(e.Number()) + u':' + e.Description());
            QW_UICTL::SetStatusMessage(QStringLiteral("自動保存に失敗しました。エラー詳細.") +
                                       QString::number(e.Number()) + u':' + e.Description());
        });
    if (switchSet)
        Kxi_SetMessageSwitch(previousSwitch);
    return written;
}
} // namespace

void Kxb_AutoSave() {
    if (Shell().EditFlag == 0 || !Shell().AutoSaveDue || Shell().BusyFlag == 1)
        return;
    WriteAutoSaveCopy();
}

bool WriteRecoveryCopy() {
    const bool empty = Kxi_GetPartsModelIndex(0) == -1 && Kxi_GetChildPartsNum(0) == 0;
    if (Shell().EditFlag < 1 || empty)
        return false;
    return WriteAutoSaveCopy();
}

void AutoSaveIdleTick() {
    if (CountAutoSaveMinute())
        Kxb_AutoSave();
    if (auto* w = MainWindowForm::InstanceIfLoaded(); w && w->MainTimer)
        w->MainTimer->SetInterval(60000);
}

} // namespace tessaline::QW_MAIN
