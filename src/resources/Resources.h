#pragma once
#include <cstddef>

// Pictures compiled into the executables (welcome picture, editor toolbar, icons...).
struct TamzoResource {
    const char* name;            // path relative to src/resources, e.g. "welcome.png"
    const unsigned char* data;
    size_t size;
};

// The resource of that name, or null.
const TamzoResource* Resource_Find(const char* name);
