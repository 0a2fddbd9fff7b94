#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/error.h"
#include "romanization/romanization_class.h"

namespace {

namespace fs = std::filesystem;

class RomanizationFolder : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("daro_rom_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    void Write(const std::string& name, const std::string& text) {
        std::ofstream(dir_ / name, std::ios::binary) << text;
    }
    // One language file named "L.cfg" with display name "Test", and a master naming it.
    RomanizationClass& Load(const std::string& language) {
        Write("L.cfg", "[GENERAL]\nName=Test\nDisplayName=Test\n" + language);
        Write("RomanizationMaster.cfg", "[Files]\n1=L.cfg\n");
        r_.SetConfigurationFilePath(dir_.string());
        return r_;
    }
    std::string Romanize(const std::string& text, const std::string& tag = "400", const std::string& code = "a") {
        return r_.RomanizeText("A", tag, code, text, "Test");
    }
    fs::path dir_;
    RomanizationClass r_;
};

TEST_F(RomanizationFolder, MasterListEndsAtAGapAndSkipsUnreadableFiles) {
    Write("a.cfg", "[GENERAL]\nName=A\n[SCRIPTTOROMAN]\nα=a\n");
    Write("b.cfg", "[ROMANTOSCRIPT]\na=α\n");
    Write("d.cfg", "[GENERAL]\nName=D\n");
    Write("RomanizationMaster.cfg", "[Files]\n1=a.cfg\n2=missing.cfg\n3=b.cfg\n5=d.cfg\n");
    r_.SetConfigurationFilePath("  " + dir_.string() + "  ");
    ASSERT_EQ(r_.RomanizationLanguageCount(), 2);
    EXPECT_EQ(r_.ConfigurationFilePath().back(), '/');
    r_.SetRomanizationLanguageIndex(0);
    EXPECT_EQ(r_.RomanizationLanguageName(), "A");
    EXPECT_EQ(r_.RomanizationLanguageDisplayName(), "A");  // no display name: the name
    EXPECT_TRUE(r_.RomanizationLanguageVernacularToRomanized());
    EXPECT_FALSE(r_.RomanizationLanguageRomanizedToVernacular());
    r_.SetRomanizationLanguageIndex(1);
    EXPECT_EQ(r_.RomanizationLanguageName(), "Unknown script #2");
    EXPECT_TRUE(r_.RomanizationLanguageRomanizedToVernacular());
    for (int16_t bad : {int16_t{2}, int16_t{-2}}) {
        r_.SetRomanizationLanguageIndex(bad);
        EXPECT_EQ(r_.RomanizationLanguageIndex(), -1);
        EXPECT_EQ(r_.RomanizationLanguageName(), "");
    }
    r_.SetConfigurationFilePath("   ");
    EXPECT_EQ(r_.RomanizationLanguageCount(), 0);
}

TEST_F(RomanizationFolder, MasterPathsMayBeAbsoluteAndUseBackslashes) {
    fs::create_directories(dir_ / "sub");
    Write("sub/G.cfg", "[GENERAL]\nName=G\n");
    Write("RomanizationMaster.cfg", "[Files]\n1=" + (dir_ / "sub").string() + "\\G.cfg\n2=sub\\G.cfg\n");
    r_.SetConfigurationFilePath(dir_.string());
    EXPECT_EQ(r_.RomanizationLanguageCount(), 2);
}

// Language files already read in the process are not parsed again: a file rewritten in
// place (same size, same time) must still give its new table, and the same text at two
// places in the list keeps each place's own fallback name.
TEST_F(RomanizationFolder, LanguagesReadBeforeFollowTheFilesText) {
    Load("[ROMANTOSCRIPT]\na=α\n");
    EXPECT_EQ(Romanize("a"), "α");
    const auto written = fs::last_write_time(dir_ / "L.cfg");
    Write("L.cfg", "[GENERAL]\nName=Test\nDisplayName=Test\n[ROMANTOSCRIPT]\na=β\n");
    fs::last_write_time(dir_ / "L.cfg", written);
    RomanizationClass again;
    again.SetConfigurationFilePath(dir_.string());
    EXPECT_EQ(again.RomanizeText("A", "400", "a", "a", "Test"), "β");

    Write("x.cfg", "[ROMANTOSCRIPT]\na=α\n");
    Write("y.cfg", "[ROMANTOSCRIPT]\na=α\n");
    Write("RomanizationMaster.cfg", "[Files]\n1=x.cfg\n2=y.cfg\n3=x.cfg\n");
    RomanizationClass twice;
    twice.SetConfigurationFilePath(dir_.string());
    ASSERT_EQ(twice.RomanizationLanguageCount(), 3);
    for (int16_t i = 0; i < 3; ++i) {
        twice.SetRomanizationLanguageIndex(i);
        EXPECT_EQ(twice.RomanizationLanguageName(), "Unknown script #" + std::to_string(i + 1));
        EXPECT_TRUE(twice.RomanizationLanguageRomanizedToVernacular());
    }
}

