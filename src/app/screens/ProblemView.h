#pragma once

#include <memory>
#include <string>

#include "display/Image.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/PanelScreen.h"
#include "ui/TextInput.h"

namespace vomp::app {

// The problem report: a free text of at most kMaxChars characters. Sending checks the text and
// raises "send_problem" with it; the shell turns that into the report command.
class ProblemView : public ui::PanelScreen {
 public:
  static constexpr const char* SEND_PROBLEM = "send_problem";  // bubbles; data: the text
  static constexpr std::size_t kMaxChars = 500;

  static std::shared_ptr<ProblemView> create() {
    auto v = std::shared_ptr<ProblemView>(new ProblemView());
    v->init();
    v->build();
    return v;
  }

  // The checks of the send button, then "send_problem"; false when a check stopped it.
  bool send();

  const ui::ButtonPtr& backButton() const { return back_; }
  const ui::LabelPtr& promptLabel() const { return prompt_; }
  const ui::TextAreaPtr& textArea() const { return text_; }
  const ui::ButtonPtr& sendButton() const { return send_; }
  const display::ImagePtr& background() const { return background_; }

 protected:
  ProblemView() = default;
  void draw() override;

 private:
  void build();
  void placeBackground();

  ui::ButtonPtr back_, send_;
  ui::LabelPtr prompt_;
  ui::TextAreaPtr text_;
  display::ImagePtr background_;
};

}  // namespace vomp::app
