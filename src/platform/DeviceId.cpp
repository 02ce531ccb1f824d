/*
 * Hashes the first machine id it can read together with USER and posts the result to the loop.
 */
#include "platform/DeviceId.h"

#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/Crypto.h"

namespace vomp::platform {

std::string MachineDeviceId::machineIdentity() {
  std::string id;
  for (const char* path : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
    std::ifstream in(path);
    // With neither file readable, id stays empty and the hash rests on USER alone.
    if (in >> id && !id.empty()) break;
  }
  const char* user = std::getenv("USER");
  return sha1Hex("vomp-device:" + id + ":" + (user ? user : ""));
}

void MachineDeviceId::request(Kind, std::function<void(std::string)> done) {
  std::string id = machineIdentity();
  post_([done = std::move(done), id] { done(id); });
}

}  // namespace vomp::platform
