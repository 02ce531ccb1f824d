// Any finished page address is read as a web log-in answer or ignored, never a crash; a success
// is only ever the error text "0", and only http(s) pages of the trusted host are believed.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/game/models/vo/WebLoginAnswer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string address(reinterpret_cast<const char*>(data), size);
  const auto answer = vomp::app::WebLoginAnswer::fromLocation(address);
  if (answer && answer->success() && answer->error != "0") std::abort();
  if (!answer && address.find("hinfo") != std::string::npos) std::abort();
  if (vomp::app::answerFromTrustedPage(address, {"https://pellix.test"})) {
    const auto origin = vomp::platform::webOrigin(address);
    if (!origin || origin->scheme != "https" || origin->host != "pellix.test" ||
        origin->port != 443)
      std::abort();
  }
  return 0;
}
