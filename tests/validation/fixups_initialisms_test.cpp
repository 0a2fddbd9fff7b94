// Initialism candidates, the expansion search and the qualifiers of initialism 410s.

#include <gmock/gmock.h>

#include "fixups_support.h"

#include "validation/validation_steps.h"

using namespace fixups_test;

namespace {

// Offers two ways in. CandidatesOf feeds a 110 straight to BuildCorporateInitialism, for tests of
// the candidates and of the expansion search, while Corporate runs the complete missing-reference
// step, for tests of what happens to the 410s.
class Initialisms : public FixupTest {
protected:
    // The candidates of a 110 made of the given subfields.
    InitialismCandidates CandidatesOf(const std::string& heading) {
        // The prefix supplies the two indicators, 2 and a blank, so a heading passed in begins
        // with its first subfield code.
        record_ = Record({{"110", "2 " + heading}});
        // BuildCorporateInitialism gets no field argument, so the record has to be positioned on
        // the 110 first.
        record_->FldFindFirst("110", "");
        InitialismCandidates candidates;
        BuildCorporateInitialism(*record_, candidates);
        return candidates;
    }
    // Joins the candidates in their order, so one string comparison checks letters, order, count
    // and the TooShort mark.
    static std::string Initials(const InitialismCandidates& candidates) {
        std::string out;
        for (const InitialismCandidate& c : candidates) out += c.Initialism + (c.TooShort ? "(short) " : " ");
        return out;
    }
    Outcome Corporate(Utf8MarcRecordClass& record, bool makeNoChange) {
        return Run(record, makeNoChange, [](CertanClassUtf8& v, Utf8MarcRecordClass& r) { TestMissingReferences(v, r); });
    }
    std::unique_ptr<Utf8MarcRecordClass> record_;
};

// Candidates start from the last subfield and grow to the left: A, B, C gives C, BC, ABC. Where
// small words such as "for" occur, the form with their letters comes before the form without them
// (AFCM, ACM). A qualifier in parentheses adds no letters, and a single letter is marked too short
// while two are enough.
TEST_F(Initialisms, CandidatesOfAHeading) {
    EXPECT_EQ(Initials(CandidatesOf("$aAssociation for Computing Machinery")), "AFCM ACM ");
    EXPECT_EQ(Initials(CandidatesOf("$aUnited Nations.$bEconomic Commission for Africa")), "ECFA ECA UNECFA UNECA ");
    EXPECT_EQ(Initials(CandidatesOf("$aSociety (London, England)")), "S(short) ");
    EXPECT_EQ(Initials(CandidatesOf("$aA$bB$bC")), "C(short) BC ABC ");
    const InitialismCandidates hyphen = CandidatesOf("$aFranco-German Society");
    ASSERT_EQ(hyphen.size(), 1u);
    EXPECT_EQ(hyphen[0].Initialism, "FGS");
    ASSERT_EQ(hyphen[0].Words.size(), 3u);
    // A hyphenated word counts as two, and the hyphen stays with the first part, so the expansion
    // can be put together again as Franco-German.
    EXPECT_EQ(hyphen[0].Words[0].Word, "Franco-");
}

// ExpandInitialism looks for the words of a heading that yield the key, and returns an empty
// string when it finds none.
TEST_F(Initialisms, ExpansionSearch) {
    struct Case {
        const char* heading;
        const char* key;
        // 1 is the strict search and 2 also allows the tolerant scans. AB fails on Alpha Alpha
        // Beta in pass 1 and succeeds in pass 2.
        int pass;
        const char* expansion;
    };
    // SAA on Society Arts and Letters stops at Society Arts, without the small word at the end,
    // but with Archive added the same key spans the whole heading. Tolerance has a limit: ABXG,
    // with one letter that no word gives, is still expanded in pass 2, while AXYZD, with three, is
    // not. A key of one letter gives nothing even there.
    const Case cases[] = {
        {"$aAssociation for Computing Machinery", "ACM", 1, "Association for Computing Machinery"},
        {"$aFranco-German Society", "FGS", 1, "Franco-German Society"},
        {"$aUnited Nations.$bEconomic Commission for Africa", "ECA", 1, "Economic Commission for Africa"},
        {"$aSociety Arts and Letters", "SAA", 1, "Society Arts"},
        {"$aSociety Arts and Letters Archive", "SAA", 1, "Society Arts and Letters Archive"},
        {"$aAlpha Alpha Beta", "AB", 1, ""},
        {"$aAlpha Alpha Beta", "AB", 2, "Alpha Alpha Beta"},
        {"$aSociety", "S", 2, ""},
        // Only the tolerant scans pass over a letter of the key that no word gives.
        {"$aAlpha Beta Gamma", "ABXG", 1, ""},
        {"$aAlpha Beta Gamma", "ABXG", 2, "Alpha Beta Gamma"},
        {"$aAlpha Beta Gamma Delta", "AXYZD", 2, ""},
        {"$aAssociation for Computing Machinery", "XYZ", 2, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ExpandInitialism(CandidatesOf(c.heading), c.key, c.pass), c.expansion) << c.heading << " " << c.key;
}

TEST_F(Initialisms, QualifiersOfInitialism410s) {
    struct Case {
        Fields fields;
        const char* report;  // the one error of report mode, "" for none
        // Always the full text, also when nothing changes. Comparing it with the fields before the
        // run therefore tells whether a change is expected.
        const char* after;   // the 410s after change mode
    };
    // A qualifier can come from the 110, from another 410 with the same letters, or from a
    // subordinate unit in a 410 (SIG). One already given wins over the expansion: with ACM (New
    // York) present, A.C.M. gets (New York) although the 110 would fit. Acm is no initialism
    // because of its small letters, and a $n in the 110 prevents the expansion. When a field is
    // rewritten, its $w moves to the front.
    const Case cases[] = {
        {{{"110", "2 $aAssociation for Computing Machinery"}, {"410", "2 $aACM"}},
         "410 Add qualifier '(Association for Computing Machinery) to ACM",
         "410 2 $aACM (Association for Computing Machinery)\n"},
        {{{"110", "2 $aAssociation for Computing Machinery"}, {"410", "2 $aA.C.M. (Association for Computing Machinery)"},
          {"410", "2 $aACM"}},
         "410 Add qualifier '(Association for Computing Machinery) to ACM",
         "410 2 $aA.C.M. (Association for Computing Machinery)\n410 2 $aACM (Association for Computing Machinery)\n"},
        {{{"110", "2 $aAssociation for Computing Machinery"}, {"410", "2 $aACM (New York)"}, {"410", "2 $aA.C.M."}},
         "410 Add qualifier '(New York) to A.C.M.", "410 2 $aACM (New York)\n410 2 $aA.C.M. (New York)\n"},
        {{{"110", "2 $aAssociation for Computing Machinery"}, {"410", "2 $aACM$wnnaa"}},
         "410 Add qualifier '(Association for Computing Machinery) to ACM",
         "410 2 $wnnaa$aACM (Association for Computing Machinery)\n"},
        {{{"110", "2 $aAssociation for Computing Machinery$nNo. 2"}, {"410", "2 $aACM"}}, "", "410 2 $aACM\n"},
        {{{"110", "2 $aAssociation for Computing Machinery"}, {"410", "2 $aAcm"}}, "", "410 2 $aAcm\n"},
        {{{"110", "2 $aOrwin Society"}, {"410", "2 $aACM$bSpecial Interest Group"}, {"410", "2 $aSIG"}},
         "410 Add qualifier '(Special Interest Group) to SIG",
         "410 2 $aACM$bSpecial Interest Group\n410 2 $aSIG (Special Interest Group)\n"},
        {{{"110", "2 $aAssociation for Computing Machinery"}, {"410", "2 $aXYZ"}}, "", "410 2 $aXYZ\n"},
        // Digits do not rule an initialism out; letters without case (category Lo) do.
        {{{"110", "2 $aOrwin Society"}, {"410", "2 $a3M (Orwin Society)"}, {"410", "2 $a3 M"}},
         "410 Add qualifier '(Orwin Society) to 3 M", "410 2 $a3M (Orwin Society)\n410 2 $a3 M (Orwin Society)\n"},
        {{{"110", "2 $aOrwin Society"}, {"410", "2 $a\xE4\xB8\xAD\xE6\x96\x87 (Orwin Society)"},
          {"410", "2 $a\xE4\xB8\xAD \xE6\x96\x87"}},
         "", "410 2 $a\xE4\xB8\xAD\xE6\x96\x87 (Orwin Society)\n410 2 $a\xE4\xB8\xAD \xE6\x96\x87\n"},
    };
    for (const Case& c : cases) {
        // The last 410 names the row in failure messages, as many rows share the same 110.
        const std::string label = c.fields.back().second;
        auto reported = Record(c.fields);
        const std::string before = FieldLines(*reported, "410");
        const Outcome report = Corporate(*reported, true);
        if (std::string(c.report).empty()) {
            EXPECT_TRUE(report.Errors.empty()) << label << "\n" << Listed(report.Errors);
        } else {
            // Ends the test on a wrong count, since the next line reads element 0. The correction
            // string has a test of its own below.
            ASSERT_EQ(report.Errors.size(), 1u) << label << "\n" << Listed(report.Errors);
            EXPECT_EQ(report.Errors[0], c.report) << label;
        }
        EXPECT_EQ(FieldLines(*reported, "410"), before) << label;
        EXPECT_FALSE(report.Modified) << label;

        auto changed = Record(c.fields);
        const Outcome change = Corporate(*changed, false);
        EXPECT_EQ(FieldLines(*changed, "410"), c.after) << label;
        // The flag must follow the real effect: set when the 410s differ from before, clear when
        // the step found nothing to add.
        EXPECT_EQ(change.Modified, before != c.after) << label;
        EXPECT_EQ(change.Changes.empty(), before == c.after) << label << "\n" << Listed(change.Changes);
        // Given once, a qualifier is not given again.
        EXPECT_TRUE(Corporate(*changed, false).Changes.empty()) << label;
    }
}

// Two solid forms of one initialism (MGM and M-G-M, both without blanks or full stops):
// each is qualified, in report mode each with its own correction, once.
TEST_F(Initialisms, EverySolidFormOfAKeyIsQualified) {
    const Fields fields = {{"110", "2 $aMetro-Goldwyn-Mayer"}, {"410", "2 $aMGM"}, {"410", "2 $aM-G-M"}};
    auto reported = Record(fields);
    const Outcome report = Corporate(*reported, true);
    // The order of the two messages is left open, but their number is not, so a form reported
    // twice would fail.
    EXPECT_THAT(report.Errors, ::testing::UnorderedElementsAre("410 Add qualifier '(Metro-Goldwyn-Mayer) to MGM",
                                                               "410 Add qualifier '(Metro-Goldwyn-Mayer) to M-G-M"))
        << Listed(report.Errors);
    auto changed = Record(fields);
    Corporate(*changed, false);
    EXPECT_EQ(FieldLines(*changed, "410"), "410 2 $aMGM (Metro-Goldwyn-Mayer)\n410 2 $aM-G-M (Metro-Goldwyn-Mayer)\n");
}

// The correction replaces the field as a whole. After %F and the field pointer come the tag and
// its indicators without a gap (410 and "2 " give "4102 "), then the subfields in their new order
// with $w first.
TEST_F(Initialisms, TheCorrectionCarriesTheWholeFieldWithTheQualifier) {
    auto record = Record({{"110", "2 $aAssociation for Computing Machinery"}, {"410", "2 $aACM$wnnaa"}});
    // Stays -1 if the record has no 410; the expected text would then hold %F-1 and fail the
    // comparison.
    int pointer = -1;
    for (const ValidatorField& f : ReadRecordFields(*record))
        if (f.Tag == "410") pointer = f.Pointer;
    const Outcome report = Corporate(*record, true);
    ASSERT_EQ(report.Corrections.size(), 1u);
    EXPECT_EQ(report.Corrections[0],
              "%F" + std::to_string(pointer) + " 4102 $wnnaa$aACM (Association for Computing Machinery)");

    // Both switches off: nothing.
    v_->SetAddQualifierTo410ForInitials(false);
    v_->SetDuplicate410ForInitials(false);
    // The same pair of fields produces an error in the first row of the qualifier test, so the
    // silence here comes from the switches.
    auto off = Record({{"110", "2 $aAssociation for Computing Machinery"}, {"410", "2 $aACM"}});
    EXPECT_TRUE(Corporate(*off, true).Errors.empty());
}

}  // namespace
