// The record buffers the library handed out and that were not released yet. A release frees
// only a buffer of this list, once, so a stray address or a second release is refused instead
// of freeing memory the library does not own.
#pragma once

#include <cstdint>

namespace partsrec {

void RememberBuffer(uint8_t* buffer);
bool IsHandedOut(const void* buffer);
// True for an address released before and not handed out again: it must not be read.
bool WasReleased(const void* buffer);
// Frees the buffer when it is in the list; false (nothing freed) otherwise.
bool ReleaseBuffer(const void* buffer);

} // namespace partsrec
