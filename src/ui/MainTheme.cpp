/*
 * Loads the theme's textures and then registers, by component type and style name, the functions
 * that give each component its look. The constructor starts the asset queue; when it is done, the
 * styles are registered and COMPLETE is dispatched, so no style from here exists before that. The
 * style functions look up textures and build formats when they run, through texture(), image() and
 * format(). Many of them hold a plain pointer to the theme, which must therefore live as long as
 * they can be called.
 */
#include "ui/MainTheme.h"

#include <cmath>
#include <numbers>

#include "ui/Alert.h"
#include "ui/Button.h"
#include "ui/Header.h"
#include "ui/Label.h"
#include "ui/List.h"
#include "ui/ListItemRenderer.h"
#include "ui/PickerList.h"
#include "ui/PopUpManager.h"
#include "ui/Root.h"
#include "ui/Slider.h"
#include "ui/TextInput.h"
#include "ui/ToggleButton.h"
#include "ui/ToggleSwitch.h"

namespace vomp::ui {

namespace tt = themetex;

namespace {
// Text colours as 0xRRGGBB, passed to the format calls and the disabled label below.
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kDark = 0x1E2A33;
constexpr std::uint32_t kLink = 0xBFE3FF;
constexpr std::uint32_t kGold = 0xFFD54A;
constexpr std::uint32_t kMuted = 0x8A96A0;
constexpr std::uint32_t kDisabledText = 0xB0B0B0;
}  // namespace

// The asset manager is held by reference and must outlive the theme. The scale is set before
// loading starts, because the style registration reads it.
MainTheme::MainTheme(std::string assetsDir, display::AssetManager& assets, Options options)
    : assetsDir_(std::move(assetsDir)), assets_(assets), options_(std::move(options)) {
  setScale(options_.scale);
  // The queue may finish after the theme is gone. The weak pointer expires with alive_, and the
  // callback then returns before it touches any member.
  std::weak_ptr<bool> alive = alive_;
  assets_.loadQueue([this, alive](const display::AssetManager::Result& r) {
    if (alive.expired()) return;
    // The result and the loaded flag are stored and the styles registered before COMPLETE, so its
    // listeners can use the theme right away.
    result_ = r;
    loaded_ = true;
    registerStyles();
    dispatchEventWith(COMPLETE);
  });
}

MainTheme::~MainTheme() = default;

display::TexturePtr MainTheme::texture(const ThemeTexture& t) const {
  return assets_.getTexture(t.name);
}

display::TexturePtr MainTheme::backgroundSkinTexture() const {
  return texture(tt::kScreenBackground);
}

// Asks the asset manager for each name in kAll, so a call before loading ends also lists textures
// that are still to come.
std::vector<std::string> MainTheme::missingTextures() const {
  std::vector<std::string> out;
  for (const auto& t : tt::kAll)
    if (!assets_.getTexture(t.name)) out.emplace_back(t.name);
  return out;
}

// Sizes are given unscaled and multiplied here: 14 at a scale of 2 becomes 28. Callers must not
// scale them a second time.
display::TextFormat MainTheme::format(double size, std::uint32_t color, bool bold,
                                      display::HAlign align) const {
  display::TextFormat f;
  f.font = options_.fontName;
  f.size = size * scale();
  f.color = color;
  f.bold = bold;
  f.hAlign = align;
  f.vAlign = display::VAlign::Center;
  return f;
}

// Makes a new Image on each call, because a display object can sit under one parent only; the
// texture behind it is shared. A missing texture still yields an Image, just without a picture.
display::ImagePtr MainTheme::image(const ThemeTexture& t) const {
  auto img = display::Image::create(texture(t));
  img->setScale9Grid(t.grid);
  return img;
}

void MainTheme::registerStyles() {
  registerButtons();
  registerToggles();
  registerTexts();
  registerContainers();
}

void MainTheme::registerButtons() {
  // The closures below copy s, so their paddings and minimum sizes keep the scale of the time of
  // registration, while format() reads scale() when a style is applied.
  const double s = scale();
  auto skinned = [this, s](Button& b, const ThemeTexture& up, const ThemeTexture& down) {
    ButtonSkin skin;
    skin.up = texture(up);
    skin.down = texture(down);
    skin.disabled = texture(tt::kButtonDisabled);
    // A selected button looks like a pressed one. The up texture's grid serves every state, so the
    // pictures of one skin must share the same stretchable area.
    skin.selectedUp = texture(down);
    skin.scale9Grid = up.grid;
    b.setSkin(skin);
    b.setLabelFormat(format(14, kWhite, true, display::HAlign::Center));
    b.setDisabledLabelColor(kDisabledText);
    b.setPadding(6 * s, 12 * s, 6 * s, 12 * s);
    b.setMinWidth(44 * s);
    b.setMinHeight(32 * s);
  };
  // Wraps a Button function as a style for any Component. A component that is registered as
  // "Button" but is not one is left as it is. The empty name is the default style.
  auto style = [this](const std::string& name, std::function<void(Button&)> fn) {
    setStyle("Button", name, [fn](Component& c) {
      if (auto* b = dynamic_cast<Button*>(&c)) fn(*b);
    });
  };
  style("", [skinned](Button& b) { skinned(b, tt::kButtonBlueUp, tt::kButtonBlueDown); });
  style(GREEN_BUTTON,
        [skinned](Button& b) { skinned(b, tt::kButtonGreenUp, tt::kButtonGreenDown); });
  style(BLUE_BUTTON, [skinned](Button& b) { skinned(b, tt::kButtonBlueUp, tt::kButtonBlueDown); });
  style(RED_BUTTON, [skinned](Button& b) { skinned(b, tt::kButtonRedUp, tt::kButtonRedDown); });
  style(GAMEALERT_BUTTON, [this, skinned](Button& b) {
    skinned(b, tt::kButtonBlueUp, tt::kButtonBlueDown);
    // Must follow skinned(), which sets the label to size 14; the later call wins.
    b.setLabelFormat(format(15, kWhite, true, display::HAlign::Center));
  });
  // A button that is only text: the empty skin removes any background, and zero minimums let it
  // shrink to its label and padding.
  auto linkLike = [this, s](Button& b, double size) {
    b.setSkin({});
    b.setLabelFormat(format(size, kLink, false, display::HAlign::Center));
    b.setPadding(2 * s);
    b.setMinWidth(0);
    b.setMinHeight(0);
  };
  style(NO_BACKGROUND_BUTTON, [linkLike](Button& b) { linkLike(b, 14); });
  style(NO_BACKGROUND_BUTTON_SMALL, [linkLike](Button& b) { linkLike(b, 11); });
  style(TOP_BAR_SKIN, [this, s](Button& b) {
    ButtonSkin skin;
    skin.up = texture(tt::kTopBarButtonUp);
    skin.down = texture(tt::kTopBarButtonDown);
    // Reuses the pressed texture for the selected state; no disabled texture is set for this skin.
    skin.selectedUp = skin.down;
    skin.scale9Grid = tt::kTopBarButtonUp.grid;
    b.setSkin(skin);
    b.setLabelFormat(format(11, kWhite, true, display::HAlign::Center));
    b.setPadding(4 * s);
    b.setMinWidth(0);
    b.setMinHeight(0);
  });
  auto lock = [this](Button& b, const ThemeTexture& up, const ThemeTexture& down) {
    ButtonSkin skin;
    skin.up = texture(up);
    skin.down = texture(down);
    b.setSkin(skin);
    // The lock picture is the whole button, so any label is emptied and no padding is kept around
    // it.
    b.setLabel({});
    b.setPadding(0);
    b.setMinWidth(0);
    b.setMinHeight(0);
  };
  style(LOCK_BUTTON, [lock](Button& b) { lock(b, tt::kLockUp, tt::kLockDown); });
  style(UNLOCK_BUTTON, [lock](Button& b) { lock(b, tt::kUnlockUp, tt::kUnlockDown); });
  // Page buttons: the picker's arrow turned to point back or forward.
  auto arrow = [this, skinned, s](Button& b, double turn) {
    skinned(b, tt::kButtonBlueUp, tt::kButtonBlueDown);
    auto holder = display::Sprite::create();
    auto img = image(tt::kPickerArrow);
    // The pivot goes to the middle so that the picture turns in place; with the pivot in a corner
    // it would swing out of its box. The holder keeps the turned image apart from the icon's own
    // placing and scaling.
    img->setPivot(img->width() / 2, img->height() / 2);
    img->setRotation(turn);
    holder->addChild(img);
    b.setDefaultIcon(holder);
    b.setIconFitBox(14 * s, 14 * s);
  };
  // The two buttons turn the same picture a quarter in opposite directions, so no separate arrow
  // textures are needed.
  style(Button::ALTERNATE_STYLE_NAME_BACK_BUTTON,
        [arrow](Button& b) { arrow(b, std::numbers::pi / 2); });
  style(Button::ALTERNATE_STYLE_NAME_FORWARD_BUTTON,
        [arrow](Button& b) { arrow(b, -std::numbers::pi / 2); });
}

void MainTheme::registerToggles() {
  const double s = scale();
  // The picture of the box is the icon, not a skin: one image for the plain state and one for the
  // selected state, fitted into a square of 22 scaled units to the left of the label. The skin is
  // emptied so that nothing is drawn behind it.
  auto boxed = [this, s](ToggleButton& t, const ThemeTexture& off, const ThemeTexture& on) {
    t.setSkin({});
    t.setDefaultIcon(image(off));
    t.setSelectedIcon(image(on));
    t.setIconFitBox(22 * s, 22 * s);
    t.setIconPosition(Button::IconPosition::Left);
    t.setGap(6 * s);
    t.setLabelFormat(format(13, kWhite));
    t.setPadding(2 * s);
    t.setMinWidth(0);
    t.setMinHeight(0);
  };
  setStyle("Check", "", [boxed](Component& c) {
    if (auto* t = dynamic_cast<ToggleButton*>(&c)) boxed(*t, tt::kCheckUp, tt::kCheckSelected);
  });
  setStyle("Check", GAMER_CHECK, [this, boxed](Component& c) {
    if (auto* t = dynamic_cast<ToggleButton*>(&c)) {
      boxed(*t, tt::kCheckUp, tt::kCheckSelected);
      // Replaces the format that boxed() has just set, so it has to come second.
      t->setLabelFormat(format(14, kWhite, true));
    }
  });
  setStyle("Radio", "", [boxed](Component& c) {
    if (auto* t = dynamic_cast<ToggleButton*>(&c)) boxed(*t, tt::kRadioUp, tt::kRadioSelected);
  });
  setStyle("ToggleSwitch", "", [this, s](Component& c) {
    auto* t = dynamic_cast<ToggleSwitch*>(&c);
    if (!t) return;
    // Both tracks are stretched with the grid of the "on" texture, so the two pictures must be cut
    // alike. The slider below does the same with its minimum track.
    t->setTrackTextures(texture(tt::kToggleTrackOn), texture(tt::kToggleTrackOff),
                        tt::kToggleTrackOn.grid);
    t->setThumbTexture(texture(tt::kToggleThumb));
    t->setTextFormat(format(12, kWhite, true, display::HAlign::Center));
    t->setMinWidth(80 * s);
    t->setMinHeight(32 * s);
  });
  setStyle("Slider", "", [this, s](Component& c) {
    auto* sl = dynamic_cast<Slider*>(&c);
    if (!sl) return;
    sl->setTrackTextures(texture(tt::kSliderTrackMin), texture(tt::kSliderTrackMax),
                         tt::kSliderTrackMin.grid);
    sl->setThumbTexture(texture(tt::kSliderThumb));
    sl->setMinWidth(120 * s);
  });
  auto picker = [this, s](PickerList& p) {
    ButtonSkin skin;
    skin.up = texture(tt::kPickerButtonUp);
    skin.down = texture(tt::kPickerButtonDown);
    skin.disabled = texture(tt::kButtonDisabled);
    skin.scale9Grid = tt::kPickerButtonUp.grid;
    // The look goes on the picker's inner button, not on the picker itself.
    const ButtonPtr& b = p.button();
    b->setSkin(skin);
    b->setLabelFormat(format(13, kDark, true, display::HAlign::Center));
    b->setDefaultIcon(image(tt::kPickerArrow));
    b->setIconPosition(Button::IconPosition::Right);
    b->setIconFitBox(12 * s, 9 * s);
    b->setPadding(6 * s, 10 * s, 6 * s, 10 * s);
    b->setMinWidth(90 * s);
    b->setMinHeight(32 * s);
    // Gives the popup list the name under which registerContainers() registers its background; the
    // two must stay the same.
    p.list()->setStyleName(PICKER_POPUP_LIST);
  };
  setStyle("PickerList", "", [picker](Component& c) {
    if (auto* p = dynamic_cast<PickerList*>(&c)) picker(*p);
  });
  setStyle("PickerList", PICKERLIST_LOCALISED, [picker](Component& c) {
    if (auto* p = dynamic_cast<PickerList*>(&c)) picker(*p);
  });
  // The up texture is passed a second time as the third state, so only the focused one looks
  // different.
  auto input = [this, s](TextInput& t) {
    t.setBackgroundTextures(texture(tt::kTextInputUp), texture(tt::kTextInputFocused),
                            texture(tt::kTextInputUp), tt::kTextInputUp.grid);
    t.setTextFormat(format(14, kDark));
    t.setPromptFormat(format(14, kMuted));
    t.setErrorFormat(format(11, 0xFF6B6B));
    t.setPadding(6 * s, 8 * s, 6 * s, 8 * s);
    t.setMinWidth(160 * s);
  };
  setStyle("TextInput", "", [input](Component& c) {
    if (auto* t = dynamic_cast<TextInput*>(&c)) input(*t);
  });
}

void MainTheme::registerTexts() {
  // Registers one Label style per call. The values are copied into the closure, as the arguments
  // are gone by the time a style is applied.
  auto label = [this](const std::string& name, double size, std::uint32_t color, bool bold) {
    setStyle("Label", name, [this, size, color, bold](Component& c) {
      if (auto* l = dynamic_cast<Label*>(&c)) l->setTextFormat(format(size, color, bold));
    });
  };
  label("", 14, kWhite, false);
  label(SIZE_9, 9, kWhite, false);
  label(SIZE_10, 10, kWhite, false);
  label(SIZE_11, 11, kWhite, false);
  label(SIZE_12, 12, kWhite, false);
  // Drawn on the white note picture: dark, for contrast.
  label(SIZE_12_WIN, 12, kDark, true);
  label(SIZE_SAYCLOUD, 10, kDark, true);
  label(GAMEALERT, 12, kWhite, false);
  label(GAMER_STATUS, 15, kDark, true);
  label(GAMER_INFO, 15, kWhite, true);
  label(GAMER_SCORE, 14, kWhite, true);
  label(TABLES_LIST_HEADER, 12, 0xE8F1F8, true);
  label(LABEL_PROFILE_NICK, 18, kWhite, true);
  label(SIZE_FOR_PROFILE_LABEL, 10, kWhite, false);
  label(LOADING_OVERFLOW_BODY, 16, kWhite, false);
  // Styles the rows a List makes when it has no factory of its own. Their label is marked
  // setStyledByParent(true) in the renderer's constructor, and this is where it gets its format.
  setStyle("DefaultListItemRenderer", "", [this](Component& c) {
    auto* r = dynamic_cast<DefaultListItemRenderer*>(&c);
    if (!r) return;
    r->setSelectedSkin(texture(tt::kListItemSelected), tt::kListItemSelected.grid);
    r->label()->setTextFormat(format(14, kDark));
    r->setPadding(8 * scale());
  });
}

void MainTheme::registerContainers() {
  const double s = scale();
  setStyle("Root", "", [this](Component& c) {
    auto* r = dynamic_cast<Root*>(&c);
    if (!r) return;
    // The factory runs later, when a backdrop is wanted, and makes a new image each time. Without
    // the texture it returns null rather than an image with no picture.
    r->popUps().setBackdropFactory([this]() -> display::DisplayObjectPtr {
      auto img = image(tt::kModalBackdrop);
      return img->texture() ? img : nullptr;
    });
  });
  setStyle("Header", "", [this, s](Component& c) {
    auto* h = dynamic_cast<Header*>(&c);
    if (!h) return;
    h->setBackgroundSkin(image(tt::kHeaderBackground));
    h->titleLabel()->setTextFormat(format(16, kWhite, true));
    h->setPadding(6 * s);
    h->setGap(6 * s);
  });
  setStyle("List", "", [this](Component& c) {
    if (auto* l = dynamic_cast<List*>(&c)) {
      // Null takes away a background that another style may have set before. The thumb call can be
      // repeated, since the list keeps a single scroll bar and only changes its texture.
      l->setBackgroundSkin(nullptr);
      l->setScrollBarThumb(texture(tt::kScrollBarThumb), tt::kScrollBarThumb.grid);
    }
  });
  setStyle("List", NO_BACKGROUND, [this](Component& c) {
    if (auto* l = dynamic_cast<List*>(&c)) {
      l->setBackgroundSkin(nullptr);
      l->setScrollBarThumb(texture(tt::kScrollBarThumb), tt::kScrollBarThumb.grid);
    }
  });
  setStyle("List", PICKER_POPUP_LIST, [this](Component& c) {
    if (auto* l = dynamic_cast<List*>(&c)) l->setBackgroundSkin(image(tt::kPickerListBackground));
  });
  // Both alert styles share this and differ only in the back picture. An alert may have no header,
  // hence the test; where there is one, its own background is removed so that the alert's back
  // shows through behind the title.
  auto alert = [this, s](Alert& a, const ThemeTexture& back) {
    a.setBackgroundSkin(image(back));
    a.setPadding(14 * s);
    a.setGap(10 * s);
    if (a.header()) {
      a.header()->setBackgroundSkin(nullptr);
      a.header()->titleLabel()->setTextFormat(format(16, kGold, true));
    }
  };
  setStyle("Alert", "", [alert](Component& c) {
    if (auto* a = dynamic_cast<Alert*>(&c)) alert(*a, tt::kPanelBackground);
  });
  setStyle("Alert", LOADING_OVERFLOW, [alert](Component& c) {
    if (auto* a = dynamic_cast<Alert*>(&c)) alert(*a, tt::kAlertBack);
  });
}

}  // namespace vomp::ui
