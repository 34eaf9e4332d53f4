#!/usr/bin/env python3
"""Writes DXF drawings with ezdxf into a folder, with what ezdxf reads from them in reference.txt:
  bbox NAME xmin ymin zmin xmax ymax zmax   the extents of the model space (ezdxf's bbox module)
  text NAME HEX x y z                       a TEXT's string (UTF-8 in hex) and insertion point
  faces NAME N                              the face count of a polyface mesh
"""
import math
import sys

import ezdxf
from ezdxf import bbox

out = sys.argv[1]
refs = []


def save(doc, name):
    doc.saveas(f"{out}/{name}.dxf")
    box = bbox.extents(doc.modelspace())
    refs.append("bbox %s %r %r %r %r %r %r" % ((name,) + tuple(box.extmin) + tuple(box.extmax)))


def text_ref(doc, name):
    for t in doc.modelspace().query("TEXT"):
        p = t.dxf.insert
        refs.append("text %s %s %r %r %r" % (name, t.dxf.text.encode("utf-8").hex(), p.x, p.y, p.z))


# A block whose base point is not the origin, inserted once.
doc = ezdxf.new("R2000")
blk = doc.blocks.new("BASE", base_point=(5, 3, 0))
blk.add_line((5, 3, 0), (9, 4, 0))
blk.add_line((6, 2, 0), (7, 7, 1))
doc.modelspace().add_blockref("BASE", (100, 50, 0))
save(doc, "block_base_point")

# A turned, scaled array insert of a block with a base point.
doc = ezdxf.new("R2000")
blk = doc.blocks.new("CELL", base_point=(1, 1))
blk.add_line((1, 1), (3, 2))
blk.add_line((1, 1), (1.5, 4))
doc.modelspace().add_blockref("CELL", (10, 20), dxfattribs={
    "rotation": 30, "xscale": 2, "yscale": 0.5, "column_count": 3, "row_count": 2,
    "column_spacing": 7, "row_spacing": 5})
save(doc, "array_insert")

# A polyface mesh: a unit cube moved off the origin, six faces.
doc = ezdxf.new("R2000")
mesh = doc.modelspace().add_polyface()
c = [(x + 2, y - 1, z + 3) for x, y, z in
     [(0, 0, 0), (1, 0, 0), (1, 1, 0), (0, 1, 0), (0, 0, 1), (1, 0, 1), (1, 1, 1), (0, 1, 1)]]
for f in [(0, 1, 2, 3), (4, 5, 6, 7), (0, 1, 5, 4), (1, 2, 6, 5), (2, 3, 7, 6), (3, 0, 4, 7)]:
    mesh.append_face([c[i] for i in f])
mesh.optimize()
save(doc, "polyface")
refs.append("faces polyface 6")

# A circle drawn as a closed light polyline of two half-circle bulges.
doc = ezdxf.new("R2000")
doc.modelspace().add_lwpolyline([(0, 0, 0, 0, 1), (2, 0, 0, 0, 1)], format="xyseb", close=True)
save(doc, "bulge_circle")

# A light polyline at an elevation, with one bulged corner.
doc = ezdxf.new("R2000")
doc.modelspace().add_lwpolyline([(0, 0, 0, 0, 0), (4, 0, 0, 0, -0.5), (4, 3, 0, 0, 0)],
                                format="xyseb", dxfattribs={"elevation": 7.5})
save(doc, "lwpolyline_elevation")

# A circle in a plane tilted about x and a polyline in a plane tilted every way.
doc = ezdxf.new("R2000")
a = math.radians(35)
doc.modelspace().add_circle((1, 2, 3), 4, dxfattribs={"extrusion": (0, -math.sin(a), math.cos(a))})
doc.modelspace().add_lwpolyline([(0, 0), (5, 1), (3, 4)], close=True,
                                dxfattribs={"extrusion": (1, 2, 3), "elevation": 2})
save(doc, "tilted_ocs")

# Mirrored entities (extrusion 0, 0, -1, as mirroring in other programs leaves them): an arc, an
# insert and an old-style 2D polyline with a bulge at an elevation.
doc = ezdxf.new("R2000")
msp = doc.modelspace()
msp.add_arc((2, 0), 1, 0, 90, dxfattribs={"extrusion": (0, 0, -1)})
blk = doc.blocks.new("FLIP", base_point=(1, 0))
blk.add_line((1, 0), (4, 2))
msp.add_blockref("FLIP", (10, 5), dxfattribs={"extrusion": (0, 0, -1), "rotation": 90})
msp.add_polyline2d([(0, 0, 0.5), (3, 0, 0), (3, 2, 0)], format="xyb",
                   dxfattribs={"extrusion": (0, 0, -1), "elevation": (0, 0, 4)})
save(doc, "mirrored")

# Texts with blanks inside and around; a character the code page cannot hold (\U+ escapes).
doc = ezdxf.new("R2000")
doc.modelspace().add_text("A  B C", dxfattribs={"insert": (1, 2, 0), "height": 2.5})
doc.modelspace().add_text(" lead and trail ", dxfattribs={"insert": (3, 4, 0), "height": 1})
doc.saveas(f"{out}/text_blanks.dxf")
text_ref(doc, "text_blanks")
doc = ezdxf.new("R2000")
doc.header["$DWGCODEPAGE"] = "ANSI_1252"
doc.modelspace().add_text("R\u2605\u03a9x", dxfattribs={"insert": (0, 0, 0)})
doc.saveas(f"{out}/unicode_escape.dxf")
text_ref(doc, "unicode_escape")

# Drawings in the code pages of other countries, named in their headers ($DWGCODEPAGE), as the
# CAD programs there write them.
for encoding, name, text in [("cp1252", "code_page_1252", "caf\u00e9 Gr\u00fc\u00dfe \u00bd"),
                             ("cp1251", "code_page_1251", "\u041f\u0440\u0438\u0432\u0435\u0442"),
                             ("cp1250", "code_page_1250", "\u0141\u00f3d\u017a \u017c\u00f3\u0142w")]:
    doc = ezdxf.new("R12")
    doc.encoding = encoding
    doc.modelspace().add_text(text, dxfattribs={"insert": (1, 2, 0)})
    doc.modelspace().add_text("x" + text + "y", dxfattribs={"insert": (3, 4, 0)})
    doc.saveas(f"{out}/{name}.dxf")
    text_ref(doc, name)

# Whole and partial ellipses inside a block, inserted turned and scaled.
doc = ezdxf.new("R2000")
blk = doc.blocks.new("OVAL")
blk.add_ellipse((2, 1), major_axis=(3, 0, 0), ratio=0.5)
blk.add_ellipse((10, 0), major_axis=(0, 2, 0), ratio=0.25, start_param=0, end_param=math.pi / 2)
doc.modelspace().add_blockref("OVAL", (10, 10), dxfattribs={"rotation": 90, "xscale": 2,
                                                            "yscale": 2})
save(doc, "ellipse_in_block")

# A dimension with the geometry block ezdxf renders for it, and line types of its own.
doc = ezdxf.new("R2000", setup=True)
dim = doc.modelspace().add_linear_dim(base=(0, 3), p1=(0, 0), p2=(5, 0))
dim.render()
doc.modelspace().add_line((0, 0), (5, 5), dxfattribs={"linetype": "DASHEDX2"})
doc.modelspace().add_line((0, 5), (5, 0), dxfattribs={"linetype": "DOT2"})
doc.saveas(f"{out}/dimension.dxf")

with open(f"{out}/reference.txt", "w") as f:
    f.write("\n".join(refs) + "\n")
