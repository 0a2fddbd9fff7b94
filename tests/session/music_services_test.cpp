// The session's own music services: 382 and 655 candidates of a music record through the
// program's converter and the shipped configuration.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "iso2709_builder.h"
#include "record/model/utf8_marc_record.h"
#include "session/session_services.h"
#include "settings/config_lists.h"
#include "settings/pellworth_state.h"
#include "settings/settings_store.h"
#include "settings/settings_test_support.h"
#include "web/fetch/web_fetch.h"

namespace {

std::string Music008() {
    std::string f008(40, ' ');
    f008.replace(0, 6, "200101");
    f008[6] = 's';
    f008.replace(7, 4, "2001");
    f008.replace(15, 3, "xx ");
    f008.replace(18, 2, "sn");
    f008.replace(35, 3, "zxx");
    return f008;
}

class SessionMusicServices : public ::testing::Test {
protected:
    void SetUp() override {
        SetSessionFieldServices(nullptr);
        PellworthState().FldOrderFolder = std::string(DARO_CONFIG_DIR) + "/";
        // Nothing may reach a real service: any look-up meets a closed port.
        for (const char* service : {"LcLinkedData", "LcPermalink"})
            PellworthClassCode::SaveSettingValue(kSettingsApplication, kWebServicesSection, service,
                                                 "http://127.0.0.1:9");
        record.SetMarcRecordIn(test_records::BuildRecord(
            "00000ncm a2200000 a 4500",
            {{"008", Music008()}, {"100", "1 $aBrahms, Johannes,$d1833-1897."},
             {"650", " 0$aSonatas (Violin and piano)$vScores and parts"}}));
    }
    TempConfigHome home;
    Utf8MarcRecordClass record, scratch;
};

TEST_F(SessionMusicServices, A382ComesFromTheMediumOfAMusicHeading) {
    std::vector<std::string> fields382;
    SessionFields().Convert650To382_Marc(record, PellworthState().FldOrderFolder, fields382);
    ASSERT_EQ(fields382.size(), 1u);
    EXPECT_EQ(fields382[0], "\x1f" "aviolin\x1f" "n1\x1f" "apiano\x1f" "n1\x1f" "s2\x1f" "2lcmpt");
}

TEST_F(SessionMusicServices, GenreTermsComeFromTheHeadingAndItsForm) {
    std::vector<std::string> existing, returned;
    SessionFields().Convert6xxTo655_Marc(record, scratch, existing, returned);
    EXPECT_TRUE(existing.empty());
    std::vector<std::string> terms;
    for (const std::string& line : returned)
        if (line.compare(0, 3, "655") == 0) terms.push_back(line.substr(3));
    EXPECT_EQ(terms, (std::vector<std::string>{" 7\x1f" "aSonatas\x1f" "2lcgft", " 7\x1f" "aChamber music\x1f" "2lcgft",
                                               " 7\x1f" "aScores\x1f" "2lcgft", " 7\x1f" "aParts (Music)\x1f" "2lcgft"}));
}

TEST_F(SessionMusicServices, Build382CompletesOnlyA382) {
    record.FldAdd("382", "01", "\x1f" "aviolin\x1f" "n1\x1f" "apiano\x1f" "n1");
    const std::string before = record.MarcRecordOut();
    ASSERT_TRUE(record.FldFindFirst("100", ""));
    SessionFields().Build382(record);
    EXPECT_EQ(record.MarcRecordOut(), before);
    ASSERT_TRUE(record.FldFindFirst("382", ""));
    SessionFields().Build382(record);
    ASSERT_TRUE(record.FldFindFirst("382", ""));
    EXPECT_NE(record.FldText().find("\x1f" "s2"), std::string::npos) << record.FldText();
}

// The medium-of-performance vocabulary of the configuration folder: a lower-cased term
// finds its preferred form, a term of several words as the file keys it.
TEST_F(SessionMusicServices, TheMediumVocabularyGivesPreferredForms) {
    ConfigLists().MusicMediumTerms.clear();
    ConfigLists().MusicMediumValues.clear();
    PellworthState().MusicMediumIndex.clear();
    std::string preferred = "unchanged";
    EXPECT_FALSE(SessionFields().MusicMediumVocabularyLoaded());
    EXPECT_FALSE(SessionFields().MusicMediumPreferredForm("accordion", preferred));
    EXPECT_EQ(preferred, "unchanged");

    Preview_LoadMusicMediums();
    EXPECT_TRUE(SessionFields().MusicMediumVocabularyLoaded());
    const struct {
        const char* term;
        bool found;
        const char* preferred;
    } cases[] = {
        {"accordeon", true, "accordion"},
        {"accordion orchestra", true, "accordion band"},
        {"button accordion", true, "button-key accordion"},
        {"accordion_orchestra", true, "accordion band"},
        {"kazoo", true, "kazoo"},
        {"glass harmonica orchestra", false, ""},
        {"", false, ""},
    };
    for (const auto& c : cases) {
        std::string form;
        EXPECT_EQ(SessionFields().MusicMediumPreferredForm(c.term, form), c.found) << c.term;
        EXPECT_EQ(form, c.preferred) << c.term;
    }
}

}  // namespace
