// Hostkit, the host services library of the main program (libhostkit.so, "Hostkit.dll"): the
// run-time binders of the engine and the texture-file library, texture and material data, the
// PNG thumbnail behind model files, the suite's extension blocks in model files (parts view,
// setback-line script, sun settings, background image, section views, parts attributes) and the
// display attribute bits of shapes and walls.
//
// The main program binds these by name at run time; the declarations here are the function types
// it binds against. Texts cross as UTF-8 (`std::string`), and the blocks in the model keep the
// system code page (CP932), converted inside. A value that can be of several types (a number,
// a truth value, a text) is a `HKIT_Value`. Data exports return 0 or more for success and the
// negative codes below for failures; block exports 1 for success and 0 for failure unless a
// line says otherwise. Nothing throws across an export.
#pragma once

#include <cstdint>
#include <string>

#define HKIT_API extern "C" __attribute__((visibility("default")))

// Result codes of the data exports.
inline constexpr int32_t HKIT_ERR_NULL = -2;      // a required pointer or handle is null
inline constexpr int32_t HKIT_ERR_OPEN = -3;      // the file cannot be opened
inline constexpr int32_t HKIT_ERR_NOT_FOUND = -4; // the tag was not found or is empty
inline constexpr int32_t HKIT_ERR_CLASS = -5;     // the tag is of another class
inline constexpr int32_t HKIT_ERR_MEMORY = -6;    // a block cannot be allocated or locked
inline constexpr int32_t HKIT_ERR_LEVEL = -9999;  // the texture library lacks the interface level

// A value of several possible types (the attribute exports' in/out value).
struct HKIT_Value {
    enum class Type : int32_t { Empty, Int, Bool, Error, Double, Date, Text };
    Type type = Type::Empty;
    int32_t i = 0;    // Int, Bool (nonzero is true), Error
    double d = 0;     // Double, Date
    std::string text; // Text
};

// The engine's 68-byte colour record (KxColorInfo's layout).
struct HKIT_ColorRecord {
    float first[3], second[3], specular[3], emission[3];
    float opacity, reflection1, reflection2, shininess;
    int32_t method;
};
static_assert(sizeof(HKIT_ColorRecord) == 68, "colour record is 68 bytes");

// The sun settings record of block 332: the version word (the caller sets 1) and three fields.
struct HKIT_SunnySettings {
    int32_t version, location, season, seconds;
};

// A material data block: an opaque handle the caller holds (0 is none).
using HKIT_MaterialBlock = intptr_t;
// An open texture file.
using HKIT_KtmHandle = intptr_t;
// A parts attribute block (or the head of a chain of them); freed by ReleasePartsAttributBlock.
struct PartsAttributeBlock;

// ---- texture and material data ----
HKIT_API int32_t KTMOpen(const char* path, HKIT_KtmHandle* handle);
HKIT_API int32_t KTMClose(HKIT_KtmHandle handle);
HKIT_API int32_t KTMGetAttributeData(HKIT_KtmHandle handle, const char* name, std::string* value);
HKIT_API int32_t KTMGetAttributeLong(HKIT_KtmHandle handle, const char* name, int32_t* value);
HKIT_API int32_t KTMGetMappingInfo(HKIT_KtmHandle handle, int32_t* bumpKind, double* bumpAmount,
                                   int32_t* sizeMethod, float* size1, float* size2);
HKIT_API int32_t KTMGetRefInfo(HKIT_KtmHandle handle, int32_t* code, int32_t* level, float* value1,
                               float* value2);
HKIT_API int32_t KTMGetSpecularInfo(HKIT_KtmHandle handle, float* specular, float* emission,
                                    float* shininess);
HKIT_API int32_t KTMGetMappingDesc(HKIT_KtmHandle handle, void* record68);
HKIT_API int32_t KTMGetMaterialDesc(HKIT_KtmHandle handle, HKIT_ColorRecord* record);
HKIT_API int32_t KTMCreateData(HKIT_KtmHandle handle, HKIT_MaterialBlock* block);
HKIT_API int32_t KTMDeleteData(HKIT_MaterialBlock block);
HKIT_API int32_t KTMUpdateDataByMaterial(HKIT_MaterialBlock block, const HKIT_ColorRecord* record,
                                         const char* name);
HKIT_API int32_t KTMGetDataPointer(HKIT_MaterialBlock block, const uint8_t** data, int32_t* size);
HKIT_API int32_t KTMUpdateDataByTexture(HKIT_MaterialBlock block, const void* record109,
                                        const char* textureFile);
HKIT_API int32_t KTMSaveColorFile(const char* const* path, const char* const* name,
                                  const char* const* bitmapPath, const HKIT_ColorRecord* record,
                                  HKIT_MaterialBlock block);
