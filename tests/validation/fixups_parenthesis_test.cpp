/*
 * Checks that an opening parenthesis in the first $a of a personal name heading or reference is
 * reported, and that family names, corporate bodies, other subfields and bibliographic records are
 * left alone. A helper runs the step on a fresh record and returns the error texts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixup_step_support.h"
#include "validation/validation_steps.h"
#include "validation/validation_test_support.h"

namespace {

using namespace fixup_test;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Validator and record are local, but the errors stay in the shared message store after the
// return, so a caller can still fetch their details with Errors().
std::vector<std::string> Parentheses(const Fields& fields, const std::string& leader = kAuthorityLeader) {
    validation_test::IsolateUserConfiguration();
    CertanClassUtf8 v;
    Utf8MarcRecordClass record;
    Load(record, fields, leader);
    MessageCentral().ResetAll();
    TestHeadingParenthesis(v, record);
    return ErrorTexts();
}

TEST(FixupsParenthesis, OpeningParenthesisInAPersonalName) {
    EXPECT_THAT(Parentheses({{"100", "1 $aExample, Ann (Annie),$d1950-"}}),
                ElementsAre("100 subfield $a contains opening parenthesis"));
    EXPECT_THAT(Parentheses({{"100", "1 $aExample, Ann"}, {"400", "0 $aAnn (Example)"}, {"700", "1 $aExample (Ann)"}}),
                ElementsAre("400 subfield $a contains opening parenthesis", "700 subfield $a contains opening parenthesis"));
    EXPECT_THAT(Parentheses({{"100", "3 $aExample (Family)"}}), IsEmpty()) << "family name";
    EXPECT_THAT(Parentheses({{"100", "1 $aExample, A.$q(Ann)$c(Spirit)"}, {"110", "2 $aBody (Example)"},
                             {"410", "2 $aBody (Example)"}}),
                IsEmpty());
    EXPECT_THAT(Parentheses({{"100", "1 $aExample, Ann"}, {"400", "1 $aExample, A.$aExample (A.)"}}), IsEmpty())
        << "the first $a only";
    EXPECT_THAT(Parentheses({{"100", "1 $aExample, Ann (Annie)"}}, kBibliographicLeader), IsEmpty());
    // The comma operator runs the helper for its effect, drops the returned texts and takes the
    // full error lines instead.
    std::vector<ErrorLine> e = (Parentheses({{"100", "1 $aExample, Ann"}, {"400", "1 $aAnn (Example)"}}), Errors());
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0].Tag, "400");
    EXPECT_EQ(e[0].Correction, "");
    // Field pointers count from 0: the 100 is field 0 and the 400 is field 1.
    EXPECT_EQ(e[0].Field, 1);
}

}  // namespace
