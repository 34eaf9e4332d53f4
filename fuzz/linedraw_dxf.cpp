// The line-drawing DXF reader, and the drawing it read written back in each of its forms.
#include "support.h"

#include <dxf/dxf_file.h>
#include <dxf/output_file.h>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tlfuzz::Start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    dxf::CDxfFile doc;
    if (doc.ReadDxfData(tlfuzz::Bytes(data, size)) != dxf::kReadOk)
        return 0;
    dxf::StringOutputFile out;
    doc.WriteDxf(out);
    dxf::StringOutputFile bin;
    doc.WriteBinary(bin, "fuzz", 1, 2.0);
    return 0;
}