HKIT_API int32_t KTMUpdateColorFile(HKIT_MaterialBlock block, const HKIT_ColorRecord* record,
                                    const char* const* name);
HKIT_API int32_t CreateKtmColorExtendInfo(int32_t color, const char* path);
HKIT_API int32_t CreateKtmTextureExtendInfo(int32_t texture, const char* path);
HKIT_API int32_t UpdateKtmTextureExtendInfo(int32_t texture);
// `name`, when given, gets the colour name (at most 31 bytes).
HKIT_API int32_t LoadKtmColorExtendInfo(const char* path, HKIT_ColorRecord* record,
                                        std::string* name, HKIT_MaterialBlock* block);
HKIT_API int32_t SetKtmColorExtendInfo(int32_t color, HKIT_MaterialBlock block);
HKIT_API int32_t UpdateKtmColorExtendInfo(int32_t color);
HKIT_API int32_t IsKtmColorFile(const char* path);
// -1 when the colour's attached material data equals the block's, else 0.
HKIT_API int32_t CompKtmColorExtendInfo(HKIT_MaterialBlock block, int32_t color);

// ---- PNG thumbnail behind a model file ----
// 1 when appended, 0 otherwise.
HKIT_API int32_t HKIT_SetPNGThumbImage(const char* modelPath, const char* pngPath, int32_t tag);
// 1 when a picture was extracted and written, 0 when the file carries none or it could not be
// read or written, -1 when the model file cannot be opened.
HKIT_API int32_t HKIT_GetPNGThumbImage(const char* modelPath, const char* pngPath, int32_t* tag);

// ---- extension blocks and extended parts information ----
HKIT_API int32_t GetPartsView(int32_t part, float* first, float* second, float* a, float* b,
                              float* c, std::string* name);
HKIT_API int32_t LoadExtendShasenScript(int32_t sourcePart, int32_t targetPart);
HKIT_API int32_t GetExtendSunnyInfo(HKIT_SunnySettings* settings);
HKIT_API int32_t SetExtendSunnyInfo(const HKIT_SunnySettings* settings);
HKIT_API int32_t SetExtendBackImage(const char* imagePath);
// 1 when the stored image was written to outputPath (whole, atomically) and its file name given.
HKIT_API int32_t GetExtendBackImage(const char* outputPath, std::string* name);
HKIT_API int32_t ClearExtendBackImage(int32_t part);
HKIT_API int32_t copyExPartsInfoHeadToPartsEx(int32_t part, int32_t number);
HKIT_API int32_t copyExPartsInfoHeadToParts(int32_t part);
HKIT_API int32_t copyExPartsInfoToHeadEx(int32_t part, int32_t number);
HKIT_API int32_t copyPartsExtendBlockDataEx(int32_t number, int32_t sourcePart, int32_t targetPart,
                                            int32_t* size);
HKIT_API int32_t ReadExtendPartsInfo(int32_t part);
HKIT_API int32_t GetExtendPartsInfo(int32_t id, std::string* text);
HKIT_API int32_t GetExtendPartsInfoVar(int32_t id, HKIT_Value* value);
HKIT_API int32_t ClearExtendPartsInfo();
HKIT_API int32_t SetExtendPartsInfoData(const char* text);
HKIT_API int32_t SetExtendPartsInfo(int32_t part);

// ---- section views (block 309); records are the 388-byte block form ----
HKIT_API int32_t HKIT_GetExtendSectionInfoNum();
HKIT_API int32_t HKIT_ClearExtendSectionInfo();
HKIT_API int32_t HKIT_LoadExtendSectionInfo();
// 1 when the record was copied out and the attached file written (or nothing was to write).
HKIT_API int32_t HKIT_GetExtendSectionInfo(int32_t index, void* record388, const char* filePath);
HKIT_API int32_t HKIT_SetExtendSectionInfo(int32_t index, const void* record388,
                                           const char* filePath);
HKIT_API int32_t HKIT_SaveExtendSectionInfo();

// ---- parts attribute blocks ----
HKIT_API PartsAttributeBlock* GetPartsAttributeBlock(int32_t part, int32_t, int32_t);
HKIT_API PartsAttributeBlock* CollectPartsAttributeBlocks(int32_t root, int32_t options,
                                                          int32_t* count, int32_t);
HKIT_API PartsAttributeBlock* GetNextPartsAttributeBlock(PartsAttributeBlock* block);
HKIT_API int32_t GetPartsAttributeBlockNum(PartsAttributeBlock* block);
HKIT_API int32_t ReleasePartsAttributBlock(PartsAttributeBlock* block);
HKIT_API int32_t GetPartsAttributeEx(PartsAttributeBlock* block, int32_t id, int32_t options,
                                     int32_t, std::string* text);
