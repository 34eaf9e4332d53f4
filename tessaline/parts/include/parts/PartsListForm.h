// "パーツ選択": every part of the model in the engine's order, one picked and returned. The
// motion dialogs use it to name a part; -1 means the user picked none.
#pragma once

#include <qtforms/ControlArray.h>
#include <qtforms/Form.h>

#include <QString>

#include <cstdint>
#include <vector>

class QListWidget;
class QPushButton;

namespace tessaline {

class PartsListForm : public Form, public DefaultInstance<PartsListForm> {
public:
    PartsListForm();
    static int32_t selectPartsIndex();
    static int32_t selectPartsIndexWithoutRoot();
    // The line of a part: its index right-aligned in four characters (the last four digits of
    // longer ones), " | ", its name.
    static QString LineText(int32_t part, const QString& name);

    QListWidget* PartsList = nullptr;
    ControlArray<QPushButton> Command;
    std::vector<int32_t> LineParts;

protected:
    void CreateControls() override;
    void Form_Load() override;

private:
    static int32_t Open(bool withoutRoot);
    void Press(int16_t index);
    bool withoutRoot_ = false;
    int32_t chosen_ = -1;
    int16_t pressed_ = -1;
};

} // namespace tessaline
