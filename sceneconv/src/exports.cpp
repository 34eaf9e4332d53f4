// The 22 exports, the library-wide state behind them and the ordinal table the rendering client
// binds them by.
#include "buffered_file.h"
#include "library_state.h"
#include "mi_converter.h"
#include "progress.h"
#include "protocol.h"
#include "reply_scanner.h"
#include "sceneconv/sceneconv.h"
#include "tlos/dynlib.h"

#include <cstring>

// Each endpoint is plain concatenation with no separator added, so baseUrl has to end in its own
// slash: a base of "X/" gives "X/KillJob", while "X" would give "XKillJob". The four strings are
// copies, so any change of baseUrl needs another call, as ConnectToServer makes.
void ConnectionSettings::FormEndpoints() {
    uploadUrl = baseUrl + "RenderSystemUploadHandler";
    currentImageUrl = baseUrl + "CurrentImage";
    killUrl = baseUrl + "KillJob";
    statusUrl = baseUrl + "GetJobStatus";
}

namespace sceneconv {

// The state is built on the first call, and the language makes that first construction
// thread-safe. The exports therefore work no matter which of them a caller reaches first.
LibraryState& State() {
    static LibraryState state;
    return state;
}

// The pointer is loaded once, so the connected test and the returned reference concern the same
// record even if another thread swaps it in between. Callers keep the result in a local for the
// whole request, which holds the record alive.
std::shared_ptr<ConnectionSettings> ConnectedSettings() {
    auto s = State().settings.load();
    return s && s->connected ? s : nullptr;
}

namespace {

constexpr std::size_t kValueLimit = 1007;
constexpr std::size_t kUploadKeyBuffer = 132;

// Takes the negative codes. Those without a case of their own, such as -1 or -16, fall through to
// the general text.
const char* ErrorText(int32_t code) {
    switch (code) {
    case -2:
        return "Failed to deflate file";
    case -3:
        return "Invalid gz file";
    case -4:
        return "Failed to read k3d file";
    case -5:
        return "Failed to set cameras for k3d conversion";
    case -6:
        return "Failed to hide parts in k3d file";
    case -7:
        return "Failed to export mi file";
    case -8:
        return "Invalid parameter passed";
    case -9:
        return "Failed to receive data on socket";
    case -10:
        return "Failed to send data on socket";
    case -11:
        return "Failed to open socket";
    case -12:
        return "Failed to open file";
    case -13:
        return "Failed to upload camera data";
    case -14:
        return "Failed to upload file";
    case -15:
        return "Operation failed no connection to server";
    default:
        return "Fatal error. Request aborted";
    }
}

// The code is the index into the table, so the order of the texts is part of the interface. The
// bound 15 below has to move with the table when an entry is added.
const char* StatusText(int32_t code) {
    static const char* const kTexts[] = {
        "Preprocessing",
        "Uploading",
        "Ready",
        "Rendering",
        "Complete",
        "Failed",
        "Terminated",
        "Unknown",
        "Waiting",
        "Request failed",
        "Unknown id",
        "Request denied",
        "",
        "Upload failed: Your proxy has denied write permission for file uploads.",
        "Server reported failure: No Id for this job",
        "Server reported failure: Invalid job id",
    };
    return code >= 0 && code <= 15 ? kTexts[code] : "";
}

// Only the low byte of separator counts: 59 and 0x13B both split at ';'. The pieces are copied
// into strings because the scanner is gone once this returns.
std::vector<std::string> SplitList(const char* text, int32_t separator) {
    std::vector<std::string> pieces;
    ReplyScanner scanner;
    scanner.Split(text, static_cast<char>(separator & 0xFF));
    for (std::size_t i = 0; i < scanner.Count(); ++i)
        pieces.emplace_back(scanner.Item(i));
    return pieces;
}

// Cuts text that is too long and ends it with a zero in either case, so capacity must be at least
// 1. With a capacity of 132, at most 131 characters are copied. Bytes after the terminator keep
// what they held.
void CopyText(const std::string& text, char* buffer, std::size_t capacity) {
    const std::size_t n = std::min(text.size(), capacity - 1);
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
}

} // namespace

} // namespace sceneconv

using namespace sceneconv;

