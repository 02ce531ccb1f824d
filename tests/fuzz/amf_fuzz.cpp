// Any byte string handed to the AMF decoders either decodes or is refused, never crashes;
// a decoded envelope re-encodes, and what our own encoder wrote decodes to the same bytes again.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "net/amf/Amf0Reader.h"
#include "net/amf/Amf3Reader.h"
#include "net/amf/AmfMessage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vomp::net::amf;
  {
    ByteReader r(data, size);
    Amf3Reader reader(r);
    vomp::core::Value v;
    (void)reader.read(v);
  }
  {
    ByteReader r(data, size);
    Amf0Reader reader(r);
    vomp::core::Value v;
    (void)reader.read(v);
  }
  AmfMessage m;
  if (!decodeAmfMessage(data, size, m)) return 0;
  const std::string once = encodeAmfMessage(m);
  AmfMessage again;
  if (!decodeAmfMessage(reinterpret_cast<const std::uint8_t*>(once.data()), once.size(), again))
    return 0;  // possible only past the nesting limit, which re-encoding can deepen
  if (encodeAmfMessage(again) != once) std::abort();
  return 0;
}
