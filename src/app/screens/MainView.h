#pragma once

#include <memory>

#include "app/game/views/components/ButtonBar.h"
#include "app/game/views/components/TablesTable.h"
#include "ui/Button.h"
#include "ui/LayoutGroup.h"
#include "ui/Screen.h"

namespace vomp::app {

// The lobby's root screen: the top bar above the tables browser. The report button is built and
// labelled but never placed, so the problem screen stays closed in this client.
class MainView : public ui::Screen {
 public:
  static constexpr const char* MAIN_BACKCLICKED = "main_backclicked";

  // The platform name decides whether the top bar shows its exit button.
  static std::shared_ptr<MainView> create(const std::string& platformName = "") {
    auto v = std::shared_ptr<MainView>(new MainView());
    v->build(platformName);
    return v;
  }

  // The top bar and the tables browser.
  ButtonBarPtr buttonHolder;
  TablesTablePtr table;
  ui::ButtonPtr sb;

  // Relabels the report button, the top bar and the table filter.
  void updateLang();

 protected:
  MainView() = default;

 private:
  void build(const std::string& platformName);
};

using MainViewPtr = std::shared_ptr<MainView>;

}  // namespace vomp::app
