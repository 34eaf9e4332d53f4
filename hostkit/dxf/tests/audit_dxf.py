#!/usr/bin/env python3
"""Audits a DXF file with ezdxf; exits 1 when the audit reports errors, 2 when it cannot load."""
import sys

import ezdxf

try:
    doc = ezdxf.readfile(sys.argv[1])
except Exception as exc:  # a file that does not load fails the audit as well
    print("cannot load:", exc)
    sys.exit(2)
auditor = doc.audit()
for err in auditor.errors:
    print("error", err.code, err.message)
for fix in auditor.fixes:
    print("fixed", fix.code, fix.message)
sys.exit(1 if auditor.has_errors else 0)
