/*
 * Sits between the lobby's table view and ServiceProxy: control events go out as filter, join and
 * quick-connect calls, and notifications come back as lists to draw. UPDATE_TABLES orders the
 * service's tables and remembers them in shown_ with their records. UPDATE_TABLES_DATA merges live
 * data into the tables and redraws those records in the same order, so it shows nothing until a
 * full refresh has filled shown_. INIT_LOBBY and update_lang refill the pickers, and attached_ is
 * off meanwhile so that control changes send nothing. The rate prompt keeps its state in the
 * service's shared store.
 */
#include "app/game/views/TablesViewMediator.h"

#include <deque>

#include "app/AppServices.h"
#include "app/game/ApplicationFacade.h"
#include "app/game/models/AuthProxy.h"
#include "app/game/models/GamerProxy.h"
#include "app/game/models/L.h"
#include "app/game/models/ServiceProxy.h"
#include "app/game/views/components/TablesListItemRenderer.h"
#include "app/utils/D.h"
#include "app/utils/Utils.h"
#include "display/Stage.h"
#include "net/http/HTTPService.h"
#include "ui/PopUpManager.h"
#include "ui/UiContext.h"
#include "ui/UiEvents.h"

namespace vomp::app {

using core::Value;

namespace {

// An undefined value becomes empty text, so labels and id comparisons need no check of their own.
std::string text(const Value& v) {
  return core::defined(v) ? core::toText(v) : std::string();
}

bool nonZero(const Value& v) {
  const double n = core::toNumber(v);
  // The self-comparison is false only for NaN, so a value that is no number counts as zero here.
  return n == n && n != 0;
}

}  // namespace

TablesViewMediator::TablesViewMediator(mvc::Facade& facade, TablesTablePtr view)
    : Mediator(facade, NAME), view_(std::move(view)) {}

TablesViewMediator::~TablesViewMediator() {
  // The handlers capture a raw this, so they have to be off the view's controls before the
  // mediator is gone.
  onRemove();
}

std::vector<std::string> TablesViewMediator::listNotificationInterests() const {
  return {GamerProxy::UPDATE_TABLES, GamerProxy::UPDATE_TABLES_DATA, GamerProxy::INIT_LOBBY,
          "update_lang"};
}

std::shared_ptr<ServiceProxy> TablesViewMediator::service() const {
  return facade().retrieve<ServiceProxy>(ServiceProxy::NAME);
}

void TablesViewMediator::listen(display::EventDispatcher& target, const std::string& type,
                                std::function<void(display::Event&)> fn) {
  std::weak_ptr<display::EventDispatcher> weak;
  // The weak pointer lets onRemove skip a control that has died, without the mediator keeping it
  // alive. It is taken from the DisplayObject side, so a target must be a display object owned by
  // a shared_ptr for its listener to be found again.
  if (auto* o = dynamic_cast<display::DisplayObject*>(&target)) weak = o->shared_from_this();
  listeners_.emplace_back(weak, type, target.addEventListener(type, std::move(fn)));
}

// Without an account there is no game server to seat the player: instead of a wait that never
// ends, the log-in screen opens at once.
bool TablesViewMediator::sentToLogIn() {
  auto auth = facade().retrieve<AuthProxy>(AuthProxy::NAME);
  // A missing AuthProxy counts as no reason to stop: the caller's action goes on.
  if (!auth || auth->isLoggedInProvider()) return false;
  sendNotification(ApplicationFacade::START_AUTHORIZATION, {}, "checklogin");
  return true;
}

void TablesViewMediator::onRegister() {
  // A second call without onRemove in between does nothing; otherwise each tap would send its
  // request twice.
  if (!view_ || !listeners_.empty()) return;
  auto join = [this](display::Event& e) {
    if (sentToLogIn()) return;
    auto s = service();
    // The id goes out as text whichever type the event carries: 7 and "7" both become "7".
    if (s) s->connectToTable(Value(text(e.data())));
  };
  listen(*view_->tables, TableViewItem::TABLE_SELECT, join);
  listen(*view_->tables2, TablesListItemRenderer::TABLE_SELECT, join);
  listen(*view_, SelectBlock::UPDATE_TABLES_REQUEST, [this](display::Event&) {
    if (sentToLogIn()) return;
    refreshTableDataServer();
  });
  listen(*view_, SelectBlock::QUICK_CONNECT, [this](display::Event&) {
    if (sentToLogIn()) return;
    const Value item = view_->selects->betSelector->selectedItem();
    // "-1" (any stake) goes out as -1; the session sends it as 0.
    const int stake = item.isMap() ? static_cast<int>(core::toInt(item.get("data"))) : -1;
    if (auto s = service()) s->quickConnect(stake);
  });
  // Every filter control asks for the tables while the handler is attached.
  const SelectBlockPtr& f = view_->selects;
  // The raw pointers serve this loop only; listen keeps weak ones.
  for (display::EventDispatcher* control : std::vector<display::EventDispatcher*>{
           f->typeSelector.get(), f->betSelector.get(), f->zeroCheckbox.get(),
           f->fullCheckbox.get(), f->privateCheckbox.get()}) {
    listen(*control, ui::events::CHANGE, [this](display::Event&) {
      // attached_ is read when the event fires, not when the listener is added, which is how
      // setFilters can silence the controls without detaching them.
      if (attached_) refreshTableDataServer();
    });
  }
  attached_ = true;
}

// Can run twice, as it does when the destructor follows a normal removal: the second pass finds no
// listeners. Clearing the list is also what lets onRegister attach again.
void TablesViewMediator::onRemove() {
  for (auto& [weak, type, id] : listeners_)
    if (auto t = weak.lock()) t->removeEventListener(type, id);
  listeners_.clear();
  attached_ = false;
}

void TablesViewMediator::refreshTableDataServer() {
  if (ignoreEvents || !view_) return;
  auto s = service();
  if (!s) return;
  const SelectBlockPtr& f = view_->selects;
  const Value type = f->typeSelector->selectedItem();
  const Value stake = f->betSelector->selectedItem();
  TableFilter& filter = s->tableFilterParams;
  // The field names do not match the choices at first sight: setFilters puts seat counts into
  // typeSelector and stakes into betSelector, so type carries the seats and count_type the stake.
  // With nothing selected both fall back to "-1", the data of the "any" item.
  filter.type = type.isMap() ? type.get("data") : Value("-1");
  filter.count_type = stake.isMap() ? stake.get("data") : Value("-1");
  filter.show_full = f->fullCheckbox->isSelected();
  filter.show_empty = f->zeroCheckbox->isSelected();
  filter.show_private = f->privateCheckbox->isSelected();
  // Without an account there is no gateway to ask: the request would raise a loading overlay
  // that no answer ever lowers. The filter is kept for the first list after the log-in.
  auto auth = facade().retrieve<AuthProxy>(AuthProxy::NAME);
  if (auth && !auth->isLoggedInProvider()) return;
  s->getTables();
}

// Each distinct stake and seat count is listed once, in the order of its first enabled kind, which
// also supplies data1. Enabled kinds 50/4, 50/6 and 100/4 (stake/seats) give the stakes any, 50,
// 100 and the seats any, 4, 6. The labels are read from L at this moment, so a language change
// needs a new call.
std::pair<Value, Value> TablesViewMediator::pickerItems(const std::vector<TableType>& types) {
  Value stakes =
      Value::list({Value::object({{"label", L::s("lany1")}, {"data", "-1"}, {"data1", -1}})});
  Value seats =
      Value::list({Value::object({{"label", L::s("lany2")}, {"data", "-1"}, {"data1", -1}})});
  auto listed = [](const Value& list, const std::string& value) {
    for (std::size_t i = 0; i < list.size(); ++i)
      if (text(list.at(i).get("data")) == value) return true;
    return false;
  };
  for (const TableType& t : types) {
    if (!t.enabled) continue;
    const std::string stake = text(t.stavka), count = text(t.gcount);
    if (!listed(stakes, stake))
      stakes.push(Value::object({{"label", stake}, {"data", stake}, {"data1", t.type}}));
    if (!listed(seats, count))
      seats.push(Value::object({{"label", count}, {"data", count}, {"data1", t.type}}));
  }
  return {stakes, seats};
}

void TablesViewMediator::selectStored(ui::PickerList& picker, const Value& value) {
  // The picker shows what the filter will send: the item of the stored value, else the first.
  const Value items = picker.dataProvider();
  for (std::size_t i = 0; i < items.size(); ++i) {
    // The loose comparison lets a stored value match an item even when one is text and the other a
    // number.
    if (core::looseEquals(items.at(i).get("data"), value)) {
      picker.setSelectedIndex(static_cast<int>(i));
      return;
    }
  }
  // Index -1 stands for no selection, since an empty picker has no first item.
  picker.setSelectedIndex(items.empty() ? -1 : 0);
}

void TablesViewMediator::setFilters() {
  if (!view_) return;
  auto s = service();
  // Filling a picker can raise CHANGE. With the handlers live, refreshTableDataServer would copy
  // the half-filled pickers into tableFilterParams, and the stored choice would be lost before
  // selectStored reads it.
  attached_ = false;
  // Without the service both pickers still get their "any" item.
  const auto [stakes, seats] = pickerItems(s ? s->currentTablesTypes : std::vector<TableType>{});
  const SelectBlockPtr& f = view_->selects;
  f->betSelector->setDataProvider(stakes);
  f->typeSelector->setDataProvider(seats);
  if (s) {
    selectStored(*f->typeSelector, s->tableFilterParams.type);
    selectStored(*f->betSelector, s->tableFilterParams.count_type);
  }
  attached_ = true;
}

// Two passes, each pushing some tables to the front and so reversing them. Take A 2/4, B 0/4, C
// 4/4, D 1/4 in server order: the first pass gives D C A B. The second moves the partly filled
// ones to the front again, which restores their order, and gives A D C B. Changing one pass alone
// would turn a group around.
TableList TablesViewMediator::displayOrder(const TableList& tables) {
  std::deque<std::shared_ptr<TableEntry>> work, result;
  for (const auto& t : tables) {
    if (nonZero(t->gamersCount))
      work.push_front(t);
    else
      work.push_back(t);
  }
  for (const auto& t : work) {
    // A seat count that is no number makes the comparison false, so such a table is grouped with
    // the full ones.
    const bool partly =
        nonZero(t->gamersCount) && core::toNumber(t->gamersCount) < core::toNumber(t->tcount);
    if (partly)
      result.push_front(t);
    else
      result.push_back(t);
  }
  return TableList(result.begin(), result.end());
}

// Writes into the shared entries themselves, so viewRecord must run after it to pick the texts up.
// Stake 50, pot 120 and 2 of 4 seats give l1 "50/120" and l2 "2/4".
void TablesViewMediator::writeDisplayFields(const TableList& tables) {
  for (const auto& t : tables) {
    t->l1 = text(t->stavka) + "/" + text(t->bank);
    t->l2 = text(t->gamersCount) + "/" + text(t->tcount);
    t->l3 = text(t->minbalance);
    t->label.clear();
  }
}

// Builds a new record on each call; the lock flag becomes 1 or 0 and the uids become a list.
Value TablesViewMediator::viewRecord(const TableEntry& t) {
  Value gamers = Value::list();
  for (const std::string& uid : t.gamers) gamers.push(Value(uid));
  return Value::object({{"gameId", t.gameId},
                        {"stavka", t.stavka},
                        {"bank", t.bank},
                        {"tcount", t.tcount},
                        {"gamersCount", t.gamersCount},
                        {"minbalance", t.minbalance},
                        {"islocked", t.islocked ? 1 : 0},
                        {"gamers", gamers},
                        {"balances", t.balances},
                        {"names", t.names},
                        {"avatars", t.avatars},
                        {"levels", t.levels},
                        {"l1", t.l1},
                        {"l2", t.l2},
                        {"l3", t.l3},
                        {"label", t.label}});
}

void TablesViewMediator::refreshTableData(bool full) {
  auto s = service();
  if (!s || !view_) return;
  if (full) {
    const TableList ordered = displayOrder(s->currentTables);
    writeDisplayFields(ordered);
    // shown_ is rebuilt together with the list, so both hold the same tables in the same order.
    // Its shared pointers keep those entries valid even if the service replaces currentTables
    // before the next full refresh.
    shown_.clear();
    Value list = Value::list();
    for (const auto& t : ordered) {
      Value record = viewRecord(*t);
      shown_.emplace_back(t, record);
      list.push(record);
    }
    view_->updateTable(list);
    return;
  }
  // After live data the shown order stays; each shown record is redrawn from its table.
  writeDisplayFields(s->currentTables);
  Value list = Value::list();
  for (auto& [table, record] : shown_) {
    const Value fresh = viewRecord(*table);
    // The kept record is updated key by key instead of being replaced, so a key that viewRecord
    // does not write stays in it.
    for (const std::string& key : fresh.keys()) record.set(key, fresh.get(key));
    list.push(record);
  }
  view_->updateTableRefresh(list);
}

// The live data is a list of maps from table id to an entry. An entry holds the pot under "bank"
// and, under "gamers", a map from uid to that player's data. Other bodies are ignored.
void TablesViewMediator::mergeLive(const TableList& tables, const Value& live) {
  if (!live.isList()) return;
  for (const auto& t : tables) {
    if (!t->hasGameId()) continue;
    // Table ids are compared by value: the server may key the live data by text or by number.
    const std::string id = text(t->gameId);
    Value entry;
    // The loop ends at the first element that has a map under this id; later elements naming the
    // same table are not looked at.
    for (std::size_t i = 0; i < live.size() && !entry.isMap(); ++i) {
      const Value element = live.at(i);
      if (element.isMap()) entry = element.get(id);
    }
    // A table the live data does not name keeps its former values.
    if (!entry.isMap()) continue;
    const Value gamers = entry.get("gamers");
    // The keys are the seated players, so uids "a" and "b" give a gamersCount of 2. Without a map
    // the table counts as empty.
    const std::vector<std::string> uids =
        gamers.isMap() ? gamers.keys() : std::vector<std::string>{};
    t->gamers = uids;
    if (t->balances.isMap()) {
      for (const std::string& uid : uids) {
        // Only balances already known are updated; a uid that is new to the table gets no entry
        // here.
        if (t->balances.has(uid)) t->balances.set(uid, gamers.get(uid).get("balance"));
      }
    }
    t->bank = entry.get("bank");
    t->gamersCount = Value(static_cast<std::int64_t>(uids.size()));
  }
}

void TablesViewMediator::onLive(const Value& live) {
  auto s = service();
  if (!s) return;
  // Counts each body that arrives while the service exists, including one that mergeLive then
  // ignores.
  ++liveMerges_;
  // The merge has to come first, because the refresh builds its records from the tables.
  mergeLive(s->currentTables, live);
  refreshTableData(false);
}

bool TablesViewMediator::shouldOfferRate(const RateFacts& f) {
  // Any platform name other than exactly "IOS" follows the Android switch.
  const bool offered = f.platform == "IOS" ? f.showrateios : f.showrateiandroid;
  if (!offered || f.pellix) return false;
  // Both sides are days of the month: 14 stored and 14 today means no prompt, while 15 today lets
  // the check go on.
  if (core::looseEquals(f.storedDay, Value(f.today))) return false;
  return !core::truthy(f.rateadded);
}

bool TablesViewMediator::shouldWarnLowBalance(double balance, bool freeAccount, bool adAllowed) {
  return balance <= 100 && adAllowed && freeAccount;
}

void TablesViewMediator::onInitLobby() {
  setFilters();
  offerRate();
  auto gamer = facade().retrieve<GamerProxy>(GamerProxy::NAME);
  auto auth = facade().retrieve<AuthProxy>(AuthProxy::NAME);
  // Without an AuthProxy the account counts as free, which agrees with offerRate, where pellix is
  // then false.
  const bool freeAccount = !auth || auth->isFreeGame();
  if (gamer && shouldWarnLowBalance(gamer->balance(), freeAccount, gamer->isAdAllowed())) {
    sendNotification(ServiceProxy::SHOW_NOTE, Value(), "NO_MONEY");
  }
}

void TablesViewMediator::offerRate() {
  auto s = service();
  auto* app = ApplicationFacade::of(facade());
  AppServices* services = app ? app->services() : nullptr;
  if (!s || !services) return;
  auto auth = facade().retrieve<AuthProxy>(AuthProxy::NAME);
  RateFacts f;
  f.platform = services->runtime.platformName();
  f.showrateios = s->interfaceConfig.showrateios;
  f.showrateiandroid = s->interfaceConfig.showrateiandroid;
  f.pellix = auth && !auth->isFreeGame();
  const Value store = s->getSharedObject();
  f.storedDay = store.get(RATE_DATE_KEY);
  f.rateadded = store.get(RATE_ADDED_KEY);
  f.today = services->scheduler.clock().localDayOfMonth();
  if (!shouldOfferRate(f)) return;
  // The day is stored before the pop-up exists, so later lobby fills today offer nothing, even if
  // this one finds no pop-up layer below.
  s->setSharedValue(RATE_DATE_KEY, Value(f.today));

  ui::UiContext* ctx = view_ ? view_->context() : nullptr;
  if (!ctx || !ctx->popUps) {
    D::warn("TablesViewMediator: no pop-up layer for the rate prompt");
    return;
  }
  const display::Stage* st = view_->stage();
  // Off the stage a width of 480 is assumed, which makes the picture 240 wide.
  rate_ = AlertWithHorizontalImage::create(st ? st->stageWidth() : 480);
  rate_->addEventListener(AlertWithHorizontalImage::RATE_THIS,
                          [this](display::Event&) { onRate(); });
  D::infoch("NOTE", "rate ls39");
  ctx->popUps->addPopUp(rate_, true, true);
}

void TablesViewMediator::onRate() {
  auto s = service();
  auto* app = ApplicationFacade::of(facade());
  AppServices* services = app ? app->services() : nullptr;
  if (!s || !services) return;
  const bool ios = services->runtime.platformName() == "IOS";
  services->runtime.openURL(
      ios ? services->settings.getString(RATE_URL_IOS_SETTING, RATE_URL_IOS_DEFAULT)
          : services->settings.getString(RATE_URL_ANDROID_SETTING, RATE_URL_ANDROID_DEFAULT));
  // Stored before the shop address is checked: the prompt stops for good after a rating, whether
  // or not a server is told.
  s->setSharedValue(RATE_ADDED_KEY, Value(1));
  const std::string shop = s->interfaceConfig.shopServiceURL;
  if (shop.empty()) return;
  auto gamer = facade().retrieve<GamerProxy>(GamerProxy::NAME);
  auto post = std::make_shared<net::http::HTTPService>(services->http, services->scheduler,
                                                       Utils::addHttpToUrlForShopService(shop));
  post->setMethod("POST");
  // Nobody waits for the answer; the request lets itself go when it ends.
  auto keep = std::make_shared<std::shared_ptr<net::http::HTTPService>>(post);
  auto subs = std::make_shared<std::vector<core::Subscription>>();
  // The handlers hold keep, and keep holds the request, so it outlives this method. The release is
  // posted rather than done on the spot, because clearing subs inside a handler could destroy that
  // handler and the request while both are still running.
  auto done = [keep, subs, &scheduler = services->scheduler] {
    scheduler.post([keep, subs] {
      subs->clear();
      keep->reset();
    });
  };
  subs->push_back(post->onResult.connect([done](const net::http::ResultEvent&) { done(); }));
  subs->push_back(post->onFault.connect([done](const net::http::FaultEvent&) { done(); }));
  // Sent only after both handlers are connected, so even an immediate answer or fault releases the
  // request.
  post->send(Value::object({{"rateadd", "1"}, {"uid", gamer ? gamer->gamerUid : std::string()}}));
}

void TablesViewMediator::handleNotification(const mvc::Notification& note) {
  const std::string& name = note.getName();
  if (name == GamerProxy::UPDATE_TABLES) {
    refreshTableData(true);
  } else if (name == GamerProxy::UPDATE_TABLES_DATA) {
    onLive(note.getBody());
  } else if (name == GamerProxy::INIT_LOBBY) {
    onInitLobby();
  } else if (name == "update_lang") {
    // Rebuilds the picker labels in the new language; the stored filter is selected again.
    setFilters();
    if (view_) {
      view_->updateLang();
      // Has to precede the full refresh, which fills the lists again.
      view_->clearCollections();
    }
    refreshTableData(true);
  }
}

}  // namespace vomp::app
