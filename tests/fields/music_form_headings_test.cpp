// Genre terms of form headings with their medium in parentheses.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "fields/music/music650_to_382.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/text_helpers.h"
#include "fields/music_vocabulary_support.h"

namespace {

using Music650To382::Music650To382Class;

std::string Genre(const std::string& term) { return "655 7" + Sf('a') + term + Sf('2') + "lcgft"; }

TEST(MusicFormHeadings, Table) {
    struct Row {
        const char* form;
        const char* qualifier;
        std::string lines;
        bool result;
    };
    const Row rows[] = {
        {"Sonatas", "(Violin and piano)", Genre("Sonatas") + "\n" + Genre("Chamber music"), true},
        {"Rondos", "(Violin and orchestra)", Genre("Rondos"), true},
        {"Concertos", "(Violin with string orchestra)", Genre("Concertos"), true},
        // A voice with one accompanying instrument is a song, not chamber music (LCGFT);
        // with two instruments or an ensemble it is chamber music too.
        {"Songs", "(High voice) with guitar", Genre("Songs"), true},
        {"Songs", "(High voice) with piano", Genre("Songs"), true},
        {"Sacred songs", "(Medium voice) with organ", Genre("Songs") + "\n" + Genre("Sacred music"), true},
        {"Songs", "(Medium voice) with violin and piano", Genre("Songs") + "\n" + Genre("Chamber music"), true},
        {"Songs", "(Low voice) with instrumental ensemble", Genre("Songs") + "\n" + Genre("Chamber music"), true},
        {"Songs", "(High voice)", Genre("Songs"), true},
        {"Sacred songs", "(Low voice) with orchestra", Genre("Songs") + "\n" + Genre("Sacred music"), true},
        {"Suites", "(Flute, oboe, and string orchestra)", Genre("Suites"), true},
        {"Piano music", "(4 hands)", Genre("Chamber music"), true},
        {"Piano music", "(Pianos (2))", Genre("Chamber music"), true},
        {"Potpourris", "(Band)", Genre("Medleys (Music)"), false},
        {"Canons, fugues, etc.", "(Organ)", Genre("Art music"), true},
        {"Trio sonatas", "(Flutes (2), continuo)", Genre("Sonatas") + "\n" + Genre("Chamber music"), true},
        {"Fantasias", "(Harp)", "", false},
        {"Piano music", "(Jazz)", "", false},  // no instrument names read yet
    };
    for (const Row& r : rows) {
        Utf8MarcRecordClass record;
        Music650To382Class m;
        std::string out;
        EXPECT_EQ(m.GenreTermsForForm(record, r.form, r.qualifier, out), r.result) << r.form << " " << r.qualifier;
        EXPECT_EQ(out, r.lines) << r.form << " " << r.qualifier;
    }
}

TEST(MusicFormHeadings, InstrumentMusic) {
    Utf8MarcRecordClass record;
    Music650To382Class m;
    m.InstrumentNames["GUITAR"] = "guitar";
    m.InstrumentNames["GUITARS"] = "guitar";
    m.StyleQualifierGenres["jazz"] = "Jazz";
    m.StyleQualifierGenres["rock"] = "Rock music" + Sf('2') + "local";
    std::string out;
    EXPECT_TRUE(m.GenreTermsForForm(record, "Guitar music", "(Guitars (2))", out));
    EXPECT_EQ(out, Genre("Chamber music"));
    out.clear();
    EXPECT_FALSE(m.GenreTermsForForm(record, "Guitar music", "(Jazz)", out));
    EXPECT_EQ(out, Genre("Jazz"));
    out.clear();
    EXPECT_FALSE(m.GenreTermsForForm(record, "Guitar music", "(Rock)", out));
    EXPECT_EQ(out, "655 7" + Sf('a') + "Rock music" + Sf('2') + "local");
    out.clear();
    EXPECT_FALSE(m.GenreTermsForForm(record, "Banjo music", "(Jazz)", out));
    EXPECT_EQ(out, "");
}

TEST(MusicFormHeadings, FindMatchingOpenParenthesis) {
    struct Row {
        const char* text;
        int position;
    };
    const Row rows[] = {
        {"Sonatas (Violin and piano)", 9}, {"(a (b) c)", 1}, {"Songs (High voice) with piano", 7},
        {"no parentheses", 0}, {"a (b) (c", 0}, {"", 0}, {"x)", 0},
    };
    for (const Row& r : rows) EXPECT_EQ(Music650To382::FindMatchingOpenParenthesis(r.text), r.position) << r.text;
}

TEST(MusicFormHeadings, EveryTermIsAVocabularyLabel) {
    const std::set<std::string> labels = GenreVocabularyLabels();
    ASSERT_GT(labels.size(), 1000u);
    for (const std::string& term : Music650To382Class::FormHeadingGenreTerms())
        EXPECT_EQ(labels.count(term), 1u) << term;
}

}  // namespace

namespace {

TEST(MusicStyleQualifiers, BuiltInTable) {
    Utf8MarcRecordClass record;
    Music650To382Class m;
    ASSERT_EQ(m.StyleQualifiers().size(), 38u);
    EXPECT_EQ(m.StyleQualifiers().front(), "(alternative rock)");
    EXPECT_EQ(m.StyleQualifierGenres.at("blues rock"), "Blues-rock music");  // both spellings, first wins
    EXPECT_EQ(m.StyleQualifierGenres.at("boogie woogie"), "Boogie woogie (Music)");
    EXPECT_EQ(m.StyleQualifierGenres.count("big band"), 0u);
    const size_t genres = m.StyleQualifierGenres.size();
    m.InitializeStyleQualifiers(record);
    EXPECT_EQ(m.StyleQualifiers().size(), 38u);
    EXPECT_EQ(m.StyleQualifierGenres.size(), genres);

    // Piano music with a style: the built-in term, and the heading is not dealt with.
    m.InstrumentNames["PIANO"] = "piano";
    std::string out;
    EXPECT_FALSE(m.GenreTermsForForm(record, "Piano music", "(Jazz)", out));
    EXPECT_EQ(out, Genre("Jazz"));

    const std::set<std::string> labels = GenreVocabularyLabels();
    for (const std::string& term : Music650To382Class::StyleQualifierTerms()) EXPECT_EQ(labels.count(term), 1u) << term;
}

}  // namespace
