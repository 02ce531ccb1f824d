/*
 * Builds the client in a fixed order and takes it down again. start sizes the stage, puts up the
 * splash, creates the root view and ends in onRootCreated, which stores the layout, starts the
 * facade and only then connects lifecycle and key events. The facade is held as a plain pointer
 * into the registry of mvc::Facade, so the destructor removes it by its key.
 */
#include "app/VompMobile.h"

#include <fstream>
#include <sstream>

#include "app/AppServices.h"
#include "app/Constants.h"
#include "app/game/ApplicationFacade.h"
#include "app/screens/Main.h"
#include "app/utils/D.h"
#include "app/utils/Utils.h"
#include "display/TextureAtlas.h"
#include "ui/PopUpManager.h"

namespace vomp::app {

namespace {

const char* lifecycleName(platform::LifecycleEvent e) {
  switch (e) {
    case platform::LifecycleEvent::Activate:
      return "APP_ACTIVATED";
    case platform::LifecycleEvent::Deactivate:
      return "APP_DEACTIVATED";
    case platform::LifecycleEvent::Suspend:
      return "APP_SUSPEND";
    case platform::LifecycleEvent::Exiting:
      return "APP_EXITING";
    case platform::LifecycleEvent::UserIdle:
      return "APP_USER_IDDLE";
    case platform::LifecycleEvent::UserPresent:
      return "APP_USER_PRESENT";
  }
  return "";
}

}  // namespace

// options_ is declared before measure_, and must stay so, because measure_ is built from it; the
// parameter is already moved from by then. Values the caller has set are kept, and only the gaps
// are filled.
VompMobile::VompMobile(AppServices& services, display::StagePtr stage, Options options)
    : services_(services),
      stage_(std::move(stage)),
      options_(std::move(options)),
      measure_(options_.measure ? options_.measure
                                : std::make_shared<display::ApproximateTextMeasure>()),
      juggler_(services.scheduler) {
  if (!options_.lang.storage) options_.lang.storage = &services_.storage;
  if (!options_.lang.deviceLocale) {
    platform::Runtime* rt = &services_.runtime;
    // Holds the runtime and not this, so a copy of the language sources can outlive the client.
    options_.lang.deviceLocale = [rt] { return rt->deviceLocale(); };
  }
  if (options_.lang.directory.empty() && !options_.lang.readFile) {
    options_.lang.directory = std::filesystem::path(options_.appDir) / "assets" / "lang";
  }
}

VompMobile::~VompMobile() {
  // The signal handlers capture this and use facade_, so they go before the facade is removed.
  subscriptions_.clear();
  // The facade's proxies and mediators refer to this object and to the views; they go first.
  if (facade_) mvc::Facade::removeInstance(options_.facadeKey);
  services_.setFlagUse1 = nullptr;
  // Cleared only while it still points to this client's runtime, as a later client may have set
  // its own.
  if (Utils::stage() == &services_.runtime) Utils::stage() = nullptr;
}

void VompMobile::start() {
  Utils::stage() = &services_.runtime;
  Utils::setAspectRatio(platform::Orientation::Portrait);
  // Without a stage there is no root view and no facade, and facade() stays null.
  if (!stage_) return;
  const auto size = services_.runtime.stageSize();
  stage_->setSize(size.width, size.height);

  loadSplashPictures();
  showNativeSplash();

  subscriptions_.push_back(services_.runtime.resized.connect([this](platform::StageSize s) {
    // Only the stage size is set here; Constants::scale and paddingLeft keep their values from the
    // start.
    stage_->setSize(s.width, s.height);
    if (facade_) {
      facade_->sendNotification(APP_RESIZE,
                                core::Value::object({{"width", s.width}, {"height", s.height}}));
    }
  }));

  ui::UiContext ctx;
  ctx.scheduler = &services_.scheduler;
  ctx.juggler = &juggler_;
  ctx.measure = measure_;
  ctx.textInput = options_.textInput;
  root_ = ui::Root::create(ctx);
  assets_ = std::make_unique<display::AssetManager>(services_.scheduler, options_.appDir);
  // Avatars and other pictures from the web come through the platform's loader, which outlives
  // the client.
  if (services_.images) {
    // The empty deleter makes a shared pointer that does not own the loader.
    assets_->setRemoteImageLoader(
        std::shared_ptr<display::RemoteImageLoader>(services_.images, [](auto*) {}));
  }
  main_ = Main::create(Main::Deps{*assets_, services_.runtime, options_.appDir,
                                  services_.settings.getString(Constants::WEB_HOST_SETTING),
                                  services_.webViews, services_.images});
  // The closure is stored in the services, so a strong pointer would keep Main alive past the
  // client; with a weak one a late call does nothing.
  std::weak_ptr<Main> weakMain = main_;
  services_.setFlagUse1 = [weakMain](const core::Value& flag) {
    if (auto m = weakMain.lock()) m->flag_use1 = flag;
  };
  root_->addChild(main_);
  root_->attachTo(stage_);
  // The root was added after the splash layer and would cover it.
  if (nativeLayer_) stage_->raiseToTop(nativeLayer_);
  onRootCreated();
}

void VompMobile::loadSplashPictures() {
  const std::string base = options_.appDir + "/assets/images/assets-2x-0";
  std::ifstream in(base + ".xml", std::ios::binary);
  // A missing or unreadable picture set leaves both textures null, and the splash layer is then
  // shown empty.
  if (!in) return;
  std::stringstream xml;
  xml << in.rdbuf();
  int w = 0, h = 0;
  if (!display::readPngSize(base + ".png", w, h)) return;
  auto atlas =
      display::TextureAtlas::parse(xml.str(), display::TextureSource::file(base + ".png", w, h), 2);
  if (!atlas) return;
  backroundClass2 = atlas->getTexture("splash_background");
  logoImageClass2 = atlas->getTexture("splash_logo");
}

void VompMobile::showNativeSplash() {
  nativeLayer_ = display::Sprite::create();
  nativeLayer_->setName("nativeStage");
  nativeLayer_->setTouchable(false);
  stage_->addChild(nativeLayer_);
  const double W = stage_->stageWidth(), H = stage_->stageHeight();
  if (backroundClass2) {
    nativeBackground_ = display::Image::create(backroundClass2);
    nativeBackground_->setSmoothing(true);
    const double bw = backroundClass2->width(), bh = backroundClass2->height();
    // On a 1080 x 1920 stage a 1200 x 1600 picture is too short and is stretched to the full
    // stage, while a 1200 x 2000 one is centred at (-60, -40) and overhangs the edges.
    if (bw < W || bh < H) {
      nativeBackground_->setWidth(W);
      nativeBackground_->setHeight(H);
      nativeBackground_->setPosition(0, 0);
    } else {
      nativeBackground_->setPosition((W - bw) / 2, (H - bh) / 2);
    }
    nativeLayer_->addChild(nativeBackground_);
  }
  if (logoImageClass2 && logoImageClass2->width() > 0) {
    nativeLogo_ = display::Image::create(logoImageClass2);
    nativeLogo_->setSmoothing(true);
    const double lw = W * 0.8;
    // A 400 x 100 logo on a 1000 wide stage becomes 800 x 200.
    const double lh = logoImageClass2->height() * lw / logoImageClass2->width();
    nativeLogo_->setWidth(lw);
    nativeLogo_->setHeight(lh);
    nativeLogo_->setPosition((W - lw) / 2, (H - lh) / 2);
    nativeLayer_->addChild(nativeLogo_);
  }
}

// The layer itself stays on the stage. A second call finds null pointers and does nothing.
void VompMobile::removeNativeSplash() {
  if (nativeBackground_) nativeBackground_->removeFromParent();
  if (nativeLogo_) nativeLogo_->removeFromParent();
  nativeBackground_.reset();
  nativeLogo_.reset();
}

void VompMobile::onRootCreated() {
  services_.runtime.setUserIdleThreshold(20);
  const auto layout = Constants::computeLayout(stage_->stageWidth(), stage_->stageHeight());
  Constants::scale = layout.scale;
  Constants::paddingLeft = layout.paddingLeft;
  if (main_->theme) main_->theme->setScale(Constants::scale);

  facade_ = &ApplicationFacade::getInstance(options_.facadeKey);
  // The start-up commands run inside startup, so the services, layout and facade_ are set before
  // it.
  facade_->setServices(&services_);
  facade_->startup(this);

  subscriptions_.push_back(services_.runtime.lifecycle.connect([this](platform::LifecycleEvent e) {
    if (facade_) facade_->sendNotification(lifecycleName(e));
  }));
  subscriptions_.push_back(services_.runtime.backKey.connect([this](bool& consumed) {
    if (consumed || !main_ || !main_->mainNavigator) return;
    ui::ScreenNavigator& navigator = *main_->mainNavigator;
    // At a table the key leaves the table, whatever is open over it.
    if (navigator.activeScreenID() == Main::GAME_VIEW && navigator.handleBackKey()) {
      consumed = true;
      return;
    }
    // An open picker list closes without a choice. Notes and prompts wait for one of their
    // buttons, so the key goes past them to the screen.
    if (root_ && root_->popUps().handleBackKey()) {
      consumed = true;
      return;
    }
    // Also reached when the table screen declined the key above. The navigator's answer decides
    // whether the key counts as consumed.
    consumed = navigator.handleBackKey();
  }));
  // The device's other keys leave a table as its back key does; elsewhere they do nothing.
  subscriptions_.push_back(services_.runtime.deviceKey.connect([this] {
    if (!main_ || !main_->mainNavigator) return;
    ui::ScreenNavigator& navigator = *main_->mainNavigator;
    if (navigator.activeScreenID() == Main::GAME_VIEW) navigator.handleBackKey();
  }));
}

}  // namespace vomp::app
