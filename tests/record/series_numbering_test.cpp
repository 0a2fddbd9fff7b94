#include <gtest/gtest.h>

#include <string>

#include "cataloguing_test_access.h"
#include "record/cataloguing/series_numbering.h"
#include "record/cataloguing/series_numbering_words.h"
#include "record/model/utf8_marc_record.h"

namespace {

TEST(SeriesNumberingVocabulary, TablesHoldTheirWords) {
    using namespace series_numbering;
    EXPECT_EQ(kCaptionWordCount, 423u);
    int pt = 0;
    for (size_t i = 0; i < kCaptionWordCount; ++i) pt += std::string(kCaptionWords[i]) == "PT";
    EXPECT_EQ(pt, 2);
    EXPECT_STREQ(kCaptionWords[0], "V");
    EXPECT_STREQ(kCaptionWords[kCaptionWordCount - 1], "T");
    EXPECT_EQ(kCaptionAbbreviationGroupCount, 56u);
    EXPECT_EQ(CaptionAbbreviationText().rfind(" AASTAKAIK *AASTAK ABDR ABDRUCK *ABD", 0), 0u);
    EXPECT_EQ(AbbreviationIn(CaptionAbbreviationText(), "VOLUMES"), "V");
    EXPECT_EQ(AbbreviationIn(CaptionAbbreviationText(), "BD"), "") << "abbreviations are no keys";

    Utf8MarcRecordClass record;
    CataloguingTestAccess access{record};
    access.FillTables();
    const std::string& words = access.CaptionWords();
    EXPECT_EQ(words.rfind(" V AARSSKRIFT ", 0), 0u);
    EXPECT_EQ(words.substr(words.size() - 19), " D F H J N P R S T ");
    EXPECT_EQ(access.PartMarker(), " \x1F ");
}

TEST(SeriesNumberingVocabulary, CaptionsBecomeTheirAbbreviations) {
    struct Case {
        const char* text;
        const char* result;
    } cases[] = {
        {"Band", "BD"},          {"vols.", "V"},           {"Kapitel", ""},        {"Heft", "HFT"},
        {"Serie", "SER"},        {"Nuova serie", "NEW SER"}, {"Serie nuova", "NEW SER"}, {"NS", "NEW SER"},
        {"new series", "NEW SER"}, {"Neue Folge", "NEW SER"}, {"Anhang", "ANHANG"},  {"Anhang  , Band", "ANHANG BD"},
        {"", ""},
    };
    Utf8MarcRecordClass record;
    CataloguingTestAccess access{record};
    for (const auto& c : cases) EXPECT_EQ(access.Abbreviate(c.text, false), c.result) << c.text;
    EXPECT_EQ(access.Abbreviate(" Heft ", true), "HEFT") << "building the tables only";
}

TEST(SeriesNumberingVocabulary, OneRunOfWordsBetweenNumbers) {
    Utf8MarcRecordClass record;
    CataloguingTestAccess access{record};
    access.FillTables();
    struct Case {
        const char* run;
        const char* key;
        bool pending;
    } cases[] = {
        {"HEFT", "00000003", false},         // a caption word contributes nothing
        {"ANHANG", "00000003 ANHANG", false},
        {"NS ABC", "00000003 NEW SER", false},  // the rest of the run after NS goes
        {"REIHE", "00000003", true},            // a series word alone waits for its number
        {"F", "00000003 F", false},             // single series letters stay
        {"DI XYZ", "00000003 DI XYZ", false},
        {"HORS SERIE", "00000003 HORS SER", false},
    };
    for (const auto& c : cases) {
        std::string key = "00000003";
        bool pending = false;
        access.OnePart(key, c.run, true, pending);
        EXPECT_EQ(key, c.key) << c.run;
        EXPECT_EQ(pending, c.pending) << c.run;
    }
}

TEST(SeriesNumberSortForm, ModesAndExamples) {
    struct Case {
        long mode;
        const char* numbering;
        const char* key;
    } cases[] = {
        {1, " v. 12 ", "V 12"},
        {2, "v. 12", "V 00000012"},
        {2, "0", "00000000"},
        {2, "000", "00000000"},
        {2, "000123456789", "123456789"},
        {2, "Heft", "HEFT"},
        {3, "v. 12", "00000012"},
        {3, "Bd. 3, Heft 2", "00000003 HEFT 00000002"},
        {4, "v. 2", "00000002"},
        {4, "v. 10", "00000010"},
        {4, "000123456789", "000123456789"},
        {4, "new series", "NEW SER"},
        {4, "Neue Folge", "NEW SER"},
        {4, "2 Serie", "SER 00000002"},
        {4, "Serie 2", "SER 00000002"},
        {4, "Reihe 2", "SER 00000002"},
        {4, "2. Reihe", "SER 00000002"},
        {4, "3rd", "00000003"},
        {4, "4to", "00000004 TO"},
        {4, "1re serie", "SER 00000001"},
        {4, "DAI 3 BU 5", "00000003 00000005"},
        {4, "3 Heft 5", "00000003 00000005"},
        {4, "al-juz 3", "JUZ 00000003"},
        {4, "3 al-juz 4", "00000003 JUZ 00000004"},
        {4, "[...]", ""},
        {4, "Kapitel", ""},
        {4, "", ""},
        {0, "v. 2", ""},
        {5, "v. 2", ""},
    };
    Utf8MarcRecordClass record;
    for (const auto& c : cases)
        EXPECT_EQ(NormalizeSeriesNumberForSorting(record, c.mode, "", "", c.numbering), c.key)
            << c.mode << " " << c.numbering;
}

TEST(SeriesNumberSortForm, NumberSignsAndTheHeading) {
    Utf8MarcRecordClass record;
    // Number signs written with a degree sign become a part marker.
    for (const char* numbering : {"N\xC2\xB0" "12", "n\xC2\xB0" "12", "N.\xC2\xB0" "12", "no. 12", "Nr. 12"})
        EXPECT_EQ(NormalizeSeriesNumberForSorting(record, 4, "", "", numbering), "00000012") << numbering;
    // Words that repeat the heading's initials go.
    EXPECT_EQ(NormalizeSeriesNumberForSorting(record, 4, "American Bar Council", "AMERICAN BAR COUNCIL", "ABC 5"),
              "00000005");
    EXPECT_LT(NormalizeSeriesNumberForSorting(record, 4, "", "", "v. 9"),
              NormalizeSeriesNumberForSorting(record, 4, "", "", "v. 10"));
}

TEST(SeriesNumberSortForm, NumberSignsInMarc8) {
    struct Case {
        const char* set;
        std::string numbering;
        const char* key;
    } cases[] = {
        {"M", "N\xC0" "12", "00000012"},                 // degree sign
        {"M", "N\x1Bp0\x1Bs" "5", "00000005"},           // superscript zero by escapes
        {"M", "n\xA7" "3", "00000003"},                  // soft sign
        {"V", "N\x90" "12", "00000012"},                 // the Voyager degree sign
        {"V", "N\xC0" "7", "00000007"},                  // the Voyager superscript zero
        {"M", "Bd. 3, Heft 2", "00000003 00000002"},
    };
    for (const auto& c : cases) {
        Utf8MarcRecordClass record;
        record.SetCharacterSetOut(c.set);
        EXPECT_EQ(NormalizeSeriesNumberForSorting(record, 4, "", "", c.numbering), c.key) << c.set << " " << c.numbering;
    }
    Utf8MarcRecordClass record;
    record.SetCharacterSetOut("M");
    EXPECT_EQ(ReduceSeriesNumberingToPattern2(record, "Bd. 3"), "Bd. 0");
    EXPECT_EQ(ReduceSeriesNumberingToPattern2(record, "NO. 5"), "A. 0");
    EXPECT_EQ(ReduceSeriesNumberingToPattern1(record, "v. 12"), "V 0");
}

TEST(SeriesNumberingCleanUp, CaptionMarks) {
    Utf8MarcRecordClass record;
    CataloguingTestAccess access{record};
    access.FillTables();
    const std::string marker = access.PartMarker();
    const std::string degree = "\xC2\xB0";
    EXPECT_EQ(access.Numero("N" + degree + "12", degree), marker + "12");
    EXPECT_EQ(access.Numero("8" + access.Superscript0(), access.Superscript0()), "8");
    EXPECT_EQ(access.Numero("8" + degree, degree), "8" + record.NormString(degree, false, "V"));
    EXPECT_EQ(access.Numero("12", degree), "12");

    EXPECT_EQ(access.VolumeLetter("v. 12"), "\x1F . 12");
    EXPECT_EQ(access.VolumeLetter("v12"), "\x1F 12");
    for (const char* kept : {"V", "V.", "Ser. V", "vol. v. 3", "Dover 3", "3.V 5", "12. V. 3", "V. Smith 3"})
        EXPECT_EQ(access.VolumeLetter(kept), kept) << kept;
    EXPECT_EQ(access.VolumeLetter("V.ABC 3"), "\x1F .ABC 3");
    EXPECT_EQ(access.VolumeLetter("V. Heft 3"), "\x1F . Heft 3");
    EXPECT_EQ(access.VolumeLetter("Ser. V 3"), "Ser.  \x1F  3");

    EXPECT_EQ(access.SingleLetters("n. 5"), "\x1F . 5");
    EXPECT_EQ(access.SingleLetters("t. 4"), "\x1F . 4");
    EXPECT_EQ(access.SingleLetters("h. 3"), "\x1F . 3");
    EXPECT_EQ(access.SingleLetters("s. 4"), "\x1F . 4");
    EXPECT_EQ(access.SingleLetters("Bd. 3, T. 2"), "Bd. 3,  \x1F . 2");
    for (const char* kept : {"n.s. 5", "N.F. 3", "n. abc", "N 5"}) EXPECT_EQ(access.SingleLetters(kept), kept) << kept;

    EXPECT_EQ(access.Chapter("Kapitel 3"), "3");
    EXPECT_EQ(access.Chapter("Chapterhouse"), "house");
    EXPECT_EQ(access.Chapter("ch. 4"), "4");
    EXPECT_EQ(access.Chapter("Band 4"), "Band 4");
}

TEST(SeriesNumberingCleanUp, KeyAgainstTheHeading) {
    Utf8MarcRecordClass record;
    CataloguingTestAccess access{record};
    struct Case {
        const char* heading;
        const char* key;
        const char* cleaned;
    } cases[] = {
        {"AMERICAN BAR COUNCIL", "ABC 00000005", "00000005"},
        {"AMERICAN BAR COUNCIL", "00000005 ABC", "00000005 ABC"},
        {"AMERICAN BAR COUNCIL", "SER 00000002", "SER 00000002"},
        {"AMERICAN BAR COUNCIL", "NEW SER 00000002", "NEW SER 00000002"},
        {"ABC", "XII 00000003", "XII 00000003"},
        {"XII CONGRESS", "XII 00000003", "00000003"},
        {"STUDIES IN HISTORY", "STUDIES 00000004", "00000004"},
    };
    for (const auto& c : cases) EXPECT_EQ(access.Clean(c.heading, c.heading, c.key), c.cleaned) << c.key;
    // The leading words hold the heading; the first word and the initials; word by word.
    EXPECT_EQ(access.Clean("Bar", "BAR", "AMERICAN BAR 00000005"), "00000005");
    EXPECT_EQ(access.Clean("Journal of law", "JOURNAL OF LAW", "JOURNALO 00000003"), "00000003");
    EXPECT_EQ(access.Clean("Bulletin of zoology", "BULLETIN OF ZOOLOGY", "BULL BZ 00000004"), "00000004");
    EXPECT_EQ(access.Clean("Bulletin of zoology", "BULLETIN OF ZOOLOGY", "ZOO X 00000004"), "ZOO X 00000004");
    // A qualifier of the recorded heading gives initials of its own.
    EXPECT_EQ(access.Clean("Report (Geological Survey)", "REPORT", "GS 00000007"), "00000007");
}

TEST(SeriesNumberingPatterns, BothPatterns) {
    struct Case {
        const char* numbering;
        const char* pattern1;
        const char* pattern2;
    } cases[] = {
        {"", "", ""},
        {"v. 12", "V 0", "v. 0"},
        {"New ser., v. 3", "V 0", ", v. 0"},
        {"no. 5 6", "NO 0", "no. 0"},
        {"v. 4 etc", "V 0", "v. 0 etc"},
        {"XIV", "R", "R"},
        {"xiv", "R", "xiv"},
        {"Bd. 3", "BD 0", "Bd. 0"},
        {"NO. 5", "NO 0", "A. 0"},
        {"1, etc.", "0", "0"},
        {"N.F., Nr. 5", "NR 0", ", Nr. 0"},
        {"3-4", "0", "0"},
        {"3, 4", "0", "0"},
    };
    Utf8MarcRecordClass record;
    for (const auto& c : cases) {
        EXPECT_EQ(ReduceSeriesNumberingToPattern1(record, c.numbering), c.pattern1) << c.numbering;
        EXPECT_EQ(ReduceSeriesNumberingToPattern2(record, c.numbering), c.pattern2) << c.numbering;
    }
    EXPECT_EQ(ReduceSeriesNumberingToPattern1(record, "   "), "");
    for (auto reduce : {&ReduceSeriesNumberingToPattern1, &ReduceSeriesNumberingToPattern2}) {
        EXPECT_EQ(reduce(record, "v. 1"), reduce(record, "v. 25"));
        EXPECT_NE(reduce(record, "v. 1"), reduce(record, "no. 1"));
    }
}

TEST(SeriesNumberingPatterns, RomanNumerals) {
    Utf8MarcRecordClass record;
    for (const char* yes : {"I", "XIV", "IIII", "VIIII", "XIIII", "XXXX", "LXXXX", "CCCC", "DCCCC", "MCMXC",
                            "MDCCCCLXXXX", "MMXXVI"})
        EXPECT_TRUE(IsThisARomanNumeral(record, yes)) << yes;
    for (const char* no : {"", "xiv", "XIV.", " XIV", "IIV", "IC", "VV", "XIIIII", "ABC", "IIIII", "MCMC"})
        EXPECT_FALSE(IsThisARomanNumeral(record, no)) << no;
}

// Odd texts never raise and keep the shapes the keys promise, in both modes.
TEST(SeriesNumbering, OddInputsInBothModes) {
    const std::string odd[] = {
        "",
        " ",
        "!@#$%^&*()_+-=[]{};':\",./<>?\\|`~",
        std::string(5000, '9'),
        std::string(3000, 'v') + " 12",
        "N\xC2\xB0N\xC2\xB0 12-al-al- 3",
        "\xE2\x81\xB0\xE2\x81\xB0" "1\xE2\x82\x81" "2",
        "T\xC3\xB6me \xC3\xA9 3, \xCE\xA3 2 / \xE2\x80\x94 4",
        "\xFF\xFE\x80\xC2",
        std::string("v.\x1F" "a3\x1E\x1D", 7),
        "n.s. v. 3; t. 2 / H.S. 4 = 2e s\xC3\xA9rie, N:o 5",
        "-", "al-", "  -  -  ", "(", "v", "V.", "Serie", "NS", "DAI",
    };
    for (const char* set : {"U", "M"}) {
        Utf8MarcRecordClass record;
        record.SetCharacterSetOut(set);
        for (const std::string& text : odd) {
            for (long mode = 0; mode <= 5; ++mode) {
                const std::string key = NormalizeSeriesNumberForSorting(record, mode, text, text, text);
                if (!key.empty()) {
                    EXPECT_NE(key.front(), ' ') << mode << " " << text.substr(0, 40);
                    EXPECT_NE(key.back(), ' ') << mode << " " << text.substr(0, 40);
                }
                if (mode == 2 || mode == 3) {
                    EXPECT_EQ(key.find("  "), std::string::npos) << text.substr(0, 40);
                }
            }
            const std::string p1 = ReduceSeriesNumberingToPattern1(record, text);
            const std::string p2 = ReduceSeriesNumberingToPattern2(record, text);
            EXPECT_EQ(p1.find_first_of("123456789"), std::string::npos) << text.substr(0, 40);
            EXPECT_EQ(p2.find_first_of("123456789"), std::string::npos) << text.substr(0, 40);
            IsThisARomanNumeral(record, text);
            // The private steps on their own, with the text in every place.
            CataloguingTestAccess access{record};
            access.FillTables();
            for (const std::string& sign : {std::string("\xC2\xB0"), std::string("\xC0"), text}) {
                access.Numero(text, sign);
                access.NumeroSingle(text, sign);
            }
            access.VolumeLetter(text);
            access.SingleLetters(text);
            access.Chapter(text);
            access.Abbreviate(text, false);
            access.Ordinals(text, true);
            access.Ordinals(text, false);
            access.Clean(text, text, "AB " + text);
            std::string key = text;
            bool pending = false;
            access.OnePart(key, text, false, pending);
            access.OnePart(key, text, true, pending);
        }
    }
}

}  // namespace
