/*
 * Supplies zeroed memory for Table: small requests come from calloc, large ones from an anonymous
 * mapping aligned to 2 MiB. Freeing picks the same path from the same byte count.
 */
#include "tables.h"

#include <cstdint>
#include <cstdlib>
#include <sys/mman.h>

namespace vestrin::detail {

namespace {

constexpr std::size_t kHugePage = std::size_t(2) << 20;
constexpr std::size_t kPage = 4096;

std::size_t roundUp(std::size_t n, std::size_t to) { return (n + to - 1) / to * to; }

}  // namespace

void* allocateTableMemory(std::size_t bytes)
{
    if (bytes < kHugePage)
        return std::calloc(bytes, 1);
    // Map room for a 2 MiB boundary, then give back what lies outside the table.
    const std::size_t length = roundUp(bytes, kPage);
    // Keeps length + kHugePage from overflowing before the mapping is sized.
    if (length > SIZE_MAX - kHugePage)
        return nullptr;
    void* const mapped = ::mmap(nullptr, length + kHugePage, PROT_READ | PROT_WRITE,
                                MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        return nullptr;
    const auto start = reinterpret_cast<std::uintptr_t>(mapped);
    // The mapping is 2 MiB longer than needed, so a boundary lies in its first 2 MiB; the bytes
    // before that boundary and after aligned + length are unmapped, leaving exactly length bytes.
    const std::uintptr_t aligned = roundUp(start, kHugePage);
    if (aligned > start)
        ::munmap(mapped, aligned - start);
    const std::uintptr_t end = start + length + kHugePage;
    if (end > aligned + length)
        ::munmap(reinterpret_cast<void*>(aligned + length), end - (aligned + length));
    void* const data = reinterpret_cast<void*>(aligned);
    ::madvise(data, length, MADV_HUGEPAGE);  // a hint: without huge pages the table still works
    return data;
}

void freeTableMemory(void* data, std::size_t bytes)
{
    // `bytes` must be the allocated size so that the free and munmap paths match those of the
    // allocation; Table passes bytes() for the size it allocated.
    if (data == nullptr)
        return;
    if (bytes < kHugePage)
        std::free(data);
    else
        ::munmap(data, roundUp(bytes, kPage));
}

}  // namespace vestrin::detail
