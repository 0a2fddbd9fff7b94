// Leader and 008, record kinds, special characters, institution symbols and settings.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/error.h"
#include "record/marc_record_test_support.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/ini.h"

using marc_test::BuildRecord;

TEST(MarcRecordLeader, GetAndChangeLeaderValue) {
    Utf8MarcRecordClass record;
    record.NewRecord("a", "m");
    EXPECT_EQ(record.GetLeaderValue(23, 1), "0");
    EXPECT_EQ(record.GetLeaderValue(23, 2), "");
    EXPECT_EQ(record.GetLeaderValue(6, 2), "am");

    record.ChangeLeaderValue(6, "z");
    EXPECT_EQ(record.GetLeaderValue(6, 1), "a") << "a textual type cannot become an authority";
    record.ChangeLeaderValue(6, "m");
    EXPECT_EQ(record.GetLeaderValue(6, 1), "m");
    EXPECT_EQ(record.MarcRecordFormat(), "D");

    Utf8MarcRecordClass auth;
    auth.NewRecord("z", "");
    auth.ChangeLeaderValue(6, "a");
    EXPECT_EQ(auth.GetLeaderValue(6, 1), "z");

    auth.ChangeLeaderValue(9, "x");
    EXPECT_EQ(auth.GetLeaderValue(9, 1), " ");
    EXPECT_EQ(auth.CharacterSetOut(), "V");
    EXPECT_FALSE(auth.Utf8Mode());
    auth.ChangeLeaderValue(9, "a");
    EXPECT_EQ(auth.CharacterSetOut(), "U");
    auth.SetCharacterSetOut("M");
    auth.ChangeLeaderValue(9, auth.GetLeaderValue(9, 1));
    EXPECT_EQ(auth.CharacterSetOut(), "M") << "the value already there changes no set";

    const std::string before = auth.Leader();
    auth.SetLeader(std::string(23, 'x'));
    EXPECT_EQ(auth.Leader(), before);
    auth.SetLeader("01234nz  a2200000n  4500extra");
    EXPECT_EQ(auth.Leader(), "01234nz  a2200000n  4500extra");
}

TEST(MarcRecordLeader, KindsAndSerials) {
    Utf8MarcRecordClass record;
    struct Case {
        const char* value;
        const char* kind;
    };
    for (const Case& c : {Case{"as", "S"}, Case{"am", "B"}, Case{"z", "A"}, Case{"Z", "?"}, Case{"t", "B"},
                          Case{"k", "F"}, Case{"p", "U"}, Case{"y", "H"}, Case{"q", "Q"}, Case{"w", "W"},
                          Case{"00000nas a2200000 a 4500", "S"}, Case{"00000nab a2200000 a 4500", "S"},
                          Case{"00000nai a2200000 a 4500", "S"}, Case{"00000nam a2200000 a 4500", "B"},
                          Case{"00000nac a2200000 a 4500", "B"}, Case{"00000nts a2200000 a 4500", "B"}}) {
        EXPECT_EQ(record.SetFormatCode(c.value), c.kind) << c.value;
    }
    EXPECT_FALSE(record.SerialBibliographicRecord("abcde"));
    EXPECT_FALSE(record.SerialBibliographicRecord("am"));
    for (const char* serial : {"ab", "ai", "as", "000000a"}) EXPECT_TRUE(record.SerialBibliographicRecord(serial));
}

TEST(MarcRecordLeader, FixedField008) {
    Utf8MarcRecordClass record;
    record.NewRecord("z", "");
    EXPECT_EQ(record.Get008Value(35, 6), "");
    record.Change008Value(39, "xy");
    EXPECT_EQ(record.Get008Value(38, 2), " d") << "40 is the limit";
    record.Change008Value(6, "q");
    EXPECT_EQ(record.Get008Value(6, 1), "q");

    Utf8MarcRecordClass holdings;
    holdings.NewRecord("u", "");
    ASSERT_TRUE(holdings.FldFindFirst("008", ""));
    EXPECT_EQ(holdings.Get008Value(30, 5), holdings.FldText().substr(30));
    holdings.Change008Value(35, "ab");
    EXPECT_EQ(holdings.Get008Value(32, 2), "ab");

    const std::string a = record.Default008("A", "991231");
    EXPECT_EQ(a, "991231n| aaannaabn          |n ana     d");
    EXPECT_EQ(a.size(), 40u);
    EXPECT_EQ(record.Default008("A", "").size(), 40u);
    const std::string h = record.Default008("H", "991231");
    EXPECT_EQ(h.size(), 32u);
    EXPECT_EQ(h.substr(6, 2), "0u");
    EXPECT_EQ(record.Default008("X", "991231"), "");

    // A deleted 008 still answers and takes changes.
    ASSERT_TRUE(record.FldFindFirst("008", ""));
    record.FldDelete();
    record.Change008Value(7, "z");
    EXPECT_EQ(record.Get008Value(7, 1), "z");
}

