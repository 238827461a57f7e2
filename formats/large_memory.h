#pragma once
// Memory for large buffers (a megabyte or more): taken from the system on its own, aligned
// to 2 MB and advised for transparent huge pages where the system offers them. Filling a
// fresh buffer of ordinary 4 KB pages costs a page fault every 4 KB (about 10 us each on
// virtual machines), which made loading a file cost more than reading it; a huge page is
// one fault per 2 MB. Where huge pages are switched off ("never"), or the advice is
// refused, the same memory comes in ordinary pages. Freed buffers go back at once.
#include <cstddef>
#include <optional>

namespace murel {

inline constexpr size_t kLargeBlockBytes = size_t(1) << 20;
inline constexpr size_t kHugePageBytes = size_t(1) << 21;

// Whether transparent huge pages may be asked for ("always" or "madvise" in
// /sys/kernel/mm/transparent_hugepage/enabled; read once).
bool HugePagesAvailable();
// Tests: behave as if huge pages were (true) or were not (false) to be had; nullopt asks
// the system again.
void SetHugePagesAvailableForTesting(std::optional<bool> available);

// Zeroed memory of `bytes` bytes, its start aligned to 2 MB, advised for huge pages where
// available; nullptr when the system has none. FreeLarge takes the same size.
void *AllocateLarge(size_t bytes);
void FreeLarge(void *block, size_t bytes);

// The same, remembered by address, for an allocator that learns no size when memory is
// freed (the process-wide operator new of the programs that hold large data).
// NewLargeBlock gives nullptr when there is no memory or no room to remember the block;
// DeleteLargeBlock frees a block it gave out and says so, and leaves any other pointer.
void *NewLargeBlock(size_t bytes);
bool DeleteLargeBlock(void *block);

}  // namespace murel
