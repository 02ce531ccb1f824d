#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/Signal.h"
#include "display/Image.h"
#include "display/TextField.h"
#include "display/TouchEvent.h"
#include "ui/Component.h"
#include "ui/TextInputSource.h"
#include "ui/TextRestrict.h"

namespace vomp::ui {

// A one-line text field the user types into once it has the focus (a tap
// gives it). Typing arrives from the context's TextInputSource. maxChars and
// the length checks count code points, so a Cyrillic name of 20 letters is 20
// characters. An error text shows under the field on the error skin until it
// is cleared. CHANGE follows every change of the text, ENTER the return key.
class TextInput : public Component {
 public:
  static std::shared_ptr<TextInput> create() {
    return std::shared_ptr<TextInput>(new TextInput(false));
  }
  ~TextInput() override;

  const std::string& text() const { return text_; }
  // From code: neither restricted nor cut.
  void setText(std::string t);
  const std::string& prompt() const { return prompt_; }
  void setPrompt(std::string p);
  bool displayAsPassword() const { return password_; }
  void setDisplayAsPassword(bool p);
  // 0: no limit.
  std::size_t maxChars() const { return maxChars_; }
  void setMaxChars(std::size_t n) { maxChars_ = n; }
  void setRestrict(std::string_view spec) { restrict_ = TextRestrict(spec); }
  const std::string& errorString() const { return error_; }
  void setErrorString(std::string e);
  bool isEditable() const { return editable_; }
  void setIsEditable(bool e) { editable_ = e; }
  // Takes the keyboard focus (needs a Root above it).
  void setFocus();
  void clearFocus();
  bool hasFocus() const { return focused_; }
  // What is drawn: the text, bullets for a password, or the prompt.
  std::string displayedText() const;
  bool showsPrompt() const { return text_.empty() && !prompt_.empty(); }

  void setTextFormat(display::TextFormat f);
  void setPromptFormat(display::TextFormat f);
  void setErrorFormat(display::TextFormat f);
  void setBackgroundTextures(display::TexturePtr up, display::TexturePtr focused,
                             display::TexturePtr error, std::optional<display::Rect> grid);
  void setPadding(double top, double right, double bottom, double left);
  void setPadding(double all) { setPadding(all, all, all, all); }
  const display::TextFieldPtr& textField() const { return field_; }
  const display::TextFieldPtr& errorField() const { return errorField_; }

  std::vector<std::string> styleTypes() const override { return {"TextInput"}; }

 protected:
  explicit TextInput(bool multiline);
  void initialize() override;
  void draw() override;
  bool multiline() const { return multiline_; }

 private:
  void onTyped(const std::string& typed);
  void onKey(EditKey k);
  void insert(std::string_view typed);
  void focusChanged(bool in);
  bool multiline_;
  std::string text_, prompt_, error_;
  bool password_ = false, editable_ = true, focused_ = false;
  std::size_t maxChars_ = 0;
  TextRestrict restrict_;
  display::TextFormat format_, promptFormat_, errorFormat_;
  display::TexturePtr upTex_, focusTex_, errorTex_;
  std::optional<display::Rect> grid_;
  display::ImagePtr background_;
  display::TextFieldPtr field_, errorField_;
  double padT_ = 4, padR_ = 6, padB_ = 4, padL_ = 6;
  core::Subscription typing_, keys_;
};

// The multi-line form: wraps at its width, and the return key starts a new line.
class TextArea : public TextInput {
 public:
  static std::shared_ptr<TextArea> create() { return std::shared_ptr<TextArea>(new TextArea()); }
  std::vector<std::string> styleTypes() const override { return {"TextArea", "TextInput"}; }

 protected:
  TextArea() : TextInput(true) {}
};

using TextInputPtr = std::shared_ptr<TextInput>;
using TextAreaPtr = std::shared_ptr<TextArea>;

}  // namespace vomp::ui
