#include <gtest/gtest.h>

#include <deque>
#include <fstream>
#include <string>
#include <vector>

#include "record/marc_record_test_support.h"
#include "record/model/record_text_tally.h"
#include "record/model/load_report_lines.h"
#include "record/model/utf8_marc_record.h"
#include "session/session_state.h"
#include "settings/pellworth_state.h"
#include "sources/files/file_commands.h"
#include "sources_test_support.h"

namespace {

using marc_test::BuildRecord;
using sources_test::FixturePath;
using sources_test::TempDir;

const std::string kD = "\x1F";
const std::string kAuthLeader = "00000nz  a2200000n  4500";
const std::string kBibLeader = "00000nam a2200000 a 4500";
const std::string k008 = "860211n| acannaabn          |a aaa      ";

std::string Undifferentiated008() {
    std::string f = k008;
    f[32] = 'b';
    return f;
}

struct FakeHost : FileCommandsHost {
    std::vector<std::string> messages;
    std::deque<std::string> openAnswers, listAnswers, incomingAnswers;
    std::deque<bool> yesNo;
    std::vector<std::string> calls;
    std::vector<std::vector<RecordListRowData>> listsShown;
    std::vector<std::string> captions;
    std::string slot0, slot1;
    bool saved = true;
    bool visible = true;
    bool ended = false;
    int stateSaves = 0;
    std::deque<int> createCodes;
    std::vector<OperationInputs> createInputs;
    QuillaneFileCommands* commands = nullptr;
    // What the incoming-record dialog does before it answers: a handler of the model.
    std::function<std::string()> onIncoming;

    FileOptions options;

    FileOptions CurrentFileOptions() override { return options; }
    void ShowMessage(const std::string& text, const std::string& title) override { messages.push_back(title + ": " + text); }
    std::string AskSaveFileName(const std::string&, const std::string&, const std::string&) override { return ""; }
    std::string AskOutputFolder(const std::string&) override { return ""; }
    std::string AskOpenFileName(const std::string& title, const std::string&, const std::string&) override {
        calls.push_back("ask " + title);
        std::string a = openAnswers.empty() ? "" : openAnswers.front();
        if (!openAnswers.empty()) openAnswers.pop_front();
        return a;
    }
    bool AskYesNo(const std::string& text, const std::string& title) override {
        messages.push_back(title + "? " + text);
        bool a = !yesNo.empty() && yesNo.front();
        if (!yesNo.empty()) yesNo.pop_front();
        return a;
    }
    void SetBusyCursor(bool) override {}
    void EnableResume(bool e) override { calls.push_back(e ? "resume on" : "resume off"); }
    void EnableBatch() override {}
    std::string ShowRecordList(const std::vector<RecordListRowData>& rows, const std::string& caption, bool addEnabled) override {
        listsShown.push_back(rows);
        captions.push_back(caption + (addEnabled ? " [add]" : ""));
        std::string a = listAnswers.empty() ? "CANCEL" : listAnswers.front();
        if (!listAnswers.empty()) listAnswers.pop_front();
        return a;
    }
    std::string ShowIncomingRecord(int mode, const std::string& caption, const std::string&) override {
        calls.push_back("incoming " + std::to_string(mode) + " " + caption);
        if (onIncoming) return onIncoming();
        std::string a = incomingAnswers.empty() ? "CANCEL" : incomingAnswers.front();
        if (!incomingAnswers.empty()) incomingAnswers.pop_front();
        return a;
    }
    std::string SessionRecord(int slot) override { return slot == 0 ? slot0 : slot1; }
    SlotRecord& SessionAuthorityRecord() override {
        held0.SetText(slot0);
        return held0;
    }
    SlotRecord held0;
    SlotRecord& SessionBibliographicRecord() override {
        held1.SetText(slot1);
        return held1;
    }
    SlotRecord held1;
    bool RecordIsSaved() override { return saved; }
    bool RecordIsAsItsFile() override { return saved; }
    int CreateAuthority(const OperationInputs& inputs, int& status) override {
        createInputs.push_back(inputs);
        status = 2;
        int code = createCodes.empty() ? 3 : createCodes.front();
        if (!createCodes.empty()) createCodes.pop_front();
        return code;
    }
    void ModifyAuthority(ParsedMarcRecord&) override {
        calls.push_back("modify");
        atModify = RecordTextTallies();
        loadLinesAtModify = Session().NextLoadReportLines;
        leaderAtModify = Session().NextLeaderAsRead;
        asReadAtModify = Session().NextRecordAsRead.Copy();
    }
    // What File, Open hands the modify road's opening, and the tally then.
    RecordTextTally atModify;
    std::vector<std::string> loadLinesAtModify;
    std::string leaderAtModify;
    SlotRecord asReadAtModify;
    void UndifferentiateAuthority(const OperationInputs& inputs) override { calls.push_back("undifferentiate " + inputs.InputField); }
    void ResumeAuthority(const SlotRecord&, const SlotRecord& a, const SlotRecord&) override {
        calls.push_back("resume " + a.Text());
    }
    bool MainWindowVisible() override { return visible; }
    void SaveMainWindowState() override { ++stateSaves; }
    void EndProgram() override { ended = true; }
    std::string ProgramTitle() override { return "DaroridudAvirad"; }

