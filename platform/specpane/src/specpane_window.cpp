// The property window: a small tool window naming the item and its catalogue texts. The texts
// handed in come back unchanged; the window stays until it is closed or shown again.
#include "specpane/specpane.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVBoxLayout>
#include <QWidget>

#include <cstring>
#include <vector>

namespace {

// The one window of the process. QPointer turns null when the widget is deleted, so after a user
// closes the window the next Show builds a new one instead of touching freed memory.
QPointer<QWidget>& Window() {
    static QPointer<QWidget> window;
    return window;
}

std::vector<std::string>& Shown() {
    static std::vector<std::string> texts;
    return texts;
}

const char* KindName(int32_t kind) {
    return kind == 1 ? "テクスチャ" : "パーツ";
}

void Show(int32_t kind, const QStringList& lines, int32_t left, int32_t top) {
    // Qt cannot create widgets without a QApplication. Nothing is shown or recorded then, yet both
    // entry points still return 0.
    if (!QApplication::instance())
        return;
    QWidget* w = Window();
    QLabel* label = nullptr;
    if (!w) {
        w = new QWidget(nullptr, Qt::Tool);
        w->setObjectName(QStringLiteral("SpecpanePropWindow"));
        // The window has no parent to free it, so closing must delete it; the layout and label go
        // with it as children.
        w->setAttribute(Qt::WA_DeleteOnClose);
        auto* layout = new QVBoxLayout(w);
        label = new QLabel(w);
        label->setObjectName(QStringLiteral("SpecpaneText"));
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        layout->addWidget(label);
        Window() = w;
    } else {
        label = w->findChild<QLabel*>(QStringLiteral("SpecpaneText"));
    }
    w->setWindowTitle(QStringLiteral("%1のプロパティ").arg(QString::fromUtf8(KindName(kind))));
    if (label)
        label->setText(lines.join(QLatin1Char('\n')));
    // Comes after the text is set, since a reused window still has the size of its former lines.
    w->adjustSize();
    w->move(left, top);
    w->show();
    Shown().clear();
    for (const QString& l : lines)
        Shown().push_back(l.toStdString());
}

QString Text(const char* s) {
    return s ? QString::fromUtf8(s) : QString();
}

} // namespace

extern "C" int32_t VDSPECPANED_ShowPropWindow(char* path, int32_t capacity, int32_t kind,
                                              int32_t left, int32_t top, int32_t) {
    if (!path || capacity <= 0)
        return -1;
    // Bounds the read below even if the caller left no terminator; the buffer must have capacity
    // writable bytes.
    path[capacity - 1] = '\0';
    const QString file = Text(path);
    // For "a/b/c.ktb" the lines are "c.ktb" and "a/b/c.ktb"; a path without a slash appears twice.
    Show(kind, {file.section(QLatin1Char('/'), -1), file}, left, top);
    return 0;
}

extern "C" int32_t VDSPECPANED_ShowPropWindowFromParam2(int32_t kind, char* const* texts,
                                                        int32_t count, int32_t capacity,
                                                        intptr_t, int32_t left, int32_t top) {
    if (!texts || count <= 0 || capacity <= 0)
        return -1;
    QStringList lines;
    for (int32_t i = 0; i < count; ++i) {
        // Null and empty texts leave no blank line. If none remain, the window still opens with
        // its title alone.
        if (!texts[i])
            continue;
        texts[i][capacity - 1] = '\0';
        const QString t = Text(texts[i]);
        if (!t.isEmpty())
            lines << t;
    }
    Show(kind, lines, left, top);
    return 0;
}

extern "C" int32_t VDSPECPANED_ClosePropWindow() {
    if (QWidget* w = Window())
        w->close();
    // Deletion on close is deferred to the event loop, so the pointer would still be set here;
    // clearing it makes a Show that follows at once build a new window.
    Window() = nullptr;
    Shown().clear();
    return 0;
}

namespace specpane {
bool PropWindowShown() {
    return Window() && Window()->isVisible();
}
std::vector<std::string> PropWindowLines() {
    return Shown();
}
} // namespace specpane
