#pragma once

namespace vomp::app {

// The vocabulary of play that the table's model, its command and its views share: notification
// names and types, private actions, steps and move codes. A leaf, so that a model can name what it
// sends without depending on the command that routes it; GamerCommand inherits every name.
struct PlayNames {
  // Notification names.
  static constexpr const char* GAMER_ACTION = "gamer_action";
  static constexpr const char* GAME_ACTION = "game_action";
  static constexpr const char* GAMERS_ACTION = "gamers_action";
  static constexpr const char* NEW_CHAT = "new_chat";
  static constexpr const char* NEW_SYSTEM_CHAT = "new_system_chat";
  static constexpr const char* SPLICE_CARDS = "splice_cards";
  static constexpr const char* STARTCARDS_ANIMATION = "startcards_animation";
  static constexpr const char* EXIT_TEMP = "exit_temp";
  static constexpr const char* RESUME_TEMP = "resume_temp";

  // Types of "game_action". IDLE_STEP doubles as the step value of the same text.
  static constexpr const char* NEW_GAME = "new_game";
  static constexpr const char* NEW_GAME_RESET = "new_game_reset";
  static constexpr const char* IDLE_STEP = "idle_step";
  static constexpr const char* STEP_GAMERS = "step_gamers";
  static constexpr const char* SHOW_WINERS = "show_winers";
  static constexpr const char* SHOW_WINERS_FOURT = "show_winers_fourt";
  static constexpr const char* SET_STAR = "set_star";
  static constexpr const char* NEXT_MY_STEPPER = "next_my_stepper";
  static constexpr const char* NEXT_STEPPER = "next_stepper";
  static constexpr const char* STAR_REPEAT = "star_repeat";
  static constexpr const char* SET_TABLEINFO = "set_tableinfo";

  // Types of "gamer_action". The first five double as the private action names of the same text.
  static constexpr const char* SET_CARDS = "set_cards";
  static constexpr const char* SET_NEWGAME_CARDS = "set_newgame_cards";
  static constexpr const char* REPLACE_CARDS = "replace_cards";
  static constexpr const char* SHOW_AVAILABLE_CARDS = "show_available_cards";
  static constexpr const char* VERTOLET_ANSWER = "vertolet_answer";
  static constexpr const char* SET_CARDSSCORE = "set_cardsscore";
  static constexpr const char* ENABLE_REMOVEONECARD_ANSWER = "enable_removeonecard_answer";
  static constexpr const char* ENABLE_CHANGE_ANSWER = "enable_change_answer";
  static constexpr const char* ENABLE_PYATOK_ANSWER = "enable_pyatok_answer";
  static constexpr const char* ENABLE_SHESTOK_ANSWER = "enable_shestok_answer";
  static constexpr const char* ENABLE_VOMPTUZ_ANSWER = "enable_vomptuz_answer";
  static constexpr const char* ENABLE_STEPS_MODE = "enable_steps_node";
  static constexpr const char* ENABLE_FIRST_ANSWER = "enable_first_answer";
  static constexpr const char* ENABLE_VOMP_ANSWER = "enable_vomp_answer";
  static constexpr const char* ENABLE_CONTINUE_ANSWER = "enable_continue_answer";

  // Private action names not listed above.
  static constexpr const char* SET_PYATOK_CARDS = "set_pyatok_cards";
  static constexpr const char* SET_SHESTOK_CARDS = "set_shestok_cards";
  static constexpr const char* SET_VOMPAD_CARDS = "set_vompad_cards";
  static constexpr const char* SET_HELPAD_CARDS = "set_helpad_cards";

  // Variants of the current answer ("additional_step" of a private record).
  static constexpr const char* FIRST_ANSWER_AD = "FIRST_ANSWER_AD";
  static constexpr const char* HELP_AD_VARIANT = "HELP_AD";

  // Step values.
  static constexpr const char* FIRST_ANSWER = "first_answer";
  static constexpr const char* VOMP_STEP = "vomp_step";
  static constexpr const char* CHANGE_STEP = "change_step";
  static constexpr const char* PYATOK_STEP = "pyatok_step";
  static constexpr const char* VOMPTUZ_STEP = "vomptuz_step";
  static constexpr const char* GAME_STEP = "game_step";
  static constexpr const char* CONTINUE_ANSWER = "continue_answer";
  static constexpr const char* VERTOLET_STEP = "vertolet_step";

  // Move codes.
  static constexpr const char* VOMP = "vomp";
  static constexpr const char* VOMP_AD = "vomp_ad";
  static constexpr const char* VOMPAD_END = "vompad_end";
  static constexpr const char* FOLD = "fold";
  static constexpr const char* HELP = "help";
  static constexpr const char* HELP_AD = "help_ad";
  static constexpr const char* HELPAD_END = "helpad_end";
  static constexpr const char* CHANGE = "change";
  static constexpr const char* PYATOK = "pyatok";
  static constexpr const char* PYATOK_END = "pyatok_end";
  static constexpr const char* SHESTOK = "shestok";
  static constexpr const char* SHESTOK_END = "shestok_end";
  static constexpr const char* VERTOLET = "vertolet";
  static constexpr const char* VERTOLET_END = "vertolet_end";
  static constexpr const char* VOMPTUZ = "vomptuz";
  static constexpr const char* VOMPTUZ_END = "vomptuz_end";
  static constexpr const char* GAMER_STEP = "gamer_step";

  // Players who left the table (body: their uid list).
  static constexpr const char* GAMER_EXIT_EVENT = "gamer_exit_event";
};

}  // namespace vomp::app