    bool Called(const std::string& what) const { return std::find(calls.begin(), calls.end(), what) != calls.end(); }
};

struct Workbench {
    TempDir dir;
    FakeHost host;
    QuillaneFileCommands commands{host, [] { return std::string("20260101.120000"); }};
    Workbench() {
        host.commands = &commands;
        host.options.OutputFolder = dir.Path().string() + "/";
    }
    void Open(const std::string& fileName, const std::string& content) {
        host.openAnswers.push_back(dir.Write(fileName, content).string());
        commands.FileOpenMarcRecords(1, "");
    }
};

// The MARCXML records longer than an ISO 2709 leader can state, which the program scripts open.
std::filesystem::path LongMarcXmlPath(const std::string& name) {
    return std::filesystem::path(DARO_FIXTURES_DIR) / "scripts" / "records" / name;
}

std::string Auth(const std::string& heading100, const std::string& f008 = k008, const std::string& tag = "100") {
    return BuildRecord({{"001", "n 1"}, {"008", f008}, {tag, "1 " + heading100}}, kAuthLeader);
}

std::string Bib(const std::string& title, const std::string& extraTag = "", const std::string& extra = "") {
    std::vector<std::pair<std::string, std::string>> fields = {{"001", "b1"}, {"245", "10" + kD + "a" + title}};
    if (!extraTag.empty()) fields.push_back({extraTag, extra});
    return BuildRecord(fields, kBibLeader);
}

TEST(FileOpen, ListsAtMostTwoHundredRecordsAndCountsTheRest) {
    std::string file;
    for (int i = 0; i < 201; ++i) file += Bib("Title " + std::to_string(i));
    const std::string holdings = BuildRecord({{"001", "h"}, {"852", "  " + kD + "aX"}}, "00000nx  a2200000n  4500");
    Workbench s;
    s.Open("many.mrc", file + holdings + holdings + holdings);
    ASSERT_EQ(s.host.listsShown.size(), 1u);
    EXPECT_EQ(s.host.listsShown[0].size(), 200u);
    EXPECT_EQ(s.host.messages, (std::vector<std::string>{
                                   "File/Open: Your file contained 4 more records than the maximum of 200 records."}));
    EXPECT_EQ(s.host.captions[0], "Records from many.mrc");

    Workbench one;
    one.Open("201.mrc", file);
    EXPECT_EQ(one.host.messages[0], "File/Open: Your file contained one more record than the maximum of 200 records.");
    Workbench exact;
    exact.Open("200.mrc", file.substr(0, file.size() - Bib("Title 200").size()));
    EXPECT_TRUE(exact.host.messages.empty());
}

TEST(FileOpen, HoldingsOnlyOrCancelledChangesNothing) {
    Workbench s;
    s.commands.FileOpenMarcRecords(1, "");
    EXPECT_TRUE(s.host.listsShown.empty());
    EXPECT_FALSE(s.host.Called("resume off"));
    s.Open("h.mrc", BuildRecord({{"001", "h"}, {"852", "  " + kD + "aX"}}, "00000nx  a2200000n  4500"));
    EXPECT_EQ(s.host.messages.back(),
              "File/Open: Your file doesn't appear to contain any valid MARC authority or bibliographic records.\n\n"
              "The record at octet 1 was not listed: its Leader/06 \"x\" is neither an authority nor a bibliographic "
              "record's.");
    EXPECT_FALSE(s.host.Called("resume on"));
}

TEST(FileOpen, ASingleAuthorityRecordOpensAtOnceUnlessARecordIsOpen) {
    Workbench s;
    s.Open("a.mrc", Auth(kD + "aSmith, John,") );
    EXPECT_TRUE(s.host.listsShown.empty());
    EXPECT_TRUE(s.host.Called("modify"));
    Workbench open;
    open.host.slot0 = "something";
    open.host.listAnswers = {"ADD 1"};
    open.Open("a.mrc", Auth(kD + "aSmith, John,"));
    ASSERT_EQ(open.host.listsShown.size(), 1u);
    EXPECT_EQ(open.host.captions[0], "Record from a.mrc [add]");
    EXPECT_TRUE(open.host.Called("resume something"));
    EXPECT_TRUE(open.commands.Rows()[0].Seen);
}

// Listing a file reads each record from the file once and writes none of them: a MARCXML
// record is not written to ISO 2709 and read back, and an ISO 2709 record's text is
// written only when a step asks for it.
TEST(FileOpen, ListingReadsAndWritesEachRecordOnce) {
    // A MARCXML record longer than an ISO 2709 leader can state (2,412 fields, 109,492
    // octets as ISO 2709) is listed without its text too.
    const std::string longBib = LongMarcXmlPath("long_lc_bib.xml").string();
    for (const std::string& file : {FixturePath("chabon.mrc").string(), FixturePath("chabon.xml").string(), longBib}) {
        SCOPED_TRACE(file);
        Workbench s;
        s.host.openAnswers.push_back(file);
        const RecordTextTally before = RecordTextTallies();
        s.commands.FileOpenMarcRecords(1, "");
        ASSERT_EQ(s.host.listsShown.size(), 1u);
        const long listed = static_cast<long>(s.commands.Rows().size());
        EXPECT_EQ(RecordTextTallies().Parses - before.Parses, listed);
        EXPECT_EQ(RecordTextTallies().Writes - before.Writes, 0);
        // Each record read goes into the list as it was read, not copied there (the long
        // record takes itself over once, as reading back its written text would leave it).
        EXPECT_EQ(RecordTextTallies().Copies - before.Copies, file == longBib ? 1 : 0);
    }
}

// The record picked goes on as the list read it: routed to the modify road without being
// read again or written, its operation input the record whose text the list gives.
TEST(FileOpen, ThePickedRecordIsRoutedOnAsTheListReadIt) {
    std::string marc8 = Auth(kD + "aSmith, John,");
    marc8[9] = ' ';
    for (const std::string& record : {Auth(kD + "aSmith, John,"), marc8}) {
        SCOPED_TRACE(record.substr(0, 24));
        Workbench s;
        const RecordTextTally before = RecordTextTallies();
        s.Open("a.mrc", record);
        ASSERT_TRUE(s.host.Called("modify"));
        EXPECT_EQ(RecordTextTallies().Parses - before.Parses, 1) << "read once, by the list";
        EXPECT_EQ(RecordTextTallies().Writes - before.Writes, 0) << "not written";
        EXPECT_EQ(s.host.atModify.Copies - before.Copies, 0) << "neither the list nor the route copies it";
        ASSERT_EQ(s.commands.RecordListRecords().size(), 1u);
        EXPECT_EQ(s.commands.Inputs().MarcIn1Text(), s.commands.RecordListRecords()[0]);
        EXPECT_TRUE(s.commands.WorkingRecord().FldFindFirst("100", ""));
    }
}

// The record picked is the list's own, routed on without a copy: a second pick of it (File,
// Resume) finds it as the list read it, whatever the first road did with its cursor, and a
// list read afresh leaves nothing routed standing on the records of the one before.
TEST(FileOpen, APickedRecordStaysInTheListForTheNextPick) {
    Workbench s;
    // The file's records as its octets hold them, cut at each record terminator.
    std::vector<std::string> file;
    {
        std::ifstream in(FixturePath("chabon.mrc"), std::ios::binary);
        for (std::string record; std::getline(in, record, '\x1D');)
            if (!record.empty()) file.push_back(record + '\x1D');
    }
    ASSERT_EQ(file.size(), 2u);
    std::vector<std::string> shown;
    s.host.onIncoming = [&] {
        Utf8MarcRecordClass& record = s.commands.WorkingRecord();
        std::string fields;
        for (const FieldView field : record.Fields()) fields += std::string(field.Tag()) + field.Text() + "\n";
        shown.push_back(fields);
        // The cataloguer clicks in the last field, and cancels.
        record.SetFldPointer(record.FldCount());
        return std::string("CANCEL");
    };
    s.host.openAnswers.push_back(FixturePath("chabon.mrc").string());
    s.host.listAnswers = {"OPEN 1", "OPEN 2", "OPEN 1"};
    const RecordTextTally before = RecordTextTallies();
    s.commands.FileOpenMarcRecords(1, "");
    const std::vector<std::string> listed = s.commands.RecordListRecords();
    s.commands.AskOpenOrAdd();
    s.commands.AskOpenOrAdd();
    EXPECT_EQ(RecordTextTallies().Copies - before.Copies, 0);
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[2], shown[0]) << "the second pick shows the record as the first did";
    EXPECT_NE(shown[1], shown[0]);
    EXPECT_NE(shown[0].find("245"), std::string::npos) << shown[0];
    EXPECT_EQ(s.commands.RecordListRecords(), listed) << "the list's records are as it read them";
    // The file's own records, as the list gives them (the writer settles Leader/10-11 and
    // 20-23 only).
    ASSERT_EQ(listed.size(), 2u);
    for (size_t i = 0; i < listed.size(); ++i) EXPECT_EQ(listed[i].substr(24), file[i].substr(24)) << i;