TEST(MarcRecordSpecials, CharactersFollowTheRecordsSet) {
    Utf8MarcRecordClass record;
    EXPECT_EQ(record.MarcUmlaut(), "\xCC\x88");
    EXPECT_EQ(record.MarcLScript(), "\xE2\x84\x93");
    EXPECT_EQ(record.MarcRightToLeftMarker(), "\xE2\x80\x8F");
    record.SetCharacterSetOut("M");
    EXPECT_EQ(record.MarcUmlaut(), "\xE8");
    EXPECT_EQ(record.MarcLScript(), "\xC1");
    EXPECT_EQ(record.MarcBeta(), "\x1B\x67\x62\x1B\x73");
    EXPECT_EQ(record.MarcRightToLeftMarker(), "");
    record.SetCharacterSetOut("V");
    EXPECT_EQ(record.MarcLScript(), "\xA0");
    EXPECT_EQ(record.MarcAlpha(), "\xAF");
    EXPECT_EQ(record.MarcDegree(), "\x90");
    record.SetCharacterSetOut("O");
    EXPECT_EQ(record.MarcLScript(), "\xBE");
    EXPECT_EQ(record.MarcBeta(), "\x1B\x67\x62\x1B\x73");
    record.SetCharacterSetOut("L");
    EXPECT_EQ(record.MarcLScript(), "\xC1");
    record.SetCharacterSetOut("U");
    EXPECT_EQ(record.MarcNonSortBegin(), "\x88");
    EXPECT_EQ(record.MarcDelimiter(), "\x1F");
    EXPECT_EQ(record.MarcFill(), "|");
    EXPECT_EQ(record.MarcEscape(), "\x1B");
}

TEST(MarcRecordStore, CharacterSetLetters) {
    Utf8MarcRecordClass record;
    EXPECT_EQ(record.CharacterSetOut(), "U");
    record.SetCharacterSetOut(" ulc ");
    EXPECT_TRUE(record.LcPattern());
    record.SetCharacterSetOut("y");
    EXPECT_EQ(record.CharacterSetOut(), "M");
    try {
        record.SetCharacterSetOut("Q");
        FAIL() << "no error raised";
    } catch (const ProgramError& error) {
        EXPECT_EQ(error.Number(), 380);
        EXPECT_EQ(error.Source(), "MarcClass");
        EXPECT_EQ(error.Text(), "Invalid value for CharacterSetOut property: Q");
    }
    EXPECT_THROW(record.SetCharacterSetIn("X"), ProgramError);
    record.SetCharacterSetIn("Latin");
    EXPECT_EQ(record.CharacterSetIn(), "L");
}

TEST(MarcRecordStore, InstitutionSymbols) {
    Utf8MarcRecordClass record;
    record.SetNuc("  DLC   CtY  ");
    EXPECT_EQ(record.Nuc(), "DLC CtY");
    EXPECT_EQ(record.NucSubfield5List(), "\x1F" "5 \x1F" "5 \x1F" "5DLC \x1F" "5 \x1F" "5 \x1F" "5CtY \x1F" "5 \x1F" "5");
    record.SetNuc("DLC CtY");
    EXPECT_EQ(record.NucSubfield5List(), "\x1F" "5DLC \x1F" "5CtY");
    record.SetNuc("");
    EXPECT_EQ(record.NucSubfield5List(), "\x1F" "5DLC \x1F" "5CtY");
}

TEST(MarcRecordStore, SettingsFileSwitches) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "marc_record_settings_test";
    std::filesystem::create_directories(folder);
    const char* previous = std::getenv("XDG_CONFIG_HOME");
    const std::string saved = previous ? previous : "";
    setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
    {
        std::ofstream ini(folder / "MarcRecordClass.INI");
        ini << "[Booleans]\nRemoveDuplicateDeviNumbers= yes \nRemoveDuplicate035Fields=\nDeviNumbersHaveLeadingZeroes=-1\n"
               "RdaReCast502fields=nope\n";
    }
    Utf8MarcRecordClass record;
    EXPECT_TRUE(record.RemoveDuplicateDeviNumbers());
    EXPECT_FALSE(record.RemoveDuplicative035Fields()) << "an empty value turns a switch off";
    EXPECT_TRUE(record.DeviNumbersHaveLeadingZeroes());
    EXPECT_FALSE(record.RemoveDeviAlphabeticPrefix()) << "a missing key gives the default";
    EXPECT_FALSE(record.RdaReCast502Fields());
    std::filesystem::remove_all(folder);
    Utf8MarcRecordClass defaults;
    EXPECT_FALSE(defaults.RemoveDuplicateDeviNumbers());
    EXPECT_TRUE(defaults.RemoveDuplicative035Fields());
    if (previous)
        setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
    else
        unsetenv("XDG_CONFIG_HOME");
}

