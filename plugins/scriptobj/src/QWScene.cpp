/*
 * Builds a scene from copies of the objects handed to it and writes it as one tagged script, in
 * text or binary. Unnamed objects that take a default name get it before the copy, so the caller's
 * object carries it too. Write sends the sections in a fixed order through one stream, and
 * optional sections with nothing to say leave no tag. A ScriptError raised on the way ends in
 * SaveToFile, which drops the unfinished file, logs the error chain if asked and returns 0.
 */
#include "scriptobj/QWScene.h"

#include "scriptobj/QWStream.h"
#include "tlos/atomic_file.h"

#include <cstdio>
#include <unistd.h>

namespace scriptobj {

namespace {
// Keeps the low 16 bits: 3 stays 3, while 65537 becomes 1.
uint16_t Count16(std::size_t n) { return static_cast<uint16_t>(n & 0xFFFF); }

// The number is the place the new entry will take: with two entries in the list, "新規光源%d" gives
// 新規光源3.
std::string NumberedName(const char* utf8Format, std::size_t listLength) {
    char buf[128];
    std::snprintf(buf, sizeof buf, utf8Format, int(listLength + 1));
    return Cp(buf);
}

// Returns the index of the stored copy, or -1 with the list unchanged if no copy could be made. A
// null defaultFormat leaves the object unnamed.
int AddEntry(std::vector<std::unique_ptr<QWEntry>>& list, QWEntry& object,
             const char* defaultFormat) {
    if (defaultFormat) NameIfUnnamed(object, NumberedName(defaultFormat, list.size()));
    auto copy = object.Copy();
    if (!copy) return -1;
    list.push_back(std::move(copy));
    return int(list.size()) - 1;
}

// Writes a counted section; only the entries the 16-bit count covers, so the file stays
// readable even for lists longer than the format can count.
template <typename List> void WriteCounted(QWStream& s, const char* tag, List& list) {
    uint16_t n = Count16(list.size());
    if (n == 0) return;
    s.WriteTag(tag);
    s.WriteUInt16(n);
    for (uint16_t i = 0; i < n; ++i) list[i]->Write(s);
}
} // namespace

// The scene owns a clone, so later changes to the caller's frame do not reach it; a second call
// replaces the earlier root.
void QWScene::SetRootFrame(QWFrame& frame) {
    NameIfUnnamed(frame, Cp("新規パーツ"));
    rootFrame = frame.Clone();
}

void QWScene::AddFrame(QWFrame& frame) {
    NameIfUnnamed(frame, Cp("新規パーツ"));
    if (auto copy = frame.Clone()) frames.push_back(std::move(copy));
}

int QWScene::AddColor(QWEntry& o) { return AddEntry(colors, o, "新規色%d"); }
int QWScene::AddTexture(QWEntry& o) { return AddEntry(textures, o, nullptr); }
int QWScene::AddLight(QWEntry& o) { return AddEntry(lights, o, "新規光源%d"); }
int QWScene::AddViewpoint(QWEntry& o) { return AddEntry(viewpoints, o, "新規視点%d"); }
int QWScene::AddBackground(QWEntry& o) { return AddEntry(backgrounds, o, nullptr); }
int QWScene::AddWalkPath(QWEntry& o) { return AddEntry(walkPaths, o, "新規導線%d"); }

int QWScene::AddSensor(QWSensorUnit& sensor) {
    NameIfUnnamed(sensor, NumberedName("新規センサー%d", sensors.size()));
    sensors.push_back(std::make_unique<QWSensorUnit>(sensor));
    return int(sensors.size()) - 1;
}

// The further top-level parts only: the root part stays until SetRootFrame replaces it.
void QWScene::ClearFrames() { frames.clear(); }

void QWScene::WriteVersion(QWStream& s) { s.WriteInt32(version); }

void QWScene::WriteUnit(QWStream& s) {
    WriteWrapped(Cp("ユニットセクション"), false, [&] {
        s.WriteTag("UNIT");
        s.WriteUInt16(unit);
    });
}

void QWScene::WriteColors(QWStream& s) {
    WriteWrapped(Cp("色セクション"), false, [&] { WriteCounted(s, "COLR", colors); });
}

void QWScene::WriteTextures(QWStream& s) {
    WriteWrapped(Cp("テクスチャセクション"), true, [&] { WriteCounted(s, "TXTR", textures); });
}

// The root part is the one section a scene cannot do without. It goes first, followed by the
// further parts in the order they were added.
void QWScene::WriteParts(QWStream& s) {
    WriteWrapped(Cp("パーツセクション"), true, [&] {
        if (!rootFrame) RaiseScriptError("ルートのパーツ階層がない");
        rootFrame->Write(s);
        for (auto& f : frames) f->Write(s);
    });
}

// The limit is checked before the tag goes out. There is no section wrapper here, so the error
// chain goes straight from the message to the scene's name.
void QWScene::WriteLights(QWStream& s) {
    if (lights.size() > kMaxSceneLights) RaiseScriptError("光源の数が多すぎる");
    WriteCounted(s, "LIGT", lights);
}

// Two floats stand between the tag and the count, which is why WriteCounted does not fit here.
void QWScene::WriteViewpoints(QWStream& s) {
    uint16_t n = Count16(viewpoints.size());
    if (n == 0) return;
    s.WriteTag("VIEW");
    s.WriteFloat(viewValue1);
    s.WriteFloat(viewValue2);
    s.WriteUInt16(n);
    for (uint16_t i = 0; i < n; ++i) viewpoints[i]->Write(s);
}

// Each background gets its own tag and there is no count, unlike the counted sections.
void QWScene::WriteBackgrounds(QWStream& s) {
    for (auto& b : backgrounds) {
        s.WriteTag("BACK");
        b->Write(s);
    }
}

void QWScene::WriteWalkPaths(QWStream& s) { WriteCounted(s, "LEAD", walkPaths); }
void QWScene::WriteSensors(QWStream& s) { WriteCounted(s, "SENS", sensors); }

void QWScene::WriteGridValues(QWStream& s) {
    if (!HasGridValues(gridValues)) return;
    s.WriteTag("GRDW");
    scriptobj::WriteGridValues(s, gridValues);
}

void QWScene::WriteGridInterval(QWStream& s) {
    if (gridInterval <= 0) return;
    s.WriteTag("GINT");
    s.WriteFloat(gridInterval);
}

// Needs a positive first value and at least one other positive value: {5, 0, 2} is written, {5, 0,
// 0} and {0, 3, 3} are not.
void QWScene::WriteThickness(QWStream& s) {
    if (!(thickness[0] > 0 && (thickness[1] > 0 || thickness[2] > 0))) return;
    s.WriteTag("THCK");
    for (float t : thickness) s.WriteFloat(t);
}

// The namespace prefix is needed because the member of the same name hides the free function.
void QWScene::WriteEnvironmentMap(QWStream& s) { scriptobj::WriteEnvironmentMap(s, envMapIndex); }

void QWScene::Write(QWStream& s) {
    WriteWrapped(Cp("シーン"), true, [&] {
        WriteVersion(s);
        s.WriteTag("SHAP");
        WriteUnit(s);
        WriteColors(s);
        WriteTextures(s);
        WriteParts(s);
        WriteLights(s);
        WriteViewpoints(s);
        WriteBackgrounds(s);
        WriteWalkPaths(s);
        WriteSensors(s);
        WriteGridValues(s);
        WriteGridInterval(s);
        WriteThickness(s);
        WriteEnvironmentMap(s);
        s.WriteTag("EXIT");
    });
}

int QWScene::SaveToFile(const std::string& path, int32_t binary) {
    static const char kLog[] = "ScriptErr.log";
    if (::access("ACCESS.C", F_OK) == 0 && ::access("ACCESS.C", W_OK) == 0) std::remove(kLog);
    QWFileStream stream;
    try {
        // Thrown inside the try so that a failed open is logged and answered like a failed
        // section.
        if (!stream.Open(path, binary)) RaiseScriptError("ファイルオープンに失敗");
        Write(stream);
        return stream.Close();
    } catch (const ScriptError& e) {
        if (errorLog) {
            // The inner links joined the chain as the error passed through the wrappers; this adds
            // the outermost one, 'シーン' when Write failed.
            AppendScriptError(e.text);
            // The log is a text-mode file of the system code page: the line ends in CR LF.
            platform::WriteFileAtomic(kLog, ScriptErrorText() + "\r\n");
        }
        // Without a commit, a script saved earlier under this path stays as it was.
        stream.Discard();
        return 0;
    }
}

} // namespace scriptobj
