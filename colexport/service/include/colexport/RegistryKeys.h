// The converter's per-user registry key, shared by its settings and the service host setting.
#pragma once

namespace colexport {

inline constexpr const char* kConverterKey = "Software\\Vardello\\Roomcast\\Converter";

} // namespace colexport
