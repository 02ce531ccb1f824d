#include "platform/Share.h"

#include <SDL.h>

namespace vomp::platform {

std::string ClipboardShare::clipboardText(const std::string& text, const std::string& link) {
  if (text.empty()) return link;
  if (link.empty()) return text;
  return text + " " + link;
}

bool ClipboardShare::share(const std::string& text, const std::string& link) {
  // SDL needs its video part for the clipboard; without a window nothing is copied.
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return false;
  return SDL_SetClipboardText(clipboardText(text, link).c_str()) == 0;
}

}  // namespace vomp::platform
