// Any page body is read into title, texts, links and forms without a crash or a hang; every
// form has a method the view can send.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/HtmlPage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view body(reinterpret_cast<const char*>(data), size);
  const auto page = vomp::platform::parseHtmlPage(body);
  for (const auto& f : page.forms) {
    if (f.method != "GET" && f.method != "POST") std::abort();
    if (f.submitLabel.empty()) std::abort();
  }
  (void)vomp::platform::decodeHtmlEntities(body);
  return 0;
}
