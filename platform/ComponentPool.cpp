#include "platform/ComponentPool.h"

#include <algorithm>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace fh {
namespace {

// Under the address sanitizer every component is its own heap block, so a use after free is
// caught instead of landing in a reused slot.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif

// A slab holds at least this many bytes (and at least kMinBlocksPerSlab blocks): about a page
// table's worth of memory, so neighbours share pages as well as cache lines.
constexpr std::size_t kSlabBytes = 64 * 1024;
constexpr std::size_t kMinBlocksPerSlab = 16;
// Once a pool holds this much, its further slabs are huge pages of this size.
constexpr std::size_t kHugeAfterBytes = 512 * 1024;
constexpr std::size_t kHugeSlabBytes = 2 * 1024 * 1024;

}  // namespace

ComponentPool::ComponentPool(std::size_t blockSize, std::size_t alignment)
    : size_(blockSize),
      blockSize_((std::max(blockSize, sizeof(FreeBlock)) + std::max(alignment, alignof(FreeBlock)) - 1) /
                 std::max(alignment, alignof(FreeBlock)) * std::max(alignment, alignof(FreeBlock))),
      alignment_(std::max(alignment, alignof(FreeBlock))) {}

void* ComponentPool::Allocate(std::size_t size) {
  if (!kPooled || size != size_) return ::operator new(size);
  std::lock_guard<std::mutex> lock(mutex_);
  if (free_) {
    FreeBlock* b = free_;
    free_ = b->next;
    return b;
  }
  if (next_ == end_) {
    if (slabBytes_ >= kHugeAfterBytes) {
      // A pool this large is walked by per-frame passes over thousands of components: its
      // further slabs are huge pages, so such a pass needs few address translations.
      next_ = static_cast<char*>(::operator new(kHugeSlabBytes, std::align_val_t{kHugeSlabBytes}));
#if defined(__linux__)
      madvise(next_, kHugeSlabBytes, MADV_HUGEPAGE);
#endif
      end_ = next_ + kHugeSlabBytes / blockSize_ * blockSize_;
    } else {
      const std::size_t bytes = std::max(kSlabBytes / blockSize_, kMinBlocksPerSlab) * blockSize_;
      next_ = static_cast<char*>(::operator new(bytes, std::align_val_t{alignment_}));
      end_ = next_ + bytes;
    }
    slabBytes_ += static_cast<std::size_t>(end_ - next_);
  }
  void* block = next_;
  next_ += blockSize_;
  return block;
}

void ComponentPool::Free(void* block, std::size_t size) {
  if (!block) return;
  if (!kPooled || size != size_) {
    ::operator delete(block);
    return;
  }
  std::lock_guard<std::mutex> lock(mutex_);
  free_ = new (block) FreeBlock{free_};
}

}  // namespace fh
