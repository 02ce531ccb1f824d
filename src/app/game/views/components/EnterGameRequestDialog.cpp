#include "app/game/views/components/EnterGameRequestDialog.h"

namespace vomp::app {

ui::AlertPtr EnterGameRequestDialog::create(const Data& data, std::function<void()> yes,
                                            std::function<void()> no) {
  std::string message = data.name + "\n" + data.level;
  if (!data.balance.empty()) message += "\n" + data.balance;
  return ui::Alert::create(data.title, message,
                           {{data.yesLabel, std::move(yes)}, {data.noLabel, std::move(no)}});
}

}  // namespace vomp::app
