// The 6XX-to-655 conversion of music records with the shipped lists and medium file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fields/music/music650_to_382.h"
#include "fields/music/music_fields.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/text_helpers.h"
#include "iso2709_builder.h"
#include "fields/music_382_support.h"
#include "record_lines.h"

namespace {

using Music650To382::Music650To382Class;

struct Conversion {
    Conversion(const std::string& leader, const test_records::Fields& fields) {
        m.SetParm_Bibliographic655Spreadsheet(std::string(DARO_CONFIG_DIR) + "/X");
        m.SetParm_InstrumentNameConfigurationFile(std::string(DARO_CONFIG_DIR) + "/MusicMedium.Lcmpt.txt");
        m.SetLookupsAllowed(false);
        record.SetMarcRecordIn(test_records::BuildRecord(leader, fields));
        before = DataFieldLines(record);
        m.Convert6xxTo655_Marc(record, scratch, existing, returned);
        Music650To382Class::RecordId().clear();
    }
    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        for (size_t start = 0; !returned.empty() && start <= returned.size();) {
            const size_t end = returned.find('\n', start);
            lines.push_back(Readable(returned.substr(start, end == std::string::npos ? std::string::npos : end - start)));
            start = end == std::string::npos ? returned.size() + 1 : end + 1;
        }
        return lines;
    }
    Music650To382Class m;
    Utf8MarcRecordClass record, scratch;
    std::vector<std::string> before;
    std::string existing = "unset", returned = "unset";
};

std::string F008(char f20, char f21 = ' ', const char* form = "  ") {
    std::string f(40, ' ');
    f[18] = form[0];
    f[19] = form[1];
    f[20] = f20;
    f[21] = f21;
    f.replace(35, 3, "eng");
    return f;
}

TEST(Music6xxTo655, CodedDataAndClosingRules) {
    struct Row {
        const char* leader;
        test_records::Fields fields;
        std::vector<std::string> lines;
    };
    const Row rows[] = {
        {"00000ncm a2200000 a 4500", {{"008", F008('k')}}, {"655 7|aVocal scores|2lcgft"}},
        {"00000ndm a2200000 a 4500", {{"008", F008('z')}}, {"655 7|aNotated music|2lcgft"}},
        {"00000ncm a2200000 a 4500", {{"008", F008('a')}}, {"655 7|aScores|2lcgft"}},
        {"00000ncm a2200000 a 4500", {{"008", F008('a')}, {"655", " 7$aVocal scores$2lcgft"}}, {}},
        {"00000ncm a2200000 a 4500", {{"008", F008('j', 'd')}}, {"655 7|aParts (Music)|2lcgft"}},
        // Sound recordings: the format of notated music is not read, the form code is.
        {"00000njm a2200000 a 4500", {{"008", F008('k', ' ', "sn")}}, {"655 7|aSonatas|2lcgft"}},
    };
    for (const Row& r : rows) {
        Conversion c(r.leader, r.fields);
        EXPECT_EQ(c.Lines(), r.lines) << r.leader << " " << r.fields[0].second;
    }
    Conversion text("00000nam a2200000 a 4500", {{"008", F008('k')}});
    EXPECT_EQ(text.returned, "unset");
    EXPECT_EQ(text.existing, "unset");
}

