// CHtmlCtrl: the browser control of the data management dialogs, into which the item list pages
// are written. Links of the pages are commands to the dialog, never places to go: "chb:" ticks
// or clears a value, "notify:" passes a text, "app:" runs a command of the table; the control
// posts its parent a window message after each (the dialog reads `checkedValues` and
// `notifyText` when it arrives). The prefixes are matched without regard to case; the value is
// the rest of the address exactly as the page wrote it.
//
// Any other link is followed: the control shows the page it names. The pages need no scripts
// and no form inputs, so a text browser shows them: a "chb:" link is
// drawn with a box glyph in front that the control flips as the value is ticked or cleared.
// Pictures of the pages come from the service host through the service's proxy; a picture that
// cannot be fetched leaves its box empty.
#pragma once

#include <QWidget>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class QImage;
class QTextBrowser;

namespace colexport {

inline constexpr std::uint32_t WM_HTMLCTRL_CHECKCHANGED = 0x0C00;
inline constexpr std::uint32_t WM_HTMLCTRL_NOTIFY = 0x0C01;
inline constexpr std::uint32_t WM_COMMAND = 0x0111;
inline constexpr std::uint32_t WM_CONTEXTMENU = 0x007B;

// One entry of the command table of "app:" links; a null name ends the table.
struct HtmlCommand {
    const char* name;
    int id;
};

class CHtmlCtrl : public QWidget {
public:
    explicit CHtmlCtrl(QWidget* parent = nullptr);

    // Replaces the displayed document by the page; 0 (S_OK).
    int32_t SetHTML(const std::string& html);
    void ClearCheckedList();

    // What a click on a link of that address does (the navigation event); true when the address
    // was a command and the navigation was stopped.
    bool OnBeforeNavigate2(const std::string& address);
    virtual void OnAppCmd(const std::string& name);
    virtual void OnCheckBoxCmd(const std::string& value);
    virtual void OnNotifyCmd(const std::string& text);

    // The addresses of the page's links, in the order the page wrote them.
    std::vector<std::string> Links() const { return m_links; }
    // Clicks the page's n-th link as the user would: a command runs, any other address is
    // navigated to.
    void ClickLink(int n);
    // Shows the page at the address: "about:" pages are empty, http:, https: and file: pages are
    // read and shown, a picture as a browser shows one (at its own size, or shrunk to the control
    // keeping its proportions). False (the page stays) when the address gives nothing to show.
    bool Navigate(const std::string& address);
    // The displayed text, glyphs included.
    std::string DisplayedText() const;

    const HtmlCommand* commandTable = nullptr;
    int hideContextMenu = 0;
    std::vector<std::string> checkedValues;
    std::string notifyText;
    // The text of the page written last.
    std::string page;

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Render();
    void ShowPicture(const std::string& address, const QImage& picture);
    void Post(std::uint32_t msg, std::int32_t wParam = 0, std::int32_t lParam = 0);

    QTextBrowser* m_view = nullptr;
    std::vector<std::string> m_links;
    // The page with every link address replaced by its index, and the "chb:" values in order.
    std::string m_indexed;
};

} // namespace colexport
