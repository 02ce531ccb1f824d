#pragma once

#include "core/Value.h"
#include "mvc/Command.h"

namespace vomp::app {

// Applies one table-lock record: the closed or open table with its lock buttons and icon, what
// each voter's seat says, the vote questions for the local player, an outsider's entry request,
// and the wait for and the answer to the local player's own entry request.
class EnterGameRequestCommand : public mvc::Command {
 public:
  static constexpr const char* SHOW_TABLECLOSE_REQUEST = "show_tableclose_request";
  static constexpr const char* SHOW_TABLEOPEN_REQUEST = "show_tableopen_request";
  static constexpr const char* SHOW_REQUEST = "show_request";
  static constexpr double kButtonReenableSeconds = 15;
  static constexpr double kEntryWaitSeconds = 40;

  using mvc::Command::Command;
  // The record is the body; the type "public" marks a record every player at the table received,
  // which never answers the local player's own entry request.
  void execute(const mvc::Notification& note) override;
};

}  // namespace vomp::app
