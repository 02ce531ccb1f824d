#pragma once

#include <memory>
#include <string>

#include "ui/PanelScreen.h"

namespace vomp::app {

// A screen registered by id without a view of its own (log-in, recovery, settings, shop, profile,
// problem report, account offer): it keeps its properties, shows its id as title and keeps the
// back-key rule of its id.
class PlaceholderView : public ui::PanelScreen {
 public:
  static std::shared_ptr<PlaceholderView> create(const std::string& id, bool backCompletes) {
    auto v = std::shared_ptr<PlaceholderView>(new PlaceholderView());
    v->init();
    v->header()->setTitle(id);
    if (backCompletes) {
      PlaceholderView* raw = v.get();
      v->setBackButtonHandler([raw] { raw->dispatchComplete(); });
    }
    return v;
  }

 protected:
  PlaceholderView() = default;
};

}  // namespace vomp::app
