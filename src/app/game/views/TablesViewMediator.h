#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/game/models/vo/TableEntry.h"
#include "app/game/models/vo/TableType.h"
#include "app/game/views/components/AlertWithHorizontalImage.h"
#include "app/game/views/components/TablesTable.h"
#include "core/Value.h"
#include "mvc/Mediator.h"

namespace vomp::app {

class ServiceProxy;

// The controller of the lobby's table browser: the filter column becomes the server's table
// filter and list requests, the table kinds become the two pickers, the list is ordered for
// display and patched with live data, and taps become join requests. Each lobby fill also decides
// on the rate-the-app and low-balance prompts.
class TablesViewMediator : public mvc::Mediator {
 public:
  static constexpr const char* NAME = "TablesViewMediator";
  static constexpr const char* RATE_DATE_KEY = "show_rate_date";
  static constexpr const char* RATE_ADDED_KEY = "rateadded";
  // The app's pages in the stores, opened for rating.
  static constexpr const char* RATE_URL_IOS_SETTING = "rate_url_ios";
  static constexpr const char* RATE_URL_ANDROID_SETTING = "rate_url_android";
  static constexpr const char* RATE_URL_IOS_DEFAULT = "https://apps.apple.com/app/vomper";
  static constexpr const char* RATE_URL_ANDROID_DEFAULT =
      "https://play.google.com/store/apps/details?id=roruzozmobileclient";

  TablesViewMediator(mvc::Facade& facade, TablesTablePtr view);
  ~TablesViewMediator() override;

  const TablesTablePtr& table() const { return view_; }

  std::vector<std::string> listNotificationInterests() const override;
  void handleNotification(const mvc::Notification& note) override;
  void onRegister() override;
  void onRemove() override;

  // The filter request: the controls into the table filter, then the tables list.
  void refreshTableDataServer();
  // Rebuilds both pickers from the table kinds; sends nothing.
  void setFilters();
  // While set, a filter request is not made.
  bool ignoreEvents = false;

  // The display order: partly filled tables in server order, then the full ones (or without a
  // seat count) in reverse server order, then the empty ones in server order.
  static TableList displayOrder(const TableList& tables);
  // Writes l1, l2, l3 and label of each table.
  static void writeDisplayFields(const TableList& tables);
  // Merges the live seat and pot data into the tables (the first element naming a table wins).
  static void mergeLive(const TableList& tables, const core::Value& live);
  // The stake and seat-count picker items, "Any" first.
  static std::pair<core::Value, core::Value> pickerItems(const std::vector<TableType>& types);
  // What the views draw for one table.
  static core::Value viewRecord(const TableEntry& entry);

  struct RateFacts {
    std::string platform;  // "IOS" or another
    bool showrateios = false, showrateiandroid = false;
    bool pellix = false;
    core::Value storedDay;  // "show_rate_date"
    int today = 0;          // day of the month, local time
    core::Value rateadded;
  };
  static bool shouldOfferRate(const RateFacts& facts);
  // The low-balance prompt: a balance of 100 or less on a free account that may see ads.
  static bool shouldWarnLowBalance(double balance, bool freeAccount, bool adAllowed);

  const AlertWithHorizontalImagePtr& ratePopUp() const { return rate_; }
  // How many live refreshes have been merged (for inspection).
  int liveMerges() const { return liveMerges_; }

 private:
  void listen(display::EventDispatcher& target, const std::string& type,
              std::function<void(display::Event&)> fn);
  void refreshTableData(bool full);
  void onInitLobby();
  void offerRate();
  void onRate();
  void onLive(const core::Value& live);
  void selectStored(ui::PickerList& picker, const core::Value& value);
  std::shared_ptr<ServiceProxy> service() const;
  bool sentToLogIn();

  TablesTablePtr view_;
  std::vector<std::tuple<std::weak_ptr<display::EventDispatcher>, std::string,
                         display::EventDispatcher::ListenerId>>
      listeners_;
  bool attached_ = false;
  // The tables shown, with the record each list draws.
  std::vector<std::pair<std::shared_ptr<TableEntry>, core::Value>> shown_;
  AlertWithHorizontalImagePtr rate_;
  int liveMerges_ = 0;
};

}  // namespace vomp::app
