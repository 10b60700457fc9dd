#include "platform/testing/driver.h"

#include <cstdlib>
#include <cstring>

namespace platform::testing {

bool UnderTest() {
  const char* v = std::getenv("VAKO_TEST");
  return v != nullptr && std::strcmp(v, "1") == 0;
}

}  // namespace platform::testing
