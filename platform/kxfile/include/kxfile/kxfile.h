// kxfile: file dialogs that show more than a file name. The model save dialog shows the
// model's preview picture and lets the user edit its comment; the image save dialog offers the
// renderers and an image size; the DXF dialog the import options; the render-data dialog a
// switch for showing the result.
//
// Texts cross as UTF-8, as between all our components; a result buffer is filled with a
// NUL-ended text. A buffer's size is the dialog's length limit, counted as the 8-bit buffers of
// the system code page count it (CP932 bytes with the NUL, a character it cannot hold as one);
// the buffer itself holds the UTF-8 of such a text: KxFileBufferBytes(size) bytes. The dialogs
// run modal through ui::RunModal, so tests answer them by filling the named controls:
// "FileName", "Comment", "Preview", "Renderer", "ImageWidth", "ImageHeight", "AlwaysOpenGL",
// "DxfFace", "DxfPoly", "DxfMesh", "DxfUnit", "ShowResult".
// A name typed without a folder is taken in the starting folder.
#pragma once

#include <cstdint>

// Bytes a result buffer of the given size takes: the UTF-8 of a character is at most four
// times what it counts in the code page.
constexpr int32_t KxFileBufferBytes(int32_t size) {
    return 4 * size;
}

extern "C" {

// 1 when confirmed: name (capacity nameSize) gets the chosen full path, comment (capacity
// commentSize) the edited comment. picture: the preview bitmap (may be missing).
int32_t Kxi_GetSaveFileName(intptr_t owner, const char* title, const char* folder, char* name,
                            int32_t nameSize, char* comment, int32_t commentSize,
                            const char* picture);

// The image save request: 48 bytes on the 32-bit system, the fields in that order.
struct KxImageSaveRequest {
    const char* title;
    const char* folder;
    char* name;       // result buffer
    int32_t capacity; // of name, without its NUL
    const char* picture;
    int32_t extra1;
    int32_t extra2;
    int32_t width;
    int32_t height;
    int32_t options; // bit 0: always draw with OpenGL
    int32_t reserved[2];
};
struct KxRendererEntry {
    char name[32];
    int32_t kind; // 1 OpenGL, 2 or 3 the other library kinds
    int32_t maxWidth;
    int32_t maxHeight;
    int32_t reserved[3];
};
// 1 when confirmed; *selected is the chosen renderer entry (0-based).
int32_t Kxi_GetImageSaveFileNameEx(intptr_t owner, KxImageSaveRequest* request,
                                   const KxRendererEntry* renderers, int32_t count,
                                   int32_t* selected, int32_t last);

// 1 when a file was chosen; the four options in and out.
int32_t Kxi_GetDXFOpenFileName(intptr_t owner, const char* title, const char* folder, char* name,
                               int32_t nameSize, int32_t* face, int32_t* poly, int32_t* mesh,
                               int32_t* unit);
// The same with seven further values, shown and handed back unchanged unless edited.
int32_t Kxi_GetDXFOpenFileNameEx(intptr_t owner, const char* title, const char* folder, char* name,
                                 int32_t nameSize, int32_t* face, int32_t* poly, int32_t* mesh,
                                 int32_t* unit, int32_t* extended /* 7 values */);

// Nonzero when confirmed; *showResult in and out.
int32_t Kxi_GetQwbSaveFileName(intptr_t owner, const char* title, const char* folder, char* name,
                               int32_t nameSize, int32_t* showResult);

// The walk paths the next movie dialog lists: the count first, then one call per path.
int32_t Kxi_SetAVIDialogPathNum(int32_t count);
int32_t Kxi_AddAVIDialogPathInfo(const char* name, int32_t view, int32_t length, int32_t zero,
                                 int32_t length2);

// The movie request: 60 bytes on the 32-bit system.
struct KxVideoSaveRequest {
    const char* title;
    const char* folder;
    char* name;       // result buffer
    int32_t capacity; // of name, without its NUL
    int32_t walkPath; // engine view index of the selected walk path, in and out
    int32_t zero;
    int32_t width;
    int32_t height;
    int32_t start; // tenths of a second
    int32_t end;
    int32_t framesPerSecond;
    int32_t saveType; // 1 Windows Media video, 2 AVI
    int32_t output;   // handed to the caller
    int32_t reserved[2];
};
struct KxVideoOption {
    char title[KxFileBufferBytes(128)]; // 127 code-page bytes at most
    int32_t optionId;
    int32_t width;
    int32_t height;
    int32_t bitRate;
    int32_t reserved[2];
};
// 1 when confirmed; *selected in and out is the chosen option (0-based). Controls: "WalkPath",
// "VideoOption", "VideoType", "VideoWidth", "VideoHeight", "StartTime", "EndTime" (seconds),
// "FramesPerSecond".
int32_t Kxi_GetVideoSaveFileName(intptr_t owner, KxVideoSaveRequest* request,
                                 const KxVideoOption* options, int32_t count, int32_t* selected,
                                 int32_t reserved);

} // extern "C"
