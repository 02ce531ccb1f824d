#pragma once

#include <boost/asio/io_context.hpp>
#include <memory>
#include <string>

#include "platform/HttpClient.h"

namespace vomp::platform {

// libcurl's multi interface driven by the Asio loop: curl's sockets are watched
// by Asio descriptors and its timer is an Asio steady timer, so nothing blocks
// and no thread is started. One cookie jar (a curl share) serves every request
// of the client. Peer and host-name verification are always on; extraCaFile
// adds one more trusted certificate file (PEM) to the system's roots.
class CurlHttpClient : public HttpClient {
 public:
  // How a POST uses the connections. The client always keeps the default; the others exist for
  // bench/remoting_once_bench, which weighs the choice.
  enum class PostConnections {
    // Kept-alive connections are reused; a POST whose connection dies before the answer fails
    // rather than being sent again on a fresh one.
    ReusedSentOnce,
    // Every POST on a new connection, closed after it: never a reused connection to die under it.
    FreshEach,
    // curl's own way, which sends such a POST again: the client before the rule, to compare.
    ReusedResent,
  };
  struct Options {
    std::string extraCaFile;
    std::string userAgent = "vomp-mobile";
    PostConnections postConnections = PostConnections::ReusedSentOnce;
  };
  explicit CurlHttpClient(boost::asio::io_context& io) : CurlHttpClient(io, Options{}) {}
  CurlHttpClient(boost::asio::io_context& io, Options options);
  ~CurlHttpClient() override;
  CurlHttpClient(const CurlHttpClient&) = delete;
  CurlHttpClient& operator=(const CurlHttpClient&) = delete;

  HttpCall send(HttpRequest request, Done done, Progress progress = nullptr) override;

 private:
  struct Impl;
  std::shared_ptr<Impl> impl_;
};

}  // namespace vomp::platform
