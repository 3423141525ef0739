#pragma once
// The layout of a music module: its header, pattern data and samples, read within the bytes the
// caller has.

#include <cstddef>

// The bytes the module's own header says it takes; 0 when the bytes are no module or any part of
// it reaches past the given size.
size_t ModuleFileSize(const unsigned char* bytes, size_t size);
