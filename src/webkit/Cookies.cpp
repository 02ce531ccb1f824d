/*
 * Copies the cookies of WebKit's default context to JSON and back. Both directions are
 * asynchronous: the function starts a request and returns, and a lambda run later by the main loop
 * finishes it and calls `done`. GLib passes that lambda a single plain pointer, so `done` is moved
 * to the heap and the lambda takes ownership of it. toJson() and fromJson() share their keys, so
 * what readCookies() tells can be given to restoreCookies().
 */
#include "webkit/Cookies.h"

#include <libsoup/soup.h>
#include <webkit2/webkit2.h>

#include <memory>
#include <string>

namespace vomp::platform {

namespace {

// The manager is borrowed, so callers must not unref it.
WebKitCookieManager* cookieManager() {
  return webkit_website_data_manager_get_cookie_manager(
      webkit_web_context_get_website_data_manager(webkit_web_context_get_default()));
}

nlohmann::json toJson(SoupCookie* c) {
  nlohmann::json j{{"name", soup_cookie_get_name(c)},
                   {"value", soup_cookie_get_value(c)},
                   {"domain", soup_cookie_get_domain(c) ? soup_cookie_get_domain(c) : ""},
                   {"path", soup_cookie_get_path(c) ? soup_cookie_get_path(c) : "/"},
                   {"secure", soup_cookie_get_secure(c) != FALSE},
                   {"httpOnly", soup_cookie_get_http_only(c) != FALSE},
                   {"sameSite", static_cast<int>(soup_cookie_get_same_site_policy(c))}};
  // A session cookie has no end: it lasts as long as the client runs.
  if (GDateTime* expires = soup_cookie_get_expires(c))
    j["expires"] = static_cast<long long>(g_date_time_to_unix(expires));
  return j;
}

// The caller owns the returned cookie. Null means the entry is no object or has neither name nor
// value; other absent keys get defaults.
SoupCookie* fromJson(const nlohmann::json& j) {
  if (!j.is_object()) return nullptr;
  const std::string name = j.value("name", ""), value = j.value("value", "");
  const std::string domain = j.value("domain", ""), path = j.value("path", "/");
  if (name.empty() && value.empty()) return nullptr;
  // A max age of -1 makes a session cookie, which it stays unless an expiry is set below.
  SoupCookie* c = soup_cookie_new(name.c_str(), value.c_str(), domain.c_str(), path.c_str(), -1);
  soup_cookie_set_secure(c, j.value("secure", false));
  soup_cookie_set_http_only(c, j.value("httpOnly", false));
  soup_cookie_set_same_site_policy(
      c, static_cast<SoupSameSitePolicy>(
             j.value("sameSite", static_cast<int>(SOUP_SAME_SITE_POLICY_NONE))));
  if (j.contains("expires") && j["expires"].is_number_integer()) {
    GDateTime* expires = g_date_time_new_from_unix_utc(j["expires"].get<long long>());
    soup_cookie_set_expires(c, expires);
    // The cookie holds its own reference to the time, so this one is released.
    g_date_time_unref(expires);
  }
  return c;
}

}  // namespace

void readCookies(std::function<void(nlohmann::json)> done) {
  auto* callback = new std::function<void(nlohmann::json)>(std::move(done));
  webkit_cookie_manager_get_all_cookies(
      cookieManager(), nullptr,
      [](GObject* source, GAsyncResult* result, gpointer data) {
        std::unique_ptr<std::function<void(nlohmann::json)>> cb(
            static_cast<std::function<void(nlohmann::json)>*>(data));
        // No error is asked for: a failed read gives a null list, and `done` still gets an empty
        // array.
        GList* list = webkit_cookie_manager_get_all_cookies_finish(WEBKIT_COOKIE_MANAGER(source),
                                                                   result, nullptr);
        nlohmann::json out = nlohmann::json::array();
        for (GList* l = list; l; l = l->next)
          out.push_back(toJson(static_cast<SoupCookie*>(l->data)));
        // Frees the nodes and the cookies in them, whose fields have been copied into `out` by
        // now.
        g_list_free_full(list, reinterpret_cast<GDestroyNotify>(soup_cookie_free));
        (*cb)(std::move(out));
      },
      callback);
}

void restoreCookies(const nlohmann::json& cookies, std::function<void()> done) {
  GList* list = nullptr;
  if (cookies.is_array())
    for (const nlohmann::json& j : cookies)
      if (SoupCookie* c = fromJson(j)) list = g_list_prepend(list, c);
  auto* callback = new std::function<void()>(std::move(done));
  webkit_cookie_manager_replace_cookies(
      cookieManager(), list, nullptr,
      [](GObject* source, GAsyncResult* result, gpointer data) {
        std::unique_ptr<std::function<void()>> cb(static_cast<std::function<void()>*>(data));
        // The outcome is ignored so that `done` runs after a failure too; a caller holding work
        // back until then is not left waiting.
        webkit_cookie_manager_replace_cookies_finish(WEBKIT_COOKIE_MANAGER(source), result,
                                                     nullptr);
        (*cb)();
      },
      callback);
  // The request does not take over the list, so it is freed here without waiting for the callback.
  g_list_free_full(list, reinterpret_cast<GDestroyNotify>(soup_cookie_free));
}

}  // namespace vomp::platform
