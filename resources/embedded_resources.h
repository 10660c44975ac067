// The table the build generates from the embedded files.
#pragma once

#include <cstddef>

namespace quillon::resources {

struct EmbeddedResource {
    const char* name;
    const unsigned char* data;
    std::size_t size;
};

extern const EmbeddedResource kEmbeddedResources[];
extern const std::size_t kEmbeddedResourceCount;

}  // namespace quillon::resources
