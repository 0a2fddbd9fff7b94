#include <gtest/gtest.h>

#include "chars/utf8_char.h"

using C = Utf8CharClass;

TEST(Utf8CharConstantsTest, Marc8VariantsDependOnTheWholeCharacterSetCode) {
    EXPECT_EQ(C::Marc8LScript("V"), "\xA0");
    EXPECT_EQ(C::Marc8LScript("O"), "\xBE");
    for (const char* other : {"M", "U", "ULC", "L", "v", "o", "V ", ""}) {
        EXPECT_EQ(C::Marc8LScript(other), "\xC1") << "'" << other << "'";
        EXPECT_EQ(C::Marc8Degree(other), "\xC0") << "'" << other << "'";
    }
    EXPECT_EQ(C::Marc8Alpha("M"), "\x1Bga\x1Bs");
    EXPECT_EQ(C::Marc8Alpha("V"), "\xAF");
    EXPECT_EQ(C::Marc8Superscript3("O"), "\x1Bp3\x1Bs");  // only LScript treats "O" apart

    const struct {
        std::string (*marc8)(std::string_view);
        const char* standard;
        const char* voyager;
    } variants[] = {
        {C::Marc8ExclamationInverted, "\xC6", "\x96"}, {C::Marc8QuestionInverted, "\xC5", "\x95"},
        {C::Marc8Copyright, "\xC3", "\x93"},           {C::Marc8Degree, "\xC0", "\x90"},
        {C::Marc8Pressing, "\xC2", "\x92"},            {C::Marc8Sharp, "\xC4", "\x94"},
        {C::Marc8Alpha, "\x1Bga\x1Bs", "\xAF"},        {C::Marc8Beta, "\x1Bgb\x1Bs", "\xBE"},
        {C::Marc8Gamma, "\x1Bgc\x1Bs", "\xBF"},        {C::Marc8Superscript0, "\x1Bp0\x1Bs", "\xC0"},
        {C::Marc8Superscript1, "\x1Bp1\x1Bs", "\xC1"}, {C::Marc8Superscript2, "\x1Bp2\x1Bs", "\xC2"},
        {C::Marc8Superscript3, "\x1Bp3\x1Bs", "\xC3"},
    };
    for (const auto& v : variants) {
        EXPECT_EQ(v.marc8("M"), v.standard);
        EXPECT_EQ(v.marc8("V"), v.voyager);
    }
}

