#include "app/screens/HelpView.h"

#include "app/game/models/L.h"
#include "app/game/models/LangProxy.h"
#include "core/Text.h"
#include "ui/UiEvents.h"

namespace vomp::app {

std::string HelpView::helpUrl(const std::string& webHost, const std::string& lang,
                              const std::string& game) {
  return webHost + PATH + "?l=" + core::encodeURIComponent(lang) +
         "&g=" + core::encodeURIComponent(game);
}

void HelpView::build(const std::string& webHost) {
  header()->setTitle(L::s("lhelpmenu"));
  back_ = ui::Button::create(L::s("lback"));
  back_->setStyleName(ui::Button::ALTERNATE_STYLE_NAME_BACK_BUTTON);
  back_->addEventListener(ui::events::TRIGGERED, [this](display::Event&) { dispatchComplete(); });
  header()->setLeftItems({back_});
  setBackButtonHandler([this] { dispatchComplete(); });
  auto lang = LangProxy::getInstance();
  url_ = helpUrl(webHost, lang ? lang->curlang : "", lang ? lang->curgame : "");
  // The page is not shown inside the client; its address is kept (requestedUrl()).
}

}  // namespace vomp::app
