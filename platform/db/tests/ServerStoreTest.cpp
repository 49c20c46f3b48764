// The server store: the same order as SQLite, the installation's setting, and
// clear failures when the server cannot be reached or goes away. These tests
// need a server and run under platform/testing/with-scratch-server (CTest's
// platform_db_tests_on_server); elsewhere they are skipped.
#include "DbTestUtil.h"

#include "platform/base/IniFile.h"
#include "platform/db/DbErrors.h"
#include "platform/db/PgConnection.h"
#include "platform/db/ServerSettings.h"
#include "platform/db/Session.h"
#include "platform/db/Store.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>
#include <sys/stat.h>

namespace {

// Checks the server-backed store against the embedded SQLite one, then drives it through refused
// logins and a connection cut in mid-save. The server is described by a settings file whose path
// comes from an environment variable; WriteSetting copies it into a scratch tree with a few values
// changed, InstallationRootFor makes a folder the installation's root for a scope, and OpenError
// turns a failed opening into its text. FillNames and Order write and read the same names on both
// stores, so the two sequences can be compared row by row. The Transactions tests at the end ask
// for no server and use whichever store the directory resolves to.
const char* TestServer()
{
    return std::getenv("DESK_TEST_STORE_SERVER");
}

// GTEST_SKIP returns from the function it stands in, so this belongs at the top of a test body,
// ahead of the helpers that pass TestServer() on unchecked. An unset variable and an empty one
// both skip.
#define NEEDS_SERVER()                                                                                                 \
    if (!TestServer() || !*TestServer())                                                                               \
    GTEST_SKIP() << "needs a server: runs under platform/testing/with-scratch-server"

// The test server's setting, written at the root of a data tree with changes.
void WriteSetting(const ScratchDir& tree, const std::string& host, const std::string& passwordFile)
{
    IniFile given(TestServer());
    IniFile mine(tree.File("tables.server"));
    // An empty host keeps the test server's own; any other text replaces it, which is how a test
    // points the login at a socket folder that does not exist.
    mine.WriteString("server", "host", host.empty() ? given.ReadString("server", "host", "") : host);
    mine.WriteString("server", "database", given.ReadString("server", "database", ""));
    mine.WriteString("server", "user", given.ReadString("server", "user", ""));
    mine.WriteString("server", "password_file", passwordFile);
}

// The tree's folder holds the installation's setting while the object lives.
struct InstallationRootFor {
    // The destructor clears the root even when a failed ASSERT leaves the test early, so the next
    // test does not inherit this tree. It does not bring back an earlier root, so two of these
    // must not be nested.
    explicit InstallationRootFor(const std::string& folder) { SetInstallationRoot(folder); }
    ~InstallationRootFor() { SetInstallationRoot(""); }
};

std::string TestPassword()
{
    IniFile given(TestServer());
    std::string file = given.ReadString("server", "password_file", "");
    std::FILE* f = std::fopen(file.c_str(), "r");
    char line[256] = {0};
    if (f) {
        // After a read error the buffer's content is not defined, so it is made empty again. A
        // file that cannot be opened or read thus gives an empty password, not a crash.
        if (!std::fgets(line, sizeof line, f)) line[0] = 0;
        std::fclose(f);
    }
    // The line end is stripped because callers add their own when they write the password to a new
    // file, and one of them puts text in front of it.
    std::string p = line;
    while (!p.empty() && (p.back() == '\n' || p.back() == '\r')) p.pop_back();
    return p;
}

// An empty result means the store opened. Only EDBEngineError is turned into text; another kind of
// exception passes through and fails the test.
std::string OpenError(const std::string& directory)
{
    try {
        StoreForDirectory(directory);
    } catch (const EDBEngineError& e) {
        return e.what();
    }
    return "";
}

// A few thousand names with every Croatian letter, in both cases, with blanks,
// equal names in other cases and prefixes of one another.
std::vector<std::string> CroatianNames()
{
    // Digraphs appear both as two letters (dž, lj, Nj) and as one code point (Ǆ), and letters from
    // outside the alphabet, blanks, hyphens and digits are mixed in, so the two stores must agree
    // on those as well.
    static const char* parts[] = {"a", "Č", "ć", "dž", "Đ", "e", "lj", "Nj", "o", "š", "Ž", "z", "s", "c",
                                  "d", "ß", "á", "Ä",  "ž", "I", " ",  "-",  "1", "9", "Ǆ", "ω", "Я"};
    constexpr unsigned kParts = sizeof parts / sizeof parts[0];
    std::vector<std::string> names;
    for (unsigned i = 0; i < 3000; ++i) {
        std::string s;
        // Unsigned arithmetic wraps, so every call yields the same names; filling two stores and
        // comparing sizes later depends on that. For i = 0, v is 0 and the length 1; the step
        // below makes v 12345, and (12345 >> 8) % 27 is 21, which picks "-".
        unsigned v = i * 2654435761u;
        int len = 1 + static_cast<int>(v % 5);
        for (int k = 0; k < len; ++k) {
            v = v * 1103515245u + 12345u;
            // The low bits of such a generator repeat after a short cycle, so they are shifted
            // away before the remainder is taken.
            s += parts[(v >> 8) % kParts];
        }
        names.push_back(s);
    }
    names.push_back("");
    // No part above holds a k or a v, so these three spellings are the only names starting with
    // "Kov", and the range test can count exactly three.
    names.push_back("Kovač");
    names.push_back("KOVAČ");
    names.push_back("kovač");
    return names;
}

void FillNames(const std::string& dir)
{
    MakeTable(dir,
              "imena",
              {{"Broj", ftInteger, 0}, {"Ime", ftString, 40}},
              {{"", "Broj", ixPrimary},
               {"ci", "Ime", ixCaseInsensitive},
               {"cs", "Ime", TIndexOptions{}},
               {"ci_desc", "Ime", ixCaseInsensitive | ixDescending}});
    TDatabase db("imena_db", dir);
    db.StartTransaction();
    TTable t;
    OpenTable(t, dir, "imena");
    int n = 0;
    for (const std::string& name : CroatianNames()) {
        t.Append();
        t.FieldByName("Broj")->SetAsInteger(++n);
        // Rows 97, 194 and so on up to 2910 stay null. The fixed names are rows 3001 to 3004,
        // which 97 does not divide, so they are all written, and the order covers both null and
        // empty text.
        if (n % 97 != 0) t.FieldByName("Ime")->SetAsString(name);  // some stay blank (null)
        t.Post();
    }
    db.Commit();
}

// Returns the row numbers, not the names. Names that are equal under an index still have different
// numbers, so a comparison also shows whether both stores break ties alike.
std::vector<std::string> Order(const std::string& dir, const std::string& index, bool backward)
{
    TTable t;
    OpenTable(t, dir, "imena", index);
    std::vector<std::string> out;
    if (backward) {
        // Bof becomes true only when Prior finds nothing before the first row, so that row is
        // still collected.
        for (t.Last(); !t.Bof(); t.Prior()) out.push_back(t.FieldByName("Broj")->AsString());
    } else {
        for (t.First(); !t.Eof(); t.Next()) out.push_back(t.FieldByName("Broj")->AsString());
    }
    return out;
}

TEST(ServerStore, OrdersCroatianTextExactlyAsTheSqliteStore)
{
    NEEDS_SERVER();
    ScratchDir onServer, embedded;
    SetStoreFactory([&](const std::string& d) {
        ServerChoice c;
        // The embedded directory is forced onto SQLite even when a server setting applies to it;
        // otherwise both sides of the comparison would come from the server.
        if (d == embedded.Path() || !FindServerSetting(d, c)) return OpenSqliteStore(d);
        return OpenServerStore(d, c);
    });
    FillNames(onServer.Path());
    FillNames(embedded.Path());
    // Makes sure that the two directories really use different stores before their orders are
    // compared.
    EXPECT_TRUE(DirectoryOnServer(onServer.Path()));
    EXPECT_FALSE(onServer.Exists("tables.sqlite"));
    EXPECT_TRUE(embedded.Exists("tables.sqlite"));
    for (const char* index : {"ci", "cs", "ci_desc"}) {
        for (bool backward : {false, true}) {
            std::vector<std::string> server = Order(onServer.Path(), index, backward);
            // Two lists that are equally short would compare equal, so the size is checked against
            // the names themselves.
            EXPECT_EQ(server.size(), CroatianNames().size());
            EXPECT_EQ(server, Order(embedded.Path(), index, backward)) << index << (backward ? " backward" : "");
        }
    }
    // A range "Kov" .. "Kovž" holds the same rows on both.
    for (const std::string& dir : {onServer.Path(), embedded.Path()}) {
        TTable t;
        OpenTable(t, dir, "imena", "ci");
        t.SetRange({"Kov"}, {"Kovž"});
        EXPECT_EQ(t.RecordCount(), 3) << dir;
    }
    // The factory holds references to this test's locals, so it is removed before they are
    // destroyed.
    SetStoreFactory({});
}

TEST(ServerStore, TheSettingAtTheRootOfADataTreeChoosesTheServerForEveryDirectoryBelow)
{
    NEEDS_SERVER();
    ScratchDir tree;
    tree.MakeDir("data/sistem");
    tree.MakeDir("data/partner1/godina2024");
    tree.Write("data/password", TestPassword() + "\n");
    ::chmod(tree.File("data/password").c_str(), 0600);
    ScratchDir elsewhere;
    // WriteSetting writes at the root of the tree, so the file is then moved into data, beside the
    // password file it names and above the directories it must cover.
    WriteSetting(tree, "", "password");
    ::rename(tree.File("tables.server").c_str(), tree.File("data/tables.server").c_str());
    InstallationRootFor root(tree.File("data"));
    ServerChoice sistem, year;
    ASSERT_TRUE(FindServerSetting(tree.File("data/sistem"), sistem));
    ASSERT_TRUE(FindServerSetting(tree.File("data/partner1/godina2024"), year));
    EXPECT_EQ(sistem.settingsFile, tree.File("data/tables.server"));
    EXPECT_EQ(sistem.schema, "sistem");
    // The schema is the path below the folder that holds the setting, with its separators kept:
    // data/partner1/godina2024 becomes partner1/godina2024.
    EXPECT_EQ(year.schema, "partner1/godina2024");
    MakeTable(tree.File("data/sistem"), "netUser", {{"Broj", ftInteger, 0}});
    EXPECT_FALSE(tree.Exists("data/sistem/tables.sqlite"));
    EXPECT_EQ(StoreForDirectory(tree.File("data/sistem"))->TableNames(), std::vector<std::string>{"netUser"});
    // Two directories are two schemas: the year does not see the system's table.
    EXPECT_TRUE(StoreForDirectory(tree.File("data/partner1/godina2024"))->TableNames().empty());
    // PostgreSQL cuts identifiers at 63 bytes, so a longer path has to be brought down to that
    // length.
    EXPECT_EQ(SchemaNameForPath(std::string(100, 'x')).size(), 63u);
}

TEST(ServerStore, ALoginThatCannotWorkIsRefusedWithItsReasonAndNeverShowsThePassword)
{
    NEEDS_SERVER();
    const std::string password = TestPassword();
    struct Case {
        const char* rule;
        std::string host;
        std::string passwordText;
        mode_t mode;
        const char* expected;
    };
    // Each case spoils one thing and keeps the rest valid. The wrong password contains the right
    // one, so the search for the password further down would also find a message that repeats the
    // wrong one.
    const Case cases[] = {
        {"a password file others may read", "", password, 0644, "readable by its owner only"},
        {"a wrong password", "", "not-" + password, 0600, "Cannot connect to the data server."},
        {"no server at the socket", "/nonexistent-socket-folder", password, 0600, "Cannot connect to the data server."},
    };
    for (const Case& c : cases) {
        ScratchDir tree;
        tree.MakeDir("sistem");
        tree.Write("pass", c.passwordText + "\n");
        ::chmod(tree.File("pass").c_str(), c.mode);
        WriteSetting(tree, c.host, "pass");
        InstallationRootFor root(tree.Path());
        std::string error = OpenError(tree.File("sistem"));
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.rule << ": " << error;
        EXPECT_EQ(error.find(password), std::string::npos) << c.rule;
        // A refused login must not fall back to a local file, which would split the data between
        // two stores.
        EXPECT_FALSE(tree.Exists("sistem/tables.sqlite")) << c.rule;
    }
}

// Ends every other session of this test's server user (the store's connections).
void DropServerSessions()
{
    // Sessions are chosen by application name, and the connection that sends the query leaves
    // itself out by its own process id, so it survives to receive the answer.
    PgLogin login = ReadServerLogin(TestServer());
    PgConnection admin(login);
    admin.Exec("SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE application_name = 'desk' AND pid <> "
               "pg_backend_pid()");
}

TEST(ServerStore, AConnectionLostInTheMiddleOfASaveSavesNothingAndSaysSo)
{
    NEEDS_SERVER();
    ScratchDir dir;
    MakeTable(dir.Path(), "head", {{"Broj", ftInteger, 0}}, {{"", "Broj", ixPrimary}});
    MakeTable(dir.Path(), "item", {{"Broj", ftInteger, 0}, {"Stavka", ftInteger, 0}}, {{"", "Broj;Stavka", ixPrimary}});
    {
        TDatabase db("lost", dir.Path());
        TTable head, item;
        OpenTable(head, "lost", "head");
        OpenTable(item, "lost", "item");
        db.StartTransaction();
        head.AppendRecord({1});
        item.AppendRecord({1, 1});
        DropServerSessions();
        std::string error;
        // The loss may show at the next append or only at the commit, so both stand in the same
        // try.
        try {
            item.AppendRecord({1, 2});
            db.Commit();
        } catch (const EDBEngineError& e) {
            error = e.what();
        }
        EXPECT_NE(error.find("The connection to the data server was lost."), std::string::npos) << error;
        // The failure may already have ended the transaction, so it is rolled back only if still
        // open. Cancel then drops the record that the failed append may have left pending.
        if (db.InTransaction()) db.Rollback();
        item.Cancel();
        head.Close();
        item.Close();
        db.Close();
    }
    // A new connection finds nothing of the save.
    TTable head, item;
    OpenTable(head, dir.Path(), "head");
    OpenTable(item, dir.Path(), "item");
    // Both tables must be empty: the rows sent before the cut belonged to the same transaction as
    // the one that failed.
    EXPECT_EQ(head.RecordCount(), 0);
    EXPECT_EQ(item.RecordCount(), 0);
}

// On every store (also without a server).
TEST(Transactions, APostRefusedInTheMiddleOfASaveChangesNothingAndTheSaveGoesOn)
{
    ScratchDir dir;
    MakeTable(dir.Path(), "head", {{"Broj", ftInteger, 0}, {"Opis", ftString, 20}}, {{"", "Broj", ixPrimary}});
    TDatabase db("refused", dir.Path());
    TTable head;
    OpenTable(head, "refused", "head");
    db.StartTransaction();
    head.AppendRecord({1, "prvi"});
    head.Append();
    head.FieldByName("Broj")->SetAsInteger(1);
    head.FieldByName("Opis")->SetAsString("isti ključ");
    // PostgreSQL refuses further statements in a transaction after an error unless it goes back to
    // a savepoint, so this checks that one refused post does not cost the whole save.
    EXPECT_THROW(head.Post(), EKeyViolation);
    head.FieldByName("Broj")->SetAsInteger(2);  // the user mends the key and posts again
    head.Post();
    // Posting again kept the text typed before the refusal. Changing it here shows that a row
    // added in this transaction can still be edited before the commit.
    head.Edit();
    head.FieldByName("Opis")->SetAsString("drugi");
    head.Post();
    db.Commit();
    TTable check;
    OpenTable(check, dir.Path(), "head");
    EXPECT_EQ(Column(check, "Opis"), (std::vector<std::string>{"prvi", "drugi"}));
}

TEST(Transactions, ASaveInATransactionDatesTheTablesItChanged)
{
    ScratchDir dir;
    MakeTable(dir.Path(), "head", {{"Broj", ftInteger, 0}});
    MakeTable(dir.Path(), "item", {{"Broj", ftInteger, 0}});
    auto store = StoreForDirectory(dir.Path());
    const double before = store->Modified("head"), itemBefore = store->Modified("item");
    // Lets the clock move on, so that a new date is measurably later than the one read before.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    TDatabase db("dated", dir.Path());
    TTable head, item;
    OpenTable(head, "dated", "head");
    OpenTable(item, "dated", "item");
    db.StartTransaction();
    head.AppendRecord({1});
    db.Commit();
    EXPECT_GT(store->Modified("head"), before);
    EXPECT_EQ(store->Modified("item"), itemBefore) << "a table the save did not touch keeps its date";
}

}  // namespace
