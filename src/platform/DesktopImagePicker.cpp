/*
 * Asks the path callback at once, checks the extension, the size and the read in that order, and
 * posts a single Result to the scheduler. A cancel is posted in the same way, so the caller has
 * its answer only after the call returns.
 */
#include "platform/DesktopImagePicker.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "platform/Scheduler.h"

namespace vomp::platform {

namespace {

std::string lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

}  // namespace

bool DesktopImagePicker::hasExtension(const std::string& path, const std::string& extensions) {
  const std::string name = lower(path);
  std::stringstream list(extensions);
  std::string pattern;
  while (std::getline(list, pattern, ';')) {
    // Only a leading star is dropped: "*.png" becomes ".png", while a bare "*" becomes empty and
    // matches nothing.
    if (pattern.rfind("*", 0) == 0) pattern.erase(0, 1);
    pattern = lower(pattern);
    // The size must be strictly greater, so a path that is nothing but ".png" is refused.
    if (!pattern.empty() && name.size() > pattern.size() &&
        name.compare(name.size() - pattern.size(), pattern.size(), pattern) == 0)
      return true;
  }
  return false;
}

void DesktopImagePicker::cancel(Done done) {
  scheduler_.post([done = std::move(done)] { done(Result{}); });
}

void DesktopImagePicker::pickFile(const std::string&, const std::string& extensions, Done done) {
  const std::string path = choosePath_ ? choosePath_() : std::string();
  Result r;
  if (path.empty()) {
    r.kind = Result::Kind::Cancel;
  } else if (!hasExtension(path, extensions)) {
    r.kind = Result::Kind::Error;
    r.error = "not a picture file";
  } else {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    std::string bytes;
    // The size is checked before the read so that a huge file is never loaded. Exactly 16 MiB
    // still passes; an empty file ends as an error.
    if (!ec && size > 0 && size <= kMaxBytes) {
      std::ifstream in(path, std::ios::binary);
      if (in) bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    if (bytes.empty()) {
      r.kind = Result::Kind::Error;
      r.error = "cannot read the file";
    } else {
      r.kind = Result::Kind::Picture;
      r.bytes = std::move(bytes);
    }
  }
  scheduler_.post([done = std::move(done), r = std::move(r)] { done(r); });
}

}  // namespace vomp::platform
