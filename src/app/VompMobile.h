#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/game/models/LangProxy.h"
#include "core/Signal.h"
#include "display/AssetManager.h"
#include "display/Image.h"
#include "display/Juggler.h"
#include "display/Stage.h"
#include "display/TextMeasure.h"
#include "ui/Root.h"

namespace vomp::app {

struct AppServices;
class ApplicationFacade;
class Main;

// The entry object: shows the splash, starts the display with the root view, computes the layout
// values, creates the facade and runs "startup", then turns the runtime's lifecycle events into
// notifications. The stage holds two layers: the display root (Main under the toolkit's Root) and,
// above it, the native layer that carries the launch splash until the start-up takes it down.
class VompMobile {
 public:
  // Sent on every resize of the native stage once the facade exists (body: {width, height}).
  static constexpr const char* APP_RESIZE = "APP_RESIZE";

  struct Options {
    std::string appDir = ".";  // the folder that holds "assets"
    std::string facadeKey = "vomp_main";
    // Where the language files are read; the storage and device locale are filled in from the
    // services when left empty.
    LangSources lang;
    std::shared_ptr<display::TextMeasure> measure;  // null: approximate measure
    ui::TextInputSource* textInput = nullptr;
  };

  VompMobile(AppServices& services, display::StagePtr stage, Options options);
  ~VompMobile();
  VompMobile(const VompMobile&) = delete;
  VompMobile& operator=(const VompMobile&) = delete;

  // Launch: portrait lock, native splash, display root; the rest follows when the root exists
  // (at once here, since the display list needs no context of its own).
  void start();

  AppServices& services() { return services_; }
  const display::StagePtr& stage() const { return stage_; }
  const ui::RootPtr& root() const { return root_; }
  const std::shared_ptr<Main>& main() const { return main_; }
  ApplicationFacade* facade() const { return facade_; }
  display::AssetManager& assets() { return *assets_; }
  display::Juggler& juggler() { return juggler_; }
  const LangSources& langSources() const { return options_.lang; }
  const std::shared_ptr<display::TextMeasure>& measure() const { return measure_; }

  // The splash pictures, kept after creation so the GPU splash is built from the same ones.
  display::TexturePtr backroundClass2;
  display::TexturePtr logoImageClass2;
  // The native splash on the native layer; null once removed.
  const display::ImagePtr& nativeBackground() const { return nativeBackground_; }
  const display::ImagePtr& nativeLogo() const { return nativeLogo_; }
  const display::SpritePtr& nativeLayer() const { return nativeLayer_; }
  // Takes the native splash down if it is still up.
  void removeNativeSplash();

 private:
  void loadSplashPictures();
  void showNativeSplash();
  void onRootCreated();

  AppServices& services_;
  display::StagePtr stage_;
  Options options_;
  std::shared_ptr<display::TextMeasure> measure_;
  display::Juggler juggler_;
  std::unique_ptr<display::AssetManager> assets_;
  ui::RootPtr root_;
  std::shared_ptr<Main> main_;
  display::SpritePtr nativeLayer_;
  display::ImagePtr nativeBackground_;
  display::ImagePtr nativeLogo_;
  ApplicationFacade* facade_ = nullptr;
  std::vector<core::Subscription> subscriptions_;
};

}  // namespace vomp::app
