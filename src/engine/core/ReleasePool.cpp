#include "engine/core/ReleasePool.hpp"

namespace rez {

namespace {
std::vector<std::shared_ptr<const void>>& pool() {
    static std::vector<std::shared_ptr<const void>> kept;
    return kept;
}
}  // namespace

void ReleasePool::keep(std::shared_ptr<const void> object) {
    if (object) pool().push_back(std::move(object));
}

void ReleasePool::drain() {
    // Releasing may drop further objects into the pool; go on until it stays empty.
    while (!pool().empty()) {
        std::vector<std::shared_ptr<const void>> batch;
        batch.swap(pool());
        batch.clear();
    }
}

std::size_t ReleasePool::size() { return pool().size(); }

}  // namespace rez
