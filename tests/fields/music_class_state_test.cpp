// The music converter's settings, lists and combined report.
#include <gtest/gtest.h>

#include <string>

#include "fields/music/music650_to_382.h"
#include "record/text/text_helpers.h"

namespace {

using Music650To382::Music650To382Class;

TEST(MusicClassState, NewObject) {
    Music650To382Class m;
    EXPECT_EQ(m.EnsembleWords().size(), 14u);
    EXPECT_EQ(m.EnsembleWords().count("NONETS"), 1u);
    EXPECT_EQ(m.EnsembleWords().count("DUO"), 0u);
    EXPECT_EQ(m.Subfield2Text(), "");
    EXPECT_FALSE(m.Return_HeadingWasOfInterest());
    EXPECT_EQ(m.SubfieldV(), Sf('v'));
    EXPECT_EQ(m.GetMessageListCount(), 0);
    EXPECT_EQ(m.ConfigurationFolder(), "");
}

TEST(MusicClassState, Properties) {
    Music650To382Class m;
    m.SetParm_Subfield2Code("lcmpt");
    EXPECT_EQ(m.Subfield2Text(), Sf('2') + "lcmpt");
    m.SetParm_Subfield2Code("");
    EXPECT_EQ(m.Subfield2Text(), "");
    EXPECT_EQ(m.Parm_Subfield2Code(), "");

    m.SetAddTerminalPunctuationTo("");
    EXPECT_EQ(m.AddTerminalPunctuationTo(), "");
    m.SetAddTerminalPunctuationTo("655 385");
    EXPECT_EQ(m.AddTerminalPunctuationTo(), "655 385");

    m.SetParm_Bibliographic655Spreadsheet("/cfg/music/Deriving.xlsx");
    EXPECT_EQ(m.ConfigurationFolder(), "/cfg/music/");
    m.SetParm_Bibliographic655Spreadsheet("NoFolder.xlsx");
    EXPECT_EQ(m.ConfigurationFolder(), "/cfg/music/");
    m.SetParm_Bibliographic655Spreadsheet("");
    m.SetParm_InstrumentNameConfigurationFile("C:\\cfg\\Instruments.txt");
    EXPECT_EQ(m.ConfigurationFolder(), "C:\\cfg\\");
    EXPECT_TRUE(m.InstrumentFileSet());
}

TEST(MusicClassState, ClassWideValues) {
    struct ModeRow {
        int in, out;
    };
    for (const ModeRow r : {ModeRow{5, 0}, ModeRow{-1, 0}, ModeRow{2, 2}, ModeRow{1, 1}}) {
        Music650To382Class::SetMusicClassOperatingMode(r.in);
        EXPECT_EQ(Music650To382Class::MusicClassOperatingMode(), r.out) << r.in;
    }
    Music650To382Class::SetMusicClassOperatingMode(0);

    Music650To382Class::SetMusicClassDateTimeStamp("20261217");
    EXPECT_EQ(Music650To382Class::MusicClassDateTimeStamp(), "20261217.000000");
    Music650To382Class::SetMusicClassDateTimeStamp("20261217.081500");
    EXPECT_EQ(Music650To382Class::MusicClassDateTimeStamp(), "20261217.081500");
    Music650To382Class::SetMusicClassDateTimeStamp("2026");
    const std::string now = Music650To382Class::MusicClassDateTimeStamp();
    ASSERT_EQ(now.size(), 15u);
    EXPECT_EQ(now[8], '.');
    EXPECT_NE(now, "2026");

    Music650To382Class::SetMusicClassReportFilePath("/tmp/reports");
    EXPECT_EQ(Music650To382Class::MusicClassReportFilePath(), "/tmp/reports/");
    Music650To382Class::SetMusicClassReportFilePath("/tmp/reports/");
    EXPECT_EQ(Music650To382Class::MusicClassReportFilePath(), "/tmp/reports/");
    Music650To382Class::SetMusicClassReportFilePath("");
    EXPECT_EQ(Music650To382Class::MusicClassReportFilePath(), "");
}

TEST(MusicClassState, MessageListIndex) {
    Music650To382Class m;
    Music650To382Class::RecordId() = "rec1";
    m.Private_655_AddMessage("Place found", "650", Sf('a') + "Songs");
    Music650To382Class::RecordId().clear();
    for (int n : {0, 2, -1}) {
        m.SetMessageListIndex(n);
        EXPECT_EQ(m.GetMessageListIndex(), 0) << n;
        EXPECT_EQ(m.GetMessageListItem(), "") << n;
    }
    m.SetMessageListIndex(1);
    EXPECT_EQ(m.GetMessageListItem(), "rec1\tPlace found\t650\t" + Sf('a') + "Songs");
    m.Reset(false);
    EXPECT_EQ(m.GetMessageListCount(), 0);
    EXPECT_EQ(m.GetMessageListItem(), "");
}

TEST(MusicClassState, CombinedReport) {
    Music650To382Class m;
    for (int i = 1; i <= 3; ++i) m.Add382NonProductive("650" + Sf('a') + "Heading " + std::to_string(i));
    Music650To382Class::RecordId() = "r9";
    m.Private_655_AddMessage("First", "655", Sf('a') + "Field one");
    m.Private_655_AddMessage("Second", "655", Sf('a') + "Field two");
    Music650To382Class::RecordId().clear();
    ASSERT_EQ(m.Parm_MessageCount(), 5);

    m.SetParm_MessageIndex(2);
    EXPECT_EQ(m.Parm_MessageType(), 1);
    EXPECT_EQ(m.Parm_MessageTypeName(), "382 non-productive");
    EXPECT_EQ(m.Parm_MessageTerms(), Sf('a') + "Heading 2");

    m.SetParm_MessageIndex(4);
    EXPECT_EQ(m.Parm_MessageType(), 2);
    EXPECT_EQ(m.Parm_MessageTypeName(), "655 general message");
    EXPECT_EQ(m.Parm_MessageText(), "First");
    EXPECT_EQ(m.Parm_MessageRecordIDs(), "r9");
    EXPECT_EQ(m.Parm_MessageTerms(), Sf('a') + "Field one");

    for (int n : {6, 0, -3}) {
        m.SetParm_MessageIndex(n);
        EXPECT_EQ(m.Parm_MessageIndex(), -1) << n;
        EXPECT_EQ(m.Parm_MessageType(), 0) << n;
        EXPECT_EQ(m.Parm_MessageTypeName(), "Unknown") << n;
        EXPECT_EQ(m.Parm_MessageText(), "") << n;
    }
}

TEST(MusicClassState, UnrecognizedPlacesInTheReport) {
    Music650To382Class m;
    m.Add655NonProductive("655" + Sf('a') + "Nothing");
    m.CountUnrecognizedPlace("atlantis");
    m.CountUnrecognizedPlace("atlantis");
    m.UnrecognizedPlaceRecordIds["atlantis"] = " r1 r2 ";
    ASSERT_EQ(m.Parm_MessageCount(), 2);
    m.SetParm_MessageIndex(1);
    EXPECT_EQ(m.Parm_MessageTypeName(), "655 non-productive");
    m.SetParm_MessageIndex(2);
    EXPECT_EQ(m.Parm_MessageTypeName(), "Unrecognized place");
    EXPECT_EQ(m.Parm_MessageTerms(), "atlantis");
    EXPECT_EQ(m.Parm_MessageTotal(), 2);
    EXPECT_EQ(m.Parm_MessageRecordIDs(), "r1 r2");

    // A term counted after the keys were taken cannot be selected past them.
    m.CountUnrecognizedPlace("lemuria");
    EXPECT_EQ(m.Parm_UnrecognizedPlaceCounter(), 2);
    m.SetParm_UnrecognizedPlaceIndex(1);
    EXPECT_EQ(m.Parm_UnrecognizedPlaceIndex(), -1);
    EXPECT_EQ(m.Parm_UnrecognizedPlaceTerm(), "");
}

}  // namespace

#include "fields/music/music_fields.h"
#include "settings/pellworth_state.h"

namespace {

TEST(MusicClassState, MainConverterTakesThePushedValues) {
    MusicConverterPushes().MusicClassOperatingMode = 1;
    MusicConverterPushes().MusicClassDateTimeStamp = "20261201";
    MusicConverterPushes().ConfigurationFolder = "/opt/cfg/";
    Music650To382::Music650To382Class& m = Music650To382::MainMusicConverter();
    EXPECT_EQ(&m, &Music650To382::MainMusicConverter());
    EXPECT_EQ(m.ConfigurationFolder(), "/opt/cfg/");
    EXPECT_EQ(Music650To382Class::MusicClassOperatingMode(), 1);
    EXPECT_EQ(Music650To382Class::MusicClassDateTimeStamp(), "20261201.000000");
    Music650To382Class::SetMusicClassOperatingMode(0);
    MusicConverterPushes() = MusicConverterValues{};

    Music650To382::SetParm_Music382TargetRecordIsAuthority(true);
    EXPECT_TRUE(Music650To382::AuthorityMusicConverter().Parm_Music382TargetRecordIsAuthority());
    EXPECT_FALSE(m.Parm_Music382TargetRecordIsAuthority());
}

}  // namespace
