// The world list's storage, SQLite and PostgreSQL alike: the game's ranking, journals kept
// once, copies found, and a schema that only moves forward.

#include <libpq-fe.h>
#include <sqlite3.h>

#include <gtest/gtest.h>

#include <fstream>

#include "server/storage.h"
#include "tests/server/server_process.h"
#include "tests/server/stores.h"

namespace {

using namespace server;

class StorageTest : public test::StoreTest {
protected:
    void SetUp() override
    {
        StoreTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        where = cluster ? Database() : place.database;
        storage = Open();
        ASSERT_TRUE(storage);
    }

    std::unique_ptr<Storage> Open()
    {
        std::string error;
        auto opened = OpenStorage(where, error);
        EXPECT_TRUE(opened) << error;
        return opened;
    }

    // Runs `sql` on the database behind the storage's back.
    void Execute(const std::string& sql)
    {
        if (!cluster) {
            sqlite3* raw = nullptr;
            ASSERT_EQ(sqlite3_open(where.c_str(), &raw), SQLITE_OK);
            EXPECT_EQ(sqlite3_exec(raw, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
            sqlite3_close(raw);
            return;
        }
        PGconn* raw = PQconnectdb(where.c_str());
        PGresult* result = PQexec(raw, sql.c_str());
        EXPECT_EQ(PQresultStatus(result), PGRES_COMMAND_OK) << PQerrorMessage(raw);
        PQclear(result);
        PQfinish(raw);
    }

    // A run of `kills` whose journal and start are told apart by `tag`.
    static NewRun Run(std::uint32_t kills, const std::string& tag)
    {
        return {"journal " + tag, "sha " + tag, "start " + tag, "name " + tag, kills, 10, 5, 300,
                1'700'000'000};
    }

    Entry Add(const NewRun& run, AddOutcome expected = AddOutcome::Added)
    {
        Entry entry;
        EXPECT_EQ(storage->Add(run, entry), expected);
        return entry;
    }

    test::ServerProcess place; // only its folder
    std::string where;
    std::unique_ptr<Storage> storage;
};
KG_ON_BOTH_STORES(StorageTest);

TEST_P(StorageTest, RanksMoreKillsFirstAndTheOlderAmongEquals)
{
    Add(Run(40, "a"));
    Add(Run(50, "b"));
    Add(Run(40, "c"));
    const Entry added = Add(Run(40, "d"));
    EXPECT_EQ(added.rank, 4); // below the two older 40s and the 50
    Add(Run(30, "e"));
    std::vector<std::string> names;
    const auto all = storage->Killers(0, 100);
    ASSERT_TRUE(all);
    for (const Entry& entry : all->entries) names.push_back(entry.name);
    EXPECT_EQ(names, (std::vector<std::string> {"name b", "name a", "name c", "name d", "name e"}));
    const auto page = storage->Killers(2, 2)->entries;
    ASSERT_EQ(page.size(), 2u);
    EXPECT_EQ(page[0].name, "name c");
    EXPECT_EQ(page[0].rank, 3);
    EXPECT_EQ((*storage->Find(page[1].id))->rank, 4);
    EXPECT_TRUE(storage->Killers(5, 100)->entries.empty());
    EXPECT_EQ(storage->Killers(5, 100)->total, 5u);
    EXPECT_EQ(storage->Count(), 5u);
    EXPECT_EQ((*storage->Find(1))->name, "name a");
    const auto none = storage->Find(6);
    ASSERT_TRUE(none); // asked, and found nothing
    EXPECT_FALSE(*none);
}

TEST_P(StorageTest, KeepsEachJournalOnceAndRefusesCopies)
{
    const Entry first = Add(Run(3, "a"));
    EXPECT_EQ(**storage->Journal(first.id), "journal a");
    EXPECT_EQ((*storage->FindJournal("sha a"))->id, first.id);
    EXPECT_EQ(Add(Run(3, "a"), AddOutcome::Present).id, first.id);
    NewRun copy = Run(9, "b");
    copy.start = "start a";
    EXPECT_EQ(Add(copy, AddOutcome::Copy).id, first.id);
    const auto none = storage->FindJournal("sha b");
    ASSERT_TRUE(none);
    EXPECT_FALSE(*none);
    EXPECT_EQ(storage->Count(), 1u);
}

TEST_P(StorageTest, WhatWasAnsweredIsThereAfterReopening)
{
    const Entry added = Add(Run(7, "a"));
    storage.reset();
    storage = Open();
    const auto again = *storage->Find(added.id);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->name, "name a");
    EXPECT_EQ(again->kills, 7u);
    EXPECT_EQ(again->date, 1'700'000'000);
}

TEST_P(StorageTest, NamesAreTextNeverSql)
{
    NewRun run = Run(1, "a");
    run.name = "Robert'); DROP TABLE runs;--";
    const Entry entry = Add(run);
    EXPECT_EQ((*storage->Find(entry.id))->name, run.name);
    EXPECT_EQ(storage->Count(), 1u);
}

TEST_P(StorageTest, ADatabaseOfANewerServerOrNoDatabaseIsRefused)
{
    storage.reset();
    Execute(cluster ? "UPDATE schema_version SET version = 99" : "PRAGMA user_version = 99");
    std::string error;
    EXPECT_FALSE(OpenStorage(where, error));
    EXPECT_NE(error.find("newer server"), std::string::npos) << error;
    test::ServerProcess other;
    std::ofstream(other.database) << std::string(4096, 'x');
    EXPECT_FALSE(OpenStorage(other.database, error));
    EXPECT_FALSE(OpenStorage("host=" + other.folder.string() + " dbname=none", error));
    EXPECT_NE(error.find("No such file"), std::string::npos) << error;
}

TEST(StorageKindTest, PostgresIsChosenByItsConnectionWordsAndFilesStayFiles)
{
    for (const char* postgres : {"postgresql://kg@db.example/world", "postgres:///world",
                                 "host=/run/postgresql dbname=world", " dbname = world"})
        EXPECT_TRUE(IsPostgres(postgres)) << postgres;
    for (const char* file : {"world.sqlite", "/var/lib/kg/world.sqlite", "./a=b.sqlite",
                             "postgres.sqlite", "=x", "Host=x"})
        EXPECT_FALSE(IsPostgres(file)) << file;
    EXPECT_EQ(StorageName("postgresql://kg:secret@db.example/world"),
              "the PostgreSQL database world on db.example");
    EXPECT_EQ(StorageName("w.sqlite"), "the database w.sqlite");
}

} // namespace
