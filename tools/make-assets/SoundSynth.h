#pragma once

#include <vector>

namespace vomp::makeassets {

constexpr int kSampleRate = 44100;

// Short table effects, synthesised from sines and seeded noise: the same samples every run.
std::vector<float> synthStepChime();      // the local player is to move
std::vector<float> synthVomp();           // a bold rising call
std::vector<float> synthFold();           // a soft falling tone
std::vector<float> synthGame();           // a neutral blip
std::vector<float> synthHelicopter();     // a whirring sweep
std::vector<float> synthCardsToTable();   // cards laid on the felt
std::vector<float> synthCardsToWinner();  // a trick swept away
std::vector<float> synthChips();          // chips clinking
std::vector<float> synthDeal();           // four cards dealt

}  // namespace vomp::makeassets