TEST(Utf8CharConstantsTest, NamedCharacterPairs) {
    const struct {
        std::string (*marc8)();
        std::string (*utf8)();
        const char* marc8Octets;
        const char* utf8Octets;
    } pairs[] = {
        {C::Marc8Umlaut, C::Utf8Umlaut, "\xE8", "\xCC\x88"},
        {C::Marc8Circumflex, C::Utf8Circumflex, "\xE3", "\xCC\x82"},
        {C::Marc8Hacek, C::Utf8Hacek, "\xE9", "\xCC\x8C"},
        {C::Marc8OEUpper, C::Utf8OEUpper, "\xA6", "\xC5\x92"},
        {C::Marc8AEUpper, C::Utf8AEUpper, "\xA5", "\xC3\x86"},
        {C::Marc8Grave, C::Utf8Grave, "\xE1", "\xCC\x80"},
        {C::Marc8MiagkiiZnak, C::Utf8MiagkiiZnak, "\xA7", "\xCA\xB9"},
        {C::Marc8Tilde, C::Utf8Tilde, "\xE4", "\xCC\x83"},
        {C::Marc8OELower, C::Utf8OELower, "\xB6", "\xC5\x93"},
        {C::Marc8AELower, C::Utf8AELower, "\xB5", "\xC3\xA6"},
        {C::Marc8Macron, C::Utf8Macron, "\xE5", "\xCC\x84"},
        {C::Marc8Breve, C::Utf8Breve, "\xE6", "\xCC\x86"},
        {C::Marc8DotAbove, C::Utf8DotAbove, "\xE7", "\xCC\x87"},
        {C::Marc8LigatureLeft, C::Utf8LigatureLeft, "\xEB", "\xEF\xB8\xA0"},
        {C::Marc8LigatureRight, C::Utf8LigatureRight, "\xEC", "\xEF\xB8\xA1"},
        {C::Marc8CommaHighOffCenter, C::Utf8CommaHighOffCenter, "\xED", "\xCC\x95"},
        {C::Marc8AcuteDouble, C::Utf8AcuteDouble, "\xEE", "\xCC\x8B"},
        {C::Marc8Candrabindu, C::Utf8Candrabindu, "\xEF", "\xCC\x90"},
        {C::Marc8HookRight, C::Utf8HookRight, "\xF1", "\xCC\xA8"},
        {C::Marc8BritishPound, C::Utf8BritishPound, "\xB9", "\xC2\xA3"},
        {C::Marc8DSlashUpper, C::Utf8DSlashUpper, "\xA3", "\xC4\x90"},
        {C::Marc8ThornUpper, C::Utf8ThornUpper, "\xA4", "\xC3\x9E"},
        {C::Marc8Registered, C::Utf8Registered, "\xAA", "\xC2\xAE"},
        {C::Marc8OSlashUpper, C::Utf8OSlashUpper, "\xA2", "\xC3\x98"},
        {C::Marc8OSlashLower, C::Utf8OSlashLower, "\xB2", "\xC3\xB8"},
        {C::Marc8Eth, C::Utf8Eth, "\xBA", "\xC3\xB0"},
        {C::Marc8ThornLower, C::Utf8ThornLower, "\xB4", "\xC3\xBE"},
        {C::Marc8PlusMinus, C::Utf8PlusMinus, "\xAB", "\xC2\xB1"},
        {C::Marc8Acute, C::Utf8Acute, "\xE2", "\xCC\x81"},
        {C::Marc8Angstrom, C::Utf8Angstrom, "\xEA", "\xCC\x8A"},
        {C::Marc8Cedilla, C::Utf8Cedilla, "\xF0", "\xCC\xA7"},
        {C::Marc8LSlashUpper, C::Utf8LSlashUpper, "\xA1", "\xC5\x81"},
        {C::Marc8LSlashLower, C::Utf8LSlashLower, "\xB1", "\xC5\x82"},
        {C::Marc8Flat, C::Utf8Flat, "\xA9", "\xE2\x99\xAD"},
        {C::Marc8DotMiddle, C::Utf8DotMiddle, "\xA8", "\xC2\xB7"},
        {C::Marc8OHookUpper, C::Utf8OHookUpper, "\xAC", "\xC6\xA0"},
        {C::Marc8OHookLower, C::Utf8OHookLower, "\xBC", "\xC6\xA1"},
        {C::Marc8UHookLower, C::Utf8UHookLower, "\xBD", "\xC6\xB0"},
        {C::Marc8UHookUpper, C::Utf8UHookUpper, "\xAD", "\xC6\xAF"},
        {C::Marc8Alif, C::Utf8Alif, "\xAE", "\xCA\xBC"},
        {C::Marc8Ayn, C::Utf8Ayn, "\xB0", "\xCA\xBB"},
        {C::Marc8IDotless, C::Utf8IDotless, "\xB8", "\xC4\xB1"},
        {C::Marc8QuestionPseudo, C::Utf8QuestionPseudo, "\xE0", "\xCC\x89"},
        {C::Marc8DotBelow, C::Utf8DotBelow, "\xF2", "\xCC\xA3"},
        {C::Marc8DotBelowDouble, C::Utf8DotBelowDouble, "\xF3", "\xCC\xA4"},
        {C::Marc8CircleBelow, C::Utf8CircleBelow, "\xF4", "\xCC\xA5"},
        {C::Marc8UnderscoreDouble, C::Utf8UnderscoreDouble, "\xF5", "\xCC\xB3"},
        {C::Marc8Underscore, C::Utf8Underscore, "\xF6", "\xCC\xB2"},
        {C::Marc8HookLeft, C::Utf8HookLeft, "\xF7", "\xCC\xA6"},
        {C::Marc8CedillaRight, C::Utf8CedillaRight, "\xF8", "\xCC\x9C"},
        {C::Marc8Upadhmaniya, C::Utf8Upadhmaniya, "\xF9", "\xCC\xAE"},
        {C::Marc8TildeDoubleLeft, C::Utf8TildeDoubleLeft, "\xFA", "\xEF\xB8\xA2"},
        {C::Marc8TildeDoubleRight, C::Utf8TildeDoubleRight, "\xFB", "\xEF\xB8\xA3"},
        {C::Marc8CommaHighCentered, C::Utf8CommaHighCentered, "\xFE", "\xCC\x93"},
        {C::Marc8DSlashLower, C::Utf8DSlashLower, "\xB3", "\xC4\x91"},
        {C::Marc8TvyerdiZnak, C::Utf8TvyerdiZnak, "\xB7", "\xCA\xBA"},
    };
    for (const auto& p : pairs) {
        EXPECT_EQ(p.marc8(), p.marc8Octets) << p.utf8Octets;
        EXPECT_EQ(p.utf8(), p.utf8Octets) << p.marc8Octets;
    }
}

