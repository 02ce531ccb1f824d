/*
 * Exercises Storage against a real SQLite file, mostly by writing through one instance and reading
 * through another opened on the same path. data() hands out a named store held in memory, and
 * changes to it reach the file only through flush() or flushAll(). When the file cannot be opened,
 * the instance still works but keeps its data in memory only.
 */
#include "platform/Storage.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>

namespace {

using vomp::core::Value;
using vomp::platform::Storage;

class StorageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name keep test runs that overlap out of each other's directories.
    dir = std::filesystem::temp_directory_path() /
          ("vomp-storage-" + std::to_string(::getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    // Neither directory exists yet, so open() has to create the whole path.
    path = (dir / "sub" / "vomp.db").string();
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  std::filesystem::path dir;
  std::string path;
};

TEST_F(StorageTest, ValuesSurviveClosingAndReopening) {
  {
    std::string err;
    auto s = Storage::open(path, &err);
    ASSERT_TRUE(s->persistent()) << err;
    // d shares its content with the store, so what is set on it is what flush() saves under that
    // name.
    Value d = s->data("AUTH_PROXY");
    d.set("network", "guest");
    d.set("stage", 2);
    d.set("nested", Value::object({{"a", Value::list({1, "x"})}}));
    EXPECT_TRUE(s->flush("AUTH_PROXY"));
  }
  auto s = Storage::open(path);
  Value d = s->data("AUTH_PROXY");
  // Keys come back in the order they were first set, not sorted.
  EXPECT_EQ(d.keys(), (std::vector<std::string>{"network", "stage", "nested"}));
  EXPECT_EQ(d.get("network").asString(), "guest");
  EXPECT_EQ(d.get("stage").asInt(), 2);
  EXPECT_EQ(d.get("nested").get("a").at(1).asString(), "x");
  EXPECT_TRUE(s->data("other").empty());
}

TEST_F(StorageTest, UnflushedWritesAreNotVisibleToANewConnection) {
  auto writer = Storage::open(path);
  writer->data("guestdata").set("id", "g1");
  ASSERT_TRUE(writer->flush("guestdata"));
  // These two changes stay in the writer's memory, so the reader below still finds g1 and no
  // extra.
  writer->data("guestdata").set("id", "g2");
  writer->data("guestdata").set("extra", true);
  {
    auto reader = Storage::open(path);
    EXPECT_EQ(reader->data("guestdata").get("id").asString(), "g1");
    EXPECT_FALSE(reader->data("guestdata").has("extra"));
  }
  // clear() needs no flush: it empties the saved store as well as dropping the pending changes.
  EXPECT_TRUE(writer->clear("guestdata"));
  auto reader = Storage::open(path);
  EXPECT_TRUE(reader->data("guestdata").empty());
}

TEST_F(StorageTest, HostileStoreNamesAndKeysAreJustNames) {
  // The quote would end an SQL string if this text were pasted into a statement, so it is tried
  // both as store name and as key.
  const std::string evil = "x'); DROP TABLE entries; --";
  {
    auto s = Storage::open(path);
    s->data("safe").set("k", 1);
    s->data(evil).set(evil, "v");
    ASSERT_TRUE(s->flushAll());
  }
  auto s = Storage::open(path);
  EXPECT_EQ(s->data("safe").get("k").asInt(), 1);
  EXPECT_EQ(s->data(evil).get(evil).asString(), "v");
  // The name never became a file either.
  int files = 0;
  for (auto& e : std::filesystem::recursive_directory_iterator(dir)) files += e.is_regular_file();
  EXPECT_LE(files, 3);  // the database and its WAL side files
}

TEST_F(StorageTest, UnopenableFileStillWorksInMemoryAndSaysWhy) {
  std::filesystem::create_directories(dir);
  // A directory in the database's place makes the open fail whatever the user's permissions.
  std::filesystem::create_directories(dir / "is-a-dir.db");
  std::string err;
  auto s = Storage::open((dir / "is-a-dir.db").string(), &err);
  EXPECT_FALSE(s->persistent());
  EXPECT_FALSE(err.empty());
  s->data("a").set("k", 1);
  EXPECT_FALSE(s->flush("a"));  // reported, not silently "saved"
  EXPECT_EQ(s->data("a").get("k").asInt(), 1);
}

TEST_F(StorageTest, DamagedEntryIsDroppedNotFatal) {
  {
    auto s = Storage::open(path);
    s->data("st").set("good", 1);
    s->flush("st");
  }
  // Writes the broken row through SQLite directly, once the block above has closed the store,
  // because set() and flush() would store well-formed JSON.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  sqlite3_exec(db, "INSERT INTO entries VALUES ('st', 'bad', '{not json')", nullptr, nullptr,
               nullptr);
  sqlite3_close(db);
  auto s = Storage::open(path);
  // Only the broken key is lost; its neighbour in the same store still loads.
  EXPECT_EQ(s->data("st").get("good").asInt(), 1);
  EXPECT_FALSE(s->data("st").has("bad"));
}

}  // namespace
