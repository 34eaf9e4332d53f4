// The parameter file (".b3d"): the document's archive, written at version 20 and read from
// any version 0 to 20. A field of a later version is read only from files of that version or
// later; an older file leaves the document's own value (its registry default) in place.
#include "polyplugapp/CPolyplugApp.h"
#include "polyplugapp/CPolyplugDoc.h"
#include "polyplugapp/CPolyplugView.h"

#include <classlib/archive.h>
#include <polyplug/color.h>
#include <polyplug/group.h>
#include <polyplug/layer.h>
#include <polyplug/lights.h>
#include <polyplug/part_master.h>
#include <polyplug/polygon.h>
#include <polyplug/primitive.h>
#include <tlos/msgbox.h>


namespace polyplug::app {

namespace {

using classlib::CArchive;
using classlib::CArchiveException;

// One value both ways.
template <class T> void Io(CArchive& ar, T& v) {
    // Writing and reading go through the same statement, so the order and width of a field cannot
    // drift apart between the two directions. The type of v alone decides how many bytes are used.
    if (ar.IsStoring())
        ar << v;
    else
        ar >> v;
}
// A value the writer writes from the document and the reader skips.
template <class T> void Skip(CArchive& ar, const T& v) {
    // The reader still has to consume the value, or the fields after it would be read from the
    // wrong position. T is deduced from the argument, so changing a member's type, or dropping a
    // cast at the call, changes the file layout.
    if (ar.IsStoring()) {
        ar << v;
    } else {
        T dummy{};
        ar >> dummy;
    }
}

// No count is written: N is part of the file format, so resizing one of these tables would shift
// what follows it.
template <class T, std::size_t N> void IoArray(CArchive& ar, std::array<T, N>& a) {
    for (T& v : a)
        Io(ar, v);
}

// The polygons whose 3D settings the file carries: living, on a shown layer.
std::vector<mdPolygon*> StoredPolygons(mdPrimitiveList& list) {
    // The order of this list matters as much as its content. Records are matched to polygons by
    // position, so the writer and the reader must get the same polygons in the same sequence.
    std::vector<mdPolygon*> out;
    list.ForEachAlive([&](mdPrimitive& p) {
        if (auto* poly = dynamic_cast<mdPolygon*>(&p); poly && p.IsOnShownLayer())
            out.push_back(poly);
    });
    return out;
}

// The objects the reader copies from and drops stay alive until the read ends: the archive
// keeps their addresses for back references, and a damaged file may refer back to any of them.
class KeptObjects {
public:
    // Takes ownership and hands the same pointer back, so a read can be wrapped in the call. Null
    // is passed through and not stored, which leaves the null check to the caller.
    template <class T> T* Take(T* obj) {
        if (obj)
            kept_.emplace_back(obj);
        return obj;
    }

private:
    std::vector<std::unique_ptr<classlib::CObject>> kept_;
};

} // namespace

// Tries three sources in turn: the centre of the frame items, then the centre of the visible
// drawing, then the frame centre at the drawing scale. A bounds result of 0 counts as nothing
// found and falls through to the next source.
mdPoint CPolyplugDoc::ReferencePoint() const {
    mdRect r;
    if (m_paper.CountFrameItems() > 0 && m_paper.GetFrameItemsBounds(r) > 0)
        return r.CenterPoint();
    if (m_drawing.GetVisibleBounds(r) > 0)
        return r.CenterPoint();
    return m_paper.GetFrameCenter(m_drawingScale);
}

// One body handles both directions, with the sections in a fixed order. When storing, the version
// tests are bypassed and the newest layout is written; when reading, they decide which sections
// are present. Members are assigned section by section, so an exception leaves the sections
// already read in the document.
void CPolyplugDoc::Serialize(CArchive& ar) {
    const bool storing = ar.IsStoring();
    // Every real of the document is a measure; a NaN coordinate would reach the int casts of
    // the zoom and the scroll bars.
    if (!storing)
        ar.SetFiniteRealsOnly(true);
    // Declared ahead of the reads, so it is destroyed when the function is left, by return or by
    // exception, and not before the last back reference could be resolved.
    KeptObjects kept;
    std::int32_t version = kFileVersion;
    Io(ar, version);
    if (!storing && version > kFileVersion) {
        platform::ShowMessageBox("現在使用中のプログラムより、新しいバージョンのプログラムで\r\n"
                                 "作成されたファイルです。読み込みを続行できません。",
                                 platform::MB_ICONEXCLAMATION, kAppName);
        // Thrown before a document member has been touched, so refusing a newer file leaves the
        // open document as it was.
        throw CArchiveException(CArchiveException::badSchema, "file version");
    }
    if (!storing && version < 0)
        throw CArchiveException(CArchiveException::genericException, "file version");

    // 2. Layers: installed only when all twelve were read, so damage leaves no slot empty.
    if (storing) {
        for (auto& l : m_layers)
            ar << static_cast<const classlib::CObject*>(l.get());
    } else {
        std::array<std::unique_ptr<mdLayer>, kDrawingLayers> read;
        const auto next = [&] { return std::unique_ptr<mdLayer>(ReadLayer(ar)); };
        if (version >= 12) {
            for (auto& l : read)
                l = next();
        } else {
            // Files before version 12 hold twelve layers in another arrangement. The first four go
            // to slots 0 to 3, slot 4 is made here, and the file's fifth to eleventh go to slots 5
            // to 11.
            for (std::size_t i = 0; i < 4; ++i)
                read[i] = next();
            read[4] = std::make_unique<mdLayer>("天井", 1, 0, 0);
            for (std::size_t i = 5; i < read.size(); ++i)
                read[i] = next();
            // The twelfth stored layer has no slot left, but it must be read to bring the archive
            // to the next section. It is released into the kept objects instead of being deleted
            // at once.
            kept.Take(next().release());
        }
        for (auto& l : read)
            if (!l)
                throw CArchiveException(CArchiveException::badClass, "layer");
        m_layers = std::move(read);
    }

    // 3, 4. Viewpoints and lights.
    if (storing) {
        ar << static_cast<const classlib::CObject*>(&m_viewPoints);
        ar << static_cast<const classlib::CObject*>(&m_lights);
    } else if (version >= 3) {
        md3DViewPointArray* vp = kept.Take(ar.ReadNewObjectAs<md3DViewPointArray>());
        if (!vp)
            throw CArchiveException(CArchiveException::badClass, "viewpoints");
        m_viewPoints = *vp;
        md3DLightArray* lights = kept.Take(ar.ReadNewObjectAs<md3DLightArray>());
        if (!lights)
            throw CArchiveException(CArchiveException::badClass, "lights");
        m_lights = *lights;
        // Versions 3 to 9 do contain a light array, and it has to be read to get past it, but its
        // values are then replaced by the defaults.
        if (version < 10)
            m_lights.ResetToDefault();
    } else {
        // Before version 3 neither array is in the file. The lights are reset, while the
        // viewpoints stay as the document has them.
        m_lights.ResetToDefault();
    }

    // 5, 6. Scale and the first view's state.
    Io(ar, m_drawingScale);
    // Without a view, the origin 0, 0 and scale 100 are written, so the three numbers are present
    // in the file either way.
    if (storing) {
        const mdViewport vp = m_view ? m_view->Viewport() : mdViewport(0, 0, 100);
        ar << vp.m_originX << vp.m_originY << vp.m_scale;
    } else if (version >= 2) {
        std::array<double, 3> v{};
        ar >> v[0] >> v[1] >> v[2];
        // The values are kept exactly as read, also when there is no view yet. Only the copy given
        // to the view is corrected: a scale of 0 or less becomes 100 there.
        m_fileViewState = v;
        if (m_view) {
            m_view->Viewport().m_originX = v[0];
            m_view->Viewport().m_originY = v[1];
            m_view->Viewport().m_scale = v[2] > 0 ? v[2] : 100;
        }
    }

    // 7. Paper and the 3D print settings.
    mdPaper& p = m_paper;
    Print3DValues& q = m_print3D;
    if (storing || version >= 2) {
        Io(ar, p.paperType);
        Io(ar, p.portrait);
        Io(ar, p.marginLeft);
        Io(ar, p.marginTop);
        Io(ar, p.marginRight);
        Io(ar, p.marginBottom);
        Io(ar, p.originX);
        Io(ar, p.originY);
        Io(ar, p.width);
        Io(ar, p.height);
        // Two placeholders: zeros are written, and whatever an existing file holds there is
        // dropped. The two shown members are set to 0 on reading instead.
        std::int32_t zero = 0;
        Skip(ar, zero);
        Skip(ar, zero);
        if (!storing)
            p.shown1 = p.shown2 = 0;
        Io(ar, p.paperPenStyle);
        Io(ar, p.printPenStyle);
        Io(ar, p.paperColor);
        Io(ar, p.printColor);
        if (storing || version >= 16) {
            // Worked out only when storing. On reading, the empty point merely supplies the type,
            // so that two values of the right width are skipped.
            const mdPoint ref = storing ? ReferencePoint() : mdPoint();
            Skip(ar, ref.x);
            Skip(ar, ref.y);
        }
        Io(ar, q.paperType);
        Io(ar, q.width);
        Io(ar, q.height);
        Io(ar, q.portrait);
        Io(ar, q.marginLeft);
        Io(ar, q.marginTop);
        Io(ar, q.marginRight);
        Io(ar, q.marginBottom);
        Io(ar, q.titleX);
        Io(ar, q.titleY);
        Io(ar, q.titleText);
        LogFontValues& f = q.font;
        Io(ar, f.height);
        Io(ar, f.width);
        Io(ar, f.escapement);
        Io(ar, f.orientation);
        Io(ar, f.weight);
        Io(ar, f.italic);
        Io(ar, f.underline);
        Io(ar, f.strikeOut);
        Io(ar, f.charSet);
        Io(ar, f.outPrecision);
        Io(ar, f.clipPrecision);
        Io(ar, f.quality);
        Io(ar, f.pitchAndFamily);
        Io(ar, f.faceName);
        if (!storing && f.faceName.size() > 31) {
            // The face is kept in a 32-byte field: cut on a character boundary.
            std::string cut;
            // The lead byte gives the length of each UTF-8 character, and 31 bytes leave room for
            // the terminator. With three-byte characters, ten fit in 30 bytes; the eleventh would
            // make 33, so the loop stops at 30. If the text ends inside a character, append copies
            // only the bytes that exist.
            for (std::size_t i = 0; i < f.faceName.size();) {
                const unsigned char c = static_cast<unsigned char>(f.faceName[i]);
                const std::size_t len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
                if (cut.size() + len > 31)
                    break;
                cut.append(f.faceName, i, len);
                i += len;
            }
            f.faceName = cut;
        }
        Io(ar, q.titleColor);
        Io(ar, q.printOrigin);
        if (storing || version >= 13)
            Io(ar, q.resolution);
    } else {
        p.paperType = 9;
        p.portrait = 0;
        p.marginLeft = p.marginTop = p.marginRight = p.marginBottom = 25;
        p.originX = p.originY = 0;
        p.width = 297;
        p.height = 210;
        p.paperPenStyle = 0;
        p.printPenStyle = 3;
        // The first versions name neither the 3D print's orientation nor its resolution: those
        // stay as the document has them.
        const Print3DValues kept = q;
        // Assigning a fresh value clears the whole structure, title and font included, which is
        // why the two settings to be preserved are copied out first and put back afterwards.
        q = Print3DValues();
        q.paperType = 9;
        q.portrait = kept.portrait;
        q.resolution = kept.resolution;
    }

    // 8. Fade flag, tables, automatic scale.
    if (storing || version >= 5) {
        std::int32_t fade = m_fadeOtherLayers ? 1 : 0;
        Io(ar, fade);
        m_fadeOtherLayers = fade != 0;
        IoArray(ar, m_tableA);
        // The file holds the opposite of the member: automatic scale on is stored as 0, off as 1.
        // On reading, 0 gives 1 and any other number gives 0. When storing, the line after the
        // transfer turns the value back, so the setting survives a save.
        std::int32_t inverted = m_autoScale ? 0 : 1;
        Io(ar, inverted);
        m_autoScale = inverted == 0 ? 1 : 0;
        IoArray(ar, m_tableB);
        IoArray(ar, m_tableC);
    } else {
        m_fadeOtherLayers = true;
        m_tableA.fill(0);
        m_tableB.fill(0);
        m_tableC.fill(0);
        m_autoScale = 0;
    }

    // 9 to 14. Grid and display.
    Io(ar, m_grid.m_pitch);
    Io(ar, m_grid.m_visible);
    Io(ar, m_gridSetting);
    Io(ar, m_grid.m_color);
    // A constant 1 fills this position in the file; the reader ignores what it finds there.
    const std::int32_t one = 1;
    Skip(ar, one);
    Io(ar, m_displaySetting);
    if (storing || version >= 8)
        Io(ar, m_floorLock);
    else
        m_floorLock = 0;
    if (storing || version >= 18)
        Io(ar, m_ceilingLock);
    else
        m_ceilingLock = 0;

    // 15. The current drawing attributes: the user's registry defaults win.
    const DrawingAttributes& a = m_attr;
    // These attributes are written from the document but not taken back, so opening a file does
    // not change the user's current drawing attributes. The sequence must still match the file
    // field for field.
    Skip(ar, a.lineStyle);
    Skip(ar, a.lineWidth);
    Skip(ar, a.lineColor);
    Skip(ar, a.hatchStyle);
    Skip(ar, a.hatchWidth);
    Skip(ar, a.hatchColor);
    Skip(ar, a.textSize);
    Skip(ar, a.textAngle);
    Skip(ar, a.textAttr);
    Skip(ar, a.textAlign);
    Skip(ar, a.textColor);
    Skip(ar, a.textFont);
    // 16.
    Io(ar, m_ceilingHeight);
    // 17. Wall attributes.
    Skip(ar, a.wallLineColor);
    Skip(ar, a.wallHeightMethod);
    Skip(ar, a.wallBottom);
    Skip(ar, a.wallTop);
    Skip(ar, a.thicknessOfWallL);
    Skip(ar, a.thicknessOfWallR);
    Skip(ar, a.wallColorL);
    Skip(ar, a.wallColorR);
    // 18. Floor attributes.
    Skip(ar, static_cast<std::uint8_t>(a.floorLineStyle));
    // The casts make these style and width fields one byte each in the file, whatever type the
    // members have.
    Skip(ar, static_cast<std::uint8_t>(a.floorLineWidth));
    Skip(ar, a.floorLineColor);
    Skip(ar, static_cast<std::uint8_t>(a.floorHatchStyle));
    Skip(ar, static_cast<std::uint8_t>(a.floorHatchWidth));
    Skip(ar, a.floorHatchColor);
    Skip(ar, a.floorThick);
    Skip(ar, a.floorHeight);
    Skip(ar, a.floorColorU);
    Skip(ar, a.floorColorD);
    Skip(ar, a.floorName);
    // 19.
    if (storing || version >= 11) {
        Skip(ar, static_cast<std::uint8_t>(a.ceilingLineStyle));
        Skip(ar, static_cast<std::uint8_t>(a.ceilingLineWidth));
        Skip(ar, a.ceilingLineColor);
        Skip(ar, static_cast<std::uint8_t>(a.ceilingHatchStyle));
        Skip(ar, static_cast<std::uint8_t>(a.ceilingHatchWidth));
        Skip(ar, a.ceilingHatchColor);
        if (storing || version >= 12)
            Skip(ar, a.ceilingHeightMethod);
        Skip(ar, a.ceilingThick);
        // The ceiling height is in the file twice. The value read in section 16 stands, and this
        // second copy is only stepped over.
        Skip(ar, m_ceilingHeight);
        Skip(ar, a.ceilingColorU);
        Skip(ar, a.ceilingColorD);
        Skip(ar, a.ceilingName);
        Io(ar, m_counter);
        if (!storing)
            SetDrawingCounter(m_counter);
        // Groups are renumbered before the next group number is fetched below, so the number
        // written belongs to the renumbered drawing. This changes the live document, not a copy.
        if (storing)
            RenumberGroups(&m_drawing);
        // When storing, the current number is written and set back unchanged. When reading, the
        // file's number replaces it; the counter is reached through the class, not through this
        // document.
        std::int32_t nextGroup = mdGroup::GetNextGroupId();
        Io(ar, nextGroup);
        mdGroup::SetNextGroupId(nextGroup);
        Skip(ar, static_cast<std::uint8_t>(a.pillarLineStyle));
        Skip(ar, static_cast<std::uint8_t>(a.pillarLineWidth));
        Skip(ar, a.pillarLineColor);
        Skip(ar, static_cast<std::uint8_t>(a.pillarHatchStyle));
        Skip(ar, static_cast<std::uint8_t>(a.pillarHatchWidth));
        Skip(ar, a.pillarHatchColor);
        Skip(ar, a.pillarHeightMethod);
        Skip(ar, a.pillarBottom);
        Skip(ar, a.pillarTop);
        Skip(ar, a.pillarColor);
    }
    // 20. File properties.
    if (storing || version >= 14) {
        // The count is written with the texts, so a file with more or fewer of them can still be
        // read. It is checked before the loop starts, and slots the file has no text for keep
        // their content.
        std::int32_t count = kFileProperties;
        Io(ar, count);
        if (!storing && (count < 0 || static_cast<std::size_t>(count) > ar.Remaining()))
            throw CArchiveException(CArchiveException::endOfFile, "file properties");
        for (int i = 0; i < count; ++i) {
            if (storing) {
                ar << m_fileProperties[static_cast<std::size_t>(i)];
            } else {
                std::string s;
                ar >> s;
                // Texts past the document's slots are read and dropped.
                if (i < kFileProperties)
                    m_fileProperties[static_cast<std::size_t>(i)] = s;
            }
        }
    }
    // 21.
    if (storing || version >= 15)
        Skip(ar, a.floorName2);

    // 22. The application's colour table.
    CPolyplugApp* app = TheApp();
    // The colour table belongs to the application, not to the document. Without an application an
    // empty table is written, so the section is present; on reading, the table is then consumed
    // and dropped.
    if (storing) {
        static const mdColorArray empty;
        ar << static_cast<const classlib::CObject*>(app ? &app->GetColorArray() : &empty);
    } else {
        mdColorArray* colors = kept.Take(ar.ReadNewObjectAs<mdColorArray>());
        if (!colors)
            throw CArchiveException(CArchiveException::badClass, "colours");
        if (app) {
            app->GetColorArray() = *colors;
            app->GetColorArray().MigrateTextureNames(version);
        }
    }

    // 23. The drawing.
    if (storing) {
        // Both calls work on the live document before the drawing is written. Unused masters must
        // be gone by then, because the master array itself follows in section 24.
        m_drawing.Compact();
        m_partMasters.RemoveUnused();
        ar << static_cast<const classlib::CObject*>(&m_drawing);
    } else {
        mdPrimitiveList* read = kept.Take(mdPrimitiveList::ReadPrimitiveList(ar));
        if (!read)
            throw CArchiveException(CArchiveException::badClass, "drawing");
        // The new drawing has been read completely by this point, so a failure while reading it
        // does not cost the document its old objects.
        EnterBaseMode();
        m_drawing.DeleteAll();
        m_drawing.ResetGenerations();
        // The pointers are copied out, then the read list lets go of them, and only then does the
        // drawing take them over. Without RemoveAll the kept list would still hold objects that
        // now belong to m_drawing.
        std::list<mdData*> objects(read->Objects().begin(), read->Objects().end());
        read->RemoveAll();
        m_drawing.AppendList(objects);
        // These are the same versions for which slot 4 was inserted into the layer table above, so
        // the objects' layers have to be brought into line with the new arrangement.
        if (version <= 11)
            m_drawing.RemapLayers(version);
    }
    // 24. Part masters.
    if (storing) {
        ar << static_cast<const classlib::CObject*>(&m_partMasters);
    } else if (version >= 7) {
        mdPartMasterArray* masters = kept.Take(ar.ReadNewObjectAs<mdPartMasterArray>());
        if (!masters)
            throw CArchiveException(CArchiveException::badClass, "masters");
        // The old masters are cleared, the read ones copied in, and the links resolved last, since
        // that needs both the drawing and its masters in place. Files before version 7 leave the
        // masters untouched here.
        m_partMasters.RemoveAll();
        m_partMasters.Copy(*masters);
        RelinkPartMasters();
    }
    // 25.
    if (storing || version >= 19)
        Io(ar, m_attr.lineColor2);
    else
        m_attr.lineColor2 = m_attr.lineColor;
    // 26. The polygons' 3D settings.
    if (storing) {
        const std::vector<mdPolygon*> polys = StoredPolygons(m_drawing);
        ar << static_cast<std::int32_t>(polys.size());
        for (mdPolygon* poly : polys)
            ar << poly->thickness << poly->zPosition << poly->chamferMode << poly->chamferEdges
               << poly->chamferSize << poly->bevelWidth << poly->smooth;
    } else if (version >= 20) {
        std::int32_t n = 0;
        // The size is four doubles and three 32-bit integers: 32 + 12 = 44. With 100 bytes left,
        // 100 / 44 gives 2, so a count of 3 is refused before the loop runs.
        ar >> n;
        // Each record is 44 bytes: a count past the file is damage, not a size to trust.
        if (n < 0 || static_cast<std::size_t>(n) > ar.Remaining() / 44)
            throw CArchiveException(CArchiveException::endOfFile, "polygon records");
        // Collected only after the drawing was installed and its layers remapped, since the choice
        // depends on the layer shown. Record i belongs to entry i of this list.
        const std::vector<mdPolygon*> polys = StoredPolygons(m_drawing);
        for (std::int32_t i = 0; i < n; ++i) {
            double t, z, c, b;
            std::int32_t mode, edges, smooth;
            ar >> t >> z >> mode >> edges >> c >> b >> smooth;
            // Surplus records are read but not applied, which keeps the archive in step for the
            // underlay. Polygons beyond the last record keep the settings they have.
            if (static_cast<std::size_t>(i) < polys.size()) {
                mdPolygon* poly = polys[static_cast<std::size_t>(i)];
                poly->thickness = t;
                poly->zPosition = z;
                poly->chamferMode = mode;
                poly->chamferEdges = edges;
                poly->chamferSize = c;
                poly->bevelWidth = b;
                poly->smooth = smooth;
            }
        }
    }
    // 27. The underlay.
    if (storing) {
        const std::int32_t has = m_raster.HasRows() ? 1 : 0;
        ar << has;
        if (has)
            ar << static_cast<const classlib::CObject*>(&m_raster);
    } else {
        // There is no version test here: the flag is read from files of all versions. When it is
        // 0, the document's present raster is left alone.
        std::int32_t has = 0;
        ar >> has;
        if (has) {
            mdRaster* raster = kept.Take(ar.ReadNewObjectAs<mdRaster>());
            if (!raster)
                throw CArchiveException(CArchiveException::badClass, "raster");
            m_raster = std::move(*raster);
        }
    }

    // Derived state is rebuilt only after all sections are in, as it depends on the drawing, the
    // paper and the scale setting together.
    if (!storing) {
        m_drawing.RebuildWallJoints();
        PaperThroughPrinter();
        m_paper.ClearFrameItems();
        // The paper is fitted only with automatic scale on and something visible; otherwise it
        // stays as set up above. Taking the smaller of each pair of edges gives the same corner
        // whichever way the rectangle's axes run.
        mdRect r;
        if (m_autoScale && m_drawing.GetVisibleBounds(r) > 0)
            FitPaperToRect(r.Width(), r.Height(), std::min(r.left, r.right),
                           std::min(r.bottom, r.top));
    }
}

// Covers only what lies beside the drawing: masters, viewpoints, lights and underlay. Layers,
// drawing objects and the application's colours are not touched.
void CPolyplugDoc::ResetExtras() {
    m_partMasters.RemoveAll();
    m_viewPoints.RemoveAll();
    m_lights.ResetToDefault();
    m_raster.Release();
}

// Acts on the table held by the application, so the effect is not confined to this document.
// Without an application it does nothing.
void CPolyplugDoc::ResetAppColors() {
    if (CPolyplugApp* app = TheApp())
        app->GetColorArray().ResetToDefault();
}

void CPolyplugDoc::RelinkPartMasters() { ResolvePartMasters(); }

bool CPolyplugDoc::HasRasterImage() const { return m_raster.HasRows(); }

} // namespace polyplug::app
