#!/usr/bin/env python3
"""Audits a DXF file with ezdxf and prints its entities as JSON lines; exit 1 on audit errors,
2 when the file does not load."""
import json
import sys

import ezdxf

try:
    doc = ezdxf.readfile(sys.argv[1])
except Exception as exc:
    print("cannot load:", exc, file=sys.stderr)
    sys.exit(2)
auditor = doc.audit()
for err in auditor.errors:
    print("error", err.code, err.message, file=sys.stderr)
for e in doc.modelspace():
    d = {"type": e.dxftype(), "layer": e.dxf.layer, "color": e.dxf.get("color", 256),
         "linetype": e.dxf.get("linetype", "BYLAYER")}
    if e.dxftype() == "LINE":
        d["start"] = list(e.dxf.start)
        d["end"] = list(e.dxf.end)
    elif e.dxftype() == "CIRCLE":
        d["center"] = list(e.dxf.center)
        d["radius"] = e.dxf.radius
    elif e.dxftype() == "TEXT":
        d["text"] = e.dxf.text
        d["halign"] = e.dxf.get("halign", 0)
        d["valign"] = e.dxf.get("valign", 0)
        d["rotation"] = e.dxf.get("rotation", 0)
    print(json.dumps(d, ensure_ascii=False))
sys.exit(1 if auditor.has_errors else 0)
