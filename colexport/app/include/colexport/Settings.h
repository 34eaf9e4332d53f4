// Colexport's registry settings: the converter key "Software\Vardello\Roomcast\Converter" under
// the current user, and the host key's "\VEZ" and "\Updater" subkeys. Failures are silent:
// loads give the defaults, stores are skipped.
#pragma once

#include "colexport/RegistryKeys.h"

#include <string>

namespace colexport {

int LoadShowExplanation();
void SaveShowExplanation(int value);
void LoadNickname(const std::string& hostKey, std::string& out);
void SaveNickname(const std::string& text);
void LoadAccessCode(std::string& out);
void SaveAccessCode(const std::string& text);
int LoadUseArea();
void SaveUseArea(int value);
void LoadLoginSettings(int& remember, std::string& mail, std::string& password);
void SaveLoginSettings(int remember, const std::string& mail, const std::string& password);
void GetUpdaterInstallPath(std::string& out);

} // namespace colexport