    // Another file listed, longer than the first (and its list cancelled): the record routed
    // on is no longer one of the first list's, whose records are gone.
    s.host.onIncoming = nullptr;
    s.Open("other.mrc", Bib("One title") + Bib("Another title") + Bib("A third title"));
    EXPECT_EQ(s.commands.Rows().size(), 3u);
    EXPECT_EQ(s.commands.WorkingRecord().FindFields("245").size(), 0u);
}

// The list holds no text, but the text it gives of a listed record (written when asked
// for) is octet for octet the one the list used to write of it at listing: the record read
// from its file and written at once (RecordListRow), for MARC-8 records, UTF-8 records and
// records the reader mends.
TEST(FileOpen, TheListedTextIsTheRecordAsWrittenAtListing) {
    for (const char* file : {"lul_fre_100.mrc", "hebrew.marc", "chabon.mrc", "cjk1.marc", "badldr.usmarc", "filler.usmarc",
                             "utf8_with_bad_bytes.marc", "auth-subset100.mrc"}) {
        SCOPED_TRACE(file);
        Workbench s;
        s.host.openAnswers.push_back(FixturePath(file).string());
        s.commands.FileOpenMarcRecords(1, "");
        std::vector<std::string> written;
        Utf8MarcFileClass reader;
        Utf8MarcRecordClass working;
        reader.OpenFile(FixturePath(file).string());
        std::string text;
        while (reader.ReadNextRecord(text)) {
            if (!working.IsMarc(text)) continue;
            const RecordListRowData row = RecordListRow(working, text);
            if (row.Kind == "A" || row.Kind == "B") written.push_back(text);
        }
        reader.CloseFile();
        ASSERT_FALSE(written.empty());
        const std::vector<std::string> listed = s.commands.RecordListRecords();
        ASSERT_EQ(listed.size(), written.size());
        for (size_t i = 0; i < listed.size(); ++i) EXPECT_EQ(listed[i], written[i]) << "record " << i + 1;
    }
}

