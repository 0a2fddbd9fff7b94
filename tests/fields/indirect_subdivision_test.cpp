#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "fields/geographic/indirect_subdivision.h"
#include "fields/rda_test_support.h"
#include "iso2709_builder.h"
#include "record/model/utf8_marc_record.h"
#include "settings/message_central.h"

namespace {

namespace fs = std::filesystem;
using IndirectSubdivision::Generate781;

using rda_test::Dollars;

// 008/15 "a": the heading may be used as a subject.
constexpr const char* kSubject008 = "850101n| azannaabn          |a aaa      ";

struct Result {
    bool ok;
    int status;
    std::string text781, text043;
};

class Subdivision781 : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        folder = fs::temp_directory_path() / ("geo781_" + std::to_string(::getpid()));
        fs::create_directories(folder);
        std::ofstream(folder / "ConfigurationFile781.txt")
            << "# test terms\n"
               "Pattern=|zNowhere|z%\n"
               "Term=ILL\nPattern=|zIllinois|z%\nCandidate043=n-us-il\n"
               "Term=ENGLAND\nPattern=|zEngland|z%\nCandidate043=e-uk-en\n"
               "Term=CALIF\nCandidate043=n-us-ca\n"
               "Term=NEV\nCandidate043=n-us-nv\n"
               "Term=BRAZIL\nPattern=|zBrazil|zBrasi{acute}lia {nosuch} %\n"
               "Term=ONT\nPattern=|zOntario|z%\n"
               "Term=GA\nPattern=|zGeorgia|z%\nCandidate043=n-us-ga\n"
               "Term=SERBIA\nPattern=|zSerbia|z% (Serbia)\nCandidate043=e-rb---\n";
    }
    static void TearDownTestSuite() { fs::remove_all(folder); }
    void SetUp() override { IndirectSubdivision::ResetConfigurationFile781(); }

    Result Run(const std::string& heading, test_records::Fields more = {}, std::string f008 = kSubject008,
               const fs::path& config = folder) {
        test_records::Fields fields = {{"008", f008}, {"151", " 0$a" + heading}};
        for (auto& f : more) fields.push_back(f);
        Utf8MarcRecordClass record;
        record.SetFldOrderFolder(config.string());
        record.SetMarcRecordIn(test_records::BuildRecord("     nz  a22     n  4500", fields));
        Result r;
        r.ok = Generate781(record, r.text043, r.text781, r.status);
        r.text043 = Dollars(r.text043);
        r.text781 = Dollars(r.text781);
        return r;
    }
    static fs::path folder;
};
fs::path Subdivision781::folder;

TEST_F(Subdivision781, QualifiersGiveTheSubdivisionAndArea) {
    struct Case {
        const char* heading;
        bool ok;
        int status;
        const char* text781;
        const char* text043;
    };
    const Case cases[] = {
        {"Springfield (Ill.)", true, 1, "$zIllinois$zSpringfield", "$an-us-il"},
        {"Springfield (Ill.).", true, 1, "$zIllinois$zSpringfield", "$an-us-il"},
        {"Kensington (London, England)", true, 1, "$zEngland$zKensington (London)", "$ae-uk-en"},
        {"Springfield (Sangamon County, Ill. : Township)", true, 1,
         "$zIllinois$zSpringfield (Sangamon County : Township)", "$an-us-il"},
        {"Lake Tahoe (Calif. and Nev.)", true, 1, "", "$an-us-ca$an-us-nv"},
        {"Fresno (Calif.)", true, 1, "", "$an-us-ca"},
        {"Kingston (Ont.)", true, 1, "$zOntario$zKingston", ""},
        {"Springfield (Ill.) Region", false, 0, "", ""},
        {"Illinois", false, 0, "", ""},
        {"(Ill.)", false, 0, "", ""},
        {"Springfield (Mars)", false, 0, "", ""},
        {"Oak Park (Cook County, Ill.)", true, 1, "$zIllinois$zOak Park (Cook County)", "$an-us-il"},
        {"Sava River (Serbia : River)", true, 1, "$zSerbia$zSava River (Serbia : River)", "$ae-rb---"},
    };
    for (const Case& c : cases) {
        const Result r = Run(c.heading);
        EXPECT_EQ(r.ok, c.ok) << c.heading;
        EXPECT_EQ(r.status, c.status) << c.heading;
        EXPECT_EQ(r.text781, c.text781) << c.heading;
        EXPECT_EQ(r.text043, c.text043) << c.heading;
    }
}

