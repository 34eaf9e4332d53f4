/*
 * Shows HTML pages and pictures in a text browser and turns clicks on their links into messages
 * for the parent widget. SetHTML keeps the page source, and Render rewrites it for display with
 * each link's address replaced by an index into m_links. A click looks the address up again:
 * OnBeforeNavigate2 handles the command schemes, and Navigate loads the rest. Ticks are kept by
 * value in checkedValues and drawn in by Render, so they outlast a new page until ClearCheckedList
 * is called.
 */
#include "colexport/CHtmlCtrl.h"

#include "colexport/ServiceClient.h"
#include "colexport/VO3d2UZIZur.h"

#include <msglayer/window_ref.h>
#include <tlhttp/http.h>
#include <tlos/acp.h>
#include <tlos/atomic_file.h>

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QImage>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStringDecoder>
#include <QUrl>
#include <QTextBrowser>
#include <QVBoxLayout>

#include <algorithm>

namespace colexport {

namespace {

constexpr const char kLinkScheme[] = "tl-link:";
constexpr const char kUnticked[] = "\u2610 ";
constexpr const char kTicked[] = "\u2611 ";

// Only `text` is lowered, so `prefix` must be given in lower case. `rest` is written only on a
// match and keeps its case: "CHB:Ab1" with "chb:" gives "Ab1".
bool StartsWithNoCase(const std::string& text, const char* prefix, std::string& rest) {
    const size_t n = std::char_traits<char>::length(prefix);
    if (text.size() < n)
        return false;
    for (size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i])
            return false;
    rest = text.substr(n);
    return true;
}

// The attribute's value as the page meant it: the five entities and numeric references undone.
std::string DecodeEntities(const QString& raw) {
    QString out;
    for (qsizetype i = 0; i < raw.size(); ++i) {
        if (raw[i] != '&') {
            out += raw[i];
            continue;
        }
        const qsizetype semi = raw.indexOf(';', i);
        // A reference longer than this is taken as plain text, so a lone "&" in an address does
        // not swallow everything up to a distant semicolon. "&#x3042;" has its semicolon 7 places
        // on and is decoded.
        if (semi < 0 || semi - i > 10) {
            out += raw[i];
            continue;
        }
        const QString name = raw.mid(i + 1, semi - i - 1);
        QString repl;
        if (name == "amp") repl = "&";
        else if (name == "lt") repl = "<";
        else if (name == "gt") repl = ">";
        else if (name == "quot") repl = "\"";
        else if (name == "apos") repl = "'";
        else if (name.startsWith('#')) {
            bool ok = false;
            const uint code = name.startsWith("#x", Qt::CaseInsensitive) ? name.mid(2).toUInt(&ok, 16)
                                                                         : name.mid(1).toUInt(&ok);
            if (ok && code > 0 && code <= 0x10FFFF) {
                const char32_t c = code;
                repl = QString::fromUcs4(&c, 1);
            }
        }
        // An unknown name or an invalid number keeps its "&", and the characters after it are
        // copied as they stand.
        if (repl.isNull()) {
            out += raw[i];
            continue;
        }
        out += repl;
        // Scanning goes on behind the semicolon, so decoded text is not decoded again: "&amp;lt;"
        // becomes "&lt;" and not "<".
        i = semi;
    }
    return out.toStdString();
}

// A page or picture from the web, through the service's proxy; false unless a 2xx answer came.
bool Fetch(const std::string& url, std::string& body) {
    tlhttp::SessionOptions options;
    // A page waits for what it shows; an unreachable host must not hold it long.
    options.connectTimeoutMs = 3000;
    options.timeoutMs = 8000;
    // 8 << 20 is 8,388,608 bytes.
    options.maxBodyBytes = 8 << 20;
    if (const VO3d2UZIZur* app = App()) {
        const ServiceClient client(app->hostRegistryKey, app->appType);
        if (client.proxyInUse) {
            options.proxy.host = client.plainProxy;
            options.secureProxy.host = client.secureProxy;
            if (client.hasProxyCredentials) {
                options.proxy.user = client.proxyUser;
                options.proxy.password = client.proxyPassword;
                options.secureProxy.user = client.secureProxyUser;
                options.secureProxy.password = client.secureProxyPassword;
            }
        }
    }
    tlhttp::Session session(options);
    tlhttp::Request request;
    request.url = url;
    request.followRedirects = true;
    tlhttp::Response response;
    // A true value from Perform means that the request failed. `body` is written only after both
    // tests, so the caller's string is unchanged on failure.
    if (session.Perform(request, response) || response.status / 100 != 2)
        return false;
    body = std::move(response.body);
    return true;
}

// The pages' pictures, fetched from the service host through its proxy.
class PageView : public QTextBrowser {
public:
    explicit PageView(QWidget* parent) : QTextBrowser(parent) {}

