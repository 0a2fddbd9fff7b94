// The window hands the validator its record as it is held, no text read (TakeOwnRecord):
// the checks that read the record's octets (the diacritic codes, Leader/09 against the
// data, the length an 008 came in with, a control character, Leader/06 for the codes of a
// map, 040 $e rda with Leader/18 i) judge it as they judge the same record read from the
// text written of it, and as they judged it when the record took over that text
// (TakeOwnWrittenText).

#include "validation_test_support.h"

using namespace validation_test;

namespace {

struct HeldJudged {
    std::vector<std::string> errors, changes;
    std::string leaderType;
    std::string after;  // the record written after the run
};

HeldJudged HeldJudge(CertanClassUtf8& v, Utf8MarcRecordClass& record, bool makeNoChange) {
    v.SetMakeNoChange(makeNoChange);
    HeldJudged out;
    out.errors = Validate(v, record);
    MessageCentralClass& m = MessageCentral();
    for (int i = 1; i <= m.ChangeMessageCount(); ++i) {
        m.SetChangeMessageIndex(i);
        out.changes.push_back(m.ChangeMessageText());
    }
    out.leaderType = v.RecordLeaderType();
    out.after = record.MarcRecordOut();
    return out;
}

std::string HeldLines(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines) out += line + "\n";
    return out;
}

class HeldRecord : public ConfiguredValidator {};

const std::string kHeldName008 = "850415n| azannaabn          |n aaa      ";
// LC's cartographic 008 (Leader/06 e): relief codes at 18-21, as a map of 1998 has them.
const std::string kHeldMap008 = "981012s1998    vau   ba  e   a  1   eng d";

