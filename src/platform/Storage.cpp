/*
 * Keeps named stores in memory and mirrors them in one SQLite table with a row per store and key.
 * data() loads a store on first use and keeps it in stores_; callers change that map, and flush()
 * replaces the store's rows with its contents. The destructor flushes what was opened before
 * closing the database. With a null db_ loading gives empty maps and flushing an opened store
 * fails, but the maps keep working.
 */
#include "platform/Storage.h"

#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>

#include "core/Json.h"

namespace vomp::platform {

using core::Value;

namespace {

// Finalizes a prepared statement however the scope ends.
class Statement {
 public:
  Statement(sqlite3* db, const char* sql) {
    if (db) sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr);
  }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  explicit operator bool() const { return stmt_ != nullptr; }
  sqlite3_stmt* get() const { return stmt_; }
  void bind(int index, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite copy the text, so a temporary such as the result of
    // core::toJson() may be bound.
    sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
  }

 private:
  sqlite3_stmt* stmt_ = nullptr;
};

}  // namespace

std::unique_ptr<Storage> Storage::open(const std::string& path, std::string* error) {
  sqlite3* db = nullptr;
  std::string why;
  if (path != ":memory:") {
    std::error_code ec;
    auto dir = std::filesystem::path(path).parent_path();
    // With the error code this overload reports failure without throwing; a directory that could
    // not be made then shows up as a failed open.
    if (!dir.empty()) std::filesystem::create_directories(dir, ec);
  }
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
      SQLITE_OK) {
    // A failed open usually still yields a handle, which holds the message and must be closed.
    why = db ? sqlite3_errmsg(db) : "cannot open database";
    sqlite3_close(db);
    db = nullptr;
  }
  std::unique_ptr<Storage> s(new Storage(db));
  if (db) {
    // Waits up to 2000 ms for another connection's lock before a statement fails as busy.
    sqlite3_busy_timeout(db, 2000);
    s->exec("PRAGMA journal_mode=WAL");
    if (!s->exec("CREATE TABLE IF NOT EXISTS entries (store TEXT NOT NULL, key TEXT NOT NULL, "
                 "value TEXT NOT NULL, PRIMARY KEY (store, key))")) {
      why = s->lastError_;
      sqlite3_close(db);
      // Cleared so the destructor does not close the handle twice.
      s->db_ = nullptr;
    }
  }
  if (!why.empty()) {
    s->lastError_ = why;
    if (error) *error = path + ": " + why;
  }
  return s;
}

std::string Storage::defaultPath() {
  // Built by appending rather than assigning a literal (GCC 12 warns falsely on that at -O3).
  std::string path;
  if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) {
    path.append(x);
  } else if (const char* h = std::getenv("HOME"); h && *h) {
    path.append(h).append("/.local/share");
  } else {
    path.append(".");
  }
  return path.append("/vomp-mobile/vomp.db");
}

Storage::~Storage() {
  flushAll();
  sqlite3_close(db_);
}

bool Storage::exec(const char* sql) {
  if (!db_) return false;
  char* msg = nullptr;
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &msg) != SQLITE_OK) {
    lastError_ = msg ? msg : "sqlite error";
    sqlite3_free(msg);
    return false;
  }
  return true;
}

Value Storage::load(const std::string& name) {
  Value data = Value::map();
  // Ordering by rowid returns the entries in the order flush() inserted them.
  Statement q(db_, "SELECT key, value FROM entries WHERE store = ?1 ORDER BY rowid");
  if (!q) return data;
  q.bind(1, name);
  while (sqlite3_step(q.get()) == SQLITE_ROW) {
    auto col = [&](int i) {
      const unsigned char* t = sqlite3_column_text(q.get(), i);
      return std::string(t ? reinterpret_cast<const char*>(t) : "",
                         static_cast<std::size_t>(sqlite3_column_bytes(q.get(), i)));
    };
    Value v;
    if (core::parseJson(col(1), v)) data.set(col(0), v);  // a damaged entry is dropped, not fatal
  }
  return data;
}

Value Storage::data(std::string_view name) {
  auto it = stores_.find(name);
  if (it == stores_.end()) {
    std::string n(name);
    it = stores_.emplace(n, load(n)).first;
  }
  return it->second;
}

bool Storage::flush(std::string_view name) {
  auto it = stores_.find(name);
  // A store never opened has no changes to save, so this succeeds even without a database.
  if (it == stores_.end()) return true;
  if (!db_) return false;
  // IMMEDIATE takes the write lock now, so a conflict shows before any row is touched.
  if (!exec("BEGIN IMMEDIATE")) return false;
  bool ok = true;
  {
    // Deleting all rows first also drops keys that were removed from the map.
    Statement del(db_, "DELETE FROM entries WHERE store = ?1");
    Statement ins(db_, "INSERT INTO entries (store, key, value) VALUES (?1, ?2, ?3)");
    ok = del && ins;
    if (ok) {
      del.bind(1, it->first);
      ok = sqlite3_step(del.get()) == SQLITE_DONE;
    }
    for (const auto& [k, v] : it->second.entries()) {
      if (!ok) break;
      if (!core::defined(v) && !v.isNull()) continue;  // undefined is not stored, as in JSON
      // A stepped statement must be reset before it can be bound again.
      sqlite3_reset(ins.get());
      ins.bind(1, it->first);
      ins.bind(2, k);
      ins.bind(3, core::toJson(v));
      if (sqlite3_step(ins.get()) != SQLITE_DONE) {
        ok = false;
        break;
      }
    }
    // Read before ROLLBACK runs, which replaces the connection's error.
    if (!ok) lastError_ = sqlite3_errmsg(db_);
  }
  if (!ok) {
    exec("ROLLBACK");
    return false;
  }
  // A failed COMMIT can leave the transaction open, which would make the next BEGIN fail, so it is
  // rolled back.
  return exec("COMMIT") || (exec("ROLLBACK"), false);
}

bool Storage::clear(std::string_view name) {
  // Going through data() puts the store in stores_, so flush() deletes its rows even if it was
  // never opened before.
  Value d = data(name);
  for (const auto& k : d.keys()) d.remove(k);
  return flush(name);
}

bool Storage::flushAll() {
  bool ok = true;
  // flush() stands left of && so the remaining stores are still written after one fails.
  for (const auto& [name, v] : stores_) ok = flush(name) && ok;
  return ok;
}

}  // namespace vomp::platform
