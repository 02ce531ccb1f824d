/*
 * Runs HTTP transfers through curl's multi interface on the Asio loop, with no thread of its own.
 * send sets up an easy handle; curl then asks through its socket and timer callbacks for waits,
 * which watch and armTimer place on the io_context. When a wait ends, act passes the event to
 * curl, and collect takes finished transfers through finish and deliver to the caller's Done. The
 * shared cookie store has no lock functions, so everything must stay on one thread.
 */
#include "platform/CurlHttpClient.h"

#include <curl/curl.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <unistd.h>

#include <boost/asio/posix/stream_descriptor.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <chrono>
#include <unordered_map>

namespace vomp::platform {

namespace asio = boost::asio;

namespace {

struct CurlGlobal {
  CurlGlobal() { curl_global_init(CURL_GLOBAL_DEFAULT); }
};

bool hasLineBreak(const std::string& s) {
  return s.find_first_of("\r\n") != std::string::npos;
}

// A URL or redirect outside http and https ends as CURLE_UNSUPPORTED_PROTOCOL and so counts as
// Security, like a failed certificate check. The abort from onPrerequest falls to the default,
// Transfer.
HttpResult::Error classify(CURLcode code) {
  switch (code) {
    case CURLE_OK:
      return HttpResult::Error::None;
    case CURLE_OPERATION_TIMEDOUT:
      return HttpResult::Error::Timeout;
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_UNSUPPORTED_PROTOCOL:
      return HttpResult::Error::Security;
    default:
      return HttpResult::Error::Transfer;
  }
}

}  // namespace

// Pending waits keep only a weak pointer to this, so they do nothing once the client is gone.
// Destroying the client drops running transfers without calling their Done; results already posted
// by deliver still arrive, since that handler does not use Impl.
struct CurlHttpClient::Impl : std::enable_shared_from_this<Impl> {
  // A curl descriptor lent to Asio. Wait handlers share ownership, so a Sock can outlive its entry
  // in sockets; alive then tells a late handler that the descriptor number may already belong to
  // another connection.
  struct Sock {
    explicit Sock(asio::io_context& io) : desc(io) {}
    asio::posix::stream_descriptor desc;
    int what = 0;
    bool readWait = false;
    bool writeWait = false;
    bool alive = true;
  };
  // Owns what curl uses by pointer during a transfer: the body, the header list and the error
  // buffer are not copied by curl and must outlast the easy handle's work. Its own address is
  // given to the callbacks, so it must not move.
  struct Transfer {
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string body;
    HttpResponse response;
    Done done;
    Progress progress;
    std::shared_ptr<HttpCall::State> state;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    std::uint64_t lastLoaded = 0;
    Impl* owner = nullptr;
    // A POST goes on the wire once: the redirect count at the last time it went out, -1 before.
    long sentAtRedirect = -1;
    bool resendRefused = false;
    ~Transfer() {
      if (easy) curl_easy_cleanup(easy);
      if (headers) curl_slist_free_all(headers);
    }
  };

  Impl(asio::io_context& io, Options o) : io(io), options(std::move(o)), timer(io) {
    // A function-local static, so curl's global set-up runs once, before the first
    // curl_multi_init, however many clients are made.
    static CurlGlobal global;
    multi = curl_multi_init();
    share = curl_share_init();
    // Transfers use one cookie store, so a cookie set by one answer goes out with later matching
    // requests.
    curl_share_setopt(share, CURLSHOPT_SHARE, CURL_LOCK_DATA_COOKIE);
    curl_multi_setopt(multi, CURLMOPT_SOCKETFUNCTION, &Impl::onSocketCallback);
    curl_multi_setopt(multi, CURLMOPT_SOCKETDATA, this);
    curl_multi_setopt(multi, CURLMOPT_TIMERFUNCTION, &Impl::onTimerCallback);
    curl_multi_setopt(multi, CURLMOPT_TIMERDATA, this);
  }

  ~Impl() {
    // The order matters: handles leave the multi before Transfer frees them, and
    // curl_multi_cleanup may close kept connections through onCloseSocket, which still looks into
    // sockets. The share goes last, when no handle uses it.
    for (auto& [easy, t] : transfers) curl_multi_remove_handle(multi, easy);
    transfers.clear();
    curl_multi_cleanup(multi);
    for (auto& [fd, s] : sockets) {
      s->alive = false;
      s->desc.release();
    }
    sockets.clear();
    curl_share_cleanup(share);
  }