// The language list reads each file's names and directions without building its tables,
// and a language's tables are built only when a conversion needs them.
TEST_F(RomanizationFolder, TheLanguageListBuildsNoTableUntilAConversion) {
    // Texts no other test reads: the process keeps the languages read before by their text.
    const std::string unique = "# " + dir_.string() + "\n";
    Write("a.cfg", unique + "[GENERAL]\nName=Alpha\nDisplayName=&Alpha\n[SCRIPTTOROMAN]\nα=a\n");
    Write("b.cfg", unique + "[GENERAL]\nName=Beta\nDisplayName=Beta\n[ROMANTOSCRIPT]\nb=β\n[SCRIPTTOROMAN]\nβ=b\n");
    Write("RomanizationMaster.cfg", "[Files]\n1=a.cfg\n2=b.cfg\n");
    r_.SetConfigurationFilePath(dir_.string());
    ASSERT_EQ(r_.RomanizationLanguageCount(), 2);
    r_.SetRomanizationLanguageIndex(0);
    EXPECT_EQ(r_.RomanizationLanguageDisplayName(), "&Alpha");
    EXPECT_TRUE(r_.RomanizationLanguageVernacularToRomanized());
    EXPECT_FALSE(r_.RomanizationLanguageRomanizedToVernacular());
    r_.SetRomanizationLanguageIndex(1);
    EXPECT_EQ(r_.RomanizationLanguageName(), "Beta");
    EXPECT_EQ(r_.RomanizationLanguageDisplayName(), "Beta");
    EXPECT_TRUE(r_.RomanizationLanguageVernacularToRomanized());
    EXPECT_TRUE(r_.RomanizationLanguageRomanizedToVernacular());
    EXPECT_EQ(r_.BuiltLanguageCount(), 0);
    EXPECT_EQ(r_.RomanizeText("A", "400", "a", "bab", "Beta"), "βaβ");
    EXPECT_EQ(r_.BuiltLanguageCount(), 1);
    // Another assistant on the same files takes the language built, not the text again.
    RomanizationClass other;
    other.SetConfigurationFilePath(dir_.string());
    EXPECT_EQ(other.BuiltLanguageCount(), 1);
    EXPECT_EQ(other.RomanizeText("A", "400", "a", "αβ", "&Alpha"), "aβ");
    EXPECT_EQ(other.BuiltLanguageCount(), 2);
}

