#pragma once
// Storage for the components of one class, carved from large slabs: components made one after
// another sit next to each other in memory, so a per-frame pass over many of them (the animals'
// movement step over thousands of EnemyScripts, their agents and animators) reads memory in
// order instead of jumping across the heap. FH_COMPONENT gives every component class its pool.
//
// A block of another size (a subclass that declares no FH_COMPONENT of its own) comes from the
// global heap, and so does everything in builds with the address sanitizer, which then keeps
// checking each component on its own. Freed blocks are reused, most recently freed first;
// slabs are kept for the life of the process. A pool that has grown past half a megabyte takes
// its further slabs as 2 MB huge pages (where the system grants them): a pass over ten thousand
// components then needs a handful of address translations instead of hundreds. Besides
// components, GameObjects' WorldPoints come from a pool of their own.
#include <cstddef>
#include <mutex>

namespace fh {

class ComponentPool {
 public:
  ComponentPool(std::size_t blockSize, std::size_t alignment);
  ComponentPool(const ComponentPool&) = delete;
  ComponentPool& operator=(const ComponentPool&) = delete;

  void* Allocate(std::size_t size);
  void Free(void* block, std::size_t size);

 private:
  struct FreeBlock {
    FreeBlock* next;
  };

  std::mutex mutex_;  // components are made on the engine's thread; this keeps any other safe
  const std::size_t size_;
  const std::size_t blockSize_;  // size_ rounded up to the alignment
  const std::size_t alignment_;
  FreeBlock* free_ = nullptr;
  char* next_ = nullptr;  // the unused rest of the newest slab
  char* end_ = nullptr;
  std::size_t slabBytes_ = 0;  // in all the slabs so far
};

// The pool of class T. Never destroyed: a component may be freed during static destruction.
template <class T>
ComponentPool& PoolOf() {
  static ComponentPool* const pool = new ComponentPool(sizeof(T), alignof(T));
  return *pool;
}

}  // namespace fh
