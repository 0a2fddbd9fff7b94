#include <gtest/gtest.h>

#include "settings/option_set.h"
#include "settings/pellworth_state.h"
#include "../settings/settings_test_support.h"

namespace {

TEST(EngineOptionSetters, NacoSymbolAndSeriesUsage) {
    TempConfigHome home;
    PellworthClassCodeState& s = PellworthState();
    s.NucSeriesUsage.clear();
    PellworthClassCode::Nuc_Let("");
    EXPECT_EQ(s.Nuc, "???");
    EXPECT_EQ(s.NucSeriesUsage, "???");
    PellworthClassCode::NucSeriesUsage_Let("");
    EXPECT_EQ(s.NucSeriesUsage, "???");
    PellworthClassCode::NucSeriesUsage_Let("ABC");
    PellworthClassCode::Nuc_Let("XyZ");
    EXPECT_EQ(s.NucSeriesUsage, "ABC");  // another symbol stays
    PellworthClassCode::NucSeriesUsage_Let("");
    EXPECT_EQ(s.NucSeriesUsage, "XyZ");
}

TEST(EngineOptionSetters, RowCopiesAndTheAssistantsSwitches) {
    TempConfigHome home;
    PellworthClassCodeState& s = PellworthState();
    s.FieldGenerationTable[2][kSw377] = true;
    s.FieldGenerationTable[2][kSw377Title] = false;
    s.FieldGenerationTable[2][kSw382] = true;
    PellworthClassCode::UseFieldGenerationRowFor(2);
    EXPECT_EQ(s.FieldGenerationTable[0], s.FieldGenerationTable[2]);
    EXPECT_FALSE(s.RdaAssistant.AuthorityAdd377);
    EXPECT_TRUE(s.RdaAssistant.AuthorityAdd382);
    EXPECT_EQ(s.RecordKindInForce, 2);
}

}  // namespace
