#ifdef VOMP_HAVE_WEBKIT

#include "platform/WebKitWebView.h"

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <string>

namespace vomp::platform {

namespace {

class WebKitView : public WebView {
 public:
  WebKitView(WebViewSettings settings, std::function<std::pair<int, int>()> origin)
      : settings_(std::move(settings)), origin_(std::move(origin)) {}
  ~WebKitView() override { dispose(); }

  void open(const std::string& url, const WebViewRect& rect) override {
    if (disposed_) return;
    if (!window_) build();
    const auto [ox, oy] = origin_ ? origin_() : std::pair<int, int>{0, 0};
    gtk_window_move(GTK_WINDOW(window_), ox + rect.x, oy + rect.y);
    gtk_window_resize(GTK_WINDOW(window_), rect.width > 0 ? rect.width : 1,
                      rect.height > 0 ? rect.height : 1);
    gtk_widget_show_all(window_);
    webkit_web_view_load_uri(view_, url.c_str());
  }
  bool canGoBack() const override { return view_ && webkit_web_view_can_go_back(view_); }
  void goBack() override {
    if (view_) webkit_web_view_go_back(view_);
  }
  void dispose() override {
    disposed_ = true;
    if (!window_) return;
    g_signal_handlers_disconnect_by_data(view_, this);
    g_signal_handlers_disconnect_by_data(window_, this);
    gtk_widget_destroy(window_);
    window_ = nullptr;
    view_ = nullptr;
  }
  std::string currentUrl() const override {
    const char* uri = view_ ? webkit_web_view_get_uri(view_) : nullptr;
    return uri ? uri : "";
  }

 private:
  void build() {
    WebKitWebContext* context = webkit_web_context_get_default();
    WebKitWebsiteDataManager* data = webkit_web_context_get_website_data_manager(context);
    webkit_website_data_manager_set_tls_errors_policy(data, WEBKIT_TLS_ERRORS_POLICY_FAIL);
    webkit_cookie_manager_set_accept_policy(webkit_website_data_manager_get_cookie_manager(data),
                                            settings_.thirdPartyCookies
                                                ? WEBKIT_COOKIE_POLICY_ACCEPT_ALWAYS
                                                : WEBKIT_COOKIE_POLICY_ACCEPT_NO_THIRD_PARTY);
    view_ = WEBKIT_WEB_VIEW(webkit_web_view_new_with_context(context));
    WebKitSettings* s = webkit_web_view_get_settings(view_);
    if (!settings_.userAgent.empty())
      webkit_settings_set_user_agent(s, settings_.userAgent.c_str());
    GdkRGBA background;
    if (!gdk_rgba_parse(&background, settings_.backgroundColor.c_str()))
      background = GdkRGBA{0, 0, 0, 1};
    webkit_web_view_set_background_color(view_, &background);
    g_signal_connect(view_, "load-changed", G_CALLBACK(&WebKitView::onLoadChanged), this);
    g_signal_connect(view_, "load-failed-with-tls-errors", G_CALLBACK(&WebKitView::onTlsError),
                     this);
    g_signal_connect(view_, "permission-request", G_CALLBACK(&WebKitView::onPermission), this);
    window_ = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_decorated(GTK_WINDOW(window_), FALSE);
    gtk_window_set_keep_above(GTK_WINDOW(window_), TRUE);
    gtk_window_set_skip_taskbar_hint(GTK_WINDOW(window_), TRUE);
    gtk_container_add(GTK_CONTAINER(window_), GTK_WIDGET(view_));
    g_signal_connect(window_, "key-press-event", G_CALLBACK(&WebKitView::onKey), this);
    g_signal_connect(window_, "delete-event", G_CALLBACK(&WebKitView::onDelete), this);
  }

  static void onLoadChanged(WebKitWebView* view, WebKitLoadEvent event, gpointer self) {
    auto* v = static_cast<WebKitView*>(self);
    if (event == WEBKIT_LOAD_STARTED) v->tlsFailed_ = false;
    if (event != WEBKIT_LOAD_FINISHED || v->tlsFailed_ || v->disposed_) return;
    const char* uri = webkit_web_view_get_uri(view);
    v->pageFinished.emit(std::string(uri ? uri : ""));
  }
  static gboolean onTlsError(WebKitWebView*, gchar*, GTlsCertificate*, GTlsCertificateFlags,
                             gpointer self) {
    // The page is not shown and its address is not reported; nothing asks the user.
    static_cast<WebKitView*>(self)->tlsFailed_ = true;
    return TRUE;
  }
  static gboolean onPermission(WebKitWebView*, WebKitPermissionRequest* request, gpointer) {
    webkit_permission_request_deny(request);
    return TRUE;
  }
  static gboolean onKey(GtkWidget*, GdkEventKey* key, gpointer self) {
    if (key->keyval != GDK_KEY_Escape) return FALSE;
    static_cast<WebKitView*>(self)->backPressed.emit();
    return TRUE;
  }
  static gboolean onDelete(GtkWidget*, GdkEvent*, gpointer self) {
    // The window manager's close button is the back key too; the client decides.
    static_cast<WebKitView*>(self)->backPressed.emit();
    return TRUE;
  }

  WebViewSettings settings_;
  std::function<std::pair<int, int>()> origin_;
  GtkWidget* window_ = nullptr;
  WebKitWebView* view_ = nullptr;
  bool tlsFailed_ = false;
  bool disposed_ = false;
};

}  // namespace

WebKitWebViewFactory::WebKitWebViewFactory(Scheduler& scheduler,
                                           std::function<std::pair<int, int>()> windowOrigin)
    : windowOrigin_(std::move(windowOrigin)) {
  ok_ = gtk_init_check(nullptr, nullptr);
  if (ok_) tick_ = scheduler.onFrame([](double) { pump(); });
}

WebKitWebViewFactory::~WebKitWebViewFactory() {
  tick_.cancel();
  pump();
}

void WebKitWebViewFactory::pump() {
  // A bounded number of rounds, so a busy page never starves the client's own frame.
  for (int i = 0; i < 50 && g_main_context_iteration(nullptr, FALSE); ++i) {
  }
}

std::unique_ptr<WebView> WebKitWebViewFactory::create(const WebViewSettings& settings) {
  if (!ok_) return nullptr;
  return std::make_unique<WebKitView>(settings, windowOrigin_);
}

}  // namespace vomp::platform

#endif  // VOMP_HAVE_WEBKIT
