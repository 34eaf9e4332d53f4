#!/usr/bin/env python3
"""Reads a DXF file as another program would (ezdxf): runs its audit and checks that every line
type, layer and block the entities name is defined in the file. Prints one line per finding:
  error CODE MESSAGE      an audit error
  undefined KIND NAME     a name used but not defined
  text LAYER-HEX TEXT-HEX a TEXT of the model space or a block, as ezdxf decodes it
  block NAME-HEX          a block definition (layout blocks left out)
  ellipse START END       an ELLIPSE's parameters as ezdxf reads them
  recovered NAME-HEX      a block definition as ezdxf's recover mode reads it
Exits 1 on an audit error or an undefined name, 2 when the file does not load, 3 when the
recover mode cannot read it."""
import sys

import ezdxf
from ezdxf import recover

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
    if e.dxftype() == "ELLIPSE":
        print("ellipse %r %r" % (e.dxf.start_param, e.dxf.end_param))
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

# The recover mode reads the version and the code page from the header on its own; a file that
# does not state them has its names decoded by guess.
try:
    rdoc, rauditor = recover.readfile(sys.argv[1])
except Exception as exc:
    print("cannot recover:", exc)
    sys.exit(3)
for err in rauditor.errors:
    print("recover-error", err.code, err.message)
    bad = True
for b in rdoc.blocks:
    if not b.name.lower().startswith(("*model_space", "*paper_space")):
        print("recovered", b.name.encode("utf-8").hex())
sys.exit(1 if bad else 0)
