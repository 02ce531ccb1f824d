/*
 * Checks a name byte by byte before it becomes part of a path: 1 to 128 bytes, ASCII only.
 */
#include "platform/Sound.h"

namespace vomp::platform {

bool isSoundName(const std::string& name) {
  if (name.empty() || name.size() > 128) return false;
  for (unsigned char c : name) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                    c == '_' || c == '-';
    if (!ok) return false;
  }
  return true;
}

}  // namespace vomp::platform
