/*
 * Allocates, grows and frees byte vectors, reporting failure through the result instead of an
 * exception. AllocOrGrow adds a margin and tells the user; AllocOrGrowQuiet does neither.
 */
#include "services/memory.h"

#include <new>
#include <stdexcept>
#include <utility>

#include "services/message_boxes.h"
#include "platform/window.h"

namespace services {
namespace {

bool& AllocationFault() {
  static bool fault = false;
  return fault;
}

bool Resize(ByteBlock& block, std::size_t size) {
  try {
    block.resize(size);  // strong guarantee: unchanged when it throws
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  } catch (const std::length_error&) {
    return false;
  }
}

}  // namespace

bool AllocOrGrow(ByteBlock& block, std::size_t size, int growthUnits) {
  if (!block.empty() && block.size() >= size) return true;
  const std::size_t target =
      block.empty() ? size : size + kGrowthUnitBytes * static_cast<std::size_t>(growthUnits);
  // Reading the fault also clears it, so one request fails. Requests already satisfied return
  // earlier and leave it pending.
  const bool injected = std::exchange(AllocationFault(), false);
  if (!injected && Resize(block, target)) return true;
  platform::SetCursorShape(platform::CursorShape::Arrow);
  ShowErrorById(kStrNoMemory);
  return false;
}

bool AllocOrGrowQuiet(ByteBlock& block, std::size_t size) {
  if (!block.empty() && block.size() >= size) return true;
  return Resize(block, size);
}

void InjectAllocationFault() { AllocationFault() = true; }

// Swapping with a temporary releases the memory; clear() would keep the capacity.
void FreeAndNull(ByteBlock& block) { ByteBlock().swap(block); }

}  // namespace services
