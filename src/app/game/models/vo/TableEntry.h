#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/Value.h"

namespace vomp::app {

// One table of the lobby's list. Counts and amounts stay as the server sent them (a number or its
// text), so the lobby shows them unchanged; the maps are keyed by uid as text. The lobby writes
// its display fields and merges live seat and bank data into the same record, so the list holds
// shared records and every view of it sees one table once.
struct TableEntry {
  core::Value gameId;               // table id; undefined when the server sent none
  core::Value stavka;               // stake
  core::Value bank;                 // chips in the bank
  core::Value tcount;               // number of seats
  core::Value gamersCount;          // seated players
  core::Value minbalance;           // balance needed to sit down
  bool islocked = false;            // 1: closed (lock icon)
  std::vector<std::string> gamers;  // uids of the seated players
  core::Value balances = core::Value::map();
  core::Value names = core::Value::map();
  core::Value avatars = core::Value::map();
  core::Value levels = core::Value::map();
  core::Value idents = core::Value::map();  // uid -> network code ":" id in that network
  // Display fields the lobby writes when it orders the list.
  std::string l1, l2, l3, label;
  core::Value raw = core::Value::map();  // the record as sent

  bool hasGameId() const { return core::truthy(gameId); }
  static TableEntry fromValue(const core::Value& record);
};

using TableList = std::vector<std::shared_ptr<TableEntry>>;

// The tables of a "tables" list, in the server's order; elements that are not records are
// skipped, and a list longer than the lobby can show is cut.
TableList tableListFrom(const core::Value& list);

}  // namespace vomp::app
