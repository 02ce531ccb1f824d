// Any byte string handed to the JSON reader either parses or reports an error; what parses
// must survive a write and a second read unchanged.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/Json.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  vomp::core::Value v;
  std::string error;
  if (!vomp::core::parseJson(text, v, &error)) return 0;
  std::string once = vomp::core::toJson(v);
  vomp::core::Value again;
  if (!vomp::core::parseJson(once, again, &error)) std::abort();
  if (vomp::core::toJson(again) != once) std::abort();
  return 0;
}