// The names and directions the language list reads from a file's layout, without its
// tables: a table has a direction when one of its lines is a mapping with a source once
// its truncation marks are taken off and its notation decoded.
TEST(RomanizationLanguageFile, TheSummaryGivesTheNamesAndDirectionsOfTheWholeReading) {
    struct Case {
        const char* file;
        const char* name;
        const char* displayName;
        bool latinToScript, scriptToLatin;
    };
    const Case cases[] = {
        {"[GENERAL]\nName=A\nDisplayName=Alpha\n[SCRIPTTOROMAN]\nα=a\n", "A", "Alpha", false, true},
        {"[scripttoroman]\nα\ta\n[RomanToScript]\na\tα\n", "Unknown script #3", "", true, true},
        // Settings are never mappings; a line with neither "=" nor a TAB is no line at all.
        {"[ROMANTOSCRIPT]\nFieldsIncluded=100\nCreateEmpty880s=1\nSubfield6Code=x\nab\n", "Unknown script #3", "", false,
         false},
        {"[SCRIPTTOROMAN]\nUppercaseFirstCharacterInSubfield=100/a\nPersonalNameHandling=1\nCreateEmptyFields=0\n",
         "Unknown script #3", "", false, false},
        // A source that is nothing but the truncation mark, or empty, gives no mapping; a later
        // line of the same section still may.
        {"[ROMANTOSCRIPT]\n%=x\n%%=y\n=z\n", "Unknown script #3", "", false, false},
        {"[ROMANTOSCRIPT]\n%=x\n%a%=α\n", "Unknown script #3", "", true, false},
        {"[GENERAL]\nTruncation=*\n[ROMANTOSCRIPT]\n%=x\n", "Unknown script #3", "", true, false},
        // A blank written as notation is a source.
        {"[ROMANTOSCRIPT]\n_=x\n", "Unknown script #3", "", true, false},
        {"[SCRIPTTOROMAN]\n&H0020\t_\n", "Unknown script #3", "", false, true},
        // Comments, and the lines of an unknown section, are no mappings.
        {"[SCRIPTTOROMAN]\n#α=a\n[KOREANWORDS]\nβ=b\n", "Unknown script #3", "", false, false},
        {"[X]\nα=a\n[SCRIPTTOROMAN]\nβ=b\n", "Unknown script #3", "", false, true},
        // With NoRomanization on, an unknown header ends the file.
        {"[GENERAL]\nNoRomanization=1\nName=N\n[X]\n[SCRIPTTOROMAN]\nα=a\n[GENERAL]\nName=Late\n", "N", "", false, false},
        // Names set after both tables hold, as do lines that end in CR LF.
        {"[ROMANTOSCRIPT]\na=α\nb=β\n[SCRIPTTOROMAN]\nα=a\nβ=b\n[GENERAL]\nDisplayName=Late\nName=L\n", "L", "Late", true,
         true},
        {"[GENERAL]\r\nName=C\r\n[ROMANTOSCRIPT]\r\na=α\r\nb=β\r\n[GENERAL]\r\nDisplayName=D\r\n", "C", "D", true, false},
        {"[GENERAL]\nDisplayName = Spaced\nname=lower\n", "Unknown script #3", "", false, false},
        {"", "Unknown script #3", "", false, false},
    };
    for (const Case& c : cases) {
        const RomanizationLanguageSummary s = RomanizationClass::ReadLanguageSummary(c.file, 3);
        EXPECT_EQ(s.Name, c.name) << c.file;
        EXPECT_EQ(s.DisplayName, c.displayName) << c.file;
        EXPECT_EQ(s.RomanToScript, c.latinToScript) << c.file;
        EXPECT_EQ(s.ScriptToRoman, c.scriptToLatin) << c.file;
        const RomanizationLanguageRecord whole = RomanizationClass::ParseLanguageFile(c.file, 3);
        EXPECT_EQ(whole.Name, s.Name) << c.file;
        EXPECT_EQ(whole.DisplayName, s.DisplayName) << c.file;
        EXPECT_EQ(!whole.RomanToScript.Groups.empty(), s.RomanToScript) << c.file;
        EXPECT_EQ(!whole.ScriptToRoman.Groups.empty(), s.ScriptToRoman) << c.file;
    }
}

TEST(RomanizationLanguageFile, KeysSectionsAndMarks) {
    const RomanizationLanguageRecord l = RomanizationClass::ParseLanguageFile(
        "name=Lower\nignored before a header\n[general]\nDisplayName = Spaced\nDisplayName=&Greek\n"
        "Code=gre\nBySyllables=yes\nApostropheCharacters=U+02BC\n"
        "[ROMANTOSCRIPT]\nFieldsIncluded=100\nCreateEmpty880s=False\nth=θ\nph\tφ\n%ou=ου\nps%=ψ\n%h%=η\n"
        "U+005Bx=[\na=&H03B1\nb=U+03B2\nc=_\nP=Ψ/ψ\n#comment=no\n"
        "[SCRIPTTOROMAN]\nUppercaseFirstCharacterInSubfield=100/a\nPersonalNameHandling=1\nFieldsIncluded=1\n"
        "[OTHER]\nz=ζ\n",
        1);
    EXPECT_EQ(l.Name, "Unknown script #1");
    EXPECT_EQ(l.DisplayName, "&Greek");
    EXPECT_TRUE(l.BySyllables);
    EXPECT_TRUE(l.HasApostropheCharacters);
    EXPECT_EQ(l.R2sFieldsIncluded, "100");
    EXPECT_TRUE(l.R2sCreateEmpty880s);
    EXPECT_TRUE(l.PersonalNameHandling);
    EXPECT_EQ(l.UppercaseFirstCharacterInSubfield, "100/a");
    EXPECT_TRUE(l.ScriptToRoman.Groups.empty());
    // Groups by first character in the order first met, each in file order.
    ASSERT_EQ(l.RomanToScript.Groups.size(), 9u);
    EXPECT_EQ(l.RomanToScript.FirstCharacterGroup.at("t"), 1);
    EXPECT_EQ(l.RomanToScript.FirstCharacterGroup.at("o"), 3);
    const auto& p = *l.RomanToScript.GroupFor("p");
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[0].Target, "φ");
    EXPECT_TRUE(p[1].WordStartOnly);
    EXPECT_EQ(p[1].Source, "ps");
    EXPECT_TRUE(l.RomanToScript.GroupFor("o")->front().WordEndOnly);
    EXPECT_EQ(l.RomanToScript.GroupFor("o")->front().Source, "ou");
    EXPECT_TRUE(l.RomanToScript.GroupFor("h")->front().InsideWordOnly);
    EXPECT_EQ(l.RomanToScript.GroupFor("[")->front().Source, "[x");
    EXPECT_EQ(l.RomanToScript.GroupFor("a")->front().Target, "α");
    EXPECT_EQ(l.RomanToScript.GroupFor("b")->front().Target, "β");
    EXPECT_EQ(l.RomanToScript.GroupFor("c")->front().Target, " ");
    const RomanizationMapping& psi = l.RomanToScript.GroupFor("P")->front();
    EXPECT_TRUE(psi.HasContextForm);
    EXPECT_EQ(psi.ContextForm, "Ψ");
    EXPECT_EQ(psi.Target, "ψ");
    EXPECT_EQ(l.RomanToScript.GroupFor("#"), nullptr);
}

