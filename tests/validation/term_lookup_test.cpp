/*
 * Runs the term verifier against a local web double and checks its results, its requests and the
 * record it leaves. The base fixture points the service settings at the double and loads a small
 * record; fixtures derived from it enter the verifier at a whole record, one field, one subfield
 * or one label. A lookup returns a detail number, through which tests read flags, headings and
 * identifiers, while the double's log shows how often something was asked for. Verifier and record
 * belong to one test, but settings, pacing and the message centre are shared and are set again
 * before a test begins.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/error.h"
#include "record/model/utf8_marc_record.h"
#include "settings/message_central.h"
#include "settings/pellworth_state.h"
#include "settings/settings_store.h"
#include "validation/verification/verifiable_tags.h"
#include "validation/verification/web_verification.h"
#include "validation_test_support.h"
#include "web/cache/authority_cache.h"
#include "web/fetch/web_fetch.h"
#include "web/web_double_fixture.h"

namespace {

// Checks the string building alone, with no fixture and no request. The search form must come
// first in a maintainer's mind: the label searches counted further down are matched against text
// escaped in exactly this way.
TEST(TermLookupForms, SearchFormAndRequests) {
    struct Case {
        const char* term;
        const char* form;
    };
    // Blanks are reduced before the escaping. In the third row the blanks around the double hyphen
    // go and each hyphen becomes %2D; in the fourth, two blanks give one %20 and the two bytes of
    // the accented letter are escaped separately.
    const Case cases[] = {
        {"Oxford (England)", "Oxford%20%28England%29"},
        {"Cats.", "Cats%2E"},
        {"Mississippi River -- Navigation", "Mississippi%20River%2D%2DNavigation"},
        {"Caf\xC3\xA9  noir", "Caf%C3%A9%20noir"},
        {"a&b=c?d", "a%26b%3Dc%3Fd"},  // nothing of the term can change the query
    };
    for (const Case& c : cases) EXPECT_EQ(WebVerificationClass::SearchFormOfTerm(c.term), c.form) << c.term;
    // The last argument asks for geographic names. With NAF it puts a type limit in front of the
    // label, as the next request shows; with LCSH the request is the same as without it.
    EXPECT_EQ(WebVerificationClass::LabelSearchRequest("NAF", "Paris", false),
              "http://id.loc.gov/search/?q=aLabel:%22Paris%22&q=scheme:http://id.loc.gov/authorities/names");
    EXPECT_EQ(WebVerificationClass::LabelSearchRequest("NAF", "Paris", true),
              "http://id.loc.gov/search/?q=rdftype:Geographic&q=aLabel:%22Paris%22&q=scheme:http://id.loc.gov/"
              "authorities/names");
    EXPECT_EQ(WebVerificationClass::LabelSearchRequest("LCSH", "Paris", true),
              "http://id.loc.gov/search/?q=aLabel:%22Paris%22&q=scheme:http://id.loc.gov/authorities/subjects");
    // An empty request tells the caller that this vocabulary has no label search, so there is
    // nothing to send.
    EXPECT_EQ(WebVerificationClass::LabelSearchRequest("FAST", "Paris", false), "");
}

// Fixture for single lookups. GoogleTest builds a new object for each test, so v_, record_ and the
// two result strings start fresh, while whatever SetUp stores outside the object has to be set
// again each time.
class TermLookup : public WebDoubleTest {
protected:
    // The order matters: the user's configuration is isolated before SaveSettingValue writes to
    // it, and the record is loaded before v_.Reset, which takes it as its argument.
    void SetUp() override {
        WebDoubleTest::SetUp();
        validation_test::IsolateUserConfiguration();
        SetHttpClient(nullptr);
        // A pacing callback that does nothing keeps requests to the local double from being held
        // back. Another test replaces it to raise an error in the middle of a run.
        SetRequestPacing([](const std::string&) {});
        WebFetchSettings settings;
        // One second to connect and three in all, so that a request that gets no answer fails the
        // test soon instead of stalling it.
        settings.connectTimeoutMs = 1000;
        settings.totalTimeoutMs = 3000;
        SetWebFetchSettings(settings);
        PellworthClassCode::SaveSettingValue(kSettingsApplication, kWebServicesSection, "LcLinkedData", Url(""));
        PellworthClassCode::SaveSettingValue(kSettingsApplication, kWebServicesSection, "LcPermalink", Url(""));
        record_.SetCharacterSetOut("U");
        // The 372 names naf although its term is an LCSH heading, which gives the wrong-vocabulary
        // tests a field to work on. Several tests make this 372 the current field, so it has to
        // stay in the record.
        record_.SetMarcRecordIn(validation_test::BuildRecord(
            "00000nz  a2200000n  4500", {{"001", "x"}, {"100", "1 $aSmith, Jane"}, {"500", "1 $aTwain, Mark,$d1835-1910"},
                                          {"372", "  $aLegalism (Chinese philosophy)$2naf"}}));
        v_.Reset(record_);
        WebVerificationAssistant1::WebVerifPropsReset();
        MessageCentral().ResetAll();
    }
    // The pacing callback is dropped because a test may have installed one that captures its own
    // locals by reference; kept, it would outlive them.
    void TearDown() override {
        SetRequestPacing(nullptr);
        WebDoubleTest::TearDown();
    }
    // Counts a text in the double's log. The search moves on by one character, so overlapping
    // matches count too. Counts add up within a test: three searches for the same label are seen
    // as 1, 2 and then 3.
    int Requests(const std::string& text) const {
        const std::string log = Log();
        int count = 0;
        for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) ++count;
        return count;
    }
    // Both outputs are preset to "unset", so a test can tell a string the lookup left alone from
    // one it wrote as empty. The codes are a blank-separated list, tried from left to right. With
    // verifiable at 1 a wrong-vocabulary hit may offer a correction; the default 2 prevents that.
    int Lookup(const std::string& term, const std::string& tag, const std::string& codes, int verifiable = 2) {
        sub2_ = "unset";
        sub0_ = "unset";
        v_.CurrentFieldTag = tag;
        return v_.LookupOneTerm(record_, term, tag, codes, false, sub2_, sub0_, verifiable);
    }
    WebVerificationClass v_;
    Utf8MarcRecordClass record_;
    std::string sub2_, sub0_;
};

// The search hit alone is not enough: the authority record behind it is fetched and its heading
// compared. That is why the detail carries both the display heading and the heading taken from the
// record.
TEST_F(TermLookup, HeadingConfirmedByItsRecordIsFound) {
    const int d = Lookup("Twain, Mark, 1835-1910", "500", "naf");
    // Detail numbers start at 1, so a positive number is what v_.Detail needs.
    ASSERT_GT(d, 0);
    const VerificationDetail& detail = v_.Detail(d);
    EXPECT_EQ(detail.Flags, kVerifiedFound);
    EXPECT_EQ(detail.StandardIdentifier, "n79021164");
    EXPECT_EQ(detail.DisplayHeading, "Twain, Mark, 1835-1910");
    EXPECT_EQ(detail.HeadingType, "PersonalName");
    EXPECT_EQ(detail.RealHeadingFromRecord, "Twain, Mark, 1835-1910");
    EXPECT_EQ(sub2_, "naf");
    // The $0 comes back with its delimiter and code, ready to be added to a field. The literal is
    // split because a hex escape takes in all hex digits that follow, and the 0 would otherwise
    // become part of it.
    EXPECT_EQ(sub0_, "\x1F" "0http://id.loc.gov/authorities/names/n79021164");
    // Found in a 1XX: no $2 is proposed.
    Lookup("Twain, Mark, 1835-1910", "100", "naf");
    EXPECT_EQ(sub2_, "unset");
    EXPECT_EQ(Requests("/authorities/names/n79021164.marcxml.xml"), 1);  // the record once a run
}

TEST_F(TermLookup, NotFoundNeverPasses) {
    // A hit whose record bears another heading is no hit.
    const int mismatch = Lookup("Twain, Mark", "500", "naf");
    // The term lacks the dates that the record's heading carries, so the headings differ. The miss
    // still gets a detail, with no flags and the term itself as its display heading, and neither
    // output string is touched.
    EXPECT_EQ(v_.Detail(mismatch).Flags, 0);
    EXPECT_EQ(v_.Detail(mismatch).DisplayHeading, "Twain, Mark");
    EXPECT_EQ(sub0_, "unset");
    EXPECT_EQ(sub2_, "unset");
    // A failed search, searched again without its full stop, then not found.
    const int missing = Lookup("Nothing at all.", "500", "naf");
    EXPECT_EQ(v_.Detail(missing).Flags, 0);
    // The closing %22 keeps the two counts apart: with the full stop the quoted label ends in
    // %2E%22, without it in all%22.
    EXPECT_EQ(Requests("Nothing%20at%20all%2E%22"), 1);
    EXPECT_EQ(Requests("Nothing%20at%20all%22"), 1);
    // Codes the lookup cannot search leave one miss under no vocabulary.
    const int none = Lookup("Whatever", "372", "fast");
    EXPECT_EQ(v_.Detail(none).Flags, 0);
    // Leads from the detail back to its master and on to the first spelling looked up, whose
    // references list one result for each vocabulary tried. Here that single reference has an
    // empty vocabulary.
    EXPECT_EQ(v_.Master(v_.Detail(none).MasterIndex).RawForms[0].DetailRefs[0].DetailVocabulary, "");
    // A report line is made from the results already stored for the heading, so the lookups must
    // come first. One miss puts one "!" in front, and the heading is shown in capitals.
    v_.AddReportHeading(record_, "Twain, Mark");
    v_.AddReportHeading(record_, "Whatever");
    v_.SetVerificationReportIndex(0);
    EXPECT_EQ(v_.VerificationReportHeading(), "!TWAIN, MARK");
    v_.SetVerificationReportIndex(1);
    EXPECT_EQ(v_.VerificationReportHeading(), "!WHATEVER");
}

// The vocabularies of "naf lcsh" are tried in order, and the hit does not erase the miss before
// it. Both results hang on the same spelling of the term: reference 0 is the NAF miss, reference 1
// the LCSH hit.
TEST_F(TermLookup, SecondVocabularyFindsAfterAMissAndSubdivisionRowsAreSkipped) {
    const int d = Lookup("Legalism (Chinese philosophy)", "372", "naf lcsh");
    EXPECT_EQ(v_.Detail(d).Flags, kVerifiedFound);
    EXPECT_EQ(v_.Detail(d).StandardIdentifier, "sh85075772");
    EXPECT_EQ(sub2_, "lcsh");
    const VerificationMaster& m = v_.Master(v_.Detail(d).MasterIndex);
    ASSERT_EQ(m.RawForms[0].DetailRefs.size(), 2u);
    EXPECT_EQ(v_.Detail(m.RawForms[0].DetailRefs[0].DetailNumber).Flags, 0);  // the NAF miss
    v_.AddReportHeading(record_, "Legalism (Chinese philosophy)");
    v_.SetVerificationReportIndex(0);
    // The single "!" comes from the NAF miss; the LCSH hit adds no mark of its own.
    EXPECT_EQ(v_.VerificationReportHeading(), "!LEGALISM (CHINESE PHILOSOPHY)");
    // The page whose first row is a subdivision: found from its second row.
    const int second = Lookup("Legalism (Chinese philosophy).", "372", "lcsh");
    EXPECT_EQ(v_.Detail(second).Flags, kVerifiedFound);
}

// A hit outside the field's own vocabulary counts as found but wrong. Whether a correction is
// offered depends on the number of verifiable terms, as one $2 cannot be changed for one of
// several terms alone.
TEST_F(TermLookup, WrongVocabularyHitOffersACorrectionOnlyForASingleTerm) {
    ASSERT_TRUE(record_.FldFindFirst("372", ""));
    // This flag works for one lookup: the caller sets it, the lookup clears it, as checked below,
    // and it has to be set again before the next.
    v_.prvbIfFoundForceFoundInWrongFile = true;
    const int d = Lookup("Legalism (Chinese philosophy)", "372", "lcsh", 1);
    EXPECT_EQ(v_.Detail(d).Flags, kVerifiedFound | kVerifiedWrongFile | kVerifiedReported);
    EXPECT_FALSE(v_.prvbIfFoundForceFoundInWrongFile);
    // Written as empty rather than left "unset": a hit in the wrong vocabulary yields no link.
    EXPECT_EQ(sub0_, "");
    MessageCentralClass& m = MessageCentral();
    ASSERT_EQ(m.ErrorMessageCount(), 1);
    // Messages are numbered from 1, unlike report lines, which start at 0. The index must be set
    // before the text is read.
    m.SetErrorMessageIndex(1);
    // The message centre marks a message that carries a correction with "*".
    EXPECT_NE(m.ErrorMessageText().find("372 Change $2 to 'lcsh'?"), std::string::npos) << m.ErrorMessageText();
    EXPECT_EQ(v_.ExposeAllHeadingChangeDetail(record_), "");  // already offered
    v_.prvbIfFoundForceFoundInWrongFile = true;
    const int two = Lookup("Legalism (Chinese philosophy)", "372", "lcsh", 2);
    // With two verifiable terms the hit lacks kVerifiedReported and adds no message.
    // ExposeAllHeadingChangeDetail then lists it, whereas the reported hit above gave an empty
    // text.
    EXPECT_EQ(v_.Detail(two).Flags, kVerifiedFound | kVerifiedWrongFile);
    EXPECT_EQ(m.ErrorMessageCount(), 1);
    EXPECT_EQ(v_.ExposeAllHeadingChangeDetail(record_), "372 Legalism (Chinese philosophy) $2 lcsh");
}

}  // namespace

namespace {

// Fixture for runs over a whole record. A test loads the record and the switches with LoadRun,
// calls SecondaryRdaVerification, and then reads the outcome through After and Report.
class VerificationRun : public TermLookup {
protected:
    // The fields cover different outcomes: a 372 without $2 and with a closing full stop, a 500
    // that can be found, and one that cannot because its dates are missing. The 667 is absent from
    // the fields expected after the run.
    void LoadRun() {
        record_.SetMarcRecordIn(validation_test::BuildRecord(
            "00000nz  a2200000n  4500",
            {{"001", "x"}, {"100", "1 $aSmith, Jane"}, {"372", "  $aLegalism (Chinese philosophy)."},
             {"500", "1 $aTwain, Mark,$d1835-1910"}, {"500", "1 $aTwain, Mark"}, {"667", "  $aURIs added."}}));
        v_.SetVerificationTags(WebVerificationAssistant1::VerifiableTags().gblsWebVerificationTags);
        v_.SetVerificationAddSubfield0("TFFTFTFFFF");
    }
    // Reads the fields back from the serialized record, so a test compares what would be written
    // out, in its final order. The leader is a required output and is dropped.
    validation_test::Fields After() {
        std::string leader;
        return validation_test::FieldsOfIso(record_.MarcRecordOut(), leader);
    }
    // Reading a line means moving the verifier's report index, so afterwards the index stands on
    // the last line.
    std::vector<std::string> Report() {
        std::vector<std::string> lines;
        for (int i = 0; i < v_.VerificationReportCount(); ++i) {
            v_.SetVerificationReportIndex(i);
            lines.push_back(v_.VerificationReportHeading());
        }
        return lines;
    }
};

TEST_F(VerificationRun, FoundHeadingsGetTheirLinksAndASecondRunChangesNothing) {
    LoadRun();
    // The return value says whether the record was changed: true here, and false for the second
    // run over the finished record.
    EXPECT_TRUE(v_.SecondaryRdaVerification(record_));
    // The 372 without $2 is re-formed from what was found (the form found replaces the
    // subfield's spelling, and the new field is added where the record files it); the
    // found 500 is completed in place.
    const validation_test::Fields expected = {
        {"001", "x"},
        {"100", "1 $aSmith, Jane"},
        {"500", "1 $aTwain, Mark,$d1835-1910$0http://id.loc.gov/authorities/names/n79021164"},
        {"500", "1 $aTwain, Mark"},
        {"372", "  $aLegalism (Chinese philosophy)$2lcsh$0http://id.loc.gov/authorities/subjects/sh85075772"},
    };
    EXPECT_EQ(After(), expected);
    // The unfound 500 was tried in five forms and vocabularies, each leaving a mark.
    EXPECT_EQ(Report(), (std::vector<std::string>{"Legalism (Chinese philosophy)", "Twain, Mark, 1835-1910",
                                                  "!!!!!TWAIN MARK"}));
    MessageCentralClass& m = MessageCentral();
    // Found under a form without the full stop, the 372 term takes over the spelling of the
    // heading, and the change is recorded with the old text.
    ASSERT_GE(m.ChangeMessageCount(), 1);
    m.SetChangeMessageIndex(1);
    EXPECT_NE(m.ChangeMessageText().find("372 $a changed from Legalism (Chinese philosophy)."), std::string::npos);
    // The lookups of the run share one fetch of each of these two authority records, though a
    // heading can be tried in several forms.
    EXPECT_EQ(Requests("/authorities/subjects/sh85075772.marcxml.xml"), 1);
    EXPECT_EQ(Requests("/authorities/names/n79021164.marcxml.xml"), 1);
    // The second run must give the same bytes. A link added twice, or a field moved again, would
    // show up here.
    const std::string first = record_.MarcRecordOut();
    EXPECT_FALSE(v_.SecondaryRdaVerification(record_));
    EXPECT_EQ(record_.MarcRecordOut(), first);
}

TEST_F(VerificationRun, OnlyNotFoundReportAndUnknownVocabulary) {
    LoadRun();
    // FldAdd is given real delimiters. These literals are split too, since both "a" and "2" are
    // hex digits and would be drawn into the escape.
    record_.FldAdd("374", "  ", "\x1F" "aJazz musicians\x1F" "2bogus");
    // This filter leaves one of the three headings that a full report of the same record holds.
    // The list gives it without the "!" marks that VerificationReportHeading puts in front.
    v_.SetVerificationReportIncludeOnlyNotFound(true);
    v_.SecondaryRdaVerification(record_);
    ASSERT_EQ(v_.VerificationReportCount(), 1);
    EXPECT_EQ(v_.VerificationReportList()[0], "TWAIN MARK");
    // A field whose $2 names an unknown vocabulary is not reported as a heading that was missed.
    // It goes to a separate text, with tag, subfields and vocabulary.
    EXPECT_EQ(v_.FieldsNotVerified(), "374 $a Jazz musicians $2 bogus");
}

// A run is all or nothing. If it stops half way, changes made for earlier headings must not remain
// in the record.
TEST_F(VerificationRun, AnErrorLeavesTheRecordAsItWasAndIsReported) {
    LoadRun();
    const std::string before = record_.MarcRecordOut();
    int requests = 0;
    // The callback is invoked for each request, which makes it a place to break a run from within.
    // Three requests go through and the fourth raises the error, so some work has already been
    // done by then.
    SetRequestPacing([&](const std::string&) {
        if (++requests == 4) RaiseError(5, "test", "connection lost");
    });
    // The error is caught inside the run: the caller sees false and finds the cause in the message
    // centre.
    EXPECT_FALSE(v_.SecondaryRdaVerification(record_));
    EXPECT_EQ(record_.MarcRecordOut(), before);
    MessageCentralClass& m = MessageCentral();
    ASSERT_GE(m.ErrorMessageCount(), 1);
    // Message numbers start at 1, so the count is also the number of the last message, where the
    // error is looked for.
    m.SetErrorMessageIndex(m.ErrorMessageCount());
    EXPECT_NE(m.ErrorMessageText().find("connection lost"), std::string::npos);
}

}  // namespace

namespace {

TEST_F(TermLookup, SingleTermKeepsTheLastRunsReport) {
    // Stands for a report line of an earlier run. Looking up one term must neither clear it nor
    // add to it.
    v_.AddReportHeading(record_, "From the last run");
    std::string stem, sub2, display, sub0;
    Utf8MarcRecordClass scratch;
    scratch.SetCharacterSetOut("U");
    EXPECT_EQ(v_.VerifySingleTerm("lcsh", "130", "Legalism (Chinese philosophy)", stem, scratch, sub2, display, sub0),
              kVerifiedFound);
    // The stem is written on a hit and left alone on a miss, which is why it is set to "none"
    // before the second call.
    EXPECT_EQ(stem, "10");
    EXPECT_EQ(sub2, "lcsh");
    EXPECT_EQ(display, "Legalism (Chinese philosophy)");
    ASSERT_EQ(v_.VerificationReportCount(), 1);
    EXPECT_EQ(v_.VerificationReportList()[0], "From the last run");
    stem = "none";
    EXPECT_EQ(v_.VerifySingleTerm("naf", "130", "Twain, Mark", stem, scratch, sub2, display, sub0), 0);
    EXPECT_EQ(stem, "none");
}

}  // namespace

namespace {

// Runs the same record twice, first without and then with the switch that lets other vocabularies
// be tried after the field's own has failed. In neither case may the record change.
TEST_F(VerificationRun, OwnVocabularyFailsAndTheOthersAreTriedWhenSwitchedOn) {
    for (bool continueOn : {false, true}) {
        record_.SetMarcRecordIn(validation_test::BuildRecord(
            "00000nz  a2200000n  4500", {{"001", "x"}, {"372", "  $aLegalism (Chinese philosophy)$2naf"}}));
        v_.SetVerificationTags(WebVerificationAssistant1::VerifiableTags().gblsWebVerificationTags);
        v_.SetVerificationAddSubfield0("TFFTFTFFFF");
        v_.SetVerificationNotFoundContinue(continueOn);
        MessageCentral().ResetAll();
        const std::string before = record_.MarcRecordOut();
        // Not found in its own vocabulary, the field would be made again as it stands: it
        // stays, and the run changes nothing.
        EXPECT_FALSE(v_.SecondaryRdaVerification(record_));
        EXPECT_EQ(record_.MarcRecordOut(), before);  // a wrong-vocabulary hit adds no link
        v_.SetVerificationReportIndex(0);
        // With the switch off the line shows misses alone and the heading without punctuation.
        // With it on, the "*" stands among the misses for the hit in another vocabulary, and that
        // hit is also what brings the one error message.
        EXPECT_EQ(v_.VerificationReportHeading(),
                  continueOn ? "!!*!LEGALISM (CHINESE PHILOSOPHY)" : "!!!LEGALISM CHINESE PHILOSOPHY");
        EXPECT_EQ(MessageCentral().ErrorMessageCount(), continueOn ? 1 : 0);
    }
    v_.SetVerificationNotFoundContinue(false);
}

}  // namespace

namespace {

// Fixture for runs that need particular fields or a place table of their own. Load also clears the
// message centre, so a test can load several records in turn and read the messages of the latest.
class FieldWays : public VerificationRun {
protected:
    void Load(const validation_test::Fields& fields) {
        record_.SetMarcRecordIn(validation_test::BuildRecord("00000nz  a2200000n  4500", fields));
        v_.SetVerificationTags(WebVerificationAssistant1::VerifiableTags().gblsWebVerificationTags);
        v_.SetVerificationAddSubfield0("TFFTFTFFFF");
        MessageCentral().ResetAll();
    }
    // A configuration folder whose place table holds these lines.
    void PlaceTable(const std::string& lines) {
        const auto folder = validation_test::NewTempFolder("places");
        // The stream is a temporary that closes at the end of the statement, so the table is
        // complete on disk before the verifier learns of the folder. The folder is passed with a
        // closing slash.
        std::ofstream(folder / "gacs.2.cfg") << "# test places\n[PlacesAndLCCNs]\n" << lines;
        v_.SetConfigurationFilePath(folder.string() + "/");
    }
};

TEST_F(FieldWays, PlaceTableSettlesA370WithoutAnyLookup) {
    // A key is the place in capitals with "_" between its words, followed by the vocabulary:
    // "Springfield, Ill." is looked for as SPRINGFIELD_ILL_LCSH. The value holds heading, tag and
    // identifier, separated by "//", and an &amp; in the heading becomes a plain ampersand.
    PlaceTable("ILLINOIS_NAF=Illinois//151//n79086791\n"
               "SPRINGFIELD_ILL_LCSH=Springfield (Ill.)//151//sh00000001\n"
               "ATLANTIS_AND_LEMURIA_LCSH=Atlantis &amp; Lemuria//151//sh00000002\n");
    // The fields differ in what they already have. The first names its vocabulary and gains links;
    // the second has none and takes lcsh from the matching key; the third has a $0 already, so its
    // heading is corrected but the link stays.
    Load({{"001", "x"}, {"370", "  $cIllinois$2naf"}, {"370", "  $aSpringfield, Ill."}, {"370", "  $aAtlantis and Lemuria$2lcsh$0http://example.org/x"}});
    EXPECT_TRUE(v_.SecondaryRdaVerification(record_));
    const validation_test::Fields expected = {
        {"001", "x"},
        {"370", "  $cIllinois$2naf$0http://id.loc.gov/authorities/names/n79086791$1https://id.loc.gov/rwo/agents/n79086791"},
        {"370", "  $aSpringfield (Ill.)$2lcsh$0https://id.loc.gov/authorities/subjects/sh00000001"},
        {"370", "  $aAtlantis & Lemuria$2lcsh$0http://example.org/x"},
    };
    EXPECT_EQ(After(), expected);
    // The table answers before any search, so none may appear in the log.
    EXPECT_EQ(Requests("/search/"), 0);
}

TEST_F(FieldWays, ConferencePlacesAreLookedUpAsGeographicNamesAndLeftForReforming) {
    Load({{"001", "x"}, {"111", "2 $aConference on Rivers$cSpringfield, Ill.;$cKyoto, Japan$cParis (France).$d2001"}});
    v_.SecondaryRdaVerification(record_);
    // A place is searched in its qualified form. "Springfield, Ill.;" loses the semicolon and the
    // comma turns into parentheses, giving "Springfield (Ill.)"; "Paris (France)." merely loses
    // its full stop.
    EXPECT_EQ(Requests("q=aLabel:%22Springfield%20%28Ill%2E%29%22"), 1);
    EXPECT_EQ(Requests("q=aLabel:%22Kyoto%20%28Japan%29%22"), 1);
    EXPECT_EQ(Requests("q=aLabel:%22Paris%20%28France%29%22"), 1);
    // This number is a count: the three places stand at indexes 0 to 2. The stored texts keep
    // their punctuation, as opposed to the forms searched, so the field can be put together again
    // unchanged.
    ASSERT_EQ(v_.prvlRdaExtensionSubfieldsLast(), 3);
    EXPECT_EQ(v_.prvaRdaExtensionSubfields[0].SubfieldText, "Springfield, Ill.;");
    EXPECT_EQ(v_.prvaRdaExtensionSubfields[0].SubfieldCode, "c");
    // Re-formed from its places, the 111 keeps every subfield it had.
    EXPECT_EQ(After()[1].second, "2 $aConference on Rivers$cSpringfield, Ill.;$cKyoto, Japan$cParis (France).$d2001");
}

// Two fields that leave the record alone for different reasons. The 400 is looked up, not found
// and accepted as a variant; the 510 has a subdivision in $x and is not looked up at all.
TEST_F(FieldWays, UnfoundVariantIsAcceptableRelatedHeadingWithSubdivisionsIsLeftAlone) {
    Load({{"001", "x"}, {"400", "1 $aNovakova, M."}, {"510", "2 $aAtlantis.$bArmy$xHistory"}});
    EXPECT_FALSE(v_.SecondaryRdaVerification(record_));
    ASSERT_EQ(v_.VerificationReportCount(), 1);
    EXPECT_EQ(v_.VerificationReportList()[0], "NOVAKOVA M");
    EXPECT_EQ(Requests("Atlantis"), 0);
    // The last form tried is the variant's result: not found, but acceptable.
    EXPECT_EQ(v_.Detail(v_.VerificationResultDetailCount()).Flags, kVerifiedAcceptable);
    EXPECT_EQ(v_.Detail(v_.VerificationResultDetailCount()).ReportHeading, "NOVAKOVA M");
}

TEST_F(FieldWays, CombinedSubfieldsTravelWithTheirTermAndAStrayOneForbidsSplitting) {
    // In this order $b belongs to the $a before it and $n to the $m. Each pair is stored as one
    // entry with the delimiter inside, so a split carries the codes along with their terms.
    Load({{"001", "x"}, {"385", "  $aAdults$bxa$mAge group$nagg"}});
    v_.SecondaryRdaVerification(record_);
    ASSERT_EQ(v_.prvlRdaExtensionSubfieldsLast(), 2);
    EXPECT_EQ(v_.prvaRdaExtensionSubfields[0].SubfieldText, "Adults\x1F" "bxa");
    EXPECT_EQ(v_.prvaRdaExtensionSubfields[1].SubfieldText, "Age group\x1F" "nagg");
    // Re-formed without losing the combined subfields.
    EXPECT_EQ(After().size(), 3u);
    // Now $b follows $m, which it does not belong to. Splitting could attach it to the wrong term,
    // so the field stays whole and the record keeps its bytes.
    Load({{"001", "x"}, {"385", "  $aAdults$mAge group$bxa"}});
    const std::string before = record_.MarcRecordOut();
    v_.SecondaryRdaVerification(record_);
    EXPECT_EQ(record_.MarcRecordOut(), before);  // nothing re-formed once splitting is forbidden
}

}  // namespace

namespace {

// The requests one subfield text makes, by the label searched and its scheme.
class OneSubfield : public TermLookup {
protected:
    // Enters the verifier at one $a of the given tag. The three output strings are dropped, as
    // these tests judge by the return value, the requests and the record. The last parameter
    // switches on the rewriting of places.
    bool Verify(const std::string& text, const std::string& tag, const std::string& codes, bool forbidBreakup = false,
                bool placeReconstruction = false) {
        const WebVerificationAssistant1::VerificationMethodEntry method{0, "x", placeReconstruction};
        std::string r2, r0, rText;
        return v_.New_SecondaryRdaVerification_OneField_OneSubfield(method, record_, tag, "a", text, codes, r2, r0,
                                                                    rText, forbidBreakup, false, false);
    }
    // Matches the whole quoted label together with its scheme. Without the closing quote, a count
    // for "Agriculture" would also take in "Agriculture--Economic aspects".
    int Searched(const std::string& label, const std::string& scheme) const {
        return Requests("aLabel:%22" + WebVerificationClass::SearchFormOfTerm(label) + "%22&q=scheme:http://id.loc.gov/authorities/" +
                        scheme);
    }
};

TEST_F(OneSubfield, SubjectStringsAreLookedUpPieceByPiece) {
    // Blanks around the double hyphen and the doubled blank are gone from the label searched. The
    // whole string is asked for first, then "Agriculture" and "Economic aspects" on their own.
    EXPECT_FALSE(Verify("Agriculture -- Economic  aspects", "650", "lcsh"));
    EXPECT_EQ(Searched("Agriculture--Economic aspects", "subjects"), 1);  // whole, first and then reused
    EXPECT_EQ(Searched("Agriculture", "subjects"), 1);
    EXPECT_EQ(Searched("Agriculture", "names"), 1);
    EXPECT_EQ(Searched("Economic aspects", "subjects"), 1);
    EXPECT_EQ(Requests("%28"), 0);  // no reconstruction without a piece two back
}

// Three pieces give more combinations than two. Searched are the first two together, the middle
// one alone, the last two together, the last one as a qualified place, and the whole string.
TEST_F(OneSubfield, MiddleAndLastPiecesGetReconstructionsAndSubdivisionStrings) {
    Verify("Art--Maine--Portland", "650", "lcsh");
    EXPECT_EQ(Searched("Art--Maine", "subjects"), 1);
    EXPECT_EQ(Searched("Maine", "subjects"), 1);
    EXPECT_EQ(Searched("Maine--Portland", "subjects"), 1);
    // The pattern stops at the opening parenthesis, so it counts qualified forms of the last piece
    // whatever the qualifier is.
    EXPECT_GE(Requests("aLabel:%22Portland%20%28"), 2);  // the place qualified, NAF then LCSH
    EXPECT_EQ(Searched("Art--Maine--Portland", "subjects"), 1);
}

TEST_F(OneSubfield, OnePieceIsNeverSplit) {
    // The closing true forbids the break-up, so the first piece is not searched by itself, though
    // the same kind of string was taken apart in the test above.
    Verify("Agriculture--Economic aspects", "650", "lcsh", true);
    // Whole, plain form the same, then as the whole string and as the last piece: one
    // request, the later lookups reuse it.
    EXPECT_EQ(Searched("Agriculture--Economic aspects", "subjects"), 1);
    EXPECT_GE(v_.VerificationResultDetailCount(), 1);
    EXPECT_EQ(Searched("Agriculture", "subjects"), 0);
}

TEST_F(OneSubfield, FurtherFormsOfATextNotFound) {
    // The apostrophe moves over one letter, so "Martha's" becomes "Marthas'". The form is looked
    // for in the subjects although the call names naf alone: further forms are not bound to the
    // vocabulary given.
    Verify("Martha's Vineyard", "372", "naf");
    EXPECT_EQ(Searched("Marthas' Vineyard", "subjects"), 1);
    // In a hyphenated text the word after the hyphenated part gets a capital: "Armed forces"
    // becomes "Armed Forces".
    Verify("Atlantis-Armed forces", "372", "naf");
    EXPECT_EQ(Searched("Atlantis-Armed Forces", "subjects"), 1);
    Verify("'Quoted", "372", "naf");
    EXPECT_EQ(Requests("Quoted"), 1);  // a leading apostrophe is no swap
    // A place written the citation's way, and an abbreviation spelled out.
    Verify("Paris, France", "370", "naf", false, true);
    EXPECT_GE(Requests("aLabel:%22Paris%20%28France%29%22"), 2);
    EXPECT_EQ(Searched("Paris. France", "names"), 1);
    EXPECT_EQ(Requests("aLabel:%22Paris%22"), 1);
    Verify("ALA", "370", "lcsh", false, true);
    EXPECT_EQ(Searched("Alabama", "subjects"), 1);
    // Attribute fields get no comma-to-period form.
    Verify("Cats, Dogs", "385", "lcsh");
    EXPECT_EQ(Requests("Cats%2E"), 0);
}

TEST_F(OneSubfield, FoundFormReplacesTheSubfieldOnlyWhenNormalizationAloneTellsThemApart) {
    // Field and subfield are made current in this order, because SetSfdText and SfdText work on
    // the current subfield. The text set has two blanks where the heading has one, a difference
    // that normalization removes.
    ASSERT_TRUE(record_.FldFindFirst("372", ""));
    ASSERT_TRUE(record_.SfdFindFirst("a", ""));
    record_.SetSfdText("Legalism  (Chinese philosophy)");
    EXPECT_TRUE(Verify(record_.SfdText(), "372", "lcsh"));
    EXPECT_EQ(record_.SfdText(), "Legalism (Chinese philosophy)");
    // One replacement, one message: the old spelling stays on record there after the subfield has
    // been overwritten.
    ASSERT_EQ(MessageCentral().ChangeMessageCount(), 1);
    MessageCentral().SetChangeMessageIndex(1);
    EXPECT_NE(MessageCentral().ChangeMessageText().find("372 $a changed from Legalism  (Chinese philosophy)"),
              std::string::npos);
    // Not found: never accepted, although the text is the subfield's own.
    record_.SetSfdText("Nothing at all");
    EXPECT_FALSE(Verify("Nothing at all", "372", "lcsh"));
    EXPECT_FALSE(Verify("Nothing at all", "372", ""));
}

}  // namespace

namespace {

// A stored result is reused when term and tag agree. The request counts show whether the service
// was asked again, the returned detail number whether the same result came back.
TEST_F(TermLookup, EarlierResultsOfTheRunAreReusedUnderTheSameTag) {
    const std::string twain = "aLabel:%22Twain%2C%20Mark%2C%201835%2D1910%22";
    const int first = Lookup("Twain, Mark, 1835-1910", "500", "naf");
    // The number is that of the first lookup, since its NAF hit also serves the longer list. The
    // $0 is filled in again on reuse; Lookup had set it back to "unset".
    EXPECT_EQ(Lookup("Twain, Mark, 1835-1910", "500", "naf lcsh"), first);
    EXPECT_EQ(sub0_, "\x1F" "0http://id.loc.gov/authorities/names/n79021164");
    EXPECT_EQ(Requests(twain), 1);
    // Asked not to reuse, under another tag, or with another spelling: looked up again.
    v_.CurrentFieldTag = "500";
    std::string r2, r0;
    // The closing true forbids reuse, so the same term under the same tag is searched a second
    // time and gets a new detail.
    EXPECT_NE(v_.LookupOneTerm(record_, "Twain, Mark, 1835-1910", "500", "naf", false, r2, r0, 2, true), first);
    EXPECT_EQ(Requests(twain), 2);
    EXPECT_NE(Lookup("Twain, Mark, 1835-1910", "400", "naf"), first);
    EXPECT_EQ(Requests(twain), 3);
    // A miss is not asked again: the vocabulary is taken out of the list.
    const int miss = Lookup("Nowhere at all", "372", "naf");
    const int requests = Requests("Nowhere");
    // A miss is remembered as well: same number, no new request. When lcsh joins the list below,
    // that vocabulary alone is searched, leaving one request for each scheme.
    EXPECT_EQ(Lookup("Nowhere at all", "372", "naf"), miss);
    EXPECT_EQ(Requests("Nowhere"), requests);
    Lookup("Nowhere at all", "372", "naf lcsh");
    EXPECT_EQ(Requests("Nowhere%20at%20all%22&q=scheme:http://id.loc.gov/authorities/names"), 1);
    EXPECT_EQ(Requests("Nowhere%20at%20all%22&q=scheme:http://id.loc.gov/authorities/subjects"), 1);
}

// A term in the table counts as found without a search, even where its spelling differs from the
// heading in capitals.
TEST_F(TermLookup, ReplacementTableAnswersWithoutARequest) {
    const auto folder = validation_test::NewTempFolder("replacements");
    // The key is the term in capitals, without punctuation and with "_" for blanks, so "Atlantis
    // (lost city)" gives ATLANTIS_LOST_CITY. Tabs divide the value: the heading is the first part
    // and the identifier the third.
    std::ofstream(folder / "VerificationReplacements.cfg")
        << "# test\n[Replacements]\nATLANTIS_LOST_CITY=Atlantis (Lost city)\tx\tsh00000003\nLEMURIA=Lemuria\n";
    v_.SetConfigurationFilePath(folder.string() + "/");
    // The added "!" proves that the heading passed through the expander. The expander is set
    // outside the fixture's objects, so the test has to take it out again at its end.
    SetReplacementHeadingExpander([](const std::string& text) { return text + "!"; });
    const int d = Lookup("Atlantis (lost city)", "372", "lcsh naf");
    EXPECT_EQ(v_.Detail(d).Flags, kVerifiedFound);
    EXPECT_EQ(v_.Detail(d).DisplayHeading, "Atlantis (Lost city)!");
    EXPECT_EQ(v_.Detail(d).StandardIdentifier, "sh00000003");
    // Of the codes "lcsh naf" the first becomes the $2.
    EXPECT_EQ(sub2_, "lcsh");
    const int plain = Lookup("Lemuria", "100", "naf");
    // This row holds a heading and nothing more. It still counts as found, with an empty
    // identifier.
    EXPECT_EQ(v_.Detail(plain).StandardIdentifier, "");
    EXPECT_EQ(sub2_, "unset");  // a 1XX takes no $2
    EXPECT_EQ(Requests("/search/"), 0);
    SetReplacementHeadingExpander(nullptr);
}

// Damaged rows of the replacement table are named with the file and their lines, once for
// the file as it stands; the rows after them still answer.
TEST_F(TermLookup, DamagedReplacementRowsAreNamedAndTheOthersAnswer) {
    const auto folder = validation_test::NewTempFolder("replacements-damaged");
    const auto file = folder / "VerificationReplacements.cfg";
    std::ofstream(file) << "# test\n[Replacements]\nATLANTIS LOST CITY=Atlantis (Lost city)\tx\tsh00000003\n"
                           "MU=\tx\tsh00000004\na row without its equals sign\nLEMURIA=Lemuria\n";
    v_.SetConfigurationFilePath(folder.string() + "/");
    // Notices are shared between tests, so those of earlier ones are removed before the first
    // lookup reads the table.
    Certan().ClearNotices();
    const int plain = Lookup("Lemuria", "100", "naf");
    EXPECT_EQ(v_.Detail(plain).Flags, kVerifiedFound);
    // A second lookup gives the file another chance to be reported. The list compared below holds
    // one notice, so it was not.
    Lookup("Lemuria", "110", "naf");
    // The row without a heading replaces nothing: its LCCN is not taken for the term.
    const int mu = Lookup("Mu", "372", "lcsh");
    EXPECT_NE(v_.Detail(mu).StandardIdentifier, "sh00000004");
    std::vector<std::string> told;
    for (const ValidatorNotice& n : Certan().Notices())
        if (n.Title == "Reading the configuration") told.push_back(n.Text);
    EXPECT_EQ(told, std::vector<std::string>{
                        "The configuration file " + file.string() +
                        " has 3 rows that cannot be read; they were skipped: line 3: the key holds a blank (a key "
                        "writes each blank as \"_\"); line 4: the row gives no heading; line 5: the row is not "
                        "KEY=VALUE."});
    Certan().ClearNotices();
}

}  // namespace

namespace {

// Fixture for the resolver step alone, which asks for a label directly instead of searching. Label
// does not set CurrentFieldTag as Lookup does, so the tests set it themselves.
class LabelLookup : public TermLookup {
protected:
    bool Label(const std::string& term, const std::string& code, int& detail, std::string& mismatch) {
        sub0_ = "unset";
        sub2_ = "unset";
        return v_.SecondaryRdaVerification_OneField_OneSubfield_OnePiece_LcLabel(
            detail, term, code, record_, Key(term), mismatch, "372", sub0_, false, 0, sub2_);
    }
    // The normalized term with which the heading of the fetched record is compared. "Legalism"
    // becomes LEGALISM, as the mismatch text shows.
    std::string Key(const std::string& term) { return TrimBlanks(record_.NormString(term, true, "V")); }
};

TEST_F(LabelLookup, ResolverPageGivesTheAuthorityAndItsRecordConfirmsIt) {
    v_.CurrentFieldTag = "372";
    int detail = 0;
    std::string mismatch;
    ASSERT_TRUE(Label("Legalism (Chinese philosophy)", "LCSH", detail, mismatch));
    const VerificationDetail& d = v_.Detail(detail);
    EXPECT_EQ(d.Flags, kVerifiedFound);
    EXPECT_EQ(d.StandardIdentifier, "sh85075772");  // from the second division
    EXPECT_EQ(d.HeadingType, "Topic");
    EXPECT_EQ(d.DisplayHeading, "Legalism (Chinese philosophy)");
    EXPECT_EQ(sub2_, "lcsh");
    EXPECT_NE(sub0_.find("/authorities/subjects/sh85075772"), std::string::npos);
    // The record is fetched once and then served from the cache.
    ASSERT_TRUE(Label("Legalism (Chinese philosophy)", "LCSH", detail, mismatch));
    EXPECT_EQ(Requests("/authorities/subjects/sh85075772.marcxml.xml"), 1);
    // A label whose record bears another heading is no hit: with one verifiable subfield
    // the record's heading is offered.
    ASSERT_TRUE(record_.FldFindFirst("372", ""));
    // One matching field part allows the correction to be offered, and the current subfield code
    // supplies the "$a" in its message.
    v_.FieldMatchCount = 1;
    v_.CurrentSubfieldCode = "a";
    const int before = v_.VerificationResultDetailCount();
    EXPECT_FALSE(Label("Legalism", "LCSH", detail, mismatch));
    // Unlike a miss in a search, a label whose record does not match leaves no detail behind. The
    // reason is handed back in the mismatch text: the record's heading, then the key it was
    // compared with.
    EXPECT_EQ(v_.VerificationResultDetailCount(), before);
    EXPECT_EQ(mismatch, "heading doesn't match: >Legalism (Chinese philosophy)<:LEGALISM");
    ASSERT_EQ(MessageCentral().ErrorMessageCount(), 1);
    MessageCentral().SetErrorMessageIndex(1);
    EXPECT_NE(MessageCentral().ErrorMessageText().find("372 Change $a to 'Legalism (Chinese philosophy)'?"),
              std::string::npos);
    // Unknown labels and codes the resolver has no path for.
    EXPECT_FALSE(Label("Nothing at all", "LCSH", detail, mismatch));
    EXPECT_FALSE(Label("Legalism (Chinese philosophy)", "MESH", detail, mismatch));
}

TEST_F(LabelLookup, ContentTypeIdentifierAndWrongVocabulary) {
    v_.CurrentFieldTag = "336";
    int detail = 0;
    std::string mismatch;
    ASSERT_TRUE(Label("text", "RDACONTENT", detail, mismatch));
    EXPECT_EQ(v_.Detail(detail).StandardIdentifier, "txt");
    // A content type is linked under the vocabulary path with its short code, not under the
    // authority files.
    EXPECT_EQ(sub0_, "\x1F" "0http://id.loc.gov/vocabulary/contentTypes/txt");
    // Found while the field's own vocabulary had failed: a hit in the wrong vocabulary.
    ASSERT_TRUE(record_.FldFindFirst("372", ""));
    v_.prvbIfFoundForceFoundInWrongFile = true;
    // Two matching terms rule out a correction, so kVerifiedReported is missing from the flags
    // below. The link is emptied and the one-time flag is cleared, just as in a search.
    v_.FieldMatchCount = 2;
    ASSERT_TRUE(Label("Legalism (Chinese philosophy)", "LCSH", detail, mismatch));
    EXPECT_EQ(v_.Detail(detail).Flags, kVerifiedFound | kVerifiedWrongFile);
    EXPECT_EQ(sub0_, "");
    EXPECT_FALSE(v_.prvbIfFoundForceFoundInWrongFile);
}

}  // namespace

namespace {

TEST_F(TermLookup, MeshDescriptorsFromTheMeshServiceOnly) {
    // The prefix lies in state shared by the whole program. It is pointed at the double here and
    // cleared at the end.
    PellworthState().MeshSearchingPrefix = Url("");
    const int d = Lookup("Atlantean Fever", "372", "mesh");
    EXPECT_EQ(v_.Detail(d).Flags, kVerifiedFound);
    EXPECT_EQ(v_.Detail(d).DisplayHeading, "Atlantean Fever");
    EXPECT_EQ(v_.Detail(d).StandardIdentifier, "D999001");
    EXPECT_EQ(sub0_, "\x1F" "0http://id.nlm.nih.gov/mesh/D999001");
    EXPECT_EQ(sub2_, "mesh");
    // The descriptor's own record is fetched as well, once, after the query has named it.
    EXPECT_EQ(Requests("/mesh/D999001.marc"), 1);
    // A binding on another host is not followed.
    const int other = Lookup("Lemurian Pox", "372", "mesh");
    EXPECT_EQ(v_.Detail(other).Flags, 0);
    EXPECT_EQ(Requests("D999002"), 0);
    // Nothing of the term leaves its literal.
    Lookup("Say \"hi\" } SELECT", "372", "mesh");
    // A quotation mark in the term is written as backslash and quote and then percent-escaped,
    // giving %5C%22. The brace and SELECT therefore remain part of the text searched.
    EXPECT_EQ(Requests("%5C%22hi%5C%22"), 1);
    // A double hyphen and a slash both divide a descriptor from its qualifier. The query then asks
    // for the pair, with the qualifier as a literal of its own.
    EXPECT_NE(WebVerificationClass::MeshQueryRequest("Tuberculosis--diagnosis").find("AllowedDescriptorQualifierPair"),
              std::string::npos);
    EXPECT_NE(WebVerificationClass::MeshQueryRequest("Tuberculosis/diagnosis").find("%22diagnosis%22"),
              std::string::npos);
    PellworthState().MeshSearchingPrefix.clear();
}

}  // namespace

namespace {

// The real authority records of the web fixtures, verified against the double.
TEST_F(VerificationRun, RealRecordsVerifyCleanlyAndASecondRunChangesNothing) {
    const char* files[] = {"n79021164", "n82011242", "n78095332", "no2006000014", "sh85075772", "sh85082617",
                           "sh85100861", "sh85100886", "sh96001809", "sj96005301", "gf2014026111", "gf2014026266",
                           "gf2014026362", "mp2013015079", "mp2013015187"};
    v_.SetVerificationAddSubfield0("TFFTFTFFFF");
    for (const char* name : files) {
        SCOPED_TRACE(name);
        record_.SetMarcRecordIn("");
        record_.SetXmlRecordIn(ReadFile(FixturePath(std::string(name) + ".marcxml.xml")));
        // Stops at a fixture that gave no record; otherwise the comparisons below could pass on
        // empty texts.
        ASSERT_FALSE(record_.MarcRecordOut().empty());
        MessageCentral().ResetAll();
        v_.SetVerificationTags(WebVerificationAssistant1::VerifiableTags().gblsWebVerificationTags);
        // The log grows over all the files of the loop, so its length is noted to cut out the
        // requests of this one run.
        const size_t logBefore = Log().size();
        // The return value is not checked, since a real record may or may not need changes. What
        // counts is that the result is stable.
        v_.SecondaryRdaVerification(record_);
        const std::string first = record_.MarcRecordOut();
        ASSERT_FALSE(first.empty());
        // What the run leaves reads back as it was written.
        Utf8MarcRecordClass again;
        again.SetCharacterSetOut("U");
        again.SetMarcRecordIn(first);
        EXPECT_EQ(again.MarcRecordOut(), first);
        for (int i = 1; i <= MessageCentral().ErrorMessageCount(); ++i) {
            MessageCentral().SetErrorMessageIndex(i);
            EXPECT_EQ(MessageCentral().ErrorMessageText().find("Verification stopped"), std::string::npos);
        }
        // No authority record is fetched twice in one run.
        const std::string log = Log().substr(logBefore);
        for (size_t at = log.find(".marcxml.xml"); at != std::string::npos; at = log.find(".marcxml.xml", at + 1)) {
            // The path runs from the start of its log line up to the extension. If no line break
            // comes before it, the path starts at the beginning of the log.
            const size_t start = log.rfind('\n', at) == std::string::npos ? 0 : log.rfind('\n', at) + 1;
            const std::string path = log.substr(start, at - start);
            size_t count = 0;
            for (size_t p = log.find(path + ".marcxml.xml"); p != std::string::npos; p = log.find(path + ".marcxml.xml", p + 1))
                ++count;
            EXPECT_EQ(count, 1u) << path;
        }
        EXPECT_FALSE(v_.SecondaryRdaVerification(record_));
        EXPECT_EQ(record_.MarcRecordOut(), first);
    }
}

}  // namespace

namespace {

TEST_F(TermLookup, LanguagesAndCodeListsAreFoundByTheirOwnPages) {
    // The language lookup depends on the tag: the same term and code under a 372 give a miss and
    // add no request to the language list.
    const int language = Lookup("French", "377", "marc");
    EXPECT_EQ(v_.Detail(language).Flags, kVerifiedFound);
    // A language has no control number, so a fixed text takes its place; the code itself is kept
    // as the heading from the record and ends the link.
    EXPECT_EQ(v_.Detail(language).StandardIdentifier, "(No LCCN)");
    // The subfield would take this: the language's own code, not a fixed one.
    EXPECT_EQ(v_.Detail(language).RealHeadingFromRecord, "fre");
    EXPECT_EQ(sub0_, "\x1F" "0http://id.loc.gov/vocabulary/languages/fre");
    EXPECT_EQ(sub2_, "marc");
    // Only a 377 searches languages.
    EXPECT_EQ(v_.Detail(Lookup("French", "372", "marc")).Flags, 0);
    EXPECT_EQ(Requests("vocabulary%2Flanguages"), 1);
    const int content = Lookup("text", "336", "rdacontent");
    EXPECT_EQ(v_.Detail(content).Flags, kVerifiedFound);
    EXPECT_EQ(v_.Detail(content).DisplayHeading, "text");
    // For a code list the heading type holds the vocabulary code in capitals, in place of a kind
    // of name or topic.
    EXPECT_EQ(v_.Detail(content).HeadingType, "RDACONTENT");
    EXPECT_EQ(sub2_, "rdacontent");
    EXPECT_EQ(v_.Detail(Lookup("sound", "336", "rdacontent")).Flags, 0);
}

}  // namespace

namespace {

// What one field leaves in the run's lists, whatever its lookups find.
TEST_F(FieldWays, OneFieldCountsItsTermsAndJoinsTheRightList) {
    struct Case {
        const char* tag;
        const char* field;  // indicators and text, "$" for the delimiter
        bool doNotVerifyLinked;
        int matchCount;
        bool inWith2, inWithout2;
        const char* notVerified;
    };
    // A row gives the field, the switch for fields already linked, the count of terms, whether the
    // field joins the lists with and without $2, and the text for fields that could not be
    // verified.
    const Case cases[] = {
        // Not found in their own vocabularies: listed for re-forming too.
        {"380", "  $aNovels$aPoems$2lcgft", false, 2, true, true, ""},
        {"382", "  $apiano$bviolin$2lcmpt", false, 0, true, true, ""},
        // Found in its own: completed at once and taken off the re-forming list again.
        {"372", "  $aLegalism (Chinese philosophy)$2lcsh", false, 1, true, false, ""},
        {"372", "  $aAtlantean studies", false, 1, false, true, ""},
        {"500", "1 $aNovak, Jan", false, 0, false, false, ""},
        {"372", "  $aAtlantean studies$1http://example.org/1", true, 0, false, false, ""},
        {"377", " 7$aeng", false, 0, false, false, ""},
        {"370", "  $aSpringfield (Ill.)$2mesh", false, 0, true, false, "370 $a Springfield (Ill.) $2 mesh"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tag) + c.field);
        std::string text = c.field;
        for (char& ch : text)
            if (ch == '$') ch = '\x1F';
        Load({{"001", "x"}, {c.tag, text}});
        // The test calls the step for one field directly, so results from the previous row are
        // cleared here and the field is made current by hand.
        v_.Reset(record_);
        v_.SetDoNotVerifyIf0Or1Present(c.doNotVerifyLinked);
        ASSERT_TRUE(record_.FldFindFirst(c.tag, ""));
        const int pointer = record_.FldPointer();
        // The lists hold field pointers with a blank on both sides and begin with a blank. A
        // search for " 3 " then cannot match the end of " 13 ".
        std::string with2 = " ", without2 = " ";
        bool forbidden = false;
        // Starts at -1, so that the 0 expected for the 382 proves that the step wrote it. For the
        // other rows with 0 the count is not compared.
        v_.FieldMatchCount = -1;
        v_.New_SecondaryRdaVerification_OneField(record_, *WebVerificationAssistant1::VerifiableTagRowFor(c.tag), with2,
                                                 without2, forbidden);
        const std::string item = " " + std::to_string(pointer) + " ";
        EXPECT_EQ(with2.find(item) != std::string::npos, c.inWith2) << with2;
        EXPECT_EQ(without2.find(item) != std::string::npos, c.inWithout2) << without2;
        if (c.matchCount > 0 || std::string(c.tag) == "382") {
            EXPECT_EQ(v_.FieldMatchCount, c.matchCount);
        }
        EXPECT_EQ(v_.FieldsNotVerified(), c.notVerified);
        // The step leaves the record on the field it was given, so a caller going through the
        // fields keeps its place.
        EXPECT_EQ(record_.FldPointer(), pointer);
    }
    v_.SetDoNotVerifyIf0Or1Present(false);
}

}  // namespace

namespace {

// The first hit is rejected and the search goes on down the results, so a bad first row does not
// turn the term into a miss. The identifier belongs to the later hit.
TEST_F(TermLookup, AHitThatIsNoValidHeadingGivesWayToALaterOne) {
    const int d = Lookup("Atlantis", "372", "lcsh");
    EXPECT_EQ(v_.Detail(d).Flags, kVerifiedFound);
    EXPECT_EQ(v_.Detail(d).StandardIdentifier, "sh00000011");
    // One element for the two hits.
    EXPECT_EQ(v_.VerificationResultDetailCount(), 1);
}

}  // namespace

namespace {

// The same label is asked for twice with nothing but the setting changed. The series record has a
// title as its heading, which a 372 refuses from NAF until the setting allows it.
TEST_F(LabelLookup, ASeriesIsNoFieldOfActivityUnlessAllowed) {
    v_.CurrentFieldTag = "372";
    int detail = 0;
    std::string mismatch;
    EXPECT_FALSE(Label("Atlantis series", "NAF", detail, mismatch));
    v_.SetVerificationOf372AllowsNafSeries(true);
    ASSERT_TRUE(Label("Atlantis series", "NAF", detail, mismatch));
    EXPECT_EQ(v_.Detail(detail).StandardIdentifier, "n00000099");
    EXPECT_EQ(v_.Detail(detail).HeadingType, "Title");
    EXPECT_EQ(sub0_, "\x1F" "0http://id.loc.gov/authorities/names/n00000099");
    v_.SetVerificationOf372AllowsNafSeries(false);
}

}  // namespace
