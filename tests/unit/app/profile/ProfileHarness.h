#pragma once

#include <SDL.h>
#include <SDL_image.h>

#include <memory>
#include <string>

#include "app/game/ApplicationFacade.h"
#include "app/game/models/AuthProxy.h"
#include "app/game/models/GamerProxy.h"
#include "app/game/models/LoginProxy.h"
#include "app/game/models/vo/AuthData.h"
#include "app/game/views/CabinetMediator.h"
#include "app/screens/ProfileView.h"
#include "platform/ScriptedImagePicker.h"
#include "unit/app/shell/ShellHarness.h"

namespace vomp::app::test {

// The whole client headless in English, with a scripted picture source and the profile screen
// pushed and handed to its mediator.
struct Profile : Shell {
  explicit Profile(const std::string& network = "guest") : Shell("en") {
    services->imagePicker = &picker;
    start();
    auth().network = network;
    gamer()->userData.set("first_name", "Neo");
  }
  AuthData& auth() { return *facade->retrieve<AuthProxy>(AuthProxy::NAME)->getData(); }
  std::shared_ptr<GamerProxy> gamer() { return facade->retrieve<GamerProxy>(GamerProxy::NAME); }
  std::shared_ptr<LoginProxy> login() { return facade->retrieve<LoginProxy>(LoginProxy::NAME); }
  std::shared_ptr<CabinetMediator> cabinet() {
    return facade->retrieveMediatorAs<CabinetMediator>(CabinetMediator::NAME);
  }
  // Pushes the screen, binds it and fills it with `cabinet`.
  std::shared_ptr<ProfileView> open(const core::Value& cabinet = core::Value::map()) {
    auto screen = nav().pushScreen(Main::CABINET_VIEW);
    facade->notifyObservers(
        mvc::Notification(CabinetMediator::SET_VIEW_COMPONENT_CABINET, {}, {}, std::any(screen)));
    facade->sendNotification("update_cabinet", cabinet);
    return std::dynamic_pointer_cast<ProfileView>(screen);
  }
  // The notifications since `from` whose names are in `names`, as "name" or "name:type".
  std::vector<std::string> since(std::size_t from, const std::vector<std::string>& names) const {
    std::vector<std::string> out;
    for (std::size_t i = from; i < facade->names.size(); ++i) {
      const std::string& n = facade->names[i];
      const std::string bare = n.substr(0, n.find(':'));
      for (const auto& want : names)
        if (bare == want) out.push_back(n);
    }
    return out;
  }
  // Requests to the web host whose address contains `part`.
  int requestsTo(const std::string& part) const {
    int n = 0;
    for (const auto& u : http.urls) n += u.find(part) != std::string::npos;
    return n;
  }
  // Answers the latest request whose address contains `part`.
  void replyTo(const std::string& part, const std::string& body) {
    for (std::size_t i = http.urls.size(); i-- > 0;) {
      if (http.urls[i].find(part) == std::string::npos) continue;
      http.reply(i, 200, body);
      scheduler.runPending();
      return;
    }
    ADD_FAILURE() << "no request to " << part;
  }

  platform::ScriptedImagePicker picker;
};

// A PNG of w x h in memory.
inline std::string png(int w, int h) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 40, 40, 255));
  std::string out(static_cast<std::size_t>(w) * h * 4 + 4096, '\0');
  SDL_RWops* rw = SDL_RWFromMem(out.data(), static_cast<int>(out.size()));
  IMG_SavePNG_RW(s, rw, 0);
  out.resize(static_cast<std::size_t>(SDL_RWtell(rw)));
  SDL_RWclose(rw);
  SDL_FreeSurface(s);
  return out;
}

}  // namespace vomp::app::test