// A MARCXML authority record longer than an ISO 2709 leader can state goes on to the modify
// road with what reading the text it is written as says of it (the line of a record read by
// its directory's field lengths), the leader that text opens with and that text itself, the
// record read from the file once and nothing written: the peer is the record read from the
// MARCXML, written, and its text read back.
TEST(FileOpen, ALongMarcXmlRecordGoesOnAsItsWrittenTextWouldBeRead) {
    for (const char* file : {"long_lc_auth.xml", "long_marcxml.xml"}) {
        SCOPED_TRACE(file);
        const std::string path = LongMarcXmlPath(file).string();
        Utf8MarcFileClass reader;
        reader.OpenFile(path);
        std::string text;
        ASSERT_TRUE(reader.ReadNextRecord(text));
        Utf8MarcRecordClass fromXml, readBack;
        fromXml.SetCharacterSetIn("U");
        readBack.SetCharacterSetIn("U");
        reader.LoadXmlRecord(fromXml, text);
        const std::string written = fromXml.MarcRecordOut();
        ASSERT_GT(written.size(), 99999u);
        readBack.SetMarcRecordIn(written);
        std::string report = readBack.LoadReport();
        while (!report.empty() && report.back() == '\n') report.pop_back();
        ASSERT_FALSE(report.empty());
        const std::string prefix = LoadLinePrefix(1, reader.RecordPlace());
        reader.CloseFile();

        Workbench s;
        s.host.openAnswers.push_back(path);
        const RecordTextTally before = RecordTextTallies();
        s.commands.FileOpenMarcRecords(1, "");
        ASSERT_TRUE(s.host.Called("modify"));
        EXPECT_EQ(s.host.atModify.Parses - before.Parses, 1) << "read once, from the MARCXML";
        EXPECT_EQ(s.host.atModify.Writes - before.Writes, 0) << "nothing written";
        EXPECT_EQ(s.host.loadLinesAtModify, std::vector<std::string>{prefix + report});
        EXPECT_EQ(s.host.leaderAtModify, written.substr(0, 24));
        EXPECT_EQ(s.host.asReadAtModify.Text(), written);
    }
}

TEST(FileOpen, ListsTheRecordsOfMarcXmlFiles) {
    Workbench s;
    s.host.openAnswers.push_back(FixturePath("chabon.xml").string());
    s.commands.FileOpenMarcRecords(1, "");
    ASSERT_EQ(s.host.listsShown.size(), 1u);
    ASSERT_EQ(s.host.listsShown[0].size(), 2u);
    EXPECT_EQ(s.host.listsShown[0][0].Kind, "B");
    EXPECT_EQ(s.host.listsShown[0][0].Id001, "11939876");
    EXPECT_EQ(s.host.listsShown[0][1].Heading, "Summerland /");
    // File, Resume shows the same list again.
    s.commands.AskOpenOrAdd();
    EXPECT_EQ(s.host.listsShown.size(), 2u);
}

