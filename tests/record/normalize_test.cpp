#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chars/utf8_char.h"
#include "marc_record_test_support.h"
#include "platform/error.h"
#include "record/text/text_helpers.h"
#include "record/model/utf8_marc_record.h"

namespace {

using marc_test::D;
using marc_test::kAcute;

struct NacoCase {
    const char* format;
    const char* tag;
    const char* code;
    const char* text;
    const char* expected;
};

TEST(NormString, Utf8Forms) {
    Utf8MarcRecordClass record;
    EXPECT_EQ(record.NormString("Me" + kAcute + "xico, 1950-", true, "V"), "MEXICO 1950");
    EXPECT_EQ(record.NormString("Me" + kAcute + "xico, 1950-", false, "V"), "MEXICO 1950 ");
    EXPECT_EQ(record.NormString("a@b", true, "P"), "A B");
    EXPECT_EQ(record.NormString("a@b", true, "V"), "A B");
    EXPECT_EQ(record.NormString(D + "aSurname" + D + "dForename", true, "V"), "ASURNAMEDFORENAME");
    EXPECT_EQ(record.NormString("", true, "V"), "");
    EXPECT_EQ(record.NormString("  [Caf\xC3\xA9]  --  Stra\xC3\x9F" "e ", true, "V"), "CAFE STRASSE");
    EXPECT_EQ(record.NormString("\xC3\x89" "cole", true, "V"), "ECOLE");
}

TEST(NormString, DelimiterSurvivesUnderTheNacoScheme) {
    Utf8MarcRecordClass record;
    record.SetNormalizationScheme("P");
    EXPECT_EQ(record.NormString(D + "aX y", true, "V"), D + "AX Y");
}

TEST(NormStringNaco, Utf8Rules) {
    const NacoCase cases[] = {
        {"A", "100", "d", "1950-", "1950-"},
        {"A", "100", "d", "1900-1980", "1900 1980"},
        {"A", "100", "a", "Surname,", "SURNAME"},
        {"A", "100", "a", "Surname, Forename", "SURNAME, FORENAME"},
        {"A", "100", "a", "Surname, Forename, Jr.,", "SURNAME, FORENAME, JR"},
        {"A", "100", "c", "Surname, Forename", "SURNAME FORENAME"},
        {"A", "110", "d", "1900-1980", "1900 1980"},
        {"A", "110", "d", "1950-", "1950"},
        {"A", "110", "a", "Church, Anglican", "CHURCH, ANGLICAN"},
        {"A", "400", "d", "-1980", "-1980"},
        {"A", "670", "a", "Surname, Forename", "SURNAME FORENAME"},
        {"B", "700", "d", "1950-", "1950-"},
        {"B", "700", "a", "Surname, Forename", "SURNAME, FORENAME"},
        {"B", "300", "a", "Surname, Forename", "SURNAME FORENAME"},
        {"M", "700", "a", "Surname, Forename", "SURNAME FORENAME"},
        {"A", "100", "a", "  a@b  ", "A@B"},
    };
    Utf8MarcRecordClass record;
    for (const NacoCase& c : cases)
        EXPECT_EQ(record.NormStringNaco(c.text, true, "P", c.format, c.tag, c.code), c.expected)
            << c.format << " " << c.tag << " $" << c.code << " " << c.text;
    // Another scheme: neither rule, and "@" becomes a blank.
    EXPECT_EQ(record.NormStringNaco("Surname, Fore@name", true, "V", "A", "100", "a"), "SURNAME FORE NAME");
    EXPECT_EQ(record.NormStringNaco("1950-", true, "Q", "A", "100", "d"), "1950");
}

TEST(NormStringNaco, Marc8ModeKeepsNoCommaOrHyphen) {
    Utf8MarcRecordClass record;
    record.SetCharacterSetOut("M");
    ASSERT_FALSE(record.Utf8Mode());
    EXPECT_EQ(record.NormStringNaco("1950-", true, "P", "A", "100", "d"), "1950");
    EXPECT_EQ(record.NormStringNaco("1900-1980", true, "P", "A", "100", "d"), "1900 1980");
    EXPECT_EQ(record.NormStringNaco("Surname,", true, "P", "A", "100", "a"), "SURNAME");
    EXPECT_EQ(record.NormStringNaco("Surname, Forename", true, "P", "A", "100", "a"), "SURNAME FORENAME");
    EXPECT_EQ(record.NormStringNaco("Surname, Forename", true, "P", "A", "100", "c"), "SURNAME FORENAME");
}

struct Marc8Case {
    const char* set;
    std::string text;
    std::string expected;
};

TEST(NormString, Marc8Variants) {
    const Marc8Case cases[] = {
        {"M", "H\x1B" "b2\x1B" "sO", "H2O"},
        {"M", "\x1Bgab\x1Bs", "AB"},
        {"M", "\x1Bgabz" + D + "cd", "AB D"},
        {"M", "x\x1B(By", "XBY"},
        {"V", "a\x1Bga\x1Bsb", "AAB"},
        {"M", D + "aSurname" + D + "dForename", "SURNAME FORENAME"},
        {"M", "\xE2" "e", "E"},
        {"M", "\xA4orn", "THORN"},
        {"M", "\xA9", "\xA9"},
        {"M", "\xC0", "L"},
        {"V", "\xC0", "0"},
        {"M", "\xA0", ""},
        {"V", "\xA0", "L"},
        {"O", "\xBE", "L"},
        {"V", "\xBE", "B"},
        {"M", "\xC1", "L"},
        {"V", "\xC5\xD3", "53"},
        {"M", "\xC5\xD3", ""},
        {"V", "a\x01" "b", "A B"},
        {"M", "a\x01" "b", "AB"},
        {"M", "a&b+c#d'e[f]g|h", "A&B+C#DEFGH"},
        {"M", "\xA5\xB6\xB8\xBA\xAD", "AEOEIDU"},
        {"V", "x\xAB" "y", "X Y"},
        {"M", "x\xAB" "y", "XY"},
        {"M", "one; two", "ONE TWO"},
    };
    for (const Marc8Case& c : cases) {
        Utf8MarcRecordClass record;
        record.SetCharacterSetOut(c.set);
        ASSERT_FALSE(record.Utf8Mode()) << c.set;
        EXPECT_EQ(record.NormString(c.text, true, "V"), c.expected) << c.set << " " << c.text;
    }
}

TEST(ListSubfieldsForNormalization, Tables) {
    Utf8MarcRecordClass record;
    const std::string all = "abcdefghijklmnopqrstuvwxyz";
    EXPECT_EQ(record.ListSubfieldsForNormalization("A", "100"), "abcdfgklmnoprsqtvxyz");
    EXPECT_EQ(record.ListSubfieldsForNormalization("A", "551"), "avxyz");
    EXPECT_EQ(record.ListSubfieldsForNormalization("A", "785"), "vxyz");
    EXPECT_EQ(record.ListSubfieldsForNormalization("A", "600"), all);
    EXPECT_EQ(record.ListSubfieldsForNormalization("B", "600"), "abcdfgklmnoprsqtvxyz");
    EXPECT_EQ(record.ListSubfieldsForNormalization("M", "690"), all + "vxyz");
    EXPECT_EQ(record.ListSubfieldsForNormalization("S", "245"), "abnp");
    EXPECT_EQ(record.ListSubfieldsForNormalization("U", "651"), "avxyz");
    EXPECT_EQ(record.ListSubfieldsForNormalization("H", "100"), all);
    EXPECT_EQ(record.ListSubfieldsForNormalization("Q", "100"), all);
    EXPECT_EQ(record.ListSubfieldsForNormalization("A", "00"), all);
}

TEST(RemoveDiacritics, MarksAndModifierLettersGo) {
    Utf8MarcRecordClass record;
    EXPECT_EQ(record.RemoveDiacritics("Me" + kAcute + "xico"), "Mexico");
    EXPECT_EQ(record.RemoveDiacritics("\xCA\xBB" "Ali"), "Ali");
    EXPECT_EQ(record.RemoveDiacritics("\xC3\xA9t\xC3\xA9"), "\xC3\xA9t\xC3\xA9");
    EXPECT_EQ(record.RemoveDiacritics(""), "");
}

TEST(NormalizeWholeField, NacoAndLocalForms) {
    Utf8MarcRecordClass record;
    std::string ofInterest;
    const std::string field = D + "aLopez, Ana," + D + "d1900-1990";
    EXPECT_EQ(record.NormalizeWholeField("P", "A", "100", "1 ", field, ofInterest),
              D + "aLOPEZ, ANA" + D + "d1900 1990");
    EXPECT_EQ(ofInterest, D + "aLopez, Ana," + D + "d1900-1990");
    EXPECT_EQ(record.NormalizeWholeField("V", "A", "100", "1 ", field, ofInterest), "LOPEZ ANA 1900 1990");
    EXPECT_EQ(record.NormalizeWholeField("P", "A", "100", "1 ", D + "aLopez,", ofInterest), D + "aLOPEZ");
    EXPECT_EQ(record.NormalizeWholeField("P", "A", "151", " 0", D + "aParis, France", ofInterest),
              D + "aPARIS, FRANCE");
    EXPECT_EQ(record.NormalizeWholeField("P", "A", "110", "2 ", D + "aUnited States, Army", ofInterest),
              D + "aUNITED STATES, ARMY");
}

TEST(NormalizeWholeField, SubfieldsAroundTheFirstA) {
    Utf8MarcRecordClass record;
    std::string ofInterest;
    EXPECT_EQ(record.NormalizeWholeField("P", "A", "100", "1 ", D + "6880-01" + D + "aX", ofInterest), D + "aX");
    EXPECT_EQ(ofInterest, D + "aX");
    EXPECT_EQ(record.NormalizeWholeField("P", "A", "110", "2 ", D + "aX" + D + "b" + D + "cY", ofInterest),
              D + "aX" + D + "cY");
    EXPECT_EQ(record.NormalizeWholeField("P", "A", "110", "2 ", D + "aX" + D + "b   " + D + "cY", ofInterest),
              D + "aX" + D + "b" + D + "cY");
    EXPECT_EQ(record.NormalizeWholeField("V", "A", "110", "2 ", D + "aX" + D + "b   " + D + "cY", ofInterest),
              "X Y");
    EXPECT_EQ(record.NormalizeWholeField("V", "A", "001", "", "abc, def", ofInterest), "ABC DEF");
    EXPECT_EQ(record.NormalizeWholeField("P", "A", "001", "", "abc, def", ofInterest), D + "aABC, DEF");
    EXPECT_EQ(record.NormalizeWholeField("V", "A", "100", "10", "", ofInterest), "");
    EXPECT_EQ(record.NormalizeWholeField("P", "A", "100", "10", "", ofInterest), D + "a");
    EXPECT_EQ(ofInterest, D + "a");
}

TEST(NormalizeWholeField, ControlSubfieldsAndUnlistedCodes) {
    Utf8MarcRecordClass record;
    std::string ofInterest;
    const std::string note = D + "aA note" + D + "wnnaa" + D + "5DLC";
    EXPECT_EQ(record.NormalizeWholeField("P", "A", "670", "  ", note, ofInterest), D + "aA NOTE");
    EXPECT_EQ(ofInterest, D + "aA note" + D + "wnnaa");
    EXPECT_EQ(record.NormalizeWholeField("P", "B", "590", "  ", note, ofInterest), D + "aA NOTE" + D + "wNNAA");
    EXPECT_EQ(record.NormalizeWholeField("P", "A", "400", "1 ", D + "iSee" + D + "aSmith, J.", ofInterest),
              D + "aSMITH, J");
    EXPECT_EQ(record.NormalizeWholeField("P", "A", "400", "1 ", D + "aSmith, J." + D + "iSee", ofInterest),
              D + "aSMITH, J");
    EXPECT_EQ(ofInterest, D + "aSmith, J.");
}

TEST(NormalizeWholeField, LeavesTheSchemeAsItFoundIt) {
    Utf8MarcRecordClass record;
    std::string ofInterest;
    record.SetNormalizationScheme("P");
    record.NormalizeWholeField("V", "A", "100", "1 ", D + "aX", ofInterest);
    EXPECT_EQ(record.NormalizationScheme(), "P");
    record.SetNormalizationScheme("V");
    record.NormalizeWholeField("P", "A", "100", "1 ", D + "aX", ofInterest);
    EXPECT_EQ(record.NormalizationScheme(), "V");
}

TEST(NormalizationScheme, SetterValidates) {
    Utf8MarcRecordClass record;
    record.SetNormalizationScheme("  p  ");
    EXPECT_EQ(record.NormalizationScheme(), "P");
    record.SetNormalizationScheme("Vx");
    EXPECT_EQ(record.NormalizationScheme(), "V");
    try {
        record.SetNormalizationScheme("Q");
        FAIL() << "no error raised";
    } catch (const ProgramError& error) {
        EXPECT_EQ(error.Number(), 380);
        EXPECT_EQ(error.Source(), "MarcClass");
        EXPECT_EQ(error.Text(), "Invalid value for NormalizationScheme property");
    }
    EXPECT_EQ(record.NormalizationScheme(), "V");
}

TEST(GenerateNacoFormFromRaw, Forms) {
    Utf8MarcRecordClass record;
    EXPECT_EQ(record.GenerateNacoFormFromRaw("400", D + "iSee" + D + "aLopez, A."), D + "aLOPEZ, A");
    EXPECT_EQ(record.GenerateNacoFormFromRaw("400", "Lopez, A." + D + "d1900-" + D + "b" + D + "wnna"),
              D + "aLOPEZ, A" + D + "d1900-" + D + "b");
    EXPECT_EQ(record.GenerateNacoFormFromRaw("400", ""), "");
    EXPECT_EQ(record.GenerateNacoFormFromRaw("400", D + "a"), "");
    EXPECT_EQ(record.GenerateNacoFormFromRaw("410", D + "aX" + D + "01234"), D + "aX");
}

TEST(ReplaceCharacters, Cases) {
    Utf8MarcRecordClass record;
    const std::string blank = " ";
    EXPECT_EQ(record.ReplaceCharacters("a-b-c", "-", blank, false), "a b c");
    EXPECT_EQ(record.ReplaceCharacters("a--b", "-", blank, true), "a b");
    EXPECT_EQ(record.ReplaceCharacters("a--b", "-", blank, false), "a  b");
    EXPECT_EQ(record.ReplaceCharacters("a  b", "", blank, true), "a  b");
    EXPECT_EQ(record.ReplaceCharacters("a  b", " ", blank, true), "a  b");
    EXPECT_EQ(record.ReplaceCharacters("aaa", "aa", "a", false), "a");
    EXPECT_EQ(record.ReplaceCharacters("x.y", ".", "...", false), "x...y");
    EXPECT_EQ(record.ReplaceCharacters("", "-", blank, true), "");
}

TEST(IsTrue, LocalMatchingForm) {
    for (const char* yes : {"yes.", "[True]", " t ", "\xC3\xBF" "es", "Y\xCC\x81" "es", "(1)"})
        EXPECT_TRUE(IsTrue(yes)) << yes;
    for (const char* no : {"T R U E", "no", "ja", "1 1"})
        EXPECT_FALSE(IsTrue(no)) << no;
}

// A word of ASCII letters and digits is read without the normalization, and answers as
// its local matching form does: every such word of one or two characters, and the words
// settings files hold.
TEST(IsTrue, PlainWordsAnswerAsTheirLocalMatchingForm) {
    const std::string alphabet = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::vector<std::string> words = {"True", "TRUE", "true", "False", "FALSE", "Yes", "YES", "No", "yEs",
                                      "trUE", "True1", "Tru", "10", "01", "00", "11", "yes1", "YESY"};
    for (const char a : alphabet) {
        words.emplace_back(1, a);
        for (const char b : alphabet) words.push_back(std::string{a, b});
    }
    int yes = 0;
    for (const std::string& word : words) {
        Utf8CharClass ch;
        const std::string form = NormStringUtf8(word, true, ch);
        const bool expected = form == "TRUE" || form == "YES" || form == "Y" || form == "T" || form == "1" || form == "-1";
        EXPECT_EQ(IsTrue(word), expected) << word;
        yes += expected;
    }
    // True, TRUE, true, Yes, YES, yEs, trUE; y, Y, t, T, 1.
    EXPECT_EQ(yes, 12);
}

}  // namespace
