#pragma once

#include <functional>
#include <memory>

#include "app/utils/PendingRequests.h"
#include "core/Value.h"
#include "display/RemoteImageLoader.h"
#include "net/amf/NetConnectionSingleton.h"
#include "platform/DeviceId.h"
#include "platform/HttpClient.h"
#include "platform/ImagePicker.h"
#include "platform/RewardedAds.h"
#include "platform/Runtime.h"
#include "platform/Scheduler.h"
#include "platform/Settings.h"
#include "platform/Share.h"
#include "platform/Sound.h"
#include "platform/Storage.h"
#include "platform/Store.h"
#include "platform/Vibration.h"
#include "platform/WebSocket.h"
#include "platform/WebView.h"

namespace vomp::app {

// The platform the client runs on, handed to the facade once at start-up so that commands, which
// the facade creates with nothing but itself, reach the loop, the network and the stores.
struct AppServices {
  AppServices(platform::Scheduler& scheduler, platform::Runtime& runtime,
              platform::Settings& settings, platform::Storage& storage, platform::HttpClient& http,
              platform::WebSocketFactory& sockets, platform::DeviceId* deviceId = nullptr)
      : scheduler(scheduler),
        runtime(runtime),
        settings(settings),
        storage(storage),
        http(http),
        sockets(sockets),
        deviceId(deviceId),
        connections(http, scheduler, settings),
        pending(scheduler) {}

  platform::Scheduler& scheduler;
  platform::Runtime& runtime;
  platform::Settings& settings;
  platform::Storage& storage;
  platform::HttpClient& http;
  platform::WebSocketFactory& sockets;
  platform::DeviceId* deviceId;
  net::amf::NetConnectionSingleton connections;
  // Pictures from the web (avatars); none in tests that do not need them.
  display::RemoteImageLoader* images = nullptr;
  // Action sounds; none in tests that do not listen for them.
  platform::Sound* sound = nullptr;
  // The vibration motor; none (no vibration) unless the device has one.
  platform::Vibration* vibration = nullptr;
  // The in-app purchase store; none: the device cannot buy.
  platform::Store* store = nullptr;
  // The rewarded-video service; none: no videos.
  platform::RewardedAds* ads = nullptr;
  // The web views of the log-in and account pages; none in tests that do not need them.
  platform::WebViewFactory* webViews = nullptr;
  // The share sheet; none: sharing does nothing.
  platform::Share* share = nullptr;
  // Where avatar pictures come from; none where nothing can be picked.
  platform::ImagePicker* imagePicker = nullptr;

  // Requests that outlive the command that started them (the server list) are kept here until
  // they end or a newer one replaces them.
  std::shared_ptr<void> serverListRequest;
  // Other requests of commands, each until its outcome.
  PendingRequests pending;

  // The root view's log-in flag {ok: config.login.use1}; the root view installs the setter.
  std::function<void(const core::Value&)> setFlagUse1;
};

}  // namespace vomp::app