// What the reader could not read is shown with its place: the records before it are
// listed; a file of nothing readable says so and why.
TEST(FileOpen, TellsWhatCouldNotBeRead) {
    const std::string first = Bib("First"), second = Bib("Second");
    Workbench s;
    s.Open("cut.mrc", first + second.substr(0, second.size() - 20));
    ASSERT_EQ(s.host.listsShown.size(), 1u);
    EXPECT_EQ(s.host.listsShown[0].size(), 1u);
    ASSERT_EQ(s.host.messages.size(), 1u);
    EXPECT_EQ(s.host.messages[0], "File/Open: Not all of your file could be read as it stands:\n\nAt octet " +
                                      std::to_string(first.size() + 1) + " (record 2): the file ends inside a record (" +
                                      std::to_string(second.size() - 20) + " octets and no record terminator); it was not read.");
    Workbench broken;
    broken.Open("broken.xml", "<collection><record><leader>00000nam a2200000 a 4500</leader>\n<datafield tag=\"245\">");
    ASSERT_EQ(broken.host.messages.size(), 1u);
    EXPECT_EQ(broken.host.messages[0].rfind("File/Open: Your file doesn't appear to contain any valid MARC authority or "
                                            "bibliographic records.\n\nThe MARCXML is not well formed at line 2,",
                                            0),
              0u)
        << broken.host.messages[0];
}

TEST(FileOpen, RefusesTopicalRecordsAndRoutesUndifferentiatedOnes) {
    struct Case {
        std::string record, expect;
    } cases[] = {
        {Auth(kD + "aHeart", k008, "150"), "Open file: Can't use this quillane to modify a topical authority record."},
        {Auth(kD + "aSmith" + kD + "xHistory"), "Open file: Can't use this quillane to modify a topical authority record."},
        {Auth(kD + "aSomething", k008, "180"),
         "Open file: This doesn't appear to be the kind of authority record that this quillane can work with (contains a 180 field)."},
        {BuildRecord({{"001", "x"}, {"008", k008}}, kAuthLeader), "Open file: Can't find a 1XX field in your authority record."},
    };
    for (const auto& c : cases) {
        Workbench s;
        s.commands.FileOpenMarcRecords(1, c.record);
        ASSERT_FALSE(s.host.messages.empty());
        EXPECT_EQ(s.host.messages.back(), c.expect);
        EXPECT_FALSE(s.host.Called("modify"));
    }
    Workbench undiff;
    undiff.commands.FileOpenMarcRecords(1, Auth(kD + "aSmith, John," + kD + "c(Spirit)", Undifferentiated008()));
    EXPECT_TRUE(undiff.host.Called("incoming 2 Find 670 field for the person to extract"));
    Workbench title;
    title.commands.FileOpenMarcRecords(1, Auth(kD + "aSmith, John." + kD + "tWorks", Undifferentiated008()));
    EXPECT_TRUE(title.host.Called("modify"));
    // Unsaved work and the answer No: nothing opens.
    Workbench unsaved;
    unsaved.host.saved = false;
    unsaved.host.yesNo = {false};
    unsaved.commands.FileOpenMarcRecords(1, Auth(kD + "aSmith, John,"));
    EXPECT_FALSE(unsaved.host.Called("modify"));
}

TEST(RecordListRow, CutsLongHeadingsAfterABlank) {
    Utf8MarcRecordClass working;
    std::string words;
    while (words.size() < 140) words += "word ";
    words.resize(140);
    std::string text = Auth(kD + "a" + words);
    const RecordListRowData row = RecordListRow(working, text);
    EXPECT_EQ(row.Kind, "A");
    EXPECT_EQ(row.Heading, words.substr(0, 130) + "...");
    std::string shorter = Auth(kD + "a" + words.substr(0, 124) + "s");
    EXPECT_EQ(RecordListRow(working, shorter).Heading, words.substr(0, 124) + "s");
    std::string bib = BuildRecord({{"010", "  " + kD + "a  n 79 "}, {"245", "10" + kD + "aT" + kD + "bsub" + kD + "nPart 1"}}, kBibLeader);
    const RecordListRowData b = RecordListRow(working, bib);
    EXPECT_EQ(b.Heading, "T Part 1");
    EXPECT_EQ(b.Id010, "n 79");
}

