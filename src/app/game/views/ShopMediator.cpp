#include "app/game/views/ShopMediator.h"

#include "app/Constants.h"
#include "app/game/ApplicationFacade.h"
#include "app/game/models/GamerProxy.h"
#include "app/game/models/ServiceProxy.h"
#include "app/game/models/ShopItemsProxy.h"
#include "app/game/views/components/ShopItemRendererItem.h"
#include "app/screens/ShopView.h"
#include "mvc/Facade.h"
#include "ui/Screen.h"
#include "ui/UiEvents.h"

namespace vomp::app {

using core::Value;

ShopMediator::ShopMediator(mvc::Facade& facade) : mvc::Mediator(facade, NAME) {}

ShopMediator::~ShopMediator() {
  unbind();
}

std::vector<std::string> ShopMediator::listNotificationInterests() const {
  return {SET_VIEW_COMPONENT_SHOP, ShopItemsProxy::UPDATESHOP_ITEMS, ServiceProxy::UPDATE_LANG,
          ServiceProxy::UPDATE_INTERFACE_CONFIG};
}

void ShopMediator::handleNotification(const mvc::Notification& note) {
  const std::string& name = note.getName();
  if (name == SET_VIEW_COMPONENT_SHOP) {
    if (const auto* screen = note.objectAs<ui::ScreenPtr>())
      bind(std::dynamic_pointer_cast<ShopView>(*screen));
  } else if (name == ShopItemsProxy::UPDATESHOP_ITEMS) {
    showCategory(note.getBody());
  } else if (name == ServiceProxy::UPDATE_INTERFACE_CONFIG) {
    // The shop address may have just arrived: purchases of an earlier run are verified now.
    if (auto shop = facade().retrieve<ShopItemsProxy>(ShopItemsProxy::NAME))
      shop->resumePurchases();
  } else if (name == ServiceProxy::UPDATE_LANG) {
    if (auto shop = facade().retrieve<ShopItemsProxy>(ShopItemsProxy::NAME)) shop->clearCache();
  }
}

void ShopMediator::onRemove() {
  unbind();
}

void ShopMediator::bind(std::shared_ptr<ShopView> view) {
  unbind();
  if (!view) return;
  view_ = std::move(view);
  auto on = [this](const char* type, std::function<void(display::Event&)> fn) {
    listeners_.emplace_back(type, view_->addEventListener(type, std::move(fn)));
  };
  on(ui::events::COMPLETE, [this](display::Event&) { unbind(); });
  on(ShopItemRendererItem::BUY_CLICKED, [this](display::Event& e) {
    sendNotification(ApplicationFacade::FILLBUYWINDOW_COMAND, e.data(), "BUY");
  });
  sendNotification(ApplicationFacade::FILLBUYWINDOW_COMAND, {}, ShopItemsProxy::CHIPS);
}

void ShopMediator::unbind() {
  if (!view_) return;
  // The screen may be disposed while its complete event is still being delivered.
  auto view = std::move(view_);
  for (const auto& [type, id] : listeners_) view->removeEventListener(type, id);
  listeners_.clear();
}

void ShopMediator::showCategory(const Value& category) {
  const Value items = category.get("items");
  if (!items.isList()) return;
  // The video tile goes first, once: the change is made in the cached category itself.
  bool hasVideo = false;
  for (const Value& item : items.items())
    hasVideo = hasVideo || (item.isMap() && core::toText(item.get("id")) == "ad");
  const Value aditem = Constants::SERVERS_DATA.get("free5").get("aditem");
  if (!hasVideo && aditem.isMap()) {
    // A copy: marking the tile must not change the server list's record.
    const Value video = aditem.clone();
    video.set("id", Value("ad"));
    Value rest = Value::list();
    rest.push(video);
    for (const Value& item : items.items()) rest.push(item);
    category.set("items", rest);
  }
  const Value shown = category.get("items");
  if (shown.size() > 0 && shown.at(0).isMap()) {
    auto gamer = facade().retrieve<GamerProxy>(GamerProxy::NAME);
    shown.at(0).set("adallowed", Value(gamer ? gamer->isAdAllowed() : true));
  }
  // A list that arrives after the screen closed stays in the cache only.
  if (view_) view_->setItems(category);
}

}  // namespace vomp::app
