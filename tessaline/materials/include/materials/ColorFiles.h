// The colour files of the colours the palette lists, written in one go, and the dark parts of a
// script's colours made again after it was opened.
#pragma once

#include <QString>

#include <cstdint>

namespace tessaline::MainWindow {

// Tools > "色ファイルの一括作成(&B)...": one colour file (".qwc") for each colour the palette
// lists, into a folder the user chooses.
void MakeColorFileMenu_Click();
// Each file starts with the engine's 64 x 64 sample of the colour, drawn in the sample window
// over the palette's first item; the current colour is put back afterwards.
void Mai_SaveUsingColors();
// One colour file of the current colour under the path.
void Mai_SaveUsingEachColor(QString& path, QString& name);
// Kept in the materials folder's state (materials/MaterialsState.h).
struct ColorFilesValues {
    // 1 while a batch draws samples: the sample window's repaint is the engine's.
    int16_t ColorSampleFlag = 0;
};
// After a script was opened: every colour's dark part but the first's takes its basic colour's
// hue, as bright as the dark part was.
void Kxc_ColorInit();

} // namespace tessaline::MainWindow