TEST(Utf8CharConstantsTest, Utf8OnlyAndVariantPairs) {
    const struct {
        std::string (*utf8)();
        const char* octets;
    } singles[] = {
        {C::Utf8ExclamationInverted, "\xC2\xA1"}, {C::Utf8QuestionInverted, "\xC2\xBF"},
        {C::Utf8Copyright, "\xC2\xA9"},           {C::Utf8Degree, "\xC2\xB0"},
        {C::Utf8LScript, "\xE2\x84\x93"},         {C::Utf8Pressing, "\xE2\x84\x97"},
        {C::Utf8Sharp, "\xE2\x99\xAF"},           {C::Utf8Alpha, "\xCE\xB1"},
        {C::Utf8Beta, "\xCE\xB2"},                {C::Utf8Gamma, "\xCE\xB3"},
        {C::Utf8Superscript0, "\xE2\x81\xB0"},    {C::Utf8Superscript1, "\xC2\xB9"},
        {C::Utf8Superscript2, "\xC2\xB2"},        {C::Utf8Superscript3, "\xC2\xB3"},
        {C::Utf8Superscript4, "\xE2\x81\xB4"},    {C::Utf8Superscript9, "\xE2\x81\xB9"},
        {C::Utf8SuperscriptPlus, "\xE2\x81\xBA"}, {C::Utf8SuperscriptMinus, "\xE2\x81\xBB"},
        {C::Utf8SuperscriptParensLeft, "\xE2\x81\xBD"}, {C::Utf8SuperscriptParensRight, "\xE2\x81\xBE"},
        {C::Utf8Subscript0, "\xE2\x82\x80"},      {C::Utf8Subscript9, "\xE2\x82\x89"},
        {C::Utf8SubscriptPlus, "\xE2\x82\x8A"},   {C::Utf8SubscriptMinus, "\xE2\x82\x8B"},
        {C::Utf8SubscriptParensLeft, "\xE2\x82\x8D"}, {C::Utf8SubscriptParensRight, "\xE2\x82\x8E"},
        {C::Utf8RightToLeftMarker, "\xE2\x80\x8F"}, {C::Utf8LeftToRightMarker, "\xE2\x80\x8E"},
        {C::Utf8LeftToRightEmbedding, "\xE2\x80\xAA"}, {C::Utf8PopDirectionalFormatting, "\xE2\x80\xAC"},
        {C::Utf8RightToLeftEmbedding, "\xE2\x80\xAB"}, {C::Utf8LeftToRightOverride, "\xE2\x80\xAD"},
        {C::Utf8RightToLeftOverride, "\xE2\x80\xAE"}, {C::Utf8CircumflexBelow, "\xCC\xAD"},
        {C::Utf8TildeBelow, "\xCC\xB0"},          {C::Utf8SLong, "\xC5\xBF"},
        {C::Utf8DoubleWidthLigature, "\xCD\xA1"}, {C::Utf8DoubleWidthTilde, "\xCD\xA0"},
    };
    for (const auto& s : singles) EXPECT_EQ(s.utf8(), s.octets);

    std::string (*const superscripts[])() = {C::Utf8Superscript4, C::Utf8Superscript5, C::Utf8Superscript6,
                                            C::Utf8Superscript7, C::Utf8Superscript8, C::Utf8Superscript9};
    for (int d = 4; d <= 9; ++d)
        EXPECT_EQ(superscripts[d - 4](), std::string("\xE2\x81") + static_cast<char>(0xB0 + d));
    std::string (*const subscripts[])() = {C::Utf8Subscript0, C::Utf8Subscript1, C::Utf8Subscript2,
                                          C::Utf8Subscript3, C::Utf8Subscript4, C::Utf8Subscript5,
                                          C::Utf8Subscript6, C::Utf8Subscript7, C::Utf8Subscript8,
                                          C::Utf8Subscript9};
    for (int d = 0; d <= 9; ++d)
        EXPECT_EQ(subscripts[d](), std::string("\xE2\x82") + static_cast<char>(0x80 + d));
}

TEST(Utf8CharConstantsTest, ReadingLeavesTheCurrentCharacterAlone) {
    Utf8CharClass c;
    c.SetUtf8Char("\xC3\xA9");
    EXPECT_EQ(c.Utf8CharCategory(), "Ll");
    std::string first = c.Utf8Umlaut();
    first[0] = 'x';
    EXPECT_EQ(c.Utf8Umlaut(), "\xCC\x88");
    std::string delimiter = c.MarcDelimiter();
    delimiter += "x";
    EXPECT_EQ(c.MarcDelimiter(), "\x1F");
    (void)c.Marc8Alpha("V");
    (void)c.Utf8NonSortBegin();
    EXPECT_EQ(c.Utf8Char(), "\xC3\xA9");
    EXPECT_EQ(c.UcsHex(), "00E9");
    EXPECT_EQ(c.Utf8CharAsc(), 50089);
    EXPECT_EQ(c.Utf8CharCategory(), "Ll");
}