TEST(Music6xxTo655, HeadingsGiveTheirTerms) {
    struct Row {
        const char* heading;
        std::vector<std::string> lines;
    };
    const Row rows[] = {
        {"$aString quartets", {"655 7|aChamber music|2lcgft"}},
        {"$aTrios (Piano, violin, cello), Arranged",
         {"655 7|aArrangements (Music)|2lcgft", "655 7|aChamber music|2lcgft"}},
        // LCGFT's "Chamber music" is music for a small ensemble with one performer to a
        // part: not a song for one voice with its accompanist, nor voices with an
        // orchestra or a band.
        {"$aSacred songs with organ", {"655 7|aSongs|2lcgft", "655 7|aSacred music|2lcgft"}},
        {"$aSongs with piano", {"655 7|aSongs|2lcgft"}},
        {"$aSongs with guitar", {"655 7|aSongs|2lcgft"}},
        {"$aVocal quartets with orchestra", {}},
        {"$aVocal trios with band", {}},
        {"$aSacred vocal quartets with orchestra", {"655 7|aSacred music|2lcgft"}},
        {"$aSongs with instrumental ensemble", {"655 7|aSongs|2lcgft", "655 7|aChamber music|2lcgft"}},
        {"$aSongs with violin and piano", {"655 7|aSongs|2lcgft", "655 7|aChamber music|2lcgft"}},
        {"$aSongs with orchestra", {"655 7|aSongs|2lcgft"}},
        {"$aVocal quartets", {"655 7|aChamber music|2lcgft"}},
        {"$aVocal quartets with piano", {"655 7|aChamber music|2lcgft"}},
        {"$aVocal ensembles with instrumental ensemble", {"655 7|aChamber music|2lcgft"}},
        {"$aVocal ensembles with band", {}},
        {"$aViolin and piano music", {"655 7|aChamber music|2lcgft"}},
        {"$aOperas$y19th century", {"655 7|aOperas|2lcgft", "046  |o18"}},
        {"$aSymphonies$y1801-1900", {"655 7|aSymphonies|2lcgft", "046  |o1801|p1900|2edtf"}},
        {"$aSonatas (Violin and piano)$vScores and parts",
         {"655 7|aSonatas|2lcgft", "655 7|aChamber music|2lcgft", "655 7|aScores|2lcgft",
          "655 7|aParts (Music)|2lcgft"}},
        {"$aMusic$xHistory and criticism", {}},
        // An excerpt keeps the genre of its work beside LCGFT "Excerpts".
        {"$aSonatas (Violin)$vExcerpts", {"655 7|aSonatas|2lcgft", "655 7|aExcerpts|2lcgft"}},
    };
    for (const Row& r : rows) {
        Conversion c("00000ncm a2200000 a 4500", {{"008", F008('u')}, {"650", std::string(" 0") + r.heading}});
        EXPECT_EQ(c.Lines(), r.lines) << r.heading;
        EXPECT_EQ(DataFieldLines(c.record), c.before) << r.heading;
    }
}

// Judged by LCGFT ("Musicals" gf2014026957, "Operas" gf2014026976, "Excerpts" gf2014026097,
// "Vocal scores" gf2014027206) and LC's practice of giving an excerpt the genre of the work
// it is taken from beside "Excerpts"; every subdivision of the heading is read.
TEST(Music6xxTo655, ExcerptsKeepTheirWorksGenre) {
    struct Row {
        const char* heading;
        std::vector<std::string> lines;
    };
    const Row rows[] = {
        {"$aMusicals$vExcerpts$vVocal scores",
         {"655 7|aMusicals|2lcgft", "655 7|aExcerpts|2lcgft", "655 7|aVocal scores|2lcgft"}},
        {"$aOperas$vExcerpts", {"655 7|aOperas|2lcgft", "655 7|aExcerpts|2lcgft"}},
        {"$aSymphonies$vExcerpts$vScores", {"655 7|aSymphonies|2lcgft", "655 7|aExcerpts|2lcgft", "655 7|aScores|2lcgft"}},
    };
    for (const Row& r : rows) {
        Conversion c("00000ncm a2200000 a 4500", {{"008", F008('u')}, {"650", std::string(" 0") + r.heading}});
        EXPECT_EQ(c.Lines(), r.lines) << r.heading;
    }
}

