// What the bottom palette's window tests share: a press on a control with the left button, the
// captions of the cells shown, and readable failure messages for texts and lists.
#pragma once

#include "materials/PaletteItems.h"
#include "shell/MainWindow_controls.h"

#include <controls/ImageControl.h>

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMouseEvent>
#include <QStringList>
#include <QTest>

#include <ostream>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << s.toStdString(); }
inline void PrintTo(const QStringList& l, std::ostream* os) { *os << l.join(u'|').toStdString(); }
QT_END_NAMESPACE

namespace tessaline::e2e {

// A press (and, unless told otherwise, its release) at a point of the widget, with the left
// button unless told otherwise.
inline void Press(QWidget* w, QPoint at, bool release = true,
                  Qt::MouseButton button = Qt::LeftButton) {
    QMouseEvent down(QEvent::MouseButtonPress, at, w->mapToGlobal(at), button, button,
                     Qt::NoModifier);
    QApplication::sendEvent(w, &down);
    if (release) {
        QMouseEvent up(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), button, Qt::NoButton,
                       Qt::NoModifier);
        QApplication::sendEvent(w, &up);
    }
    QTest::qWait(20);
}

// The captions of the cells that show a picture, in cell order.
inline QStringList ShownCaptions() {
    MainWindowControls& c = MainWindow::Controls();
    QStringList list;
    for (int16_t i = 0; i < MainWindow::kPaletteCells; ++i)
        if (c.FName.Exists(i) && c.FName(i).isVisible() && c.Img(i).isVisible() &&
            !c.Img(i).pixmap().isNull())
            list << c.FName(i).text();
    return list;
}

// Copies a folder tree file by file (links followed), so a test can change a library freely.
inline void CopyTree(const QString& from, const QString& to) {
    QDirIterator it(from, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString target = to + file.mid(from.size());
        QDir().mkpath(QFileInfo(target).path());
        QFile::copy(QFileInfo(file).canonicalFilePath(), target);
    }
}

} // namespace tessaline::e2e