TEST(RecordListRow, ShowsHeadingsAsCharactersWhateverTheRecordsCharacterSet) {
    Utf8MarcRecordClass working;
    // Leader/09 "a": UTF-8, the caron a combining mark after its letter; blank: MARC-8,
    // the caron (E9) before it.
    std::string utf8 = BuildRecord({{"008", k008}, {"100", "1 " + kD + "aSmoljarc\xCC\x8Cuk, Ivan" + kD + "d1900-"}},
                                   "00000nz  a2200000n  4500");
    std::string marc8 = BuildRecord({{"008", k008}, {"100", "1 " + kD + "aSmoljar\xE9" "cuk, Ivan" + kD + "d1900-"}},
                                    "00000nz   2200000n  4500");
    EXPECT_EQ(RecordListRow(working, utf8).Heading, "Smoljarc\xCC\x8Cuk, Ivan 1900-");
    EXPECT_EQ(RecordListRow(working, marc8).Heading, "Smoljarc\xCC\x8Cuk, Ivan 1900-");
    // A "|" in the heading is data, shown as it is.
    std::string bar = Auth(kD + "aA|B");
    EXPECT_EQ(RecordListRow(working, bar).Heading, "A|B");
    // The cut counts characters: 149 characters, most of three octets, are cut after the
    // blank at or before character 130.
    std::string words;
    for (int i = 0; i < 30; ++i) words += "\xE4\xB8\xAD\xE4\xB8\xAD\xE4\xB8\xAD\xE4\xB8\xAD ";
    std::string wide = Auth(kD + "a" + words.substr(0, words.size() - 1));
    EXPECT_EQ(RecordListRow(working, wide).Heading, words.substr(0, 13 * 26) + "...");
}

struct BibFieldCase {
    std::string tag, ind, text;
    bool whole;
    std::string selection;
    int result;
    std::string inputField, message;
};

TEST(NewAuthorityFromBibField, TakesAcceptedAccessPointsAndTheirSubfields) {
    const std::string dagger = "\xE2\x80\xA1";
    const BibFieldCase cases[] = {
        {"700", "1 ", kD + "aSmith, John," + kD + "d1900-1990," + kD + "eeditor." + kD + "4edt", true, "", 0,
         kD + "aSmith, John," + kD + "d1900-1990,", ""},
        {"100", "1 ", kD + "aSmith, John," + kD + "d1900-1990," + kD + "eauthor.", false, "ith, John, " + dagger + "d 1900-", 0,
         kD + "aSmith, John," + kD + "d1900-1990,", ""},
        {"100", "1 ", kD + "aSmith" + kD + "tWorks", false, dagger + "t Works", -1, "",
         "Open: The string of subfield codes must begin with subfield $a. Please try again."},
        {"651", " 0", kD + "aParis (France)" + kD + "xHistory", true, "", 0, kD + "aParis (France)", ""},
        {"711", "2 ", kD + "aMeeting" + kD + "eCommittee", true, "", 0, kD + "aMeeting" + kD + "eCommittee", ""},
        {"490", "1 ", kD + "aSeries", true, "", -1, "",
         "Open: The quillane cannot generate an authority record from a field with the tag 490 unless the first indicator is '0'. Please try again."},
        {"490", "0 ", kD + "aSeries ;" + kD + "v3", true, "", 0, kD + "aSeries ;", ""},
        {"245", "10", kD + "aTitle", true, "", -1, "",
         "Open: The quillane cannot generate an authority record from a field with the tag 245. Please try again."},
        {"880", "1 ", kD + "6100-01" + kD + "aX", true, "", -1, "",
         "Open: To create a new authority record, select an access point that does not contain non-roman characters."},
    };
    for (const auto& c : cases) {
        Workbench s;
        Utf8MarcRecordClass& r = s.commands.WorkingRecord();
        r.SetMarcRecordIn(BuildRecord({{"001", "b"}, {c.tag, c.ind + c.text}}, kBibLeader));
        ASSERT_TRUE(r.FldFindFirst(c.tag, "")) << c.tag;
        EXPECT_EQ(s.commands.NewAuthorityFromBibField(c.whole, c.selection), c.result) << c.tag << " " << c.selection;
        if (c.result == 0) {
            EXPECT_EQ(s.commands.Inputs().InputField, c.inputField);
            EXPECT_EQ(s.commands.Inputs().InputTag, c.tag);
            EXPECT_FALSE(s.commands.Inputs().IndirectSubdivisionAllowed);
        } else {
            ASSERT_EQ(s.host.messages.size(), 1u);
            EXPECT_EQ(s.host.messages[0], c.message);
        }
    }
}