    QVariant loadResource(int type, const QUrl& url) override {
        const QString scheme = url.scheme().toLower();
        if (type != QTextDocument::ImageResource || (scheme != "http" && scheme != "https"))
            return QTextBrowser::loadResource(type, url);
        // The cache lasts as long as the view. Render sets the whole page again for each tick, and
        // without the cache every picture would be fetched each time; failures are stored too, so
        // a dead address is tried once.
        const std::string key = url.toString().toStdString();
        if (auto it = m_images.find(key); it != m_images.end())
            return it->second;
        QImage image;
        std::string body;
        if (Fetch(key, body))
            image.loadFromData(QByteArray::fromStdString(body));
        // A picture that failed stays empty: its box is drawn without it.
        m_images[key] = image;
        return image;
    }

    // A picture already fetched, so that showing it does not fetch it again.
    void Keep(const std::string& url, const QImage& image) { m_images[url] = image; }

private:
    std::map<std::string, QVariant> m_images;
};

} // namespace

CHtmlCtrl::CHtmlCtrl(QWidget* parent) : QWidget(parent), m_view(new PageView(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    m_view->setObjectName("page");
    // Links are commands to the dialog, never places to go.
    m_view->setOpenLinks(false);
    m_view->setOpenExternalLinks(false);
    // The viewport, not the text browser itself, receives the mouse events over the page, so the
    // filter has to sit there.
    m_view->viewport()->installEventFilter(this);
    QObject::connect(m_view, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) {
        const QString s = url.toString();
        if (!s.startsWith(kLinkScheme))
            return;
        bool ok = false;
        // sizeof counts the terminating zero, hence the -1: "tl-link:12" is cut after 8 characters
        // and gives 12. ClickLink checks the range.
        const int n = s.mid(int(sizeof kLinkScheme) - 1).toInt(&ok);
        if (ok)
            ClickLink(n);
    });
}

int32_t CHtmlCtrl::SetHTML(const std::string& html) {
    page = html;
    Render();
    return 0;
}

// Only the list is emptied. Marks already drawn stay until the next Render, so call this before
// SetHTML when the new page should start without ticks.
void CHtmlCtrl::ClearCheckedList() {
    checkedValues.clear();
}

// Every link's address is replaced by its index, so the address reaches the commands as the
// page wrote it (a browser's address parsing would cut "#" and fold or escape characters).
void CHtmlCtrl::Render() {
    // The word boundary keeps tags such as "<abbr>" out, and the match ignores case.
    static const QRegularExpression tag(QStringLiteral("<a\\b[^>]*>"),
                                        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression href(
        QStringLiteral("\\bhref\\s*=\\s*(?:\"([^\"]*)\"|'([^']*)'|([^\\s>]+))"),
        QRegularExpression::CaseInsensitiveOption);
    const QString text = QString::fromStdString(page);
    QString out;
    m_links.clear();
    qsizetype at = 0;
    auto it = tag.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        out += text.mid(at, m.capturedStart() - at);
        at = m.capturedEnd();
        QString opening = m.captured();
        const QRegularExpressionMatch h = href.match(opening);
        // An anchor without an address, such as a named target, passes through unchanged and takes
        // no index.
        if (!h.hasMatch()) {
            out += opening;
            continue;
        }
        QString raw = h.captured(1);
        // The start position tells which of the three quoting forms matched. Testing for empty
        // text would not do, since href="" is a match with an empty value.
        if (h.capturedStart(1) < 0)
            raw = h.capturedStart(2) >= 0 ? h.captured(2) : h.captured(3);
        const std::string address = DecodeEntities(raw);
        const int index = int(m_links.size());
        m_links.push_back(address);
        // As the first link of a page, <a href="chb:12"> becomes <a href="tl-link:0"> and
        // m_links[0] holds "chb:12". The tick mark then goes right behind the tag, inside the
        // link, so clicking the mark works as well.
        opening.replace(h.capturedStart(), h.capturedLength(),
                        QStringLiteral("href=\"%1%2\"").arg(kLinkScheme).arg(index));
        out += opening;
        std::string value;
        if (StartsWithNoCase(address, "chb:", value)) {
            const bool ticked =
                std::find(checkedValues.begin(), checkedValues.end(), value) != checkedValues.end();
            out += QString::fromUtf8(ticked ? kTicked : kUnticked);
        }
    }
    out += text.mid(at);
    // setHtml goes back to the top of the page. Restoring the position keeps a long list in place
    // when an item is ticked.
    const int scroll = m_view->verticalScrollBar()->value();
    m_view->setHtml(out);
    m_view->verticalScrollBar()->setValue(scroll);
}