TEST_F(Subdivision781, HeadingsNotForSubjectUseGiveTheAreaOnly) {
    std::string nameOnly = kSubject008;
    nameOnly[15] = 'b';
    for (const Result& r : {Run("Springfield (Ill.)", {{"667", "  $aNot valid for use as a subject."}}),
                            Run("Springfield (Ill.)", {{"410", "1 $aIllinois.$bSpringfield"}}),
                            Run("Springfield (Ill.)", {}, nameOnly)}) {
        EXPECT_TRUE(r.ok);
        EXPECT_EQ(r.status, -1);
        EXPECT_EQ(r.text781, "");
        EXPECT_EQ(r.text043, "$an-us-il");
    }
}

TEST_F(Subdivision781, BroaderPlacesOfTheRecord) {
    // Two broader places with areas: only the 043, of both.
    const Result two = Run("Mystic Valley (Region)", {{"551", " 0$aIll."}, {"551", " 0$aGeorgia"}});
    EXPECT_EQ(two.text781, "");
    EXPECT_EQ(two.text043, "$an-us-il$an-us-ga");
    // A broader place without an area stops the search.
    EXPECT_FALSE(Run("Mystic Valley (Region)", {{"551", " 0$aIll."}, {"551", " 0$aAtlantis"}}).ok);
    Result one = Run("Mystic Valley (Region)", {{"550", " 0$aValleys$zIll."}});
    EXPECT_EQ(one.text781, "$zIllinois$zMystic Valley");
    EXPECT_EQ(one.text043, "$an-us-il");
}

TEST_F(Subdivision781, TermTableLabelsAndMissingFile) {
    const Result r = Run("Capital (Brazil)");
    // The acute accent of the label, the unknown label kept as written.
    EXPECT_EQ(r.text781, "$zBrazil$zBrasi\xCC\x81lia {nosuch} Capital");

    // A Pattern before any Term was reported when the file was read.
    bool reported = false;
    for (int k = 1; k <= MessageCentral().ErrorMessageCount(); ++k) {
        MessageCentral().SetErrorMessageIndex(k);
        if (MessageCentral().ErrorMessageText().find("ConfigurationFile781.txt line 2") != std::string::npos)
            reported = true;
    }
    EXPECT_TRUE(reported);

    // A missing file gives nothing, and is looked for again at the next call.
    IndirectSubdivision::ResetConfigurationFile781();
    const fs::path empty = folder / "empty";
    fs::create_directories(empty);
    EXPECT_FALSE(Run("Springfield (Ill.)", {}, kSubject008, empty).ok);
    const Result again = Run("Springfield (Ill.)");
    EXPECT_TRUE(again.ok);
    std::string pattern, candidate;
    IndirectSubdivision::LookUpPlaceTerm("ILL", pattern, candidate);
    EXPECT_EQ(pattern, "|zIllinois|z%");
    EXPECT_EQ(candidate, "n-us-il");
    IndirectSubdivision::LookUpPlaceTerm("CALIF", pattern, candidate);
    EXPECT_EQ(pattern, "");
    EXPECT_EQ(candidate, "n-us-ca");
}

TEST_F(Subdivision781, ShippedTable) {
    const fs::path shipped = DARO_CONFIG_DIR;
    struct Case {
        const char* heading;
        const char* text781;
        const char* text043;
    };
    const Case cases[] = {
        {"Springfield (Ill.)", "$zIllinois$zSpringfield", "$an-us-il"},
        {"Norwich (England)", "$zEngland$zNorwich", "$ae-uk-en"},
        {"Lyon (France)", "$zFrance$zLyon", "$ae-fr---"},
        {"Wagga Wagga (N.S.W.)", "$zNew South Wales$zWagga Wagga", "$au-at-ne"},
        {"Kingston (Ont.)", "$zOntario$zKingston", "$an-cn-on"},
        {"Tacoma (Wash.)", "$zWashington (State)$zTacoma", "$an-us-wa"},
    };
    for (const Case& c : cases) {
        IndirectSubdivision::ResetConfigurationFile781();
        const Result r = Run(c.heading, {}, kSubject008, shipped);
        EXPECT_EQ(r.text781, c.text781) << c.heading;
        EXPECT_EQ(r.text043, c.text043) << c.heading;
    }
}

}  // namespace