  // --- curl callbacks -------------------------------------------------------
  static int onSocketCallback(CURL*, curl_socket_t fd, int what, void* userp, void*) {
    static_cast<Impl*>(userp)->watch(fd, what);
    return 0;
  }
  static int onTimerCallback(CURLM*, long timeoutMs, void* userp) {
    static_cast<Impl*>(userp)->armTimer(timeoutMs);
    return 0;
  }
  static int onCloseSocket(void* clientp, curl_socket_t fd) {
    // Asio must let go before the close: afterwards the system may give the same number to a new
    // descriptor.
    static_cast<Impl*>(clientp)->forget(fd);
    return ::close(fd);
  }
  static std::size_t onWrite(char* data, std::size_t size, std::size_t n, void* userp) {
    static_cast<Transfer*>(userp)->response.body.append(data, size * n);
    return size * n;
  }
  static std::size_t onHeader(char* data, std::size_t size, std::size_t n, void* userp) {
    auto* t = static_cast<Transfer*>(userp);
    std::string_view line(data, size * n);
    if (line.starts_with("HTTP/")) {
      t->response.headers.clear();  // a new answer (a redirect or an interim one)
      return size * n;
    }
    // The blank line that ends the headers has no colon and is passed over. "Content-Type:
    // text/html\r\n" is kept as "Content-Type" and "text/html", with the name's case as received.
    const auto colon = line.find(':');
    if (colon != std::string_view::npos) {
      auto value = line.substr(colon + 1);
      while (!value.empty() && (value.front() == ' ' || value.front() == '\t'))
        value.remove_prefix(1);
      while (!value.empty() &&
             (value.back() == '\r' || value.back() == '\n' || value.back() == ' '))
        value.remove_suffix(1);
      t->response.headers.emplace_back(std::string(line.substr(0, colon)), std::string(value));
    }
    return size * n;
  }
  static int onProgress(void* userp, curl_off_t dlTotal, curl_off_t dlNow, curl_off_t, curl_off_t) {
    auto* t = static_cast<Transfer*>(userp);
    const auto loaded = static_cast<std::uint64_t>(dlNow);
    // curl also calls this when nothing new has arrived, so only a changed count is passed on. The
    // total is 0 while the size is unknown.
    if (loaded == t->lastLoaded || !t->progress) return 0;
    t->lastLoaded = loaded;
    // Delivered on a later turn: a listener may cancel, which must not happen inside curl.
    asio::post(t->owner->io, [state = t->state, fn = t->progress, loaded,
                              total = static_cast<std::uint64_t>(dlTotal)] {
      if (!state->cancelled && !state->done) fn(loaded, total);
    });
    return 0;
  }
  // Called each time curl is about to send the request on a connection. curl sends a request
  // again on a fresh connection when a reused one dies before any byte of the answer, yet the
  // server may have read and acted on it (a move, a purchase): such a request is stopped here and
  // fails, so the caller's own recovery decides what follows. A redirect is a new request.
  static int onPrerequest(void* userp, char*, char*, int, int) {
    auto* t = static_cast<Transfer*>(userp);
    long redirects = 0;
    curl_easy_getinfo(t->easy, CURLINFO_REDIRECT_COUNT, &redirects);
    // The first send compares -1 with 0 and passes; a repeat compares 0 with 0 and is stopped;
    // after one redirect the count is 1, so that request passes.
    if (t->sentAtRedirect == redirects) {
      t->resendRefused = true;
      return CURL_PREREQFUNC_ABORT;
    }
    t->sentAtRedirect = redirects;
    return CURL_PREREQFUNC_OK;
  }
  static CURLcode onSslContext(CURL*, void* sslctx, void* userp) {
    const auto* file = static_cast<const std::string*>(userp);
    X509_STORE* store = SSL_CTX_get_cert_store(static_cast<SSL_CTX*>(sslctx));
    // Adds to the store curl has set up instead of replacing it. A file that cannot be loaded
    // fails the connection with a code that classify reports as Security.
    if (X509_STORE_load_file(store, file->c_str()) != 1) return CURLE_SSL_CACERT_BADFILE;
    return CURLE_OK;
  }

  // --- the loop ---------------------------------------------------------------
  void watch(curl_socket_t fd, int what) {
    if (what == CURL_POLL_REMOVE) {
      forget(fd);
      return;
    }
    auto& sock = sockets[fd];
    if (!sock) {
      sock = std::make_shared<Sock>(io);
      boost::system::error_code ec;
      sock->desc.assign(fd, ec);
      if (ec) {
        sockets.erase(fd);
        return;
      }
    }
    sock->what = what;
    arm(fd, sock);
  }

  void forget(curl_socket_t fd) {
    auto it = sockets.find(fd);
    if (it == sockets.end()) return;
    it->second->alive = false;
    it->second->desc.release();  // curl owns the descriptor: never let Asio close it
    sockets.erase(it);
  }

