#include <gtest/gtest.h>

#include <string>

#include "record/cataloguing/place_names_record.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/place_names.h"

namespace {


TEST(ExpandPlaceAbbreviation, QualifiersAndTheirSpecialRows) {
    struct Case {
        std::string z2;
        bool australian;
        std::string z2After;
        bool fieldTakesOld;
    } cases[] = {
        {"Calif.", false, "California", false},
        {"calif", false, "California", false},
        {" Calif.", false, " Calif.", false},
        {"(Calif.)", false, "(Calif.)", false},
        {"N.T.", false, "Australia", true},
        {"N.T.", true, "Northern Territory", false},
        {"NT", false, "NT", false},
        {"D.C.", false, "", true},
        {"Wash.", false, "Washington (State)", false},
        {"WA", false, "Australia", true},
        {"WA", true, "Western Australia", false},
        {"U.S.", false, "UNITED STATES", false},
        {"N.Y.", false, "New York (State)", false},
        {"Nfld. Lab.", false, "Newfoundland and Labrador", false},
        {"France", false, "France", false},
        {"", false, "", false},
    };
    for (const auto& c : cases) {
        Utf8MarcRecordClass record;
        record.SetAustralianSubdivisionPractice(c.australian);
        std::string z2 = c.z2, field = "place";
        ExpandPlaceAbbreviation(record, z2, "old heading", field);
        EXPECT_EQ(z2, c.z2After) << c.z2;
        EXPECT_EQ(field, c.fieldTakesOld ? "old heading" : "place") << c.z2;
    }
}

TEST(ExpandPlaceAbbreviation, QuebecCarriesItsAccentInTheRecordsEncoding) {
    Utf8MarcRecordClass record;
    std::string z2 = "Que.", field;
    ExpandPlaceAbbreviation(record, z2, "", field);
    EXPECT_EQ(z2, "Que\xCC\x81" "bec (Province)");
    EXPECT_EQ(AbbreviatePlaceName(record, "Qu\xC3\xA9" "bec (Province)", false), "Que\xCC\x81" "bec");
}

TEST(AbbreviatePlaceName, NamesAndTheirForms) {
    struct Case {
        std::string in;
        bool only;
        std::string out;
    } cases[] = {
        {"California", false, "Calif."},
        {"New South Wales", false, "New South Wales"},
        {"Congo (Brazzaville)", false, "Congo"},
        {"Congo (Brazzaville)", true, "Congo (Brazzaville)"},
        {"Korea (North)", true, "Korea"},
        {"Korea (South)", false, "Korea"},
        {"West Virginia", false, "W. Va."},
        {"Washington (State)", false, "Wash."},
        {"Hawaii", false, "Hawaii"},
        {"Russian S.F.S.R.", false, "Russia"},
        {"", false, ""},
    };
    Utf8MarcRecordClass record;
    for (const auto& c : cases) EXPECT_EQ(AbbreviatePlaceName(record, c.in, c.only), c.out) << c.in;
    // 63 places, six of them under two names.
    EXPECT_EQ(UtliMiscNonUtf8::PlaceNameAbbreviationCount(), 69u);
    // 74 qualifier rows under 104 keys.
    EXPECT_EQ(UtliMiscNonUtf8::PlaceQualifierKeyCount(), 104u);
}

TEST(IndirectSubdivisionForm, HeadingsAsTwoLevels) {
    struct Case {
        std::string heading;
        bool australian;
        std::string out;
    } cases[] = {
        {"Chicago (Ill.)", false, kDelim + "zIllinois" + kDelim + "zChicago"},
        {kDelim + "aChicago (Ill.)", false, kDelim + "zIllinois" + kDelim + "zChicago"},
        {"Paris (France)", false, kDelim + "zFrance" + kDelim + "zParis"},
        {"Washington (D.C.)", false, kDelim + "zWashington (D.C.)"},
        {"Sydney (N.S.W.)", false, kDelim + "zAustralia" + kDelim + "zSydney (N.S.W.)"},
        {"Sydney (N.S.W.)", true, kDelim + "zNew South Wales" + kDelim + "zSydney"},
        {"France", false, kDelim + "zFrance"},
        {"Springfield (Ill. : Township)", false, kDelim + "zIllinois" + kDelim + "zSpringfield"},
        {"Springfield (Township : Ill.)", false, kDelim + "zIllinois" + kDelim + "zSpringfield"},
        {"Springfield (Ill. : Sangamon)", false, kDelim + "zIll. : Sangamon" + kDelim + "zSpringfield"},
        {"Bavaria (Kingdom)", false, kDelim + "zKingdom" + kDelim + "zBavaria"},
        {"  Boston (Mass.) ", false, kDelim + "zMassachusetts" + kDelim + "zBoston"},
    };
    for (const auto& c : cases) {
        Utf8MarcRecordClass record;
        record.SetAustralianSubdivisionPractice(c.australian);
        EXPECT_EQ(IndirectSubdivisionForm(record, c.heading), c.out) << c.heading;
    }
    Utf8MarcRecordClass record;
    EXPECT_TRUE(IndirectSubdivisionFormIsJurisdiction(record, "UNITED KINGDOM"));
    EXPECT_TRUE(IndirectSubdivisionFormIsJurisdiction(record, "TOWNSHIP"));
    EXPECT_FALSE(IndirectSubdivisionFormIsJurisdiction(record, "TOWNSHIPS"));
    EXPECT_FALSE(IndirectSubdivisionFormIsJurisdiction(record, "township"));
}

}  // namespace
