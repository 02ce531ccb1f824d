#include "app/game/views/components/LobbySeatBlocks.h"

#include "app/utils/Assets.h"
#include "app/utils/CurrencyFormatterEx.h"
#include "ui/ImageLoader.h"
#include "ui/Label.h"
#include "ui/LinearLayout.h"
#include "ui/MainTheme.h"

namespace vomp::app {

namespace {

// A seated player in a lobby picture: name and balance on the seat background, 54 x 72.
class LobbySeat : public ui::LayoutGroup {
 public:
  static std::shared_ptr<LobbySeat> create() {
    auto s = std::shared_ptr<LobbySeat>(new LobbySeat());
    s->build();
    return s;
  }
  void show(const TableViewItem::Seat& seat) {
    uid = seat.uid;
    name->setText(seat.name);
    balance->setText(seat.balance == -1
                         ? std::string()
                         : CurrencyFormatterEx::formatRange(
                               seat.balance, CurrencyFormatterEx::currencySymbol, true));
    level->setText(seat.level ? std::to_string(*seat.level) : std::string());
    level->setVisible(seat.level.has_value());
  }
  std::string uid;
  ui::LabelPtr name, balance, level;

 private:
  LobbySeat() = default;
  void build() {
    setSize(54, 72);
    setTouchable(false);
    setBackgroundSkin(display::Image::create(Assets::getTexture("ginfoblock")));
    auto layout = std::make_shared<ui::VerticalLayout>();
    layout->gap = 1;
    layout->horizontalAlign = ui::HorizontalAlign::Center;
    setLayout(layout);
    name = ui::Label::create();
    name->setStyleName(ui::MainTheme::SIZE_12);
    name->setWidth(52);
    name->setTextAlign(display::HAlign::Center);
    auto avatar = ui::ImageLoader::create(Assets::getTexture("guest"));
    avatar->setSize(54, 36);
    balance = ui::Label::create();
    balance->setStyleName(ui::MainTheme::SIZE_12);
    balance->setWidth(52);
    balance->setTextAlign(display::HAlign::Center);
    level = ui::Label::create();
    level->setStyleName(ui::MainTheme::SIZE_10);
    level->setIncludeInLayout(false);
    level->setPosition(-19, 56);
    level->setVisible(false);
    addChild(name);
    addChild(avatar);
    addChild(balance);
    addChild(level);
  }
};

}  // namespace

TableViewItem::SeatBlocks lobbySeatBlocks() {
  TableViewItem::SeatBlocks b;
  b.create = [] { return LobbySeat::create(); };
  b.show = [](ui::Component& block, const TableViewItem::Seat& seat) {
    if (auto* s = dynamic_cast<LobbySeat*>(&block)) s->show(seat);
  };
  return b;
}

}  // namespace vomp::app
