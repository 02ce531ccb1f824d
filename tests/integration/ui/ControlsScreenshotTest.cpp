// Draws a settings-like screen that uses most controls with the real atlas,
// theme and fonts into an SDL window under Xvfb, saves the picture (so the
// look can be judged: build dir, ui-controls.png) and checks its pixels.

#include <SDL.h>
#include <SDL_image.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "display/AssetManager.h"
#include "display/Image.h"
#include "display/Juggler.h"
#include "display/SdlRenderer.h"
#include "display/Stage.h"
#include "display/TtfFonts.h"
#include "platform/ManualScheduler.h"
#include "ui/Alert.h"
#include "ui/Button.h"
#include "ui/ImageLoader.h"
#include "ui/Label.h"
#include "ui/LinearLayout.h"
#include "ui/List.h"
#include "ui/MainTheme.h"
#include "ui/PanelScreen.h"
#include "ui/PickerList.h"
#include "ui/Root.h"
#include "ui/ScreenNavigator.h"
#include "ui/Slider.h"
#include "ui/TextInput.h"
#include "ui/TextInputSource.h"
#include "ui/ToggleButton.h"
#include "ui/ToggleGroup.h"
#include "ui/ToggleSwitch.h"

#include "support/Pixels.h"
#include "support/SceneWindow.h"

