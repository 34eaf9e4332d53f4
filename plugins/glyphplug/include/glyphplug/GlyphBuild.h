// Glyphplug, the 3D text plug-in: typed text becomes extruded letters in one part. Each
// letter's outlines come from the font's paths, flattened; a contour without holes becomes an
// extrusion, a letter with holes a capped polygon mesh with side bands (an extrusion holds one
// outline only). The parameter file is our own small record of the dialog's settings.
#pragma once

#include <QString>

#include <string>
#include <vector>

namespace scriptobj {
class QWFrame;
}

namespace glyphplug {

struct GlyphSettings {
    static constexpr int kVersion = 1;
    QString text = QStringLiteral("ABC");
    QString font = QStringLiteral("IPAGothic");
    double height = 300; // millimetres
    double depth = 50;
    // What the dialog takes for the height and the depth, and so all a file may hold: 1 to
    // 100000, never NaN or infinite.
    static bool MeasureFits(double v) { return v >= 1 && v <= 100000; }
};

// "Glyphplug 1", then text, font, height and depth one a line (UTF-8); false when the file is
// missing, of another kind or of a newer version, or holds a measure the dialog would refuse.
bool ReadSettings(const std::string& path, GlyphSettings& out);
bool WriteSettings(const std::string& path, const GlyphSettings& s);

struct Contour {
    std::vector<double> xs, ys; // closed implicitly, y up
};
// One letter's contours in millimetres, laid out after the letters before it.
struct Letter {
    std::vector<Contour> outers;
    std::vector<std::vector<Contour>> holes; // per outer
};
std::vector<Letter> LetterOutlines(const GlyphSettings& s);

// The shapes of the text into the frame; the number of shapes added.
int BuildText(scriptobj::QWFrame& frame, const GlyphSettings& s);

} // namespace glyphplug