TEST(CreateRoad, RunsTheCreateOperationAgainWithout670bOnCode2) {
    Workbench s;
    s.host.createCodes = {2, 2};
    s.host.onIncoming = [&] {
        Utf8MarcRecordClass& r = s.commands.WorkingRecord();
        r.FldFindFirst("700", "");
        return s.commands.NewAuthorityFromBibField(true, "") == 0 ? std::string("OK") : std::string("CANCEL");
    };
    s.commands.FileOpenMarcRecords(1, Bib("A book", "700", "1 " + kD + "aSmith, John," + kD + "4aut"));
    ASSERT_EQ(s.host.createInputs.size(), 2u);
    EXPECT_EQ(s.host.createInputs[0].InputField, kD + "aSmith, John,");
    EXPECT_FALSE(s.host.createInputs[0].MarcIn1Text().empty());
    EXPECT_EQ(s.host.createInputs[1].InputField, s.host.createInputs[0].InputField);
    EXPECT_EQ(s.host.createInputs[1].MarcIn1Text(), s.host.createInputs[0].MarcIn1Text());
    EXPECT_TRUE(s.host.createInputs[1].No670b);
    EXPECT_EQ(s.host.createInputs[1].TextToUseIn670b, "");
    EXPECT_EQ(s.host.createInputs[1].InputStatusOfTerminalFullStop, 2);
}

// The second run's settings are its own: the next access point of the session is searched
// for in its source again (its first run without "No670b"), whatever record came before.
TEST(CreateRoad, TheNextAccessPointIsSearchedInItsSourceAfterASecondRun) {
    Workbench s;
    s.host.createCodes = {2, 0, 0};
    s.host.onIncoming = [&] {
        Utf8MarcRecordClass& r = s.commands.WorkingRecord();
        r.FldFindFirst("700", "");
        return s.commands.NewAuthorityFromBibField(true, "") == 0 ? std::string("OK") : std::string("CANCEL");
    };
    s.commands.FileOpenMarcRecords(1, Bib("A book", "700", "1 " + kD + "aSmith, John,"));
    s.commands.FileOpenMarcRecords(1, Bib("Another book", "700", "1 " + kD + "aJones, Mary,"));
    ASSERT_EQ(s.host.createInputs.size(), 3u);
    EXPECT_TRUE(s.host.createInputs[1].No670b);
    EXPECT_EQ(s.host.createInputs[2].InputField, kD + "aJones, Mary,");
    EXPECT_FALSE(s.host.createInputs[2].No670b);
    EXPECT_EQ(s.host.createInputs[2].InputStatusOfTerminalFullStop, s.host.createInputs[0].InputStatusOfTerminalFullStop);
}

std::string UndifferentiatedRecord(int groups, bool lastNote = false) {
    std::vector<std::pair<std::string, std::string>> fields = {{"001", "n 1"}, {"008", Undifferentiated008()},
                                                                {"100", "1 " + kD + "aSmith, John"}};
    if (lastNote) fields.push_back({"667", "  " + kD + "aLAST IDENTITY note"});
    for (int g = 1; g <= groups; ++g) {
        fields.push_back({"670", "  " + kD + "a[Person " + std::to_string(g) + "]"});
        fields.push_back({"670", "  " + kD + "aBook " + std::to_string(g) + "a"});
        fields.push_back({"670", "  " + kD + "aBook " + std::to_string(g) + "b"});
    }
    return BuildRecord(fields, kAuthLeader);
}

// Opens the record, clicks the 670 whose text begins `clicked`, and returns the
// remainder written to the output file.
std::string TakeOutIdentity(Workbench& s, const std::string& record, const std::string& clicked) {
    s.host.options.OutputFileHandling = 1;
    s.host.onIncoming = [&] {
        Utf8MarcRecordClass& r = s.commands.WorkingRecord();
        if (r.FldFindFirst("670", "")) {
            do {
                if (r.FldText().find(clicked) != std::string::npos) break;
            } while (r.FldFindNext("670", ""));
        }
        return s.commands.OpenUndifferentiatedName() == 0 ? std::string("OK") : std::string("CANCEL");
    };
    s.commands.FileOpenMarcRecords(1, record);
    std::string written;
    ReadWholeFile(s.dir.Path() / "AuthorityQuillane.Undifferentiated.mrc", written);
    return written;
}

std::string Texts670And667(const std::string& record) {
    Utf8MarcRecordClass r;
    r.SetMarcRecordIn(record);
    std::string out;
    if (r.FldMoveTop())
        while (r.FldMoveNext(true))
            if (r.FldTag() == "670" || r.FldTag() == "667") out += r.FldTag() + ":" + r.FldText().substr(2) + "|";
    return out;
}

