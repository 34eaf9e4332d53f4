/*
 * Shows the file dialogs behind a C interface, all built on KxFileDialog. A dialog call turns the
 * caller's UTF-8 texts into QStrings, adds the parts its dialog needs, runs it modally and copies
 * the answers back into the caller's buffers. It returns 1 when accepted, 0 when cancelled or when
 * the chosen path does not fit, and -1 where it refuses its arguments. The movie dialog also reads
 * a path list kept between calls: Kxi_SetAVIDialogPathNum empties it, Kxi_AddAVIDialogPathInfo
 * fills it, and Kxi_GetVideoSaveFileName must come after both.
 */
#include "kxfile/kxfile.h"

#include "KxFileDialog.h"

#include <qtforms/RunModal.h>
#include <tlos/acp.h>

#include <QApplication>
#include <QDir>
#include <QWidget>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

QString FromUtf8(const char* text) {
    return text ? QString::fromUtf8(text) : QString();
}

// Writes the text NUL-ended into a buffer of `size` (KxFileBufferBytes(size) bytes); false when
// it passes the limit, counted in code-page bytes with its NUL.
bool ToBuffer(const QString& text, char* out, int32_t size) {
    if (!out || size <= 0)
        return false;
    const std::string bytes = text.toStdString();
    // Two limits apply because `size` counts code-page bytes while the buffer holds UTF-8. Both
    // use >= to leave room for the NUL: a size of 260 takes at most 259 code-page bytes. Nothing
    // is written before both pass, so a refused text leaves the buffer as it was.
    if (acp::EncodedLength(bytes) >= static_cast<std::size_t>(size) ||
        bytes.size() >= static_cast<std::size_t>(KxFileBufferBytes(size)))
        return false;
    std::memcpy(out, bytes.data(), bytes.size());
    out[bytes.size()] = '\0';
    return true;
}

// The text of a buffer of `size` up to its first NUL.
QString BufferText(const char* buf, int32_t size) {
    if (!buf || size <= 0)
        return QString();
    const auto bytes = static_cast<std::size_t>(KxFileBufferBytes(size));
    // The scan is bounded by the buffer, so a text that fills it without a NUL is read to its end
    // and no further.
    return QString::fromUtf8(buf, static_cast<qsizetype>(strnlen(buf, bytes)));
}

// Finds the top-level widget whose native handle is `owner`. A zero or unmatched handle falls back
// to the active window. internalWinId is used because, unlike winId, it does not create a native
// window for each widget it is asked about.
QWidget* OwnerWidget(intptr_t owner) {
    if (owner == 0)
        return QApplication::activeWindow();
    for (QWidget* w : QApplication::topLevelWidgets())
        if (static_cast<intptr_t>(w->internalWinId()) == owner)
            return w;
    return QApplication::activeWindow();
}

// The initial name: the buffer's name part when it names a file, else empty.
QString InitialName(const char* buf, int32_t size) {
    const QString text = BufferText(buf, size).trimmed();
    if (text.isEmpty())
        return text;
    // Both separators count: "C:\work\a.k3d" gives "a.k3d", and a text ending in a separator gives
    // an empty name.
    QString name = text;
    name.replace(u'\\', u'/');
    return name.section(u'/', -1);
}

using kxfile::KxFileDialog;

} // namespace

