/*
 * Drives a change of nickname or picture through the headless client and checks which
 * notifications follow, in which order, and what ends up in the stored data, on the screen and in
 * the requests. A step starts with a notification, then the test plays the other side by answering
 * the scripted picker or the recorded web request; an answer has to come after the step that asks
 * for it. The facade's log of names only grows, so a test notes its length before a step and
 * compares just the part after that mark.
 */
#include <gtest/gtest.h>

#include "ProfileHarness.h"
#include "app/game/controllers/UserSetAvatar.h"
#include "app/game/models/L.h"
#include "core/Json.h"
#include "platform/PictureCodec.h"

namespace {

using vomp::app::ApplicationFacade;
using vomp::app::L;
using vomp::app::UserSetAvatar;
using vomp::app::test::png;
using vomp::app::test::Profile;
using vomp::core::Value;
using Permission = vomp::platform::ImagePicker::Permission;

// The names carry no type, since Profile::since compares only the part before the colon but
// returns the whole entry: "show_note_window" here comes back as "show_note_window:SIMPLE_NOTE".
// Notifications outside this list are ignored by the order checks.
const std::vector<std::string> kEffects = {"show_loading_state", "hide_loading_state",
                                           "update_cabinet", "set_gamer_data", "show_note_window"};

TEST(NicknameChange, StartSuccessAndFailInTheirOrder) {
  Profile p;
  // The id given here is the uid expected in the call to the game server below.
  p.openSession("1001");
  auto v = p.open();
  // Marked after open(), which itself sends update_cabinet and would otherwise show up among the
  // effects.
  std::size_t from = p.facade->names.size();
  p.facade->sendNotification(ApplicationFacade::USER_SET_NICK, Value("Trinity"));
  ASSERT_EQ(p.requestsTo("/avatarupload/setnickname"), 1);
  EXPECT_EQ(p.since(from, kEffects), std::vector<std::string>{"show_loading_state"});

  // The mark moves on, so the next list holds only what the reply causes.
  from = p.facade->names.size();
  p.replyTo("/avatarupload/setnickname", R"({"nickname":"Trinity"})");
  // The screen and the player data are refreshed before the loading state ends, and the note comes
  // last.
  EXPECT_EQ(p.since(from, kEffects),
            (std::vector<std::string>{"update_cabinet", "set_gamer_data", "hide_loading_state",
                                      "show_note_window:SIMPLE_NOTE"}));
  EXPECT_EQ(v->userName()->text(), "Trinity");
  EXPECT_EQ(vomp::core::toText(p.gamer()->userData.get("first_name")), "Trinity");
  // Stops the test here when there is no saved guest, because the next line dereferences it.
  ASSERT_TRUE(p.login()->savedGuestData);
  EXPECT_EQ(p.login()->savedGuestData->name, "Trinity");
  EXPECT_EQ(vomp::core::toText(p.storage->data("guestdata").get("name")), "Trinity");
  // The game server learns the new name too.
  auto told = p.http.remotingCalls("CommonService/SetNickname");
  // Guards the access to told[0] below.
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(vomp::core::toJson(told[0].value), R"([{"uid":"1001","nickname":"Trinity"}])");
  // Marked before the request this time, so the list for the failed change also includes its
  // show_loading_state.
  from = p.facade->names.size();
  p.facade->sendNotification(ApplicationFacade::USER_SET_NICK, Value("Morpheus"));
  // replyTo answers the latest matching request, which is the one for Morpheus and not the one
  // already answered.
  p.replyTo("/avatarupload/setnickname", R"({"error":"Name taken"})");
  EXPECT_EQ(p.since(from, kEffects),
            (std::vector<std::string>{"show_loading_state", "hide_loading_state",
                                      "show_note_window:SIMPLE_NOTE"}));
  EXPECT_EQ(p.topDialog() ? p.topDialog()->message() : "", "Name taken");
  // A refused name changes nothing: the screen keeps Trinity, and the single call to the game
  // server is still the one from the first change.
  EXPECT_EQ(v->userName()->text(), "Trinity");
  EXPECT_EQ(p.http.remotingCalls("CommonService/SetNickname").size(), 1u);
}

struct AvatarCase {
  // Becomes the last part of the test's name, so it has to be unique in the table and made of
  // letters, digits or underscores.
  const char* name;
  bool library, camera;
  Permission libraryState, cameraState;
  // When false, the picker records a permission request but the step ends there: the rows show
  // neither a loading state nor a note.
  bool requestable;
  const char* source;
  int permissionAnswer;  // -1 none, 0 refuse, 1 grant
  std::vector<std::string> asked;
  std::vector<std::string> effects;  // before any picture arrives
  const char* note;                  // "" for none
};

class AvatarStart : public ::testing::TestWithParam<AvatarCase> {};

TEST_P(AvatarStart, FollowsTheDeviceAndItsPermissions) {
  const AvatarCase& c = GetParam();
  Profile p;
  p.picker.library = c.library;
  p.picker.camera = c.camera;
  p.picker.libraryState = c.libraryState;
  p.picker.cameraState = c.cameraState;
  p.picker.requestable = c.requestable;
  const std::size_t from = p.facade->names.size();
  p.facade->sendNotification(ApplicationFacade::USER_SET_AVATAR, Value(c.source));
  // Rows with -1 skip the answer, because no permission question is waiting in them: access is
  // already granted, a fallback goes straight to its source, or asking is impossible.
  if (c.permissionAnswer >= 0) {
    EXPECT_TRUE(p.picker.answerPermission(c.permissionAnswer == 1));
  }
  EXPECT_EQ(p.picker.asked, c.asked);
  EXPECT_EQ(p.since(from, kEffects), c.effects);
  EXPECT_EQ(p.topDialog() ? p.topDialog()->message() : std::string(), c.note);
}

const Permission G = Permission::Granted, U = Permission::Unknown, D = Permission::Denied;
const std::vector<std::string> kLoading = {"show_loading_state"};
const std::vector<std::string> kNote = {"show_note_window:SIMPLE_NOTE"};

// Source "1" asks for the library and "2" for the camera. A source that exists but is not granted
// is requested first, even when its state is Denied. If the wanted source is missing, the other
// one opens without a permission request: with no library and an Unknown camera, "1" records just
// "photo". With neither source the file dialog opens, although both states are Denied.
INSTANTIATE_TEST_SUITE_P(
    Sources, AvatarStart,
    ::testing::Values(
        AvatarCase{"LibraryGranted", true, true, G, G, true, "1", -1, {"browse"}, kLoading, ""},
        AvatarCase{"LibraryAskedAndGranted",
                   true,
                   true,
                   U,
                   G,
                   true,
                   "1",
                   1,
                   {"request-library", "browse"},
                   kLoading,
                   ""},
        AvatarCase{"LibraryRefused",
                   true,
                   true,
                   D,
                   G,
                   true,
                   "1",
                   0,
                   {"request-library"},
                   kNote,
                   UserSetAvatar::NO_LIBRARY_PERMISSION},
        AvatarCase{
            "LibraryUnrequestable", true, true, U, G, false, "1", -1, {"request-library"}, {}, ""},
        AvatarCase{"CameraGranted", true, true, G, G, true, "2", -1, {"photo"}, kLoading, ""},
        AvatarCase{"CameraAskedAndGranted",
                   true,
                   true,
                   G,
                   U,
                   true,
                   "2",
                   1,
                   {"request-camera", "photo"},
                   kLoading,
                   ""},
        AvatarCase{"CameraRefused",
                   true,
                   true,
                   G,
                   D,
                   true,
                   "2",
                   0,
                   {"request-camera"},
                   kNote,
                   UserSetAvatar::NO_CAMERA_PERMISSION},
        AvatarCase{
            "CameraUnrequestable", false, true, U, U, false, "2", -1, {"request-camera"}, {}, ""},
        AvatarCase{"NoLibraryFallsBackToCamera",
                   false,
                   true,
                   U,
                   U,
                   true,
                   "1",
                   -1,
                   {"photo"},
                   kLoading,
                   ""},
        AvatarCase{"NoCameraFallsBackToLibrary",
                   true,
                   false,
                   U,
                   U,
                   true,
                   "2",
                   -1,
                   {"browse"},
                   kLoading,
                   ""},
        AvatarCase{
            "DesktopPicksAFile", false, false, D, D, false, "1", -1, {"file"}, kLoading, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Starts a change from a file on a desktop-like picker.
void startFromFile(Profile& p) {
  // A fresh picker offers neither library nor camera, so source "1" ends in the file dialog.
  p.facade->sendNotification(ApplicationFacade::USER_SET_AVATAR, Value("1"));
  // A fatal assertion returns only from this helper, which is why it returns void; the calling
  // test carries on after it.
  ASSERT_TRUE(p.picker.holding());
}

TEST(AvatarChange, TheFilePickerAsksForPicturesOnly) {
  Profile p;
  startFromFile(p);
  EXPECT_EQ(p.picker.fileDescription, "Images (*.jpg, *.jpeg, *.png)");
  // The filter is separated by semicolons and the readable description by commas, but both name
  // the same three endings.
  EXPECT_EQ(p.picker.fileExtensions, "*.jpg;*.jpeg;*.png");
}

TEST(AvatarChange, EndingsOfThePickingStep) {
  struct Case {
    const char* name;
    bool camera;  // else the library
    int outcome;  // 0 cancel, 1 error, 2 undecodable picture
    const char* note;
  };
  // An error from the library shows the picker's own text, while one from the camera ends as
  // quietly as a cancel. A picture that cannot be decoded gives LOAD_FAILED for both.
  const Case cases[] = {
      {"LibraryCancel", false, 0, ""},
      {"LibraryError", false, 1, "disk on fire"},
      {"LibraryGarbage", false, 2, UserSetAvatar::LOAD_FAILED},
      {"CameraCancel", true, 0, ""},
      {"CameraError", true, 1, ""},
      {"CameraGarbage", true, 2, UserSetAvatar::LOAD_FAILED},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Profile p;
    // Only the source under test exists and it is granted, so the request goes straight to it,
    // with no fallback and no permission question.
    p.picker.library = !c.camera;
    p.picker.camera = c.camera;
    p.picker.libraryState = p.picker.cameraState = Permission::Granted;
    p.facade->sendNotification(ApplicationFacade::USER_SET_AVATAR, Value(c.camera ? "2" : "1"));
    // Marked while the picker is still open, so the earlier show_loading_state is left out and
    // hide_loading_state comes first.
    const std::size_t from = p.facade->names.size();
    if (c.outcome == 0) p.picker.answerCancel();
    if (c.outcome == 1) p.picker.answerError("disk on fire");
    if (c.outcome == 2) p.picker.answerPicture("not a picture");
    std::vector<std::string> want = {"hide_loading_state"};
    // Tests the first character, so an empty note expects no dialog notification.
    if (*c.note) want.push_back("show_note_window:SIMPLE_NOTE");
    EXPECT_EQ(p.since(from, kEffects), want);
    EXPECT_EQ(p.topDialog() ? p.topDialog()->message() : std::string(), c.note);
    // None of these endings may reach the upload.
    EXPECT_EQ(p.requestsTo("/avatarupload/setavatar"), 0);
  }
  // A file that cannot be read or decoded says so; a cancelled file dialog ends quietly.
  for (int outcome : {0, 1, 2}) {
    Profile p;
    startFromFile(p);
    const std::size_t from = p.facade->names.size();
    if (outcome == 0) p.picker.answerCancel();
    if (outcome == 1) p.picker.answerError("unreadable");
    // Only the signature of a GIF with no image behind it, so there is nothing to decode.
    if (outcome == 2) p.picker.answerPicture("GIF89a");
    std::vector<std::string> want = {"hide_loading_state"};
    if (outcome) want.push_back("show_note_window:SIMPLE_NOTE");
    EXPECT_EQ(p.since(from, kEffects), want) << outcome;
    // Unlike the library, the file dialog does not pass on the picker's text: "unreadable" also
    // becomes LOAD_FAILED.
    EXPECT_EQ(p.topDialog() ? p.topDialog()->message() : std::string(),
              outcome ? UserSetAvatar::LOAD_FAILED : "");
  }
}

TEST(AvatarChange, APictureIsUploadedAsAJpegThatTouchesSixFortyByFourEighty) {
  Profile p;
  startFromFile(p);
  const std::size_t from = p.facade->names.size();
  // 320 x 240 has the same 4:3 shape as 640 x 480, so scaling by 2 makes both sides touch the
  // limit at once.
  p.picker.answerPicture(png(320, 240));
  // The upload shows the loading state again without hiding the one from the picking step first.
  EXPECT_EQ(p.since(from, kEffects), std::vector<std::string>{"show_loading_state"});
  ASSERT_EQ(p.requestsTo("/avatarupload/setavatar"), 1);
  const std::string& body = p.http.requests.back().body;
  EXPECT_NE(body.find("avatar.jpg"), std::string::npos);
  // The JPEG lies inside a larger request body, so it is cut out by its markers: FF D8 FF opens it
  // and FF D9 closes it. The end is searched from the back, so an equal byte pair further inside
  // cannot cut the picture short.
  const auto start = body.find("\xFF\xD8\xFF");
  const auto end = body.rfind("\xFF\xD9");
  ASSERT_NE(start, std::string::npos);
  ASSERT_NE(end, std::string::npos);
  // The 2 takes in the end marker itself: with start at 100 and end at 500, the piece is 402 bytes
  // long.
  const auto picture = vomp::platform::decodePicture(body.substr(start, end + 2 - start));
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture.width(), 640);
  EXPECT_EQ(picture.height(), 480);
}

TEST(AvatarChange, SuccessStoresShowsAndTellsTheServerInOrder) {
  Profile p;
  p.openSession("1001");
  auto v = p.open();
  startFromFile(p);
  p.picker.answerPicture(png(32, 24));
  // Marked after the upload has begun, so the list holds only what the server's reply sets off.
  const std::size_t from = p.facade->names.size();
  p.replyTo("/avatarupload/setavatar", R"({"status":1,"avatar_url":"http://127.0.0.1:9/a/1.jpg"})");
  // hide_loading_state comes twice, first before the data is refreshed and again just before the
  // note.
  EXPECT_EQ(p.since(from, kEffects),
            (std::vector<std::string>{"hide_loading_state", "update_cabinet", "set_gamer_data",
                                      "hide_loading_state", "show_note_window:SIMPLE_NOTE"}));
  // From here on the one address from the reply must turn up in the player's data, the saved
  // guest, the screen and the call to the game server.
  EXPECT_EQ(p.gamer()->avatarSrc(), "http://127.0.0.1:9/a/1.jpg");
  EXPECT_EQ(vomp::core::toText(p.gamer()->userData.get("avatar_url")),
            "http://127.0.0.1:9/a/1.jpg");
  ASSERT_TRUE(p.login()->savedGuestData);
  EXPECT_EQ(p.login()->savedGuestData->avatar_url, "http://127.0.0.1:9/a/1.jpg");
  EXPECT_EQ(v->avatar(), "http://127.0.0.1:9/a/1.jpg");
  EXPECT_EQ(p.topDialog() ? p.topDialog()->message() : "", L::s("ls32"));
  auto told = p.http.remotingCalls("CommonService/SetAvatar");
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(vomp::core::toJson(told[0].value),
            R"([{"uid":"1001","avatar_url":"http://127.0.0.1:9/a/1.jpg"}])");
  const std::size_t failFrom = p.facade->names.size();
  // The "fail" type reaches the failure branch directly, without a server reply. It hides the
  // loading state once and shows a note, but refreshes neither the screen nor the player data.
  p.facade->sendNotification(ApplicationFacade::USER_SET_AVATAR, Value("Too big"), "fail");
  EXPECT_EQ(p.since(failFrom, kEffects),
            (std::vector<std::string>{"hide_loading_state", "show_note_window:SIMPLE_NOTE"}));
}

}  // namespace
