// The change guard on pairs of records before and after a road: each difference is one
// line, and a line is left out only where a step's message names the same change. The
// records are cut from LC's: Warner Bros. Entertainment under its superior Time Warner,
// Shakespeare (n 78095332) with his places and languages, an LCCN as MARC 21's 010 writes
// it (structure A: three-character prefix, eight digits, a blank suffix).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixture_records.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/text_helpers.h"
#include "settings/change_guard.h"
#include "settings/message_central.h"

namespace {

// An ISO 2709 record from line text: the leader, then "TAG II $aText..." a line ("_" a
// blank indicator; a control field "TAG data").
std::string GuardRecord(const std::vector<std::string>& lines) {
    std::string directory, data;
    for (size_t i = 1; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        const std::string tag = line.substr(0, 3);
        std::string field;
        if (tag < "010") {
            field = line.substr(4);
        } else {
            std::string indicators = line.substr(4, 2);
            for (char& c : indicators)
                if (c == '_') c = ' ';
            field = indicators + ReplaceAll(line.substr(7), "$", std::string(1, kDelimiter));
        }
        field += kEndOfField;
        auto digits = [](size_t n, size_t width) {
            std::string s = std::to_string(n);
            return std::string(width - s.size(), '0') + s;
        };
        directory += tag + digits(field.size(), 4) + digits(data.size(), 5);
        data += field;
    }
    directory += kEndOfField;
    const size_t base = 24 + directory.size();
    std::string leader = lines[0];
    const std::string length = std::to_string(base + data.size() + 1);
    leader.replace(0, 5, std::string(5 - length.size(), '0') + length);
    const std::string baseText = std::to_string(base);
    leader.replace(12, 5, std::string(5 - baseText.size(), '0') + baseText);
    return leader + directory + data + kEndOfRecord;
}

const std::string kLeader = "00000nz  a2200000n  4500";
const std::string k008 = "008 790115n| azannaabn          |a aaa      ";

struct GuardCase {
    const char* what;
    std::vector<std::string> before, after;
    std::vector<std::string> stepMessages;  // "TAG text"
    std::vector<std::string> told;
};

void PrintTo(const GuardCase& c, std::ostream* out) { *out << c.what; }

class ChangeGuardTable : public ::testing::TestWithParam<GuardCase> {};

TEST_P(ChangeGuardTable, TellsEachChangeNoStepNamed) {
    const GuardCase& c = GetParam();
    MessageCentralClass centre;
    for (const std::string& m : c.stepMessages) centre.AddChangeMessage(m.substr(0, 3), 0, 0, m.substr(4), "", 0);
    const std::vector<std::string> told = TellUntoldChanges(GuardRecord(c.before), GuardRecord(c.after), centre);
    EXPECT_EQ(told, c.told) << c.what;
    // Each told line stands in the change list beside the steps' own.
    EXPECT_EQ(centre.ChangeMessageCount(), static_cast<int>(c.stepMessages.size() + c.told.size())) << c.what;
}

// The session's guard compares a road's start held as a record with the record after it as
// both are held, neither written nor read back: each case tells the same lines.
TEST_P(ChangeGuardTable, TellsTheSameOfTheRecordsAsHeld) {
    const GuardCase& c = GetParam();
    MessageCentralClass centre;
    for (const std::string& m : c.stepMessages) centre.AddChangeMessage(m.substr(0, 3), 0, 0, m.substr(4), "", 0);
    Utf8MarcRecordClass before, after;
    before.SetMarcRecordIn(GuardRecord(c.before));
    after.SetMarcRecordIn(GuardRecord(c.after));
    EXPECT_EQ(TellUntoldChanges(before, after, centre), c.told) << c.what;
}

// The driver's guard compares the record as its file holds it, split at its own delimiters,
// with the record after the road as held: each case tells the same lines.
TEST_P(ChangeGuardTable, TellsTheSameFromTheFileToTheRecordAsHeld) {
    const GuardCase& c = GetParam();
    MessageCentralClass centre;
    for (const std::string& m : c.stepMessages) centre.AddChangeMessage(m.substr(0, 3), 0, 0, m.substr(4), "", 0);
    Utf8MarcRecordClass after;
    after.SetMarcRecordIn(GuardRecord(c.after));
    GuardReading reading;
    EXPECT_EQ(TellUntoldChanges(GuardRecord(c.before), after, centre, {}, reading), c.told) << c.what;
}

const std::vector<std::string> kWarner = {kLeader, "001 n  94083542", k008, "040 __ $aDLC$beng$erda$cDLC",
                                          "110 2_ $aWarner Bros. Entertainment"};
std::vector<std::string> With(std::vector<std::string> lines, const std::vector<std::string>& more) {
    lines.insert(lines.end(), more.begin(), more.end());
    return lines;
}
std::vector<std::string> Replaced(std::vector<std::string> lines, size_t at, const std::string& line) {
    lines[at] = line;
    return lines;
}

INSTANTIATE_TEST_SUITE_P(
    Roads, ChangeGuardTable,
    ::testing::Values(
        GuardCase{"nothing changed", kWarner, kWarner, {}, {}},
        GuardCase{"the superior's 510, untold",
                  kWarner,
                  With(kWarner, {"510 2_ $wr$iHierarchical superior:$aTime Warner, Inc."}),
                  {},
                  {"510 added: 510 2_ $wr$iHierarchical superior:$aTime Warner, Inc."}},
        GuardCase{"the superior's 510, told by its step",
                  kWarner,
                  With(kWarner, {"510 2_ $wr$iHierarchical superior:$aTime Warner, Inc."}),
                  {"510 Added 510 field: $w r $i Hierarchical superior: $a Time Warner, Inc."},
                  {}},
        GuardCase{"a bare keyword of the tag names no field",
                  kWarner,
                  With(kWarner, {"510 2_ $wr$iHierarchical superior:$aTime Warner, Inc."}),
                  {"510 510 added"},
                  {"510 added: 510 2_ $wr$iHierarchical superior:$aTime Warner, Inc."}},
        GuardCase{"a message of another kind for the tag does not name an addition",
                  kWarner,
                  With(kWarner, {"510 2_ $wr$iHierarchical superior:$aTime Warner, Inc."}),
                  {"510 510 $w changed"},
                  {"510 added: 510 2_ $wr$iHierarchical superior:$aTime Warner, Inc."}},
        GuardCase{"the modifying agency's 040 $d (DCM Z1 040)",
                  kWarner,
                  Replaced(kWarner, 3, "040 __ $aDLC$beng$erda$cDLC$dDLC"),
                  {"040 040 $e rda added"},
                  {"040 $d DLC added"}},
        GuardCase{"the LCCN in MARC 21's 12 characters: the blanks show",
                  With(kWarner, {"010 __ $an94083542"}),
                  With(kWarner, {"010 __ $an  94083542 "}),
                  {},
                  {"010 $a changed from 'n94083542' to 'n  94083542 '"}},
        GuardCase{"a note removed",
                  With(kWarner, {"667 __ $aURIs added by the PCC URI MARC Pilot."}),
                  kWarner,
                  {},
                  {"667 removed: 667 __ $aURIs added by the PCC URI MARC Pilot."}},
        GuardCase{"008/33 raised to full, 008/29 told",
                  Replaced(kWarner, 2, "008 790115n| azannaabn          |n aaa      "),
                  Replaced(kWarner, 2, "008 790115n| azannaabn          |a aac      "),
                  {"008 008/29 (reference evaluation) changed to 'a'"},
                  {"008/33 changed from 'a' to 'c'"}},
        GuardCase{"a heading changed whole",
                  kWarner,
                  Replaced(kWarner, 4, "110 1_ $aWarner Bros.$bEntertainment"),
                  {},
                  {"110 changed: 2_ $aWarner Bros. Entertainment to 1_ $aWarner Bros.$bEntertainment"}},
        GuardCase{"Shakespeare's 370 split, the 377's line names no $2",
                  With(kWarner, {"370 __ $aStratford-upon-Avon, England$bStratford-upon-Avon, England$2naf",
                                 "377 __ $aeng"}),
                  With(kWarner, {"370 __ $aStratford-upon-Avon, England$2naf",
                                 "370 __ $bStratford-upon-Avon, England$2naf", "377 __ $aeng$2iso639-2"}),
                  {"377 377 changed from $aeng"},
                  {"370 split into 2 fields", "377 $2 iso639-2 added"}},
        GuardCase{"variants put in filing order",
                  With(kWarner, {"410 2_ $aWarner Brothers Entertainment", "410 2_ $aWB Entertainment"}),
                  With(kWarner, {"410 2_ $aWB Entertainment", "410 2_ $aWarner Brothers Entertainment"}),
                  {},
                  {"410 fields put in another order"}},
        GuardCase{"two variants of two tags put in another order",
                  With(kWarner, {"410 2_ $aWarner Brothers Entertainment", "400 1_ $aWarner, Jack"}),
                  With(kWarner, {"400 1_ $aWarner, Jack", "410 2_ $aWarner Brothers Entertainment"}),
                  {},
                  {"4XX put in another order"}},
        // LC no2006023537 (Armitage, Richard): the 370 split and the 046 date recoded, one
        // line each; the line of the country added tells the third 370 only.
        GuardCase{"a 370 split and an 046 $f recoded, each its own line",
                  With(kWarner, {"046 __ $f19710822", "370 __ $aLeicester, England$cEngland"}),
                  With(kWarner, {"046 __ $f1971-08-22$2edtf", "370 __ $aLeicester, England", "370 __ $cEngland",
                                 "370 __ $cGreat Britain"}),
                  {"046 046 $2 edtf added", "370 Added 370 field: $c Great Britain"},
                  {"046 $f changed from '19710822' to '1971-08-22'", "370 split into 2 fields"}},
        GuardCase{"a recoding named by both of its forms is told",
                  With(kWarner, {"046 __ $f19710822"}),
                  With(kWarner, {"046 __ $f1971-08-22$2edtf"}),
                  {"046 046 $2 edtf added", "046 046 $f 19710822 recoded as 1971-08-22"},
                  {}},
        // LC n 00007283: two 510 $w a, both given $w r and $i Predecessor:; one line for the
        // first tells nothing of the second.
        GuardCase{"two 510s changed under one line",
                  With(kWarner, {"510 2_ $wa$aMagnitogorskii gosudarstvennyi pedagogicheskii institut",
                                 "510 2_ $wa$aMagnitogorskii gornometallurgicheskii institut"}),
                  With(kWarner, {"510 2_ $wr$iPredecessor:$aMagnitogorskii gosudarstvennyi pedagogicheskii institut",
                                 "510 2_ $wr$iPredecessor:$aMagnitogorskii gornometallurgicheskii institut"}),
                  {"510 510 $w changed from 'a' to 'r' and $i Predecessor: added, in 510 $a Magnitogorskii "
                   "gosudarstvennyi pedagogicheskii institut"},
                  {"510 $w changed from 'a' to 'r' (the 2nd 510)", "510 $i Predecessor: added (the 2nd 510)"}},
        GuardCase{"two 510s changed, each its own line",
                  With(kWarner, {"510 2_ $wa$aMagnitogorskii gosudarstvennyi pedagogicheskii institut",
                                 "510 2_ $wa$aMagnitogorskii gornometallurgicheskii institut"}),
                  With(kWarner, {"510 2_ $wr$iPredecessor:$aMagnitogorskii gosudarstvennyi pedagogicheskii institut",
                                 "510 2_ $wr$iPredecessor:$aMagnitogorskii gornometallurgicheskii institut"}),
                  {"510 510 $w changed from 'a' to 'r' and $i Predecessor: added, in 510 $a Magnitogorskii "
                   "gornometallurgicheskii institut",
                   "510 510 $w changed from 'a' to 'r' and $i Predecessor: added, in 510 $a Magnitogorskii "
                   "gosudarstvennyi pedagogicheskii institut"},
                  {}},
        // n 86138505 (Holm, Ian): London moves to a 370 of its own; "removed" is false.
        GuardCase{"a subfield moved to a new field is no removal",
                  With(kWarner, {"370 __ $aEssex (England)$bLondon (England)$2naf"}),
                  With(kWarner, {"370 __ $aEssex (England)$2naf", "370 __ $bLondon (England)$2naf"}),
                  {"370 370 $b London (England) removed"},
                  {"370 split into 2 fields"}},
        GuardCase{"one told addition of a tag hides no other",
                  kWarner,
                  With(kWarner, {"370 __ $cUnited States", "370 __ $cUnited States"}),
                  {"370 Added 370 field: $c United States"},
                  {"370 added: 370 __ $cUnited States"}},
        GuardCase{"an offer line tells nothing",
                  kWarner,
                  With(kWarner, {"667 __ $aNon-Latin script references not evaluated."}),
                  {"667 *Add 667 field: $a Non-Latin script references not evaluated."},
                  {"667 added: 667 __ $aNon-Latin script references not evaluated."}},
        GuardCase{"a heading the file gave before a 046, filed after it",
                  With(kWarner, {"046 __ $s1923$2edtf"}),
                  {kLeader, "001 n  94083542", k008, "040 __ $aDLC$beng$erda$cDLC", "046 __ $s1923$2edtf",
                   "110 2_ $aWarner Bros. Entertainment"},
                  {},
                  {"110 put after 046: the fields put in another order"}},
        // Fields that differ from the file's in one part only: each is told, whichever way the
        // field is compared (as the file's octets, or as a record's subfields).
        GuardCase{"the last octet of a field changed",
                  With(kWarner, {"670 __ $aWarner Bros. Entertainment home page, viewed Jan. 5, 2024"}),
                  With(kWarner, {"670 __ $aWarner Bros. Entertainment home page, viewed Jan. 5, 2025"}),
                  {},
                  {"670 $a changed from 'Warner Bros. Entertainment home page, viewed Jan. 5, 2024' to 'Warner "
                   "Bros. Entertainment home page, viewed Jan. 5, 2025'"}},
        GuardCase{"the first indicator alone changed",
                  kWarner,
                  Replaced(kWarner, 4, "110 1_ $aWarner Bros. Entertainment"),
                  {},
                  {"110 changed: 2_ $aWarner Bros. Entertainment to 1_ $aWarner Bros. Entertainment"}},
        GuardCase{"a subfield's code alone changed",
                  kWarner,
                  Replaced(kWarner, 3, "040 __ $aDLC$beng$erda$dDLC"),
                  {},
                  {"040 $c DLC removed", "040 $d DLC added"}},
        // "Brontë": the file's precomposed e with diaeresis (U+00EB) and the e and combining
        // diaeresis (U+0308) a record holds are canonically equivalent.
        GuardCase{"the same text precomposed and decomposed is no change",
                  With(kWarner, {"400 1_ $aBront\xC3\xAB, Anne"}),
                  With(kWarner, {"400 1_ $aBronte\xCC\x88, Anne"}),
                  {},
                  {}},
        GuardCase{"Leader/17 changed, the record length is no change",
                  kWarner,
                  Replaced(With(kWarner, {"670 __ $aWarner Bros. Entertainment home page, viewed Jan. 5, 2024"}), 0,
                           "00000nz  a2200000o  4500"),
                  {"670 Added 670 field: $a Warner Bros. Entertainment home page, viewed Jan. 5, 2024"},
                  {"Leader/17 changed from 'n' to 'o'"}}));

// A run over many records reads each file's record with one set of record objects
// (GuardReading); each comparison gives what one with objects of its own gives, whatever
// record came before it: every ISO 2709 record of the fixtures, MARC-8 and UTF-8 in turn,
// each against the record a working record reads from it (its fields filed by the shipped
// order file) and against that record with a field more and its first data field gone.
TEST(ChangeGuardReading, OneReadingForEveryRecordTellsWhatAFreshOneTells) {
    auto texts = [](const std::vector<RecordChange>& changes) {
        std::vector<std::string> lines;
        for (const RecordChange& c : changes) lines.push_back(c.Text + " #" + std::to_string(c.Occurrence));
        return lines;
    };
    GuardReading reading;
    size_t compared = 0, changed = 0;
    for (const auto& file : fixture_records::RecordFiles(std::string(DARO_FIXTURES_DIR) + "/records")) {
        if (file.extension() == ".xml") continue;
        for (const std::string& text : fixture_records::RecordsOf(file)) {
            if (text.size() < 25) continue;
            Utf8MarcRecordClass after;
            after.SetFldOrderFolder(std::string(DARO_CONFIG_DIR) + "/");
            after.SetCharacterSetOut(text[9] == 'a' ? "U" : "M");
            if (!fixture_records::LoadRecord(after, text) || after.MarcRecordIn().empty()) continue;
            const std::string where = file.filename().string() + ", record " + std::to_string(compared + 1) + " of the run";
            const std::vector<std::string> fresh = texts(RecordChanges(text, after));
            EXPECT_EQ(texts(RecordChanges(text, after, reading)), fresh) << where;
            changed += fresh.empty() ? 0 : 1;
            after.FldMoveFirst(true);
            while (after.HasCurrentField() && after.FldIsControl() && after.FldMoveNext(true)) {
            }
            if (after.HasCurrentField() && !after.FldIsControl()) after.FldDelete();
            after.FldAdd("500", "  ", std::string(1, kDelimiter) + "aA note of the guard's test.");
            EXPECT_EQ(texts(RecordChanges(text, after, reading)), texts(RecordChanges(text, after))) << where;
            ++compared;
        }
    }
    // The fixtures' records, most of them filed in another order as they are read.
    EXPECT_GT(compared, 200u);
    EXPECT_GT(changed, 100u);
}

}  // namespace
