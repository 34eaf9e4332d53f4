// ILUtil's readers of private-profile settings files: the file named last is the current one,
// and a value reads as a Windows caller with a 512-character ANSI buffer sees it. They stand in
// the base, since the edition's profile is read with them as well as the image arrangement's
// files.
#pragma once

#include <QString>

#include <cstdint>

namespace tessaline::ILUtil {

// Makes the file current; true when it exists.
bool OpenIniFile(const QString& path);
// Whether the key (or, with an empty key, any key of the section) has a value in the current file.
bool ReadIniList(const QString& section, const QString& key);
int32_t GetIniInt(const QString& section, const QString& key, int32_t def);
QString GetIniString(const QString& section, const QString& key, const QString& def);
// The text before its first NUL; a text without one is returned whole.
QString TrimAtNull(const QString& text);
// Forgets the current file (tests).
void ResetIniForTests();
// While one lives, GetIniInt and GetIniString answer from the current file as it was when the
// hold began, read once, for a caller asking many keys in a row; a file opened meanwhile is read
// afresh on every call, as without a hold.
class HeldIniFile {
public:
    HeldIniFile();
    ~HeldIniFile();
    HeldIniFile(const HeldIniFile&) = delete;
    HeldIniFile& operator=(const HeldIniFile&) = delete;
};

} // namespace tessaline::ILUtil
