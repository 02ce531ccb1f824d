// WebKitGTK behind the client's web view interface, run by the web view program (a process of its
// own), so that the engine's libraries (GTK, WebKit, JavaScriptCore and the GL stack under them)
// are never mapped into the client and go away with the program when the last page closes.
#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <functional>
#include <memory>
#include <set>
#include <string>

#include "webkit/Engine.h"

namespace vomp::platform {

namespace {

class WebKitView;

// The open views and whether the client covers them. Shared by the engine and its views: a
// screen may let its view go after the engine is gone (the display outlives it at exit).
struct Views {
  std::set<WebKitView*> open;
  bool covered = false;
  std::function<void(WebView&)> changed;
};

class WebKitView : public WebView {
 public:
  WebKitView(std::shared_ptr<Views> views, WebViewSettings settings, unsigned long clientWindow);
  ~WebKitView() override;

  void open(const std::string& url, const WebViewRect& rect) override {
    if (disposed_) return;
    if (!window_) build();
    place(rect);
    webkit_web_view_load_uri(view_, url.c_str());
  }
  void place(const WebViewRect& rect) override {
    if (disposed_ || !window_) return;
    rect_ = rect;
    placed_ = true;
    moveToClient(true);
    gtk_window_resize(GTK_WINDOW(window_), rect.width > 0 ? rect.width : 1,
                      rect.height > 0 ? rect.height : 1);
    showUnlessCovered();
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
    if (client_) g_object_unref(client_);
    client_ = nullptr;
  }
  std::string currentUrl() const override {
    const char* uri = view_ ? webkit_web_view_get_uri(view_) : nullptr;
    return uri ? uri : "";
  }

  // Keeps the page over the same place of the client's window when the window moves, or when
  // the window manager put the page elsewhere. The off-screen form has no place to keep, so it
  // costs no round trip to the X server each frame; a hidden page waits until it is shown.
  void follow() {
    if (window_ && placed_ && visibleForm() && gtk_widget_get_visible(window_)) moveToClient(false);
  }
  void setCovered(bool covered) {
    covered_ = covered;
    if (!window_ || !placed_) return;
    if (covered && visibleForm())
      gtk_widget_hide(window_);
    else
      showUnlessCovered();
  }

 private:
  // The off-screen form (1 x 1) is never hidden: the user does not see it and its page must go on.
  bool visibleForm() const { return rect_.width > 1 || rect_.height > 1; }
  void showUnlessCovered() {
    if (covered_ && visibleForm()) {
      gtk_widget_hide(window_);
    } else if (!gtk_widget_get_visible(window_)) {
      // Mapped again, the window manager places a window by its own rule (over the title bar)
      // unless it is told where: asked before the map and once more after it.
      moveToClient(true);
      gtk_widget_show_all(window_);
      moveToClient(true);
    }
  }
  // The rectangle is in the client area's own pixels: its top left corner on the screen comes
  // from the X server, below the window manager's frame and title bar. Unless `always`, the page
  // is moved only when the X server has it elsewhere: the window manager may have moved it
  // without being asked, so the place last asked for says nothing.
  void moveToClient(bool always) {
    int ox = 0, oy = 0;
    if (clientWindowId_ && !client_) {
      GdkDisplay* display = gdk_display_get_default();
      if (display && GDK_IS_X11_DISPLAY(display))
        client_ = gdk_x11_window_foreign_new_for_display(display, clientWindowId_);
    }
    if (client_) gdk_window_get_origin(client_, &ox, &oy);
    const int x = ox + rect_.x, y = oy + rect_.y;
    if (!always) {
      GdkWindow* own = gtk_widget_get_window(window_);
      int px = 0, py = 0;
      if (own) gdk_window_get_origin(own, &px, &py);
      if (own && px == x && py == y) return;
    }
    gtk_window_move(GTK_WINDOW(window_), x, y);
  }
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
    // A move places the page's own top left corner, whatever frame a window manager gives it.
    gtk_window_set_gravity(GTK_WINDOW(window_), GDK_GRAVITY_STATIC);
    gtk_window_set_keep_above(GTK_WINDOW(window_), TRUE);
    gtk_window_set_skip_taskbar_hint(GTK_WINDOW(window_), TRUE);
    gtk_container_add(GTK_CONTAINER(window_), GTK_WIDGET(view_));
    g_signal_connect(window_, "key-press-event", G_CALLBACK(&WebKitView::onKey), this);
    g_signal_connect(window_, "delete-event", G_CALLBACK(&WebKitView::onDelete), this);
  }

  static void onLoadChanged(WebKitWebView* view, WebKitLoadEvent event, gpointer self) {
    auto* v = static_cast<WebKitView*>(self);
    if (event == WEBKIT_LOAD_STARTED) v->tlsFailed_ = false;
    if (v->disposed_) return;
    if (v->views_->changed) v->views_->changed(*v);
    if (event != WEBKIT_LOAD_FINISHED || v->tlsFailed_) return;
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

  std::shared_ptr<Views> views_;
  WebViewSettings settings_;
  unsigned long clientWindowId_ = 0;
  GdkWindow* client_ = nullptr;
  GtkWidget* window_ = nullptr;
  WebKitWebView* view_ = nullptr;
  WebViewRect rect_;
  bool placed_ = false;
  bool covered_ = false;
  bool tlsFailed_ = false;
  bool disposed_ = false;
};

// The program's engine: GLib's own main loop, which the program runs, does all of its work.
class Engine : public WebKitEngine {
 public:
  explicit Engine(std::function<void(WebView&)> changed) : ok_(gtk_init_check(nullptr, nullptr)) {
    views_->changed = std::move(changed);
  }

  bool ok() const override { return ok_; }
  std::unique_ptr<WebView> create(const WebViewSettings& settings,
                                  unsigned long clientWindow) override {
    if (!ok_) return nullptr;
    return std::make_unique<WebKitView>(views_, settings, clientWindow);
  }
  void follow() override {
    for (WebKitView* v : views_->open) v->follow();
  }
  void setCovered(bool covered) override {
    if (covered == views_->covered) return;
    views_->covered = covered;
    for (WebKitView* v : views_->open) v->setCovered(covered);
  }

 private:
  bool ok_ = false;
  std::shared_ptr<Views> views_ = std::make_shared<Views>();
};

WebKitView::WebKitView(std::shared_ptr<Views> views, WebViewSettings settings,
                       unsigned long clientWindow)
    : views_(std::move(views)), settings_(std::move(settings)), clientWindowId_(clientWindow) {
  views_->open.insert(this);
  covered_ = views_->covered;
}

WebKitView::~WebKitView() {
  views_->open.erase(this);
  dispose();
}

}  // namespace

std::unique_ptr<WebKitEngine> makeWebKitEngine(std::function<void(WebView&)> changed) {
  return std::make_unique<Engine>(std::move(changed));
}

}  // namespace vomp::platform
