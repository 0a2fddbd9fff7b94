// The record-level 382 pass: headings of interest, the $m fallback, and candidates
// against the record's own 382 fields.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fields/music/music650_to_382.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/text_helpers.h"
#include "fields/music_382_support.h"
#include "record_lines.h"

namespace {

using Music650To382::Music650To382Class;


struct Field {
    const char* tag;
    const char* indicators;
    const char* text;
};

struct Pass {
    explicit Pass(const std::vector<Field>& fields, const char* leader06 = "c") {
        record.SetFldOrderFolder(DARO_CONFIG_DIR);
        Music650To382::CantorelWrapper1::ClearEnsembleTermCache();
        record.SetLeader(std::string("00000n") + leader06 + "m a2200000 a 4500");
        for (const Field& f : fields) record.FldAdd(f.tag, f.indicators, D(f.text), false);
        m.SetParm_InstrumentNameConfigurationFile(std::string(DARO_CONFIG_DIR) + "/MusicMedium.Lcmpt.txt");
        m.SetParm_Subfield2Code("lcmpt");
        m.SetParm_Music382TargetRecordIsAuthority(true);
    }
    int Run() {
        interest = 99;
        return m.Convert650To382_Marc(record, interest, false, returned);
    }
    Utf8MarcRecordClass record;
    Music650To382Class m;
    int interest = 99;
    std::string returned = "unset";
};

TEST(MusicRecord382, WhichRecordsAndHeadingsCount) {
    struct Row {
        const char* leader06;
        std::vector<Field> fields;
        int result;
        int interest;
        const char* returned;
    };
    const Row rows[] = {
        // Not a music record: nothing touched but the returned text.
        {"a", {{"650", " 0", "|aPiano music."}}, 0, 99, ""},
        {"C", {{"650", " 0", "|aPiano music."}}, 0, 99, ""},
        // No heading of interest: a 240 $m alone gives nothing.
        {"c", {{"240", "10", "|aSonatas,|mviolin, piano"}, {"650", " 4", "|aPiano music."}}, 0, 0, ""},
        {"c", {{"655", " 0", "|aPiano music."}}, 0, 0, ""},
        // The only heading gives nothing: the title's medium is offered.
        {"c",
         {{"240", "10", "|aSonatas,|mviolin, piano"}, {"650", " 0", "|aSonatas."}},
         5,
         3,
         "|aviolin|n1|apiano|n1|s2|2lcmpt"},
        // ... but not when the record has a 382.
        {"c",
         {{"240", "10", "|aSonatas,|mviolin, piano"}, {"382", "01", "|aharp"}, {"650", " 0", "|aSonatas."}},
         0,
         1,
         ""},
        // Two headings, one candidate; both count as conversions.
        {"j",
         {{"650", " 0", "|aViolin and piano music."}, {"650", " 0", "|aSonatas (Violin and piano)"}},
         5,
         3,
         "|aviolin|n1|apiano|n1|s2|2lcmpt"},
        // One of two headings converted.
        {"d", {{"650", " 0", "|aPiano music."}, {"650", " 0", "|aSonatas."}}, 5, 2, "|apiano|n1|s1|2lcmpt"},
        // A candidate with its $3 and one with an indicator prefix.
        {"c",
         {{"650", " 0", "|3Score|aMadrigals"}, {"650", " 0", "|aFolk songs"}},
         5,
         3,
         "|avocal ensemble|2lcmpt|3Score\n1:|asinger|2lcmpt"},
    };
    for (const Row& r : rows) {
        Pass p(r.fields, r.leader06);
        EXPECT_EQ(p.Run(), r.result) << r.leader06 << " " << r.fields.front().text;
        EXPECT_EQ(p.interest, r.interest) << r.fields.front().text;
        EXPECT_EQ(Readable(p.returned), r.returned) << r.fields.front().text;
    }
}

// The work's own medium statement (240 or 130 $m) gives the work's 382 over the subject
// headings; another work's (700 $m) does not. The Trout Quintet (LC: Quintets, $m piano,
// violin, viola, violoncello, double bass, $n D. 667) is entered under "Piano quintets",
// whose standard medium has two violins.
TEST(MusicRecord382, TheWorksOwnMediumWinsOverItsSubjectHeadings) {
    const char* trout = "|apiano|n1|aviolin|n1|aviola|n1|acello|n1|adouble bass|n1|s5|2lcmpt";
    const char* pianoQuintet = "|aviolin|n2|aviola|n1|acello|n1|apiano|n1|s5|2lcmpt";
    const struct {
        std::vector<Field> fields;
        const char* returned;
    } rows[] = {
        {{{"240", "10", "|aQuintets,|mpiano, violin, viola, violoncello, double bass,|nD. 667,|rA major"},
          {"650", " 0", "|aPiano quintets."}},
         trout},
        {{{"130", "0 ", "|aForellenquintett (Quintet),|mpiano, violin, viola, violoncello, double bass"},
          {"650", " 0", "|aPiano quintets."},
          {"650", " 0", "|aQuintets (Piano, violins, viola, violoncello)"}},
         trout},
        {{{"240", "10", "|aForellenquintett"}, {"650", " 0", "|aPiano quintets."}}, pianoQuintet},
        {{{"650", " 0", "|aPiano quintets."},
          {"700", "12", "|aSchubert, Franz,|d1797-1828.|tQuintets,|mpiano, violin, viola, violoncello, double bass"}},
         pianoQuintet},
    };
    for (const auto& r : rows) {
        Pass p(r.fields);
        EXPECT_EQ(p.Run(), 5) << r.fields.front().text;
        EXPECT_EQ(p.interest, 3) << r.fields.front().text;
        EXPECT_EQ(Readable(p.returned), r.returned) << r.fields.front().text;
    }
}

TEST(MusicRecord382, CandidatesAgainstExistingFields) {
    struct Row {
        std::vector<Field> fields;
        int result;
        const char* returned;
    };
    const Row rows[] = {
        // The existing field without counts is replaced by the candidate with counts.
        {{{"382", "01", "|aviolin|apiano"}, {"650", " 0", "|aViolin and piano music."}}, 2, ""},
        // The existing field with counts is more detailed: the candidate is dropped.
        {{{"382", "01", "|aviolin|n1|apiano|n1|s2"}, {"650", " 0", "|aViolin and piano music"}}, 2, ""},
        {{{"382", "01", "|aviolin|n1|apiano|n1|s2"}, {"650", " 0", "|aHymns"}}, 5, "|avocal ensemble|2lcmpt"},
        {{{"382", "01", "|aviolin|n1|apiano|n1"}, {"650", " 0", "|aChorale preludes"}}, 5, "|aorgan|2lcmpt"},
        // A later candidate with counts displaces an earlier one without.
        {{{"650", " 0", "|aBallads"}, {"650", " 0", "|aVocal duets"}}, 5, "|asinger|n2|s2|2lcmpt"},
        // ... and a later one without counts gives way to an earlier one with them.
        {{{"650", " 0", "|aVocal duets"}, {"650", " 0", "|aBallads"}}, 5, "|asinger|n2|s2|2lcmpt"},
    };
    for (const Row& r : rows) {
        Pass p(r.fields);
        const std::vector<std::string> before = DataFieldLines(p.record);
        EXPECT_EQ(p.Run(), r.result) << r.fields.front().text;
        EXPECT_EQ(Readable(p.returned), r.returned) << r.fields.front().text;
        // The caller's record is its bibliographic source: it stays as it was.
        EXPECT_EQ(DataFieldLines(p.record), before);
    }
}

TEST(MusicRecord382, CountsDroppedFromAnExistingFieldStillMatch) {
    Pass p({{"382", "01", "|aviolin|n1|apiano|n1|s2"}, {"650", " 0", "|aSonatas (Violin and piano)"}});
    EXPECT_EQ(p.Run(), 2);
    EXPECT_EQ(p.returned, "");
    EXPECT_EQ(p.interest, 3);
}

TEST(MusicRecord382, NoInstrumentFileStopsThePass) {
    Pass p({{"650", " 0", "|aPiano music."}});
    Music650To382Class fresh;
    int interest = 0;
    std::string returned = "x";
    EXPECT_EQ(fresh.Convert650To382_Marc(p.record, interest, false, returned), 0);
    EXPECT_EQ(interest, -2);
    EXPECT_EQ(returned, "");
}

TEST(MusicRecord382, TitleMediumStatements) {
    struct Row {
        const char* field;
        int result;
        const char* text;
    };
    const Row rows[] = {
        {"|aQuartets,|mviolins (2), viola, cello", 1, "|aviolin|n2|aviola|n1|acello|n1|s4|2lcmpt"},
        {"|aQuartets,|mstrings", 1, "|aviolin|n2|aviola|n1|acello|n1|s4|2lcmpt"},
        {"|aTrios,|mpiano, strings", 1, "|aviolin|n1|acello|n1|apiano|n1|s3|2lcmpt"},
        {"|aSonatas,|mstrings", 0, ""},
        // The violin is the soloist; an authority record keeps no count for the orchestra.
        {"|aConcertos,|mviolin, orchestra", 1, "|bviolin|n1|aorchestra|2lcmpt"},
        // A continuo accompanies without making the other instrument a soloist (LC: "Sonatas,
        // recorder, continuo" is recorder and continuo, both $a).
        {"|aSonatas,|mrecorder, continuo,|nHWV 367a,|rD minor", 1, "|arecorder|n1|acontinuo|s2|2lcmpt"},
        {"|aSonatas,|mviolin, continuo", 1, "|aviolin|n1|acontinuo|s2|2lcmpt"},
        {"|aSonatas,|mviolin, piano (arr.)", 1, "|aviolin|n1|apiano|n1|s2|2lcmpt"},
        {"|aSonatas,|mpiano, 4 hands", 0, ""},
        // Hands counted as players.
        {"|aSonatas,|mpiano (4 hands)", 1, "|apiano|n2|s2|2lcmpt"},
        {"|aSuites,|mbrasses", 0, ""},
        {"|aConcertos,|mpiano, orchestra|oarr.", 0, ""},
        {"|aSonatas", 0, ""},
        {"|aMusic,|mkeyboard instruments", 0, ""},
        // A term the vocabulary lacks is kept as written, and the field has no source.
        {"|aDuos,|mzither, zorgblat", 1, "|azither|n1|azorgblat|n1|s2"},
    };
    for (const Row& r : rows) {
        Pass p({});
        std::string s3;
        EXPECT_EQ(p.m.Convert650To382_SubfieldM("c", D(r.field), p.record, "NONE", s3), r.result) << r.field;
        EXPECT_EQ(Readable(p.m.Return_Finished382Field()), r.text) << r.field;
    }
}

}  // namespace