TEST(Music6xxTo655, LanguagesAndMessages) {
    // The language of the comma qualifier is checked against the record.
    Conversion french("00000ncm a2200000 a 4500",
                      {{"008", F008('u')}, {"041", "0 $aengfre"}, {"650", " 0$aFolk songs, French"}});
    EXPECT_EQ(french.Lines(), (std::vector<std::string>{"655 7|aFolk songs|2lcgft"}));
    EXPECT_EQ(french.m.GetMessageListCount(), 0);
    Conversion english("00000ncm a2200000 a 4500", {{"008", F008('u')}, {"650", " 0$aFolk songs, French"}});
    ASSERT_EQ(english.m.GetMessageListCount(), 1);
    english.m.SetMessageListIndex(1);
    EXPECT_NE(english.m.GetMessageListItem().find("Code fre from French not found in record"), std::string::npos)
        << english.m.GetMessageListItem();
    Conversion hindu("00000ncm a2200000 a 4500",
                     {{"008", F008('u')}, {"041", "0 $atam"}, {"650", " 0$aHindu hymns, Tamil"}});
    EXPECT_EQ(hindu.Lines(), (std::vector<std::string>{"655 7|aHymns|2lcgft", "385  |aHindus|2lcdgt",
                                                       "386  |aHindus|2lcdgt"}));
    // A canons heading without a Canons or Fugues term is reported.
    Conversion canons("00000ncm a2200000 a 4500", {{"008", F008('u')}, {"650", " 0$aCanons, fugues, etc."}});
    ASSERT_GE(canons.m.GetMessageListCount(), 1);
    canons.m.SetMessageListIndex(canons.m.GetMessageListCount());
    EXPECT_NE(canons.m.GetMessageListItem().find("Form/genre 'Canons' or 'Fugues' not assigned\t650\t$aCanons, fugues, etc."),
              std::string::npos)
        << canons.m.GetMessageListItem();
    // The next record, without such a heading, is not reported.
    Music650To382Class& m = canons.m;
    Utf8MarcRecordClass next, scratch;
    next.SetMarcRecordIn(test_records::BuildRecord("00000ncm a2200000 a 4500", {{"008", F008('u')}, {"650", " 0$aFugues"}}));
    std::string existing, returned;
    m.Reset(false);
    m.Convert6xxTo655_Marc(next, scratch, existing, returned);
    EXPECT_EQ(m.GetMessageListCount(), 0);
    // The identifier stamped on messages is the record's own, or none.
    Music650To382Class::RecordId() = "rec1";  // left by the record before
    Conversion withoutId("00000ncm a2200000 a 4500", {{"008", F008('u')}, {"650", " 0$aCanons, fugues, etc."}});
    ASSERT_GE(withoutId.m.GetMessageListCount(), 1);
    withoutId.m.SetMessageListIndex(1);
    EXPECT_EQ(withoutId.m.GetMessageListItem().substr(0, 1), "\t");
    // A juvenile subdivision gives the audience from 008/22.
    std::string f008 = F008('u');
    f008[22] = 'c';
    Conversion juvenile("00000ncm a2200000 a 4500", {{"008", f008}, {"650", " 0$aPiano music$vJuvenile"}});
    const std::vector<std::string> lines = juvenile.Lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "385  |aPreteens|2lcdgt"), lines.end());
}

}  // namespace

// One converter serves record after record (the bench driver, a session's music records):
// each record gets its own 008-derived terms, however many records came before it.
TEST(MusicFieldLines, EachRecordStartsAfresh) {
    Music650To382Class converter;
    converter.SetParm_Bibliographic655Spreadsheet(std::string(DARO_CONFIG_DIR) + "/X");
    converter.SetParm_InstrumentNameConfigurationFile(std::string(DARO_CONFIG_DIR) + "/MusicMedium.Lcmpt.txt");
    converter.SetParm_Subfield2Code("lcmpt");
    converter.SetParm_Music382TargetRecordIsAuthority(true);
    converter.SetLookupsAllowed(false);
    const std::vector<std::string> expected = {"655 7|aVocal scores|2lcgft", "348  |avocal score|2rdafnm"};
    for (int n = 1; n <= 3; ++n) {
        Utf8MarcRecordClass record;
        record.SetFldOrderFolder(DARO_CONFIG_DIR);
        record.SetMarcRecordIn(test_records::BuildRecord(
            "00000ncm a2200000 a 4500", {{"001", "rec" + std::to_string(n)}, {"008", F008('k')}}));
        std::vector<std::string> lines;
        for (const std::string& line : PellworthMusicFieldsEtc::MusicFieldLines(record, converter))
            lines.push_back(Readable(line));
        EXPECT_EQ(lines, expected) << "record " << n;
    }
    // The record's own fields of the same kinds are read afresh as well.
    Utf8MarcRecordClass withOwn;
    withOwn.SetFldOrderFolder(DARO_CONFIG_DIR);
    withOwn.SetMarcRecordIn(test_records::BuildRecord(
        "00000ncm a2200000 a 4500",
        {{"001", "rec4"}, {"008", F008('k')}, {"655", " 7\x1f" "aVocal scores\x1f" "2lcgft"}}));
    std::string existing, returned;
    Utf8MarcRecordClass scratch;
    converter.Convert6xxTo655_Marc(withOwn, scratch, existing, returned);
    EXPECT_EQ(Readable(existing), "655 7|aVocal scores|2lcgft");
    EXPECT_EQ(returned, "");
    Music650To382Class::RecordId().clear();
}