void CHtmlCtrl::ClickLink(int n) {
    if (n < 0 || n >= int(m_links.size()))
        return;
    // This has to be a copy: both calls below can reach Render, which clears m_links.
    const std::string address = m_links[size_t(n)];
    if (!OnBeforeNavigate2(address))
        Navigate(address);
}

// Returns false, with the shown page left as it was, when the address cannot be loaded or has a
// scheme not listed here; a relative address falls under the latter.
bool CHtmlCtrl::Navigate(const std::string& address) {
    std::string rest, html;
    if (StartsWithNoCase(address, "about:", rest)) {
        // "about:blank" and its kin: an empty page.
    } else if (StartsWithNoCase(address, "http://", rest) ||
               StartsWithNoCase(address, "https://", rest)) {
        if (!Fetch(address, html))
            return false;
    } else if (StartsWithNoCase(address, "file://", rest)) {
        const QString path = QUrl(QString::fromStdString(address)).toLocalFile();
        if (path.isEmpty() || !platform::ReadFile(path.toStdString(), html))
            return false;
    } else {
        return false; // nothing this control can show
    }
    // The content decides, not the address: whatever loads as an image is shown as a picture. An
    // empty body, as for "about:", does not load and ends as an empty page.
    if (QImage picture; picture.loadFromData(QByteArray::fromStdString(html))) {
        ShowPicture(address, picture);
        return true;
    }
    // A page in the Japanese code page is shown as such; UTF-8 stays as it is.
    QStringDecoder utf8(QStringDecoder::Utf8);
    // The conversion to QString is what runs the decoder, so hasError has an answer only after it.
    // Plain ASCII is valid UTF-8 and stays unchanged.
    const QString text = utf8.decode(QByteArray::fromStdString(html));
    SetHTML(utf8.hasError() ? acp::Decode(html) : html);
    return true;
}

void CHtmlCtrl::ShowPicture(const std::string& address, const QImage& picture) {
    const int inset = 2 * (m_view->frameWidth() + int(m_view->document()->documentMargin()));
    // The inset covers frame and document margin on both sides. At least 1 pixel is kept, so a
    // very small control does not produce an empty or negative size.
    const QSize room(std::max(1, width() - inset), std::max(1, height() - inset));
    QSize size = picture.size();
    if (size.width() > room.width() || size.height() > room.height())
        size = size.scaled(room, Qt::KeepAspectRatio);
    // This must come before SetHTML, because rendering the page asks loadResource for the picture.
    // The cast holds because the constructor makes m_view a PageView.
    static_cast<PageView*>(m_view)->Keep(address, picture);
    SetHTML(QStringLiteral("<img src=\"%1\" width=\"%2\" height=\"%3\">")
                .arg(QString::fromStdString(address).toHtmlEscaped())
                .arg(size.width())
                .arg(size.height())
                .toStdString());
}

