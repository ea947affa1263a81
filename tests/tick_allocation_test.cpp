// Once every sheet is loaded, a tick of the show allocates nothing: the copies
// only look pictures up and move pixels. Counted through the global allocation
// functions of this test program.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "display/bgform.h"
#include "hosts/headless/headless_platform.h"

namespace {
std::atomic<long> allocations{0};
}  // namespace

void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* block = std::malloc(size == 0 ? 1 : size)) return block;
  throw std::bad_alloc();
}
// The replacement pair allocates with malloc and releases with free; GCC cannot
// see that every operator new in the program is this one and warns.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
#pragma GCC diagnostic pop

namespace noctiva {
namespace {

TEST(TickAllocation, ASecondLoopOfTheShowAllocatesNothing) {
  HeadlessPlatform platform(1024, 768);
  Bgform form(platform);
  form.Load();
  const long start = allocations.load();
  for (int tick = 0; tick < 362; ++tick) form.Timer1Timer();
  EXPECT_GT(allocations.load(), start) << "the title sheet loads in the first loop";
  const long before = allocations.load();
  for (int tick = 0; tick < 362; ++tick) form.Timer1Timer();
  EXPECT_EQ(allocations.load() - before, 0);
  EXPECT_EQ(form.scene, 29);
  EXPECT_EQ(form.tick, 1);
}

}  // namespace
}  // namespace noctiva