TEST(Undifferentiated, RemovesTheClickedIdentityGroup) {
    // The program's field order (the shipped one): the note goes before the 670s.
    const std::string kept = PellworthState().FldOrderFolder;
    PellworthState().FldOrderFolder = DARO_CONFIG_DIR;
    Workbench three;
    const std::string rest = TakeOutIdentity(three, UndifferentiatedRecord(3), "Book 2b");
    EXPECT_EQ(Texts670And667(rest), "670:[Person 1]|670:Book 1a|670:Book 1b|670:[Person 3]|670:Book 3a|670:Book 3b|");
    EXPECT_TRUE(three.host.Called("undifferentiate " + kD + "aBook 2b"));

    Workbench two;
    EXPECT_EQ(Texts670And667(TakeOutIdentity(two, UndifferentiatedRecord(2), "[Person 1]")),
              "667:Last identity on undifferentiated record; reported for deletion|670:[Person 2]|670:Book 2a|670:Book 2b|");
    Workbench noted;
    EXPECT_EQ(Texts670And667(TakeOutIdentity(noted, UndifferentiatedRecord(2, true), "Book 1a")),
              "667:LAST IDENTITY note|670:[Person 2]|670:Book 2a|670:Book 2b|");
    Workbench one;
    EXPECT_EQ(Texts670And667(TakeOutIdentity(one, UndifferentiatedRecord(1), "Book 1a")),
              "667:Last identity on undifferentiated record; reported for deletion in favor of ...|670:[Person 1]|670:Book 1a|670:Book 1b|");
    EXPECT_FALSE(one.commands.Output().OutputSeriesStarted());
    PellworthState().FldOrderFolder = kept;
}

TEST(Undifferentiated, RefusesAWrongClickAndAMissingFolderFirst) {
    Workbench s;
    Utf8MarcRecordClass& r = s.commands.WorkingRecord();
    r.SetMarcRecordIn(UndifferentiatedRecord(2));
    r.FldFindFirst("100", "");
    EXPECT_EQ(s.commands.OpenUndifferentiatedName(), -1);
    EXPECT_EQ(s.host.messages.back(),
              "Open: To work with an  authority record for an undifferentiated personal name, click on one of the 670 fields.");
    s.host.options.OutputFolder = "";
    EXPECT_EQ(s.commands.OpenUndifferentiatedName(), -1);
    EXPECT_EQ(s.host.messages.back(),
              "Save: You need to define the folder to contain saved records, before you can work with an undifferentiated name record.");
}

TEST(FileSave, RefusesARecordThatIsNotAnAuthorityRecordAndSaysWhatIsMissing) {
    const std::string f670 = "  " + kD + "aDEVI database, Jan. 2, 2026";
    const struct {
        std::string record;
        std::string message;
    } cases[] = {
        {"", "File/Save: There is no record to save."},
        // What Create 670 DEVI once made with no record open: a blank leader and a 670.
        {BuildRecord({{"670", f670}}, std::string(24, ' ')),
         "File/Save: The record has not been saved: it is not an authority record (Leader/06 is blank, not \"z\"; "
         "it has no 008 field; it has no 1XX field)."},
        {Bib("Summerland"), "File/Save: The record has not been saved: it is not an authority record (Leader/06 is \"a\", "
                            "not \"z\"; it has no 008 field; it has no 1XX field)."},
        {BuildRecord({{"001", "n 1"}, {"100", "1 " + kD + "aSmith, Anne"}}),
         "File/Save: The record has not been saved: it is not an authority record (it has no 008 field)."},
        {BuildRecord({{"008", k008}, {"100", "1 " + kD + "aSmith, Anne"}, {"110", "2 " + kD + "aSmith Company"}}),
         "File/Save: The record has not been saved: it is not an authority record (it has 2 1XX fields, not one)."},
    };
    for (const auto& c : cases) {
        Workbench s;
        s.host.slot0 = c.record;
        EXPECT_FALSE(s.commands.FileSaveRecord()) << c.message;
        EXPECT_EQ(s.host.messages, std::vector<std::string>{c.message});
        EXPECT_TRUE(std::filesystem::is_empty(s.dir.Path())) << c.message;
    }
    Workbench s;
    s.host.slot0 = Auth(kD + "aSmith, Anne");
    EXPECT_TRUE(s.commands.FileSaveRecord());
    EXPECT_TRUE(s.host.messages.empty());
    EXPECT_FALSE(std::filesystem::is_empty(s.dir.Path()));
}

TEST(Quitting, AsksOnlyAboutUnsavedWork) {
    Workbench s;
    s.host.saved = false;
    s.host.yesNo = {false};
    s.commands.ConfirmQuit();
    EXPECT_FALSE(s.host.ended);
    EXPECT_EQ(s.host.messages.back(), "DaroridudAvirad? This record has been modified since it was last saved.\n\nQuit without saving?");
    s.host.saved = true;
    s.commands.ConfirmQuit();
    EXPECT_TRUE(s.host.ended);
    Workbench close;
    close.host.saved = false;
    bool cancel = true;
    close.commands.ExitProgram(cancel);
    EXPECT_FALSE(cancel);
    EXPECT_TRUE(close.host.ended);
    EXPECT_TRUE(close.host.messages.empty());
}

}  // namespace