HKIT_API int32_t GetPartsAttribute(PartsAttributeBlock* block, int32_t id, std::string* text);
HKIT_API int32_t GetPartsAttributeVarEx(PartsAttributeBlock* block, int32_t id, int32_t options,
                                        int32_t, HKIT_Value* value);
HKIT_API int32_t GetPartsAttributeVar(PartsAttributeBlock* block, int32_t id, HKIT_Value* value);
HKIT_API int32_t SetPartsAttributeVar(PartsAttributeBlock* block, int32_t id,
                                      const HKIT_Value* value);
HKIT_API int32_t SetPartsAttribute(PartsAttributeBlock* block, int32_t id, const char* const* text);
HKIT_API int32_t UpdatePartsAttributeBlock(PartsAttributeBlock* block, int32_t number, int32_t);

// ---- shape and wall display attributes ----
HKIT_API int32_t SetShapeAttributes(int32_t part, int32_t shape, int32_t value, int32_t mode,
                                    int32_t mask, int32_t options);
HKIT_API int32_t SetDispAttrToShapes(int32_t part, int32_t bits, int32_t on, int32_t recurse);
HKIT_API int32_t SetDispAttrToWalls(int32_t root, int32_t view, int32_t bits, int32_t flags);
HKIT_API int32_t HKIT_GetVidiviShapeInfo(int32_t model, int32_t shape, void* record24);

// ---- shell services ----
// 0 the subfolder base/name exists and holds no files (its subfolders are kept) or was created;
// -1 the base is missing or the subfolder cannot be created; -2 a file could not be deleted.
HKIT_API int32_t InitDataFolder(const char* base, const char* name);
// The file name of the style key in folder's "stylewith.zrm": 0 and *name = folder + file name,
// -1 when the table or the key is missing.
HKIT_API int32_t GetStyleFileName(const char* folder, const char* key, std::string* name);
// Opens the document or address with the command registered for its file type key (".html"):
// the start result (above 31 started); 0 when no command is registered or the line would not
// fit its 520 bytes.
HKIT_API int32_t ShellOpenCommand(const char* argument, const char* typeKey);
// This system has no jump list: both answer 0, nothing registered.
HKIT_API int32_t HKIT_RegistJumpList();
HKIT_API int32_t HKIT_AddJumpList(const char* path);

// ---- parts search ----
class QWidget;
// Asks for the search words below the anchor point: 1 and *word replaced by the word without
// its leading blanks; 0 (word untouched) on cancel or a blank word.
HKIT_API int32_t SearchWordDoModal(QWidget* parent, int32_t x, int32_t y, const char* title,
                                   std::string* word);
// Searches folder's tree for files of the types (blank-separated endings) whose name or model
// text attributes hold every word; writes the hits to resultPath. *count: the expected number
// of files in, the number searched out; *hits the hits. 1 ran to its end, 0 cancelled, no word
// or no engine.
HKIT_API int32_t SearchProgressDoModal(QWidget* parent, int32_t x, int32_t y, const char* title,
                                       const char* folder, const char* words,
                                       const char* fileTypes, int32_t* count,
                                       const char* resultPath, int32_t* hits);

// ---- download ----
// Downloads url into folder under the text after the url's last '/', asking first unless
// *autoStart is 1, with the proxy of Corelink's connection settings. 1 when the file arrived:
// *savedName is that name (without the folder) and *autoStart the dialog's check box; 0 (both
// untouched) when cancelled or failed. Only a successful answer replaces a file.
HKIT_API int32_t DownloadProgressDoModal(QWidget* parent, int32_t x, int32_t y, const char* title,
                                         const char* url, const char* folder,
                                         std::string* savedName, int32_t* autoStart);

// ---- mail ----
// A new message to address (name shown when not empty) with the file attached, opened in the
// user's mail program for review. 0 handed over, 1 the user cancelled, -3 no mail library (or
// one without MAPILogon, MAPILogoff or MAPISendMail), -5 any other mail error, -6 the message
// could not be built.
HKIT_API int32_t SendK3DMail(QWidget* window, const char* address, const char* name,
                             const char* subject, const char* body, const char* attachment);

// ---- graphics environment ----
// The adapter's name and video memory in MB.
struct VideoBoardInfo {
    char chipType[1024];
    double memoryMB;
};
// The display checks' answers, as EnvChk_GetGLSpec fills them.
struct GLSpecRecord {
    int32_t antiAlias;       // anti-aliasing usable
    int32_t shader2Float;    // shader model 2 with a floating-point texture format
    int32_t phong;           // Phong shading usable (shader model 3)
    int32_t memory32;        // 32 MB of video memory or more
    int32_t directDisplay;   // the hardware display usable
    int32_t phongByDefault;  // the Phong option on by default
    double memoryMB;         // -1 when not known
    int32_t memory32Again;   // as memory32
    int32_t directDisplayAgain; // as directDisplay
};
// The monitors: the count (-1 without a display), then each one's name, rectangle in device
// pixels (left, top, right, bottom) and flags (1 attached, 4 primary).
HKIT_API int32_t BeginEnumDisplayHost();
// 0 when name or rect is null; else 1 (an index outside the list gives "", zeros and 0).
HKIT_API int32_t GetDisplayInfoHost(int32_t index, std::string* name, int32_t* rect,
                                    int32_t* flags);
