/*
 * Lists what the asset generator makes: each row pairs a name with a size or a sound function and
 * the code that produces it. Building the tables draws and synthesizes nothing; the functions are
 * stored and run when a caller invokes them with a canvas and fonts, or asks for samples. Because
 * they outlive the call that builds the table, the lambdas hold their own copies of what they
 * need. The names are lookup keys, so changing one here means changing it wherever it is looked
 * up.
 */
#include "AssetTable.h"

#include "CardArt.h"
#include "IconArt.h"
#include "Palette.h"
#include "SkinArt.h"
#include "SoundSynth.h"
#include "SplashArt.h"
#include "TableArt.h"

namespace vomp::makeassets {

// Sizes are logical (1x) units; the atlases hold them at 2x and 3x. Nine-slice borders of
// the skins, as (left, top, right, bottom) in logical units, are in the comments.
std::vector<TextureSpec> textureTable() {
  using F = const Fonts&;
  std::vector<TextureSpec> t;
  // Functions that already take a canvas and fonts are passed as they are; those needing more
  // arguments are wrapped in a lambda that fixes them.
  auto add = [&t](std::string name, int w, int h, std::function<void(Canvas&, F)> draw) {
    t.push_back({std::move(name), w, h, std::move(draw)});
  };

  // Four suits of ranks 2 to 14 give 52 faces, from diamonds_2 to hearts_14. The lambda keeps only
  // the pointer to the suit name, which stays valid because string literals last for the whole
  // program.
  for (const char* suit : {"diamonds", "spades", "clubs", "hearts"})
    for (int rank = 2; rank <= 14; ++rank)
      add(std::string(suit) + "_" + std::to_string(rank), 48, 64,
          [suit, rank](Canvas& c, F f) { drawCardFace(c, f, suit, rank); });
  // Width and height are swapped against the faces: 64 by 48, not 48 by 64.
  add("rubashka", 64, 48, drawCardBack);

  // The table and the things on it.
  add("table", 340, 246, drawTable);
  add("textCloud", 38, 15, drawTextCloud);
  add("alert_back", 40, 40, drawAlertBack);  // nine-slice 10, 10, 5, 5 (or any border >= 5)
  add("kolodainfobox", 40, 18, drawDeckInfoBox);
  add("ginfoblock", 54, 72, drawSeatBlock);
  add("blackcircle", 36, 36, drawBlackCircle);
  // The two backs share one drawing function and differ only in its flag.
  add("backgreen", 56, 74, [](Canvas& c, F f) { drawTimerBack(c, f, false); });
  add("backblue", 56, 74, [](Canvas& c, F f) { drawTimerBack(c, f, true); });
  add("freecloud", 70, 28, drawFreeCloud);
  add("stars5", 200, 40, drawStars);
  // The value is part of the name, from f1000000 down to f1, and is also handed to the drawing
  // function.
  for (long d : {1000000L, 100000L, 10000L, 1000L, 500L, 100L, 50L, 20L, 1L})
    add("f" + std::to_string(d), 32, 32, [d](Canvas& c, F f) { drawChip(c, f, d); });
  // Gives names such as heartsIcon, with a capital and no underscore, unlike the card faces.
  for (const char* suit : {"hearts", "clubs", "spades", "diamonds"})
    add(std::string(suit) + "Icon", 15, 15, [suit](Canvas& c, F f) { drawSuitIcon(c, f, suit); });

  // Badges and icons.
  add("guest", 64, 64, drawGuest);
  add("button_lock_up", 64, 64, drawLockIcon);
  add("alert_icon", 24, 24, drawAlertIcon);
  for (const char* move : {"vomp", "fold", "help", "help5", "help6", "verto", "vomptuz"})
    add(std::string("stat_") + move, 46, 46,
        [move](Canvas& c, F f) { drawStatusIcon(c, f, move); });
  // The suffix is joined without a separator, so the first name is vkicon.
  for (const char* net : {"vk", "ok", "fb", "google", "mailru", "pellix"})
    add(std::string(net) + "icon", 64, 64, [net](Canvas& c, F f) { drawNetworkIcon(c, f, net); });
  // The left string is the texture name and the right one the icon passed to the drawing function;
  // the two need not match, as with shop_pressed and shop.
  const std::pair<const char*, const char*> topBar[] = {
      {"playing-cards-icon", "cards"}, {"group-icon", "group"},          {"shop_pressed", "shop"},
      {"info_pressed", "info"},        {"settings_pressed", "settings"}, {"exit_pressed", "exit"}};
  for (const auto& [name, icon] : topBar)
    add(name, 64, 64, [icon = std::string(icon)](Canvas& c, F f) { drawTopBarIcon(c, f, icon); });

  // Start-up pictures and the screen background (both drawn stretched to the screen).
  add("splash_background", 180, 300, drawSplashBackground);
  add("splash_logo", 320, 160, drawSplashLogo);
  add("background", 120, 200, drawFeltBackground);

  // Control skins.
  const std::pair<const char*, Color> buttons[] = {
      {"green", palette::green}, {"blue", palette::blue}, {"red", palette::red}};
  // Makes an up and a down skin for each colour, six in all, such as button-green-up. Borders of
  // 12 on both sides of 40 leave a centre of 16 units to stretch.
  for (const auto& [name, color] : buttons) {
    // C++17 does not let a lambda capture a structured binding, so the colour is copied to a plain
    // variable first. Capturing by value also matters because the local array is gone once the
    // function returns.
    Color base = color;
    add(std::string("button-") + name + "-up", 40, 40,  // 12, 12, 12, 12
        [base](Canvas& c, F f) { drawButtonSkin(c, f, base, false); });
    add(std::string("button-") + name + "-down", 40, 40,  // 12, 12, 12, 12
        [base](Canvas& c, F f) { drawButtonSkin(c, f, base, true); });
  }
  // Passes the same flag as the down skins, so the disabled look differs from them only in its
  // grey colour.
  add("button-disabled", 40, 40,  // 12, 12, 12, 12
      [](Canvas& c, F f) { drawButtonSkin(c, f, palette::grey, true); });
  add("top-bar-button-up", 48, 48, [](Canvas& c, F f) { drawTopBarButton(c, f, false); });   // 10
  add("top-bar-button-down", 48, 48, [](Canvas& c, F f) { drawTopBarButton(c, f, true); });  // 10
  add("top-bar-background", 16, 48, drawTopBarBackground);  // 0, 0, 0, 0: stretch across
  // The first flag selects the unlock variant and the second the pressed state, so the four rows
  // cover each combination once.
  add("lock-button-up", 48, 48, [](Canvas& c, F f) { drawLockButton(c, f, false, false); });
  add("lock-button-down", 48, 48, [](Canvas& c, F f) { drawLockButton(c, f, false, true); });
  add("unlock-button-up", 48, 48, [](Canvas& c, F f) { drawLockButton(c, f, true, false); });
  add("unlock-button-down", 48, 48, [](Canvas& c, F f) { drawLockButton(c, f, true, true); });
  add("check-up", 28, 28, [](Canvas& c, F f) { drawCheckBox(c, f, false); });
  add("check-selected", 28, 28, [](Canvas& c, F f) { drawCheckBox(c, f, true); });
  add("radio-up", 28, 28, [](Canvas& c, F f) { drawRadio(c, f, false); });
  add("radio-selected", 28, 28, [](Canvas& c, F f) { drawRadio(c, f, true); });
  // Side borders of 16 leave 32 of the 64 units to stretch, so the ends keep their shape at any
  // greater width.
  add("toggle-track-on", 64, 32, [](Canvas& c, F f) { drawToggleTrack(c, f, true); });    // 16, 0
  add("toggle-track-off", 64, 32, [](Canvas& c, F f) { drawToggleTrack(c, f, false); });  // 16, 0
  add("toggle-thumb", 32, 32, drawThumb);
  add("slider-track-min", 32, 10, [](Canvas& c, F f) { drawSliderTrack(c, f, true); });   // 6, 0
  add("slider-track-max", 32, 10, [](Canvas& c, F f) { drawSliderTrack(c, f, false); });  // 6, 0
  // The same drawing as the toggle thumb, at 28 instead of 32 units.
  add("slider-thumb", 28, 28, drawThumb);
  add("picker-button-up", 40, 40, [](Canvas& c, F f) { drawPickerButton(c, f, false); });   // 12
  add("picker-button-down", 40, 40, [](Canvas& c, F f) { drawPickerButton(c, f, true); });  // 12
  add("picker-arrow", 14, 10, drawPickerArrow);
  add("picker-list-background", 32, 32, drawListBackground);                         // 8, 8, 8, 8
  add("list-item-selected", 16, 16, drawListSelection);                              // any
  add("text-input-up", 32, 32, [](Canvas& c, F f) { drawTextInput(c, f, false); });  // 8
  add("text-input-focused", 32, 32, [](Canvas& c, F f) { drawTextInput(c, f, true); });  // 8
  add("header-background", 16, 48, drawHeader);     // 0, 0, 0, 0: stretch across
  // Only the height has borders: 4 above and below leave 16 of the 24 units to stretch.
  add("scroll-bar-thumb", 8, 24, drawScrollThumb);  // 0, 4, 0, 4
  add("modal-backdrop", 8, 8, drawModalBackdrop);   // any
  add("panel-background", 40, 40, drawPanel);       // 12, 12, 12, 12
  add("back-button-up", 48, 32, [](Canvas& c, F f) { drawBackButton(c, f, false); });   // 16, 8, 8
  add("back-button-down", 48, 32, [](Canvas& c, F f) { drawBackButton(c, f, true); });  // 16, 8, 8
  // The flag means left here, while in the speaker rows below it means sound off.
  add("page-left", 32, 32, [](Canvas& c, F f) { drawPageButton(c, f, true); });
  add("page-right", 32, 32, [](Canvas& c, F f) { drawPageButton(c, f, false); });
  add("sound-on", 32, 32, [](Canvas& c, F f) { drawSpeaker(c, f, false); });
  add("sound-off", 32, 32, [](Canvas& c, F f) { drawSpeaker(c, f, true); });
  return t;
}

// Several sounds have a function named differently from their key, such as fishkiSound and
// synthChips; the string is what counts for lookup, so the pairs must stay together.
std::vector<SoundSpec> soundTable() {
  return {
      {"youStepSound", synthStepChime},
      {"gamerVompSound", synthVomp},
      {"gamerFoldSound", synthFold},
      {"gamerGameSound", synthGame},
      {"gamerVertoSound", synthHelicopter},
      {"cardsToTableSound", synthCardsToTable},
      {"cardsToWinnerSound", synthCardsToWinner},
      {"fishkiSound", synthChips},
      {"cardsGetSound", synthDeal},
  };
}

}  // namespace vomp::makeassets
