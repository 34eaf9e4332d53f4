// The WMV profile library: prepares a profile file for a recording of the given size, rate and
// preset. 0 or more when the profile is ready, negative when it cannot be used.
#pragma once

#include <cstdint>

struct DiREVozoSettings {
    int32_t width, height, framesPerSecond, option;
};

int32_t DiREVozo_GetProfile(const char* profile, const DiREVozoSettings* settings,
                            intptr_t owner, int32_t flags);
