// Music subject headings to 382 texts, against the shipped medium vocabulary.
#include <gtest/gtest.h>

#include <string>

#include "fields/music/music650_to_382.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/text_helpers.h"
#include "fields/music_382_support.h"
#include "settings/pellworth_state.h"

namespace {

using Music650To382::Music650To382Class;
namespace Cw = Music650To382::CantorelWrapper1;


struct Converter {
    Converter() {
        record.SetFldOrderFolder(DARO_CONFIG_DIR);
        Cw::ClearEnsembleTermCache();
        m.SetParm_InstrumentNameConfigurationFile(std::string(DARO_CONFIG_DIR) + "/MusicMedium.Lcmpt.txt");
        m.SetParm_Subfield2Code("lcmpt");
    }
    int Convert(const std::string& heading, std::string& s3) {
        return m.Convert650To382_Text("c", D(heading), record, "1", s3);
    }
    Utf8MarcRecordClass record;
    Music650To382Class m;
};

// A plural term names two performers or more: as many as the heading's ensemble word
// leaves after the other media (LCSH "Quintets (Piano, violins, viola, violoncello)" is the
// piano quintet with two violins), no number ($n) where nothing counts them (MARC 21 382 $n
// is the number of performers: unknown, it is not recorded); a number written in the
// heading stands.
TEST(MusicHeading382, PluralTermsCountAsTheHeadingSays) {
    const struct {
        const char* heading;
        const char* field;
    } rows[] = {
        {"|aQuintets (Piano, violins, viola, violoncello)", "|apiano|n1|aviolin|n2|aviola|n1|acello|n1|2lcmpt"},
        {"|aSextets (Piano, clarinet, violins, viola, violoncello)",
         "|apiano|n1|aclarinet|n1|aviolin|n2|aviola|n1|acello|n1|2lcmpt"},
        {"|aQuartets (Violins, viola)", "|aviolin|n3|aviola|n1|2lcmpt"},
        {"|aQuartets (Violins, violas)", "|aviolin|n2|aviola|n2|2lcmpt"},
        {"|aQuintets (Horns, trumpets, trombone)", "|ahorn|n2|atrumpet|n2|atrombone|n1|2lcmpt"},
        {"|aTrio sonatas (Violins (2), continuo)", "|aviolin|n2|acontinuo|2lcmpt"},
        {"|aSonatas (Violins (2), piano)", "|aviolin|n2|apiano|n1|2lcmpt"},
        {"|aSuites (Recorders, continuo)", "|arecorder|acontinuo|2lcmpt"},
        {"|aSonatas (Violins, piano)", "|aviolin|apiano|n1|2lcmpt"},
        // Shared unevenly, the plurals are not counted.
        {"|aQuintets (Violins, violas)", "|aviolin|aviola|2lcmpt"},
    };
    for (const auto& r : rows) {
        Converter c;
        std::string s3;
        EXPECT_EQ(c.Convert(r.heading, s3), 1) << r.heading;
        EXPECT_EQ(Readable(c.m.Return_Finished382Field()), r.field) << r.heading;
    }
}

TEST(MusicHeading382, HeadingsAndTheirFields) {
    struct Row {
        const char* heading;
        int result;
        const char* field;  // after the final pass
    };
    const Row rows[] = {
        {"|aMadrigals", 1, "|avocal ensemble|2lcmpt"},
        {"|aSonatas (Violin and piano)", 1, "|aviolin|n1|apiano|n1|2lcmpt"},
        {"|aSonatas|vHistory and criticism", -1, ""},
        {"|aSonatas (Violin)|vInstrumental settings", -1, ""},
        {"|aSonatas", 0, ""},
        {"|aSuites", 0, ""},
        {"|aDuets", 0, ""},
        {"|aTrios", 1, "|ainstrument|n3|2lcmpt"},
        {"|aTrios (Unspecified instruments)", 1, "|ainstrument|n3|2lcmpt"},
        {"|aTrios (Piano, violin, cello)", 1, "|apiano|n1|aviolin|n1|acello|n1|2lcmpt"},
        {"|aBrass quintets", 1, "|abrass instrument|n5|2lcmpt"},
        {"|aString quartets", 1, "|aviolin|n2|aviola|n1|acello|n1|2lcmpt"},
        {"|aString sextets", 1, "|abowed string instrument|n6|2lcmpt"},
        {"|aPiano quintets", 1, "|aviolin|n2|aviola|n1|acello|n1|apiano|n1|2lcmpt"},
        // A solo instrument's quintets and quartets are with strings (LCSH "Clarinet quintets":
        // clarinet, 2 violins, viola, violoncello).
        {"|aClarinet quintets", 1, "|aclarinet|n1|aviolin|n2|aviola|n1|acello|n1|2lcmpt"},
        {"|aFlute quartets", 1, "|aflute|n1|aviolin|n1|aviola|n1|acello|n1|2lcmpt"},
        {"|aChoruses (Equal voices)", 1, "|aequal voices|e1|2lcmpt"},
        {"|aChoruses (Unison)", 1, "|achorus|e1|vunison|2lcmpt"},
        {"|aChoruses", 1, "|achorus|e1|2lcmpt"},
        {"|aChoruses (Mixed voices, 4 parts)", 1, "|amixed chorus|v4 parts|e1|2lcmpt"},
        {"|aChoruses (Men's voices) with piano", 1, "|amen's chorus|e1|apiano|n1|2lcmpt"},
        {"|aSongs (High voice)", 1, "|ahigh voice|2lcmpt"},
        {"|aSolo cantatas (Low voice)", 1, "10:|alow voice|2lcmpt"},
        {"|aSongs (Voices (3))", 1, "|asinger|n3|2lcmpt"},
        {"|aSongs (Medium voice) with piano", 1, "|amedium voice|n1|apiano|n1|2lcmpt"},
        {"|aFolk songs", 1, "1:|asinger|2lcmpt"},
        {"|aMonologues with music", 1, "1:|aspeaker|n1|2lcmpt"},
        {"|aMonologues with music (Orchestra)", 1, "|bspeaker|n1|aorchestra|e1|2lcmpt"},
        {"|aSacred monologues with music", 1, "|aspeaker|n1|2lcmpt"},
        {"|aBallets|vPiano scores", 1, "|apiano|n1|2lcmpt"},
        {"|aBallets|v2 piano scores", 1, "|apiano|n2|2lcmpt"},
        {"|aBallets|vPiano scores (4 hands)", 1, "|apiano|n2|vpiano, 4 hands|2lcmpt"},
        {"|aBallets", 0, ""},
        {"|aConcertos (Violin)", 1, "|bviolin|n1|aorchestra|e1|2lcmpt"},
        {"|aConcertos (Violin)|vSolo with piano", 1, "|aviolin|n1|apiano|n1|2lcmpt"},
        {"|aConcertos (String orchestra)", 1, "|astring orchestra|e1|2lcmpt"},
        {"|aSymphonies", 1, "|aorchestra|e1|2lcmpt"},
        {"|aOvertures", 1, "|aorchestra|e1|2lcmpt"},
        {"|aChorale preludes", 1, "|aorgan|2lcmpt"},
        {"|aChamber music", 1, "|ainstrumental ensemble|e1|2lcmpt"},
        {"|aPiano music", 1, "|apiano|n1|2lcmpt"},
        {"|aViolin and piano music", 1, "|aviolin|n1|apiano|n1|2lcmpt"},
        {"|aFlute and percussion music", 1, "|aflute|n1|apercussion|2lcmpt"},
        {"|aPiano music (4 hands)", 1, "|apiano|n2|vpiano, 4 hands|2lcmpt"},
        {"|aPiano music (Pianos (2))", 1, "|apiano|n2|2lcmpt"},
        {"|aPiano|vMethods", 1, "|apiano|n1|2lcmpt"},
        {"|aPiano|vMethods|vJuvenile", 1, "|apiano|n1|2lcmpt"},
        {"|aPiano|vMethods|xGroup instruction", 1, "|apiano|n1|2lcmpt"},
        {"|aPiano|vStudies and exercises|vJuvenile", 1, "|apiano|n1|2lcmpt"},
        {"|aPiano|vMethods|vFingering", 0, ""},
        {"|aPiano|vOrchestral excerpts", 1, "|apiano|n1|2lcmpt"},
        {"|aViolin|xStudies and exercises", 1, "|aviolin|n1|2lcmpt"},
        {"|aBassoon with orchestra", 1, "|bbassoon|n1|aorchestra|e1|2lcmpt"},
        {"|aXyz music", 0, ""},
        // A vocal score's piano is the reduction: the work's medium stands.
        {"|aSongs (High voice)|vVocal scores with piano", 1, "|ahigh voice|2lcmpt"},
        {"|aSonatas (Violin and piano), Arranged", 1, "|aviolin|n1|apiano|n1|2lcmpt"},
        {"|aBuddhist hymns, Japanese", 1, "|avocal ensemble|2lcmpt"},
        {"|bSonatas", -1, ""},
        {"|3Score|vScores", -1, ""},
    };
    for (const Row& r : rows) {
        Converter c;
        std::string s3;
        EXPECT_EQ(c.Convert(r.heading, s3), r.result) << r.heading;
        if (r.result == 1) { EXPECT_EQ(Readable(c.m.Return_Finished382Field()), r.field) << r.heading; }
    }
}

// Judged by MLA's Best Practices for Music Cataloging (382 in a bibliographic record: a
// vocal or chorus score records the medium of the work, not of its piano reduction) and
// LCSH's free-floating subdivisions ("Vocal scores with piano", "Chorus scores with piano":
// the accompaniment reduced for piano; "Chorus scores without accompaniment": left out).
// Each heading gives what the work's heading gives alone, never the piano.
TEST(MusicHeading382, VocalScoresKeepTheWorksMedium) {
    const struct {
        const char* heading;
        const char* field;
    } rows[] = {
        {"|aChoruses, Secular (Mixed voices) with orchestra|vVocal scores with piano", "|amixed chorus|e1|aorchestra|e1|2lcmpt"},
        {"|aChoruses, Sacred (Mixed voices) with orchestra|vVocal scores with piano", "|amixed chorus|e1|aorchestra|e1|2lcmpt"},
        {"|aChoruses (Mixed voices) with orchestra|vChorus scores with piano", "|amixed chorus|e1|aorchestra|e1|2lcmpt"},
        {"|aChoruses (Mixed voices) with orchestra|vChorus scores without accompaniment", "|amixed chorus|e1|aorchestra|e1|2lcmpt"},
        {"|aSongs (High voice) with orchestra|vVocal scores with piano", "|bhigh voice|n1|aorchestra|e1|2lcmpt"},
        {"|aChoruses (Men's voices) with band|vVocal scores with piano", "|amen's chorus|e1|aband|e1|2lcmpt"},
    };
    for (const auto& r : rows) {
        const std::string work = std::string(r.heading).substr(0, std::string(r.heading).find("|v"));
        Converter alone;
        std::string s3;
        ASSERT_EQ(alone.Convert(work, s3), 1) << work;
        Converter c;
        EXPECT_EQ(c.Convert(r.heading, s3), 1) << r.heading;
        EXPECT_EQ(Readable(c.m.Return_Finished382Field()), r.field) << r.heading;
        EXPECT_EQ(c.m.Return_Finished382Field(), alone.m.Return_Finished382Field()) << r.heading;
    }
}

TEST(MusicHeading382, SubfieldThreeAndNoFile) {
    Converter c;
    std::string s3;
    EXPECT_EQ(c.Convert("|3Score|aSonatas (Violin and piano)", s3), 1);
    EXPECT_EQ(Readable(s3), "|3Score");
    EXPECT_EQ(c.Convert("|aSonatas (Violin and piano)|3Parts|vScores", s3), 1);
    EXPECT_EQ(Readable(s3), "|3Parts");

    Music650To382Class none;
    Utf8MarcRecordClass record;
    EXPECT_EQ(none.Convert650To382_Text("c", D("|aMadrigals"), record, "1", s3), -2);
    EXPECT_EQ(none.Return_Finished382Field(), "");
}

TEST(MusicHeading382, NoSourceWithoutCodeOrOutsideTheVocabulary) {
    Converter c;
    std::string s3;
    c.m.SetParm_Subfield2Code("");
    EXPECT_EQ(c.Convert("|aMadrigals", s3), 1);
    EXPECT_EQ(Readable(c.m.Return_Finished382Field()), "|avocal ensemble");
    // A chorus the ensemble vocabulary lacks goes out without a source.
    Converter d;
    EXPECT_EQ(d.Convert("|aChoruses (Tenor voices)", s3), 1);
    EXPECT_EQ(Readable(d.m.Return_Finished382Field()), "|atenor chorus|n1");
}

TEST(MusicHeading382, InstrumentGroups) {
    struct Row {
        const char* group;
        int code;
        const char* term;
        const char* count;
    };
    const Row rows[] = {
        {"4 hands", 8, "", "2"},
        {"3 hands", 8, "", "2"},
        {"6 hands", 8, "", "3"},
        {"Piano (4 hands)", 16, "piano", "2"},
        {"Violins (2)", 2, "violin", "2"},
        {"Voices (3 parts)", 1, "VOICES 3 PARTS", ""},
        {"String quartet", 4, "|aviolin|n2|aviola|n1|acello|n1", ""},
        {"Continuo", 2, "continuo", ""},
        {"Flute", 2, "flute", "1"},
        {"2 pianos", 2, "piano", "2"},
        {"Zzyzx", 1, "ZZYZX", ""},
    };
    for (const Row& r : rows) {
        Converter c;
        std::string term, count, hands;
        bool vocabulary = true;
        EXPECT_EQ(c.m.ParseInstrumentGroup(r.group, term, count, c.record, hands, vocabulary), r.code) << r.group;
        if (r.code != 8) {
            EXPECT_EQ(Readable(term), r.term) << r.group;
        }
        if (r.code != 1) {
            EXPECT_EQ(count, r.count) << r.group;
        }
    }
    int n = 0;
    EXPECT_TRUE(Music650To382Class::CountFromEnsembleWord("OCTET", n));
    EXPECT_EQ(n, 8);
    for (const char* word : {"DUO", "Trios", ""}) {
        EXPECT_FALSE(Music650To382Class::CountFromEnsembleWord(word, n)) << word;
        EXPECT_EQ(n, 0);
    }
}

TEST(MusicHeading382, BaritoneFollowsTheHeading) {
    Converter c;
    std::string s3, term, count, hands;
    bool vocabulary = true;
    c.Convert("|aTrombone and baritone music", s3);
    EXPECT_EQ(c.m.ParseInstrumentGroup("Baritone", term, count, c.record, hands, vocabulary), 2);
    EXPECT_EQ(term, "baritone horn");
    EXPECT_EQ(c.Convert("|aBaritone and piano music", s3), 1);
    EXPECT_EQ(Readable(c.m.Return_Finished382Field()), "|abaritone horn|n1|apiano|n1|2lcmpt");
}

TEST(MusicHeading382, TotalsOfPerformersAndEnsembles) {
    Utf8MarcRecordClass record;
    record.SetFldOrderFolder(DARO_CONFIG_DIR);
    Cw::ClearEnsembleTermCache();
    struct Row {
        const char* in;
        bool useE;
        const char* out;
    };
    const Row rows[] = {
        {"|aviolin|n1|apiano|n1|2lcmpt", false, "|aviolin|n1|apiano|n1|s2|2lcmpt"},
        {"|aviolin|n1|s5|apiano|n1", false, "|aviolin|n1|apiano|n1|s2"},
        {"|aflute|n1|acontinuo|n1", false, "|aflute|n1|acontinuo"},
        {"|aorchestra|n1", true, "|aorchestra|e1|t1"},
        {"|aviolin|n1|aorchestra|n1", true, "|aviolin|n1|aorchestra|e1|r1|t1"},
        {"|aviolin|n1|aorchestra|n1", false, "|aviolin|n1|aorchestra|n1"},
        {"|avoice", false, "|avoice"},
        {"1:|asinger|n2", false, "1:|asinger|n2|s2"},
    };
    for (const Row& r : rows) {
        PellworthState().Field382UseSubfieldE = r.useE;
        EXPECT_EQ(Readable(Cw::Rewrite382Text(D(r.in), record)), r.out) << r.in;
    }
    PellworthState().Field382UseSubfieldE = false;
}

TEST(MusicHeading382, EnsembleCodesForAuthorityAndBibliographicRecords) {
    Converter c;
    const std::string text = D("|bviolin|n1|astring orchestra|n1");
    EXPECT_EQ(Readable(c.m.EnsembleSubfieldCode(text, c.record)), "|bviolin|n1|astring orchestra|e1");
    c.m.SetParm_Music382TargetRecordIsAuthority(true);
    EXPECT_EQ(Readable(c.m.EnsembleSubfieldCode(text, c.record)), "|bviolin|n1|astring orchestra");
    EXPECT_EQ(Readable(c.m.EnsembleSubfieldCode(D("|bsoprano|n1|apiano|n1"), c.record)), "|asoprano|n1|apiano|n1");
}

TEST(MusicHeading382, SmallWordings) {
    Converter c;
    EXPECT_EQ(c.m.SplitMediumParenthesis("Piano (4 hands)", c.record), "piano, 4 hands");
    EXPECT_EQ(c.m.SplitMediumParenthesis("PIANO, 4 hands", c.record), "piano, 4 hands");
    EXPECT_EQ(c.m.SplitMediumParenthesis("4 parts)", c.record), "4 parts");
    EXPECT_EQ(Music650To382Class::HalfRoundedUp("4"), "2");
    EXPECT_EQ(Music650To382Class::HalfRoundedUp("3"), "2");
    EXPECT_EQ(c.m.ReorderSubfieldsForCompare(D("1:|aviolin|n1|2lcmpt"), "abdp3", c.record), "VIOLIN");
    EXPECT_TRUE(Music650To382Class::HasEnsembleSubfields(D("|aviolin|t1")));
    EXPECT_FALSE(Music650To382Class::HasEnsembleSubfields(D("|aviolin|2lcmpt")));
    std::string term, count;
    bool vocabulary = true;
    EXPECT_EQ(c.m.ParseEnsembleName("Jazz", term, c.record, count, vocabulary), 0);
    EXPECT_EQ(c.m.ParseEnsembleName("String orchestra", term, c.record, count, vocabulary), 1);
    EXPECT_EQ(term, "string orchestra");
    EXPECT_TRUE(vocabulary);
    EXPECT_EQ(c.m.ParseEnsembleName("Kazoo ensembles", term, c.record, count, vocabulary), 1);
    EXPECT_EQ(term, "kazoo ensemble");
    EXPECT_FALSE(vocabulary);
}

}  // namespace
