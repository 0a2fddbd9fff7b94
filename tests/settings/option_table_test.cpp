// The option table is well formed: every row can do what its type, read and save ask
// of it, and no two rows share a name or a settings key.

#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "settings/conversions.h"
#include "settings/option_table.h"
#include "settings/option_walk.h"
#include "settings/reset_properties.h"
#include "settings_test_support.h"

using namespace PellworthClassCode;

namespace {

bool NeedsHeldValue(OptionRead read) {
    switch (read) {
        case OptionRead::TextOrNow: case OptionRead::BoolOrNow: case OptionRead::TruthOrNow:
        case OptionRead::NumberOrNow: case OptionRead::NumberIfSet: case OptionRead::Number32OrNow:
            return true;
        default: return false;
    }
}

TEST(OptionTable, RowsAreWellFormed) {
    std::set<std::string> names, keys;
    for (const OptionRow& r : OptionTable()) {
        SCOPED_TRACE(r.Name);
        EXPECT_TRUE(names.insert(r.Name).second) << "name twice";
        if (r.Key != nullptr && r.Saved) {
            std::string key = SettingsText::Upper(std::string(r.Section) + "/" + r.Key);
            EXPECT_TRUE(keys.insert(key).second) << "key twice: " << key;
        }
        const bool sets = r.Default != nullptr ||
                          (r.Read != OptionRead::None && r.Read != OptionRead::Custom);
        const bool gets = (r.Key != nullptr && r.Saved && r.CustomSave == nullptr && r.StoredText == nullptr) ||
                          NeedsHeldValue(r.Read);
        // The setter wherever a default or a plain read is applied, the getter wherever
        // the save or the read needs the value held.
        auto pair = [&](const void* set, const void* get) {
            if (sets) { EXPECT_NE(set, nullptr); }
            if (gets) { EXPECT_NE(get, nullptr); }
        };
        auto p = [](auto f) { return reinterpret_cast<const void*>(f); };
        switch (r.Type) {
            case OptionType::Bool: pair(p(r.SetBool), p(r.GetBool)); break;
            case OptionType::Int: pair(p(r.SetInt), p(r.GetInt)); break;
            case OptionType::Long: pair(p(r.SetLong), p(r.GetLong)); break;
            case OptionType::Text: pair(p(r.SetText), p(r.GetText)); break;
            case OptionType::Pair:
                EXPECT_GE(r.Position, 0);
                if (r.Default != nullptr) { EXPECT_NE(std::string(r.Default).find('/'), std::string::npos); }
                break;
            case OptionType::Step:
                EXPECT_TRUE(r.CustomSave != nullptr || r.CustomRead != nullptr);
                EXPECT_EQ(r.Default, nullptr);
                break;
        }
        if (r.Read == OptionRead::Custom) { EXPECT_NE(r.CustomRead, nullptr); }
        EXPECT_NE(std::string(r.Readers), "") << "no reader named";
    }
    // The store mode is read alone, between the early and the late rows.
    int saveModeRows = 0;
    for (const OptionRow& r : OptionTable()) saveModeRows += r.Phase == OptionPhase::SaveMode;
    EXPECT_EQ(saveModeRows, 1);
}

TEST(OptionTable, RowsAreFoundByName) {
    const OptionRow* row = FindOptionRow("FldOrderFolder");
    ASSERT_NE(row, nullptr);
    EXPECT_STREQ(row->Key, "ConfigurationPath");
    EXPECT_EQ(row->Phase, OptionPhase::Early);
    EXPECT_EQ(FindOptionRow("NoSuchOption"), nullptr);
}

// A row's plain read takes the stored text through the row's rule and setter.
TEST(OptionTable, PlainReadsFollowTheirRule) {
    TempConfigHome home;
    ResetOptionDefaults(true);
    const std::filesystem::path file = home.Folder() / "settings.txt";
    {
        std::ofstream out(file);
        out << "[General]\nOutputFileHandling=9\nViaf670Retention=zz\nAssistTabLocked=no\n";
    }
    PellworthState().ParameterSaveMode = 2;
    OptionReadContext c;
    c.App = file.string();
    // Out of range: the setter's clamp.
    ReadOptionRow(*FindOptionRow("OutputFileHandling"), c);
    EXPECT_EQ(PellworthState().OutputFileHandling, 0);
    // Not a number: read as absent, so the value held (its default) stays.
    ReadOptionRow(*FindOptionRow("Viaf670Retention"), c);
    EXPECT_EQ(PellworthState().Viaf670Retention, 2);
    ReadOptionRow(*FindOptionRow("AssistTabLocked"), c);
    EXPECT_FALSE(PellworthState().AssistTabLocked);
    // Absent: the fallback text decides.
    ReadOptionRow(*FindOptionRow("Add024ForWikidata"), c);
    EXPECT_TRUE(PellworthState().Add024ForWikidata);
}

}  // namespace

namespace {

// The setter of every option with a range keeps the value within it.
TEST(OptionTable, SettersKeepTheRangeOfTheirRows) {
    TempConfigHome home;
    int ranged = 0;
    for (const OptionRow& r : OptionTable()) {
        if (r.Range.High < r.Range.Low) continue;
        SCOPED_TRACE(r.Name);
        ++ranged;
        auto set = [&](long v) {
            if (r.SetInt) r.SetInt(static_cast<int>(v));
            else r.SetLong(v);
        };
        auto get = [&]() -> long { return r.GetInt ? r.GetInt() : r.GetLong(); };
        for (long v : {r.Range.Low, r.Range.High}) {
            set(v);
            EXPECT_EQ(get(), v);
        }
        for (long v : {r.Range.Low - 1, r.Range.High + 1}) {
            const long held = get();
            set(v);
            switch (r.Range.Gives) {
                case OutsideRange::Fixed: EXPECT_EQ(get(), r.Range.Outside); break;
                case OutsideRange::NearestEnd: EXPECT_EQ(get(), v < r.Range.Low ? r.Range.Low : r.Range.High); break;
                case OutsideRange::Ignored: EXPECT_EQ(get(), held); break;
            }
        }
    }
    EXPECT_EQ(ranged, 26);
}

}  // namespace