// True means that the address was a command and has been dealt with here, so ClickLink does not
// navigate.
bool CHtmlCtrl::OnBeforeNavigate2(const std::string& address) {
    std::string rest;
    if (StartsWithNoCase(address, "app:", rest)) {
        OnAppCmd(rest);
        return true;
    }
    if (StartsWithNoCase(address, "chb:", rest)) {
        OnCheckBoxCmd(rest);
        return true;
    }
    if (StartsWithNoCase(address, "notify:", rest)) {
        OnNotifyCmd(rest);
        return true;
    }
    // Any other address is a place to go: the caller navigates to it.
    return false;
}

void CHtmlCtrl::OnAppCmd(const std::string& name) {
    if (!commandTable)
        return;
    const QString wanted = QString::fromStdString(name);
    // The table ends with an entry whose name is null. Names match without regard to case, and an
    // unknown name posts nothing.
    for (const HtmlCommand* c = commandTable; c->name; ++c)
        if (QString::fromUtf8(c->name).compare(wanted, Qt::CaseInsensitive) == 0)
            Post(WM_COMMAND, c->id, 0);
}

// Toggles the value: with "3" and "7" ticked, a click on "3" leaves "7". Links with the same value
// are ticked together, since the list knows values and not links.
void CHtmlCtrl::OnCheckBoxCmd(const std::string& value) {
    auto it = std::find(checkedValues.begin(), checkedValues.end(), value);
    if (it != checkedValues.end())
        checkedValues.erase(it);
    else
        checkedValues.push_back(value);
    Render();
    Post(WM_HTMLCTRL_CHECKCHANGED);
}

void CHtmlCtrl::OnNotifyCmd(const std::string& text) {
    // The text is stored before the message is posted, because the message does not carry it; the
    // parent reads notifyText when it arrives, and a later notify link overwrites it.
    notifyText = text;
    Post(WM_HTMLCTRL_NOTIFY);
}

std::string CHtmlCtrl::DisplayedText() const {
    return m_view->toPlainText().toStdString();
}

// Messages are queued, so the parent's handler runs after the click has been worked off and may
// replace the page. The event queue takes ownership of the event, which is why it is made with
// new. Without a parent the message is dropped.
void CHtmlCtrl::Post(std::uint32_t msg, std::int32_t wParam, std::int32_t lParam) {
    if (QWidget* parent = parentWidget())
        QCoreApplication::postEvent(
            parent, new platform::WindowMessageEvent(msg, wParam, lParam, {}, false, 0));
}

namespace {
// The key-state flags a mouse message carries in its wParam.
std::int32_t KeyStateFlags(const QMouseEvent& e) {
    std::int32_t flags = 0;
    if (e.buttons() & Qt::LeftButton)
        flags |= 0x0001;
    if (e.buttons() & Qt::RightButton)
        flags |= 0x0002;
    if (e.modifiers() & Qt::ShiftModifier)
        flags |= 0x0004;
    if (e.modifiers() & Qt::ControlModifier)
        flags |= 0x0008;
    if (e.buttons() & Qt::MiddleButton)
        flags |= 0x0010;
    if (e.buttons() & Qt::XButton1)
        flags |= 0x0020;
    if (e.buttons() & Qt::XButton2)
        flags |= 0x0040;
    return flags;
}
} // namespace

bool CHtmlCtrl::eventFilter(QObject* watched, QEvent* event) {
    if (hideContextMenu == 1 && watched == m_view->viewport()) {
        switch (event->type()) {
        case QEvent::ContextMenu:
            // The browser's own menu stays away, also from the keyboard.
            return true;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            // Other buttons go on to the browser as usual, so links still work with the menu
            // hidden.
            if (mouse->button() != Qt::RightButton)
                break;
            // The parent hears of the right click once, on the release, with the release's
            // key state and place in the page.
            if (event->type() == QEvent::MouseButtonRelease) {
                const QPoint p = mouse->position().toPoint();
                // The place is packed with y in the upper and x in the lower 16 bits: x 20, y 3
                // gives 196628. The mask keeps a negative x from spilling into the y half.
                Post(WM_CONTEXTMENU, KeyStateFlags(*mouse), (p.y() << 16) | (p.x() & 0xFFFF));
            }
            return true;
        }
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace colexport
