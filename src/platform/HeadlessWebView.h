#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/HtmlPage.h"
#include "platform/HttpClient.h"
#include "platform/WebView.h"

namespace vomp::platform {

// A web view without a rendering engine: pages load through the client's HttpClient (its one
// cookie jar, its certificate checks), redirects are followed here one hop at a time so that
// only http(s) addresses are ever fetched, and each page that ends the chain is reported with
// its address. It keeps a history for back, and offers the page's links and forms so that a
// simple page (a log-in form) can be used without a browser: by tests, by automated flows and
// by the desktop screen that draws the forms as native controls.
class HeadlessWebView : public WebView {
 public:
  struct Options {
    double pageTimeoutSeconds = 30;
    int maxRedirects = 20;
  };

  HeadlessWebView(HttpClient& http, WebViewSettings settings, Options options);
  HeadlessWebView(HttpClient& http, WebViewSettings settings)
      : HeadlessWebView(http, std::move(settings), Options{}) {}
  ~HeadlessWebView() override;

  void open(const std::string& url, const WebViewRect& rect) override;
  bool canGoBack() const override { return history_.size() > 1; }
  void goBack() override;
  void dispose() override;
  std::string currentUrl() const override { return history_.empty() ? "" : history_.back(); }

  // Loads an address from the page (a link) as the page itself would.
  void navigate(const std::string& url);
  // Sends form `index` of the current page with its own values, `values` replacing them by name.
  bool submitForm(std::size_t index, const std::map<std::string, std::string>& values = {});
  bool followLink(std::size_t index);

  const WebViewRect& rect() const { return rect_; }
  const HtmlPage& page() const { return page_; }
  int status() const { return status_; }
  bool loading() const { return call_.running(); }
  bool disposed() const { return disposed_; }
  // The page is new since the last call (for a screen that redraws it).
  std::uint64_t pageGeneration() const { return generation_; }

  // An absolute http(s) address for `ref` seen on the page at `base`, or "" when it leads
  // elsewhere (another scheme, or no address at all).
  static std::string resolve(const std::string& base, const std::string& ref);

 private:
  void load(HttpRequest request, int hops, bool addToHistory);
  void finished(const std::string& url, const HttpResult& result, bool addToHistory);

  HttpClient& http_;
  WebViewSettings settings_;
  Options options_;
  WebViewRect rect_;
  std::vector<std::string> history_;
  HtmlPage page_;
  int status_ = 0;
  HttpCall call_;
  bool disposed_ = false;
  std::uint64_t generation_ = 0;
};

// Makes headless views that share one HttpClient.
class HeadlessWebViewFactory : public WebViewFactory {
 public:
  explicit HeadlessWebViewFactory(HttpClient& http, HeadlessWebView::Options options = {})
      : http_(http), options_(options) {}
  std::unique_ptr<WebView> create(const WebViewSettings& settings) override {
    return std::make_unique<HeadlessWebView>(http_, settings, options_);
  }

 private:
  HttpClient& http_;
  HeadlessWebView::Options options_;
};

}  // namespace vomp::platform
