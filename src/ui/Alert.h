#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "display/DisplayObject.h"
#include "ui/Button.h"
#include "ui/Header.h"
#include "ui/Label.h"
#include "ui/LayoutGroup.h"

namespace vomp::ui {

class PopUpManager;

// A dialog: an optional title, a message and a row of buttons. Any button
// closes the alert (it leaves the pop-ups) and then runs its action and
// raises CLOSE with the button's index. The first button can carry a style
// of its own. Without title and buttons it is a plain waiting panel (the
// loading overlay, styled "loading-overflow" with the body style
// "loading-overflow-body").
class Alert : public Component {
 public:
  struct ButtonItem {
    std::string label;
    std::function<void()> action;
  };
  static constexpr const char* LOADING_STYLE = "loading-overflow";
  static constexpr const char* LOADING_BODY_STYLE = "loading-overflow-body";

  static std::shared_ptr<Alert> create(std::string title, std::string message,
                                       std::vector<ButtonItem> buttons = {},
                                       std::string firstButtonStyle = {});
  // Builds one and shows it as a (modal, centred) pop-up.
  static std::shared_ptr<Alert> show(PopUpManager& popUps, std::string title, std::string message,
                                     std::vector<ButtonItem> buttons = {},
                                     std::string firstButtonStyle = {}, bool modal = true);
  // The loading overlay: no title, no buttons, the loading styles.
  static std::shared_ptr<Alert> createLoading(std::string message);

  const std::string& title() const { return title_; }
  // The message as given; the label shows as much of it as fits on the screen.
  const std::string& message() const { return message_; }
  void setMessage(std::string m);
  const HeaderPtr& header() const { return header_; }
  const LabelPtr& messageLabel() const { return messageLabel_; }
  const std::vector<ButtonPtr>& buttons() const { return buttons_; }
  // Style of the message label (the body).
  void setMessageStyleName(std::string s) { messageLabel_->setStyleName(std::move(s)); }
  void setBackgroundSkin(display::DisplayObjectPtr skin);
  void setPadding(double p);
  void setGap(double g);
  // Presses button `index` as a tap would.
  void pressButton(std::size_t index);
  void close();

  std::vector<std::string> styleTypes() const override { return {"Alert"}; }

 protected:
  Alert() = default;
  void draw() override;

 private:
  void fitMessage(double room);
  std::string title_;
  std::string message_;
  HeaderPtr header_;
  LabelPtr messageLabel_;
  LayoutGroupPtr buttonGroup_;
  std::vector<ButtonPtr> buttons_;
  std::vector<std::function<void()>> actions_;
  display::DisplayObjectPtr background_;
  double padding_ = 12, gap_ = 10;
  double maxWidthShare_ = 0.85;
  double maxHeightShare_ = 0.9;
};

using AlertPtr = std::shared_ptr<Alert>;

}  // namespace vomp::ui
