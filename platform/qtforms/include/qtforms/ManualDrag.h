// The forms runtime's manual drag of a control: from the press that begins it until the button
// is released, the mouse goes to no control. The control under the pointer that takes drags
// gets DragOver (State 0 enter, 1 leave, 2 over) with the dragged control and the pointer in
// its own pixels, and DragDrop at the release, also when the pointer never moved; let go where
// no control takes drags, the source's window gets the DragDrop when it takes drags. The drag
// icon is the pointer shown meanwhile. While a modal window blocks the source's window the
// mouse is the modal window's; a release that went to the blocked window meanwhile ends the
// drag as CancelDrag does, and when a DragOver handler opened the modal window, its leave
// comes after that handler has returned. A button still held when it closes goes on dragging.
#pragma once

#include <QCursor>

#include <cstdint>
#include <functional>

class QWidget;

namespace rt {

using DragOverHandler = std::function<void(QWidget* Source, float X, float Y, int16_t State)>;
using DragDropHandler = std::function<void(QWidget* Source, float X, float Y)>;

// Makes a control (and the children that do not take drags themselves) a drag target; a
// second call replaces its handlers. The handlers go with the control.
void SetDragTarget(QWidget* target, DragOverHandler over, DragDropHandler drop);
void ClearDragTarget(QWidget* target);

// Begins the drag of `source` with a drag icon; a drag under way is cancelled first.
void BeginDrag(QWidget* source, const QCursor& icon);
// The drag icon of the drag under way (the runtime's Source.DragIcon).
void SetDragIcon(const QCursor& icon);
// Ends the drag without a drop; the target under the pointer gets its leave.
void CancelDrag();
bool IsDragging();
// The dragged control, nullptr when no drag is under way.
QWidget* DragSourceControl();
// The drag target under the pointer, nullptr when none.
QWidget* DragTargetControl();

} // namespace rt
