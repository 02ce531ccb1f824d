/*
 * Turns an address, a link or a form into a request and passes it to load(), which calls itself
 * for each redirect until finished() stores the page and emits pageFinished. The last history
 * entry serves as the base for relative references, so the history decides where links and forms
 * lead. One call_ is held at a time, and starting another load cancels the one before. Once
 * disposed, the view starts nothing more and ignores late answers.
 */
#include "platform/HeadlessWebView.h"

#include <boost/url/parse.hpp>
#include <boost/url/url.hpp>

#include "core/Text.h"

namespace vomp::platform {

namespace {

bool webScheme(const boost::urls::url_view& u) {
  const std::string scheme = core::toLower(std::string(u.scheme()));
  return (scheme == "http" || scheme == "https") && u.has_authority() && !u.host().empty();
}

// The name must be passed in lower case, since only the stored keys are lowered. The first match
// wins.
std::string header(const HttpHeaders& headers, const std::string& name) {
  for (const auto& [k, v] : headers)
    if (core::toLower(k) == name) return v;
  return {};
}

}  // namespace

HeadlessWebView::HeadlessWebView(HttpClient& http, WebViewSettings settings, Options options)
    : http_(http), settings_(std::move(settings)), options_(options) {}

HeadlessWebView::~HeadlessWebView() {
  dispose();
}

std::string HeadlessWebView::resolve(const std::string& base, const std::string& ref) {
  const std::string r = core::trim(ref);
  auto parsedRef = boost::urls::parse_uri_reference(r);
  if (!parsedRef) return {};
  // A reference with its own scheme needs no base; mailto: and the like give "".
  if (parsedRef->has_scheme()) return webScheme(*parsedRef) ? std::string(parsedRef->buffer()) : "";
  auto parsedBase = boost::urls::parse_uri(base);
  if (!parsedBase || !webScheme(*parsedBase)) return {};
  boost::urls::url out;
  // On a page at /x/y, "../z" comes out as /z on the same host.
  if (!boost::urls::resolve(*parsedBase, *parsedRef, out)) return {};
  return webScheme(out) ? std::string(out.buffer()) : "";
}

void HeadlessWebView::open(const std::string& url, const WebViewRect& rect) {
  if (disposed_) return;
  rect_ = rect;
  // With the history empty, navigate() resolves the address against itself, so only an absolute
  // one can open.
  history_.clear();
  navigate(url);
}

void HeadlessWebView::navigate(const std::string& url) {
  if (disposed_) return;
  const std::string target = resolve(currentUrl().empty() ? url : currentUrl(), url);
  if (target.empty()) return;
  HttpRequest req;
  req.url = target;
  load(std::move(req), 0, true);
}

void HeadlessWebView::goBack() {
  if (disposed_ || history_.size() < 2) return;
  // From [a, b] this leaves [a] and loads a again by GET. Passing false keeps finished() from
  // adding it a second time.
  history_.pop_back();
  HttpRequest req;
  req.url = history_.back();
  load(std::move(req), 0, false);
}

void HeadlessWebView::dispose() {
  disposed_ = true;
  // The pending callback holds a bare this, so the call has to be stopped before the view's
  // members go.
  call_.cancel();
}

bool HeadlessWebView::followLink(std::size_t index) {
  if (disposed_ || index >= page_.links.size()) return false;
  const std::string target = resolve(currentUrl(), page_.links[index].href);
  if (target.empty()) return false;
  navigate(target);
  return true;
}

bool HeadlessWebView::submitForm(std::size_t index,
                                 const std::map<std::string, std::string>& values) {
  if (disposed_ || index >= page_.forms.size()) return false;
  const HtmlForm& form = page_.forms[index];
  const std::string target =
      resolve(currentUrl(), form.action.empty() ? currentUrl() : form.action);
  if (target.empty()) return false;
  core::FormFields fields;
  for (const HtmlField& f : form.fields) {
    auto it = values.find(f.name);
    // Names in values that the form lacks are ignored; fields without a replacement, hidden ones
    // included, send their own value.
    fields.emplace_back(f.name, it != values.end() ? it->second : f.value);
  }
  HttpRequest req;
  if (form.method == "POST") {
    req.method = "POST";
    req.url = target;
    req.body = core::formEncode(fields);
    req.headers.emplace_back("Content-Type", "application/x-www-form-urlencoded");
  } else {
    // A GET form replaces the action's query by its fields, as browsers do.
    std::string bare = target.substr(0, target.find_first_of("?#"));
    // Action "/go?x=1#f" with the field q=2 is requested as "/go?q=2".
    req.url = fields.empty() ? bare : bare + "?" + core::formEncode(fields);
  }
  load(std::move(req), 0, true);
  return true;
}

void HeadlessWebView::load(HttpRequest req, int hops, bool addToHistory) {
  // The client must hand back each redirect itself, or an address would be fetched without passing
  // resolve(). The time limit applies to each hop, not to the whole chain.
  req.followRedirects = false;
  req.timeoutSeconds = options_.pageTimeoutSeconds;
  if (!settings_.userAgent.empty()) req.headers.emplace_back("User-Agent", settings_.userAgent);
  const std::string url = req.url;
  const std::string method = req.method;
  call_ = http_.send(std::move(req), [this, url, method, hops, addToHistory](const HttpResult& r) {
    if (disposed_) return;
    const int status = r.response.status;
    if (r.error == HttpResult::Error::None && status >= 300 && status < 400 &&
        !header(r.response.headers, "location").empty()) {
      const std::string next = resolve(url, header(r.response.headers, "location"));
      // The first request is hop 0, so a limit of 20 allows 21 requests. Past the limit, or with a
      // target resolve() refuses, the redirect answer itself is reported as the page.
      if (!next.empty() && hops < options_.maxRedirects) {
        HttpRequest follow;
        follow.url = next;
        // 307 and 308 keep the method; every other redirect turns into a GET.
        if ((status == 307 || status == 308) && method == "POST") follow.method = "POST";
        load(std::move(follow), hops + 1, addToHistory);
        return;
      }
    }
    finished(url, r, addToHistory);
  });
}

// A transfer error or timeout still counts as a finished load, with an empty page. All fields are
// set before the signal, so a listener reads the new state.
void HeadlessWebView::finished(const std::string& url, const HttpResult& r, bool addToHistory) {
  // A page whose certificate does not hold is refused: nothing of it is shown or reported.
  if (r.error == HttpResult::Error::Security) return;
  status_ = r.response.status;
  page_ = r.error == HttpResult::Error::None ? parseHtmlPage(r.response.body) : HtmlPage{};
  if (addToHistory || history_.empty()) history_.push_back(url);
  ++generation_;
  pageFinished.emit(url);
}

}  // namespace vomp::platform
