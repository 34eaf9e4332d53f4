#include "shell/Export3DTXInfo.h"

namespace tessaline {

// least form: finds no earlier edition. Owner: shell/, the take-over of earlier editions.
void Export3DTXInfo::Update() { count_ = 0; }

namespace MainWindow {
Export3DTXInfo& ExportInfo() {
    static Export3DTXInfo info;
    return info;
}
} // namespace MainWindow

} // namespace tessaline
