#pragma once

#include <memory>
#include <string>

#include "platform/Scheduler.h"
#include "ui/Button.h"
#include "ui/ImageLoader.h"
#include "ui/Label.h"
#include "ui/LayoutGroup.h"

namespace vomp::app {

// The account button of the lobby's top bar: the user's picture, name and balance, a small icon
// of the account's network and an alert icon for unread news. Others write into it; it reads
// nothing by itself.
class AvatarHolder : public ui::Button {
 public:
  static std::shared_ptr<AvatarHolder> create() {
    auto a = std::shared_ptr<AvatarHolder>(new AvatarHolder());
    a->build();
    return a;
  }
  ~AvatarHolder() override;

  void setUname(const std::string& name);
  // The caller formats the amount.
  void setBalance(const std::string& text);
  // Address of the picture; only http(s) addresses are fetched, and the same address is not
  // fetched twice.
  void setAvatar(const std::string& url);
  // The texture of the account's network; an unknown code ("" included) keeps the icon.
  void setNetIcon(const std::string& network);
  // The same for the account named `account` (any text that tells accounts apart). The icon of
  // another account goes first, so an account whose code has no icon shows none rather than the
  // icon of the account before it.
  void setAccountNetIcon(const std::string& account, const std::string& network);
  // No icon, and no account it belongs to (the account has ended).
  void clearNetIcon();
  void SetAlertIconVisible(bool flag);
  void setProfileLabel(const std::string& text);

  // The texture name of a network code, "" for a code without an icon.
  static std::string netIconTexture(const std::string& network);

  // What it shows, for the lobby's tests and the shell.
  const ui::LabelPtr& nameLabel() const { return name_; }
  const ui::LabelPtr& balanceLabel() const { return balance_; }
  const ui::LabelPtr& profileLabel() const { return profile_; }
  const ui::ImageLoaderPtr& picture() const { return picture_; }
  const ui::ImageLoaderPtr& netIcon() const { return netIcon_; }
  const ui::ImageLoaderPtr& alertIcon() const { return alertIcon_; }
  const std::string& netIconName() const { return netIconName_; }
  const std::string& avatarUrl() const { return avatarUrl_; }

 protected:
  AvatarHolder() = default;
  void draw() override;

 private:
  void build();

  ui::LayoutGroupPtr row_, pictureColumn_, textColumn_, overlay_;
  ui::LabelPtr name_, balance_, profile_;
  ui::ImageLoaderPtr picture_, netIcon_, alertIcon_;
  std::string netIconName_, netIconAccount_, avatarUrl_;
  platform::CallHandle loading_;
};

using AvatarHolderPtr = std::shared_ptr<AvatarHolder>;

}  // namespace vomp::app
