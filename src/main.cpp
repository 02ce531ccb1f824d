#include <cstdio>

namespace vomp::app {
const char* versionText();
}

int main() {
  std::printf("vomp-mobile %s\n", vomp::app::versionText());
  return 0;
}
