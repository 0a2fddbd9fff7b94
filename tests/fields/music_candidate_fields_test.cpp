// Candidate fields of the 6XX-to-655 pass against the record's own fields, and the
// genre terms of form-of-composition codes.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "fields/music/music650_to_382.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/text_helpers.h"
#include "fields/music_vocabulary_support.h"

namespace {

using Music650To382::Music650To382Class;

std::string CandidateLine(const std::string& tagInd, const std::string& a, const std::string& source) {
    return tagInd + Sf('a') + a + (source.empty() ? "" : Sf('2') + source);
}

TEST(MusicCandidateFields, ExistingGenreUpdatedInPlaceOnce) {
    Utf8MarcRecordClass record;
    record.FldAdd("655", "  ", Sf('a') + "Vocal scores." + Sf('2') + "lcgft", false);
    Music650To382Class m;
    m.IndexExistingFields(record);
    std::string out;
    m.AddCandidateField(record, "655", " 7", "a", "Vocal scores", "lcgft", out);
    EXPECT_EQ(out, "");
    ASSERT_TRUE(record.FldFindFirst("655", ""));
    EXPECT_EQ(record.FldInd(), " 7");
    EXPECT_EQ(record.FldText(), Sf('a') + "Vocal scores" + Sf('2') + "lcgft");
    EXPECT_EQ(m.ExistingFieldsText(), "655 7" + Sf('a') + "Vocal scores" + Sf('2') + "lcgft");
    EXPECT_TRUE(m.FieldWasProductive);
    m.AddCandidateField(record, "655", " 7", "a", "Vocal scores", "lcgft", out);
    EXPECT_EQ(out, "");
}

TEST(MusicCandidateFields, LinesKeysAndPunctuation) {
    Utf8MarcRecordClass record;
    record.FldAdd("385", "  ", Sf('a') + "Children" + Sf('2') + "lcsh", false);
    record.FldAdd("386", "  ", Sf('a') + "Poets", false);
    Music650To382Class m;
    m.IndexExistingFields(record);
    std::string out;
    m.AddCandidateField(record, "655", " 7", "a", "Songs", "lcgft", out);
    m.AddCandidateField(record, "655", "", "a", " Songs ", "lcgft", out);  // the same candidate
    m.AddCandidateField(record, "385", " ", "a", "Children", "lcdgt", out);  // secondary key
    m.AddCandidateField(record, "386", "  ", "a", "Poets", "lcdgt", out);    // existing without $2
    m.CurrentSubfield3 = Sf('3') + "Part 2";
    m.AddCandidateField(record, "655", " 7", "a", "Songs", "lcgft", out);
    m.AddCandidateField(record, "046", "  ", "o", "0500" + Sf('p') + "1400", "", out);
    m.CurrentSubfield3.clear();
    m.SetAddTerminalPunctuationTo("655");
    m.AddCandidateField(record, "655", " 7", "a", "Operas", "lcgft", out);
    m.AddCandidateField(record, "655", " 7", "a", "Blues (Music)", "lcgft", out);
    const std::string expected = CandidateLine("655 7", "Songs", "lcgft") + "\n" +
                                 CandidateLine("386  ", "Poets", "lcdgt") + "\n" +
                                 CandidateLine("655 7", "Songs", "lcgft") + Sf('3') + "Part 2\n" + "046  " + Sf('o') +
                                 "0500" + Sf('p') + "1400\n" + CandidateLine("655 7", "Operas.", "lcgft") + "\n" +
                                 CandidateLine("655 7", "Blues (Music)", "lcgft");
    EXPECT_EQ(out, expected);
}

TEST(MusicCandidateFields, SplitsPlacesAndIndexesEach) {
    Utf8MarcRecordClass record;
    record.FldAdd("370", "  ", Sf('c') + "Germany" + Sf('f') + "Berlin" + Sf('2') + "naf", false);
    record.FldAdd("046", "  ", Sf('k') + "1901", false);
    Music650To382Class m;
    m.IndexExistingFields(record);
    std::string fields;
    for (bool more = record.FldMoveFirst(true); more; more = record.FldMoveNext(true))
        fields += record.FldTag() + record.FldText() + "|";
    EXPECT_EQ(fields, "046" + Sf('k') + "1901|370" + Sf('c') + "Germany" + Sf('2') + "naf|370" + Sf('f') +
                          "Berlin" + Sf('2') + "naf|");
    std::string out;
    m.AddCandidateField(record, "370", "  ", "f", "Berlin", "naf", out);
    m.AddCandidateField(record, "370", "  ", "c", "Germany", "naf", out);
    m.AddCandidateField(record, "046", "  ", "k", "1901", "", out);  // suppressed, not updated
    EXPECT_EQ(out, "");
    ASSERT_TRUE(record.FldFindFirst("046", ""));
    EXPECT_EQ(record.FldText(), Sf('k') + "1901");
}

TEST(MusicCandidateFields, CanonsAndFuguesInTheRecord) {
    Music650To382Class::CanonsOrFuguesGenreFound() = false;
    Utf8MarcRecordClass record;
    record.FldAdd("655", " 7", Sf('a') + "Fugues." + Sf('2') + "lcgft", false);
    Music650To382Class m;
    m.IndexExistingFields(record);
    EXPECT_TRUE(Music650To382Class::CanonsOrFuguesGenreFound());
    Music650To382Class::CanonsOrFuguesGenreFound() = false;
}

TEST(MusicFormCodes, Table) {
    struct Row {
        const char* code;
        std::string lines;
        bool canons;
    };
    const Row rows[] = {
        {"sy", CandidateLine("655 7", "Symphonies", "lcgft"), false},
        {"CC", CandidateLine("655 7", "Chants", "lcgft") + "\n" + CandidateLine("655 7", "Sacred music", "lcgft"), false},
        {"PM", CandidateLine("655 7", "Lenten music", "lcgft"), false},
        {"TS", CandidateLine("655 7", "Sonatas", "lcgft"), false},
        {"FG", CandidateLine("655 7", "Fugues", "lcgft"), true},
        {"CN", CandidateLine("655 7", "Canons (Music)", "lcgft"), true},
        {"MU", "", false},
        {"NN", "", false},
        {"ZZ", "", false},
        {"||", "", false},
        {"  ", "", false},
        {"XQ", "", false},
    };
    for (const Row& r : rows) {
        Music650To382Class::CanonsOrFuguesGenreFound() = false;
        Utf8MarcRecordClass record;
        Music650To382Class m;
        std::string out;
        m.GenreTermsForFormCode(r.code, record, out);
        EXPECT_EQ(out, r.lines) << r.code;
        EXPECT_EQ(Music650To382Class::CanonsOrFuguesGenreFound(), r.canons) << r.code;
        EXPECT_EQ(m.GetMessageListCount(), 0) << r.code;
    }
    Music650To382Class::CanonsOrFuguesGenreFound() = false;
    // 008 and 047 giving the same code: offered once.
    Utf8MarcRecordClass record;
    Music650To382Class m;
    std::string out;
    m.GenreTermsForFormCode("sy", record, out);
    m.GenreTermsForFormCode("SY", record, out);
    EXPECT_EQ(out, CandidateLine("655 7", "Symphonies", "lcgft"));
}

}  // namespace

namespace {

TEST(MusicFormCodes, EveryTermIsAVocabularyLabel) {
    const std::set<std::string> labels = GenreVocabularyLabels();
    ASSERT_GT(labels.size(), 1000u);
    for (const std::string& term : Music650To382Class::FormCodeGenreTerms())
        EXPECT_EQ(labels.count(term), 1u) << term;
}

}  // namespace