HKIT_API int32_t EndEnumDisplayHost();
// The driver's total video memory / 1,024,000: 1 when the driver tells it, else 0.
HKIT_API int32_t GetVideoMemFromDirectDraw(double* memory);
// 1 and the renderer's name (with the memory when told) when a context could be made, else 0.
HKIT_API int32_t GetVideoBoradInfo(VideoBoardInfo* info);
HKIT_API int32_t GetVideoMemory(double* memoryMB);
HKIT_API int32_t ConformDeviceAcceptable(int32_t code);
// flags: 0x0F00 anti-aliasing, 0xF000 shader model 2 with a float format, 0x200000 model 3.
HKIT_API int32_t ConformDeviceAcceptableEx(int32_t code, uint32_t flags);
HKIT_API int32_t GetAvailableMultiSampleLevel(int32_t, int32_t);
// 0 and the record and chip type (260 bytes) filled, -1 without a record.
HKIT_API int32_t EnvChk_GetGLSpec(const char* folder, int32_t antiAlias, GLSpecRecord* record,
                                  char* chipType);
// The engine library's Kxi_GetGraphicLibrary, 0 when the library or the function is missing.
HKIT_API int32_t EnvChk_GetGLType(const char* enginePath);

// ---- window frame ----
// A drawn frame over a top-level window: caption, title, icon, caption buttons and borders in
// bands round its client area (the window goes frameless meanwhile). Handles lie in
// 0x10000..0x1FFFF; 0 is failure. flags: 0x2 square caption buttons, 0x8 no default looks,
// 0x4000000 no menu strip, 0x4 draw into `value`, a QPaintDevice*, instead of the window.
HKIT_API int32_t CRDFrameCreate(QWidget* window);
HKIT_API int32_t CRDFrameCreateEx(QWidget* window, uint32_t flags, intptr_t value);
// 0, or -1 for a handle that names no frame.
HKIT_API int32_t CRDFrameDelete(int32_t handle);
HKIT_API int32_t CRDFrameDraw(int32_t handle, int32_t, int32_t);
// The look of part (0..19) in state (0 active, 1 inactive, 2 pressed, 3 hot): a fill colour
// (0x00BBGGRR) or an image slot; -1 for a bad handle, part or state.
HKIT_API int32_t CRDFrameSetColor(int32_t handle, uint32_t part, uint32_t state, uint32_t colour);
HKIT_API int32_t CRDFrameSetImage(int32_t handle, uint32_t part, uint32_t state, int32_t resource,
                                  uint32_t flags);
// The slot of a bitmap file loaded at its own size, -1 when it cannot be read.
HKIT_API int32_t CRDFrameLoadImage(int32_t handle, const char* path);
// Hands the frame one window message directly; *result is what it answered.
HKIT_API int32_t CRDFrameProc(int32_t handle, uint32_t message, intptr_t wParam, intptr_t lParam,
                              intptr_t* result, int32_t);

// ---- render settings ----
// The render settings dialog (and the multi-view dialog from it) for a view of viewWidth ×
// viewHeight pixels: mode 1 the rendering service (logged in through Renderlink first, *login
// the login text), else the local renderer. The settings go below HKEY_CURRENT_USER\key
// "\Settings" and into the view ini. 1 when a rendering or a test rendering was started: *roof
// (0 show, 1 semi-transparent, 2 hide), *login and, in the long form, *soundOn and *soundPath
// then hold the choices; 0 (nothing written back) otherwise, also for a view side below 1.
// projection: 0 or 1 perspective, 2 tilt-shift, else no note in the multi-view dialog.
HKIT_API int32_t RenderDialogDoModalEx(QWidget* parent, int32_t, int32_t, int32_t mode,
                                       int32_t viewWidth, int32_t viewHeight, int32_t* roof,
                                       const char* caption, const char* key, const char* ini,
                                       std::string* login, int32_t* soundOn,
                                       std::string* soundPath, int32_t projection);
HKIT_API int32_t RenderDialogDoModal(QWidget* parent, int32_t, int32_t, int32_t mode,
                                     int32_t viewWidth, int32_t viewHeight, int32_t* roof,
                                     const char* caption, const char* key, const char* ini,
                                     std::string* login);
