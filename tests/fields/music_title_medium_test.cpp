// Finishing a 382, the medium-term look-up and the medium statement of a name/title
// heading.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fields/music/music_fields.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/text_helpers.h"
#include "fields/music_382_support.h"
#include "settings/pellworth_state.h"

namespace {

namespace Music = PellworthMusicFieldsEtc;

void MakeRecord(Utf8MarcRecordClass& record, char leader06) {
    record.SetFldOrderFolder(DARO_CONFIG_DIR);
    record.SetLeader("00000n m a2200000 a 4500");
    record.ChangeLeaderValue(6, std::string(1, leader06));
}

TEST(MusicTitleMedium, Build382) {
    struct Row {
        char leader06;
        bool useE;
        const char* in;
        const char* out;
    };
    const Row rows[] = {
        {'z', false, "|aviolin|n1|apiano|n1", "|aviolin|n1|apiano|n1|s2"},
        {'c', false, "|aviolin|n1|apiano|n1", "|aviolin|n1|apiano|n1|s2"},
        {'z', false, "|aviolin|n2|aviola|n1|acello|n1|s3", "|aviolin|n2|aviola|n1|acello|n1|s4"},
        {'z', false, "|aorchestra|n1", "|aorchestra"},
        {'z', false, "|bviolin|n1|aorchestra|n1", "|bviolin|n1|aorchestra"},
        {'c', true, "|aorchestra|n1", "|aorchestra|e1"},
        {'c', false, "|aorchestra|n1", "|aorchestra|n1"},
        // The walk stops at a medium without a count: nothing is totalled.
        {'z', false, "|aviolin|apiano|s9", "|aviolin|apiano|s9"},
        {'z', false, "|aviolin|n1|apiano", "|aviolin|n1|apiano"},
        // Doubling and alternative instruments are not counted.
        {'z', false, "|apiano|n1|dcelesta|n1", "|apiano|n1|dcelesta|n1|s1"},
        {'z', false, "|aflute|precorder|n1", "|aflute|precorder|n1"},
        {'z', false, "|aflute|n1|precorder", "|aflute|n1|precorder|s1"},
        {'z', false, "|aviolin|n1|t1|apiano|n1", "|aviolin|n1|apiano|n1|s2"},
    };
    for (const Row& r : rows) {
        PellworthState().Field382UseSubfieldE = r.useE;
        Utf8MarcRecordClass record;
        MakeRecord(record, r.leader06);
        record.FldAddGeneric("382", "0 ", D(r.in));
        ASSERT_TRUE(record.FldFindFirst("382", ""));
        Music::Build382(record);
        ASSERT_TRUE(record.FldFindFirst("382", ""));
        EXPECT_EQ(Readable(record.FldText()), r.out) << r.leader06 << " " << r.in;
    }
    PellworthState().Field382UseSubfieldE = false;

    Utf8MarcRecordClass record;
    MakeRecord(record, 'z');
    record.FldAddGeneric("383", "  ", D("|aviolin|n1"));
    ASSERT_TRUE(record.FldFindFirst("383", ""));
    Music::Build382(record);
    EXPECT_EQ(Readable(record.FldText()), "|aviolin|n1");
}

TEST(MusicTitleMedium, LookUpMediumTerm) {
    Utf8MarcRecordClass record;
    MakeRecord(record, 'z');
    struct Row {
        const char* term;
        bool found;
        const char* form;
        bool ensemble;
    };
    const Row rows[] = {
        {"violins", true, "violin", false},
        {"Violin", true, "violin", false},
        {"string orchestra", true, "string orchestra", true},
        {"English horn", true, "English horn", false},
        {"brass", false, "", false},
    };
    for (const Row& r : rows) {
        std::string form = "unset";
        bool ensemble = true;
        EXPECT_EQ(Music::LookUpMediumTerm(r.term, form, ensemble, record), r.found) << r.term;
        EXPECT_EQ(ensemble, r.ensemble) << r.term;
        if (r.found) {
            EXPECT_EQ(form, r.form) << r.term;
        } else {
            EXPECT_EQ(form, "unset") << r.term;
        }
    }
}

}  // namespace
