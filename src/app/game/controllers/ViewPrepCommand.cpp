/*
 * Prepares the first texts and hangs three listeners on the root view, then returns; the rest
 * happens in Waits as events arrive. AssetsReady either settles a saved language at once or opens
 * the selection, LangReady1 applies a choice while the selection stays open, and LangReady ends
 * the waiting and registers the mediator.
 */
#include "app/game/controllers/ViewPrepCommand.h"

#include <memory>

#include "app/Constants.h"
#include "app/VompMobile.h"
#include "app/game/ApplicationFacade.h"
#include "app/game/models/LangProxy.h"
#include "app/game/views/ApplicationMediator.h"
#include "app/screens/LanguageView.h"
#include "app/screens/Main.h"
#include "app/utils/D.h"

namespace vomp::app {

namespace {

// The three waits outlive the command; they share this state and remove themselves once the
// language is settled.
struct Waits : std::enable_shared_from_this<Waits> {
  mvc::Facade* facade = nullptr;
  VompMobile* app = nullptr;
  // Weak because the root view's listeners own this state; a strong pointer back would form a
  // cycle that keeps both alive.
  std::weak_ptr<Main> main;
  display::EventDispatcher::ListenerId assets = 0, complete = 0, byUser = 0;

  void AssetsReady() {
    auto m = main.lock();
    if (!m) return;
    m->allinit();
    const std::string saved = LangProxy::getSavedLang();
    // A saved language skips the selection. Otherwise the default texts are loaded first, so the
    // selection screen has a language to show.
    if (!saved.empty()) {
      LangReady(saved);
      return;
    }
    const std::string lang = LangProxy::getDefaultLangPrefixFor();
    LangProxy::getInstance2(Constants::CURRENT_GAME, lang);
    m->showLanguageSelect(LangProxy::availableLangs(), lang, false);
    app->removeNativeSplash();
  }

  void LangReady(std::string lang) {
    if (lang.empty()) lang = LangProxy::getDefaultLangPrefixFor();
    auto m = main.lock();
    if (!m) return;
    // The listeners being removed hold the shared pointers to this object, so without this extra
    // one the removals could destroy it before the method ends.
    auto keep = shared_from_this();
    m->removeEventListener(Main::ASSETS_COMPLETE, assets);
    m->removeEventListener(LanguageView::CHANGE_LANG_COMPLETE, complete);
    m->removeEventListener(LanguageView::LANG_CHANGE_BY_USER, byUser);
    LangProxy::getInstance2(Constants::CURRENT_GAME, lang);
    LangProxy::setSavedLang(lang);
    facade->registerMediator(std::make_shared<ApplicationMediator>(*facade, m));
    facade->sendNotification("update_lang");
  }

  // Unlike LangReady this leaves the listeners in place, so the user can switch several times
  // before settling.
  void LangReady1(const std::string& lang) {
    auto m = main.lock();
    if (!m) return;
    LangProxy::getInstance2(Constants::CURRENT_GAME, lang);
    LangProxy::setSavedLang(lang);
    m->updateLangInLangSelectScreen();
  }
};

}  // namespace

void ViewPrepCommand::execute(const mvc::Notification& note) {
  auto* af = ApplicationFacade::of(facade());
  VompMobile* const* fromNote = note.objectAs<VompMobile*>();
  // The entry object in the note comes first; the facade's instance serves when the note carries
  // none.
  VompMobile* app = fromNote ? *fromNote : (af ? af->ApplicationInstance : nullptr);
  if (!app || !app->main()) {
    D::error("ViewPrepCommand: no entry object with a root view");
    return;
  }
  LangProxy::install(facade(), app->langSources());
  LangProxy::getInstance2(Constants::CURRENT_GAME, LangProxy::getSavedLang());

  auto waits = std::make_shared<Waits>();
  waits->facade = &facade();
  waits->app = app;
  waits->main = app->main();
  Main& m = *app->main();
  waits->assets =
      m.addEventListener(Main::ASSETS_COMPLETE, [waits](display::Event&) { waits->AssetsReady(); });
  waits->complete =
      m.addEventListener(LanguageView::CHANGE_LANG_COMPLETE,
                         [waits](display::Event& e) { waits->LangReady(core::toText(e.data())); });
  waits->byUser = m.addEventListener(LanguageView::LANG_CHANGE_BY_USER, [waits](display::Event& e) {
    waits->LangReady1(core::toText(e.data()));
  });
}

}  // namespace vomp::app
