// The JW_CAD reader of the line drawings, and the drawing it read written back.
#include "support.h"

#include <dxf/dxf_file.h>
#include <dxf/output_file.h>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tlfuzz::Start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    dxf::CDxfFile doc;
    if (doc.ReadJwcData(tlfuzz::Bytes(data, size)) != dxf::kReadOk)
        return 0;
    dxf::StringOutputFile jw;
    doc.WriteJwc(jw);
    dxf::StringOutputFile out;
    doc.WriteDxf(out);
    return 0;
}
