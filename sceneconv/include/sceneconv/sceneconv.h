// Sceneconv: turns a model file into a mental ray scene file through the engine, and is the
// client of the render server: it posts the camera list, uploads the compressed scene, follows
// each render job and fetches its preview and final images over its own HTTP/1.1 exchange.
//
// "Sceneconv.dll" is libsceneconv.so. The rendering client binds all 22 exports by ordinal
// (tl_ordinal_table); Renderlink binds four of them by name. Texts are UTF-8; all integers are
// 32-bit. The window handles are pointers to the caller's widgets (a progress bar and two text
// widgets); each pointer may be null, and the library updates them only through queued calls on
// their own thread.
#pragma once

#include <cstddef>
#include <cstdint>

class QWidget;

// One element of the camera array the caller allocates; both sides use this exact layout.
struct CameraRecord {
    char jobId[256]; // render job id from the web service; cleared by LoadK3DCameras
    uint8_t selected;
    int32_t width;
    int32_t height;
    double aspect; // 0 or less: width / height
    char imageType[4];
    int32_t on; // sent as "on" / "off"
    char viewName[256];
    int32_t viewKind; // 0 to 2
    int32_t index;    // position in the converter's view list
};
static_assert(sizeof(CameraRecord) == 552);
static_assert(offsetof(CameraRecord, selected) == 256);
static_assert(offsetof(CameraRecord, width) == 260);
static_assert(offsetof(CameraRecord, height) == 264);
static_assert(offsetof(CameraRecord, aspect) == 272);
static_assert(offsetof(CameraRecord, imageType) == 280);
static_assert(offsetof(CameraRecord, on) == 284);
static_assert(offsetof(CameraRecord, viewName) == 288);
static_assert(offsetof(CameraRecord, viewKind) == 544);
static_assert(offsetof(CameraRecord, index) == 548);

// A texture filter override of ConvertK3D: (filter value, engine texture index).
struct TextureFilterOverride {
    float filter;
    int32_t texture;
};
static_assert(sizeof(TextureFilterOverride) == 8);

// Negative results of the exports.
enum SceneconvError : int32_t {
    SCV_ERR_FATAL = -1,
    SCV_ERR_DEFLATE = -2,
    SCV_ERR_INVALID_GZ = -3,
    SCV_ERR_READ_K3D = -4,
    SCV_ERR_SET_CAMERAS = -5,
    SCV_ERR_HIDE_PARTS = -6,
    SCV_ERR_EXPORT_MI = -7,
    SCV_ERR_INVALID_PARAMETER = -8,
    SCV_ERR_RECEIVE = -9,
    SCV_ERR_SEND = -10,
    SCV_ERR_OPEN_SOCKET = -11,
    SCV_ERR_OPEN_FILE = -12,
    SCV_ERR_UPLOAD_CAMERAS = -13,
    SCV_ERR_UPLOAD_FILE = -14,
    SCV_ERR_NO_CONNECTION = -15,
};

// Nonnegative results of the request functions.
enum RenderJobStatus : int32_t {
    SCV_PREPROCESSING = 0,
    SCV_UPLOADING = 1,
    SCV_READY = 2,
    SCV_RENDERING = 3,
    SCV_COMPLETE = 4,
    SCV_FAILED = 5,
    SCV_TERMINATED = 6,
    SCV_UNKNOWN = 7,
    SCV_WAITING = 8,
    SCV_REQUEST_FAILED = 9,
    SCV_UNKNOWN_ID = 10,
    SCV_REQUEST_DENIED = 11,
    SCV_EMPTY = 12,
    SCV_PROXY_DENIED_UPLOAD = 13,
    SCV_NO_ID_FOR_JOB = 14,
    SCV_INVALID_JOB_ID = 15,
};

#define SCV_EXPORT extern "C" __attribute__((visibility("default")))

SCV_EXPORT int32_t UploadMI(const char* scenePath, const char* uploadKey, QWidget** bar,
                            QWidget** sentText, QWidget** totalText); // 1
SCV_EXPORT int32_t InitVardelloDLL();                                 // 2
SCV_EXPORT void ShutdownVardelloDLL();                                // 3
SCV_EXPORT int32_t KillJob(const char* jobId);                        // 4
SCV_EXPORT const char* GetStatusMessage(int32_t code);                // 5
SCV_EXPORT int32_t GetJobRenderImage(const char* jobId, const char* outputPath, QWidget** bar,
                                     QWidget** sentText, QWidget** totalText); // 6
SCV_EXPORT int32_t ConvertK3D(const char* modelPath, const char* scenePath, CameraRecord* cameras,
                              int32_t cameraCount, const char* hideList, int32_t hideSeparator,
                              int32_t hiddenMode, const char* showList, int32_t showSeparator,
                              int32_t foregroundTexture, int32_t viewWidth, int32_t viewHeight,
                              const TextureFilterOverride* filters, int32_t filterCount,
                              QWidget** bar, QWidget** fileText,
                              QWidget** percentText); // 7
// keyBuffer holds 132 bytes.
SCV_EXPORT int32_t SendCameras(const char* scenePath, CameraRecord* cameras, int32_t cameraCount,
                               char* keyBuffer); // 8
SCV_EXPORT int32_t LoadK3DCameras(const char* modelPath, CameraRecord* cameras, int32_t* count,
                                  int32_t* foregroundTexture, int32_t* viewWidth,
                                  int32_t* viewHeight);                       // 9
SCV_EXPORT int32_t GetJobRenderProgress(const char* jobId, int32_t* percent); // 10
SCV_EXPORT int32_t GetJobQueuePosition(const char* jobId, int32_t* position); // 11
SCV_EXPORT int32_t GetJobStatus(const char* jobId);                           // 12
SCV_EXPORT int32_t GetJobRenderProgressImage(const char* jobId, uint8_t* buffer,
                                             int32_t* size); // 13
SCV_EXPORT const char* GetVLDllVersion();                    // 14
SCV_EXPORT void SetProxyVL(const char* host, int32_t port, const char* user,
                           const char* password);              // 15
SCV_EXPORT int32_t ConnectToServer(const char* configuration); // 16
SCV_EXPORT void SetSocketTimeout(int32_t milliseconds);        // 17
SCV_EXPORT int32_t SetAoriMode(int32_t mode);                  // 18
SCV_EXPORT void SetAoriHosei(float value);                     // 19
SCV_EXPORT void SetSpotLightRadius(float value);               // 20
SCV_EXPORT void SetSpotLightSampling(float value);             // 21
SCV_EXPORT int32_t SetViewCeiling(int32_t value);              // 22
