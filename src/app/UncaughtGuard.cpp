/*
 * Keeps the io_context running after a handler throws: the text goes to the application mediator
 * if it is registered, else to the log, and run is entered again. A run that returns normally ends
 * the loop without asking stop.
 */
#include "app/UncaughtGuard.h"

#include <boost/asio/io_context.hpp>
#include <exception>

#include "app/VompMobile.h"
#include "app/game/ApplicationFacade.h"
#include "app/game/views/ApplicationMediator.h"
#include "app/utils/D.h"

namespace vomp::app {

void reportUncaught(VompMobile& client, const std::string& text) {
  if (ApplicationFacade* f = client.facade()) {
    if (auto m = f->retrieveMediatorAs<ApplicationMediator>(ApplicationMediator::NAME)) {
      m->reportUncaughtError(text);  // logs it too
      return;
    }
  }
  D::errorch("UNCAUGHT", text);
}

void runGuarded(boost::asio::io_context& io, VompMobile& client,
                const std::function<bool()>& stop) {
  for (;;) {
    try {
      io.run();
      break;
    } catch (const std::exception& e) {
      reportUncaught(client, std::string("ERROR ") + e.what() + " ");
    } catch (...) {
      reportUncaught(client, "ERROR unknown ");
    }
    if (stop && stop()) break;
    // A stopped context would make the next run return at once; restart clears that state.
    io.restart();
  }
}

}  // namespace vomp::app