extern "C" {

int32_t Kxi_GetSaveFileName(intptr_t owner, const char* title, const char* folder, char* name,
                            int32_t nameSize, char* comment, int32_t commentSize,
                            const char* picture) {
    KxFileDialog d(OwnerWidget(owner), FromUtf8(title), FromUtf8(folder),
                   InitialName(name, nameSize), KxFileDialog::Browse::Save,
                   QStringLiteral("3Dファイル(*.k3d;*.qwm)|*.k3d;*.qwm||"));
    d.AddPreview(FromUtf8(picture));
    d.AddComment(BufferText(comment, commentSize));
    d.SetDefaultSuffix(QStringLiteral("k3d"));
    if (ui::RunModal(d) != QDialog::Accepted)
        return 0;
    // The path goes first, so when it does not fit the comment buffer is still untouched.
    if (!ToBuffer(d.ChosenPath(), name, nameSize))
        return 0;
    // A comment too long for the buffer is cut rather than refused.
    QString text = d.Comment();
    // Drops one UTF-16 unit from the end per turn until the rest fits: with a commentSize of 5,
    // "abcdef" ends as "abcd" and its NUL. A null comment buffer is refused each time, so the loop
    // then runs down to an empty text.
    while (!text.isEmpty() && !ToBuffer(text, comment, commentSize))
        text.chop(1);
    // ToBuffer is not called for an empty text, so without this a comment the user erased would
    // keep its old content.
    if (text.isEmpty() && comment && commentSize > 0)
        comment[0] = '\0';
    return 1;
}

int32_t Kxi_GetImageSaveFileNameEx(intptr_t owner, KxImageSaveRequest* request,
                                   const KxRendererEntry* renderers, int32_t count,
                                   int32_t* selected, int32_t) {
    if (!request || !renderers || count < 1)
        return -1;
    QStringList names;
    // A name may fill its 32 bytes without a NUL, hence the bounded length.
    for (int32_t i = 0; i < count; ++i)
        names << QString::fromLatin1(renderers[i].name,
                                     static_cast<int>(strnlen(renderers[i].name, 32)));
    // A missing or out-of-range selection starts at the first renderer.
    const int start = selected && *selected >= 0 && *selected < count ? *selected : 0;
    KxFileDialog d(
        OwnerWidget(owner), FromUtf8(request->title), FromUtf8(request->folder),
        InitialName(request->name, request->capacity + 1), KxFileDialog::Browse::Save,
        QStringLiteral(
            "画像ファイル(*.bmp;*.jpg;*.png;*.tif)|*.bmp;*.jpg;*.jpeg;*.png;*.tif;*.tiff||"));
    d.AddPreview(FromUtf8(request->picture));
    d.AddRenderers(names, start, request->width, request->height, request->options & 1);
    if (ui::RunModal(d) != QDialog::Accepted)
        return 0;
    const int chosen = d.Renderer();
    const KxRendererEntry& r = renderers[chosen];
    // The renderer's limits bound the size.
    const int w = std::min(d.ImageWidth(), r.maxWidth > 0 ? r.maxWidth : d.ImageWidth());
    // A limit of 0 or less means no limit: for a height of 5000, a maxHeight of 4096 gives 4096
    // and a maxHeight of 0 leaves 5000.
    const int h = std::min(d.ImageHeight(), r.maxHeight > 0 ? r.maxHeight : d.ImageHeight());
    // `capacity` is taken as not counting the NUL, hence the + 1. The path is stored before the
    // other fields, so one that does not fit leaves the whole request unchanged.
    if (!ToBuffer(d.ChosenPath(), request->name, request->capacity + 1))
        return 0;
    request->width = w;
    request->height = h;
    // Replaces bit 0 alone and keeps the others: options 6 become 7 when the choice is on, and 7
    // become 6 when it is off.
    request->options = (request->options & ~1) | (d.AlwaysOpenGL() ? 1 : 0);
    if (selected)
        *selected = chosen;
    return 1;
}

// Serves both DXF entry points. The four option pointers carry values in and out, so all of them
// are required.
static int32_t DxfDialog(intptr_t owner, const char* title, const char* folder, char* name,
                         int32_t nameSize, int32_t* face, int32_t* poly, int32_t* mesh,
                         int32_t* unit) {
    if (!face || !poly || !mesh || !unit)
        return -1;
    KxFileDialog d(OwnerWidget(owner), FromUtf8(title), FromUtf8(folder),
                   InitialName(name, nameSize), KxFileDialog::Browse::Open,
                   QStringLiteral("DXFファイル(*.dxf)|*.dxf||"));
    d.AddDxfOptions(*face, *poly, *mesh, *unit);
    if (ui::RunModal(d) != QDialog::Accepted)
        return 0;
    if (!ToBuffer(d.ChosenPath(), name, nameSize))
        return 0;
    // The copies start from the caller's values and are filled by DxfOptions; the caller's own are
    // written after that, on acceptance only.
    int f = *face, p = *poly, m = *mesh, u = *unit;
    d.DxfOptions(f, p, m, u);
    *face = f;
    *poly = p;
    *mesh = m;
    *unit = u;
    return 1;
}

int32_t Kxi_GetDXFOpenFileName(intptr_t owner, const char* title, const char* folder, char* name,
                               int32_t nameSize, int32_t* face, int32_t* poly, int32_t* mesh,
                               int32_t* unit) {
    return DxfDialog(owner, title, folder, name, nameSize, face, poly, mesh, unit);
}

// The extra last pointer is ignored, neither read nor written.
int32_t Kxi_GetDXFOpenFileNameEx(intptr_t owner, const char* title, const char* folder, char* name,
                                 int32_t nameSize, int32_t* face, int32_t* poly, int32_t* mesh,
                                 int32_t* unit, int32_t*) {
    return DxfDialog(owner, title, folder, name, nameSize, face, poly, mesh, unit);
}

int32_t Kxi_GetQwbSaveFileName(intptr_t owner, const char* title, const char* folder, char* name,
                               int32_t nameSize, int32_t* showResult) {
    KxFileDialog d(OwnerWidget(owner), FromUtf8(title), FromUtf8(folder),
                   InitialName(name, nameSize), KxFileDialog::Browse::Save,
                   QStringLiteral("レンダリングファイル(*.qwb)|*.qwb||"));
    d.SetDefaultSuffix(QStringLiteral("qwb"));
    // A null showResult starts the choice as off, and nothing is written back for it.
    d.AddShowResult(showResult && *showResult != 0);
    if (ui::RunModal(d) != QDialog::Accepted)
        return 0;
    if (!ToBuffer(d.ChosenPath(), name, nameSize))
        return 0;
    if (showResult)
        *showResult = d.ShowResult() ? 1 : 0;
    return 1;
}

} // extern "C"