// Has to come before ConnectToServer, which fails without a record. The new record starts
// unconnected and with default time-outs, so after a second call the server, the proxy and the
// socket time-out must be set again. The conversion switches are not reset.
SCV_EXPORT int32_t InitVardelloDLL() {
    auto& s = State();
    // Sockets need no start-up here (sends never raise SIGPIPE). A previous record may still be
    // in use on another thread of the caller; it lives on there.
    s.settings.store(std::make_shared<ConnectionSettings>());
    s.converter.store(std::make_shared<MiSceneConverter>(s.switches));
    return 0;
}

// Drops only the library's own references. A request already running holds its own and finishes on
// it, while later calls that need a connection find no record and return early.
SCV_EXPORT void ShutdownVardelloDLL() {
    State().settings.store(nullptr);
    State().converter.store(nullptr);
}

SCV_EXPORT const char* GetVLDllVersion() {
    return "1.0.1.9";
}

// Needs the record but no connection, so it can be called between InitVardelloDLL and
// ConnectToServer. Zero keeps the present value, and without a record the call does nothing.
SCV_EXPORT void SetSocketTimeout(int32_t milliseconds) {
    auto settings = State().settings.load();
    if (settings && milliseconds != 0)
        settings->socketTimeoutMs = milliseconds;
}

// Opens no socket: it reads the configuration text, forms the endpoints and marks the record
// connected, so a result of 0 says nothing about whether the server can be reached. Only a missing
// record or a null text gives -1.
SCV_EXPORT int32_t ConnectToServer(const char* configuration) {
    auto settings = State().settings.load();
    if (!settings || !configuration)
        return -1;
    const std::string text(configuration);
    const std::size_t end = text.size() + 1;
    // Starting from the present base means that a text without an address line keeps it. The loop
    // changes only this copy, and when several lines give an address the last one wins.
    std::string base = settings->baseUrl;
    // Returns the value from a position up to the next CR, or to the end of the text, together
    // with where it stopped. The value is cut at kValueLimit characters but stop is not, so the
    // scan still goes on after the whole line.
    auto lineValue = [&](std::size_t from) {
        std::size_t stop = text.find('\r', from);
        if (stop == std::string::npos)
            stop = text.size();
        return std::make_pair(text.substr(from, std::min(stop - from, kValueLimit)), stop);
    };
    for (std::size_t i = 0; i < end && i < text.size();) {
        // Without the cast a signed char of 0xFF would compare as -1 and the end mark below would
        // never match.
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == 0xFF)
            break;
        // A remark runs to its LF, unlike the value lines, which are measured to their CR.
        if (c == '#') {
            const std::size_t lf = text.find('\n', i);
            i = lf == std::string::npos ? text.size() : lf + 1;
        } else if (c == 'h') {
            // The value starts at the 'h' itself and not after a colon, because that letter is the
            // first one of the address.
            auto [value, stop] = lineValue(i);
            base = value;
            i = stop + 2;
        } else if (c == 'a' || c == 'u' || c == 'v' || c == 't' || c == 's') {
            const std::size_t colon = text.find(':', i);
            const std::size_t cr = text.find('\r', i);
            // The first colon found may belong to a later line. If a CR comes before it, this line
            // has no value and is skipped whole.
            if (colon == std::string::npos || (cr != std::string::npos && colon > cr)) {
                i = cr == std::string::npos ? text.size() : cr + 2;
                continue;
            }
            auto [value, stop] = lineValue(colon + 1);
            if (c == 'a')
                base = value;
            // Steps over CR and LF, so lines have to end in that pair. In "u:ab" followed by CR LF
            // the CR is at 4 and the next line starts at 6. On a last line without a CR this lands
            // past the end and the loop stops.
            i = stop + 2;
        } else {
            ++i;
        }
    }
    settings->baseUrl = base;
    // The endpoints are formed before connected is set, since that flag is what
    // ConnectedSettings() goes by when it hands the record to a request.
    settings->FormEndpoints();
    settings->connected = 1;
    return 0;
}

// Works only after ConnectToServer and is silently ignored before it. A null host turns the proxy
// off; a null user or password leaves the earlier value in place.
SCV_EXPORT void SetProxyVL(const char* host, int32_t port, const char* user, const char* password) {
    auto settings = ConnectedSettings();
    if (!settings)
        return;
    if (!host) {
        settings->proxyOn = false;
        settings->proxyHost.clear();
        settings->proxyPort = 0;
        settings->proxyLogon = false;
        return;
    }
    settings->proxyOn = true;
    settings->proxyHost = host;
    settings->proxyPort = port;
    if (user) {
        settings->proxyUser = user;
        settings->proxyLogon = true;
    }
    if (password)
        settings->proxyPassword = password;
}

