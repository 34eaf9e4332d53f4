#!/usr/bin/env python3
"""Reads a DXF file as another program would (ezdxf): runs its audit and checks that every line
type, layer and block the entities name is defined in the file. Prints one line per finding:
  error CODE MESSAGE      an audit error
  undefined KIND NAME     a name used but not defined
  text LAYER-HEX TEXT-HEX a TEXT of the model space or a block, as ezdxf decodes it
  block NAME-HEX          a block definition (layout blocks left out)
Exits 1 on an audit error or an undefined name, 2 when the file does not load."""
import sys

import ezdxf

try:
    doc = ezdxf.readfile(sys.argv[1])
except Exception as exc:
    print("cannot load:", exc)
    sys.exit(2)
auditor = doc.audit()
bad = auditor.has_errors
for err in auditor.errors:
    print("error", err.code, err.message)

linetypes = {lt.dxf.name.lower() for lt in doc.linetypes}
layers = {la.dxf.name.lower() for la in doc.layers}
blocks = {b.name.lower() for b in doc.blocks}


def check(e):
    global bad
    lt = e.dxf.get("linetype", "BYLAYER")
    if lt.lower() not in ("bylayer", "byblock") and lt.lower() not in linetypes:
        print("undefined linetype", lt)
        bad = True
    layer = e.dxf.get("layer", "0")
    if layer.lower() not in layers and layer != "0":
        print("undefined layer", layer)
        bad = True
    if e.dxftype() in ("INSERT", "DIMENSION"):
        name = e.dxf.get("name", "") if e.dxftype() == "INSERT" else e.dxf.get("geometry", "")
        if name.lower() not in blocks:
            print("undefined block", e.dxftype(), name)
            bad = True
    if e.dxftype() == "TEXT":
        print("text", layer.encode("utf-8").hex(), e.dxf.text.encode("utf-8").hex())


for e in doc.modelspace():
    check(e)
for b in doc.blocks:
    if b.name.lower().startswith(("*model_space", "*paper_space")):
        continue
    print("block", b.name.encode("utf-8").hex())
    for e in b:
        check(e)
sys.exit(1 if bad else 0)
