/*
 * Scans the embedded table in order and returns the first entry whose name matches exactly, as a
 * view of its bytes without copying.
 */
#include "resources/resources.h"

#include "resources/embedded_resources.h"

namespace quillon::resources {

std::span<const unsigned char> FindResource(std::string_view name) {
    for (std::size_t i = 0; i < kEmbeddedResourceCount; ++i) {
        const EmbeddedResource& resource = kEmbeddedResources[i];
        if (name == resource.name) return {resource.data, resource.size};
    }
    return {};
}

}  // namespace quillon::resources
