// The earlier editions installed beside this one, whose models and settings the program can
// take over.
#pragma once

namespace tessaline {

class Export3DTXInfo {
public:
    // Scans for installed earlier editions.
    void Update();
    int Count() const { return count_; }

private:
    int count_ = 0;
};

namespace MainWindow {
// The main window's instance, made when the window is created.
Export3DTXInfo& ExportInfo();
} // namespace MainWindow

} // namespace tessaline
