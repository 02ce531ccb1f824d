#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/Value.h"

struct sqlite3;

namespace vomp::platform {

// Named persistent key-value stores, the local shared objects of the client ("AUTH_PROXY",
// "guestdata", "vomp_<network>" ...). A store's data is a live map: change it, then flush() to
// persist it. Values are kept as JSON text in one SQLite database (WAL); store names and keys only
// ever travel as bound parameters. A flush is one transaction, so a store is written whole or not
// at all; a failed flush keeps the changes in memory and the next flush tries again.
class Storage {
 public:
  // Opens or creates the database at `path` (":memory:" for a private in-memory one). When the file
  // cannot be opened the storage still works in memory, and `error` says why.
  static std::unique_ptr<Storage> open(const std::string& path, std::string* error = nullptr);
  // $XDG_DATA_HOME/vomp-mobile/vomp.db (~/.local/share/... when XDG_DATA_HOME is unset).
  static std::string defaultPath();

  ~Storage();
  Storage(const Storage&) = delete;
  Storage& operator=(const Storage&) = delete;

  // The store's live map, read from the database on first use (an empty map for a new store).
  core::Value data(std::string_view name);
  bool flush(std::string_view name);
  // Empties the store and persists that at once.
  bool clear(std::string_view name);
  // Flushes every store opened so far.
  bool flushAll();
  bool persistent() const { return db_ != nullptr; }
  const std::string& lastError() const { return lastError_; }

 private:
  explicit Storage(sqlite3* db) : db_(db) {}
  core::Value load(const std::string& name);
  bool exec(const char* sql);

  sqlite3* db_ = nullptr;
  std::map<std::string, core::Value, std::less<>> stores_;
  std::string lastError_;
};

}  // namespace vomp::platform
