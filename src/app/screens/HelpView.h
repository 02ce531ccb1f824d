#pragma once

#include <memory>
#include <string>

#include "ui/Button.h"
#include "ui/PanelScreen.h"

namespace vomp::app {

// The help screen: a back button and a title over the help page of the game web host for the
// current language and game. Load errors are not reported; the screen stays until left.
class HelpView : public ui::PanelScreen {
 public:
  static constexpr const char* PATH = "/mobile/help";

  static std::shared_ptr<HelpView> create(const std::string& webHost) {
    auto v = std::shared_ptr<HelpView>(new HelpView());
    v->init();
    v->build(webHost);
    return v;
  }

  // host + "/mobile/help?l=" + language + "&g=" + game.
  static std::string helpUrl(const std::string& webHost, const std::string& lang,
                             const std::string& game);
  // The address the page was asked to load.
  const std::string& requestedUrl() const { return url_; }
  const ui::ButtonPtr& backButton() const { return back_; }

 protected:
  HelpView() = default;

 private:
  void build(const std::string& webHost);
  std::string url_;
  ui::ButtonPtr back_;
};

}  // namespace vomp::app
