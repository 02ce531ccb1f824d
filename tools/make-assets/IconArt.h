#pragma once

#include <string>

#include "Canvas.h"
#include "Fonts.h"

namespace vomp::makeassets {

// Small pictures: suit marks, avatars, move badges, network badges and top-bar icons.
void drawSuitIcon(Canvas& c, const Fonts& fonts, const std::string& suit);
void drawGuest(Canvas& c, const Fonts& fonts);
void drawLockIcon(Canvas& c, const Fonts& fonts);
void drawAlertIcon(Canvas& c, const Fonts& fonts);
// Move badges: "vomp", "fold", "help", "help5", "help6", "verto", "vomptuz".
void drawStatusIcon(Canvas& c, const Fonts& fonts, const std::string& move);
// Network badges: "vk", "ok", "fb", "google", "mailru", "pellix".
void drawNetworkIcon(Canvas& c, const Fonts& fonts, const std::string& network);
// Top-bar icons: "cards", "group", "shop", "info", "settings", "exit".
void drawTopBarIcon(Canvas& c, const Fonts& fonts, const std::string& icon);
// A padlock centred on (cx, cy), `size` tall; open shows the shackle lifted.
void drawPadlock(Canvas& c, float cx, float cy, float size, Color color, bool open);

}  // namespace vomp::makeassets