// The pointer stays good until the same thread calls this again, so the caller must copy the text
// before asking for another. Null comes back only when there is no connection.
SCV_EXPORT const char* GetStatusMessage(int32_t code) {
    if (!ConnectedSettings())
        return nullptr;
    // One text per calling thread: the worker and the polling thread each copy theirs at once.
    thread_local std::string text;
    text = code < 0 ? ErrorText(code) : StatusText(code);
    return text.c_str();
}

// On entry count is the room in cameras, on return the number of records filled. With room for 4
// and a model of 6 views, the first 4 are delivered and the result is still 0. The error returns
// leave count untouched. The model stays open afterwards, because ConvertK3D works on it.
SCV_EXPORT int32_t LoadK3DCameras(const char* modelPath, CameraRecord* cameras, int32_t* count,
                                  int32_t* foregroundTexture, int32_t* viewWidth,
                                  int32_t* viewHeight) {
    if (!ConnectedSettings())
        return SCV_ERR_NO_CONNECTION;
    auto converter = State().converter.load();
    try {
        // A model left open by an earlier load or a failed conversion is closed before the next
        // one is opened.
        converter->CloseModel();
        converter->OpenModel(modelPath ? modelPath : "");
    } catch (const ConverterFailure&) {
        return SCV_ERR_READ_K3D;
    }
    if (!cameras || !count) {
        ShowLibraryMessage("Failed to get camera data...");
        return SCV_ERR_SET_CAMERAS;
    }
    const std::vector<ViewEntry>* views = converter->GetViewList();
    int32_t filled = 0;
    if (views) {
        for (const ViewEntry& v : *views) {
            if (filled >= *count)
                break;
            CameraRecord& c = cameras[filled];
            // Clearing the whole record first gives the fields not set below a known value,
            // whatever the caller's memory held.
            std::memset(&c, 0, sizeof c);
            c.index = filled;
            c.selected = 1;
            c.width = converter->defaultWidth();
            c.height = converter->defaultHeight();
            c.aspect = converter->defaultAspect();
            std::memcpy(c.imageType, "jpg", 4);
            c.on = 1;
            CopyText(v.name, c.viewName, sizeof c.viewName);
            c.viewKind = v.kind;
            ++filled;
        }
    }
    *count = filled;
    if (foregroundTexture)
        *foregroundTexture = converter->foregroundTexture();
    if (viewWidth)
        *viewWidth = converter->viewWidth();
    if (viewHeight)
        *viewHeight = converter->viewHeight();
    return 0;
}

