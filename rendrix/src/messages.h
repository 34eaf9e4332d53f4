// Texts and the caption of Rendrix's own message boxes.
#pragma once

namespace rendrix {

inline constexpr const char* kAppTitle = "Prismora";

inline constexpr const char* kDibHeaderReadError = "イメージの読み込みエラーです(ファイルヘッダ読込)";
inline constexpr const char* kDibTypeError = "イメージの読み込みエラーです(ファイルタイプの相違)";
// The class library's own box for a file that ends early or cannot be read.
inline constexpr const char* kDibFileError = "ファイルの読み込み中にエラーが発生しました。";
inline constexpr const char* kDibWriteError = "write error";
inline constexpr const char* kDibEmptyFile = "Empty bitmap file";
inline constexpr const char* kDibInvalidFile = "Invalid bitmap file";
inline constexpr const char* kDibCannotCompress = "Unable to compress this DIB";
inline constexpr const char* kDibNoCompression = "Driver can't do compression";

inline constexpr const char* kMailNoSupport = "メール システム サポートを読み込めません。";
inline constexpr const char* kMailInvalidLibrary = "メール システム DLL が無効です。";
inline constexpr const char* kMailFailed = "メールの送信に失敗しました。";

inline constexpr const char* kAboutVersionText = "プリズモラ  Ver.1.11.00033";
// The design suite's product name, shown by the about box on a double click with Ctrl.
inline constexpr const char* kSuiteProductName = "Tessaline";

} // namespace rendrix
