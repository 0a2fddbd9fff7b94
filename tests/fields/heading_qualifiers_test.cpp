#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <vector>

#include "fields/qualifiers/heading_qualifiers.h"
#include "iso2709_builder.h"
#include "record/model/record_view.h"
#include "record/model/utf8_marc_record.h"

namespace {

namespace fs = std::filesystem;
// 008/12 "a": a monographic series.
constexpr const char* kMonographicSeries008 = "850101n| azaaaaaab          |a aaa      ";
using Parenthetical130::Add37XFrom130Qualifier;
using Parenthetical130::QualifierSwitches;

// The fields of the record as "tag text" lines, "$" for the delimiter.
std::vector<std::string> FieldsOf(const Utf8MarcRecordClass& record, const char* tags) {
    std::vector<std::string> out;
    for (const FieldView field : record.FindFields(tags)) {
        std::string text(field.Tag());
        text += ' ';
        for (const SubfieldView sub : field.Subfields()) text += "$" + std::string(sub.Code) + std::string(sub.Text);
        out.push_back(text);
    }
    return out;
}

class SeriesQualifier : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("qualifiers_" + std::to_string(::getpid()));
        fs::create_directories(folder);
        std::ofstream(folder / "CorporateQualifierCandidates.2.cfg")
            << "[CorporateQualifiers]\n"
               "Society_of_Examples=Society of Examples\n"
               "Quillon_Press=Y:Quillon Press (Firm)\n";
        Parenthetical130::SetQualifierTermVerifier(
            [this](const std::string& vocabulary, const std::string& tag, const std::string& term,
                   std::string& tagStem, Utf8MarcRecordClass&, std::string& subfield2, std::string& display) {
                looked.push_back(term);
                EXPECT_EQ(vocabulary, "naf");
                EXPECT_EQ(tag, "130");
                const auto found = web.find(term);
                if (found == web.end()) return 4;
                tagStem = found->second.first;
                display = found->second.second;
                subfield2 = "naf";
                return 1;
            });
        record.SetFldOrderFolder(folder.string());  // taken only while the record is empty
        all.add046 = all.add370 = all.associatedGroup = all.associatedGroupX30 = true;
    }
    void TearDown() override {
        Parenthetical130::SetQualifierTermVerifier(nullptr);
        fs::remove_all(folder);
    }
    bool Run(const std::string& heading, test_records::Fields more = {}, const char* f008 = nullptr,
             QualifierSwitches* switches = nullptr) {
        test_records::Fields fields = {{"008", f008 ? f008 : kMonographicSeries008},
                                       {"130", " 0$a" + heading}};
        if (f008 && std::string(f008) == "none") fields.erase(fields.begin());
        for (auto& f : more) fields.push_back(f);
        record.SetMarcRecordIn(test_records::BuildRecord("     nz  a22     n  4500", fields));
        return Add37XFrom130Qualifier(record, scratch, switches ? *switches : all);
    }
    fs::path folder;
    Utf8MarcRecordClass record, scratch;
    QualifierSwitches all;
    std::map<std::string, std::pair<std::string, std::string>> web;  // term: stem, display
    std::vector<std::string> looked;
};


TEST_F(SeriesQualifier, DatesGiveOne046) {
    struct Case {
        const char* heading;
        std::vector<std::string> fields;
    };
    const Case cases[] = {
        {"Reports (1999-2005)", {"046 $k1999$l2005"}},
        {"Reports (2001-)", {"046 $k2001"}},
        {"Reports (1999-2000-2001)", {}},
        {"Reports (1999-2005).", {}},
    };
    for (const Case& c : cases) {
        Run(c.heading);
        EXPECT_EQ(FieldsOf(record, "046"), c.fields) << c.heading;
    }
    // "19th century" is no date: it goes on to the lookups.
    looked.clear();
    EXPECT_FALSE(Run("Reports (19th century)"));
    EXPECT_EQ(looked, std::vector<std::string>{"19th century"});
}

TEST_F(SeriesQualifier, AnExisting046KeepsItsDate) {
    EXPECT_TRUE(Run("Reports (1999-2005)", {{"046", "  $k1890"}}));
    EXPECT_EQ(FieldsOf(record, "046"), (std::vector<std::string>{"046 $k1890", "046 $l2005"}));
}

TEST_F(SeriesQualifier, PlacesAreVerifiedAsWrittenThenInverted) {
    web["London (England)"] = {"51", "London (England)"};
    EXPECT_TRUE(Run("Bulletin (London, England : 1950)"));
    EXPECT_EQ(looked, (std::vector<std::string>{"London, England", "London (England)"}));
    EXPECT_EQ(FieldsOf(record, "046 370"), (std::vector<std::string>{"046 $k1950", "370 $gLondon (England)$2naf"}));
}

