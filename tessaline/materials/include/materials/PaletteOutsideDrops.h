// The bottom palette's option boxes (the texture option box and the two property-view boxes),
// the hover reset of the parts and texture panels' pictures, and files, web links or text dropped
// from other programs onto the item area or a favourites button, which are copied or downloaded
// into a folder of the palette and selected there.
#pragma once

#include "shell/PaletteKind.h"

#include <QString>

#include <cstdint>

class QDragMoveEvent;
class QMimeData;

namespace tessaline::MainWindow {

// The drop effect for an offer (4 link gives 5 copy and link, anything else 1 copy), and over the
// item area 0 for data that holds no link longer than one character, no files and no text.
int32_t DropEffect(int32_t offered);
int32_t PaletteDropEffect(const QMimeData* data, int32_t offered);
// What a drag from another program offers (4 when it offers a link alone, else 1), and the
// drag answered with a drop effect: 0 refuses it, 5 takes it as a link, any other as a copy.
int32_t OfferedDropEffect(const QDragMoveEvent& drag);
void AnswerDrag(QDragMoveEvent& drag, int32_t effect);
// tab -1: the current tab, which comes back in tab. Nothing on the bulk-change palettes or on
// the special tabs "使用中", "履歴", "検索結果" and "ｲﾝﾀｰﾈｯﾄ検索".
void AddDroppedDataToPalette(const QMimeData* data, int16_t& tab);
// One dropped file or link fetched into the folder, then selected on tab; false when nothing was
// fetched (another fetch runs, or the fetch failed).
bool DownloadToPalette(int16_t tab, const QString& source, PaletteKind kind,
                       const QString& tabCaption, const QString& folder, QString& savedName,
                       int32_t& count);

void PalTexCheck_Click(int16_t Index);
void PalTexCheckImage_Click();
void TexSubLabel_Click(int16_t Index);
void PartsPalImage_MouseMove();
void TexPalImage_MouseMove();

void ConnectPaletteDropEvents();

} // namespace tessaline::MainWindow
