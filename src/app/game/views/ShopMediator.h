#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "mvc/Mediator.h"

namespace vomp::app {

class ShopView;

// Binds the shop screen each time it is pushed: loads the chips category into it and turns its
// tile taps into the shop command; unbinds when the screen completes.
class ShopMediator : public mvc::Mediator {
 public:
  static constexpr const char* NAME = "ShopMediator";
  static constexpr const char* SET_VIEW_COMPONENT_SHOP = "set_view_component_shop";

  explicit ShopMediator(mvc::Facade& facade);
  ~ShopMediator() override;

  std::vector<std::string> listNotificationInterests() const override;
  void handleNotification(const mvc::Notification& note) override;
  void onRemove() override;

  // The bound shop screen; null while none is shown.
  const std::shared_ptr<ShopView>& bar() const { return view_; }

 private:
  void bind(std::shared_ptr<ShopView> view);
  void unbind();
  void showCategory(const core::Value& category);

  std::shared_ptr<ShopView> view_;
  std::vector<std::pair<std::string, std::uint64_t>> listeners_;
};

}  // namespace vomp::app
