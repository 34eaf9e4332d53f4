#include "direvozo/direvozo.h"

#include <tlos/atomic_file.h>

#include <sstream>
#include <string>

// The profile is a text file of key=value lines; the settings of this recording are written
// into its [Output] section and the rest is kept as the user left it. The new profile replaces
// the old one only once all of it is on disk, so a full disk leaves the old one and a failure.
int32_t DiREVozo_GetProfile(const char* profile, const DiREVozoSettings* s, intptr_t, int32_t) {
    if (!profile || !*profile || !s || s->width <= 0 || s->height <= 0 || s->framesPerSecond <= 0)
        return -1;
    std::string text;
    if (!platform::ReadFile(profile, text))
        return -2;
    std::istringstream in(text);
    std::ostringstream kept;
    std::string line;
    bool inOutput = false;
    while (std::getline(in, line)) {
        if (!line.empty() && line[0] == '[')
            inOutput = line.rfind("[Output]", 0) == 0;
        if (!inOutput)
            kept << line << '\n';
    }
    kept << "[Output]\nWidth=" << s->width << "\nHeight=" << s->height
         << "\nFramesPerSecond=" << s->framesPerSecond << "\nOption=" << s->option << '\n';
    platform::AtomicFile out(profile);
    if (!out.ok() || !out.Write(kept.str()) || !out.Commit())
        return -3;
    return 0;
}