// Converts the model that LoadK3DCameras left open; modelPath is used here only as text for the
// progress display. The settings go to the converter first, then the scene is written, then the
// model is closed. The two failing paths do not close it.
SCV_EXPORT int32_t ConvertK3D(const char* modelPath, const char* scenePath, CameraRecord* cameras,
                              int32_t cameraCount, const char* hideList, int32_t hideSeparator,
                              int32_t hiddenMode, const char* showList, int32_t showSeparator,
                              int32_t foregroundTexture, int32_t viewWidth, int32_t viewHeight,
                              const TextureFilterOverride* filters, int32_t filterCount,
                              QWidget** bar, QWidget** fileText, QWidget** percentText) {
    if (!ConnectedSettings())
        return SCV_ERR_NO_CONNECTION;
    auto converter = State().converter.load();
    if (!converter->modelOpen())
        return SCV_ERR_EXPORT_MI;
    auto progress = CProgressThread::Start(bar, fileText, percentText);
    const int width = progress->BarClientWidth();
    // One step is one pixel of the bar: a bar 200 pixels wide gets steps of 0.005. Without a
    // usable bar the callback gets no progress object and a fixed step of 1/52.
    if (progress->HasBar() && width > 0) {
        progress->SetBarRange(width, 1);
        progress->Post(kMsg32870, 0, modelPath ? modelPath : "");
        converter->SetProgressCallback(&ConversionProgress, progress.get(), 1.0f / width);
    } else {
        converter->SetProgressCallback(&ConversionProgress, nullptr, 1.0f / 52);
    }
    // Every return after the progress display has started goes through here. The converter holds a
    // raw pointer to the progress object, so the callback is removed before that object is
    // released.
    auto end = [&](int32_t result) {
        converter->SetProgressCallback(nullptr, nullptr, 0);
        progress->Post(kMsg32873, 0);
        progress.reset();
        return result;
    };
    try {
        // Sizes from an earlier conversion would otherwise stay beside the new ones.
        converter->ClearCameraSizes();
        for (int32_t i = 0; cameras && i < cameraCount; ++i) {
            const CameraRecord& c = cameras[i];
            if (!c.selected)
                continue;
            // Too large is cut to 10000, while zero or negative falls back to the default: 12000
            // becomes 10000 and 0 becomes 640. The height follows the same rule with 480.
            const int32_t w = c.width >= 1 && c.width <= 10000 ? c.width
                              : c.width > 10000                ? 10000
                                                               : 640;
            const int32_t h = c.height >= 1 && c.height <= 10000 ? c.height
                              : c.height > 10000                 ? 10000
                                                                 : 480;
            // An aspect that is not positive is worked out from the corrected sizes, so h cannot
            // be zero here. For 640 by 480 it is about 1.333.
            const double aspect = c.aspect > 0 ? c.aspect : static_cast<double>(w) / h;
            // The size is filed under the record's own index and not the loop counter, so
            // unselected cameras do not shift the others.
            converter->AddCameraSize(static_cast<uint32_t>(c.index), w, h, aspect);
        }
        converter->SetHiddenPartMode(hiddenMode);
        if (hideList)
            converter->SetHiddenPartNames(SplitList(hideList, hideSeparator));
        if (showList)
            converter->SetShownPartNames(SplitList(showList, showSeparator));
        for (int32_t i = 0; filters && i < filterCount; ++i)
            if (filters[i].filter >= 0)
                converter->SetTextureFilter(filters[i].texture, filters[i].filter);
        converter->SetForegroundTexture(foregroundTexture);
        // One negative side resets both, so a half-given size never reaches the converter.
        if (viewWidth < 0 || viewHeight < 0)
            converter->SetViewSize(0, 0);
        else
            converter->SetViewSize(viewWidth, viewHeight);
    } catch (const ConverterFailure&) {
        return end(SCV_ERR_HIDE_PARTS);
    }
    try {
        converter->WriteScene(scenePath ? scenePath : "");
    } catch (const ConverterFailure&) {
        return end(SCV_ERR_EXPORT_MI);
    }
    try {
        // The scene is already written at this point, so a failure to close does not turn the
        // result into an error.
        converter->CloseModel();
    } catch (const ConverterFailure&) {
    }
    return end(0);
}

// keyBuffer must have room for kUploadKeyBuffer bytes, as no size is passed in. It is written
// whatever the result, so the return code has to be checked before the key is used.
SCV_EXPORT int32_t SendCameras(const char* scenePath, CameraRecord* cameras, int32_t cameraCount,
                               char* keyBuffer) {
    auto settings = ConnectedSettings();
    if (!settings)
        return SCV_ERR_NO_CONNECTION;
    if (!scenePath)
        return SCV_ERR_INVALID_PARAMETER;
    std::string key;
    const int32_t rc = VLK::CSession(*settings).SendCameras(scenePath, cameras, cameraCount, key);
    if (keyBuffer)
        CopyText(key, keyBuffer, kUploadKeyBuffer);
    return rc;
}

SCV_EXPORT int32_t UploadMI(const char* scenePath, const char* uploadKey, QWidget** bar,
                            QWidget** sentText, QWidget** totalText) {
    auto settings = ConnectedSettings();
    if (!settings)
        return SCV_ERR_NO_CONNECTION;
    if (!scenePath)
        return SCV_ERR_INVALID_PARAMETER;
    return VLK::CSession(*settings).Upload(scenePath, uploadKey ? uploadKey : "", bar, sentText,
                                           totalText);
}

SCV_EXPORT int32_t GetJobStatus(const char* jobId) {
    auto settings = ConnectedSettings();
    if (!settings)
        return SCV_ERR_NO_CONNECTION;
    JobReply reply;
    return VLK::CSession(*settings).JobStatus(jobId ? jobId : "", reply);
}

