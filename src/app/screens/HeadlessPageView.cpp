/*
 * Turns the page held by a headless web view into a column of controls, built anew at every
 * refresh. Presses go back to that view by index, a form's together with the texts of its inputs.
 * The view is held by a plain pointer; once that is cleared, a refresh leaves the column empty and
 * the buttons do nothing.
 */
#include "app/screens/HeadlessPageView.h"

#include <map>

#include "app/game/models/L.h"
#include "app/screens/ScreenParts.h"

#include "ui/AnchorLayout.h"
#include "ui/LinearLayout.h"
#include "ui/UiEvents.h"

namespace vomp::app {

HeadlessPageView::HeadlessPageView(platform::HeadlessWebView& view) : view_(&view) {
  setLayout(std::make_shared<ui::AnchorLayout>());
  column_ = centredColumn(8, 10);
  column_->setName("pageColumn");
  addChild(column_);
}

void HeadlessPageView::refresh() {
  column_->removeChildren();
  forms_.clear();
  links_.clear();
  if (!view_) return;
  // Until the first page arrives the view says that it is loading.
  if (view_->loading() && view_->currentUrl().empty()) {
    auto wait = ui::Label::create(L::s("lloading"));
    wait->setName("pageLoading");
    column_->addChild(wait);
    invalidate();
    return;
  }
  const platform::HtmlPage& page = view_->page();
  // A heading that repeats the title is shown once.
  if (!page.title.empty() && (page.texts.empty() || page.texts.front() != page.title)) {
    auto title = ui::Label::create(page.title);
    title->setName("pageTitle");
    column_->addChild(title);
  }
  for (const std::string& t : page.texts) column_->addChild(ui::Label::create(t));
  for (std::size_t i = 0; i < page.forms.size(); ++i) {
    const platform::HtmlForm& form = page.forms[i];
    FormControls controls;
    for (const platform::HtmlField& f : form.fields) {
      // Hidden fields get no input, so submit does not pass their names on.
      if (f.type == "hidden") continue;
      auto input = ui::TextInput::create();
      input->setName("field:" + f.name);
      input->setPrompt(f.label);
      input->setText(f.value);
      input->setDisplayAsPassword(f.type == "password");
      input->setWidth(300);
      column_->addChild(input);
      controls.inputs.emplace_back(f.name, input);
    }
    controls.submit = ui::Button::create(form.submitLabel);
    controls.submit->setName("submit:" + std::to_string(i));
    controls.submit->setStyleName("green-button");
    // The index serves for both page.forms and forms_. They stay in step because each form adds
    // one entry, even a form with no visible fields.
    controls.submit->addEventListener(ui::events::TRIGGERED,
                                      [this, i](display::Event&) { submit(i); });
    column_->addChild(controls.submit);
    forms_.push_back(std::move(controls));
  }
  for (std::size_t i = 0; i < page.links.size(); ++i) {
    auto link = ui::Button::create(page.links[i].text);
    link->setName("link:" + std::to_string(i));
    link->setStyleName("nobackgroundbutton");
    link->addEventListener(ui::events::TRIGGERED, [this, i](display::Event&) {
      // Tested at the press, since the view may have been detached after this button was made.
      if (view_) view_->followLink(i);
    });
    column_->addChild(link);
    links_.push_back(link);
  }
  invalidate();
}

void HeadlessPageView::submit(std::size_t index) {
  if (!view_ || index >= forms_.size()) return;
  std::map<std::string, std::string> values;
  // The texts are copied out before sending, so a refresh that clears forms_ meanwhile cannot take
  // them away. The map keeps one value per name: inputs a=1 and then a=2 give a=2.
  for (const auto& [name, input] : forms_[index].inputs) values[name] = input->text();
  view_->submitForm(index, values);
}

}  // namespace vomp::app