  void arm(curl_socket_t fd, const std::shared_ptr<Sock>& sock) {
    std::weak_ptr<Impl> weak = weak_from_this();
    // async_wait fires once, so the handler arms again after act. The flags hold this to one wait
    // per direction, even when curl calls watch in between. act may lead curl to drop the socket,
    // hence the second look at alive.
    if ((sock->what & CURL_POLL_IN) && !sock->readWait) {
      sock->readWait = true;
      sock->desc.async_wait(asio::posix::stream_descriptor::wait_read,
                            [weak, sock, fd](const boost::system::error_code& ec) {
                              sock->readWait = false;
                              auto self = weak.lock();
                              if (ec || !self || !sock->alive) return;
                              self->act(fd, CURL_CSELECT_IN);
                              if (sock->alive) self->arm(fd, sock);
                            });
    }
    if ((sock->what & CURL_POLL_OUT) && !sock->writeWait) {
      sock->writeWait = true;
      sock->desc.async_wait(asio::posix::stream_descriptor::wait_write,
                            [weak, sock, fd](const boost::system::error_code& ec) {
                              sock->writeWait = false;
                              auto self = weak.lock();
                              if (ec || !self || !sock->alive) return;
                              self->act(fd, CURL_CSELECT_OUT);
                              if (sock->alive) self->arm(fd, sock);
                            });
    }
  }

  void armTimer(long timeoutMs) {
    // curl has a single timer: a new value replaces the old one and -1 only removes it. A timeout
    // of 0 still waits for the loop, so curl is not entered again from inside its own callback.
    timer.cancel();
    if (timeoutMs < 0) return;
    timer.expires_after(std::chrono::milliseconds(timeoutMs));
    std::weak_ptr<Impl> weak = weak_from_this();
    timer.async_wait([weak](const boost::system::error_code& ec) {
      auto self = weak.lock();
      if (ec || !self) return;
      self->act(CURL_SOCKET_TIMEOUT, 0);
    });
  }

  void act(curl_socket_t fd, int events) {
    int running = 0;
    curl_multi_socket_action(multi, fd, events, &running);
    // One event can finish several transfers, so the list of finished ones is emptied after every
    // call into curl.
    collect();
  }

  void collect() {
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
      if (msg->msg != CURLMSG_DONE) continue;
      CURL* easy = msg->easy_handle;
      const CURLcode code = msg->data.result;
      auto it = transfers.find(easy);
      if (it == transfers.end()) continue;
      // Keeps the Transfer, and with it the easy handle, alive after the erase until finish is
      // done. msg is no longer valid once the handle is removed, so code has to be copied out
      // before that.
      auto t = it->second;
      transfers.erase(it);
      curl_multi_remove_handle(multi, easy);
      finish(*t, code);
    }
  }

  void finish(Transfer& t, CURLcode code) {
    HttpResult result;
    long status = 0;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    char* effective = nullptr;
    curl_easy_getinfo(t.easy, CURLINFO_EFFECTIVE_URL, &effective);
    t.response.status = static_cast<int>(status);
    if (effective) t.response.finalUrl = effective;
    result.error = classify(code);
    if (t.resendRefused) {
      result.errorText = "the connection closed before the answer; the request is not sent again";
    } else if (result.error != HttpResult::Error::None) {
      result.errorText = t.errorBuffer[0] ? t.errorBuffer : curl_easy_strerror(code);
    }
    result.response = std::move(t.response);
    // A later cancel must not reach curl: the easy handle is about to be freed, and its address,
    // the key in transfers, may come back for a new transfer.
    t.state->abort = nullptr;
    deliver(t.state, std::move(t.done), std::move(result));
  }

  // Posted even for requests refused in send, so Done runs on a later turn, when the caller
  // already has its HttpCall. The check inside limits Done to one call and drops a result
  // cancelled in the meantime.
  void deliver(std::shared_ptr<HttpCall::State> state, Done done, HttpResult result) {
    asio::post(io, [state = std::move(state), done = std::move(done), result = std::move(result)] {
      if (state->cancelled || state->done) return;
      state->done = true;
      if (done) done(result);
    });
  }

  void abort(CURL* easy) {
    auto it = transfers.find(easy);
    if (it == transfers.end()) return;
    // Without this copy the erase could free the easy handle while the multi still holds it.
    auto keep = it->second;
    transfers.erase(it);
    curl_multi_remove_handle(multi, easy);
  }