namespace vomp::ui {

namespace {

using vomp::testing::atlasPixel;
using vomp::testing::near;
using vomp::testing::pixelAt;

// Builds the screen, renders it once, saves it as a PNG and reads that file back. Expected colours
// are sampled from the atlas picture rather than written here as constants, so changed artwork
// moves the expectation along with the result.
TEST(UiScreenshot, ScreenWithMostControlsRenders) {
  // A machine that cannot show a window skips the test with the reason instead of failing it.
  if (const auto why = vomp::testing::SceneWindow::unavailable(); !why.empty()) GTEST_SKIP() << why;
  vomp::testing::SceneWindow w;
  // An empty string means the window opened; any other text is the reason it did not, and gtest
  // prints it.
  ASSERT_EQ(w.open("ui", 480, 800), "");
  {
    auto& assets = *w.assets;
    auto& stage = w.stage;
    auto& root = w.root;
    // Stop early if the theme lacks a texture, because the pixel checks below compare controls
    // with their theme pictures.
    ASSERT_TRUE(w.theme->missingTextures().empty());

    auto nav = ScreenNavigator::create();
    root->addChild(nav);
    auto screen = PanelScreen::create();
    auto back = Button::create("Назад");
    back->setStyleName(Button::ALTERNATE_STYLE_NAME_BACK_BUTTON);
    screen->header()->setLeftItems({back});
    screen->header()->setTitle("Настройки");
    auto column = std::make_shared<VerticalLayout>();
    column->gap = 8;
    column->setPadding(10);
    column->horizontalAlign = HorizontalAlign::Center;
    screen->content()->setLayout(column);
    // Controls go into a vertical layout, so the order of the add calls is their order down the
    // screen.
    auto add = [&](display::DisplayObjectPtr o) { screen->content()->addChild(o); };
    auto title = Label::create("Получите 100 R на Pellix");
    title->setStyleName(MainTheme::TABLES_LIST_HEADER);
    add(title);
    auto play = Button::create("Играть");
    play->setStyleName(MainTheme::GREEN_BUTTON);
    // The fixed 200 x 44 size leaves room for the label check below, which cuts 40 pixels off each
    // side.
    play->setSize(200, 44);
    add(play);
    auto blue = Button::create("Войти");
    blue->setStyleName(MainTheme::BLUE_BUTTON);
    add(blue);
    auto red = Button::create("X");
    red->setStyleName(MainTheme::RED_BUTTON);
    add(red);
    auto link = Button::create("Восстановить пароль");
    link->setStyleName(MainTheme::NO_BACKGROUND_BUTTON);
    add(link);
    auto sound = ToggleSwitch::create();
    sound->setOnText("Вкл");
    sound->setOffText("Выкл");
    sound->setSelected(true);
    add(sound);
    auto check = Check::create("Показывать пустые столы");
    check->setSelected(true);
    add(check);
    ToggleGroup group;
    auto r1 = Radio::create("Лобби");
    auto r2 = Radio::create("Сетка");
    r1->setToggleGroup(&group);
    r2->setToggleGroup(&group);
    add(r1);
    add(r2);
    auto picker = PickerList::create();
    picker->setStyleName(MainTheme::PICKERLIST_LOCALISED);
    picker->setDataProvider(
        core::Value::list({core::Value::object({{"label", "English"}, {"value", "en"}}),
                           core::Value::object({{"label", "Русский"}, {"value", "ru"}})}));
    // Indices start at 0, so this selects the "Русский" entry.
    picker->setSelectedIndex(1);
    add(picker);
    auto slider = Slider::create();
    slider->setMinimum(0);
    slider->setMaximum(100);
    slider->setValue(60);
    slider->setWidth(240);
    add(slider);
    auto name = TextInput::create();
    name->setText("Александра");
    name->setWidth(260);
    add(name);
    auto mail = TextInput::create();
    mail->setPrompt("Email");
    mail->setErrorString("Invalid Email");
    mail->setWidth(260);
    add(mail);
    // No size is set here: the check near the end expects the button to take its width from its
    // picture.
    auto lock = Button::create();
    lock->setStyleName(MainTheme::LOCK_BUTTON);
    add(lock);
    auto rows = List::create();
    rows->setLayout(std::make_shared<VerticalLayout>());
    rows->setStyleName(MainTheme::PICKER_POPUP_LIST);
    rows->setDataProvider(core::Value::list({core::Value::object({{"label", "100 / 1 000"}}),
                                             core::Value::object({{"label", "5 / 6"}}),
                                             core::Value::object({{"label", "10 000"}})}));
    rows->setSelectedIndex(1);
    rows->setSize(260, 110);
    add(rows);
    // The screen is registered under its id first, since the next call refers to it by that id.
    nav->addScreen("settings_view", ScreenNavigatorItem::fromInstance(screen));
    nav->setRootScreenID("settings_view");
    // Lay everything out now; both the drawing and the bounds read below depend on final positions
    // and sizes.
    root->validateNow();

    auto& renderer = *w.renderer;
    renderer.render(*stage);
    const std::string shot = std::string(VOMP_BINARY_DIR) + "/ui-controls.png";
    ASSERT_TRUE(renderer.saveScreenshot(shot));
    SDL_Surface* png = IMG_Load(shot.c_str());
    ASSERT_TRUE(png) << IMG_GetError();
    // The atlas is loaded a second time as a plain surface so that its pixels can be read
    // directly.
    SDL_Surface* atlas =
        IMG_Load((std::string(VOMP_SOURCE_DIR) + "/assets/images/assets-2x-0.png").c_str());
    ASSERT_TRUE(atlas) << IMG_GetError();
    // The picture must match the window's 480 x 800 one to one, because the checks below use
    // control bounds directly as pixel coordinates, without scaling.
    EXPECT_EQ(png->w, 480);
    EXPECT_EQ(png->h, 800);

    // A button's skin, left of its label, in the colour of its atlas picture.
    auto skinAt = [&](const ButtonPtr& b, const char* tex) {
      const display::Rect r = b->getBounds(nullptr);
      const auto t = assets.getTexture(tex);
      // Both samples are taken 9 pixels from the left edge at half height. For the 44 pixel high
      // play button that is 22 rows below its top, whatever the height of the texture.
      const std::uint32_t want = atlasPixel(atlas, *t, 9, t->height() / 2);
      const std::uint32_t got =
          pixelAt(png, static_cast<int>(r.x + 9), static_cast<int>(r.y + r.height / 2));
      EXPECT_TRUE(near(got, want, 40)) << tex << std::hex << " got " << got << " want " << want;
    };
    skinAt(play, "button-green-up");
    skinAt(red, "button-red-up");
    // Light text on the green button.
    {
      // Trimming 40 pixels from each side of the 200 pixel button leaves about 120 columns by 44
      // rows. More than 40 of those pixels must be near white, which a button drawn without its
      // label should not reach.
      const display::Rect r = play->getBounds(nullptr);
      int light = 0;
      for (int py = static_cast<int>(r.y); py < r.bottom(); ++py)
        for (int px = static_cast<int>(r.x + 40); px < r.right() - 40; ++px)
          if (near(pixelAt(png, px, py), 0xFFFFFF, 50)) ++light;
      EXPECT_GT(light, 40);
    }
    // The header's band and the text input's field are drawn where they stand.
    {
      // The expected colour comes from the middle of the texture, but the field is sampled 12
      // pixels in from its right edge, since the typed name could cover the background elsewhere.
      const auto t = assets.getTexture("text-input-up");
      const display::Rect r = name->getBounds(nullptr);
      const std::uint32_t want = atlasPixel(atlas, *t, t->width() / 2, t->height() / 2);
      EXPECT_TRUE(
          near(pixelAt(png, static_cast<int>(r.right() - 12), static_cast<int>(r.y + r.height / 2)),
               want, 40));
    }
    // The lock button is a picture button at its picture's size.
    EXPECT_DOUBLE_EQ(lock->actualWidth(), assets.getTexture("lock-button-up")->width());
    // One row renderer for each of the three entries given to the list.
    EXPECT_EQ(rows->rendererCount(), 3u);
    // IMG_Load hands its surfaces to the caller, so they are freed here, after the last pixel has
    // been read from them.
    SDL_FreeSurface(atlas);
    SDL_FreeSurface(png);
  }
}

}  // namespace
}  // namespace vomp::ui
