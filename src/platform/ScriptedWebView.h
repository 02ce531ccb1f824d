#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/WebView.h"

namespace vomp::platform {

// A web view for tests: it records where it was opened and lets the test say which pages
// finish; finishing a page adds it to the history, as a followed link would.
class ScriptedWebView : public WebView {
 public:
  explicit ScriptedWebView(WebViewSettings s) : settings(std::move(s)) {}

  void open(const std::string& url, const WebViewRect& r) override {
    opened.push_back(url);
    rect = r;
    history.clear();
  }
  void place(const WebViewRect& r) override {
    rect = r;
    ++moves;
  }
  bool canGoBack() const override { return history.size() > 1; }
  void goBack() override {
    ++backs;
    if (history.size() > 1) history.pop_back();
  }
  void dispose() override { disposed = true; }
  std::string currentUrl() const override { return history.empty() ? "" : history.back(); }

  // The page at `url` finished loading.
  void finish(const std::string& url) {
    if (disposed || destroyed) return;
    history.push_back(url);
    pageFinished.emit(url);
  }

  WebViewSettings settings;
  std::vector<std::string> opened;
  WebViewRect rect;
  std::vector<std::string> history;
  int backs = 0;
  int moves = 0;  // place() calls: the view followed its window
  bool disposed = false;
  bool destroyed = false;
};

// Hands out scripted views and keeps each one after its owner lets it go, so that a test can
// still look at what happened to it (its owner's handle forwards to it and marks it destroyed).
class ScriptedWebViewFactory : public WebViewFactory {
 public:
  std::unique_ptr<WebView> create(const WebViewSettings& s) override {
    auto v = std::make_shared<ScriptedWebView>(s);
    views.push_back(v);
    return std::make_unique<Handle>(v);
  }
  ScriptedWebView* last() const { return views.empty() ? nullptr : views.back().get(); }
  std::vector<std::shared_ptr<ScriptedWebView>> views;

 private:
  class Handle : public WebView {
   public:
    explicit Handle(std::shared_ptr<ScriptedWebView> v) : v_(std::move(v)) {
      finished_ = v_->pageFinished.connect([this](const std::string& u) { pageFinished.emit(u); });
      back_ = v_->backPressed.connect([this] { backPressed.emit(); });
    }
    ~Handle() override { v_->destroyed = true; }
    void open(const std::string& url, const WebViewRect& r) override { v_->open(url, r); }
    void place(const WebViewRect& r) override { v_->place(r); }
    bool canGoBack() const override { return v_->canGoBack(); }
    void goBack() override { v_->goBack(); }
    void dispose() override { v_->dispose(); }
    std::string currentUrl() const override { return v_->currentUrl(); }

   private:
    std::shared_ptr<ScriptedWebView> v_;
    core::Subscription finished_, back_;
  };
};

}  // namespace vomp::platform
