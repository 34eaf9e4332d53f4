#include "direvozo/direvozo.h"

#include <fstream>
#include <sstream>
#include <string>

// The profile is a text file of key=value lines; the settings of this recording are written
// into its [Output] section and the rest is kept as the user left it.
int32_t DiREVozo_GetProfile(const char* profile, const DiREVozoSettings* s, intptr_t, int32_t) {
    if (!profile || !*profile || !s || s->width <= 0 || s->height <= 0 || s->framesPerSecond <= 0)
        return -1;
    std::ifstream in(profile);
    if (!in)
        return -2;
    std::stringstream kept;
    std::string line;
    bool inOutput = false;
    while (std::getline(in, line)) {
        if (!line.empty() && line[0] == '[')
            inOutput = line.rfind("[Output]", 0) == 0;
        if (!inOutput)
            kept << line << '\n';
    }
    in.close();
    std::ofstream out(profile, std::ios::trunc);
    if (!out)
        return -3;
    out << kept.str() << "[Output]\nWidth=" << s->width << "\nHeight=" << s->height
        << "\nFramesPerSecond=" << s->framesPerSecond << "\nOption=" << s->option << '\n';
    return out ? 0 : -3;
}
