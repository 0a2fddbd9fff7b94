/*
 * Checks a Z39.50 client at two levels: the PQF query strings it builds, compared as text, and its
 * searches and fetches against servers started on the loopback address. The server tests go
 * connect, search, fetch by record number. A failed connect throws ProgramError, while a failed
 * search returns 0 and leaves its error to be read from the client. One fixture starts a yaz-ztest
 * for each test, the other shares one Zebra index among its tests, and the time-out tests put a
 * silent socket or a slowing relay in the server's place.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "platform/error.h"
#include "record/model/utf8_marc_record.h"
#include "sources/z3950/zoom.h"
#include "z3950_servers.h"

namespace {

using namespace sources_test;

// The rows pin how the term shapes the query. Under 020 the ten-digit 9781234567 gets @attr 5=100
// and the thirteen-digit 9781234567890 gets 5=1. Under 022 the text after the blank is dropped, so
// "1234-5678 print" searches 1234-5678, while 010 keeps its blank; an empty 022 term still makes a
// query.
TEST(PqfQueries, StandardNumbers) {
    struct Case {
        std::string code, term, query;
    } cases[] = {
        {"DEVI", "12345", "@attr 1=1211 @attr 5=100 \"12345\""},
        {"020", "9781234567", "@attr 1=7 @attr 5=100 \"9781234567\""},
        {"020", "9781234567890", "@attr 1=7 @attr 5=1 \"9781234567890\""},
        {"022", "1234-5678 print", "@attr 1=8 @attr 5=1 \"1234-5678\""},
        {"022", "", "@attr 1=8 @attr 5=1 \"9X9X-1234\""},
        {"010", "n 79021164", "@attr 1=9 @attr 4=1 @attr 5=1 \"n 79021164\""},
        // A term cannot close its quotes and add operators of its own.
        {"028", "a\" @or @attr 1=1016 x \\", "@attr 1=51 @attr 5=1 \"a\\\" @or @attr 1=1016 x \\\\\""},
    };
    for (const auto& c : cases) {
        std::string query;
        // A row that makes no query ends the test here; a wrong query is only recorded and the
        // next rows still run.
        ASSERT_TRUE(StandardNumberQuery(c.code, c.term, query)) << c.code;
        EXPECT_EQ(query, c.query) << c.code;
    }
    std::string query;
    EXPECT_FALSE(StandardNumberQuery("999", "x", query));
}

// A trailing * never reaches the query; for 245 it adds @attr 5=1. The date's operator picks the
// attribute after 1=31: ">=1950" gives 2=4, "<1900" gives 2=1, and a bare " 1950 " is trimmed and
// gives 4=5. A date takes precedence over a title: with both given, only the date is joined on by
// @and. A series number is appended to the term, as in "Series no. 3", and quotes around a term
// are removed.
TEST(PqfQueries, Headings) {
    struct Case {
        std::string tag, ind, term, date, series, title, query;
    } cases[] = {
        {"100", "  ", "Smith, John*", "", "", "", "@attr 1=1003 @attr 5=1 @attr 3=1 @attr 6=1 \"Smith, John\""},
        {"245", "  ", "summer*", "", "", "", "@attr 1=4 @attr 2=3 @attr 3=3 @attr 4=1 @attr 5=1 @attr 6=1 \"summer\""},
        {"245", "  ", "summer", "", "", "", "@attr 1=4 @attr 2=3 @attr 3=3 @attr 4=1 @attr 6=1 \"summer\""},
        {"100", "  ", "Smith", ">=1950", "", "",
         "@and @attr 1=1003 @attr 5=1 @attr 3=1 @attr 6=1 \"Smith\" @attr 1=31 @attr 2=4 1950"},
        {"100", "  ", "Smith", " 1950 ", "", "Some title",
         "@and @attr 1=1003 @attr 5=1 @attr 3=1 @attr 6=1 \"Smith\" @attr 1=31 @attr 4=5 1950"},
        {"100", "  ", "Smith", "", "", "Some title",
         "@and @attr 1=1003 @attr 5=1 @attr 3=1 @attr 6=1 \"Smith\" @attr 1=4 @attr 5=1 @attr 3=1 \"Some title\""},
        {"600", " 2", "Heart", "", "", "", "@attr 1=25 @attr 5=1 @attr 3=1 \"Heart\""},
        {"440", "  ", "Series", "", "no. 3", "", "@attr 1=5 @attr 4=6 \"Series no. 3\""},
        {"130", "  ", "\"Bible\"", "<1900", "", "", "@and @attr 1=6 @attr 5=1 @attr 3=1 @attr 6=1 \"Bible\" @attr 1=31 @attr 2=1 1900"},
    };
    for (const auto& c : cases) {
        std::string query;
        ASSERT_TRUE(HeadingQuery(c.tag, c.ind, c.term, c.date, c.series, c.title, query)) << c.query;
        EXPECT_EQ(query, c.query);
    }
    std::string query;
    // Tag 600 depends on the second indicator: " 2" makes a query above, " 5" makes none.
    EXPECT_FALSE(HeadingQuery("600", " 5", "x", "", "", "", query));
    EXPECT_FALSE(HeadingQuery("500", "  ", "x", "", "", "", query));
    // The date qualifier is a year; anything else makes no query.
    for (const char* date : {">=19x0", "1950 @or", "12345", "<="}) {
        // A bad date fails the whole heading query; it is not dropped in favour of a search by
        // name alone.
        EXPECT_FALSE(HeadingQuery("100", "  ", "x", date, "", "", query)) << date;
        EXPECT_FALSE(DateQualifierIsValid(date)) << date;
    }
    // The flag changes only the last attribute, 4=6 when false and 4=1 when true.
    EXPECT_EQ(KeywordQuery("KAVALIER CLAY", false), "@attr 1=1016 @attr 2=3 @attr 3=3 @attr 4=6 \"KAVALIER CLAY\"");
    EXPECT_EQ(KeywordQuery("X", true), "@attr 1=1016 @attr 2=3 @attr 3=3 @attr 4=1 \"X\"");
}

// Each test gets a new server and a new client. Members are destroyed in reverse order, so the
// client goes before the server, and the server before the folder its log is in.
class ZtestServer : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use server_
        // without checking it for null.
        ASSERT_TRUE(ProgramExists("yaz-ztest")) << "yaz-ztest is not installed (scripts/deps.sh installs it)";
        server_ = std::make_unique<ServerProcess>(std::vector<std::string>{"yaz-ztest"}, (log_.Path() / "ztest.log").string());
        ASSERT_TRUE(server_->Running());
        zoom_.SetTimeouts(5, 10);
    }
    TempDir log_;
    std::unique_ptr<ServerProcess> server_;
    Zoom1 zoom_;
};

// yaz-ztest takes the number of hits from the search term, which lets the test choose it: 30 gives
// 30 hits and "7 days" gives 7.
TEST_F(ZtestServer, SearchesAndRetrievesIso2709Records) {
    zoom_.ZoomConnect("127.0.0.1", server_->Port(), "Default", "", "");
    EXPECT_EQ(zoom_.ZoomSearch("@attr 1=4 30"), 30);
    EXPECT_EQ(zoom_.ZoomErrorText(), "");
    Utf8MarcRecordClass record;
    int read = 0;
    for (long n = 1; n <= 30; ++n) {
        const std::string text = zoom_.ZoomGetRecord(n);
        ASSERT_TRUE(record.IsMarc(text)) << n;
        ++read;
    }
    EXPECT_EQ(read, 30);
    // Records are numbered from 1 to the hit count; the numbers just outside give an empty text.
    EXPECT_EQ(zoom_.ZoomGetRecord(0), "");
    EXPECT_EQ(zoom_.ZoomGetRecord(31), "");
    EXPECT_EQ(zoom_.ZoomSearchKeyword("7 days", true), 7);
}

TEST_F(ZtestServer, FailedSearchesGiveNoHitsAndADiagnostic) {
    zoom_.ZoomConnect("127.0.0.1", server_->Port(), "NoSuchDb", "someone", "secret");
    // The unknown database does not fail the connect; it shows only at the search.
    EXPECT_EQ(zoom_.ZoomSearch("@attr 1=4 3"), 0);
    EXPECT_EQ(zoom_.ZoomErrorText(), "Z39.50 error:  109 Database unavailable (NoSuchDb)");
    EXPECT_EQ(zoom_.ZoomSearch("@attr 1=4 @and"), 0);
    // rfind with position 0 tests for a prefix, so the wording after the code is left open.
    EXPECT_EQ(zoom_.ZoomErrorText().rfind("Z39.50 error:  10010 ", 0), 0u) << zoom_.ZoomErrorText();
    EXPECT_EQ(zoom_.ZoomSearchStandardNumber("999", "1"), 0);
    zoom_.ZoomDisconnect();
    zoom_.ZoomConnect("127.0.0.1", server_->Port(), "Default", "", "");
    // The same object must work again after a reconnect, with the earlier error text gone.
    EXPECT_EQ(zoom_.ZoomSearch("@attr 1=4 3"), 3);
    EXPECT_EQ(zoom_.ZoomErrorText(), "");
}

TEST(ZoomConnection, NothingListeningEndsWithAMessage) {
    Zoom1 zoom;
    zoom.SetTimeouts(2, 2);
    // FreePort closes its socket before it returns, so the port is known but has no listener.
    const int port = FreePort();
    try {
        zoom.ZoomConnect("127.0.0.1", port, "Default", "", "");
        // FAIL returns from the test and throws no ProgramError, so the handler below sees only
        // what ZoomConnect threw.
        FAIL() << "connected to a port where nothing listens";
    } catch (const ProgramError& e) {
        EXPECT_NE(e.Text(), "");
        EXPECT_NE(e.Number(), 0);
    }
}

TEST(ZoomConnection, SilentServerEndsWithinItsTimeout) {
    // The system completes the connection from the backlog although accept is never called, so the
    // client gets past connecting and waits for an answer.
    SilentListener silent;
    Zoom1 zoom;
    zoom.SetTimeouts(1, 1);
    const auto start = std::chrono::steady_clock::now();
    try {
        zoom.ZoomConnect("127.0.0.1", silent.Port(), "Default", "", "");
        FAIL() << "a server that never answers was taken as connected";
    } catch (const ProgramError& e) {
        EXPECT_EQ(e.Number(), z3950::TimeoutErrorCode());
        EXPECT_NE(e.Text().find("within 1 seconds"), std::string::npos) << e.Text();
    }
    // A server that said nothing is no slow one.
    EXPECT_EQ(zoom.LastError().Kind, z3950::Failure::kSilent);
    // Not a speed test: the wait must end at its time-out rather than hang.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
}

// A server that keeps sending, an octet every 300 ms (well within the 1 s the wait
// allows between octets before the deadline held for the whole step), is cut at the
// step's deadline: at the Init, at the search and at a fetch of records, each named as
// too slow, and the records of the batches that came before stay readable.
TEST(ZoomDeadline, ATricklingServerIsCutAtTheStepsDeadline) {
    ASSERT_TRUE(ProgramExists("yaz-ztest")) << "yaz-ztest is not installed (scripts/deps.sh installs it)";
    TempDir log;
    ServerProcess ztest({"yaz-ztest"}, (log.Path() / "ztest.log").string());
    ASSERT_TRUE(ztest.Running());
    // TrickleServer::Request names only the search and present octets. Its underlying type is
    // unsigned char, so this value can be cast to it below.
    constexpr unsigned char kInitRequest = 0xB4;
    struct Case {
        const char* step;
        unsigned char slowAfter;
        int passed;
    } cases[] = {
        {"init", kInitRequest, 0},
        {"search", TrickleServer::kSearchRequest, 0},
        {"present", TrickleServer::kPresentRequest, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        // A new relay for each case starts its count of requests at zero. With `passed` 1 the
        // first present request is answered at full speed and the second one is slowed.
        TrickleServer trickle(ztest.Port(), static_cast<TrickleServer::Request>(c.slowAfter), c.passed,
                              std::chrono::milliseconds(300));
        // Messages must name the address the client connected to, which is the relay's port and
        // not that of yaz-ztest.
        const std::string server = "127.0.0.1:" + std::to_string(trickle.Port());
        Zoom1 zoom;
        zoom.SetTimeouts(1, 1);
        const auto start = std::chrono::steady_clock::now();
        if (std::string(c.step) == "init") {
            try {
                zoom.ZoomConnect("127.0.0.1", trickle.Port(), "Default", "", "");
                FAIL() << "a server trickling its Init answer was taken as connected";
            } catch (const ProgramError& e) {
                EXPECT_EQ(e.Number(), z3950::TimeoutErrorCode());
                EXPECT_NE(e.Text().find(server + " answered too slowly"), std::string::npos) << e.Text();
            }
            EXPECT_EQ(zoom.LastError().Kind, z3950::Failure::kTooSlow);
        } else if (std::string(c.step) == "search") {
            zoom.ZoomConnect("127.0.0.1", trickle.Port(), "Default", "", "");
            EXPECT_EQ(zoom.ZoomSearch("@attr 1=4 30"), 0);
            EXPECT_EQ(zoom.ZoomErrorCode(), z3950::TimeoutErrorCode());
            EXPECT_EQ(zoom.LastError().Kind, z3950::Failure::kTooSlow);
            EXPECT_NE(zoom.ZoomErrorText().find(server + " answered too slowly"), std::string::npos) << zoom.ZoomErrorText();
        } else {
            zoom.ZoomConnect("127.0.0.1", trickle.Port(), "Default", "", "");
            ASSERT_EQ(zoom.ZoomSearch("@attr 1=4 30"), 30);
            Utf8MarcRecordClass record;
            // These records come before the slowed request; record 26 needs the next one. The two
            // numbers therefore follow the client's batch size and must change with it.
            for (long n = 1; n <= 25; ++n) ASSERT_TRUE(record.IsMarc(zoom.ZoomGetRecord(n))) << n;
            EXPECT_EQ(zoom.ZoomGetRecord(26), "");
            // ZoomGetRecord also gives an empty text for a number past the last hit, so this flag
            // is what tells a failed fetch apart.
            EXPECT_TRUE(zoom.RecordFetchFailed());
            EXPECT_EQ(zoom.RecordFetchError().Code, z3950::TimeoutErrorCode());
            EXPECT_EQ(zoom.RecordFetchError().Kind, z3950::Failure::kTooSlow);
        }
        // The server was answering all along, and the step ended at its deadline, not when
        // the server finished or stopped.
        EXPECT_GT(trickle.Trickled(), 0);
        // At 300 ms an octet, an answer of 100 octets would take about 30 seconds, which is also
        // the relay's lifetime, so a client waiting for either would exceed this bound.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    }
}

class ZebraFixtureRecords : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Leaves server_ null, which SetUp then reports as a failure in each test.
        if (!ProgramExists("zebraidx") || !ProgramExists("zebrasrv")) return;
        server_ = new ZebraServer({FixturePath("chabon.mrc"), FixturePath("camel.usmarc")});
    }
    static void TearDownTestSuite() {
        delete server_;
        server_ = nullptr;
    }
    void SetUp() override {
        ASSERT_NE(server_, nullptr) << "Zebra is not installed (scripts/deps.sh installs it)";
        // Also false when zebraidx failed, since the server is started only after indexing
        // succeeded.
        ASSERT_TRUE(server_->Running());
        zoom_.SetTimeouts(5, 10);
        zoom_.ZoomConnect("127.0.0.1", server_->Port(), "Default", "", "");
    }
    // The 245 $a of every record the last search found.
    std::vector<std::string> Titles(long hits) {
        std::vector<std::string> titles;
        Utf8MarcRecordClass record;
        for (long n = 1; n <= hits; ++n) {
            record.SetMarcRecordIn(zoom_.ZoomGetRecord(n));
            // A record without a 245 $a adds nothing, so the list can be shorter than `hits`.
            if (record.FldFindFirst("245", "") && record.SfdFindFirst("a", "")) titles.push_back(record.SfdText());
        }
        // Sorted so that the expected lists do not depend on the order in which the server returns
        // records.
        std::sort(titles.begin(), titles.end());
        return titles;
    }
    static ZebraServer* server_;
    Zoom1 zoom_;
};
ZebraServer* ZebraFixtureRecords::server_ = nullptr;

TEST_F(ZebraFixtureRecords, FindsByTitle) {
    const long hits = zoom_.ZoomSearchHeading("245", "10", "Summerland", "", "", "");
    EXPECT_EQ(Titles(hits), (std::vector<std::string>{"Summerland /"}));
    const long perl = zoom_.ZoomSearchHeading("245", "10", "Programming the Perl DBI*", "", "", "");
    EXPECT_EQ(Titles(perl), (std::vector<std::string>{"Programming the Perl DBI /"}));
}

TEST_F(ZebraFixtureRecords, FindsByAuthor) {
    const long hits = zoom_.ZoomSearchHeading("100", "1 ", "Chabon, Michael*", "", "", "");
    EXPECT_EQ(Titles(hits), (std::vector<std::string>{"Summerland /", "The amazing adventures of Kavalier and Clay :"}));
}

TEST_F(ZebraFixtureRecords, FindsByIsbn) {
    // Ten characters, the length that got @attr 5=100 in the query test.
    EXPECT_EQ(Titles(zoom_.ZoomSearchStandardNumber("020", "0786808772")), (std::vector<std::string>{"Summerland /"}));
    EXPECT_EQ(Titles(zoom_.ZoomSearchStandardNumber("020", "1565926994")),
              (std::vector<std::string>{"Programming the Perl DBI /"}));
}

TEST_F(ZebraFixtureRecords, FindsNothingThatIsNotThere) {
    EXPECT_EQ(zoom_.ZoomSearchHeading("100", "1 ", "Nobody, Nemo", "", "", ""), 0);
    EXPECT_EQ(zoom_.ZoomSearchStandardNumber("020", "0000000000"), 0);
    // The quote must stay inside the title term. If it closed the term, the @or branch would
    // search for perl, a word in one of the indexed titles. The empty error text below shows that
    // the query was still well formed.
    EXPECT_EQ(zoom_.ZoomSearchHeading("245", "10", "Summerland\" @or @attr 1=1016 \"perl", "", "", ""), 0);
    EXPECT_EQ(zoom_.ZoomErrorText(), "");
}

}  // namespace