TEST(RomanizationLanguageFile, CaseFoldingFollowsTheOrderOfSectionsAndTruncationChanges) {
    const auto after = RomanizationClass::ParseLanguageFile("[GENERAL]\nAllowCaseVariation=Yes\n[ROMANTOSCRIPT]\nTh=θ\n", 1);
    EXPECT_EQ(after.RomanToScript.Groups[0][0].Source, "th");
    const auto before = RomanizationClass::ParseLanguageFile("[ROMANTOSCRIPT]\nTh=θ\n[GENERAL]\nAllowCaseVariation=Yes\n", 1);
    EXPECT_EQ(before.RomanToScript.Groups[0][0].Source, "Th");
    const auto star = RomanizationClass::ParseLanguageFile("[GENERAL]\nTruncation=*\n[ROMANTOSCRIPT]\n%a=α\n", 1);
    EXPECT_EQ(star.RomanToScript.Groups[0][0].Source, "%a");
    EXPECT_FALSE(star.RomanToScript.Groups[0][0].WordEndOnly);
    const auto stop = RomanizationClass::ParseLanguageFile("[GENERAL]\nNoRomanization=1\n[X]\nName=Late\n[GENERAL]\nName=Later\n", 4);
    EXPECT_EQ(stop.Name, "Unknown script #4");
}

// A table's groups view one block of mappings and its texts the file's content: a copy
// must stand on its own, and a mapping added later joins the end of its group.
TEST(RomanizationLanguageFile, CopiesStandAloneAndLaterMappingsJoinTheirGroups) {
    RomanizationLanguageRecord copy;
    {
        std::string file = "[GENERAL]\nName=Copied\n[ROMANTOSCRIPT]\nth=θ\nt=τ\no=ο\nU+0078=ξ\n";
        const RomanizationLanguageRecord original = RomanizationClass::ParseLanguageFile(file, 1);
        file.assign(file.size(), '#');
        copy = original;
    }
    RomanizationTable& table = copy.RomanToScript;
    table.Add({"ta", "τα", "", false, 2, 2, false, false, false});
    table.Add({"p", "π", "", false, 1, 1, false, false, false});
    const RomanizationTable again = table;
    table.Add({"oo", "ω", "", false, 2, 2, false, false, false});
    ASSERT_EQ(again.Groups.size(), 4u);
    const auto& t = again.Groups[0];
    ASSERT_EQ(t.size(), 3u);
    EXPECT_EQ(t[0].Source, "th");
    EXPECT_EQ(t[1].Target, "τ");
    EXPECT_EQ(t[2].Source, "ta");
    EXPECT_EQ(again.GroupFor("x")->front().Target, "ξ");
    EXPECT_EQ(again.FirstCharacterGroup.at("p"), 4);
    EXPECT_EQ(again.GroupFor("o")->size(), 1u);
    ASSERT_EQ(table.GroupFor("o")->size(), 2u);
    EXPECT_EQ((*table.GroupFor("o"))[1].Target, "ω");
    EXPECT_EQ(table.GroupFor("p")->front().Target, "π");
    EXPECT_EQ(table.GroupFor("q"), nullptr);
    try {
        (void)table.FirstCharacterGroup.at("q");
        ADD_FAILURE() << "no error for a character without a group";
    } catch (const ProgramError& e) {
        EXPECT_EQ(e.Number(), kSubscriptOutOfRange);
    }
}

