// The arrangement pipeline: a filtering session of the image effects library over the rendered
// normal, mask and background images, the effect steps of the list's entries, one art effect or
// the composition, and the saved picture. The library is bound at run time.
#include "output/ILUtil.h"

#include "output/OutPutRange.h"
#include "output/OutputState.h"
#include "output/QW_PRINT_ortho.h"
#include "parts/CurrentSelection.h"
#include "shell/DBG_UTIL.h"
#include "shell/qw_main/app_log.h"
#include "view/ViewCodes.h"

#include <kx3d/kx3d.h>
#include <qtforms/rt_convert.h>
#include <qtforms/rt_error.h>
#include <qtforms/rt_msgbox.h>
#include <qtforms/rt_string.h>
#include <tlos/atomic_file.h>
#include <tlos/dynlib.h>
#include <tlos/msgbox.h>

#include <QFile>
#include <QFileInfo>

#include <cmath>
#include <cstdio>

namespace tessaline::ILUtil {

namespace {

// A library lacking one of the run's calls cannot serve it, whether it was loaded from its file
// or stands in for it.
bool Complete(const EffectsLibrary& l) {
    // A new library call has to be listed here as well as in Bind, or a null pointer could be
    // reached where it is used.
    return l.BeginFiltering && l.AddImage && l.Binalize && l.DropShadow && l.FindContoursLine &&
           l.DrawLineArrange && l.WaterColorPaint && l.LineDrawing && l.SaveFilteringImg &&
           l.EndFiltering && l.CompositionImg && l.ClearFilter && l.GetImage &&
           l.SetFilterOption && l.ContrastBrightness;
}

// Pictofx bound by name, once.
struct LoadedPictofx {
    // Set only after a complete bind, so a failed attempt is made again the next time the library
    // is needed.
    platform::HMODULE module = nullptr;
    EffectsLibrary fx;
    bool Bind() {
        if (module)
            return true;
        platform::HMODULE m = platform::LoadLibrary("Pictofx.dll");
        if (!m)
            return false;
        // Looks up one function and casts it to the type of its field. The answers are not tested
        // one by one; Complete checks the whole table afterwards.
        auto get = [m](auto& f, const char* name) {
            f = reinterpret_cast<std::remove_reference_t<decltype(f)>>(
                platform::GetProcAddress(m, name));
            return f != nullptr;
        };
        EffectsLibrary& l = fx;
        get(l.BeginFiltering, "KXIL_BeginFiltering");
        get(l.AddImage, "KXIL_AddImage");
        get(l.Binalize, "KXIL_Binalize");
        get(l.DropShadow, "KXIL_DropShadow");
        get(l.FindContoursLine, "KXIL_FindContoursLine");
        get(l.DrawLineArrange, "KXIL_DrawLineArrange");
        get(l.WaterColorPaint, "KXIL_WaterColorPaint");
        get(l.LineDrawing, "KXIL_LineDrawing");
        get(l.SaveFilteringImg, "KXIL_SaveFilteringImg");
        get(l.EndFiltering, "KXIL_EndFiltering");
        get(l.CompositionImg, "KXIL_CompositionImg");
        get(l.ClearFilter, "KXIL_ClearFilter");
        get(l.GetImage, "KXIL_GetImage");
        get(l.SetFilterOption, "KXIL_SetFilterOption");
        get(l.ContrastBrightness, "KXIL_ContrastBrightness");
        if (!Complete(l)) {
            // The table may now hold addresses of a released module. Need does not hand it out
            // unless Bind succeeds, and a later bind fills it again.
            platform::FreeLibrary(m);
            return false;
        }
        module = m;
        return true;
    }
};
} // namespace

// State that outlives a single run and is reached through Arrange().
struct ArrangeValues {
    // A table set from outside, which takes precedence over the loaded library. It is not owned
    // here.
    const EffectsLibrary* Override = nullptr;
    // The wire data that ILUTL_DrawInsideLine made last, kept for later entries and later runs; 0
    // means none.
    int32_t CachedWireData = 0;
};

namespace {
ArrangeValues& Arrange() {
    return Made(Output().Arrange);
}
LoadedPictofx& Loaded() {
    // One binding for the whole process, unlike the values in Arrange(), which hang on the output
    // state.
    static LoadedPictofx l;
    return l;
}
// The library could not be reached: the run fails instead of taking the wrappers' fixed
// answers for success.
struct Unreachable {};
const EffectsLibrary& Need() {
    if (const EffectsLibrary* standIn = Arrange().Override) {
        if (!Complete(*standIn))
            throw Unreachable{};
        return *standIn;
    }
    if (!Loaded().Bind())
        throw Unreachable{};
    return Loaded().fx;
}

const QString kPlace = QStringLiteral("ILUTL_SaveArrangeImage ");

// Goes to the application log only; Traced writes the same text to the debug trace as well and is
// used for failures.
void Step(const QString& text) {
    QW_MAIN::AppLog(kPlace + text);
}
void Traced(const QString& text) {
    Step(text);
    DBG_UTIL::Trace(kPlace + text);
}
// Gives the path as UTF-8 bytes. The callers use the pointer within the same expression, while the
// temporary string still lives.
std::string Ansi(const QString& path) {
    return path.toStdString();
}
// Param x (1-based) as a number: a fraction rounds half to even; a missing or bad text is the
// run's failure.
int32_t Num(const ArrangeItem& e, int x) {
    // Error 9 stands for a missing parameter and 13 for a text that is no number. "2.5" gives 2
    // and "3.5" gives 4.
    if (x < 1 || x > e.Params.size())
        throw rt::Error(9);
    const QString t = e.Params[x - 1].trimmed();
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok)
        throw rt::Error(13);
    return rt::CLng(v);
}
// More lenient than Num: a missing or unreadable colour gives the default and does not end the
// run.
int32_t Colour(const ArrangeItem& e, int x, int32_t def) {
    return x >= 1 && x <= e.Params.size() ? ILUTL_ParseColor(e.Params[x - 1], def) : def;
}
// A text parameter the keyword needs: lacking, it is the run's failure.
const QString& Param(const ArrangeItem& e, int x) {
    if (x < 1 || x > e.Params.size())
        throw rt::Error(9);
    return e.Params[x - 1];
}
// Colours are packed as red + green * 256 + blue * 65536, the same form that ILUTL_ParseColor
// returns.
constexpr int32_t kBlack = 0, kWhite = 0xFFFFFF, kGrey = 126 + 126 * 256 + 126 * 65536;

// Both names lie in one folder, so the new file takes the target's place in one step.
bool Rename(const QString& from, const QString& to) {
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}
// The flags for CreateViewWireData, taken from the current display mode at each call. Cached wire
// data therefore keeps the flags it was made with.
int32_t DrawFlags() {
    return Kxi_GetPartsDispMode() == StoredNumber(RoofDisplay::Shown) ? 0 : 16;
}

// One wrapper per library call: the settings record's fields become the library's arguments.
int32_t ILUTL_BeginFiltering() {
    return Need().BeginFiltering(0);
}
int32_t ILUTL_AddImage(int32_t slot, const QString& path) {
    return Need().AddImage(slot, Ansi(path).c_str());
}
int32_t ILUTL_Binalize(const BinalizeSettings& s) {
    return Need().Binalize(s.Threshold, uint32_t(s.BrightColor), uint32_t(s.DarkColor));
}
int32_t ILUTL_ContrastBrightness(int32_t a, int32_t b) {
    // The two values change places on the way: b comes first, scaled by 12.7, and a second, scaled
    // by 25.5. For a = 2 and b = 5 the library gets 64 (63.5 rounded to even) and 51.
    return Need().ContrastBrightness(rt::CLng(b * 127.0 / 10), rt::CLng(a * 255.0 / 10), 1.0f, 0);
}
int32_t ILUTL_DropShadow(const DropShadowSettings& s) {
    return Need().DropShadow(double(s.Angle), s.Distance, s.Blur, uint32_t(s.Color));
}
int32_t ILUTL_FindContoursLine(const LineSettings& s) {
    // Kind 4 reads the outline fields and any other kind the line fields, here as in
    // ILUTL_DrawInsideLine.
    const bool outline = s.Kind == 4;
    const int32_t width = outline ? s.OutlineContourWidth : s.LineContourWidth;
    const int32_t colour = outline ? s.OutlineContourColor : s.LineContourColor;
    // A width of zero or less means no contour, which counts as success without a library call.
    return width > 0 ? Need().FindContoursLine(uint32_t(colour), width) : 0;
}
// Draws the lines held under a wire data handle. The library's answer comes back in result; if the
// lines cannot be read, -1 is returned and result keeps what the caller put there. The handle
// stays the caller's to free.
int32_t DrawWire(int32_t handle, int32_t colour, int32_t flag, int32_t width, int32_t strength,
                 int32_t mode, int32_t& result) {
    const double* points = nullptr;
    int32_t count = 0;
    if (QW_PRINT::GetWireLines(handle, points, count) != 0)
        return -1;
    result = Need().DrawLineArrange(points, count, colour, flag, width, strength, mode);
    return 0;
}
// Sets the two filter options for this kind of line, then draws the inner lines from cached wire
// data where it can. Building that data can be cancelled, which is passed on as kArrangeCancelled.
int32_t ILUTL_DrawInsideLine(const LineSettings& s) {
    int32_t level = 0, colour = 0, option2 = -1, option1 = 0;
    if (s.Kind == 4) {
        level = s.OutlineInsideLevel;
        colour = s.OutlineInsideColor;
        option1 = 255;
    } else {
        level = s.LineInsideLevel;
        colour = s.LineInsideColor;
        if (s.WhiteBackground != 0) {
            option2 = kWhite;
            option1 = 255;
        }
    }
    Need().SetFilterOption(2, option2);
    // This answer becomes the result if no line gets drawn further down. Both options are set even
    // when the level then ends the call, so the values of an earlier entry do not linger.
    int32_t result = Need().SetFilterOption(1, option1);
    // Level 0 or less draws no inner lines. From 1 up, the width passed on is one less: level 1
    // gives 0 and level 3 gives 2.
    if (level < 1)
        return 0;
    const int32_t flags = DrawFlags();
    // The cache is not compared with the selection or the flags, so this flag alone tells that it
    // is out of date. Code that changes what the wire lines depend on has to raise it, or the old
    // lines are drawn again.
    if (MainWindow::GetReCalcWireFlag() == 1) {
        if (Arrange().CachedWireData != 0)
            QW_PRINT::FreeWireData(Arrange().CachedWireData);
        Arrange().CachedWireData = 0;
    } else if (Arrange().CachedWireData != 0) {
        DrawWire(Arrange().CachedWireData, colour, 0, level - 1, 0, 0, result);
        return result;
    }
    const CurrentSelectionState& sel = CurrentSelection();
    const int32_t r =
        QW_PRINT::CreateViewWireData(sel.LevelPart, sel.LayerPart, Arrange().CachedWireData, flags);
    // Lowered after the attempt whatever its outcome, so the next call does not discard the new
    // data.
    MainWindow::SetReCalcWireFlag(0);
    if (r == 0) {
        DrawWire(Arrange().CachedWireData, colour, 0, level - 1, 0, 0, result);
    } else if (r == -10) {
        // Cancelled data is incomplete: it is freed and the handle zeroed, so that the next call
        // builds it anew.
        result = kArrangeCancelled;
        QW_PRINT::FreeWireData(Arrange().CachedWireData);
        Arrange().CachedWireData = 0;
    }
    return result;
}
// Builds wire data of its own at each call and frees it after drawing; the cache of
// ILUTL_DrawInsideLine is neither read nor changed. The result stays -1 if no data could be made.
int32_t ILUTL_DrawLineArrange(const LineSettings& s) {
    // Scales a strength of 0 to 5 to the range 0 to 255: 3 gives 765 / 5 = 153.
    const int32_t strength = rt::CLng(double(s.StrokeStrength * 255) / 5);
    // Mode 0 becomes 1, mode 1 becomes 2 and any other becomes 0.
    const int32_t mode = s.StrokeMode == 0 ? 1 : (s.StrokeMode == 1 ? 2 : 0);
    int32_t result = -1, handle = 0;
    const CurrentSelectionState& sel = CurrentSelection();
    const int32_t r = QW_PRINT::CreateViewWireData(sel.LevelPart, sel.LayerPart, handle,
                                                   DrawFlags());
    if (r == 0) {
        DrawWire(handle, s.StrokeColor, -1, s.StrokeWidth, strength, mode, result);
        QW_PRINT::FreeWireData(handle);
    } else if (r == -10) {
        result = kArrangeCancelled;
    }
    return result;
}
// Calls the library's LineDrawing, as ILUTL_LineDrawing does; the two differ only in the last
// argument, which is 0 here.
int32_t ILUTL_WaterColorPaint(const ArtSettings& a) {
    return Need().LineDrawing(a.Line1, a.Line2, a.Line3, a.Line4, a.Line5, 0);
}
int32_t ILUTL_LineDrawing(const ArtSettings& a) {
    // Half of Line3 but at least 1, with halves rounded to even: 1 gives 1, 5 gives 2 and 7 gives
    // 4.
    const int32_t shade = a.Line3 < 2 ? 1 : rt::CLng(a.Line3 / 2.0);
    return Need().LineDrawing(a.Line1, a.Line2, a.Line3, a.Line4, a.Line5, shade);
}
int32_t ILUTL_Oilify(const ArtSettings& a) {
    // The scale runs the other way in the library: a paint level of 2 is passed as 5, a level of 5
    // as 2.
    return Need().WaterColorPaint(7 - a.PaintLevel, 1, 1);
}
int32_t ILUTL_SaveFilteringImage(const QString& path) {
    return Need().SaveFilteringImg(Ansi(path).c_str(), 0);
}
int32_t ILUTL_EndFiltering() {
    return Need().EndFiltering();
}
// Applied both to an entry's command and to the first parameter of a CUSTOM entry.
bool IsArt(const QString& c) {
    return c == u"WATERCOLOR" || c == u"COLORPENCIL" || c == u"PAINTS" || c == u"STIPPLE";
}

// The settings of one run's listed filters: a later entry of a kind starts from the earlier one's.
struct ListedFilters {
    BinalizeSettings bin;
    DropShadowSettings shadow;
    int32_t ca1 = 0, ca2 = 0;
    // One record for each line command, so that the fields and kind of OUTLINE do not leak into
    // LINEDRAW or the strokes.
    LineSettings outline, linedraw, strokes;
};

// The picture, its mask and the background, each when there is one.
void RegisterInputImages(const QStringList& inputs) {
    Step(QStringLiteral("フィルタ処理初期化"));
    // The session has to be open before an image is added to it.
    if (ILUTL_BeginFiltering() != 0)
        throw rt::Error(5);
    Step(QStringLiteral("通常イメージ登録開始"));
    if (!inputs.isEmpty() && QFileInfo::exists(inputs[0])) {
        Step(QStringLiteral("通常イメージ登録"));
        if (ILUTL_AddImage(0, inputs[0]) != 0) {
            Traced(QStringLiteral("通常イメージ登録失敗"));
            throw rt::Error(5);
        }
    }
    Step(QStringLiteral("マスクイメージ登録開始"));
    if (inputs.size() >= 2 && QFileInfo::exists(inputs[1])) {
        Step(QStringLiteral("マスクイメージ登録"));
        if (ILUTL_AddImage(1, inputs[1]) != 0) {
            Traced(QStringLiteral("マスクイメージ登録失敗"));
            throw rt::Error(5);
        }
    }
    Step(QStringLiteral("背景イメージ登録"));
    if (inputs.size() >= 3 && !inputs[2].isEmpty() && QFileInfo::exists(inputs[2])) {
        Step(QStringLiteral("背景イメージ登録開始"));
        if (ILUTL_AddImage(3, inputs[2]) != 0) {
            Traced(QStringLiteral("背景イメージ登録失敗"));
            throw rt::Error(5);
        }
    }
}

// One entry of the list; an art entry is only remembered (artAt) and drawn after all others.
// result keeps its value when the entry draws nothing.
void ApplyListedFilter(const ArrangeItem& e, int32_t i, ListedFilters& f, BinalizeSettings& cb,
                       DropShadowSettings& cs, LineSettings& cl, int32_t& artAt, int32_t& result) {
    const QString& c = e.Command;
    if (c == u"BINALIZE") {
        f.bin.Threshold = Num(e, 1);
        f.bin.BrightColor = Colour(e, 2, kWhite);
        f.bin.DarkColor = Colour(e, 3, kBlack);
        f.bin.Enable = 1;
        Step(QStringLiteral("ILUTL_Binalize"));
        result = ILUTL_Binalize(f.bin);
    } else if (c == u"DROPSHADOW") {
        f.shadow.Distance = Num(e, 1);
        f.shadow.Blur = Num(e, 2);
        f.shadow.Color = Colour(e, 3, kGrey);
        f.shadow.Angle = Num(e, 4);
        f.shadow.Enable = 1;
        Step(QStringLiteral("ILUTL_DropShadow"));
        result = ILUTL_DropShadow(f.shadow);
    } else if (c == u"CONTRAST") {
        f.ca1 = Num(e, 1);
        f.ca2 = Num(e, 2);
        result = ILUTL_ContrastBrightness(f.ca1, f.ca2);
    } else if (IsArt(c)) {
        // Only the index is kept, so of several art entries the last one in the list is drawn.
        artAt = int32_t(i);
    } else if (c == u"OUTLINE") {
        f.outline.Kind = 4;
        // The parameters are contour width, inner level, contour colour and inner colour, which is
        // not the order of these lines.
        f.outline.OutlineContourColor = Colour(e, 3, kBlack);
        f.outline.OutlineContourWidth = Num(e, 1);
        f.outline.OutlineInsideColor = Colour(e, 4, kBlack);
        f.outline.OutlineInsideLevel = Num(e, 2);
        f.outline.WhiteBackground = 0;
        Step(QStringLiteral("ILUTL_DrawInsideLine"));
        result = ILUTL_DrawInsideLine(f.outline);
    } else if (c == u"LINEDRAW") {
        f.linedraw.Kind = 5;
        f.linedraw.LineContourColor = Colour(e, 3, kBlack);
        f.linedraw.LineContourWidth = Num(e, 1);
        Step(QStringLiteral("ATC_LINEDRAW ILUTL_FindContoursLine"));
        // The contour goes first and its answer is dropped. The result comes from the inner lines,
        // the step that can be cancelled.
        ILUTL_FindContoursLine(f.linedraw);
        f.linedraw.LineInsideColor = Colour(e, 4, kBlack);
        f.linedraw.LineInsideLevel = Num(e, 2);
        f.linedraw.WhiteBackground = Num(e, 5);
        Step(QStringLiteral("ATC_LINEDRAW ILUTL_DrawInsideLine"));
        result = ILUTL_DrawInsideLine(f.linedraw);
    } else if (c == u"OUTLINEARRANGE") {
        const QString how = Param(e, 1);
        // Both words draw in the same way; the stroke's look comes from the parameters, which are
        // width, mode, colour and strength from 2 to 5. Any other word draws nothing.
        if (how == u"HAND" || how == u"BRUSH") {
            f.strokes.StrokeColor = Colour(e, 4, kBlack);
            f.strokes.StrokeWidth = Num(e, 2);
            f.strokes.StrokeStrength = Num(e, 5);
            f.strokes.StrokeMode = Num(e, 3);
            Step(how == u"HAND" ? QStringLiteral("ATC_HANDWRITTEN ILUTL_DrawLineArrange")
                                : QStringLiteral("ATC_BRUSHDRAWN ILUTL_DrawLineArrange"));
            result = ILUTL_DrawLineArrange(f.strokes);
        }
    } else if (c == u"CUSTOM") {
        const QString what = Param(e, 1);
        if (what == u"CONTRAST" || what == u"BINALIZE") {
            // Custom settings that are not enabled draw nothing, and result stays as it was.
            if (cb.Enable == 1) {
                Step(QStringLiteral("ATC_CUSTOM ILUTL_Binalize"));
                result = ILUTL_Binalize(cb);
            }
        } else if (what == u"DROPSHADOW") {
            Step(QStringLiteral("ATC_CUSTOM ILUTL_DropShadow"));
            result = ILUTL_DropShadow(cs);
        } else if (what == u"OUTLINE" || what == u"LINEDRAW" || what == u"OUTLINEARRANGE") {
            // The word only leads here; the kind in the caller's settings decides what is drawn.
            // With Kind 6 even a custom OUTLINE is drawn as strokes.
            if (cl.Kind == 4 || cl.Kind == 5) {
                const QString k = cl.Kind == 4 ? QStringLiteral("ATS_OUTLINE")
                                               : QStringLiteral("ATS_LINEDRAW");
                Step(QStringLiteral("ATC_CUSTOM ") + k + QStringLiteral(" ILUTL_FindContoursLine"));
                ILUTL_FindContoursLine(cl);
                Step(QStringLiteral("ATC_CUSTOM ") + k + QStringLiteral(" ILUTL_DrawInsideLine"));
                result = ILUTL_DrawInsideLine(cl);
            } else if (cl.Kind == 6) {
                Step(QStringLiteral("ATC_CUSTOM ATS_OUTLINEARRANGE ILUTL_DrawLineArrange"));
                result = ILUTL_DrawLineArrange(cl);
            }
        } else if (IsArt(what)) {
            artAt = int32_t(i);
        }
    }
}

// The art entry last of all, else the plain composition.
void ApplyArtFilter(const std::vector<ArrangeItem>& list, int32_t artAt, ArtSettings& ca) {
    ArtSettings art;
    if (artAt == -1) {
        Step(QStringLiteral("KXIL_CompositionImg"));
        Need().CompositionImg(0);
    } else {
        // artAt comes from the loop over this same list, so the index is in range.
        const ArrangeItem& e = list[size_t(artAt)];
        if (e.Command == u"STIPPLE" || e.Command == u"COLORPENCIL") {
            art.Line3 = Num(e, 3);
            art.Line1 = Num(e, 1);
            art.Line2 = Num(e, 2);
            art.Line4 = Num(e, 4);
            art.Line5 = Num(e, 5);
            const bool pencil = e.Command == u"COLORPENCIL";
            Step(pencil ? QStringLiteral("ILUTL_LineDrawing")
                        : QStringLiteral("ILUTL_WaterColorPaint"));
            if (pencil)
                ILUTL_LineDrawing(art);
            else
                ILUTL_WaterColorPaint(art);
        } else if (e.Command == u"PAINTS") {
            art.PaintLevel = Num(e, 1);
            art.Paint2 = Num(e, 2);
            art.Paint3 = Num(e, 3);
            Step(QStringLiteral("ILUTL_Oilify"));
            ILUTL_Oilify(art);
        } else if (e.Command == u"CUSTOM") {
            // Writes into the caller's record, which holds the filled-in values after the run. The
            // kinds handled below are the ones this function knows, so a new kind has to be added
            // in both places.
            ILUTL_SetCustomArtDefaults(ca);
            if (ca.Kind == 3) {
                Step(QStringLiteral("ATC_CUSTOM ILUTL_LineDrawing"));
                ILUTL_LineDrawing(ca);
            } else if (ca.Kind == 8) {
                Step(QStringLiteral("ATC_CUSTOM ILUTL_WaterColorPaint"));
                ILUTL_WaterColorPaint(ca);
            } else if (ca.Kind == 9) {
                Step(QStringLiteral("ATC_CUSTOM KXIL_Oilify"));
                ILUTL_Oilify(ca);
            }
        }
    }
}

// The first output is required, and failing to write it ends the run. The second, the mask, is
// optional, and its failure is passed over.
void SaveFilteredImage(const QStringList& outputs) {
    Step(QStringLiteral("上書きチェック"));
    if (outputs.isEmpty())
        throw rt::Error(9);
    // The old picture goes before the save, so a failed save never leaves one that passes for
    // this run's result.
    const QString target = outputs[0];
    if (QFileInfo::exists(target)) {
        Step(QStringLiteral("Kill"));
        if (!QFile::remove(target))
            throw rt::Error(75);
    }
    // The picture is written beside its target and takes its name only when complete.
    const QString part = target + QStringLiteral(".part.bmp");
    // A part file may be left from a run that was broken off.
    QFile::remove(part);
    Step(QStringLiteral("ILUTL_SaveFilteringImage"));
    if (ILUTL_SaveFilteringImage(part) != 0) {
        QFile::remove(part);
        throw rt::Error(5);
    }
    if (!Rename(part, target)) {
        QFile::remove(part);
        throw rt::Error(75);
    }
    if (outputs.size() >= 2 && !outputs[1].isEmpty()) {
        // The old mask goes first, so a mask that cannot be written leaves none that belongs to
        // another picture.
        if (QFileInfo::exists(outputs[1]))
            QFile::remove(outputs[1]);
        const QString maskPart = outputs[1] + QStringLiteral(".part.bmp");
        QFile::remove(maskPart);
        // The mask is taken from the open session, so this has to come before ILUTL_EndFiltering.
        if (Need().GetImage(8, Ansi(maskPart).c_str()) == 0)
            Rename(maskPart, outputs[1]);
        // After a successful rename there is nothing left to remove; after a failure this clears
        // the leftover.
        QFile::remove(maskPart);
    }
    Step(QStringLiteral("ILUTL_EndFiltering"));
    ILUTL_EndFiltering();
    Step(QStringLiteral("終了"));
}

// The body of a run; throws on its failure path.
int32_t Run(const std::vector<ArrangeItem>& list, const QStringList& inputs,
            const QStringList& outputs, BinalizeSettings& cb, DropShadowSettings& cs,
            LineSettings& cl, ArtSettings& ca) {
    Step(QStringLiteral("Start"));
    RegisterInputImages(inputs);
    ListedFilters f;
    int32_t artAt = -1, result = 0;
    // The filters act on the session in the order of the list, so changing the order can change
    // the picture.
    for (size_t i = 0; i < list.size(); ++i) {
        ApplyListedFilter(list[i], int32_t(i), f, cb, cs, cl, artAt, result);
        // Only a cancellation ends the loop; any other answer is left aside and the next entry
        // follows.
        if (result == kArrangeCancelled) {
            Step(QStringLiteral("Canceled by user in ILUTL_DrawLineArrange"));
            // The run ends before SaveFilteredImage, so the output files of an earlier run stay in
            // place.
            Need().ClearFilter(0);
            return kArrangeCancelled;
        }
    }
    ApplyArtFilter(list, artAt, ca);
    SaveFilteredImage(outputs);
    return kArrangeOk;
}

} // namespace