TEST_F(SeriesQualifier, BodiesFromTheFileAndTheWeb) {
    EXPECT_TRUE(Run("Occasional papers (Society of Examples)"));
    EXPECT_TRUE(looked.empty());
    EXPECT_EQ(FieldsOf(record, "381"), std::vector<std::string>{"381 $aSociety of Examples$2naf"});

    // A commercial body is left out when only non-commercial ones are wanted.
    QualifierSwitches nonCommercial = all;
    nonCommercial.seriesNonCommercialOnly = true;
    EXPECT_FALSE(Run("Studies (Quillon Press)", {}, nullptr, &nonCommercial));
    EXPECT_TRUE(FieldsOf(record, "381").empty());
    EXPECT_TRUE(Run("Studies (Quillon Press)"));
    EXPECT_EQ(FieldsOf(record, "381"), std::vector<std::string>{"381 $aQuillon Press (Firm)$2naf"});

    // Already an associated group: no 381.
    EXPECT_FALSE(Run("Occasional papers (Society of Examples)", {{"373", "  $aSociety of examples."}}));
    EXPECT_TRUE(FieldsOf(record, "381").empty());

    web["Marlow Institute"] = {"10", "Marlow Institute"};
    EXPECT_TRUE(Run("Papers (Marlow Institute)"));
    EXPECT_EQ(FieldsOf(record, "381"), std::vector<std::string>{"381 $aMarlow Institute$2naf"});

    // The X30 switch off: no 381 at all.
    QualifierSwitches noX30 = all;
    noX30.associatedGroupX30 = false;
    EXPECT_FALSE(Run("Occasional papers (Society of Examples)", {}, nullptr, &noX30));
}

// The name file is asked only when a field it could give is wanted: a 381 for a body
// (both associated-group switches) or a 370 for a place. Dates need no look-up.
TEST_F(SeriesQualifier, TheWebIsAskedOnlyForAFieldWanted) {
    web["Marlow Institute"] = {"10", "Marlow Institute"};
    struct Case {
        bool group, x30, place;
        std::vector<std::string> looked;
        std::vector<std::string> fields;
    };
    const Case cases[] = {
        {false, false, false, {}, {"046 $k1990"}},
        {true, false, false, {}, {"046 $k1990"}},
        {false, true, false, {}, {"046 $k1990"}},
        {false, false, true, {"Marlow Institute"}, {"046 $k1990"}},
        {true, true, false, {"Marlow Institute"}, {"046 $k1990", "381 $aMarlow Institute$2naf"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.group << c.x30 << c.place);
        QualifierSwitches switches;
        switches.add046 = true;
        switches.associatedGroup = c.group;
        switches.associatedGroupX30 = c.x30;
        switches.add370 = c.place;
        looked.clear();
        EXPECT_TRUE(Run("Papers (Marlow Institute : 1990)", {}, nullptr, &switches));
        EXPECT_EQ(looked, c.looked);
        EXPECT_EQ(FieldsOf(record, "046 370 381"), c.fields);
    }
    // A body the qualifier file names is still taken without the web.
    QualifierSwitches bodies;
    bodies.associatedGroup = bodies.associatedGroupX30 = true;
    looked.clear();
    EXPECT_TRUE(Run("Occasional papers (Society of Examples)", {}, nullptr, &bodies));
    EXPECT_TRUE(looked.empty());
}

TEST_F(SeriesQualifier, PiecesAndGates) {
    // Skip words cause no lookup.
    for (const char* heading : {"Hits (Sound recording)", "Hits (Online)", "Hits (Series)"}) {
        looked.clear();
        EXPECT_FALSE(Run(heading)) << heading;
        EXPECT_TRUE(looked.empty()) << heading;
    }
    looked.clear();
    Run("Papers (Society (Great Britain) : 1990)");
    EXPECT_EQ(looked, std::vector<std::string>{"Society (Great Britain)"});
    EXPECT_EQ(FieldsOf(record, "046"), std::vector<std::string>{"046 $k1990"});

    // Without an opening parenthesis only the pieces right of colons are taken.
    looked.clear();
    Run("Papers Alpha : Beta : 1990)");
    EXPECT_EQ(looked, std::vector<std::string>{"Beta"});

    // Not a series (008/12 "n"), or no 008: nothing.
    std::string notSeries = kMonographicSeries008;
    notSeries[12] = 'n';
    EXPECT_FALSE(Run("Reports (1999)", {}, notSeries.c_str()));
    EXPECT_FALSE(Run("Reports (1999)", {}, "none"));
    EXPECT_TRUE(FieldsOf(record, "046").empty());
}

}  // namespace
