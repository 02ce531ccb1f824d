#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "mvc/Mediator.h"

namespace vomp::app {

class SettingsView;

// Connects the settings screen, each time it is pushed, to the game state's sound and vibration
// preferences and to the language store; unbinds when the screen completes.
class SettingsMediator : public mvc::Mediator {
 public:
  static constexpr const char* NAME = "Mediator";
  static constexpr const char* SET_VIEW_COMPONENT_SETTINGS = "set_view_component_settings";

  explicit SettingsMediator(mvc::Facade& facade);
  ~SettingsMediator() override;

  std::vector<std::string> listNotificationInterests() const override;
  void handleNotification(const mvc::Notification& note) override;
  void onRemove() override;

  const std::shared_ptr<SettingsView>& view() const { return view_; }

 private:
  void bind(std::shared_ptr<SettingsView> view);
  void unbind();
  void setLang(const std::string& lang);

  std::shared_ptr<SettingsView> view_;
  std::vector<std::pair<std::string, std::uint64_t>> listeners_;
};

}  // namespace vomp::app
