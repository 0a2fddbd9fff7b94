#include <gtest/gtest.h>

#include "fields/note678/phrase_assembly.h"
#include "iso2709_builder.h"
#include "record/model/utf8_marc_record.h"
#include "settings/pellworth_state.h"

namespace {

using Generate678FromAuthority1::NextSentenceSubject;
using Generate678FromAuthority1::UninvertPersonalName;

TEST(UninvertName, NaturalOrderAndEntryElement) {
    struct Case {
        const char* name;
        const char* natural;
        const char* entry;
    };
    const Case cases[] = {
        {"Halvorsen, Ingrid", "Ingrid Halvorsen", "Halvorsen"},
        {"Halvorsen, Ingrid,", "Ingrid Halvorsen", "Halvorsen"},
        {"Ivrel, Claire d'", "Claire d'Ivrel", "D'Ivrel"},
        {"Mistral", "Mistral", "Mistral"},
        {"Halvorsen\xD8\x8CIngrid", "Ingrid Halvorsen", "Halvorsen"},
        {"Halvorsen\\&HD8\\&H8CIngrid", "Ingrid Halvorsen", "Halvorsen"},
        {"Halvorsen, Ingrid\xD8\x8C", "Ingrid Halvorsen", "Halvorsen"},
    };
    for (const Case& c : cases) {
        std::string entry = "old";
        EXPECT_EQ(UninvertPersonalName(c.name, entry), c.natural) << c.name;
        EXPECT_EQ(entry, c.entry) << c.name;
    }
    PellworthState().DoNotInvertX00Fields = true;
    std::string entry;
    EXPECT_EQ(UninvertPersonalName("Halvorsen, Ingrid", entry), "Halvorsen Ingrid");
    PellworthState().DoNotInvertX00Fields = false;
}

TEST(Gender375, FirstFieldFirstSubfield) {
    struct Case {
        test_records::Fields fields;
        int code;
    };
    const Case cases[] = {
        {{{"375", "  $aMales."}}, 2},
        {{{"375", "  $aWomen"}}, 1},
        {{{"375", "  $aNot known"}, {"375", "  $aFemale"}}, 0},
        {{{"375", "  $2lcdgt$aMan"}}, 2},
        {{{"375", "  $aFemale$aMale"}}, 1},
        {{}, 0},
    };
    for (const Case& c : cases) {
        Utf8MarcRecordClass record;
        record.SetMarcRecordIn(test_records::BuildRecord("     nz  a22     n  4500", c.fields));
        int code = -1;
        Generate678FromAuthority1::GenderFrom375(record, code);
        EXPECT_EQ(code, c.code);
    }
}

TEST(SentenceSubject, SurnameAndPronounInTurn) {
    int counter = 0;
    std::string text = "Ingrid Halvorsen (1900-1980).";
    EXPECT_EQ(NextSentenceSubject("He", "Halvorsen", counter, text, ". "), "Halvorsen");
    EXPECT_EQ(text, "Ingrid Halvorsen (1900-1980). ");
    text += "Halvorsen was a painter";
    EXPECT_EQ(NextSentenceSubject("He", "Halvorsen", counter, text, ". "), "He");
    EXPECT_EQ(text, "Ingrid Halvorsen (1900-1980). Halvorsen was a painter. ");
    counter = 1;
    std::string other = "x";
    EXPECT_EQ(NextSentenceSubject("", "Halvorsen", counter, other, ". "), "");
    EXPECT_EQ(other, "x ");
}

}  // namespace
