#pragma once

#include <functional>
#include <string>

namespace boost::asio {
class io_context;
}

namespace vomp::app {

class VompMobile;

// The running loop's last guard. An exception that escapes a handler is an uncaught error: it goes
// to the log and, once the application mediator exists, to its problem report; then the loop goes
// on, as the platform's own loop would, unless `stop` says the application is ending.
void runGuarded(boost::asio::io_context& io, VompMobile& client, const std::function<bool()>& stop);

// Hands one uncaught error to the log and the problem report.
void reportUncaught(VompMobile& client, const std::string& text);

}  // namespace vomp::app
