// Abbreviations and dates in headings: personal-name dates, known abbreviations, 370
// postal codes, numerals in $c and the 300 of an RDA record.

#include "fixups_support.h"

#include "validation/validation_steps.h"

using namespace fixups_test;

namespace {

// Runs the heading abbreviation step by itself on one record, so the errors, corrections, changes
// and modified flag in the Outcome come from this step and not from a full validation. With
// makeNoChange true the step must report and leave the record alone; with false it must edit the
// record.
class HeadingAbbreviations : public FixupTest {
protected:
    Outcome Abbreviations(Utf8MarcRecordClass& record, bool makeNoChange) {
        return Run(record, makeNoChange, [](CertanClassUtf8& v, Utf8MarcRecordClass& r) { TestHeadingAbbreviations(v, r); });
    }
};

const std::string kRda008 = Auth008('z', 'n', 'a');

TEST_F(HeadingAbbreviations, DatesAndAbbreviationsInReportAndChangeMode) {
    // A row is run twice, on two records built from the same data, first in report mode and then
    // in change mode. The empty strings choose the assertions, so a row can expect an error that
    // has no remedy: report filled, correction and after empty.
    struct Case {
        // The tag of the first field decides which fields are compared, so the heading under test
        // must stand first.
        Fields fields;
        // Part of the input under test: $c21st is an error under Auth008() and passes under
        // Auth008('a').
        std::string f008;
        const char* report;      // the one error of report mode, "" for none
        // Holds the old subfield and then the new one, as in %S $dFl. 1900 $dfl. 1900. The postal
        // code rows differ: there 0 and the subfield code stand before the new text alone.
        const char* correction;  // its correction
        const char* after;       // the fields of the tag after change mode ("" when unchanged)
        const char* change;      // the change message
    };
    // Neighbouring rows fix the limits of a rule. $dFl. 1900 is put in lower case for a family
    // name (first indicator 3), but for a person it is an error for want of a hyphen, while b.
    // 1900 and active 1900 need none. In $c, 2nd and 10th pass, but 21st and 1st 1900 do not. CA
    // becomes California when it is the whole 370 subfield, and Calif. when it stands in
    // parentheses after a place.
    const Case cases[] = {
        {{{"100", "1 $aOrwin, Jasper,$d1900-1980."}}, Auth008(), "", "", "", ""},
        {{{"100", "1 $aOrwin, Jasper,$dca. 1900-1980"}}, Auth008(), "", "", "", ""},
        {{{"100", "0 $aJasper,$dd. 500 B. C."}}, Auth008(), "100 Change $d to d. 500 B.C.",
         "%S $dd. 500 B. C. $dd. 500 B.C.", "100 0 $aJasper,$dd. 500 B.C.\n", "100 $d changed from d. 500 B. C."},
        {{{"100", "1 $aOrwin, Jasper,$db. Sep. 5, 1900"}}, Auth008(), "100 Change $d to b. Sept. 5, 1900",
         "%S $db. Sep. 5, 1900 $db. Sept. 5, 1900", "100 1 $aOrwin, Jasper,$db. Sept. 5, 1900\n",
         "100 $d changed from b. Sep. 5, 1900"},
        {{{"100", "3 $aOrwin family$dFl. 1900"}}, Auth008(), "100 Change $d to fl. 1900", "%S $dFl. 1900 $dfl. 1900",
         "100 3 $aOrwin family$dfl. 1900\n", "100 $d changed from Fl. 1900"},
        {{{"100", "1 $aOrwin, Jasper,$dFl. 1900"}}, Auth008(), "100 100 $d (Fl. 1900) contains no hyphen", "", "", ""},
        {{{"100", "3 $aOrwin family$d1900- 1980"}}, Auth008(), "100 100 $d (1900- 1980) has space after hyphen", "", "",
         ""},
        {{{"100", "1 $aOrwin, Jasper,$db. 1900"}}, Auth008(), "", "", "", ""},
        {{{"100", "1 $aOrwin, Jasper,$dactive 1900"}}, Auth008(), "", "", "", ""},
        {{{"100", "1 $aOrwin, Jasper,$dactive"}}, Auth008(), "100 100 $d (active) contains no numeral", "", "", ""},
        {{{"110", "2 $aOrwin Society$cKalif."}}, Auth008(), "110 Unrecognized abbreviation or full stop in 110 $c: Kalif.",
         "", "", ""},
        {{{"110", "2 $aOrwin Society$cSpringfield, Ill., etc."}}, Auth008(), "", "", "", ""},
        {{{"110", "2 $aOrwin Society$cSpringfield, ILL."}}, Auth008(), "110 Change $c to Springfield, Ill.",
         "%S $cSpringfield, ILL. $cSpringfield, Ill.", "110 2 $aOrwin Society$cSpringfield, Ill.\n",
         "110 $c changed from Springfield, ILL."},
        {{{"370", "  $cCA"}}, Auth008(), "370 Change $c to California", "%S 0 cCalifornia", "370   $cCalifornia\n",
         "370 $c changed from CA"},
        {{{"370", "  $eLos Angeles (CA)"}}, Auth008(), "370 Change $e to (Calif.)", "%S 0 eLos Angeles (Calif.)",
         "370   $eLos Angeles (Calif.)\n", "370 $e changed from Los Angeles (CA)"},
        {{{"370", "  $eLos Angeles, Calif"}}, Auth008(), "", "", "", ""},
        {{{"370", "  $fSpringfield (N.Y.)"}}, Auth008(), "", "", "", ""},
        // A tab becomes a blank only in a text whose full stops are examined.
        {{{"370", "  $fSpringfield\t(N.Y.)"}}, Auth008(), "370 Change $f to Springfield (N.Y.)",
         "%S $fSpringfield\t(N.Y.) $fSpringfield (N.Y.)", "370   $fSpringfield (N.Y.)\n",
         "370 $f changed from Springfield\t(N.Y.)"},
        {{{"370", "  $fSpringfield\tIllinois"}}, Auth008(), "", "", "", ""},
        {{{"370", "  $fTulsa (Okla.) and Ruston (La.)"}}, Auth008(),
         "370 Unrecognized abbreviation or full stop in 370 $f: Tulsa (Okla.) and Ruston (La.)", "", "", ""},
        {{{"100", "1 $aOrwin, Jasper,$c2nd"}}, Auth008(), "", "", "", ""},
        {{{"100", "1 $aOrwin, Jasper,$c10th"}}, Auth008(), "", "", "", ""},
        {{{"100", "1 $aOrwin, Jasper,$c21st"}}, Auth008(), "100 100 $c (21st) begins with a numeral; use $d?", "", "", ""},
        {{{"100", "1 $aOrwin, Jasper,$c1st 1900"}}, Auth008(), "100 100 $c (1st 1900) begins with a numeral; use $d?", "",
         "", ""},
        {{{"100", "1 $aOrwin, Jasper,$c21st"}}, Auth008('a'), "", "", "", ""},
        {{{"100", "1 $aOrwin, Jasper,$c1"}}, Auth008(), "100 100 $c (1) begins with a numeral; use $d?", "", "", ""},
    };
    for (const Case& c : cases) {
        const std::string& tag = c.fields.front().first;
        const std::string label = tag + " " + c.fields.front().second;
        auto reported = Record(c.fields, c.f008);
        // Taken before the step runs. It also serves the change mode run below, since both records
        // are built from the same fields and 008.
        const std::string before = FieldLines(*reported, tag);
        const Outcome report = Abbreviations(*reported, true);
        if (std::string(c.report).empty()) {
            EXPECT_TRUE(report.Errors.empty()) << label << "\n" << Listed(report.Errors);
        } else {
            // Ends the test on a wrong count, because the next two lines index element 0.
            // Corrections is read in parallel with Errors, so an error without a remedy needs an
            // empty entry there.
            ASSERT_EQ(report.Errors.size(), 1u) << label << "\n" << Listed(report.Errors);
            EXPECT_EQ(report.Errors[0], c.report) << label;
            EXPECT_EQ(report.Corrections[0], c.correction) << label;
        }
        // Report mode may find errors but must touch neither the field nor the modified flag.
        EXPECT_EQ(FieldLines(*reported, tag), before) << label;
        EXPECT_FALSE(report.Modified) << label;

        auto changed = Record(c.fields, c.f008);
        const Outcome change = Abbreviations(*changed, false);
        // Decided by after, not by report: Kalif. is an error in report mode, yet change mode has
        // no replacement for it and must leave the field and the change list as they were.
        if (std::string(c.after).empty()) {
            EXPECT_EQ(FieldLines(*changed, tag), before) << label;
            EXPECT_TRUE(change.Changes.empty()) << label << "\n" << Listed(change.Changes);
        } else {
            EXPECT_EQ(FieldLines(*changed, tag), c.after) << label;
            EXPECT_TRUE(Has(change.Changes, c.change)) << label << "\n" << Listed(change.Changes);
            EXPECT_TRUE(change.Modified) << label;
            // Once normalized, nothing is left to do.
            EXPECT_TRUE(Abbreviations(*changed, false).Changes.empty()) << label;
        }
    }
}

// These headings also occur in the test above, where the default record accepts them. Here b. 1900
// lacks a hyphen and etc. is unrecognized, while active 1900 still passes, so the result depends
// on the record and not on the heading alone.
TEST_F(HeadingAbbreviations, RdaRecordsAcceptOnlyTheirOwnDateWordsAndNoEtc) {
    struct Case {
        Fields fields;
        const char* report;
    };
    const Case cases[] = {
        {{{"100", "1 $aOrwin, Jasper,$db. 1900"}}, "100 100 $d (b. 1900) contains no hyphen"},
        {{{"100", "1 $aOrwin, Jasper,$dactive 1900"}}, ""},
        {{{"110", "2 $aOrwin Society$cSpringfield, Ill., etc."}},
         "110 Unrecognized abbreviation or full stop in 110 $c: Springfield, Ill., etc."},
    };
    for (const Case& c : cases) {
        Fields fields = c.fields;
        auto record = std::make_unique<Utf8MarcRecordClass>();
        record->SetCharacterSetOut("U");
        // The 040 with $erda marks the record as RDA. The fields of the case are appended last,
        // which keeps the tags in ascending order.
        Fields all = {{"001", "n  00000001"}, {"008", kRda008}, {"040", "  $aXxX$beng$erda$cXxX"}};
        all.insert(all.end(), fields.begin(), fields.end());
        // Leader position 6 is z, the MARC code for authority data.
        record->SetMarcRecordIn(BuildRecord("00000nz  a2200000n  4500", all));
        const Outcome report = Abbreviations(*record, true);
        if (std::string(c.report).empty()) {
            EXPECT_TRUE(report.Errors.empty()) << Listed(report.Errors);
        } else {
            // Comparing the joined list checks text and count together: a second error would add
            // another line and fail.
            EXPECT_EQ(Listed(report.Errors), std::string(c.report) + "\n");
        }
    }
}

// Goes through the validator's main entry point instead of the single step, so other checks may
// add messages of their own. The assertion therefore looks for one exact message and does not ask
// for an empty list.
TEST_F(HeadingAbbreviations, The300OfAnRdaRecordIsTestedThroughTheValidator) {
    struct Case {
        const char* extent;
        bool reported;
    };
    // p. is reported both bare and inside parentheses, whereas min. and sec. pass, so a full stop
    // by itself is not what triggers the message.
    const Case cases[] = {
        {"123 p.", true},
        {"1 score (12 p.)", true},
        {"1 online resource (3 min., 20 sec.)", false},
        {"1 online resource", false},
    };
    for (const Case& c : cases) {
        auto record = std::make_unique<Utf8MarcRecordClass>();
        record->SetCharacterSetOut("U");
        record->SetMarcRecordIn(BuildRecord("00000ncm a2200000 i 4500",
                                            {{"008", "021207s2001    xxu           000 0 eng d"},
                                             {"040", "  $aXxX$beng$erda$cXxX"},
                                             {"245", "10$aA score"},
                                             {"300", std::string("  $a") + c.extent}}));
        // The messages live in a shared store, so those of the previous row are cleared before
        // this record is validated and collected.
        MessageCentral().ResetAll();
        v_->SetMakeNoChange(true);
        v_->ValidateMarcRecordUsingMarcObject(*record);
        const Outcome out = Collect(*v_);
        EXPECT_EQ(Has(out.Errors, std::string("300 Unrecognized abbreviation or full stop in 300 $a: ") + c.extent),
                  c.reported)
            << c.extent << "\n" << Listed(out.Errors);
    }
}

// PlaceAbbreviation answers through its return value and two output strings. Keys are not limited
// to two letters (NSW, U.S.A.), and the short and the full form can be the same, as for AK.
TEST_F(HeadingAbbreviations, PostalCodeTable) {
    struct Case {
        const char* code;
        const char* abbreviation;
        const char* fullName;
    };
    const Case cases[] = {{"CA", "Calif.", "California"},  {"WV", "W. Va.", "West Virginia"}, {"AK", "Alaska", "Alaska"},
                          {"NU", "Nvt.", "Nunavut"},       {"NSW", "N.S.W.", "New South Wales"},
                          {"U.S.A.", "U.S.", "United States"}, {"WA", "Wash.", "Washington"}};
    for (const Case& c : cases) {
        // Start values that no row expects, so a lookup that returned true without writing its
        // results would be noticed.
        std::string abbreviation = "x", fullName = "y";
        ASSERT_TRUE(PlaceAbbreviation(c.code, abbreviation, fullName)) << c.code;
        EXPECT_EQ(abbreviation, c.abbreviation);
        EXPECT_EQ(fullName, c.fullName);
    }
    // A miss must return false and leave both strings untouched. The match is sensitive to case:
    // CA is found, ca is not. An empty code is a plain miss.
    for (const char* miss : {"LA", "NT ", "ca", "NWT", ""}) {
        std::string abbreviation = "x", fullName = "y";
        EXPECT_FALSE(PlaceAbbreviation(miss, abbreviation, fullName)) << miss;
        EXPECT_EQ(abbreviation, "x");
        EXPECT_EQ(fullName, "y");
    }
}

}  // namespace
