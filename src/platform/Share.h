#pragma once

#include <string>
#include <vector>

namespace vomp::platform {

// The platform's share sheet for a text and a link.
class Share {
 public:
  virtual ~Share() = default;
  // Returns false when nothing could be shared.
  virtual bool share(const std::string& text, const std::string& link) = 0;
};

// The desktop form: the text and the link go to the system clipboard as one line.
class ClipboardShare : public Share {
 public:
  bool share(const std::string& text, const std::string& link) override;
  // What the clipboard gets for a text and a link.
  static std::string clipboardText(const std::string& text, const std::string& link);
};

// Remembers what was shared, for tests.
class ShareRecorder : public Share {
 public:
  struct Item {
    std::string text, link;
  };
  bool share(const std::string& text, const std::string& link) override {
    items.push_back({text, link});
    return true;
  }
  std::vector<Item> items;
};

}  // namespace vomp::platform
