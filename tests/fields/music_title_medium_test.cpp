// Finishing a 382, the medium-term look-up and the medium statement of a name/title
// heading.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fields/music/music650_to_382.h"
#include "fields/music/music_fields.h"
#include "iso2709_builder.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/text_helpers.h"
#include "fields/music_382_support.h"
#include "settings/pellworth_state.h"

namespace {

namespace Music = PellworthMusicFieldsEtc;

void MakeRecord(Utf8MarcRecordClass& record, char leader06) {
    record.SetFldOrderFolder(DARO_CONFIG_DIR);
    record.SetLeader("00000n m a2200000 a 4500");
    record.ChangeLeaderValue(6, std::string(1, leader06));
}

TEST(MusicTitleMedium, Build382) {
    struct Row {
        char leader06;
        bool useE;
        const char* in;
        const char* out;
    };
    const Row rows[] = {
        {'z', false, "|aviolin|n1|apiano|n1", "|aviolin|n1|apiano|n1|s2"},
        {'c', false, "|aviolin|n1|apiano|n1", "|aviolin|n1|apiano|n1|s2"},
        {'z', false, "|aviolin|n2|aviola|n1|acello|n1|s3", "|aviolin|n2|aviola|n1|acello|n1|s4"},
        {'z', false, "|aorchestra|n1", "|aorchestra"},
        {'z', false, "|bviolin|n1|aorchestra|n1", "|bviolin|n1|aorchestra"},
        {'c', true, "|aorchestra|n1", "|aorchestra|e1"},
        {'c', false, "|aorchestra|n1", "|aorchestra|n1"},
        // The walk stops at a medium without a count: nothing is totalled.
        {'z', false, "|aviolin|apiano|s9", "|aviolin|apiano|s9"},
        {'z', false, "|aviolin|n1|apiano", "|aviolin|n1|apiano"},
        // Doubling and alternative instruments are not counted.
        {'z', false, "|apiano|n1|dcelesta|n1", "|apiano|n1|dcelesta|n1|s1"},
        {'z', false, "|aflute|precorder|n1", "|aflute|precorder|n1"},
        {'z', false, "|aflute|n1|precorder", "|aflute|n1|precorder|s1"},
        {'z', false, "|aviolin|n1|t1|apiano|n1", "|aviolin|n1|apiano|n1|s2"},
        // The total goes before the source and the links: $2 lcmpt stays last (MARC 21
        // 382 examples, LC-PCC practice), also when an $s stood after it.
        {'z', false, "|apiano|n1|2lcmpt", "|apiano|n1|s1|2lcmpt"},
        {'z', false, "|apiano|n1|2lcmpt|s1", "|apiano|n1|s1|2lcmpt"},
        {'c', false, "|aviolin|n1|apiano|n1|s5|2lcmpt", "|aviolin|n1|apiano|n1|s2|2lcmpt"},
        {'z', false, "|apiano|n1|2lcmpt|0http://id.loc.gov/x", "|apiano|n1|s1|2lcmpt|0http://id.loc.gov/x"},
        {'z', false, "|bviolin|n1|aorchestra|n1|2lcmpt", "|bviolin|n1|aorchestra|2lcmpt"},
        // A $0 before the $2 links the term it follows and stays with it; one ending a
        // field without $2 closes the field.
        {'z', false, "|apiano|n1|0http://id.loc.gov/x|2lcmpt", "|apiano|n1|0http://id.loc.gov/x|s1|2lcmpt"},
        {'z', false, "|apiano|n1|0http://id.loc.gov/x", "|apiano|n1|s1|0http://id.loc.gov/x"},
    };
    for (const Row& r : rows) {
        PellworthState().Field382UseSubfieldE = r.useE;
        Utf8MarcRecordClass record;
        MakeRecord(record, r.leader06);
        record.FldAddGeneric("382", "0 ", D(r.in));
        ASSERT_TRUE(record.FldFindFirst("382", ""));
        Music::Build382(record);
        ASSERT_TRUE(record.FldFindFirst("382", ""));
        EXPECT_EQ(Readable(record.FldText()), r.out) << r.leader06 << " " << r.in;
    }
    PellworthState().Field382UseSubfieldE = false;

    Utf8MarcRecordClass record;
    MakeRecord(record, 'z');
    record.FldAddGeneric("383", "  ", D("|aviolin|n1"));
    ASSERT_TRUE(record.FldFindFirst("383", ""));
    Music::Build382(record);
    EXPECT_EQ(Readable(record.FldText()), "|aviolin|n1");
}

TEST(MusicTitleMedium, LookUpMediumTerm) {
    Utf8MarcRecordClass record;
    MakeRecord(record, 'z');
    struct Row {
        const char* term;
        bool found;
        const char* form;
        bool ensemble;
    };
    const Row rows[] = {
        {"violins", true, "violin", false},
        {"Violin", true, "violin", false},
        {"string orchestra", true, "string orchestra", true},
        {"English horn", true, "English horn", false},
        {"brass", false, "", false},
    };
    for (const Row& r : rows) {
        std::string form = "unset";
        bool ensemble = true;
        EXPECT_EQ(Music::LookUpMediumTerm(r.term, form, ensemble, record), r.found) << r.term;
        EXPECT_EQ(ensemble, r.ensemble) << r.term;
        if (r.found) {
            EXPECT_EQ(form, r.form) << r.term;
        } else {
            EXPECT_EQ(form, "unset") << r.term;
        }
    }
}

TEST(MusicTitleMedium, AnalyzeEnsembleTitle) {
    struct Row {
        const char* tag;
        const char* field;
        int result;
        const char* text;
        std::vector<std::string> media;  // code ("-" none), term, count
    };
    const Row rows[] = {
        {"100", "|aHaydn, Joseph,|d1732-1809.|tQuartets,|mviolins (2), viola, cello", 1, "",
         {"a violin 2", "a viola 1", "a cello 1"}},
        {"100", "|aX|tSonatas,|mviolin, piano", 1, "", {"- violin 1", "- piano 1"}},
        {"100", "|aX|tSonatas,|mviolin, piano.", 1, "", {"- violin 1", "- piano 1"}},
        {"100", "|aX|tTrios,|mflutes, piano", 2, "flutes (2), piano", {"- flutes 2", "- piano 1"}},
        {"100", "|aX|tQuintets,|mviolins, violas, cello", 2, "violins (2), violas (2), cello",
         {"- violins 2", "- violas 2", "- cello 1"}},
        {"100", "|aX|tTrios,|mviolins, violas", 4, "Not provided for B", {}},
        {"100", "|aX|tQuartets,|mpiano, violin", 4, "Not provided for C", {}},
        {"100", "|aX|tSonatas,|mviolins, piano", 4, "Negative performers", {}},
        {"100", "|aX|tTrios,|mpiano, percussion", 2, "piano, percussion (2)", {"- piano 1", "- percussion 2"}},
        {"100", "|aX|tDuos,|mviolin, percussion", 1, "", {"- violin 1", "- percussion 1"}},
        {"100", "|aX|tTrios,|mdrum, timpani, piano", 4, "Percussion B", {}},
        {"100", "|aX|tSonatas,|mpiano, 4 hands", 4, "Unrecognized instrument", {}},
        {"100", "|aX|tSongs,|mvoices, orchestra", 4, "Unrecognized instrument", {}},
        {"100", "|aX|tConcertos,|mviolin (2), string orchestra", 1, "", {"b violin 2", "a string orchestra 1"}},
        {"130", "|aConcertos,|mviolin (2), string orchestra", 1, "", {"a violin 2", "a string orchestra 1"}},
        // A concerto's soloists with the orchestra that accompanies them.
        {"100", "|aX|tConcertos,|mpiano,|nno. 2", 1, "", {"b piano 1", "a orchestra 1"}},
        {"151", "|aParis (France)", 0, "", {}},
        {"100", "|aX|d1900-", 0, "", {}},
        {"100", "|aX|tSonatas", 0, "", {}},
    };
    for (const Row& r : rows) {
        Utf8MarcRecordClass record;
        MakeRecord(record, 'z');
        record.FldAddGeneric(r.tag, "1 ", D(r.field));
        std::vector<Music::MediumEntry> media;
        std::string text = "unset";
        EXPECT_EQ(Music::AnalyzeEnsembleTitle(record, media, text), r.result) << r.field;
        EXPECT_EQ(text, r.text) << r.field;
        if (r.result != 1 && r.result != 2) continue;
        std::vector<std::string> got;
        for (const auto& m : media) got.push_back((m.code.empty() ? "-" : m.code) + " " + m.term + " " + std::to_string(m.performers));
        EXPECT_EQ(got, r.media) << r.field;
    }
}

// The 382 a name/title heading's medium gives: "$2 lcmpt" only when every term stands as
// the vocabulary's label (a plural, a variant or an unknown term keeps the field unmarked).
TEST(MusicTitleMedium, AddMedium382) {
    struct Row {
        const char* field;
        const char* out;
    };
    const Row rows[] = {
        {"|aX|tSonatas,|mviolin, piano", "|aviolin|n1|apiano|n1|s2|2lcmpt"},
        {"|aHaydn, Joseph,|tQuartets,|mviolins (2), viola, cello", "|aviolin|n2|aviola|n1|acello|n1|s4|2lcmpt"},
        {"|aX|tConcertos,|mviolin (2), string orchestra", "|bviolin|n2|astring orchestra|2lcmpt"},
        {"|aX|tTrios,|mflutes, piano", "|aflutes|n2|apiano|n1|s3"},
        {"|aX|tSonatas,|mviolin, harpsichord (2)", "|aviolin|n1|aharpsichord|n2|s3|2lcmpt"},
        {"|aX|tSonatas,|mviolin, zither-banjo-lute (2)", "|aviolin|n1|azither-banjo-lute|n2|s3"},
    };
    for (const Row& r : rows) {
        Utf8MarcRecordClass record;
        MakeRecord(record, 'z');
        record.FldAddGeneric("100", "1 ", D(r.field));
        std::vector<Music::MediumEntry> media;
        std::string text;
        ASSERT_GE(Music::AnalyzeEnsembleTitle(record, media, text), 1) << r.field;
        Music::AddMedium382(record, media);
        ASSERT_TRUE(record.FldFindFirst("382", "")) << r.field;
        EXPECT_EQ(record.FldInd(), "0 ");
        EXPECT_EQ(Readable(record.FldText()), r.out) << r.field;
    }
}

// Judged by MARC 21 382 ($n the number of performers of a medium, $s the total number of
// performers: neither is given where the source does not state it) and LCMPT (labels
// "cornet", "alto horn", whose variant "tenor horn" is, mp2013015013; no term for a
// string quartet, recorded as its violins, viola and cello). A plural in a title's medium
// is counted only where the title's ensemble word states the whole.
TEST(MusicTitleMedium, PerformersAsTheStatementStatesThem) {
    struct Row {
        const char* leader;
        test_records::Fields fields;
        const char* line;
    };
    const std::string f008(40, ' ');
    const Row rows[] = {
        {"00000nz  a2200000n  4500", {{"100", "1 $aX$tQuintets,$mcornets, alto horn, tenor horn, tuba"}},
         "382 0 |acornet|n2|aalto horn|n2|atuba|n1|s5|2lcmpt"},
        {"00000nz  a2200000n  4500", {{"100", "1 $aX$tSextets,$mcornets, alto horn, tenor horn, tuba"}},
         "382 0 |acornet|n3|aalto horn|n2|atuba|n1|s6|2lcmpt"},
        // Four players cannot hold three and cornets: the cornets stay uncounted.
        {"00000nz  a2200000n  4500", {{"100", "1 $aX$tQuartets,$mcornets, alto horn, tenor horn, tuba"}},
         "382 0 |acornet|aalto horn|n2|atuba|n1|2lcmpt"},
        {"00000nz  a2200000n  4500", {{"100", "1 $aX$tPieces,$mcornets, alto horn, tenor horn, tuba"}},
         "382 0 |acornet|aalto horn|n2|atuba|n1|2lcmpt"},
        {"00000nz  a2200000n  4500", {{"100", "1 $aX$tSonatas,$mviolins, piano"}}, "382 0 |aviolin|apiano|n1|2lcmpt"},
        {"00000nz  a2200000n  4500", {{"100", "1 $aX$tQuintets,$mclarinet, string quartet"}},
         "382 0 |aclarinet|n1|aviolin|n2|aviola|n1|acello|n1|s5|2lcmpt"},
        {"00000nz  a2200000n  4500", {{"100", "1 $aX$tQuintets,$mpiano, string quartet"}},
         "382 0 |apiano|n1|aviolin|n2|aviola|n1|acello|n1|s5|2lcmpt"},
        // A score's work: its 240 $m wins over the LCSH heading.
        {"00000ncm a2200000 i 4500",
         {{"008", f008}, {"240", "10$aQuintets,$mcornets, alto horn, tenor horn, tuba"}, {"650", " 0$aBrass quintets"}},
         "382   |acornet|n2|aalto horn|n2|atuba|n1|s5|2lcmpt"},
    };
    for (const Row& r : rows) {
        Utf8MarcRecordClass record;
        record.SetFldOrderFolder(DARO_CONFIG_DIR);
        record.SetMarcRecordIn(test_records::BuildRecord(r.leader, r.fields));
        std::vector<std::string> lines382;
        for (const std::string& line :
             Music::MusicFieldLines(record, Music::ProgramMusicConverter(DARO_CONFIG_DIR, false)))
            if (line.starts_with("382")) lines382.push_back(Readable(line));
        EXPECT_EQ(lines382, std::vector<std::string>{r.line}) << r.fields.back().second;
    }
}

}  // namespace
