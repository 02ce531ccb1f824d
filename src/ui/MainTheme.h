#pragma once

#include <memory>
#include <string>
#include <vector>

#include "display/AssetManager.h"
#include "display/Image.h"
#include "display/TextField.h"
#include "ui/Theme.h"
#include "ui/ThemeTextures.h"

namespace vomp::ui {

// The client's look. Built with the application's assets directory and the
// texture store, whose queued atlas it loads; once loaded it registers every
// style and raises COMPLETE (also when loading failed: the controls then draw
// without pictures and missingTextures() says what is absent).
class MainTheme : public Theme {
 public:
  struct Options {
    // Multiplies font sizes, paddings and minimum sizes.
    double scale = 1;
    std::string fontName;
  };

  // Style names the views set.
  static constexpr const char* GREEN_BUTTON = "green-button";
  static constexpr const char* BLUE_BUTTON = "blue-button";
  static constexpr const char* RED_BUTTON = "red-button";
  static constexpr const char* NO_BACKGROUND_BUTTON = "nobackgroundbutton";
  static constexpr const char* NO_BACKGROUND_BUTTON_SMALL = "nobackgroundbutton_small";
  static constexpr const char* TOP_BAR_SKIN = "top-bar-skin";
  static constexpr const char* LOCK_BUTTON = "lock-button";
  static constexpr const char* UNLOCK_BUTTON = "unlock-button";
  static constexpr const char* LOADING_OVERFLOW = "loading-overflow";
  static constexpr const char* LOADING_OVERFLOW_BODY = "loading-overflow-body";
  static constexpr const char* PICKERLIST_LOCALISED = "pickerlist_localised_style";
  static constexpr const char* TABLES_LIST_HEADER = "tables-list-header-style";
  static constexpr const char* NO_BACKGROUND = "NO_BACKGROUND";
  static constexpr const char* GAMEALERT = "gamealert_style";
  // The answer prompt's buttons, and the table overlay's status, bank and score lines and its
  // check box: bold and one size above the plain texts.
  static constexpr const char* GAMEALERT_BUTTON = "gamealert-button";
  static constexpr const char* GAMER_STATUS = "gamer-status";
  static constexpr const char* GAMER_INFO = "gamer-info";
  static constexpr const char* GAMER_SCORE = "gamer-score";
  static constexpr const char* GAMER_CHECK = "gamer-check";
  static constexpr const char* LABEL_PROFILE_NICK = "label-profile-nick";
  static constexpr const char* SIZE_FOR_PROFILE_LABEL = "size-for-profile-label";
  static constexpr const char* SIZE_9 = "size-9";
  static constexpr const char* SIZE_10 = "size-10";
  static constexpr const char* SIZE_11 = "size-11";
  static constexpr const char* SIZE_12 = "size-12";
  static constexpr const char* SIZE_12_WIN = "size-12-win";
  static constexpr const char* SIZE_SAYCLOUD = "size-saycloud";
  // The list inside a picker's pop-up.
  static constexpr const char* PICKER_POPUP_LIST = "picker-popup-list";

  MainTheme(std::string assetsDir, display::AssetManager& assets, Options options);
  MainTheme(std::string assetsDir, display::AssetManager& assets)
      : MainTheme(std::move(assetsDir), assets, Options{}) {}
  ~MainTheme() override;

  bool isLoaded() const { return loaded_; }
  const display::AssetManager::Result& loadResult() const { return result_; }
  const std::string& assetsDir() const { return assetsDir_; }
  display::TexturePtr backgroundSkinTexture() const override;
  display::TexturePtr texture(const ThemeTexture& t) const;
  // Names of the theme's table that the loaded atlases lack.
  std::vector<std::string> missingTextures() const;

  // A text format of the theme's font at a base size (scaled).
  display::TextFormat format(double size, std::uint32_t color, bool bold = false,
                             display::HAlign align = display::HAlign::Left) const;
  display::ImagePtr image(const ThemeTexture& t) const;

 private:
  void registerStyles();
  void registerButtons();
  void registerToggles();
  void registerTexts();
  void registerContainers();
  std::string assetsDir_;
  display::AssetManager& assets_;
  Options options_;
  bool loaded_ = false;
  display::AssetManager::Result result_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace vomp::ui
