/*
 * Sends written bytes either to a string in memory or to an atomic file, where a failed write
 * becomes a FileError.
 */
#include "dxf/output_file.h"

#include <tlos/atomic_file.h>

namespace dxf {

void StringOutputFile::Write(const void* data, std::size_t size) {
    m_data.append(static_cast<const char*>(data), size);
}

void AtomicOutputFile::Write(const void* data, std::size_t size) {
    if (!m_file.ok() || !m_file.Write(data, size))
        throw FileError("cannot write " + m_file.path() + ": " + m_file.error());
}

} // namespace dxf