  HttpCall send(HttpRequest req, Done done, Progress progress) {
    auto state = std::make_shared<HttpCall::State>();
    // Captures done by reference, so done must hold the callback whenever this is called.
    auto refuse = [&](std::string why) {
      HttpResult r;
      r.error = HttpResult::Error::Transfer;
      r.errorText = std::move(why);
      deliver(state, std::move(done), std::move(r));
      return HttpCall(state);
    };
    if (req.method != "GET" && req.method != "POST")
      return refuse("unsupported method " + req.method);
    // A line break in a header would smuggle extra header lines into the request.
    for (const auto& [name, value] : req.headers)
      if (name.empty() || hasLineBreak(name) || hasLineBreak(value) ||
          name.find(':') != std::string::npos)
        return refuse("invalid request header");

    auto t = std::make_shared<Transfer>();
    t->owner = this;
    t->easy = curl_easy_init();
    if (!t->easy) return refuse("could not start a transfer");
    t->done = std::move(done);
    t->progress = std::move(progress);
    t->state = state;
    t->body = std::move(req.body);
    CURL* e = t->easy;
    curl_easy_setopt(e, CURLOPT_URL, req.url.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, req.followRedirects ? 1L : 0L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, 10L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!options.extraCaFile.empty()) {
      curl_easy_setopt(e, CURLOPT_SSL_CTX_FUNCTION, &Impl::onSslContext);
      curl_easy_setopt(e, CURLOPT_SSL_CTX_DATA, &options.extraCaFile);
    }
    curl_easy_setopt(e, CURLOPT_SHARE, share);
    curl_easy_setopt(e, CURLOPT_COOKIEFILE, "");  // cookie engine on, nothing read from disk
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(e, CURLOPT_USERAGENT, options.userAgent.c_str());
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorBuffer);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Impl::onWrite);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &Impl::onHeader);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, t.get());
    curl_easy_setopt(e, CURLOPT_CLOSESOCKETFUNCTION, &Impl::onCloseSocket);
    curl_easy_setopt(e, CURLOPT_CLOSESOCKETDATA, this);
    // 30 seconds become 30000 ms; zero or less sets no limit on the whole transfer.
    if (req.timeoutSeconds > 0)
      curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(req.timeoutSeconds * 1000));
    if (t->progress) {
      curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
      curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, &Impl::onProgress);
      curl_easy_setopt(e, CURLOPT_XFERINFODATA, t.get());
    }
    if (req.method == "POST") {
      curl_easy_setopt(e, CURLOPT_POST, 1L);
      // curl keeps only the pointer, into the body the Transfer owns. The size is given
      // separately, so zero bytes in the body are sent too.
      curl_easy_setopt(e, CURLOPT_POSTFIELDS, t->body.data());
      curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t->body.size()));
      // No "Expect: 100-continue" round trip before the body.
      t->headers = curl_slist_append(t->headers, "Expect:");
      switch (options.postConnections) {
        case PostConnections::ReusedSentOnce:
          curl_easy_setopt(e, CURLOPT_PREREQFUNCTION, &Impl::onPrerequest);
          curl_easy_setopt(e, CURLOPT_PREREQDATA, t.get());
          break;
        case PostConnections::FreshEach:
          // A connection that is never reused cannot turn out to have died while idle, at the cost
          // of a new connection for each POST.
          curl_easy_setopt(e, CURLOPT_FRESH_CONNECT, 1L);
          curl_easy_setopt(e, CURLOPT_FORBID_REUSE, 1L);
          break;
        case PostConnections::ReusedResent:
          break;
      }
    }
    for (const auto& [name, value] : req.headers) {
      // "Name;" is curl's way to send a header with an empty value.
      const std::string line = value.empty() ? name + ";" : name + ": " + value;
      t->headers = curl_slist_append(t->headers, line.c_str());
    }
    // Set after the last append, because the list head is null until the first one.
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);

    // Entered before curl gets the handle, so that collect and abort can find it by its address.
    transfers.emplace(e, t);
    std::weak_ptr<Impl> weak = weak_from_this();
    state->abort = [weak, e] {
      if (auto self = weak.lock()) self->abort(e);
    };
    if (curl_multi_add_handle(multi, e) != CURLM_OK) {
      transfers.erase(e);
      state->abort = nullptr;
      // The callback was moved into the Transfer above; refuse needs it back in done, or the
      // caller would never hear of the failure.
      done = std::move(t->done);
      return refuse("could not start a transfer");
    }
    return HttpCall(state);
  }

  asio::io_context& io;
  Options options;
  asio::steady_timer timer;
  CURLM* multi = nullptr;
  CURLSH* share = nullptr;
  std::unordered_map<curl_socket_t, std::shared_ptr<Sock>> sockets;
  std::unordered_map<CURL*, std::shared_ptr<Transfer>> transfers;
};

CurlHttpClient::CurlHttpClient(asio::io_context& io, Options options)
    : impl_(std::make_shared<Impl>(io, std::move(options))) {}

CurlHttpClient::~CurlHttpClient() = default;

HttpCall CurlHttpClient::send(HttpRequest request, Done done, Progress progress) {
  return impl_->send(std::move(request), std::move(done), std::move(progress));
}

}  // namespace vomp::platform
