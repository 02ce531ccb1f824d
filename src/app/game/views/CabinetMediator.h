#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/Value.h"
#include "mvc/Mediator.h"

namespace vomp::app {

class ProfileView;

// Fills the profile screen once a control hands it over, and turns its requests into the
// nickname and avatar changes and the log-in step. Registered at start without a screen.
class CabinetMediator : public mvc::Mediator {
 public:
  static constexpr const char* NAME = "CabinetMediator";
  static constexpr const char* SET_VIEW_COMPONENT_CABINET = "set_view_component_cabinet";

  explicit CabinetMediator(mvc::Facade& facade);
  ~CabinetMediator() override;

  std::vector<std::string> listNotificationInterests() const override;
  void handleNotification(const mvc::Notification& note) override;
  void onRemove() override;

  const std::shared_ptr<ProfileView>& view() const { return view_; }

 private:
  void bind(std::shared_ptr<ProfileView> view);
  void unlisten();
  void fill(const core::Value& cabinet);

  std::shared_ptr<ProfileView> view_;
  std::vector<std::pair<std::string, std::uint64_t>> listeners_;
};

}  // namespace vomp::app