TEST(MarcRecordStore, SwitchesWriteBackToTheSettingsFolder) {
    namespace fs = std::filesystem;
    const fs::path home = fs::temp_directory_path() / "marc_record_ini_home_test";
    const fs::path folder = fs::temp_directory_path() / "marc_record_ini_folder_test";
    fs::remove_all(home);
    fs::remove_all(folder);
    fs::create_directories(home);
    fs::create_directories(folder);
    const char* previous = std::getenv("XDG_CONFIG_HOME");
    const std::string saved = previous ? previous : "";
    setenv("XDG_CONFIG_HOME", home.c_str(), 1);
    {
        std::ofstream ini(folder / "MarcRecordClass.INI");
        ini << "; kept\n[Booleans]\nRemoveDuplicateDeviNumbers=yes\nRdaReCast502fields=True\n[Other]\nA=1\n";
    }
    const std::string file = (folder / "MarcRecordClass.INI").string();
    auto stored = [&file](const char* key) { return Ini::ReadIniValue(file, "Booleans", key, "(none)", 15); };

    Utf8MarcRecordClass record;
    EXPECT_EQ(record.IniFilePath(), "");
    record.SetRemoveDeviAlphabeticPrefix(true);  // no folder yet: only the object changes
    EXPECT_FALSE(fs::exists(home / "MarcRecordClass.INI"));
    EXPECT_EQ(stored("RemoveDeviAlphabeticPrefix"), "(none)");
    EXPECT_FALSE(record.RemoveDuplicateDeviNumbers());

    record.SetIniFilePath(folder.string() + "/");
    EXPECT_EQ(record.IniFilePath(), folder.string() + "/");
    EXPECT_TRUE(record.RemoveDuplicateDeviNumbers()) << "setting the folder reads the switches again";
    EXPECT_TRUE(record.RdaReCast502Fields());
    EXPECT_FALSE(record.RemoveDeviAlphabeticPrefix()) << "a missing key reads as its default";

    record.SetRemoveDuplicateDeviNumbers(false);
    record.SetRemoveDeviAlphabeticPrefix(true);
    record.SetDeviNumbersHaveLeadingZeroes(true);
    record.SetRdaReCast502Fields(false);
    EXPECT_EQ(stored("RemoveDuplicateDeviNumbers"), "False");
    EXPECT_EQ(stored("RemoveDeviAlphabeticPrefix"), "True");
    EXPECT_EQ(stored("DeviNumbersHaveLeadingZeroes"), "True");
    EXPECT_EQ(stored("RdaReCast502fields"), "False");
    EXPECT_EQ(Ini::ReadIniValue(file, "Other", "A", "", 15), "1") << "the rest of the file stays";
    EXPECT_FALSE(fs::exists(home / "MarcRecordClass.INI"));

    Utf8MarcRecordClass again;
    again.SetIniFilePath(folder.string() + "/");
    EXPECT_FALSE(again.RemoveDuplicateDeviNumbers());
    EXPECT_TRUE(again.RemoveDeviAlphabeticPrefix());
    EXPECT_TRUE(again.DeviNumbersHaveLeadingZeroes());
    EXPECT_FALSE(again.RdaReCast502Fields());

    // A folder without the file reads the defaults; the first change makes the file there.
    const fs::path other = folder / "other";
    again.SetIniFilePath(other.string() + "/");
    EXPECT_FALSE(again.DeviNumbersHaveLeadingZeroes());
    EXPECT_TRUE(again.RemoveDuplicative035Fields());
    again.SetRdaReCast502Fields(true);
    EXPECT_EQ(Ini::ReadIniValue((other / "MarcRecordClass.INI").string(), "Booleans", "RdaReCast502fields", "", 15),
              "True");
    EXPECT_EQ(stored("RdaReCast502fields"), "False") << "the first folder's file is left alone";

    fs::remove_all(home);
    fs::remove_all(folder);
    if (previous)
        setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
    else
        unsetenv("XDG_CONFIG_HOME");
}