void SetEffectsLibraryForTests(const EffectsLibrary* library) {
    // The pointer is kept as it is, so the table must outlive its use. Null goes back to the
    // loaded library.
    Arrange().Override = library;
}

// Reads "r,g,b" into a packed colour: "255,128,0" gives 255 + 128 * 256 = 33023. Parts after the
// third are ignored.
int32_t ILUTL_ParseColor(const QString& text, int32_t def) {
    const QStringList parts = text.split(u',');
    if (parts.size() < 3)
        return def;
    int32_t rgb[3] = {};
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        const double v = parts[i].trimmed().toDouble(&ok);
        // Keeps the number within what can be rounded before CLng sees it. 32767.5 passes here,
        // rounds to 32768 and is turned away by the next test.
        if (!ok || v < -32768.5 || v > 32767.5)
            return def;
        const int32_t n = rt::CLng(v);
        if (n < 0 || n > 32767)
            return def;
        // Large values are cut to 255, so "300,0,0" is full red, whereas a negative one gives the
        // default for the whole colour.
        rgb[i] = std::min(n, 255);
    }
    return rgb[0] + rgb[1] * 256 + rgb[2] * 65536;
}

// Fills in the values that are fixed for a kind and leaves the adjustable one alone: Line3 for
// kind 3, Line3b for kind 8, PaintLevel for kind 9. Calling it again changes nothing more, and
// other kinds stay untouched.
void ILUTL_SetCustomArtDefaults(ArtSettings& s) {
    switch (s.Kind) {
    case 3:
        s.Line1 = 45;
        s.Line2 = 12;
        s.Line4 = 8;
        s.Line5 = 4;
        break;
    case 8:
        // Kind 8 keeps its adjustable value in Line3b, so that it does not share Line3 with kind
        // 3; the drawing call reads Line3.
        s.Line3 = s.Line3b;
        s.Line1 = 0;
        s.Line2 = 3;
        s.Line4 = 14;
        s.Line5 = 1;
        break;
    case 9:
        s.Paint2 = 3;
        s.Paint3 = 3;
        break;
    default:
        break;
    }
}

