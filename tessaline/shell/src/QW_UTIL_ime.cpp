#include "shell/QW_UTIL_ime.h"

#include <tlos/acp.h>

#include <QEvent>
#include <QGuiApplication>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QWidget>

namespace tessaline::QW_UTIL {

namespace {
constexpr std::size_t kCompositionBytes = 128;
constexpr const char* kPending = "tlPendingComposition";
constexpr const char* kTracked = "tlCompositionTracked";

// Qt keeps a widget's composition to itself: it is followed here from the input method's events.
class CompositionTracker : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() == QEvent::InputMethod)
            watched->setProperty(kPending, static_cast<QInputMethodEvent*>(e)->preeditString());
        return false;
    }
};
} // namespace

void TrackImeComposition(QWidget& box) {
    if (box.property(kTracked).toBool())
        return;
    box.setProperty(kTracked, true);
    box.installEventFilter(new CompositionTracker(&box));
}

QString AppendImeComposition(QWidget& box, const QString& text) {
    QString pending = box.property(kPending).toString();
    if (pending.isEmpty())
        return text;
    box.setProperty(kPending, QString());
    const qsizetype nul = pending.indexOf(QChar(0));
    if (nul >= 0)
        pending.truncate(nul);
    const std::string bytes = acp::Encode(pending.toStdString());
    if (bytes.size() > kCompositionBytes)
        pending = QString::fromStdString(acp::Decode(acp::Truncate(bytes, kCompositionBytes)));
    // Closed and opened again, so the composition does not come back.
    QGuiApplication::inputMethod()->reset();
    return text + pending;
}

} // namespace tessaline::QW_UTIL
