// The missing-reference step: 400s that a personal name calls for.

#include "fixups_support.h"

#include "validation/validation_steps.h"

using namespace fixups_test;

namespace {

class MissingReferences : public FixupTest {};

auto Missing = [](CertanClassUtf8& v, Utf8MarcRecordClass& r) { TestMissingReferences(v, r); };

TEST_F(MissingReferences, PersonalNamesCallForTheirReferences) {
    struct Case {
        Fields fields;
        const char* message;     // "" for none
        const char* correction;
    };
    const Case cases[] = {
        {{{"100", "1 $aOrtega, J. M.$q(Jorge Manuel)"}}, "100 Expected 400 for ORTEGA JORGE... not found",
         "+F 4001 $aOrtega, Jorge Manuel"},
        {{{"100", "1 $aOrtega, J. M.$q(Jorge Manuel)"}, {"400", "1 $aOrtega, Jorge"}}, "", ""},
        {{{"100", "1 $aOrtega, J. M.$q(Jorge Manuel)"}, {"500", "1 $wnnnc$aOrtega, Jorge Manuel,$d1900-"}}, "", ""},
        {{{"100", "1 $aOrtega, J. M.$q(J. M.)"}}, "", ""},
        {{{"100", "1 $avan der Berg, Jan"}}, "100 Expected 400 for BERG JAN VAN DER... not found",
         "+F4001 $aBerg, Jan van der"},
        {{{"100", "1 $aGarcia Lopez, Juan,$d1950-"}}, "100 Expected 400 for LOPEZ JUAN GARCIA... not found",
         "+F4001 $aLopez, Juan Garcia"},
        {{{"100", "1 $aGarcia-Lopez, Juan"}}, "100 Expected 400 for LOPEZ JUAN GARCIA... not found",
         "+F4001 $aLopez, Juan Garcia-"},
        {{{"100", "1 $aGarcia Lopez, Juan,$cJr."}}, "100 Expected 400 for LOPEZ JUAN... not found",
         "+F4001 $aLopez, Juan Garcia"},
        {{{"100", "1 $aLopez Garcia, Carlos I,$cKing"}}, "100 Expected 400 for GARCIA CARLOS... not found",
         "+F4001 $aGarcia, Carlos I Lopez"},
        {{{"100", "1 $aGarcia Lopez, Juan"}, {"400", "1 $aLopez, Juan Garcia"}}, "", ""},
        {{{"100", "1 $aMac Donald, Ian"}}, "", ""},
        {{{"100", "1 $aSanta Cruz, Maria"}}, "", ""},
        {{{"100", "1 $aGarcia y Lopez, Juan"}}, "", ""},
        {{{"100", "1 $aOrtega, Jorge"}}, "", ""},
        {{{"100", "1 $aGarcia Lopez, Juan,$eeditor"}}, "", ""},
        {{{"100", "3 $aGarcia Lopez family"}}, "", ""},
        {{{"111", "2 $aGarcia Lopez Symposium"}}, "", ""},
    };
    for (const bool makeNoChange : {true, false}) {
        for (const Case& c : cases) {
            auto record = Record(c.fields);
            const std::string before = FieldLines(*record);
            const Outcome out = Run(*record, makeNoChange, Missing);
            const std::string label = c.fields.front().second;
            if (std::string(c.message).empty()) {
                EXPECT_TRUE(out.Errors.empty()) << label << "\n" << Listed(out.Errors);
            } else {
                ASSERT_EQ(out.Errors.size(), 1u) << label << "\n" << Listed(out.Errors);
                EXPECT_EQ(out.Errors[0], c.message) << label;
                EXPECT_EQ(out.Corrections[0], c.correction) << label;
            }
            // The step only reports.
            EXPECT_EQ(FieldLines(*record), before) << label;
            EXPECT_FALSE(out.Modified) << label;
        }
    }
}

TEST_F(MissingReferences, OnlyAuthorityRecordsAreTested) {
    auto record = std::make_unique<Utf8MarcRecordClass>();
    record->SetCharacterSetOut("U");
    record->SetMarcRecordIn(BuildRecord("00000nam a2200000 a 4500",
                                        {{"008", "021207s2001    xxu           000 0 eng d"},
                                         {"100", "1 $aGarcia Lopez, Juan"},
                                         {"245", "10$aA book"}}));
    EXPECT_TRUE(Run(*record, true, Missing).Errors.empty());
}

}  // namespace