TEST_F(RomanizationFolder, FirstFitWinsAndCaseVariationCapitalizes) {
    Load("AllowCaseVariation=Yes\n[ROMANTOSCRIPT]\ns=с\nsh=ш\nth=θ\nt=τ\ne=ε\na=α\n");
    EXPECT_EQ(Romanize("sh"), "сh");
    EXPECT_EQ(Romanize("Theta"), "Θετα");
    EXPECT_EQ(Romanize("the Theta"), "θε Θετα");
}

TEST_F(RomanizationFolder, WordPositionsAndContextForms) {
    Load("[ROMANTOSCRIPT]\n%s=ς\ns=σ\no=ο\nps%=ψ\np=π\n%h%=η\nh=x\nA=Α\nB=Β/β\n");
    const std::pair<const char*, const char*> cases[] = {
        {"sos", "σος"}, {"sos.", "σος."}, {"sos os", "σος ος"}, {"pso", "ψο"}, {"opso", "οπσο"},
        {"oho", "οηο"}, {"ho", "xο"},     {"oh", "οx"},         {"AB", "ΑΒ"},  {"oB", "οβ"}, {"B", "β"}};
    for (const auto& [in, out] : cases) EXPECT_EQ(Romanize(in), out) << in;
}

TEST_F(RomanizationFolder, ScriptToLatinRules) {
    Load("[SCRIPTTOROMAN]\nUppercaseFirstCharacterInSubfield=100/a 400/a\nPersonalNameHandling=Yes\n"
         "м=m\nо=o\nс=s\nк=k\nв=v\nа=a\nл=l\nи=i\nр=r\nе=e\nн=n\nх=kh_\nъ=_\nь=_\n");
    EXPECT_EQ(Romanize("москва"), "Moskva");
    EXPECT_EQ(Romanize("москва", "400", "c"), "moskva");
    EXPECT_TRUE(r_.MostRecentRomanizationWasVernacularToLatin());
    EXPECT_EQ(Romanize("лира мена сола", "100"), "Lira, Mena Sola");
    EXPECT_EQ(Romanize("лира", "100", "c"), "lira");
    EXPECT_EQ(Romanize("мх, а", "110"), "mkh, a");       // the blank before the comma goes
    EXPECT_EQ(Romanize("аъьа", "110"), "a a");           // two blanks come out as one
    EXPECT_EQ(Romanize("Мa", "110"), "Мa");              // no mapping: copied
    EXPECT_EQ(Romanize("moskva"), "moskva");             // Latin with no Latin-to-script table
    EXPECT_FALSE(r_.MostRecentRomanizationWasVernacularToLatin());
    EXPECT_EQ(r_.RomanizeText("A", "400", "a", "москва", "test"), "москва");
    EXPECT_EQ(Romanize(""), "");
    EXPECT_FALSE(r_.MostRecentRomanizationWasVernacularToLatin());
}

TEST_F(RomanizationFolder, UpperCaseScriptIsNotFoundWhenCaseVaries) {
    Load("AllowCaseVariation=1\n[SCRIPTTOROMAN]\nа=a\n");
    EXPECT_EQ(Romanize("Аа", "110"), "аa");
}

TEST_F(RomanizationFolder, SyllablesAndApostrophes) {
    Load("BySyllables=1\nAllowCaseVariation=1\nApostropheCharacters=U+02BC\n[ROMANTOSCRIPT]\nka=カ\nk'a=ッカ\nna=ナ\n");
    EXPECT_EQ(Romanize("ka-na"), "カ-ナ");
    EXPECT_EQ(Romanize("kʼa na"), "ッカ ナ");
    EXPECT_EQ(Romanize("zo ka'"), "zo カ'");
    long octets = 0;
    EXPECT_EQ(r_.MarkApostropheCharacters("aʼb", 0, octets), "a'b");
    EXPECT_EQ(octets, 4);
}

TEST(RomanizationNotation, DecodesEveryPrefixAndShortTails) {
    EXPECT_EQ(RomanizationClass::DecodeCharacterNotation("a_U+0301&H0020&x00e9&X00E9&h0041"), "a \xCC\x81 ééA");
    EXPECT_EQ(RomanizationClass::DecodeCharacterNotation("U+005F"), "_");
    EXPECT_EQ(RomanizationClass::DecodeCharacterNotation("xU+4"), "x\x04");
}

}  // namespace
