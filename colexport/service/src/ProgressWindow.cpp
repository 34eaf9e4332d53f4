#include "colexport/ProgressWindow.h"

#include "colexport/SceneConverter.h"
#include "colexport/Settings.h"
#include "colexport/UploadJob.h"

#include <msglayer/window_ref.h>

#include <QDialog>
#include <QLabel>
#include <QPainter>
#include <QTimer>
#include <QProgressBar>
#include <QPushButton>

#include <thread>

namespace colexport {
namespace {

// The busy animation beside the status text: a sheet passing from one folder to the other while
// the window is shown; its timer stops with the window.
class BusyAnimation : public QWidget {
public:
    explicit BusyAnimation(QWidget* parent) : QWidget(parent) {
        setAttribute(Qt::WA_TranslucentBackground);
        setFixedSize(18, 24);
        m_timer.setInterval(120);
        connect(&m_timer, &QTimer::timeout, this, [this] {
            m_frame = (m_frame + 1) % 8;
            update();
        });
    }

protected:
    void showEvent(QShowEvent*) override { m_timer.start(); }
    void hideEvent(QHideEvent*) override { m_timer.stop(); }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setPen(palette().color(QPalette::WindowText));
        p.setBrush(QColor(230, 190, 90));
        p.drawRect(0, 16, 5, 6);
        p.drawRect(12, 16, 5, 6);
        p.setBrush(Qt::white);
        const int x = 1 + m_frame * 11 / 7, y = 12 - (m_frame < 4 ? m_frame : 7 - m_frame) * 3;
        p.drawRect(x, y, 4, 5);
    }

private:
    QTimer m_timer;
    int m_frame = 0;
};

// One window of one job; the thread is joined before the window goes.
class ProgressWindow : public QDialog {
public:
    ProgressWindow(QWidget* owner, const std::string& title, UploadJob& job)
        : QDialog(owner), m_job(job) {
        setObjectName("PROGRESSWINDOW");
        // A title bar without system menu or close box: only the worker ends the window.
        setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
        setWindowTitle(QString::fromStdString(title));
        setFixedSize(331, 110);
        QFont font(QStringLiteral("メイリオ"));
        font.setPixelSize(17);
        m_animation = new BusyAnimation(this);
        m_animation->setObjectName("animation");
        m_animation->move(15, 10);
        m_status = new QLabel(this);
        m_status->setObjectName("status");
        m_status->setGeometry(35, 10, 296, 30);
        m_status->setFont(font);
        m_bar = new QProgressBar(this);
        m_bar->setObjectName("progress");
        m_bar->setGeometry(14, 40, 303, 17);
        m_bar->setRange(0, 100);
        m_bar->setTextVisible(false);
        m_bar->setFont(font);
        m_cancel = new QPushButton(QStringLiteral("キャンセル"), this);
        m_cancel->setObjectName("cancel");
        m_cancel->setGeometry(110, 73, 106, 23);
        m_cancel->setFont(font);
        m_cancel->setFocus();
        connect(m_cancel, &QPushButton::clicked, this, &ProgressWindow::OnCancel);
        if (owner) {
            const QRect area = owner->geometry();
            move(area.center() - QPoint(width() / 2, height() / 2));
        }
        m_window = new platform::MessageWindow(this, "PROGRESSWINDOW", windowTitle());
    }

    ~ProgressWindow() override {
        if (m_worker.joinable())
            m_worker.join();
    }

    // Starts the worker; false when the window cannot be reached by it.
    bool Start() {
        if (!m_window->IsValid())
            return false;
        m_job.progressWindow = m_window->Ref().Token();
        m_worker = std::thread([job = &m_job] { UploadWorkerThread(job); });
        return true;
    }

    void reject() override {} // Escape does not end a running job

protected:
    bool event(QEvent* e) override {
        if (e->type() != platform::WindowMessageEvent::EventType())
            return QDialog::event(e);
        auto* m = static_cast<platform::WindowMessageEvent*>(e);
        switch (m->msg) {
        case kSetStatusText:
            if (m->lParam == 100)
                m_status->setText(QString::fromUtf8(m->payload));
            break;
        case kProgressSetPos:
            if (m->lParam == 101)
                m_bar->setValue(m->wParam);
            break;
        case kEnableControl:
            if (m->lParam == 102)
                m_cancel->setEnabled(m->wParam != 0);
            break;
        case kJobFinishedMessage:
            if (m_worker.joinable())
                m_worker.join();
            if (m->wParam == 0)
                SaveNickname(m_job.registrant);
            done(0);
            break;
        default:
            break;
        }
        return true;
    }

private:
    void OnCancel() {
        m_cancel->setEnabled(false);
        m_status->setText(QStringLiteral("キャンセルしています..."));
        if (m_job.cancelBlock)
            m_job.cancelBlock->Set();
    }

    UploadJob& m_job;
    QWidget* m_animation = nullptr;
    QLabel* m_status = nullptr;
    QProgressBar* m_bar = nullptr;
    QPushButton* m_cancel = nullptr;
    platform::MessageWindow* m_window = nullptr;
    std::thread m_worker;
};

} // namespace

int UploadWorkerThread(UploadJob* job) {
    SceneConverter converter;
    converter.RunJob(*job);
    return 0;
}

int ShowProgressWindow(QWidget* owner, const std::string& title, UploadJob& job) {
    if (owner)
        owner->setEnabled(false);
    {
        ProgressWindow window(owner, title, job);
        if (window.Start())
            window.exec();
    }
    if (owner)
        owner->setEnabled(true);
    return 0;
}

} // namespace colexport
