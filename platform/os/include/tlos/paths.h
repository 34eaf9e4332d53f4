// Paths and folders. Paths in memory are absolute Linux paths with "/" (UTF-8). Paths that come
// from Windows-made data may use "\"; the helpers here read both and write "/".
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Shell folder ids as the suite names them (CSIDL values).
enum Csidl : int {
    CSIDL_DESKTOPDIRECTORY = 0x0010,
    CSIDL_PERSONAL = 0x0005, // Documents
    CSIDL_MYVIDEO = 0x000E,
    CSIDL_FONTS = 0x0014,
    CSIDL_APPDATA = 0x001A,
    CSIDL_LOCAL_APPDATA = 0x001C,
    CSIDL_COMMON_APPDATA = 0x0023,
    CSIDL_WINDOWS = 0x0024,
    CSIDL_SYSTEM = 0x0025,
    CSIDL_PROGRAM_FILES = 0x0026,
    CSIDL_MYPICTURES = 0x0027,
    CSIDL_PROFILE = 0x0028,
    CSIDL_COMMON_DOCUMENTS = 0x002E,
};

// Folder of the running executable.
std::string ExecutableDir();
// Full path of the running executable, as it was started (a link keeps its own name).
std::string ExecutablePath();
// Folder that holds the suite's shared libraries (where libtlos.so itself lies).
std::string LibraryDir();
// The program folder with the suite's data files: $TL_PROGRAM_DIR, else <prefix>/share/tessaline
// beside an installed executable, else the build tree's data/ folder.
std::string ProgramDir();
// The temporary folder ($TMPDIR or /tmp), without a trailing "/".
std::string TempDir();
// A shell folder; "" for an unknown id. Application data folders are created on demand.
std::string GetSpecialFolderPath(int csidl);
// $XDG_RUNTIME_DIR; when it is not set, a private folder of this user: one under the temporary
// folder, or, when another user made that one first or left it open, one in the user's cache
// folder. "" when neither can be made.
std::string RuntimeDir();
// Makes the folder (mode 0700) when it is missing. True when it is a folder, not a link, that
// this user owns and nobody else may enter: a folder another user made first, or one open to
// others, is refused, since whoever can write there could plant or remove what is kept in it.
bool MakePrivateDir(const std::string& path);

// Splits on both "\" and "/", dropping empty pieces (a leading "/" is kept as the first piece "/").
std::vector<std::string> SplitPath(std::string_view path);
// Joins two pieces with exactly one "/".
std::string JoinPath(std::string_view a, std::string_view b);
// Turns a path written on Windows ("C:\Data\x.k3d", ".\bitmap\a.bmp") into "/" form; a drive
// letter is dropped so "C:\x" becomes "/x".
std::string NormalizeForeignPath(std::string_view path);
// The text after the last "\" or "/".
std::string FileNamePart(std::string_view path);
// The text before the last "\" or "/" (without it); "" when there is none.
std::string DirPart(std::string_view path);
// The extension with its dot, as written (".K3D"), or "".
std::string ExtensionPart(std::string_view path);

// Finds an existing file or folder whose name matches `path` component by component without
// regard to letter case, in any script (data written on Windows names files in any case, and
// names the programs keep in lower case are lowered as LowerCaseText lowers them). Returns the
// path on disk, or `path` normalised when nothing matches.
std::string ResolveCase(std::string_view path);
// UTF-8 text with every letter in lower case, one character for one, in every script ("Ａ",
// "Т" and "Ö" as well as "A"); bytes that are not UTF-8 stay as they are. Names stored in lower
// case are lowered with it, so that ResolveCase finds them on disk again.
std::string LowerCaseText(std::string_view utf8);

bool FileExists(const std::string& path);
bool DirExists(const std::string& path);
// Creates a folder and its parents; true when it exists afterwards.
bool MakeDirs(const std::string& path);
// Removes a file or a whole folder tree; true when nothing is left.
bool RemoveAll(const std::string& path);

// The mark an installer leaves at the top of a program folder it lays out for every user of the
// machine. The files the programs keep up to date there (history and search lists, a wizard's
// choices, the parts a user makes) are each user's own, and go to that user's data folder.
inline constexpr const char* kForEveryUserMark = ".for-every-user";
// Whether `path` lies in such a folder: it or a folder above it holds the mark.
bool IsForEveryUser(const std::string& path);

// ASCII case-insensitive comparison, as Windows compares file, key and section names.
bool EqualsNoCase(std::string_view a, std::string_view b);

} // namespace platform