// The border at which the exceptions of a run become result codes. Of the custom settings only
// customArt can be changed by a run.
int32_t ILUTL_SaveArrangeImage(const std::vector<ArrangeItem>& list, const QStringList& inputs,
                               const QStringList& outputs, BinalizeSettings& customBinalize,
                               DropShadowSettings& customShadow, LineSettings& customLine,
                               ArtSettings& customArt) {
    try {
        // Unreachable is not derived from std::exception, so it needs the handler of its own. It
        // is the one failure announced to the user here; the others are logged and returned as
        // kArrangeFailed.
        return Run(list, inputs, outputs, customBinalize, customShadow, customLine, customArt);
    } catch (const Unreachable&) {
        Traced(QStringLiteral("エラー"));
        rt::MsgBox(QStringLiteral("画像処理ライブラリ（Pictofx）を読み込めないため、アレンジできません。"),
                   platform::MB_OK | platform::MB_ICONEXCLAMATION, QStringLiteral("アレンジ"));
        return kArrangeFailed;
    } catch (const std::exception&) {
        Traced(QStringLiteral("エラー"));
        return kArrangeFailed;
    }
}

} // namespace tessaline::ILUtil

// ArrangeValues is defined in this source file, so the delete has to stand here, where the full
// type is known.
template <>
void tessaline::StateDeleter<tessaline::ILUtil::ArrangeValues>::operator()(
    tessaline::ILUtil::ArrangeValues* p) const {
    delete p;
}
