// The dialog controls and dialog pieces the drawing model's dialogs and data exchange use:
// the colour button, the line-style combo box, the picture list of the colour dialog and the
// dialog base with its data exchange.
#pragma once

#include "polyplug/shell_utils.h"

#include <classlib/TemplateDialog.h>

#include <QComboBox>
#include <QImage>
#include <QListWidget>
#include <QPushButton>

#include <cstdint>
#include <string>
#include <vector>

namespace polyplug {

// A dialog of the plug-in with the class library's data exchange: UpdateData runs
// DoDataExchange in one direction and answers false when a field failed (the dialog stays).
class mdDataDialog : public classlib::TemplateDialog {
public:
    using TemplateDialog::TemplateDialog;
    bool UpdateData(bool save);

protected:
    virtual void DoDataExchange(CDataExchange& dx) { (void)dx; }
    bool OnInitDialog() override;
    void OnOK() override;
};

// The control of a custom template item (created inside its placeholder on first use), or the
// item itself when it is one.
template <class T> T* SubclassItem(classlib::TemplateDialog& dialog, int id) {
    QWidget* holder = dialog.Item(id);
    if (!holder)
        return nullptr;
    if (auto* self = dynamic_cast<T*>(holder))
        return self;
    for (QObject* child : holder->children())
        if (auto* t = dynamic_cast<T*>(child))
            return t;
    auto* made = new T(holder);
    made->setGeometry(holder->rect());
    made->show();
    return made;
}

// The colour button of the dialogs: shows a COLORREF and lets the user pick another through
// the system's colour dialog; nothing more is asked of it.
class CColorPicker : public QPushButton {
public:
    explicit CColorPicker(QWidget* parent = nullptr);
    std::uint32_t GetColor() const { return m_color; }
    void SetColor(std::uint32_t color);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    void Pick();
    std::uint32_t m_color = 0;
};

// The picker of that control number: saving reads its colour, loading sets it.
void DDX_ColorPicker(CDataExchange& dx, int id, std::uint32_t& color);

// The line-style combo box; each entry's item data holds the style in its low byte and the
// width in the next. Setting a pair that no entry holds selects the first entry; a style or
// width of 0xFF (mixed values) selects none.
class CLineStyleCB : public QComboBox {
public:
    explicit CLineStyleCB(QWidget* parent = nullptr) : QComboBox(parent) {}
    void AddLineStyle(const QString& text, std::uint8_t style, std::uint8_t width);
    bool GetLineStyle(std::uint8_t& style, std::uint8_t& width) const;
    void SetLineStyle(std::uint8_t style, std::uint8_t width);
};

// The picture list of the colour dialog: pictures with titles and a state; it owns the
// pictures, so emptying it frees them.
class CTitledPicsWnd : public QListWidget {
public:
    explicit CTitledPicsWnd(QWidget* parent = nullptr);
    int AddPicture(const QImage& picture, const QString& title, int state = 0);
    // Deletes the pictures and empties the item, title and state arrays.
    void RemoveAll();
    int GetCount() const { return count(); }

private:
    std::vector<QImage> m_pictures;
    std::vector<QString> m_titles;
    std::vector<int> m_states;
};

} // namespace polyplug
