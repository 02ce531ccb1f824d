#pragma once

#include <memory>

#include "app/game/views/components/GameSimpleButton.h"
#include "ui/Label.h"
#include "ui/LayoutGroup.h"
#include "ui/ToggleButton.h"

namespace vomp::app {

// The player's standing answers at the table. Only the always-continue box is ever shown (the
// player's overlay takes it in); the other boxes stay unticked and unseen, so their answers are
// never given automatically.
class gameOptions : public ui::LayoutGroup {
 public:
  static std::shared_ptr<gameOptions> create() {
    auto v = std::shared_ptr<gameOptions>(new gameOptions());
    v->build();
    return v;
  }

  ui::CheckPtr c1, c2, c3, c4, c5;
  ui::LabelPtr titleLabel, s1Label, s2Label, s3Label;
  GameSimpleButtonPtr exitTemp, resumeTemp;

  bool isAlwaysContinue() const { return c1 && c1->isSelected(); }
  bool isAlwaysVomp() const { return false; }
  bool isAlwaysHelp() const { return false; }
  bool isAlwaysFold() const { return false; }
  bool isAlwaysPyatokShestok() const { return false; }

 protected:
  gameOptions() = default;

 private:
  void build();
};

using gameOptionsPtr = std::shared_ptr<gameOptions>;

}  // namespace vomp::app
