#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "romanization/romanization_class.h"

namespace {

namespace fs = std::filesystem;

class KoreanRomanization : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("daro_korean_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        std::ofstream(dir_ / "k.cfg") << "[GENERAL]\nName=Korean\nDisplayName=&Korean\n[SCRIPTTOROMAN]\n\xEA\xB0\x80=ka\n";
        std::ofstream(dir_ / "RomanizationMaster.cfg") << "[Files]\n1=k.cfg\n";
        r_.SetConfigurationFilePath(dir_.string());
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string K(const std::string& text, const std::string& tag, const std::string& code = "a") {
        return r_.RomanizeText("A", tag, code, text, "&Korean");
    }
    fs::path dir_;
    RomanizationClass r_;
};

const std::string o = "o\xCC\x86";  // o with a combining breve
const std::string u = "u\xCC\x86";

TEST_F(KoreanRomanization, NamesAndWords) {
    const struct {
        std::string text, tag, expected;
    } cases[] = {
        {"김 민수,", "100", "Kim, Min-su,"},
        {"김 민수", "100", "Kim, Min-su"},  // a given name that ends the text is hyphenated too
        {"김 미숙,", "100", "Kim, Mi-suk,"},
        {"남궁민수,", "100", "Namgung, Min-su,"},
        {"김민수정,", "100", "Kim, Minsuj" + o + "ng,"},
        {"김민수", "100", "Kim, Min-su"},  // a name written as one word opens with its surname
        {"한 석봉,", "100", "Han, S" + o + "k-pong,"},
        {"한\xE3\x80\x80석봉,", "100", "Han, S" + o + "k-pong,"},
        {"이 순신,", "100", "Yi, Sun-sin,"},  // the surname 이 is Yi
        {"리순신", "100", "Yi, Sun-sin"},     // a surname follows the initial sound law
        {"목래선", "100", "Mok, Nae-s" + o + "n"},  // and so does a given name's first syllable
        {"차리석", "100", "Ch'a, I-s" + o + "k"},
        {"한국", "110", "Han'guk"},
        {"신라", "110", "Silla"},
        {"독립", "110", "Tongnip"},
        {"백년", "110", "Paengny" + o + "n"},
        {"로봇", "110", "Robot"},           // ㄹ at a word's start is r
        {"나 를", "110", "Na r" + u + "l"},
        {"뉴스", "110", "Nyus" + u},          // ㄴ before a y-vowel stays
        {"입니다", "110", "Imnida"},
        {"결단력", "110", "Ky" + o + "ltanny" + o + "k"},  // ㄴㄹ after a word of two syllables
        {"독해법", "110", "Tokhaep" + o + "p"},  // 법 is read tensed
        {"방법", "110", "Pangb" + o + "p"},      // but not in 방법
        {"시사점", "110", "Sisach" + o + "m"},
        {"말들", "110", "Mald" + u + "l"},
        {"싶은", "110", "Sip'" + u + "n"},
        {"같이", "110", "Kach'i"},
        {"없는", "110", "O\xCC\x86mn" + u + "n"},
        {"32년", "110", "32-y" + o + "n"},
        {"부산", "151", "Pusan"},
        {"김치", "110", "Kimch'i"},
        {"굳이", "110", "Kuji"},
        {"옷이", "110", "Osi"},
        {"싫다", "110", "Silt'a"},
        {"문법", "110", "Munp" + o + "p"},
        {"헌법", "110", "H" + o + "np" + o + "p"},
        {"서울대", "110", "S" + o + "uldae"},
        {"월드컵", "110", "W" + o + "ld" + u + "k'" + o + "p"},
        {"길잡이", "110", "Kiljabi"},
        {"말갈족", "110", "Malgaljok"},
        {"값어치", "110", "Kab" + o + "ch'i"},
        {"평가", "110", "P'y" + o + "ngka"},
        {"싫증", "110", "Silch" + u + "ng"},
        {"밟다", "110", "Papta"},
        {"넓적", "110", "N" + o + "lch" + o + "k"},
        {"김 민수,", "110", "Kim minsu,"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(K(c.text, c.tag), c.expected) << c.text << " " << c.tag;
        EXPECT_TRUE(r_.MostRecentRomanizationWasVernacularToLatin());
    }
}

// Hanja go to hangul by the Korean language file's readings before they are romanized:
// a personal name's surname by the surname readings, a word's first character by its
// word-start reading, 烈 and 律 by the sound before them. Without readings they stay.
TEST_F(KoreanRomanization, HanjaByTheLanguageFilesReadings) {
    EXPECT_EQ(K("金律熙", "100"), "金律熙");
    const fs::path dir = dir_ / "readings";
    fs::create_directories(dir);
    std::ofstream(dir / "k.cfg") << "[GENERAL]\nName=Korean\nDisplayName=&Korean\n[SCRIPTTOROMAN]\n가=ka\n"
                                    "[KOREANHANJASURNAMES]\n金=김\n林=임\n公孫=공손\n"
                                    "[KOREANHANJAFORMS]\n\xEF\xA4\x80=金\n"  // U+F900, a compatibility form
                                    "[KOREANHANJAWORDS]\n金浦=김포\n"
                                    "[KOREANHANJAWORDSTART]\n律=율\n"
                                    "[KOREANHANJAAFTERVOWEL]\n烈=렬/열\n律=률/율\n"
                                    "[KOREANHANJA]\n金=금\n律=률\n熙=희\n仲=중\n樑=량\n斗=두\n朱=주\n國=국\n韓=한\n述=술\n"
                                    "黑=흑\n浦=포\n";
    std::ofstream(dir / "RomanizationMaster.cfg") << "[Files]\n1=k.cfg\n";
    RomanizationClass r;
    r.SetConfigurationFilePath(dir.string());
    const struct {
        std::string text, tag, expected;
    } cases[] = {
        {"金 律熙,", "100", "Kim, Yur-h" + u + "i,"},
        {"林 仲樑,", "100", "Im, Chung-nyang,"},
        {"朱 斗烈,", "100", "Chu, Tu-y" + o + "l,"},
        {"朱 黑烈,", "100", "Chu, H" + u + "ng-ny" + o + "l,"},
        {"公孫 述,", "100", "Kongson, Sul,"},
        {"金律熙", "100", "Kim, Yur-h" + u + "i"},  // one word: the surname, then the given name
        {"韓國", "110", "Han'guk"},
        {"金國", "110", "K" + u + "mguk"},
        {"金浦", "110", "Kimp'o"},
        {"\xEF\xA4\x80國", "110", "K" + u + "mguk"},
    };
    for (const auto& c : cases) EXPECT_EQ(r.RomanizeText("A", c.tag, "a", c.text, "&Korean"), c.expected) << c.text;
}

TEST_F(KoreanRomanization, WordStartsDigitsAndOtherCharacters) {
    EXPECT_EQ(K("가 넓적", "110"), "Ka n" + o + "pch" + o + "k");  // after a blank the ㄼ reads "p"
    EXPECT_EQ(K("3가", "110"), "3-ka");
    EXPECT_EQ(K("가3", "110"), "Ka3");                // the last character gets no hyphen before it
    EXPECT_EQ(K("3 가", "110"), "3 ka");  // a blank between them stays
    EXPECT_EQ(K("가 民", "110"), "Ka 民");
    EXPECT_EQ(K("김 민수,", "100", "c"), "Kim minsu,");  // not $a: no comma, no hyphens
    EXPECT_EQ(K("\xE1\x84\x80", "110"), "K");          // a lone initial
    EXPECT_EQ(K("\xE3\x84\xB1", "110"), "\xE3\x84\xB1");  // compatibility jamo pass through
}

TEST_F(KoreanRomanization, HangulTestAndExceptionWordBounds) {
    for (const char* yes : {"1100", "11FF", "AC00", "BFFF", "D6FF", "D7A3", "D7AF"})
        EXPECT_TRUE(RomanizationClass::RomanizeText_Details_Korean_IsIt(yes)) << yes;
    for (const char* no : {"", "3000", "ABFF", "D7B0", "D800", "1000"})
        EXPECT_FALSE(RomanizationClass::RomanizeText_Details_Korean_IsIt(no)) << no;
    r_.DecomposeHangulSyllables("문법");
    ASSERT_EQ(r_.JamoCount(), 6);
    const int32_t start = -2, stop = 3, late = 9;
    EXPECT_TRUE(r_.RomanizeText_Details_Korean_Transliterate_TestWord(3, start, stop, "1106 116E 11AB 1107 1165 11B8"));
    EXPECT_FALSE(r_.RomanizeText_Details_Korean_Transliterate_TestWord(3, start, late, "1106 116E 11AB 1107 1165 11B8"));
    const int32_t before = -3;
    EXPECT_FALSE(r_.RomanizeText_Details_Korean_Transliterate_TestWord(3, before, stop, "1106 116E 11AB 1107"));
}

}  // namespace
