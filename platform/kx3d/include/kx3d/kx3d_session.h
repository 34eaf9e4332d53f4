/* Session, environment, registry helpers and small system services. */
#pragma once

#include "kx3d_types.h"

/* Opens a fresh session with an empty model; 0 when ready. */
KXAPI int32_t Kxi_Initialize(void);
KXAPI int32_t Kxi_Terminate(void);
/* Names the work folder below the temporary folder; created at once. */
KXAPI int32_t Kxi_SetTempWork(const char* name);
/* Removes the work folder and everything in it. */
KXAPI int32_t Kxi_RelaseTempWork(void);
/* The temporary folder with a trailing "/". */
KXAPI int32_t Kxi_GetTempFolder(char* out);
/* A shell folder by CSIDL number into a 256-byte buffer. */
KXAPI int32_t Kxi_GetSpecialFolder(int32_t csidl, char* out);
KXAPI int32_t Kxi_GetShortPathName(const char* longPath, char* out);
KXAPI int32_t Kxi_SetExtEnv(int32_t item, int32_t value);
/* Returns the value, and writes it to *value when given. */
KXAPI int32_t Kxi_GetExtEnv(int32_t item, int32_t* value);
KXAPI int32_t Kxi_GetExtEnvString(int32_t item, char* out);
/* Returns the previous setting. The engine never shows messages itself. */
KXAPI int32_t Kxi_SetMessageSwitch(int32_t on);
KXAPI int32_t Kxi_GetLastReturnCode(void);
KXAPI int32_t Kxi_ClearLastReturnCode(void);

/* Registry over the suite's settings store. Root 0 machine, 1 current user (default). */
KXAPI int32_t Kxi_RegSetDefaultRoot(int32_t root);
KXAPI int32_t Kxi_RegSetPath(const char* productKey);
KXAPI int32_t Kxi_RegSetProductCode(const char* code);
/* A key handle for a subkey of the product key, created when missing; 0 on failure. */
KXAPI int32_t Kxi_RegOpenKey(const char* subkey);
KXAPI int32_t Kxi_RegCloseKey(int32_t key);
/* Nonzero when the subkey (or value) is missing. */
KXAPI int32_t Kxi_RegCheckKey(const char* subkey);
KXAPI int32_t Kxi_RegCheckValue(int32_t key, const char* name);
KXAPI int32_t Kxi_RegGetValueLong(int32_t key, const char* name, int32_t* value);
KXAPI int32_t Kxi_RegSetValueLong(int32_t key, const char* name, int32_t value);
KXAPI int32_t Kxi_RegGetValueString(int32_t key, const char* name, char* out);
KXAPI int32_t Kxi_RegSetValueString(int32_t key, const char* name, const char* value);
/* 0 while an entry exists at index, 1 past the end. */
KXAPI int32_t Kxi_RegEnumKeyString(int32_t key, int32_t index, char* name);
KXAPI int32_t Kxi_RegEnumValueString(int32_t key, int32_t index, char* name, char* data);
/* Removes a subkey of the product key with its values and subkeys. */
KXAPI int32_t Kxi_RegDeleteKey(const char* subkey);
KXAPI int32_t Kxi_RegDeleteValue(int32_t key, const char* name);

/* The running program's single-instance lock (named after its executable): 0 when this process
 * now holds it, 1 when another copy of the program does. */
KXAPI int32_t Kxi_CreateSynchroObject(void);
KXAPI int32_t Kxi_ReleaseSynchroObject(void);
/* Text helpers: 0 on success with out filled. */
KXAPI int32_t Kxi_UrlEncode(const char* in, char* out);
KXAPI int32_t Kxi_ExChangeKana(const char* in, char* out);
/* Font choice: 1 when a font was chosen, 0 when the caller keeps its own. The engine draws no
 * windows of its own: the program that shows them hands it the chooser (null: none, 0). The name
 * is UTF-8 in a buffer of at least 260 bytes, in and out; the styles are 1 or 0, the size in points. */
typedef int32_t (*KxFontChooser)(intptr_t owner, char* fontName, int32_t* bold, int32_t* italic,
                                 int32_t* underline, int32_t* strike, int32_t* size);
KXAPI void Kxi_SetFontChooser(KxFontChooser chooser);
KXAPI int32_t Kxi_ChooseFont(intptr_t owner, char* fontName, int32_t* bold, int32_t* italic,
                             int32_t* underline, int32_t* strike, int32_t* size);
/* 1: the one renderer (OpenGL). */
KXAPI int32_t Kxi_GetGraphicLibrary(void);
/* The joystick: 1 when one can be read. Its stick reads -1 to 1 on x and y (through the
 * calibration once one is set), the throttle -0.5 to 0.5, the button as the number of the
 * lowest button held (0 none); -1 and zeros without a joystick. By default the first Linux
 * joystick device (the kernel's js interface) is read; a reader installed here is read instead
 * (null puts the device back). */
typedef int32_t (*KxJoystickReader)(float* x, float* y, float* z, int32_t* button);
KXAPI void Kxi_SetJoystickReader(KxJoystickReader reader);
KXAPI int32_t Kxi_GetJoystickNum(void);
KXAPI int32_t Kxi_GetJoystickPos(float* x, float* y, float* z, int32_t* button);
KXAPI int32_t Kxi_SetJoyCalibrate(const int32_t* minimum, const int32_t* maximum,
                                  const int32_t* rest, const int32_t* threshold,
                                  int32_t throttle);
KXAPI int32_t Kxi_ResetJoyCalibrate(void);
/* Defaults for new walls and floors, in the display unit; negative for "no default". */
KXAPI int32_t Kxi_GetHouseInfo(float* wallThickness, float* wallHeight, float* floorHeight);
/* The engine's default for a VRML output setting (item 1: VRML output, off). */
KXAPI int32_t Kxi_GetVRMLOption(int32_t item);

/* Display unit: 0 mm, 1 cm, 2 m, 3 inch, 4 shaku. Every length of the interface is in it. */
KXAPI int32_t Kxi_SetUnit(int32_t unit);
KXAPI int32_t Kxi_GetUnit(int32_t* unit);

/* Functions of companions that bind by ordinal; NULL for an unknown ordinal. */
KXAPI void* Kxi_ProcByOrdinal(int32_t ordinal);
