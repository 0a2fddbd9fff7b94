#include <fstream>
#include <memory>

#include "editing_test_support.h"
#include "platform/files.h"
#include "record/display/record_display.h"
#include "session/editing/marc_definitions.h"
#include "settings/settings_store.h"
#include "web/fetch/web_fetch.h"
#include "web/web_double_fixture.h"

namespace editing_test {
namespace {

std::string HexDisplay(const std::string& text) {
    Utf8MarcRecordClass record;
    return Marc2HexDisplay(record, text);
}

TEST(BraceNotation, EveryNameAndEveryCharacterComesBack) {
    EXPECT_EQ(BraceNames().size(), 62u);
    const std::tm day = Date(2023, 9, 1);
    for (const BraceName& entry : BraceNames()) {
        const std::string group = std::string("{") + entry.Name + "}";
        const std::string expanded = ExpandBraceNotation(group, true, true, day);
        EXPECT_EQ(expanded, CodePointToUtf8(entry.CodePoint)) << entry.Name;
        EXPECT_EQ(HexEscapesToBraceNames(HexDisplay(expanded), 0), group);
    }
    // Characters without a name, above U+FFFF included, come back through their escape.
    for (unsigned long cp : {0xE9UL, 0x332UL, 0x4E2DUL, 0x1F600UL, 0x10348UL}) {
        const std::string octets = CodePointToUtf8(cp);
        const std::string named = HexEscapesToBraceNames(HexDisplay("x" + octets + "y"), 0);
        EXPECT_EQ(ExpandBraceNotation(named, true, true, day), "x" + octets + "y") << named;
    }
    EXPECT_EQ(HexEscapesToBraceNames(HexDisplay(CodePointToUtf8(0x1F600)), 0), "[U+D83DDE00]");
}

TEST(BraceNotation, ExpansionTable) {
    const std::tm day = Date(2023, 9, 1);
    struct Case {
        std::string in;
        bool expand, dollar;
        std::string out;
    };
    const std::vector<Case> cases = {
        {"e{acute}", true, true, "e\xCC\x81"},
        {"{Acute} { acute } {}", true, true, "{Acute} { acute } {}"},
        {"{x {acute}", true, true, "{x \xCC\x81"},
        {"{acute", true, true, "{acute"},
        {"{ [U+00E9]", true, true, "{ \xC3\xA9"},
        {"{dollar}{acute}", true, false, "{dollar}\xCC\x81"},
        {"{dollar}5", true, true, "$5"},
        {"{date}|{mdy}|{mnth. day, year}", true, true, "Sept. 1, 2023|Sept. 1, 2023|Sept. 1, 2023"},
        {"{yymmdd} {yyyymmdd} {ymd} {year}", true, true, "230901 20230901 20230901 2023"},
        {"{date} [U+00E9]", false, true, "{date} [U+00E9]"},
        // Not an escape, or an escape of structure: left as written, and no hang.
        {"[U+00G9] [U+12] [U+D800] [U+001F] [U+001E]", true, true, "[U+00G9] [U+12] [U+D800] [U+001F] [U+001E]"},
    };
    for (const Case& c : cases) EXPECT_EQ(ExpandBraceNotation(c.in, c.expand, c.dollar, day), c.out) << c.in;
}

// What the panel and the message lists show of a record's text: its characters
// (UTF-8 octets as Unicode encodes them), a name only for what shows nothing, and an
// octet that is no character as its escape.
TEST(BraceNotation, RecordCharactersShownAsHeld) {
    struct Case {
        const char* hex;
        const char* shown;
    };
    const Case cases[] = {
        {"Saixpe\\&HCC\\&H84r", "Saixpe\xCC\x84r"},                                   // e + combining macron
        {"\\&HD0\\&HA8\\&HD0\\&HB5\\&HD0\\&HBA", "\xD0\xA8\xD0\xB5\xD0\xBA"},      // Шек
        {"\\&HE4\\&HBC\\&H8A", "\xE4\xBC\x8A"},                                      // 伊
        {"\\&HF0\\&H9D\\&H84\\&H9E", "\xF0\x9D\x84\x9E"},                          // U+1D11E
        {"a\\&HE2\\&H80\\&H8Db", "a[U+200D]b"},                                       // zero-width joiner
        {"1\\&HC2\\&HA0km", "1[U+00A0]km"},                                             // no-break space
        {"\\&HEF\\&HBB\\&HBFx", "[U+FEFF]x"},                                          // byte-order mark
        {"a\\&H81b", "a\\&H81b"},                                                        // stray continuation
        {"\\&HC0\\&HAF", "\\&HC0\\&HAF"},                                                // overlong "/"
        {"\\&HE2\\&H80", "\\&HE2\\&H80"},                                                // cut sequence
        {"\\&HZZ \\&H", "\\&HZZ \\&H"},                                                  // no escape at all
    };
    for (const Case& c : cases) EXPECT_EQ(HexEscapesToCharacters(c.hex), c.shown) << c.hex;
}

TEST(BraceNotation, NamingTable) {
    EXPECT_EQ(HexEscapesToBraceNames("\\&HCC\\&H81", 0), "{acute}");
    EXPECT_EQ(HexEscapesToBraceNames("\\&HC3\\&HBE", 0), "{thorn lower}");
    EXPECT_EQ(HexEscapesToBraceNames("\\&HE2\\&H99\\&HAF", 0), "{sharp}");
    EXPECT_EQ(HexEscapesToBraceNames("\\&HCC\\&HAE", 0), "{upadhmaniya}");
    EXPECT_EQ(HexEscapesToBraceNames("\\&HC3\\&HA9", 0), "[U+00E9]");
    EXPECT_EQ(HexEscapesToBraceNames("\\&HC3\\&HA9", 1), "&#x00E9;");
    EXPECT_EQ(HexEscapesToBraceNames("a\\&H81b", 0), "a\\&H81b");
    EXPECT_EQ(HexEscapesToBraceNames("\\&HC3", 0), "\\&HC3");
}

// A message line of many escapes, as a MARC-8 record's guarded line shows them: names,
// code points (Cyrillic Ш is U+0428, UTF-8 D0 A8; é U+00E9, C3 A9; hex digits in either
// case), single MARC-8 octets before letters, a cut group at the end, each in its place.
TEST(BraceNotation, NamingALineOfManyEscapes) {
    struct Case {
        const char* hex;
        int mode;
        const char* named;
    };
    const Case cases[] = {
        {"Qu\\&HE2ebec, Qu\\&HE2e. :", 0, "Qu\\&HE2ebec, Qu\\&HE2e. :"},
        {"\\&HD0\\&HA8\\&HD0\\&HB5 \\&HD0\\&HBA.", 0, "[U+0428][U+0435] [U+043A]."},
        {"\\&Hd0\\&Ha8x\\&Hc3\\&Ha9", 0, "[U+0428]x[U+00E9]"},
        // The same last octets in groups of four and of three (U+1F600, F0 9F 98 80, in
        // UTF-16 D83D DE00; U+2600, E2 98 80), each letter met again after the others.
        {"\\&HF0\\&H9F\\&H98\\&H80\\&HE2\\&H98\\&H80\\&HF0\\&H9F\\&H98\\&H80\\&HE2\\&H98\\&H80", 0,
         "[U+D83DDE00][U+2600][U+D83DDE00][U+2600]"},
        {"e\\&HCC\\&H81\\&HC3\\&HA9\\&HCC\\&H81", 0, "e{acute}[U+00E9]{acute}"},
        {"\\&HC3\\&HA9\\&HE2\\&H99\\&HAF\\&HE2", 1, "&#x00E9;{sharp}\\&HE2"},
        {"a\\&H81\\&HC3\\&HBE|\\&HE2\\&H80", 0, "a\\&H81{thorn lower}|\\&HE2\\&H80"},
    };
    for (const Case& c : cases) EXPECT_EQ(HexEscapesToBraceNames(c.hex, c.mode), c.named) << c.hex;
}

TEST(CitationDate, MonthsAreAbbreviatedAndDaysUnpadded) {
    EXPECT_EQ(Preview_FormatCitationDate(Date(2023, 1, 5)), "Jan. 5, 2023");
    EXPECT_EQ(Preview_FormatCitationDate(Date(2023, 9, 30)), "Sept. 30, 2023");
    EXPECT_EQ(Preview_FormatCitationDate(Date(2024, 5, 1)), "May 1, 2024");
    EXPECT_EQ(Preview_FormatCitationDate(Date(2024, 7, 14)), "July 14, 2024");
}

// Serves fixture pages by the tag in the address; counts requests.
class PageServer : public HttpClient {
public:
    std::map<std::string, std::string> pages;  // tag -> fixture file ("" nothing arrives)
    std::vector<std::string> asked;
    HttpResponse Get(const HttpRequest& request) override {
        asked.push_back(request.url);
        for (const auto& [tag, file] : pages)
            if (request.url.find("/ad" + tag + ".html") != std::string::npos) {
                if (file.empty()) return {};
                std::string body;
                ReadWholeFile(std::string(DARO_FIXTURES_DIR) + "/web/" + file, body);
                return {true, 200, body, ""};
            }
        return {};
    }
};

class DefinitionsTest : public EditingTest {
protected:
    void SetUp() override {
        EditingTest::SetUp();
        auto client = std::make_unique<PageServer>();
        server = client.get();
        SetHttpClient(std::move(client));
        SetRequestPacing([](const std::string&) {});
        PellworthState().FldOrderFolder = DARO_CONFIG_DIR;
        PellworthClassCode::SaveSettingValue(kSettingsApplication, kWebServicesSection, kMarcFormatPagesKey,
                                             "http://127.0.0.1:9");
        for (const char* tag : {"100", "130", "670", "024"})
            PellworthClassCode::SaveSettingValue(kSettingsApplication, kMarcDefinitionsSection, tag, "");
        ResetMarcDefinitionSite();
    }
    void TearDown() override {
        SetHttpClient(nullptr);
        SetRequestPacing({});
        EditingTest::TearDown();
    }
    PageServer* server = nullptr;
};

TEST_F(DefinitionsTest, DivisionLayoutPage) {
    server->pages["100"] = "format-page-divisions-ad100.html";
    frmChangeField& panel = ChangeFieldPanel();
    panel.cmbInd[0].Clear();
    panel.cmbInd[1].Clear();
    MarcDefinitions d;
    Preview_FetchMarcDefinitions("100", true, true, false, d, &panel);
    EXPECT_EQ(server->asked.at(0), "http://127.0.0.1:9/marc/authority/concise/ad100.html");
    EXPECT_EQ(d.Title, "<TI100 - Personal Name>");
    EXPECT_EQ(d.FirstIndicator, "<I10 - Forename><I11 - Surname><I13 - Family name>");
    EXPECT_EQ(d.SecondIndicator, "<I2# - Undefined>");
    EXPECT_EQ(d.Subfields, "<SU$a - Personal name (NR)><SU$d - Dates associated with a name (NR)>");
    EXPECT_EQ(panel.cmbInd[1].Entries, (std::vector<std::string>{"# - Undefined"}));
}

TEST_F(DefinitionsTest, ListLayoutPageWithANonfilingRange) {
    server->pages["130"] = "format-page-list-ad130.html";
    MarcDefinitions d;
    Preview_FetchMarcDefinitions("130", false, false, true, d);
    EXPECT_EQ(d.Title, "<TI130 - Uniform Title>");
    EXPECT_EQ(d.FirstIndicator, "<I1# - Undefined>");
    std::string second;
    for (char n = '0'; n <= '9'; ++n)
        second += std::string("<I2") + n + (n == '1' ? " nonfiling character>" : " nonfiling characters>");
    EXPECT_EQ(d.SecondIndicator, second);
    EXPECT_EQ(d.Subfields, "<SUa - Uniform title (NR)><SUp - Name of part/section of a work (R)>");
}

TEST_F(DefinitionsTest, NotFoundPageFallsBackToTheTagTables) {
    server->pages["670"] = "format-page-not-found.html";
    MarcDefinitions d;
    Preview_FetchMarcDefinitions("670", false, true, false, d);
    EXPECT_EQ(d.Title, "<TI670: Source Data Found>");
    EXPECT_EQ(d.FirstIndicator, "<I1# - Undefined>");
    EXPECT_NE(d.Subfields.find("<SUa - Source citation>"), std::string::npos);
    EXPECT_NE(d.Subfields.find("<SUu - Uniform Resource Identifier (R)>"), std::string::npos);
    EXPECT_TRUE(view.messages.empty());
}

TEST_F(DefinitionsTest, StaleAfter180DaysAndAFailedFetchKeepsTheCache) {
    EXPECT_FALSE(MarcDefinitionsStale("2023-03-07<TI100>", Date(2023, 9, 1)));  // 178 days
    EXPECT_FALSE(MarcDefinitionsStale("2023-03-06<TI100>", Date(2023, 9, 1)));  // 179 days
    EXPECT_TRUE(MarcDefinitionsStale("2023-03-05<TI100>", Date(2023, 9, 1)));   // 180 days
    EXPECT_TRUE(MarcDefinitionsStale("2023-08-01<TI>", Date(2023, 9, 1)));
    EXPECT_TRUE(MarcDefinitionsStale("yesterday!<TI100>", Date(2023, 9, 1)));

    const std::string old = "2023-01-01<TIOld 100><I11 - Surname><I2# - Undefined><SUa - Name>";
    PellworthClassCode::SaveSettingValue(kSettingsApplication, kMarcDefinitionsSection, "100", old);
    server->pages["100"] = "";  // no answer
    server->pages["130"] = "format-page-list-ad130.html";
    std::vector<std::pair<int, int>> steps;
    const int written = RefreshMarcDefinitions(kSettingsApplication, [&](int done, int count) {
        steps.push_back({done, count});
    });
    EXPECT_EQ(steps.front(), std::make_pair(0, 30));  // 100 is stored and on the fixed list: once
    EXPECT_EQ(steps.back(), std::make_pair(30, 30));
    // The site failed on the first tag: it is asked nothing more, and every tag keeps what
    // it has.
    EXPECT_EQ(written, 0);
    EXPECT_EQ(server->asked.size(), 1u);
    EXPECT_EQ(PellworthClassCode::GetSettingValue(kSettingsApplication, kMarcDefinitionsSection, "100"), old);
    EXPECT_EQ(PellworthClassCode::GetSettingValue(kSettingsApplication, kMarcDefinitionsSection, "130"), "");
    // A refresh asked for again tries the site again: 100 (stored, so first) is written
    // with today's date, and the next tag, which the site does not answer, ends the asking.
    server->pages["100"] = "format-page-divisions-ad100.html";
    EXPECT_EQ(RefreshMarcDefinitions(kSettingsApplication, nullptr), 1);
    EXPECT_EQ(server->asked.size(), 3u);
    EXPECT_EQ(PellworthClassCode::GetSettingValue(kSettingsApplication, kMarcDefinitionsSection, "100").substr(0, 10),
              "2023-09-01");
    PellworthClassCode::SaveSettingValue(kSettingsApplication, kMarcDefinitionsSection, "100", old);
    server->pages["100"] = "";
    ResetMarcDefinitionSite();

    // The panel with fetching on: the stale value is fetched, the failure keeps it.
    PellworthState().FieldChangeFormShowMarcDefinition = true;
    frmChangeField& panel = ChangeFieldPanel();
    panel.Caption = "Change one field";
    panel.Preview_LoadChangeFieldDefinitions("100", true);
    EXPECT_EQ(PellworthClassCode::GetSettingValue(kSettingsApplication, kMarcDefinitionsSection, "100"), old);
    // A fresh value is used as it stands, without fetching.
    const size_t asked = server->asked.size();
    PellworthClassCode::SaveSettingValue(kSettingsApplication, kMarcDefinitionsSection, "100",
                                         "2023-08-30<TIPersonal Name><I10 - Forename><I11 - Surname><I2# - Undefined>"
                                         "<SUa - Personal name>");
    panel.Preview_LoadChangeFieldDefinitions("100", true);
    EXPECT_EQ(server->asked.size(), asked);
    EXPECT_EQ(panel.Caption, "Change Personal Name");
    EXPECT_EQ(panel.cmbInd[0].Entries, (std::vector<std::string>{"0 - Forename", "1 - Surname"}));
    EXPECT_EQ(panel.lstSubfields.Entries, (std::vector<std::string>{"a - Personal name"}));
    EXPECT_TRUE(panel.lstSubfields.Visible);
}

// Offline, typing tags into the panel opens no box: the site is asked once in the run of
// the program, each tag gets the tag tables' definitions and one quiet status line, and
// the message list says it once.
TEST_F(DefinitionsTest, OfflineTheSiteIsAskedOnceAndEveryTagGetsAQuietLine) {
    PellworthState().FieldChangeFormShowMarcDefinition = true;
    frmChangeField& panel = ChangeFieldPanel();
    for (const char* tag : {"100", "130", "670", "100"}) {
        panel.cmbInd[0].Clear();
        panel.Preview_LoadChangeFieldDefinitions(tag, true);
        EXPECT_NE(panel.lblDefinitionStatus.find("could not be reached"), std::string::npos) << tag << ": "
                                                                                               << panel.lblDefinitionStatus;
        EXPECT_FALSE(panel.cmbInd[0].Entries.empty()) << tag << ": the tag tables' indicators";
        EXPECT_EQ(PellworthClassCode::GetSettingValue(kSettingsApplication, kMarcDefinitionsSection, tag), "")
            << "the tables' texts are not kept as the site's";
    }
    EXPECT_EQ(server->asked.size(), 1u);
    EXPECT_TRUE(view.messages.empty()) << ::testing::PrintToString(view.messages);
    const std::vector<std::string>& lines = Session().MessageLines;
    ASSERT_EQ(lines.size(), 2u) << ::testing::PrintToString(lines);
    EXPECT_EQ(lines[1], "The LC web site could not be reached (no connection); the field-change panel shows the tag "
                        "tables' definitions.");
    // Back online, a tag the site answers clears the line (after a new run of the program).
    ResetMarcDefinitionSite();
    server->pages["130"] = "format-page-list-ad130.html";
    panel.Preview_LoadChangeFieldDefinitions("130", true);
    EXPECT_EQ(panel.lblDefinitionStatus, "");
    EXPECT_EQ(server->asked.size(), 2u);
}

TEST_F(DefinitionsTest, AStaleValueIsNotUsedWhileFetchingIsOff) {
    PellworthClassCode::SaveSettingValue(kSettingsApplication, kMarcDefinitionsSection, "100",
                                         "2023-03-05<TIPersonal Name><I10 - Forename><I2# - Undefined>");
    frmChangeField& panel = ChangeFieldPanel();
    panel.Caption = "Change 100 field";
    panel.Preview_LoadChangeFieldDefinitions("100", false);
    EXPECT_TRUE(server->asked.empty());
    EXPECT_EQ(panel.Caption, "Change 100 field");
    EXPECT_EQ(panel.cmbInd[0].Entries.size(), 11u);
    EXPECT_EQ(panel.cmbInd[0].Text, "#");
    EXPECT_FALSE(panel.lstSubfields.Visible);
    // A local tag keeps the caller's title whatever the cache holds.
    PellworthState().LocallyDefinedAuthorityTags = "100";
    panel.Caption = "Create the 1XX field";
    PellworthClassCode::SaveSettingValue(kSettingsApplication, kMarcDefinitionsSection, "100",
                                         "2023-08-30<TIPersonal Name><I10 - Forename>");
    panel.Preview_LoadChangeFieldDefinitions("100", true);
    EXPECT_EQ(panel.Caption, "Create the 1XX field");
    EXPECT_TRUE(view.messages.empty());
}

}  // namespace
// Format pages a broken or hostile site could send, one fault each, from the loopback
// double: the definitions hold the text the page shows, or the page is refused by name and
// the tag tables' definitions are shown in its place, never cached as the site's.
class DefinitionPagesHostile : public WebDoubleTest {
protected:
    void SetUp() override {
        routesPath_ = FixturePath("markup/routes.json");
        WebDoubleTest::SetUp();
        FetchFromDouble();
        PellworthState().FldOrderFolder = DARO_CONFIG_DIR;
    }
    void TearDown() override {
        SetRequestPacing(nullptr);
        ResetMarcDefinitionSite();
        WebDoubleTest::TearDown();
    }
    TempConfigHome home_;
};

TEST_F(DefinitionPagesHostile, TextIsKeptAsTextOrThePageIsRefused) {
    const struct {
        const char* what;
        const char* site;
        const char* tag;
        const char* problem;  // "" for a page that is read
        const char* title;
        const char* first;
        const char* second;
        const char* subfields;
    } cases[] = {
        {"markup inside a name", "/markup-in-name", "100", "", "<TI100 - Personal Name>",
         "<I10 - Forename><I11 - Surname>", "", "<SU$a - Personal name (NR)>"},
        // Each division left open holds the next: each gives its own words.
        {"tags left unclosed", "/unclosed-tags", "100", "", "<TI100 - Personal Name>",
         "<I10 - Forename><I11 - Surname>", "",
         "<SU$a - Personal name (NR)><SU$d - Dates associated with a name (NR)>"},
        {"named and numeric references", "/references", "100", "", "<TI100 - Personal Name>",
         "<I10 - Forename &amp; given name>", "",
         // The item's own "<", ">" and "&" are written as references, so that the text
         // cannot end its item early: the panel shows them as characters.
         "<SU$c - Titles &amp; other words &lt;b&gt; (R)><SU$q - Fuller form of name \xE2\x80\xA1 (NR)>"},
        {"TABs", "/tab", "130", "", "<TI130 - Uniform Title>", "<I1# - Undefined>",
         "<I20 nonfiling characters><I21 nonfiling character><I22 nonfiling characters><I23 nonfiling characters>"
         "<I24 nonfiling characters><I25 nonfiling characters><I26 nonfiling characters>"
         "<I27 nonfiling characters><I28 nonfiling characters><I29 nonfiling characters>",
         "<SUa - Uniform title (NR)>"},
        {"a page that is no HTML", "/no-html", "100", "the MARC format page of the 100 field is no HTML page",
         "<TI100: Heading-Personal Name>", nullptr, nullptr, nullptr},
    };
    for (const auto& c : cases) {
        ResetMarcDefinitionSite();
        PellworthClassCode::SaveSettingValue(kSettingsApplication, kWebServicesSection, kMarcFormatPagesKey,
                                             Url(c.site));
        MarcDefinitions d;
        Preview_FetchMarcDefinitions(c.tag, false, false, true, d);
        EXPECT_EQ(d.Problem, c.problem) << c.what;
        EXPECT_EQ(d.SiteUnavailable, !std::string(c.problem).empty()) << c.what;
        EXPECT_EQ(d.Title, c.title) << c.what;
        if (c.first == nullptr) continue;
        EXPECT_EQ(d.FirstIndicator, c.first) << c.what;
        EXPECT_EQ(d.SecondIndicator, c.second) << c.what;
        EXPECT_EQ(d.Subfields, c.subfields) << c.what;
    }
}

}  // namespace editing_test