TEST_F(HeldRecord, IsJudgedAsTheTextWrittenOfIt) {
    const std::string acute = "\xCC\x81", grave = "\xCC\x80";
    struct Case {
        const char* name;
        std::string leader;
        Fields fields;
        const char* message;  // a message the case must give, as MARC 21 and LC practice have it
        const char* absent;   // one it must not give
        const char* leaderType;
        // A field the record is given after its reading, as an edit: its tag and text.
        std::string editTag = "", editText = "";
        int long670s = 0;  // 670s of 9,000 octets added, for a record longer than a leader can state
    };
    const Case cases[] = {
        {"a diacritic code on a letter that takes no such mark",
         kAuthorityLeader,
         {{"001", "n  85123456"}, {"008", kHeldName008}, {"040", "  $aDLC$beng$cDLC$erda"},
          {"100", "1 $aCafe" + acute + grave + ", Jean,$d1901-1975"}, {"670", "  $aHis Poemes, 1950."}},
         "unknown diacritic combination (acute+grave) on base character 'e'", "Leader/09", "z"},
        // Read as MARC-8 (the reader says so and translates them): E1 is the grave, ED the
        // high comma off center; what is held and written is UTF-8, which Leader/09 states.
        {"Leader/09 a over MARC-8 octets",
         kAuthorityLeader,
         {{"001", "n  85123456"}, {"008", kHeldName008}, {"040", "  $aDLC$beng$cDLC$erda"},
          {"100", "1 $aDvor\xE1k, Anton\xEDn,$d1841-1904"}, {"670", "  $aGrove."}},
         "contains 'high comma' on unrecognized base character 'n'", "Leader/09", "z"},
        // The reader fills a short 008 out to 40; an edit can leave it short.
        {"an 008 shorter than 40",
         kAuthorityLeader,
         {{"001", "n  85123456"}, {"008", kHeldName008}, {"040", "  $aDLC$beng$cDLC$erda"},
          {"100", "1 $aSmith, John,$d1900-1980"}, {"670", "  $aHis Works, 1950."}},
         "Length of 008 field (30 characters) improper: it must be 40", "Leader/09", "z", "008", kHeldName008.substr(0, 30)},
        // A book's 008 of 30 characters lacks Festschrift (30), Index (31) and Literary form
        // (33): the length names them, not a blank code for each.
        {"a book's 008 shorter than 40",
         "00000cam a2200000 i 4500",
         {{"001", "2001012345"}, {"008", std::string("010215s2001    ilu           000 0 eng  ").substr(0, 30)},
          {"040", "  $aDLC$beng$erda$cDLC"}, {"245", "10$aAnnual report."}},
         "Length of 008 field (30 characters) improper: it must be 40", "Undefined code ([blank])", "a"},
        {"a control character in a subfield",
         kAuthorityLeader,
         {{"001", "n  85123456"}, {"008", kHeldName008}, {"040", "  $aDLC$beng$cDLC$erda"},
          {"100", "1 $aSmith, J\x07ohn,$d1900-1980"}, {"670", "  $aHis Works, 1950."}},
         "100 $a holds a control character (hex 07) at position 9", "Leader/09", "z"},
        // No text of it can be written: the old road read back one whose numbers stand at
        // 99999.
        {"a record longer than a leader can state",
         kAuthorityLeader,
         {{"001", "n  85123456"}, {"008", kHeldName008}, {"040", "  $aDLC$beng$cDLC$erda"},
          {"100", "1 $aLongfellow, Ruth,$d1900-1980"}, {"670", "  $aHer Poems, 1950."}},
         "", "Leader/09", "z", "", "", 12},
        {"a map (Leader/06 e) with 034 and 255 codes",
         "00000cem a2200000 i 4500",
         {{"001", "98687137"}, {"008", kHeldMap008}, {"034", "1 $aa$b250000"}, {"040", "  $aDLC$beng$erda$cDLC"},
          {"110", "2 $aVirginia Geological Survey"},
          {"245", "10$aGeologic map of Virginia /$cVirginia Geological Survey."},
          {"255", "  $aScale 1:250,000"}},
         "", "Leader/09", "e"},
        {"an RDA record (Leader/18 i, 040 $e rda) with an etc.",
         "00000cam a2200000 i 4500",
         {{"001", "2001012345"}, {"008", "010215s2001    ilu           000 0 eng  "},
          {"040", "  $aDLC$beng$erda$cDLC"}, {"110", "2 $aOrwin Society$cSpringfield, Ill., etc."},
          {"245", "10$aAnnual report /$cOrwin Society."}},
         "110 Unrecognized abbreviation or full stop in 110 $c: Springfield, Ill., etc.", "Leader/09", "a"},
    };
    for (const Case& c : cases) {
        const std::string iso = BuildRecord(c.leader, c.fields);
        for (const bool makeNoChange : {true, false}) {
            const std::string label = std::string(c.name) + (makeNoChange ? ", report mode" : ", change mode");
            // The record as the window holds it (read, then edited), the same record read
            // from its text, and the record as it took over its text written for the run
            // (TakeOwnWrittenText, the road before).
            auto opened = [&](Utf8MarcRecordClass& record) {
                record.SetCharacterSetOut("U");
                record.SetMarcRecordIn(iso);
                for (int k = 0; k < c.long670s; ++k)
                    record.FldAddGeneric("670", "  ", D("$aSource " + std::to_string(k + 1) + ": ") + std::string(9000, 'x'));
                if (c.editTag.empty()) return true;
                if (!record.FldFindFirst(c.editTag, "")) return false;
                record.SetFldText(c.editText);
                return true;
            };
            Utf8MarcRecordClass held, taken, read;
            ASSERT_TRUE(opened(held) && opened(taken)) << label;
            const std::string written = held.MarcRecordOut();
            read.SetCharacterSetOut("U");
            read.SetMarcRecordIn(written);
            // A text no leader can state was read back on that road, as `read` is.
            const bool takesText = taken.TakeOwnWrittenText(taken.MarcRecordOut());
            ASSERT_EQ(takesText, c.long670s == 0) << label;
            ASSERT_TRUE(held.TakeOwnRecord()) << label;
            ASSERT_TRUE(held.MarcRecordIn().empty()) << label;
            // Taking itself over leaves what the read of its text leaves (a short 008 filled out).
            ASSERT_EQ(held.MarcRecordOut(), read.MarcRecordOut()) << label;

            const HeldJudged fromText = HeldJudge(*v_, read, makeNoChange);
            const HeldJudged fromHeld = HeldJudge(*v_, held, makeNoChange);
            if (takesText) {
                const HeldJudged fromTaken = HeldJudge(*v_, taken, makeNoChange);
                EXPECT_EQ(HeldLines(fromTaken.errors), HeldLines(fromText.errors)) << label;
                EXPECT_EQ(HeldLines(fromTaken.changes), HeldLines(fromText.changes)) << label;
            }
            EXPECT_EQ(HeldLines(fromHeld.errors), HeldLines(fromText.errors)) << label;
            EXPECT_EQ(HeldLines(fromHeld.changes), HeldLines(fromText.changes)) << label;
            EXPECT_EQ(fromHeld.after, fromText.after) << label;
            EXPECT_EQ(fromHeld.leaderType, c.leaderType) << label;
            EXPECT_EQ(fromText.leaderType, c.leaderType) << label;
            if (*c.message) {
                EXPECT_NE(HeldLines(fromHeld.errors).find(c.message), std::string::npos) << label << "\n"
                                                                                      << HeldLines(fromHeld.errors);
            }
            EXPECT_EQ(HeldLines(fromHeld.errors).find(c.absent), std::string::npos) << label;
        }
    }
}

}  // namespace
