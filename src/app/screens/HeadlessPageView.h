#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/HeadlessWebView.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/LayoutGroup.h"
#include "ui/TextInput.h"

namespace vomp::app {

// The page of a web view without an engine, drawn as controls: its title and texts as labels,
// each form as inputs with its send button, and its links as buttons. Page text is shown as
// plain text only.
class HeadlessPageView : public ui::LayoutGroup {
 public:
  static std::shared_ptr<HeadlessPageView> create(platform::HeadlessWebView& view) {
    auto v = std::shared_ptr<HeadlessPageView>(new HeadlessPageView(view));
    v->refresh();
    return v;
  }

  // Builds the controls of the page now shown.
  void refresh();
  // The view is going away: the controls do nothing from now on.
  void detach() { view_ = nullptr; }

  struct FormControls {
    std::vector<std::pair<std::string, ui::TextInputPtr>> inputs;  // by field name
    ui::ButtonPtr submit;
  };
  const std::vector<FormControls>& forms() const { return forms_; }
  const std::vector<ui::ButtonPtr>& links() const { return links_; }

 protected:
  explicit HeadlessPageView(platform::HeadlessWebView& view);

 private:
  void submit(std::size_t index);
  platform::HeadlessWebView* view_;
  ui::LayoutGroupPtr column_;
  std::vector<FormControls> forms_;
  std::vector<ui::ButtonPtr> links_;
};

}  // namespace vomp::app