// Sends a full status request of its own. The return value is the result of that request; the
// position comes back only through the pointer, and it is written even when the request fails.
SCV_EXPORT int32_t GetJobQueuePosition(const char* jobId, int32_t* position) {
    auto settings = ConnectedSettings();
    if (!settings)
        return SCV_ERR_NO_CONNECTION;
    JobReply reply;
    const int32_t rc = VLK::CSession(*settings).JobStatus(jobId ? jobId : "", reply);
    if (position)
        *position = reply.queuePosition;
    return rc;
}

SCV_EXPORT int32_t GetJobRenderProgress(const char* jobId, int32_t* percent) {
    auto settings = ConnectedSettings();
    if (!settings)
        return SCV_ERR_NO_CONNECTION;
    JobReply reply;
    const int32_t rc = VLK::CSession(*settings).JobStatus(jobId ? jobId : "", reply);
    if (percent)
        *percent = reply.renderPercent;
    return rc;
}

SCV_EXPORT int32_t GetJobRenderProgressImage(const char* jobId, uint8_t* buffer, int32_t* size) {
    auto settings = ConnectedSettings();
    if (!settings || !buffer)
        return SCV_ERR_NO_CONNECTION;
    return VLK::CSession(*settings).PreviewImage(jobId ? jobId : "", buffer, size);
}

// A null or empty output path is refused before a session is made.
SCV_EXPORT int32_t GetJobRenderImage(const char* jobId, const char* outputPath, QWidget** bar,
                                     QWidget** sentText, QWidget** totalText) {
    auto settings = ConnectedSettings();
    if (!settings)
        return SCV_ERR_NO_CONNECTION;
    if (!outputPath || !*outputPath)
        return SCV_ERR_INVALID_PARAMETER;
    return VLK::CSession(*settings).FinalImage(jobId ? jobId : "", outputPath, bar, sentText,
                                               totalText);
}

SCV_EXPORT int32_t KillJob(const char* jobId) {
    auto settings = ConnectedSettings();
    if (!settings)
        return SCV_ERR_NO_CONNECTION;
    return VLK::CSession(*settings).Kill(jobId ? jobId : "");
}

// The switches sit in the library state itself, so this and the setters below need neither
// InitVardelloDLL nor a connection, and their values outlive a shutdown.
SCV_EXPORT int32_t SetAoriMode(int32_t mode) {
    State().switches.aoriMode = mode;
    return mode;
}

SCV_EXPORT void SetAoriHosei(float value) {
    State().switches.aoriHosei = value;
}

SCV_EXPORT void SetSpotLightRadius(float value) {
    State().switches.spotLightRadius = value;
}

SCV_EXPORT void SetSpotLightSampling(float value) {
    State().switches.spotLightSampling = value;
}

SCV_EXPORT int32_t SetViewCeiling(int32_t value) {
    State().switches.viewCeiling = value;
    return value;
}

// The numbers are the contract, not the order of the lines. Giving a number to another function
// would make a client call it with the wrong arguments, so a new export takes a new number.
TL_ORDINAL_TABLE(TL_ORDINAL(1, UploadMI), TL_ORDINAL(2, InitVardelloDLL),
                 TL_ORDINAL(3, ShutdownVardelloDLL), TL_ORDINAL(4, KillJob),
                 TL_ORDINAL(5, GetStatusMessage), TL_ORDINAL(6, GetJobRenderImage),
                 TL_ORDINAL(7, ConvertK3D), TL_ORDINAL(8, SendCameras),
                 TL_ORDINAL(9, LoadK3DCameras), TL_ORDINAL(10, GetJobRenderProgress),
                 TL_ORDINAL(11, GetJobQueuePosition), TL_ORDINAL(12, GetJobStatus),
                 TL_ORDINAL(13, GetJobRenderProgressImage), TL_ORDINAL(14, GetVLDllVersion),
                 TL_ORDINAL(15, SetProxyVL), TL_ORDINAL(16, ConnectToServer),
                 TL_ORDINAL(17, SetSocketTimeout), TL_ORDINAL(18, SetAoriMode),
                 TL_ORDINAL(19, SetAoriHosei), TL_ORDINAL(20, SetSpotLightRadius),
                 TL_ORDINAL(21, SetSpotLightSampling), TL_ORDINAL(22, SetViewCeiling));
