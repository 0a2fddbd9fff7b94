#include <gtest/gtest.h>

#include "fields/geographic/build_034.h"
#include "fields/rda_test_support.h"
#include "iso2709_builder.h"
#include "record/model/utf8_marc_record.h"

namespace {

using Authority37X::Build034FromCoordinates;
using Authority37X::CoordinateSourceCode;

// "$" for the delimiter in expected texts.
using rda_test::Dollars;

class Coordinates034 : public ::testing::Test {
protected:
    void Load(const test_records::Fields& fields) {
        record.SetMarcRecordIn(test_records::BuildRecord("     nz  a22     n  4500", fields));
    }
    std::string Build(const std::string& selected, int pointer = -1) {
        return Dollars(Build034FromCoordinates(selected, record, pointer));
    }
    Utf8MarcRecordClass record;
};

TEST_F(Coordinates034, SelectedTextsAsGazetteersWriteThem) {
    Load({{"151", " 0$aNorthville (N.Y.)"}});
    struct Case {
        const char* selected;
        const char* field;
    };
    const Case cases[] = {
        {"lat. 40.7128, long. -74.0060", "$dW074.0060$eW074.0060$fN040.7128$gN040.7128"},
        {"40.7128 -74.0060", "$dW074.0060$eW074.0060$fN040.7128$gN040.7128"},
        {"-33.5 151.25", "$dE151.25$eE151.25$fS033.5$gS033.5"},
        {"40.7128 -74.0060 12", ""},
        {"404251N 0740021W", "$dW0740021$eW0740021$fN0404251$gN0404251"},
        {"40 42.5N 74W", "$dW0740000$eW0740000$fN04042.5$gN04042.5"},
        {"40 42 51 N", "$fN0404251$gN0404251"},
        {"40 42 51 N.", "$fN0404251$gN0404251"},
        {"(40 42 51 N)", "$fN0404251$gN0404251"},
        {"40.7128 N 74.0060", ""},
        {"4042 51 N", ""},
        {"40 421 N", ""},
        {"40 42 51 7 N", ""},
        {"N W", ""},
        {"", ""},
        {"40\xC2\xB0" "42\xE2\x80\xB2" "51\xE2\x80\xB3N 74\xC2\xB0" "00\xE2\x80\xB2" "21\xE2\x80\xB3W",
         "$dW0740021$eW0740021$fN0404251$gN0404251"},
        // The partner goes right after the first of its pair.
        {"40 N, 74 W, 75 W", "$dW0740000$eW0740000$dW0750000$fN0400000$gN0400000"},
    };
    for (const Case& c : cases) EXPECT_EQ(Build(c.selected), c.field) << c.selected;
}

TEST_F(Coordinates034, SourceFromTheCitingNote) {
    Load({{"001", "n  0000001"},
          {"151", " 0$aNorthville (N.Y.)"},
          {"670", "  $aGNIS, viewed Jan. 5, 2015$b(populated place; 40\xC2\xB0" "42'51\"N 074\xC2\xB0" "00'21\"W)"},
          {"670", "  $aWikipedia, viewed Jan. 5, 2015"}});
    const std::string point = "40\xC2\xB0" "42'51\"N 074\xC2\xB0" "00'21\"W";
    EXPECT_EQ(Build(point), "$dW0740021$eW0740021$fN0404251$gN0404251$2gnis");
    // The field at the caret wins, whether or not it holds the selection.
    int wikipedia = -1;
    for (const FieldView field : record.FindFields("670")) wikipedia = field.Index();
    EXPECT_EQ(Build(point, wikipedia), "$dW0740021$eW0740021$fN0404251$gN0404251$2wikiped");
    // A caret on another field means no citation at all.
    int heading = -1;
    for (const FieldView field : record.FindFields("151")) heading = field.Index();
    EXPECT_EQ(Build(point, heading), "$dW0740021$eW0740021$fN0404251$gN0404251");
    EXPECT_EQ(Build("1 N 2 E"), "$d" "E0020000$eE0020000$fN0010000$gN0010000");
}

TEST(CoordinateSource, CodesOfTheKnownGazetteers) {
    struct Case {
        const char* source;
        const char* code;
    };
    const Case cases[] = {
        {"GNIS VIEWED JAN 5 2015", "gnis"},
        {"U S BOARD ON GEOGRAPHIC NAMES GNIS", "gnis"},
        {"U S BOARD ON GEOGRAPHIC NAMES", "other"},
        {"INTERNET GNIS", "gnis"},
        {"INTERNET", "other"},
        {"THE", "other"},
        {"THE WIKIPEDIA", "wikiped"},
        {"WWW GEONAMES", "geonames"},
        {"WWWGEONET", "geonet"},
        {"BCGNIS", "bcgnis"},
        {"BGN FOREIGN NAMES INFO", "fnib"},
        {"BGN FOREIGN DECISIONS INFO", "other"},
        {"CANADIAN GEOGRAPHICAL NAMES DATA BASE", "cgndb"},
        {"COL LIPPINCOTT WEB", "cgotw"},
        {"COL LIPPINCOTT GAZ", "other"},
        {"COL GAZ", "cgotw"},
        {"GEOGRAPHIC NAMES INFORMATION SYSTEM", "gnis"},
        {"GEOGRAPHICAL NAMES OF CANADA", "cgndb"},
        {"GEONAMES", "geonames"},
        {"GEONET NAMES SERVER", "geonet"},
        {"GETTY THESAURUS", "gettytgn"},
        {"GOOGLE EARTH", "gooearth"},
        {"NGA GEONET NAMES SERVER", "geonet"},
        {"NIMA NAMES", "geonames"},
        {"NGA NAMES", "other"},
        {"NEW ZEALAND GAZETTEER OFFICIAL", "nzggn"},
        {"NEW ZEALAND PLACE NAMES DATABASE", "nzpnd"},
        {"ORDNANCE SURVEY ONLINE", "gbos"},
        {"PEAKBAGGER", "peakbag"},
        {"WASHINGTON PLACE NAMES", "wpntpl"},
        {"WIKI", "wikiped"},
        {"TELNET GNIS", "gnis"},
        {"", "other"},
        {"GN", "other"},
    };
    for (const Case& c : cases) EXPECT_EQ(CoordinateSourceCode(c.source), c.code) << c.source;
}

}  // namespace
