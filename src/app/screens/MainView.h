#pragma once

#include <memory>

#include "ui/Button.h"
#include "ui/LayoutGroup.h"
#include "ui/Screen.h"

namespace vomp::app {

// The lobby's root screen: the top bar above the tables browser. The report button is built and
// labelled but never placed, so the problem screen stays closed in this client.
class MainView : public ui::Screen {
 public:
  static constexpr const char* MAIN_BACKCLICKED = "main_backclicked";

  static std::shared_ptr<MainView> create() {
    auto v = std::shared_ptr<MainView>(new MainView());
    v->build();
    return v;
  }

  // The top bar and the tables browser. Until their own components exist they are empty groups
  // in the places the lobby gives them.
  ui::LayoutGroupPtr buttonHolder;
  ui::LayoutGroupPtr table;
  ui::ButtonPtr sb;

  // Relabels the report button; the top bar and the table filter relabel themselves.
  void updateLang();

 protected:
  MainView() = default;

 private:
  void build();
};

using MainViewPtr = std::shared_ptr<MainView>;

}  // namespace vomp::app
