/*
 * Provides the base class for dialogs that exchange data with their controls, and the colour, line
 * style and picture controls they use. UpdateData drives the exchange in both directions, on
 * opening and on OK. The controls keep their own state, which the exchange functions read and
 * write.
 */
#include "polyplug/controls.h"

#include "polyplug/app.h"
#include "polyplug/ddx.h"
#include "polyplug/line_style.h"

#include <qtforms/RunModal.h>

#include <QColorDialog>
#include <QPainter>

namespace polyplug {

// Passing false loads the controls and true saves them. A failed exchange becomes a false result,
// but variables saved before the failing one keep their new values.
bool mdDataDialog::UpdateData(bool save) {
    CDataExchange dx;
    dx.m_bSaveAndValidate = save;
    dx.m_pDlg = this;
    try {
        DoDataExchange(dx);
    } catch (const DataExchangeFailure&) {
        return false;
    }
    return true;
}

bool mdDataDialog::OnInitDialog() {
    UpdateData(false);
    return true;
}

void mdDataDialog::OnOK() {
    // The dialog stays open when an input is refused.
    if (UpdateData(true))
        EndDialog(classlib::IDOK);
}

CColorPicker::CColorPicker(QWidget* parent) : QPushButton(parent) {
    connect(this, &QPushButton::clicked, this, [this] { Pick(); });
}

void CColorPicker::SetColor(std::uint32_t color) {
    m_color = color & 0xFFFFFF;
    update();
}

void CColorPicker::Pick() {
    QColorDialog dialog(ColorFromRef(m_color), this);
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    if (ui::RunModal(dialog) == QDialog::Accepted)
        SetColor(RefFromColor(dialog.currentColor()));
}

void CColorPicker::paintEvent(QPaintEvent* e) {
    QPushButton::paintEvent(e);
    QPainter p(this);
    p.setPen(QPen(Qt::black, 0));
    p.setBrush(ColorFromRef(m_color));
    // Qt outlines reach one pixel beyond the width and height, so 5 on the far sides leaves an
    // even margin of four pixels.
    p.drawRect(rect().adjusted(4, 4, -5, -5));
}

void DDX_ColorPicker(CDataExchange& dx, int id, std::uint32_t& color) {
    auto* picker = dx.m_pDlg ? SubclassItem<CColorPicker>(*dx.m_pDlg, id) : nullptr;
    if (!picker)
        return;
    if (dx.m_bSaveAndValidate)
        color = picker->GetColor();
    else
        picker->SetColor(color);
}

void CLineStyleCB::AddLineStyle(const QString& text, std::uint8_t style, std::uint8_t width) {
    // The style takes the low byte and the width the next: style 2 with width 3 is stored as 770.
    addItem(text, QVariant(int(style) | (int(width) << 8)));
}

bool CLineStyleCB::GetLineStyle(std::uint8_t& style, std::uint8_t& width) const {
    if (currentIndex() < 0)
        return false;
    const int data = itemData(currentIndex()).toInt();
    style = static_cast<std::uint8_t>(data & 0xFF);
    width = static_cast<std::uint8_t>((data >> 8) & 0xFF);
    return true;
}

void CLineStyleCB::SetLineStyle(std::uint8_t style, std::uint8_t width) {
    // 0xFF in either value clears the selection, and GetLineStyle then leaves the caller's values
    // alone.
    if (style == 0xFF || width == 0xFF) {
        setCurrentIndex(-1);
        return;
    }
    const int wanted = int(style) | (int(width) << 8);
    for (int i = 0; i < count(); ++i) {
        if (itemData(i).toInt() == wanted) {
            setCurrentIndex(i);
            return;
        }
    }
    setCurrentIndex(count() > 0 ? 0 : -1);
}

CTitledPicsWnd::CTitledPicsWnd(QWidget* parent) : QListWidget(parent) {
    setViewMode(QListView::IconMode);
    setIconSize(QSize(48, 48));
    setResizeMode(QListView::Adjust);
}

int CTitledPicsWnd::AddPicture(const QImage& picture, const QString& title, int state) {
    // The three vectors run parallel to the list rows, so RemoveAll has to clear them together
    // with the widget.
    m_pictures.push_back(picture);
    m_titles.push_back(title);
    m_states.push_back(state);
    addItem(new QListWidgetItem(QIcon(QPixmap::fromImage(picture)), title));
    return count() - 1;
}

void CTitledPicsWnd::RemoveAll() {
    clear();
    m_pictures.clear();
    m_titles.clear();
    m_states.clear();
}

} // namespace polyplug
