/*
 * Carries an avatar change through three separate notifications, told apart by the note's type.
 * The untyped one runs from start to a picker call, whose picture goes through send to TambloProxy
 * as an upload; the success and fail notes close the change later. The loading state goes up
 * before the picker opens and stays up during the upload, so each way out has to hide it.
 * Permission and picker callbacks hold the facade, and in part the picker, by reference, so both
 * must outlive a pending request.
 */
#include "app/game/controllers/UserSetAvatar.h"

#include <functional>

#include "app/AppServices.h"
#include "app/game/ApplicationFacade.h"
#include "app/game/controllers/ProfileChange.h"
#include "app/game/models/GamerProxy.h"
#include "app/game/models/LangProxy.h"
#include "app/game/models/ServiceProxy.h"
#include "app/game/models/TambloProxy.h"
#include "app/game/models/vo/GuestData.h"
#include "app/utils/AvatarPicture.h"
#include "app/utils/D.h"
#include "mvc/Facade.h"

namespace vomp::app {

using core::Value;
using platform::ImagePicker;
using Result = ImagePicker::Result;

namespace {

void showLoading(mvc::Facade& f) {
  f.sendNotification(ServiceProxy::SHOW_LOADING_STATE);
}
void hideLoading(mvc::Facade& f) {
  f.sendNotification(ServiceProxy::HIDE_LOADING_STATE);
}

// The chosen picture, whole, becomes the upload; a picture that does not decode stops here.
void send(mvc::Facade& f, const std::string& bytes) {
  const auto jpeg = AvatarPicture::encode(bytes);
  if (!jpeg) {
    hideLoading(f);
    profile::showNote(f, UserSetAvatar::LOAD_FAILED);
    return;
  }
  showLoading(f);
  auto tamblo = f.retrieve<TambloProxy>(TambloProxy::NAME);
  // Without the proxy no upload starts, so no later success or fail note would lift the loading
  // state; it is lifted here.
  if (!tamblo) {
    hideLoading(f);
    return;
  }
  // The loading state is left showing on return; the success or fail branch of execute takes it
  // down.
  tamblo->setAvatar(AvatarPicture::FILE_NAME, core::Bytes(jpeg->begin(), jpeg->end()));
}

// A picture passes to send with the wait still showing. A result that is neither a picture nor an
// error ends the wait silently.
void browse(mvc::Facade& f, ImagePicker& picker) {
  showLoading(f);
  picker.browseLibrary([&f](const Result& r) {
    if (r.kind == Result::Kind::Picture) return send(f, r.bytes);
    hideLoading(f);
    if (r.kind == Result::Kind::Error) profile::showNote(f, r.error);
  });
}

void photo(mvc::Facade& f, ImagePicker& picker) {
  showLoading(f);
  // A camera that fails ends the wait without a note.
  picker.takePhoto([&f](const Result& r) {
    if (r.kind == Result::Kind::Picture) return send(f, r.bytes);
    hideLoading(f);
  });
}

void file(mvc::Facade& f, ImagePicker& picker) {
  showLoading(f);
  picker.pickFile(UserSetAvatar::FILE_DESCRIPTION, UserSetAvatar::FILE_EXTENSIONS,
                  [&f](const Result& r) {
                    if (r.kind == Result::Kind::Picture) return send(f, r.bytes);
                    hideLoading(f);
                    // The user sees the fixed text here, not the picker's own error as in browse.
                    if (r.kind == Result::Kind::Error)
                      profile::showNote(f, UserSetAvatar::LOAD_FAILED);
                  });
}

// Runs `then` once the permission is there: at once when already granted, else after asking;
// a refusal shows `refused`, a request that cannot be made does nothing.
void withPermission(mvc::Facade& f, ImagePicker::Permission state,
                    const std::function<bool(std::function<void(bool)>)>& request,
                    const char* refused, std::function<void()> then) {
  if (state == ImagePicker::Permission::Granted) return then();
  // The callback takes its own copy of `then`, because the answer may come after this function has
  // returned. `refused` is kept as a bare pointer, so it must point to text that lives on, as the
  // class constants do.
  const bool asked = request([&f, refused, then](bool granted) {
    if (granted) return then();
    profile::showNote(f, refused);
  });
  if (!asked) D::warn("avatar: the permission cannot be requested");
}

// The requested source wins if the device has it; otherwise the order is library, camera, file.
// For example, "2" on a device with a library but no camera skips both branches and ends in
// browse.
void start(mvc::Facade& f, ImagePicker& picker, const std::string& source) {
  if (source == "1" && picker.canBrowseLibrary()) {
    withPermission(
        f, picker.libraryPermission(),
        [&picker](std::function<void(bool)> cb) {
          return picker.requestLibraryPermission(std::move(cb));
        },
        UserSetAvatar::NO_LIBRARY_PERMISSION, [&f, &picker] { browse(f, picker); });
    return;
  }
  if (source == "2" && picker.canUseCamera()) {
    withPermission(
        f, picker.cameraPermission(),
        [&picker](std::function<void(bool)> cb) {
          return picker.requestCameraPermission(std::move(cb));
        },
        UserSetAvatar::NO_CAMERA_PERMISSION, [&f, &picker] { photo(f, picker); });
    return;
  }
  if (picker.canBrowseLibrary()) return browse(f, picker);
  if (picker.canUseCamera()) return photo(f, picker);
  file(f, picker);
}

}  // namespace

void UserSetAvatar::execute(const mvc::Notification& note) {
  const std::string type = note.getType();
  const std::string text = core::toText(note.getBody());
  mvc::Facade& f = facade();
  // An untyped note is the user's request, and its body names the source rather than an address.
  if (type.empty()) {
    auto* app = ApplicationFacade::of(f);
    AppServices* services = app ? app->services() : nullptr;
    if (!services || !services->imagePicker) {
      D::warn("avatar: no picture source on this device");
      return;
    }
    start(f, *services->imagePicker, text);
    return;
  }
  if (type == "success") {
    auto service = f.retrieve<ServiceProxy>(ServiceProxy::NAME);
    hideLoading(f);
    if (service) service->setAvatar(text);
    profile::updateGuest(
        f, [](GuestData& g, const std::string& v) { g.avatar_url = v; }, text);
    if (auto gamer = f.retrieve<GamerProxy>(GamerProxy::NAME)) {
      // set needs a map to write into, and the user data may not have been filled yet.
      if (!gamer->userData.isMap()) gamer->userData = Value::map();
      gamer->userData.set("avatar_url", text);
      gamer->setAvatarSrc(text);
    }
    // Sent once the guest record and the gamer data hold the new address, so listeners that read
    // them find it. Without a ServiceProxy the cabinet note carries an empty value.
    sendNotification(ServiceProxy::UPDATE_CABINET, service ? service->cabinet_data : Value());
    sendNotification(GamerProxy::SET_GAMER_DATA);
    hideLoading(f);
    profile::showNote(f, LangProxy::getString("ls32"));
    return;
  }
  if (type == "fail") {
    hideLoading(f);
    profile::showNote(f, text);
  }
}

}  // namespace vomp::app