// The walk paths the movie dialog lists; C++ state, outside the C interface.
namespace {
// `view` is the value a request names the path by, which need not be its position in the list.
struct WalkPathEntry {
    QString name;
    int32_t view = -1;
    int32_t length = 0;
};
// Built on first use and kept until the process ends, so the list outlives each dialog and stays
// until the next Kxi_SetAVIDialogPathNum.
std::vector<WalkPathEntry>& MoviePaths() {
    static std::vector<WalkPathEntry> paths;
    return paths;
}
} // namespace

extern "C" {

// The count is a hint for the reservation, capped at 4096 entries; it does not limit how many
// paths may be added. Zero or less just empties the list.
int32_t Kxi_SetAVIDialogPathNum(int32_t count) {
    MoviePaths().clear();
    if (count > 0)
        MoviePaths().reserve(static_cast<std::size_t>(std::min(count, 4096)));
    return 0;
}

int32_t Kxi_AddAVIDialogPathInfo(const char* name, int32_t view, int32_t length, int32_t, int32_t) {
    MoviePaths().push_back({FromUtf8(name), view, length});
    return 0;
}

int32_t Kxi_GetVideoSaveFileName(intptr_t owner, KxVideoSaveRequest* request,
                                 const KxVideoOption* options, int32_t count, int32_t* selected,
                                 int32_t) {
    const auto& paths = MoviePaths();
    if (!request || paths.empty())
        return -1;
    QStringList pathNames, titles;
    int pathIndex = 0;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        pathNames << paths[i].name;
        // The search does not stop at a match, so the last of equal views wins: views 3, 5, 5 with
        // a walkPath of 5 give index 2. Without a match the first path is preselected.
        if (paths[i].view == request->walkPath)
            pathIndex = static_cast<int>(i);
    }
    // Null options are allowed and give an empty title list.
    for (int32_t i = 0; options && i < count; ++i)
        titles << QString::fromUtf8(
            options[i].title,
            static_cast<qsizetype>(strnlen(options[i].title, sizeof options[i].title)));
    const int option = selected && *selected >= 0 && *selected < count ? *selected : 0;
    KxFileDialog d(OwnerWidget(owner), FromUtf8(request->title), FromUtf8(request->folder),
                   InitialName(request->name, request->capacity + 1), KxFileDialog::Browse::Save,
                   QStringLiteral("動画ファイル(*.wmv;*.avi)|*.wmv;*.avi||"));
    d.AddMovie(pathNames, pathIndex, titles, option, request->saveType, request->width,
               request->height, request->start, request->end, request->framesPerSecond);
    if (ui::RunModal(d) != QDialog::Accepted)
        return 0;
    if (!ToBuffer(d.ChosenPath(), request->name, request->capacity + 1))
        return 0;
    const int p = d.WalkPath();
    // Turns the list position back into the path's view. A position outside the list leaves
    // walkPath as the caller set it.
    if (p >= 0 && p < static_cast<int>(paths.size()))
        request->walkPath = paths[static_cast<std::size_t>(p)].view;
    request->width = d.VideoWidth();
    request->height = d.VideoHeight();
    request->start = d.StartTenths();
    request->end = d.EndTenths();
    request->framesPerSecond = d.FramesPerSecond();
    request->saveType = d.VideoType();
    request->output = 0;
    // Without titles there was nothing to choose from, so the caller's selection stays.
    if (selected && titles.size() > 0)
        *selected = d.VideoOption();
    return 1;
}

} // extern "C"
