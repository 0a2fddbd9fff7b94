/*
 * Runs the built-in validation checks over small authority records assembled in memory and
 * compares the messages, proposed corrections and rewritten fields with what is expected. Record
 * lays down five standard fields and the case's own ones; Run loads the result, validates it in
 * report or change mode and copies the messages out of the shared message centre. Find, Changed
 * and FieldText then question the outcome of the latest run, and ApplyAndRerun feeds a proposed
 * correction back and validates again. The validator keeps caches and settings between the runs of
 * one test, so the order of runs inside a test often matters. Tests that edit configuration files
 * work in the folder the fixture was given.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <fstream>
#include <iterator>

#include "record/text/ini.h"
#include "session/preview.h"
#include "settings/pellworth_state.h"
#include "validation/validation_steps.h"
#include "validation/checks/check_state.h"
#include "validation/checks/checks.h"
#include "validation_test_support.h"

using namespace validation_test;

namespace {

// One error message copied out of the message centre, so that it stays readable after the next run
// has reset the centre.
struct Message {
    std::string Line;  // "TAG text"
    std::string Correction;
    // For variable fields this is the zero-based position in the record. Record puts five fields
    // first, so the first field a test adds has 5. Corrections quote the same number.
    int Pointer = 0;
};

// The indicators and the subfields of a field text in code order: the record places
// subfields by its order rules.
std::string Sorted(const std::string& text) {
    // Everything before the first "$" is kept as the indicators and the rest is cut at each "$".
    // "2 $wr$iX$aY" gives "2 $aY$iX$wr". A text without "$" skips the loop and comes back whole.
    std::vector<std::string> subfields;
    size_t at = text.find('$');
    // The body sets next to the following delimiter and the loop step moves there. For the last
    // subfield next is npos, which both takes the rest of the text and ends the loop.
    for (size_t next; at != std::string::npos; at = next) {
        next = text.find('$', at + 1);
        subfields.push_back(text.substr(at, next == std::string::npos ? std::string::npos : next - at));
    }
    // Whole subfields are sorted, value included, so two $a in swapped order compare as equal.
    // Duplicates are kept, so a subfield too many still shows up as a difference.
    std::sort(subfields.begin(), subfields.end());
    std::string out = text.substr(0, text.find('$'));
    for (const std::string& s : subfields) out += s;
    return out;
}

// Text for failed assertions: one message to a line with its correction in brackets. Empty
// brackets mean that the message offers no correction.
std::string Join(const std::vector<Message>& messages) {
    std::string out;
    for (const Message& m : messages) out += m.Line + "  [" + m.Correction + "]\n";
    return out;
}

using validation_test::D;

// GoogleTest builds a new fixture object for each TEST_F, so the validator with its caches and
// settings starts afresh there. The message centre and the application options live outside the
// fixture and have to be reset or put back by hand.
class Checks : public ::testing::Test {
protected:
    // The built-in checks alone: the shipped rule file would add its own messages.
    void SetUp() override { v_ = NewAuthorityValidator(folder_, true, false); }

    // An authority record of the standard fields followed by `extra`.
    // Without an 008 of its own the record gets the standard one, its reference
    // evaluation (008/29) and non-Latin 667 as its references call for, so that the
    // authority pre-steps find nothing to mend.
    static std::string Record(const Fields& extra, const std::string& f008 = "") {
        // An 008 passed in is used exactly as given and no 667 is added. Such a caller must make
        // byte 29 agree with the references and supply the note itself.
        std::string standard = f008;
        Fields notes;
        if (standard.empty()) {
            // Forty characters counted from 0. Byte 29 is the "a" right after the second bar and
            // is overwritten below; the other bytes stay as written here.
            standard = "021207n| acannaabn          |a aaa      ";
            bool references = false, nonLatin = false;
            for (const auto& [tag, text] : extra) {
                if (tag[0] == '4' || tag[0] == '5') references = true;
                // Only 4XX texts are searched for another script. A 5XX counts as a reference but
                // cannot turn the value into "b".
                if (tag[0] != '4') continue;
                // UTF-8 lead octets up to 0xCC reach U+033F, so accented Latin letters and marks
                // such as CC 81 do not count, while Cyrillic, starting at D0, does. Continuation
                // octets lie below 0xC0 and cannot trigger it. The cast is needed because char may
                // be signed, and D0 would then be negative.
                for (const char c : text)
                    if (static_cast<unsigned char>(c) >= 0xCD) nonLatin = true;
            }
            // The script decides before the mere presence of a reference: a Cyrillic 400 gives
            // "b", a Latin 400 or a 500 gives "a", and a record with only a 100 gives "n".
            standard[29] = nonLatin ? 'b' : references ? 'a' : 'n';
            if (nonLatin) notes.push_back({"667", "  $aNon-Latin script reference not evaluated."});
        }
        // These take positions 0 to 4. Tests that compare field pointers rely on that, so one more
        // standard field here would shift their expected 5 and 6.
        Fields fields = {{"001", "n  00000001"},
                         {"003", "DLC"},
                         {"005", "20021207110052.0"},
                         {"008", standard},
                         {"040", "  $aDLC$beng$cDLC$erda"}};
        // The case's fields go in as listed, without sorting by tag, and a generated 667 comes
        // after them so that it does not move their positions.
        fields.insert(fields.end(), extra.begin(), extra.end());
        fields.insert(fields.end(), notes.begin(), notes.end());
        return BuildRecord("00000nz  a2200000n  4500", fields);
    }

    std::vector<Message> Run(Utf8MarcRecordClass& record, bool makeNoChange) {
        // Set on each run, so the mode of the run before does not linger. True reports and offers
        // corrections; false lets the validator rewrite the record.
        v_->SetMakeNoChange(makeNoChange);
        // The centre is shared by the whole program. Without the reset, the messages of the
        // previous run would be counted again.
        MessageCentral().ResetAll();
        modified_ = v_->ValidateMarcRecordUsingMarcObject(record);
        std::vector<Message> out;
        MessageCentralClass& m = MessageCentral();
        // Messages are numbered from 1. SetErrorMessageIndex selects one and the calls after it
        // read that selection, so the index has to be set before the text, tag, correction or
        // pointer is taken.
        const int count = m.ErrorMessageCount();
        for (int i = 1; i <= count; ++i) {
            m.SetErrorMessageIndex(i);
            // A message that carries a correction is shown with a leading "*".
            std::string text = m.ErrorMessageText();
            // The star is removed only when there is a correction, so a text that opens with "*"
            // for its own reasons keeps it. "*Add comma before $d" with a correction becomes "Add
            // comma before $d".
            if (!text.empty() && text[0] == '*' && !m.ErrorMessageOperatorCorrection().empty()) text.erase(0, 1);
            // The tag is put in front of a text that may name the tag itself. This is why expected
            // lines such as "100 100 not repeatable" show it twice.
            out.push_back({m.ErrorMessageTag() + " " + text, m.ErrorMessageOperatorCorrection(), m.ErrorMessageFldPointer()});
        }
        // Change messages are a second list with its own index, also counted from 1. Only those of
        // the latest run are kept.
        changes_.clear();
        const int changes = m.ChangeMessageCount();
        for (int i = 1; i <= changes; ++i) {
            m.SetChangeMessageIndex(i);
            changes_.push_back(m.ChangeMessageText());
        }
        return out;
    }

    // A new record object replaces the one before and stays in record_ afterwards. FieldText,
    // ApplyAndRerun and a second Run(*record_, ...) work on it, and after change mode it holds the
    // rewritten fields.
    std::vector<Message> Run(const std::string& iso, bool makeNoChange) {
        record_ = std::make_unique<Utf8MarcRecordClass>();
        record_->SetCharacterSetOut("U");
        record_->SetMarcRecordIn(iso);
        return Run(*record_, makeNoChange);
    }

    // Returns the first message that contains the part anywhere. The pointer leads into the vector
    // passed in, so it is invalid once that vector is assigned a new result. An empty part matches
    // the first message there is, which is why the case tables test for "" before calling.
    static const Message* Find(const std::vector<Message>& messages, const std::string& part) {
        for (const Message& m : messages)
            if (m.Line.find(part) != std::string::npos) return &m;
        return nullptr;
    }
    bool Changed(const std::string& part) const {
        // Searches the change messages of the latest Run by substring, so a test can name just the
        // old value and leave out the rest of the message.
        return std::any_of(changes_.begin(), changes_.end(), [&](const std::string& c) { return c.find(part) != std::string::npos; });
    }

    // The text of the first field with the tag, delimiters as "$".
    std::string FieldText(const std::string& tag, int which = 0) const {
        // The tag is compared first and the counter goes down only on a match, so which = 1 yields
        // the second field with that tag. Swapping the two conditions would count the other fields
        // as well.
        for (const ValidatorField& f : ReadRecordFields(*record_))
            if (f.Tag == tag && which-- == 0) {
                // The two indicators stand in front, as in "1 $aOrwin, Jasper". A "$" in the data
                // itself would look like a delimiter here, so the test texts do without one.
                std::string t = f.Indicators + f.Text;
                for (char& c : t)
                    if (c == '\x1F') c = '$';
                return t;
            }
        // An absent field gives an empty text. One test uses this to show that no second 043 was
        // made.
        return "";
    }

    // Applies the correction of the message that holds `part` and runs the validator
    // again in report mode: the message must be gone.
    void ApplyAndRerun(const std::string& part) {
        // Validates record_ itself in report mode first, so the caller only has to have loaded a
        // record. Messages from the caller's own earlier run are not used.
        const std::vector<Message> before = Run(*record_, true);
        const Message* m = Find(before, part);
        // An ASSERT inside a helper leaves only the helper. The calling test records the failure
        // and goes on with its next statement.
        ASSERT_NE(m, nullptr) << part << "\n" << Join(before);
        ASSERT_FALSE(m->Correction.empty()) << m->Line;
        Utf8MarcRecordClass scratch;
        // The correction goes in together with the pointer of its own message, since both belong
        // to the same field of the same run.
        FixWithSuggestions(*record_, scratch, m->Correction, true, m->Pointer);
        // The corrected output is loaded as the new input, so that the second validation sees the
        // corrected field and further corrections can build on it.
        record_->SetMarcRecordIn(record_->MarcRecordOut());
        const std::vector<Message> after = Run(*record_, true);
        EXPECT_EQ(Find(after, part), nullptr) << part << " after " << m->Correction << "\n" << Join(after);
    }

    // Handed to NewAuthorityValidator in SetUp. Afterwards it is the folder in which the tests
    // read and edit codes.cfg, gacs.2.cfg and diacritics.cfg.
    fs::path folder_;
    std::unique_ptr<CertanClassUtf8> v_;
    // Null until the first Run with a record text or until a test creates it. Code that
    // dereferences it needs one of the two first.
    std::unique_ptr<Utf8MarcRecordClass> record_;
    std::vector<std::string> changes_;
    // The validator's answer from the latest Run. Tests that call the validator or a single check
    // directly leave it as it was.
    bool modified_ = false;
};

}  // namespace

// The baseline for the tests that demand an empty message list. If the standard fields drew a
// message of their own, those tests would fail too, whatever they are about.
TEST_F(Checks, StandardRecordHasNoMessages) {
    const std::vector<Message> lines = Run(Record({{"100", "1 $aOrwin, Jasper,$d1900-1990"}}), true);
    EXPECT_TRUE(lines.empty()) << Join(lines);
}

// Checks values of $e, $i and $4 against the lists. The rows show that $i is compared without
// regard to capitals, a final colon, extra blanks or a blank before the colon: "Product  of split
// :" passes, while "Product of a splat:" does not. A URI in $4 passes even where its last part is
// no known code.
TEST_F(Checks, CodedSubfieldValues) {
    // The same short designator can be judged by field: "Founder:" on the 510 draws a proposal,
    // while "Sponsor:" on the 500 for a person must draw nothing.
    struct Case {
        Fields fields;
        const char* message;  // expected message, or "" for none of this kind
        const char* absent;   // a message that must not be there
    } cases[] = {
        {{{"100", "1 $aOrwin, Jasper,$eeditor."}}, "", "not defined"},
        {{{"100", "1 $aOrwin, Jasper,$eeditter"}}, "100 Code (editter) in subfield $e of 100 field not defined", ""},
        {{{"100", "1 $aOrwin, Jasper,$ebook designer x"}}, "Code (book designer x) in subfield $e of 100 field not defined", ""},
        {{{"510", "2 $wr$iFounder:$aAcme Corporation"}},
         "510 Relationship designator (Founder:) in subfield $i of 510 field should be \"Founding corporate body:\"",
         "not defined"},
        {{{"500", "1 $wr$iSponsor:$aOrwin, Jasper"}}, "", "Sponsor"},
        // Designators as LC records write them: capitals, a final colon, stray blanks.
        {{{"510", "2 $wr$iProduct of a split:$aAcme Corporation"}}, "", "subfield $i"},
        {{{"510", "2 $wr$iProduct  of split :$aAcme Corporation"}}, "", "subfield $i"},
        {{{"510", "2 $wr$iMERGEE:$aAcme Corporation"}}, "", "subfield $i"},
        {{{"510", "2 $wr$iProduct of a splat:$aAcme Corporation"}},
         "510 Code (Product of a splat:) in subfield $i of 510 field not defined", ""},
        {{{"400", "1 $wnnnnn$aOrwin, J."}}, "400 Control subfield 400/w too long", "not valid"},
        {{{"100", "1 $aOrwin, Jasper$4edt"}}, "", "Code ("},
        {{{"100", "1 $aOrwin, Jasper$4xyz"}}, "100 Code (xyz) in subfield $4 of 100 field not defined", ""},
        {{{"100", "1 $aOrwin, Jasper$4http://id.loc.gov/vocabulary/relators/xyz"}}, "", "Code ("},
        // Every field that defines $4 takes a relator code or a URI there.
        {{{"550", "  $aBotany$4xyz"}}, "550 Code (xyz) in subfield $4 of 550 field not defined", ""},
        {{{"550", "  $aBotany$4https://d-nb.info/standards/elementset/gnd#broaderTermGeneral"}}, "", "subfield $4"},
        {{{"730", " 0$aBible.$4edt"}}, "", "subfield $4"},
        {{{"370", "  $aParis (France)$4ortg"}}, "370 Code (ortg) in subfield $4 of 370 field not defined", ""},
    };
    for (const Case& c : cases) {
        const std::vector<Message> lines = Run(Record(c.fields), true);
        // An empty expectation means that nothing is demanded, and Find with an empty text would
        // match whichever message comes first. The first character decides whether to look at all.
        if (*c.message) {
            EXPECT_NE(Find(lines, c.message), nullptr) << c.message << "\n" << Join(lines);
        }
        // A row may fill both columns. The $w row wants "too long" and at the same time no "not
        // valid", so one overlong value does not draw two kinds of complaint.
        if (*c.absent) {
            EXPECT_EQ(Find(lines, c.absent), nullptr) << c.absent << "\n" << Join(lines);
        }
    }
}

TEST_F(Checks, FullStopStemIsCachedAndAValueEndingInAFullStopIsNeverFound) {
    // The stem is found: the full stop goes (change mode) or is reported with a correction.
    std::vector<Message> lines = Run(Record({{"100", "1 $aOrwin, Jasper,$eeditor."}}), false);
    // The change mode run comes first, so the report mode run that follows meets a stem already
    // looked up. It must still report the full stop and offer a correction.
    EXPECT_EQ(FieldText("100"), "1 $aOrwin, Jasper,$eeditor");
    EXPECT_TRUE(Changed("100 changed from $aOrwin, Jasper,$eeditor.")) << Join(lines);
    lines = Run(Record({{"100", "1 $aOrwin, Jasper,$eeditor."}}), true);
    EXPECT_NE(Find(lines, "Code (editor.) in subfield $e of 100 field should not have terminal full stop"), nullptr)
        << Join(lines);
    ApplyAndRerun("should not have terminal full stop");
    // An unknown stem: the first run reports the stem, later runs the value from the cache.
    // A stem that is no code: the value with its full stop is not defined, in the first
    // run and from the cache alike.
    for (int run = 0; run < 2; ++run) {
        // The message quotes the value with its full stop, "editter.", not the stem "editter" that
        // was looked up. Both passes must word it alike.
        lines = Run(Record({{"100", "1 $aOrwin, Jasper,$eeditter."}}), true);
        EXPECT_NE(Find(lines, "Code (editter.) in subfield $e of 100 field not defined"), nullptr) << Join(lines);
    }
    // A lone full stop is looked up as it stands.
    lines = Run(Record({{"100", "1 $aOrwin, Jasper,$e."}}), true);
    // Cutting the full stop here would leave an empty value, so the message has to quote "."
    // itself.
    EXPECT_NE(Find(lines, "Code (.) in subfield $e of 100 field not defined"), nullptr) << Join(lines);
}

TEST_F(Checks, ObsoleteCodedValue) {
    // The entry is written before the first validation of this test. The caret after 100/e marks
    // the value as obsolete in that subfield only: the 100 draws the message and the 400, listed
    // without a caret, does not.
    ASSERT_TRUE(Ini::WriteIniValue((folder_ / "codes.cfg").string(), "CodesForCodedSubfields", "editor", "A100/e^ A400/e"));
    std::vector<Message> lines = Run(Record({{"100", "1 $aOrwin, Jasper,$eeditor"}}), true);
    EXPECT_NE(Find(lines, "100 Obsolete code (editor) in subfield $e of 100 field"), nullptr) << Join(lines);
    lines = Run(Record({{"400", "1 $aOrwin, J.,$eeditor"}}), true);
    EXPECT_EQ(Find(lines, "editor"), nullptr) << Join(lines);
}

TEST_F(Checks, DesignatorRewritesLeaveOneChangeMessageAndSurviveTheFieldWriteBack) {
    // The new wording follows the field it stands in: "Founded:" becomes "of family" in the 500
    // with first indicator 3 and, further down, "of corporate body" in the 510. Forms of that kind
    // lose the colon, while "Founding corporate body:" keeps it.
    struct Case {
        const char* field;
        const char* tag;
        const char* after;
        const char* change;
    } cases[] = {
        {"2 $wr$iFounder:$aAcme Corporation", "510", "2 $wr$iFounding corporate body:$aAcme Corporation",
         "510 $i changed from Founder:"},
        {"3 $wr$iFounded:$aOrwin family", "500", "3 $wr$iFounded corporate body of family$aOrwin family",
         "500 $i changed from Founded:"},
        // The full stop of the relator term goes too, in the copy the driver writes back.
        {"2 $wr$iSponsor:$aAcme Corporation,$eeditor.", "510",
         "2 $wr$iSponsoring corporate body:$aAcme Corporation,$eeditor", "510 $i changed from Sponsor:"},
    };
    for (const Case& c : cases) {
        Run(Record({{"100", "1 $aOrwin, Jasper,$d1900-1990"}, {c.tag, c.field}}), false);
        // Compared through Sorted because a rewritten field may come back with its subfields in
        // another order. Content and indicators must still agree exactly.
        EXPECT_EQ(Sorted(FieldText(c.tag)), Sorted(c.after)) << c.field << " gives " << FieldText(c.tag);
        EXPECT_TRUE(Changed(c.change)) << c.field;
        EXPECT_TRUE(modified_);
        // The rewritten record passes.
        const std::vector<Message> again = Run(*record_, true);
        // Validating the result again shows that the new designator is itself accepted, so change
        // mode does not write something the next run would complain of.
        EXPECT_EQ(Find(again, "subfield $i"), nullptr) << Join(again);
    }
    // Report mode changes nothing and never marks the record modified: it names the
    // designator change mode would write, and offers the field with it as the correction.
    std::vector<Message> lines =
        Run(Record({{"100", "1 $aOrwin, Jasper,$d1900-1990"}, {"510", "2 $wr$iFounded:$aAcme Corporation"}}), true);
    const Message* proposal = Find(
        lines, "510 Relationship designator (Founded:) in subfield $i of 510 field should be \"Founded corporate body of corporate body\"");
    // The proposal replaces the plain "not defined" message. The next check makes sure that the
    // two do not appear together for one designator.
    ASSERT_NE(proposal, nullptr) << Join(lines);
    EXPECT_EQ(Find(lines, "not defined"), nullptr) << Join(lines);
    // The record still holds the short form, although the message already names the long one.
    EXPECT_EQ(Sorted(FieldText("510")), Sorted("2 $wr$iFounded:$aAcme Corporation"));
    EXPECT_FALSE(modified_);
    // The message named the change, and here its correction is carried out. The result must be the
    // same long form that the message quoted.
    ApplyAndRerun("Relationship designator (Founded:)");
    EXPECT_EQ(Sorted(FieldText("510")), Sorted("2 $wr$iFounded corporate body of corporate body$aAcme Corporation"));
    // The option brings back the report of the short form as an undefined code.
    v_->SetReportDesignatorRewriteAsUndefined(true);
    lines = Run(Record({{"510", "2 $wr$iFounder:$aAcme Corporation"}}), true);
    // With the option on, the same input draws the undefined code message and no proposal. A
    // designator is reported in one of the two ways, not both.
    EXPECT_NE(Find(lines, "Code (Founder:) in subfield $i of 510 field not defined"), nullptr) << Join(lines);
    lines = Run(Record({{"510", "2 $wr$iFounded:$aAcme Corporation"}}), true);
    EXPECT_NE(Find(lines, "Code (Founded:) in subfield $i of 510 field not defined"), nullptr) << Join(lines);
    EXPECT_EQ(Find(lines, "should be"), nullptr) << Join(lines);
    v_->SetReportDesignatorRewriteAsUndefined(false);
}

TEST_F(Checks, RelatorUrisAreAddedOrProposed) {
    // A row of T and F switches in which only the second is on. That is enough here for the 100 to
    // get the URI of its relator code.
    v_->SetAddSubfield4("FTFFFFFFFF");
    Run(Record({{"100", "1 $aOrwin, Jasper$4edt"}}), false);
    // The code stays and the URI is added as a second $4 after it. The last part of the URI is the
    // code itself, "edt".
    EXPECT_EQ(FieldText("100"), "1 $aOrwin, Jasper$4edt$4http://id.loc.gov/vocabulary/relators/edt");
    EXPECT_TRUE(Changed("100 $4 http://id.loc.gov/vocabulary/relators/edt added"));
    // Held already: nothing added.
    Run(Record({{"100", "1 $aOrwin, Jasper$4edt$4http://id.loc.gov/vocabulary/relators/edt"}}), false);
    // Running change mode over a field that holds both forms must neither double the URI nor leave
    // a change message.
    EXPECT_EQ(FieldText("100"), "1 $aOrwin, Jasper$4edt$4http://id.loc.gov/vocabulary/relators/edt");
    EXPECT_TRUE(changes_.empty());
    const std::vector<Message> lines = Run(Record({{"100", "1 $aOrwin, Jasper$4edt"}}), true);
    const Message* m = Find(lines, "100 Add to 100: $4 http://id.loc.gov/vocabulary/relators/edt");
    ASSERT_NE(m, nullptr) << Join(lines);
    // The correction consists of "+S", the field pointer, and the new subfield written as its code
    // directly followed by its value. For this 100, the sixth field of the record, it starts "+S 5
    // 4".
    EXPECT_EQ(m->Correction, "+S " + std::to_string(m->Pointer) + " 4http://id.loc.gov/vocabulary/relators/edt");
    EXPECT_FALSE(modified_);
    ApplyAndRerun("Add to 100: $4");
}

TEST_F(Checks, SessionRunTakesTheRelatorUriSwitchesFromTheOptions) {
    // A reference to the options of the running program, which other tests share. What is changed
    // through it stays changed until it is put back.
    ValidatorValues& options = PellworthState().Validator;
    const ValidatorValues kept = options;
    options.AddSubfield4 = "FTFFFFFFFF";
    // Created after the option is set. The switch is not set on the validator itself in this test,
    // so a URI in the result must have come by way of the session.
    CertanSessionValidator session(*v_);
    v_->SetMakeNoChange(false);
    // The steps of Run are repeated by hand because the validation has to go through the session
    // object. The fixture's changes_ and modified_ are therefore not filled here.
    record_ = std::make_unique<Utf8MarcRecordClass>();
    record_->SetCharacterSetOut("U");
    record_->SetMarcRecordIn(Record({{"100", "1 $aOrwin, Jasper$4edt"}}));
    MessageCentral().ResetAll();
    session.ValidateMarcRecordUsingMarcObject(*record_);
    // Put back before the check on the result. A fatal assertion placed between the change and
    // this line would leave the test early and pass the altered options on to later tests.
    options = kept;
    EXPECT_EQ(FieldText("100"), "1 $aOrwin, Jasper$4edt$4http://id.loc.gov/vocabulary/relators/edt");
}

TEST_F(Checks, ControlSubfieldW) {
    // Differs from the standard 008 in byte 10, which is "a" instead of "c". Byte 29 is already
    // "a", as the 400 of the row that uses it requires.
    const std::string rulesA = "021207n| aaannaabn          |a aaa      ";
    // Byte numbers in the messages count from 0: in "nnaa" byte 2 is the first "a". The same $w is
    // refused with the 008 above and accepted with the standard one. Several values also need a
    // partner field: c in byte 3 a 663, d a 665, and b in a 700 a 788.
    struct Case {
        Fields fields;
        std::string f008;
        const char* message;  // "" for no $w fault
    } cases[] = {
        {{{"400", "1 $wnnaa$aOrwin, J."}}, rulesA, "400 Code (a) in byte 2 of control subfield $w cannot be used if Rules code same"},
        {{{"400", "1 $wnnaa$aOrwin, J."}}, "", ""},
        {{{"500", "1 $wb$aOrwin, Jasper"}}, "", ""},
        {{{"510", "2 $wi$aAcme Corporation"}}, "", "510 Subfield $w/0 has code 'i' but fields contains no subfield $i"},
        {{{"510", "2 $wi$iSee also:$aAcme Corporation"}}, "", ""},
        {{{"500", "1 $wnnnc$aOrwin, Jasper"}}, "", "500 If Byte 3 in control subfield $w is c record must contain 663 field"},
        {{{"500", "1 $wnnnc$aOrwin, Jasper"}, {"663", "  $aSee also"}}, "", ""},
        // The other half: a 663 whose headings no 5XX traces with c, and one whose 5XX is
        // coded for a simple reference (a).
        {{{"663", "  $aSee also$bOrwin, Jasper"}}, "",
         "663 If record contains 663 field Byte 3 in control subfield $w of a 5XX field must be c"},
        {{{"500", "1 $wnnna$aOrwin, Jasper"}, {"663", "  $aSee also$bOrwin, Jasper"}}, "",
         "663 If record contains 663 field Byte 3 in control subfield $w of a 5XX field must be c"},
        // A 4XX coded b has its 664 in the reference record of the unestablished name, not here.
        {{{"400", "1 $wnnnb$aOrwin, J."}}, "", ""},
        {{{"400", "1 $wnnnd$aOrwin, J."}}, "", "400 If Byte 3 in control subfield $w is d record must contain 665 field"},
        {{{"400", "1 $wa$aOrwin, J."}}, "", "400 Code (a) in byte 0 of control subfield $w cannot be used in 400 field"},
        {{{"400", "1 $wnnnnn$aOrwin, J."}}, "", "400 Control subfield 400/w too long"},
        {{{"400", "1 $wnnx$aOrwin, J."}}, "", "400 Undefined code (2/x) in control subfield 400/w"},
        {{{"400", "1 $wr$iAlso known as:$aOrwin, J."}}, "", ""},
        {{{"700", "17$wb$aOrwin, Jasper$2naf"}}, "", "700 If Byte 0 in control subfield $w is b record must contain 788 field"},
        {{{"700", "17$wb$aOrwin, Jasper$2naf"}, {"788", "  $aOrwin"}}, "", ""},
        {{{"700", "17$wbb$aOrwin, Jasper$2naf"}}, "", "700 Control subfield 700/w too long"},
    };
    for (const Case& c : cases) {
        const std::vector<Message> lines =
            Run(c.f008.empty() ? Record(c.fields) : Record(c.fields, c.f008), true);
        // Only messages about $w are gathered. The search text leaves out the first letter so that
        // "Control subfield" and "control subfield" both match.
        std::vector<Message> w;
        for (const Message& m : lines)
            if (m.Line.find("ontrol subfield") != std::string::npos || m.Line.find("$w") != std::string::npos) w.push_back(m);
        if (*c.message) {
            // Exactly one message is allowed and it must equal the expected line as a whole. A
            // second complaint about the same $w would fail the test, which a search with Find
            // would not notice.
            ASSERT_EQ(w.size(), 1u) << c.message << "\n" << Join(lines);
            EXPECT_EQ(w[0].Line, c.message);
        } else {
            EXPECT_TRUE(w.empty()) << Join(lines);
        }
    }
}

TEST_F(Checks, CodedFields) {
    // 044, 047 and 048 are not in the authority tag tables: their test is run on its own.
    Run(Record({}), true);
    // The run above this line is there to create record_, which is dereferenced in the calls
    // below. Length is judged before content: "s" in 047 is reported for its length, "zq" for
    // being unknown.
    struct Case {
        const char* tag;
        const char* code;
        const char* value;
        const char* message;
    } cases[] = {
        {"044", "a", "a", "Code (a) in 044/a not defined"},
        {"044", "a", "xxu", ""},
        {"047", "a", "zq", "Code (zq) in 047/a not defined"},
        {"047", "a", "s", "Subfield 047/a (s) has incorrect length"},
        {"047", "a", "sy", ""},
        {"048", "b", "ka03", ""},
        {"048", "b", "ka0x", "Code (ka0x) in 048/b not defined"},
        {"048", "b", "ka0", "Subfield 048/b (ka0) has incorrect length"},
        {"048", "a", "zz01", "Code (zz01) in 048/a not defined"},
    };
    for (const Case& c : cases) {
        // The single check is called without Run, so the centre has to be emptied here for the
        // counts below to belong to this case alone.
        MessageCentral().ResetAll();
        std::string fieldText = D(std::string("$") + c.code + c.value);
        bool flag = false;
        // The result is false for good and bad values alike. Whether a value was accepted shows
        // only in the message count.
        EXPECT_FALSE(TestCodedFieldValue(*v_, *record_, c.tag, c.code, c.value, fieldText, flag));
        MessageCentralClass& m = MessageCentral();
        if (*c.message) {
            ASSERT_EQ(m.ErrorMessageCount(), 1) << c.tag << " " << c.value;
            m.SetErrorMessageIndex(1);
            // Read straight from the centre, so the expected text has no tag in front, unlike the
            // lines that Run delivers.
            EXPECT_EQ(m.ErrorMessageText(), c.message);
        } else {
            EXPECT_EQ(m.ErrorMessageCount(), 0) << c.tag << " " << c.value;
        }
    }
    // Rows with an empty message demand no message of any kind. They therefore carry a 100 and the
    // matching $0 as well, because an 043 without its URI would draw the offer to add one.
    struct Whole {
        Fields fields;
        const char* message;
    } wholes[] = {
        {{{"043", "  $an-us---$0https://id.loc.gov/vocabulary/geographicAreas/n-us"}, {"100", "1 $aOrwin, Jasper"}}, ""},
        {{{"043", "  $ax-xx---"}}, "043 Code (x-xx---) in 043/a not defined"},
        // $c: a country code of ISO 3166-1, or a subdivision code of ISO 3166-2 opening
        // with its country's code, in either case (ISO writes capitals, MARC records often
        // lower case); ZZ and QQ are no country's code (ISO keeps them for private use).
        {{{"043", "  $an-us-md$cus-md$0https://id.loc.gov/vocabulary/geographicAreas/n-us-md"}, {"100", "1 $aOrwin, Jasper"}}, ""},
        {{{"043", "  $ae-fr---$cFR$0https://id.loc.gov/vocabulary/geographicAreas/e-fr"}, {"100", "1 $aOrwin, Jasper"}}, ""},
        {{{"043", "  $ae-gx---$cde-by$0https://id.loc.gov/vocabulary/geographicAreas/e-gx"}, {"100", "1 $aOrwin, Jasper"}}, ""},
        {{{"043", "  $czz"}}, "043 Code (zz) in subfield $c of 043 field not defined"},
        {{{"043", "  $cqq-md"}}, "043 Code (qq-md) in subfield $c of 043 field not defined"},
        {{{"043", "  $c-md"}}, "043 Code (-md) in subfield $c of 043 field not defined"},
    };
    for (const Whole& c : wholes) {
        const std::vector<Message> lines = Run(Record(c.fields), true);
        if (*c.message) {
            EXPECT_NE(Find(lines, c.message), nullptr) << Join(lines);
        } else {
            EXPECT_TRUE(lines.empty()) << Join(lines);
        }
    }
    const std::string base = "00000nz  a2200000n  4500";
    // As in 047 and 048, the length is tested first: "en" is reported for having two letters,
    // while "xxx" has the right length and is reported as undefined.
    struct Cataloguing {
        const char* b;
        const char* message;
    } languages[] = {{"en", "040 Subfield 040/b (en) has incorrect length"},
                     {"xxx", "040 Code (xxx) in 040/b not defined"},
                     {"eng", ""}};
    for (const Cataloguing& c : languages) {
        // Built directly, because Record always puts in its own 040 and a second one would stand
        // beside the one under test.
        const std::string iso = BuildRecord(base, {{"001", "n  1"}, {"008", "021207n| acannaabn          |a aaa      "},
                                                   {"040", std::string("  $aDLC$b") + c.b + "$cDLC"}});
        const std::vector<Message> lines = Run(iso, true);
        if (*c.message) {
            EXPECT_NE(Find(lines, c.message), nullptr) << Join(lines);
        } else {
            // Only the absence of a message on 040 $b is asked for. This short record has no
            // heading, so the test does not claim that it passes as a whole.
            EXPECT_EQ(Find(lines, "040/b"), nullptr) << Join(lines);
        }
    }
}

TEST_F(Checks, ObsoleteGeographicAreaCodesAreReplacedAndKeepTheirUris) {
    const std::string gacs = (folder_ / "gacs.2.cfg").string();
    // In the keys an H stands for each hyphen, so "xHobHHH" is the code x-ob---. The value holds a
    // name, two slashes and the replacement. Further replacements follow a bar and open with their
    // subfield code, as in "|ax-nb---".
    ASSERT_TRUE(Ini::WriteIniValue(gacs, "GacsObsolete", "xHobHHH", "Old land//x-ne---"));
    ASSERT_TRUE(Ini::WriteIniValue(gacs, "GacsObsolete", "xHsoHHH", "Split land//x-na---|ax-nb---"));
    // The replacement codes are entered as current ones, because after the replacement they are
    // treated like other codes and given their URIs.
    for (const char* key : {"xHneHHH", "xHnaHHH", "xHnbHHH"}) ASSERT_TRUE(Ini::WriteIniValue(gacs, "GACs", key, "New land"));
    const std::string base = "https://id.loc.gov/vocabulary/geographicAreas/";
    // The replacement and the URI conversion that follows it both stand.
    Run(Record({{"043", "  $ax-ob---"}}), false);
    // Two steps show in one result: the old code is replaced, and the new one gets a URI whose
    // last part is the code without its trailing hyphens, so x-ne--- gives x-ne.
    EXPECT_EQ(FieldText("043"), "  $ax-ne---$0" + base + "x-ne");
    EXPECT_TRUE(Changed("043 changed from $ax-ob---"));
    Run(Record({{"043", "  $ax-so---"}}), false);
    // An obsolete code with two successors ends as two fields, each with one code and its own URI.
    EXPECT_EQ(FieldText("043", 0), "  $ax-na---$0" + base + "x-na");
    EXPECT_EQ(FieldText("043", 1), "  $ax-nb---$0" + base + "x-nb");
    // After a replacement nothing is remembered: the next occurrence is replaced again.
    Run(Record({{"043", "  $ax-ob---"}}), false);
    EXPECT_EQ(FieldText("043"), "  $ax-ne---$0" + base + "x-ne");
    // Report mode: the obsolete message and no URI; later 043s with the code get the
    // message from the run's memory, whatever the mode.
    std::vector<Message> lines = Run(Record({{"043", "  $ax-ob---"}}), true);
    // This block has to stay last. The report mode run puts the obsolete code into the validator's
    // memory, and from then on this validator reports it instead of replacing it.
    EXPECT_NE(Find(lines, "043 Code x-ob--- in 043 field obsolete"), nullptr) << Join(lines);
    EXPECT_EQ(Find(lines, "Change 043"), nullptr) << Join(lines);
    EXPECT_FALSE(modified_);
    lines = Run(Record({{"043", "  $ax-ob---"}}), false);
    EXPECT_NE(Find(lines, "043 Code x-ob--- in 043 field obsolete"), nullptr) << Join(lines);
    // Change mode was on, yet the field is untouched, because the remembered message answered for
    // the code before any replacement took place.
    EXPECT_EQ(FieldText("043"), "  $ax-ob---");
}

TEST_F(Checks, GeographicAreasBecomeOneFieldEachWithItsUri) {
    Run(Record({{"043", "  $an-us---$ae-fr---"}}), false);
    // The first code keeps the existing field and the second moves into a new 043 behind it. This
    // is why one change message says "changed" and the other "added".
    EXPECT_EQ(FieldText("043", 0), "  $an-us---$0https://id.loc.gov/vocabulary/geographicAreas/n-us");
    EXPECT_EQ(FieldText("043", 1), "  $ae-fr---$0https://id.loc.gov/vocabulary/geographicAreas/e-fr");
    EXPECT_TRUE(Changed("043 changed to $a n-us--- $0 https://id.loc.gov/vocabulary/geographicAreas/n-us"));
    EXPECT_TRUE(Changed("043 added"));
    // A 043 that has its URI already is left alone.
    Run(*record_, false);
    // A second pass over the result must find nothing to do. Otherwise each validation in change
    // mode would alter the record again.
    EXPECT_TRUE(changes_.empty());

    // Report mode splits the same work into two offers: one that changes the existing field to its
    // first code, and one that adds a field for the second.
    std::vector<Message> lines = Run(Record({{"043", "  $an-us---$ae-fr---"}}), true);
    EXPECT_FALSE(modified_);
    const Message* change = Find(lines, "043 Change 043 to $a n-us--- $0 https://id.loc.gov/vocabulary/geographicAreas/n-us");
    const Message* add = Find(lines, "043 Add 043 $a e-fr--- $0 https://id.loc.gov/vocabulary/geographicAreas/e-fr");
    ASSERT_NE(change, nullptr) << Join(lines);
    ASSERT_NE(add, nullptr) << Join(lines);
    // A correction that adds a field names no pointer. It holds "+F", the tag, the two indicators,
    // blank here, and the field text.
    EXPECT_EQ(add->Correction, D("+F 043  $ae-fr---$0https://id.loc.gov/vocabulary/geographicAreas/e-fr"));
    // Kept from this run, because the first correction cuts the 043 down to n-us---. The record
    // then no longer contains e-fr---, so a later run has no reason to offer it.
    const std::string addCorrection = add->Correction;
    ApplyAndRerun("Change 043 to");
    Utf8MarcRecordClass scratch;
    // The pointer argument is 0, since the correction text names the field to add and not a
    // position.
    FixWithSuggestions(*record_, scratch, addCorrection, true, 0);
    record_->SetMarcRecordIn(record_->MarcRecordOut());
    lines = Run(*record_, true);
    EXPECT_EQ(Find(lines, "043"), nullptr) << Join(lines);
}

// A code joined to a 043 whose first code has its URI already gets its own $0 right after
// it, in the same field (043 is not repeatable).
TEST_F(Checks, ACodeJoinedToA043WithItsUriGetsItsOwn) {
    const std::string base = "https://id.loc.gov/vocabulary/geographicAreas/";
    // The first code already has its URI and the second has none, so splitting is not wanted: the
    // new $0 must go right behind the code it belongs to.
    const std::string joined = "  $ae-gx---$0" + base + "e-gx$ae-fr---";
    const std::string whole = "  $ae-gx---$0" + base + "e-gx$ae-fr---$0" + base + "e-fr";
    Run(Record({{"043", joined}}), false);
    EXPECT_EQ(FieldText("043", 0), whole);
    // An empty text means that the record has no second 043, unlike in the test where neither code
    // had a URI.
    EXPECT_EQ(FieldText("043", 1), "") << "no second 043";
    EXPECT_TRUE(Changed("043 changed to $a e-gx--- $0 " + base + "e-gx $a e-fr--- $0 " + base + "e-fr"));
    Run(*record_, false);
    // Once each code has its $0, another pass in change mode leaves the field alone.
    EXPECT_TRUE(changes_.empty()) << "every code has its URI";

    std::vector<Message> lines = Run(Record({{"043", joined}}), true);
    EXPECT_FALSE(modified_);
    const Message* change = Find(lines, "043 Change 043 to $a e-gx--- $0 " + base + "e-gx $a e-fr--- $0 " + base + "e-fr");
    ASSERT_NE(change, nullptr) << Join(lines);
    ApplyAndRerun("Change 043 to");
    // The correction offered in report mode leads to the same field text as change mode did above.
    EXPECT_EQ(FieldText("043", 0), whole);
}

// MARC 21 authority format: 100 and 151 are not repeatable, 670 and 550 are. A repeated
// field is named once, a repeatable one never, and what one record held is not counted
// against the next.
TEST_F(Checks, RepeatedFieldsAreNamedByTheirOwnRecord) {
    // The two 100 fields are kept apart by a 670, so the repetition has to be noticed across other
    // tags and not just between neighbours.
    const Fields twice = {{"100", "1 $aOrwin, Jasper"}, {"670", "  $aSource one"}, {"100", "1 $aOrwin, J."},
                          {"670", "  $aSource two"}, {"670", "  $aSource three"}};
    std::vector<Message> lines = Run(Record(twice), true);
    // The lambda holds lines by reference, so after each new assignment it counts in the newest
    // result. It compares whole lines, because Find could show only that a message exists and not
    // how often.
    const auto count = [&lines](const std::string& line) {
        return std::count_if(lines.begin(), lines.end(), [&](const Message& m) { return m.Line == line; });
    };
    EXPECT_EQ(count("100 100 not repeatable"), 1) << Join(lines);
    EXPECT_EQ(Find(lines, "670 not repeatable"), nullptr) << Join(lines);

    lines = Run(Record({{"100", "1 $aOrwin, Jasper"}, {"670", "  $aSource one"}}), true);
    // The same validator runs again with one 100. A count carried over from the record before
    // would show up here as a false message.
    EXPECT_EQ(Find(lines, "not repeatable"), nullptr) << Join(lines);

    lines = Run(Record({{"151", "  $aParis (France)"}, {"550", "  $aCities"}, {"550", "  $aCapitals"},
                        {"151", "  $aLutetia"}}),
                true);
    EXPECT_EQ(count("151 151 not repeatable"), 1) << Join(lines);
    EXPECT_EQ(Find(lines, "550 not repeatable"), nullptr) << Join(lines);
    // The record before the last held 100 fields and this one holds none, so a message on 100
    // could only come from what was remembered.
    EXPECT_EQ(Find(lines, "100 not repeatable"), nullptr) << Join(lines);
}

TEST_F(Checks, WalkReportsRepeatedControlFields) {
    std::string leader;
    Fields fields = FieldsOfIso(Record({}), leader);
    // The copy goes to position 1, which is the pointer expected below. Inserting an element of a
    // vector into the same vector by const reference is allowed by the standard.
    fields.insert(fields.begin() + 1, fields[0]);                     // a second 001
    fields.push_back({"008", "021207n| acannaabn          |a aaa      "});  // a second 008
    fields.push_back({"006", "a"});
    fields.push_back({"006", "a"});
    fields.push_back({"041", "99$axxxx"});
    // The altered list is packed again directly. Going through Record would put another set of
    // standard fields in front.
    const std::vector<Message> lines = Run(BuildRecord(leader, fields), true);
    const Message* m001 = Find(lines, "001 001 not repeatable");
    const Message* m008 = Find(lines, "008 008 not repeatable");
    ASSERT_NE(m001, nullptr) << Join(lines);
    ASSERT_NE(m008, nullptr) << Join(lines);
    // The message for the second 001 names its position. The one for the 008 carries 0, although
    // that field stands far behind, so a pointer of 0 does not always mean the first field.
    EXPECT_EQ(m001->Pointer, 1);
    EXPECT_EQ(m008->Pointer, 0);
    // The doubled 006 must not be named as a repetition, and the 041 with its odd indicators and
    // value must draw no message at all in this walk.
    EXPECT_EQ(Find(lines, "006 not repeatable"), nullptr) << Join(lines);
    EXPECT_EQ(Find(lines, "041"), nullptr) << Join(lines);
}

// A plain TEST has no fixture, so it keeps the user's own configuration out and creates the
// validator itself, in that order.
TEST(Stamp005, Findings) {
    IsolateUserConfiguration();
    CertanClassUtf8 v;
    // Findings come back in one text separated by tabs, while a wrong length goes to the message
    // centre. In 19641207256161.0 the year, hour 25, minute 61 and second 61 are four separate
    // findings. February 29 passes in 2000 and 2004 but not in 1900 or 2003. Month 13 draws the
    // month finding alone, not one about the day as well.
    struct Case {
        const char* text;
        bool ignoreEmpty;
        const char* findings;  // tab-separated
        bool lengthMessage;
    } cases[] = {
        {"20021207110052.0", false, "", false},
        {"20040229110052.0", false, "", false},
        {"20000229110052.0", false, "", false},
        {"19000229110052.0", false,
         "Year portion of 005 field (19000229110052.0) improper\tDays portion of 005 field (19000229110052.0) does not "
         "correspond to month portion",
         false},
        {"2003022911005200", false,
         "Decimal point required in 005 field (0)\tDays portion of 005 field (2003022911005200) does not correspond to "
         "month portion",
         false},
        {"20031331110052.0", false, "Month portion of 005 field (20031331110052.0) improper", false},
        {"20031207", false, "", true},
        {"", false, "", true},
        {"0000000000000000", true, "Decimal point required in 005 field (0)", false},
        {"x0021207256161.0", true,
         "Unrecognized character (x) in 005 field", false},
        {"19641207256161.0", false,
         "Year portion of 005 field (19641207256161.0) improper\tHours portion of 005 field (19641207256161.0) improper\t"
         "Minutes portion of 005 field (19641207256161.0) improper\tSeconds portion of 005 field (19641207256161.0) improper",
         false},
        // A stamp that is no zero is tested whole where an empty stamp is passed over.
        {"19641207256161.0", true,
         "Year portion of 005 field (19641207256161.0) improper\tHours portion of 005 field (19641207256161.0) improper\t"
         "Minutes portion of 005 field (19641207256161.0) improper\tSeconds portion of 005 field (19641207256161.0) improper",
         false},
        {"19641207", true, "Year portion of 005 field (19641207) improper", true},
    };
    for (const Case& c : cases) {
        // One validator serves all rows, so the switch is set for each row, whichever value the
        // row before had.
        v.SetIgnoreEmpty005Field(c.ignoreEmpty);
        MessageCentral().ResetAll();
        std::string pending;
        Test005Field(v, c.text, pending);
        // The whole text is compared, which fixes the order of the findings as well as their
        // wording.
        EXPECT_EQ(pending, c.findings) << c.text;
        // "19641207" shows that the two channels are independent: its year is a finding in the
        // text, and its length is the one message in the centre.
        EXPECT_EQ(MessageCentral().ErrorMessageCount(), c.lengthMessage ? 1 : 0) << c.text;
    }
}

TEST_F(Checks, UnbalancedPairs) {
    // Order and nesting count, not just numbers: "([1990)]" and ")(" hold equal counts and are
    // still reported. The excerpt in the message is the field text in capitals with its
    // punctuation turned into blanks, cut in the first row after 20 characters: "ORWIN JASPER 1900
    // 19".
    struct Case {
        Fields fields;
        const char* message;
    } cases[] = {
        {{{"100", "1 $aOrwin, Jasper,$d(1900-1990"}}, "100 (ORWIN JASPER 1900 19) contains unbalanced (), [] or {}"},
        {{{"100", "1 $aOrwin, Jasper,$d(1900-1990)"}}, ""},
        {{{"670", "  $aBook ([1990)]"}}, "670 (BOOK 1990) contains unbalanced (), [] or {}"},
        {{{"670", "  $aBook )("}}, "670 (BOOK) contains unbalanced (), [] or {}"},
        {{{"670", "  $a\xC2\x98The\xC2\x98 book"}}, "contains unbalanced nonfiling zone begin/end characters"},
        {{{"670", "  $a\xC2\x98The\xC2\x9C book"}}, ""},
        {{{"880", "  $6100-01$a(unbalanced"}}, ""},
        // Between an escape to another script and the escape back nothing is counted.
        {{{"670", "  $aBook \x1B(3 ( \x1Bs"}}, ""},
        {{{"670", "  $aBook \x1B(3 ) \x1Bs ("}}, "670 (BOOK 3 S) contains unbalanced (), [] or {}"},
        // Characters of several octets around the pairs.
        {{{"670", "  $a\xC3\xA9t\xC3\xA9 (\xE2\x80\x94)"}}, ""},
        {{{"670", "  $a\xC3\xA9t\xC3\xA9 [\xE2\x80\x94"}}, "contains unbalanced (), [] or {}"},
    };
    for (const Case& c : cases) {
        const std::vector<Message> lines = Run(Record(c.fields), true);
        // Searches for the one word that the messages about brackets and about nonfiling zones
        // share, so an empty expectation rules out both kinds.
        const Message* m = Find(lines, "unbalanced");
        if (*c.message) {
            ASSERT_NE(m, nullptr) << c.message << "\n" << Join(lines);
            EXPECT_NE(m->Line.find(c.message), std::string::npos) << m->Line;
        } else {
            EXPECT_EQ(m, nullptr) << Join(lines);
        }
    }
    // Only braces are switched off. "{" alone is then passed over, while the open parenthesis in
    // "(}" is still reported.
    v_->SetTestForUnmatchedBraces(false);
    std::vector<Message> lines = Run(Record({{"670", "  $aBook {"}}), true);
    EXPECT_EQ(Find(lines, "unbalanced"), nullptr) << Join(lines);
    lines = Run(Record({{"670", "  $aBook (}"}}), true);
    EXPECT_NE(Find(lines, "unbalanced"), nullptr) << Join(lines);
}

TEST_F(Checks, UnwantedCharactersAreReportedOrReplacedOnce) {
    // Entries are separated by double slashes. Each has the character, if need be a list of tags
    // in braces, then a name for the messages and, in the first and last, a replacement. The
    // vertical bar has none, so it can only be reported.
    v_->SetAuthCharactersNotWanted("U+00B6/pilcrow/P//D124{245,670}/vertical bar//#{-670/a}/hash/##");
    std::vector<Message> lines =
        Run(Record({{"100", "1 $aO\xC2\xB6Orwin, Jasper$qJ\xC2\xB6"}, {"670", "  $aBook|x#$bp. 1|#"}}), true);
    // A character that stands in two subfields is reported for each of them. The vertical bar,
    // limited by tag only, is reported once for the field as a whole.
    EXPECT_NE(Find(lines, "100 Invalid character (pilcrow) in 100/a"), nullptr) << Join(lines);
    EXPECT_NE(Find(lines, "100 Invalid character (pilcrow) in 100/q"), nullptr) << Join(lines);
    EXPECT_NE(Find(lines, "670 Invalid character (vertical bar) in 670"), nullptr) << Join(lines);
    EXPECT_NE(Find(lines, "670 Invalid character (hash) in 670/a"), nullptr) << Join(lines);
    EXPECT_EQ(Find(lines, "670/b"), nullptr) << Join(lines);
    EXPECT_FALSE(modified_);
    // Change mode: replaced where a replacement is named, each field rewritten once with a
    // change message; a replacement that holds the character itself ends.
    lines = Run(Record({{"100", "1 $aO\xC2\xB6Orwin, Jasper$qJ\xC2\xB6"}, {"670", "  $aBook|x#$bp. 1|#"}}), false);
    EXPECT_EQ(FieldText("100"), "1 $aOPOrwin, Jasper$qJP");
    // The "#" in $a becomes "##" exactly once and is not searched again, which would go on without
    // end. The bar stays because it has no replacement, and the "#" in $b because the entry does
    // not apply there.
    EXPECT_EQ(FieldText("670"), "  $aBook|x##$bp. 1|#");
    EXPECT_TRUE(Changed("100 changed from $aO"));
    EXPECT_EQ(changes_.size(), 2u);  // the 100 and the 670, once each
    EXPECT_TRUE(modified_);
    // Change mode still reports what it could not replace, so the bar is not passed over in
    // silence.
    EXPECT_NE(Find(lines, "670 Invalid character (vertical bar) in 670"), nullptr) << Join(lines);
}

TEST_F(Checks, OrwinPunctuation) {
    // What has to stand before a subfield depends on what precedes it. Before $t a closed date
    // such as 1900-1990 needs a full stop, while the open date 1950- needs nothing. Before $d a
    // personal name needs a comma and a family name does not.
    struct Case {
        Fields fields;
        const char* message;  // "" for no punctuation message
        // The reference repeats the heading in its comparison form: change mode removes it
        // before the punctuation rules see it.
        bool redundant = false;
    } cases[] = {
        {{{"100", "1 $aOrwin,Jasper"}}, "100 $a has comma without following space: Orwin,Jasper"},
        {{{"100", "1 $aOrwin, Jasper,$d1900-"}}, ""},
        {{{"100", "1 $aOrwin, Jasper,"}}, "100 $a ends in unexpected comma"},
        {{{"100", "1 $aOrwin, Jasper, Jr."}}, "100 $a has multiple commas: Orwin, Jasper, Jr."},
        {{{"100", "1 $aOrwin, Jasper$d1900-1990"}}, "100 Add comma before $d"},
        {{{"100", "3 $aOrwin family$d1900-1990"}}, ""},
        {{{"100", "1 $aOrwin, J. R.,$q(Jasper Roy)"}}, "100 Remove comma before $q"},
        {{{"100", "1 $aOrwin, J. R.$qJasper Roy"}}, "100 $q does not contain proper punctuation: Jasper Roy"},
        {{{"100", "1 $aOrwin, J. R.$q(Jasper) Roy"}}, "100 $q is not correct (Adjust punct.? Add'l. sfd. code needed?): (Jasper) Roy"},
        {{{"110", "2 $aUnion college$bLibrary"}}, "110 (Union college) Add full stop before $b"},
        {{{"110", "2 $aA.$bB.$bC"}}, ""},
        {{{"111", "2 $aA.$eB$eC"}}, "111 (B) Add full stop before $e"},
        {{{"100", "1 $aOrwin, Jasper,$d1900-1990$tWorks"}}, "100 Expected punctuation not found before $t"},
        {{{"100", "1 $aOrwin, Jasper,$d1950-$tWorks"}}, ""},
        {{{"100", "1 $aOrwin, Jasper,$d1900-1990.$lEnglish"}}, ""},
        {{{"100", "1 $aOrwin, Jasper$eeditor"}}, "100 Add comma before $e"},
        {{{"100", "1 $aOrwin, Jasper,$c(spirit)"}}, "100 $c text should begin with uppercase letter"},
        {{{"100", "1 $aOrwin, Jasper$c(fils de Jasper)"}}, ""},
        {{{"100", "1 $aOrwin, Jasper,$c(fils de Jasper)"}}, "100 Remove comma before $c"},
        {{{"100", "1 $aOrwin, Jasper"}, {"400", "1 $wnnna$aOrwin, J.,"}}, ""},
        {{{"400", "1 $aOrwin, J.,$0n123"}}, "400 $a ends in unexpected comma"},
        {{{"130", " 0$aWorks.$lenglish"}}, "130 Subfield $l (english) should begin with upper-case letter"},
        {{{"100", "1 $aOrwin, Jasper,$d1900-1990.$tWorks"}, {"400", "1 $aOrwin, Jasper,$d1900-1990.$tWorks.$kSelections"}}, ""},
        {{{"100", "1 $aOrwin, Jasper,$d1900-1990.$tWorks"}, {"400", "1 $aOrwin, Jasper$d1900-1990.$tWorks"}},
         "400 400 Change name to match 1XX (punctuation, subfield code, etc.)", true},
        {{{"100", "1 $aOrwin, Jasper,$d1900-1990.$tWorks"}, {"410", "1 $aOrwin, Jasper,$d1900-1990.$tWorks"}},
         "410 410 change tag to match 1XX", true},
    };
    // These rules only report: both modes give the same messages and change nothing.
    for (const bool makeNoChange : {true, false}) {
        for (const Case& c : cases) {
            // In change mode such a reference is gone before these rules run, so its message could
            // not appear and the record would count as modified.
            if (c.redundant && !makeNoChange) continue;
            const std::vector<Message> lines = Run(Record(c.fields), makeNoChange);
            if (*c.message) {
                EXPECT_NE(Find(lines, c.message), nullptr) << c.message << "\n" << Join(lines);
            } else {
                // An empty expectation here means a record without any message, not just without
                // one about punctuation. The rows are written so that the other checks have
                // nothing to say either.
                EXPECT_TRUE(lines.empty()) << Join(lines);
            }
            EXPECT_FALSE(modified_) << c.message;
        }
        // A non-Latin reference, in a record that says it holds one (008/29 and the note).
        const std::vector<Message> lines =
            Run(Record({{"100", "1 $aOrwin, Jasper,$d1900-1990.$tWorks"},
                        {"400", "1 $a\xD0\x9E\xD1\x80\xD0\xB2\xD0\xB8\xD0\xBD$tWorks"},
                        {"667", "  $aNon-Latin script reference not evaluated."}},
                       "021207n| acannaabn          |b aaa      "),
                makeNoChange);
        // This record passes its own 008 with "b" in byte 29 and its own 667, because Record adds
        // neither when an 008 is given. The name in the other script must not be measured against
        // the Latin 1XX.
        EXPECT_TRUE(lines.empty()) << Join(lines);
        EXPECT_FALSE(modified_);
    }
}

TEST_F(Checks, PunctuationCorrectionsTakeTheirMessagesAway) {
    // Each pair holds a 100 field and a part of the message whose correction is to be applied.
    const char* fixes[][2] = {
        {"1 $aOrwin, Jasper$d1900-1990", "Add comma before $d"},
        {"1 $aOrwin, J. R.,$q(Jasper Roy)", "Remove comma before $q"},
        {"1 $aOrwin, Jasper$eeditor", "Add comma before $e"},
        {"1 $aOrwin, Jasper,$d1900--1990", "$d contains double hyphen"},
    };
    for (const auto& f : fixes) {
        // This run only loads the record. Its messages are dropped, since ApplyAndRerun validates
        // again before it picks the correction.
        Run(Record({{"100", f[0]}}), true);
        ApplyAndRerun(f[1]);
    }
    Run(Record({{"110", "2 $aUnion college$bLibrary"}}), true);
    ApplyAndRerun("Add full stop before $b");
    Run(Record({{"130", " 0$aWorks.$lenglish"}}), true);
    ApplyAndRerun("should begin with upper-case letter");
    Run(Record({{"100", "1 $aOrwin, \"Jay\",$eeditor"}}), true);
    ApplyAndRerun("Comma goes inside quote");
    // The comma moves from behind the closing quotation mark to before it: "Jay", becomes "Jay,".
    EXPECT_EQ(FieldText("100"), "1 $aOrwin, \"Jay,\"$eeditor");
    Run(Record({{"130", " 0$aWorks.$lFrench"}, {"430", " 0$aUne femme"}}), true);
    ApplyAndRerun("Change nonfiling indicator to 4?)");
    // "Une" and the blank behind it make four characters to skip in filing, hence indicator 4. The
    // question mark in the message shows that the article is only presumed.
    EXPECT_EQ(FieldText("430"), " 4$aUne femme");
    Run(Record({{"100", "1 $aOrwin, Jasper,$d1900-1990.$tWorks"}, {"400", "1 $aOrwin, Jasper$d1900-1990.$tWorks"}}), true);
    ApplyAndRerun("Change name to match 1XX");
    // The comma before $d is taken over from the 100, while the title part of the reference stays.
    EXPECT_EQ(FieldText("400"), "1 $aOrwin, Jasper,$d1900-1990.$tWorks");
    Run(Record({{"100", "1 $aOrwin, Jasper,$d1900-1990.$tWorks"}, {"410", "1 $aOrwin, Jasper,$d1900-1990.$tWorks"}}), true);
    ApplyAndRerun("change tag to match 1XX");
    // Read under tag 400, because the correction turned the 410 into one. FieldText("410") would
    // find nothing.
    EXPECT_EQ(FieldText("400"), "1 $aOrwin, Jasper,$d1900-1990.$tWorks");
}

TEST_F(Checks, NameTitleReferencesAgainstThe1xx) {
    // The stripped name texts agree: no message of the comparison.
    std::vector<Message> lines = Run(Record({{"100", "1 $aOrwin, Jasper,$d1900-1990.$tWorks"},
                                             {"400", "1 $aOrwin, Jasper,$d1900-1990$tWorks.$kSelections"}}), true);
    // The reference lacks the full stop before $t, but the names are compared without punctuation,
    // so no change of name is offered.
    EXPECT_EQ(Find(lines, "match 1XX"), nullptr) << Join(lines);
    // The correction keeps the reference's own title part, $k included, and puts its
    // control subfields last.
    lines = Run(Record({{"100", "1 $aOrwin, J.$tWorks"}, {"300", "  $aX"}, {"400", "1 $wnnaa$aOrwin J$tA.$kB$0n1"},
                        {"400", "0 $aOrwin J$tC"}}), true);
    // These pointers lead into lines, which therefore must not be assigned again before the checks
    // below are done.
    std::vector<const Message*> found;
    for (const Message& m : lines)
        if (m.Line.find("Change name to match 1XX") != std::string::npos) found.push_back(&m);
    ASSERT_EQ(found.size(), 2u) << Join(lines);
    // The correction consists of "%F", the pointer, and the tag directly followed by the
    // indicators and the text. The name "Orwin J" is replaced by the form of the 100, "Orwin, J.",
    // while $t and $k keep the reference's own text. $w stays in front and $0 at the end.
    EXPECT_EQ(found[0]->Correction, D("%F " + std::to_string(found[0]->Pointer) + " 4001 $wnnaa$aOrwin, J.$tA.$kB$0n1"));
    // The second reference came with first indicator 0 and gets the 1 of the 100, so the indicator
    // is brought into line together with the name.
    EXPECT_EQ(found[1]->Correction, D("%F " + std::to_string(found[1]->Pointer) + " 4001 $aOrwin, J.$tC"));
}

TEST_F(Checks, CommaBeforeTitleIsRepairedInChangeMode) {
    Run(Record({{"100", "1 $aOrwin, Jasper,$d1900-1990,$tWorks"}}), false);
    // The comma at the end of $d is replaced by the full stop that $t requires. The change message
    // names the subfield and its old value, not the whole field.
    EXPECT_EQ(FieldText("100"), "1 $aOrwin, Jasper,$d1900-1990.$tWorks");
    EXPECT_TRUE(Changed("100 $d changed from 1900-1990,"));
    const std::vector<Message> lines = Run(Record({{"100", "1 $aOrwin, Jasper,$d1900-1990,$tWorks"}}), true);
    EXPECT_NE(Find(lines, "100 Expected punctuation not found before $t"), nullptr) << Join(lines);
    // Report mode names the fault and leaves the comma where it is.
    EXPECT_FALSE(modified_);
}

TEST_F(Checks, PlacesIn370TakeTheQualifierFormOncePerOpenedRecord) {
    // Switched on explicitly, because these rewrites of 370 depend on this setting.
    v_->SetAdjustAuthority370Punctuation(true);
    const std::string iso = Record({{"370", "  $aParis, France$cParis, France$fParis, Ile-de-France, France"}});
    Run(iso, false);
    // Only the part after the last comma moves into the parentheses: "Paris, Ile-de-France,
    // France" keeps its first comma. $c has the same form as $a and stays unchanged.
    EXPECT_EQ(FieldText("370"), "  $aParis (France)$cParis, France$fParis, Ile-de-France (France)");
    EXPECT_TRUE(Changed("370 $a changed from Paris, France"));
    // Examined once per opened record.
    std::vector<Message> lines = Run(iso, true);
    // The same text is loaded again as a new record object, yet nothing is said. The validator's
    // own note that 370 was examined counts, not the object.
    EXPECT_EQ(Find(lines, "370"), nullptr) << Join(lines);
    // Clears that note, so the next validation examines the 370 again as if the record had just
    // been opened.
    v_->ResetForNewRecord();
    lines = Run(iso, true);
    EXPECT_NE(Find(lines, "370 Change 370 $a from Paris, France to Paris (France)"), nullptr) << Join(lines);
    // The correction puts the qualifier form in; the record, opened again, passes.
    const Message* m = Find(lines, "Change 370 $f");
    ASSERT_NE(m, nullptr) << Join(lines);
    Utf8MarcRecordClass scratch;
    // Done by hand and not through ApplyAndRerun, whose first report run would find the 370
    // already examined and so meet no message to apply.
    FixWithSuggestions(*record_, scratch, m->Correction, true, m->Pointer);
    // Only $f has the new form, because each message corrects its own subfield. $a still waits for
    // its own correction.
    EXPECT_EQ(FieldText("370"), "  $aParis, France$cParis, France$fParis, Ile-de-France (France)");

    // A larger place with an abbreviation takes it in the qualifier.
    v_->ResetForNewRecord();
    Run(Record({{"370", "  $aSpringfield, Illinois"}}), false);
    // The larger place is put into the qualifier in its abbreviated form: Illinois becomes Ill.
    EXPECT_EQ(FieldText("370"), "  $aSpringfield (Ill.)");
}

TEST(NonfilingWord, Readings) {
    IsolateUserConfiguration();
    CertanClassUtf8 v;
    v.SetCharacterSetOut("U");
    // The count covers what was passed over with the word: "The " gives 4, "L'" gives 2, and
    // "--Der " gives 6 with its two hyphens. Escape sequences in front are dropped without being
    // counted, and a subfield delimiter is left in the text. The literals are split after \x1F
    // because a following letter such as "a" or "b" would be read as part of the hexadecimal
    // escape.
    struct Case {
        std::string text;
        const char* word;
        int count;
        bool endedAtMark;
        bool endedAtApostrophe;
        std::string left;
    } cases[] = {
        {"The cat", "THE", 4, false, false, "cat"},
        {"L'homme", "L", 2, true, true, "homme"},
        {"--Der Hund", "DER", 6, false, false, "Hund"},
        {"A.\x1F" "b", "A", 2, true, false, "\x1F" "b"},
        {"Hamlet", "+++", 6, false, false, ""},
        {"\x1F" "aThe", "", 0, false, false, "\x1F" "aThe"},
        {"\x1B(BThe end", "THE", 4, false, false, "end"},
        {"\x1BsThe end", "THE", 4, false, false, "end"},
        {"\x1B$1The end", "THE", 4, false, false, "end"},
    };
    for (const Case& c : cases) {
        // Fresh variables for each row, since the function hands its results back through them and
        // a value left from the row before could hide an error.
        int16_t remaining = 0, count = 0;
        std::string word, text = c.text, raw;
        bool mark = false, started = false, plus = false, apostrophe = false;
        ReadNonfilingWord(v, remaining, word, text, mark, started, plus, apostrophe, count, raw);
        EXPECT_EQ(word, c.word) << c.text;
        EXPECT_EQ(count, c.count) << c.text;
        EXPECT_EQ(mark, c.endedAtMark) << c.text;
        EXPECT_EQ(apostrophe, c.endedAtApostrophe) << c.text;
        // The text passed in is consumed: what is left starts at the first character after the
        // word and its mark.
        EXPECT_EQ(text, c.left) << c.text;
    }
}

TEST_F(Checks, ArticleLookUpByPrefixCacheAndRecordLanguages) {
    // The state inside the validator, taken by reference. What is set through it takes effect in
    // the lookups below.
    StructuralCheckState& s = v_->Checks();
    s.LanguagePrefix = "_ENG";
    std::string value, key, prefix, rest;
    bool found = false;
    LookUpInitialArticles(*v_, value, key, "THE", "", found, prefix, rest);
    EXPECT_TRUE(found);
    // The key is the word with the language prefix appended: THE and _ENG make THE_ENG.
    EXPECT_EQ(key, "THE_ENG");
    // Found keys are kept: a later change of the file is not seen for them.
    ASSERT_TRUE(Ini::WriteIniValue((folder_ / "codes.cfg").string(), "InitialArticles", "THE_ENG", "NONE"));
    // The file now says something else for THE_ENG, but the key was found before and is answered
    // from memory.
    LookUpInitialArticles(*v_, value, key, "THE", "", found, prefix, rest);
    EXPECT_TRUE(found);
    // Skipping the prefix, the record's languages are tried, the skipped one passed over.
    s.RecordLanguages = "engfreita";
    // The record's languages are three-letter codes written one after another. With _ENG skipped,
    // French is the first to be tried, and LA is found there.
    LookUpInitialArticles(*v_, value, key, "LA", "_ENG", found, prefix, rest);
    EXPECT_TRUE(found);
    EXPECT_EQ(key, "LA_FRE");
    // French is tried first here too but has no GLI, so the search goes on to Italian.
    LookUpInitialArticles(*v_, value, key, "GLI", "_ENG", found, prefix, rest);
    EXPECT_TRUE(found);
    EXPECT_EQ(key, "GLI_ITA");
    LookUpInitialArticles(*v_, value, key, "HUND", "_ENG", found, prefix, rest);
    // A failed lookup also has to clear the value. Otherwise the caller would still hold the one
    // found for GLI.
    EXPECT_FALSE(found);
    EXPECT_TRUE(value.empty());
}

TEST_F(Checks, InitialArticlesByLanguage) {
    // The language comes from $l of the 130. The word alone does not settle the matter: "Los
    // gatos" needs indicator 4, while "Los Angeles hoy" needs 0 in a record that also holds Los
    // Angeles as a place in a 551. Where the language is unknown or the word has other readings,
    // the message ends in a question.
    struct Case {
        Fields fields;
        const char* message;  // "" for no article message
        const char* correction;
    } cases[] = {
        {{{"130", " 0$aWorks.$lEnglish"}, {"430", " 0$aThe cat"}}, "430 430 Change nonfiling indicator to 4", ""},
        {{{"130", " 0$aWorks.$lEnglish"}, {"430", " 4$aThe cat"}}, "", ""},
        {{{"130", " 0$aWorks.$lFrench"}, {"430", " 2$aL'amour"}}, "", ""},
        {{{"130", " 0$aWorks.$lFrench"}, {"430", " 0$aUne femme"}}, "430 430 Change nonfiling indicator to 4?)", "430X4"},
        {{{"130", " 0$aWorks.$lPortuguese"}, {"430", " 2$aA de todos"}}, "430 430 Change nonfiling indicator to 0?)", "430X0"},
        {{{"130", " 0$aWorks.$lSpanish"}, {"430", " 4$aLos Angeles hoy"}, {"551", " 0$aLos Angeles (Calif.)"}},
         "430 430 Change nonfiling indicator to 0", ""},
        {{{"130", " 0$aWorks.$lSpanish"}, {"430", " 0$aLos Angeles hoy"}, {"551", " 0$aLos Angeles (Calif.)"}}, "", ""},
        {{{"130", " 0$aWorks.$lSpanish"}, {"430", " 0$aLos gatos"}}, "430 430 Change nonfiling indicator to 4", ""},
        {{{"130", " 0$aWorks.$lGerman"}, {"430", " 0$aDie Katze"}}, "430 430 Change nonfiling indicator to 4", ""},
        {{{"130", " 4$aHamlet"}}, "130 130 Change nonfiling indicator to 0", ""},
        {{{"100", "1 $aOrwin, Jasper.$tThe works"}}, "100 Language of 100 $t is unknown; initial article in $t of 100? (cut 4?)", ""},
        {{{"100", "1 $aOrwin, Jasper.$tA\xCC\x81 works"}}, "", ""},
        {{{"130", " 0$aWorks.$lEnglish"}, {"430", " 4$aThe works.$pThe end"}}, "430 Language of 430 $p is English; (cut 4?)", ""},
        {{{"130", " 0$aWorks.$lEnglish"}, {"430", " 0$wnnaa$aThe works"}}, "", ""},
        {{{"130", " 0$aWorks.$lEnglish"}, {"430", " 0$aA. B. works"}}, "", ""},
    };
    for (const Case& c : cases) {
        const std::vector<Message> lines = Run(Record(c.fields), true);
        // Two kinds of message belong to this check: the ones that ask for another indicator, and
        // the ones about $t and $p, which have no such indicator and only suggest how much to cut.
        std::vector<Message> articles;
        for (const Message& m : lines)
            if (m.Line.find("nonfiling") != std::string::npos || m.Line.find("Language of") != std::string::npos)
                articles.push_back(m);
        if (*c.message) {
            // Exactly one message, so a title whose indicator is questioned may not be named a
            // second time in other words.
            ASSERT_EQ(articles.size(), 1u) << c.message << "\n" << Join(lines);
            EXPECT_EQ(articles[0].Line, c.message);
            if (*c.correction) {
                // The correction gives the field by its pointer and then tag, "X" and the new
                // second indicator. "430X4" leaves the first indicator open and sets the second to
                // 4.
                EXPECT_EQ(articles[0].Correction, "%F " + std::to_string(articles[0].Pointer) + " " + c.correction);
            }
        } else {
            EXPECT_TRUE(articles.empty()) << Join(lines);
        }
    }
}

TEST_F(Checks, HalfPairDiacritics) {
    // The marks in UTF-8: the two ligature halves U+FE20 and U+FE21, then the acute U+0301 and the
    // grave U+0300. In this encoding a mark follows the letter it belongs to.
    const std::string left = "\xEF\xB8\xA0", right = "\xEF\xB8\xA1", acute = "\xCC\x81", grave = "\xCC\x80";
    // A ligature needs its second half on the very next letter, so "T" and "s" may share one,
    // while a first half alone or a second half alone is reported. In the last row the accented
    // letter is given as one character and quoted as "e" with a separate grave, and "#" stands for
    // the mark in question.
    struct Case {
        std::string text;
        const char* message;
    } cases[] = {
        {"T" + left + "s" + right + "ai", ""},
        {"T" + left + "sh" + "ai", "has first half of 'ligature' not followed by second half"},
        {"Ot" + left + "s", "has first half of 'ligature' not followed by second half"},
        {"Tas" + right + "i", "has second half of 'ligature' not preceded by first half"},
        {"Cafe" + acute, ""},
        {"Cafx" + acute, "contains 'acute' on unrecognized base character 'x'"},
        {acute + "bc", ""},
        {"X\x1F" "b" + acute + "c", "contains 'acute' on unrecognized base character 'b'"},
        {"Cafe" + acute + grave, "contains unknown diacritic combination (acute+grave) on base character 'e'"},
        {"Caf " + acute, "contains 'acute' on unrecognized base character ' '"},
        // The excerpt quotes the UTF-8 record in UTF-8 (its octets in the display form),
        // seven characters before the mark: the grave of the "e" is one of them.
        {"Caf\xC3\xA8 x" + acute, "(Cafe\\&HCC\\&H80 x#)"},
    };
    for (const Case& c : cases) {
        const std::vector<Message> lines = Run(Record({{"670", "  $a" + c.text}}), true);
        // The messages on marks open with the tag and an excerpt in parentheses. That opening
        // tells them from other messages on the 670.
        const Message* m = Find(lines, "670 (");
        if (*c.message) {
            ASSERT_NE(m, nullptr) << c.message << "\n" << Join(lines);
            EXPECT_NE(m->Line.find(c.message), std::string::npos) << m->Line;
        } else {
            EXPECT_EQ(m, nullptr) << Join(lines);
        }
    }
}

// A field whose $a opens with a letter of another script is not tested for its marks,
// whichever marks it holds and wherever they stand; the record's other fields are.
TEST_F(Checks, MarksAreNotTestedInAFieldWhoseHeadingOpensInAnotherScript) {
    const std::string acute = "\xCC\x81", grave = "\xCC\x80", zhe = "\xD0\x96";  // U+0416, Cyrillic
    // The tail that the expected findings share. The name of the mark is left out, so acute and
    // grave both match.
    const std::string onX = "on unrecognized base character 'x'";
    struct Case {
        Fields fields;
        std::vector<std::string> findings;  // a part of each "670 (" message, in order
    } cases[] = {
        {{{"670", "  $a" + zhe + "x" + acute}}, {}},
        {{{"670", "  $a" + zhe + "x" + acute + " x" + grave}}, {}},
        // The other script in $b alone: the field is tested.
        {{{"670", "  $aAx" + acute + "$b" + zhe}}, {onX}},
        // Two fields, each holding both marks: only the Latin one is told, once for each.
        {{{"670", "  $a" + zhe + "x" + acute + " x" + grave}, {"670", "  $aAx" + acute + " x" + grave}},
         {onX, onX}},
        {{{"670", "  $aAx" + acute}, {"670", "  $a" + zhe + "x" + grave}, {"670", "  $aBx" + grave}}, {onX, onX}},
    };
    for (const Case& c : cases) {
        const std::vector<Message> lines = Run(Record(c.fields), true);
        // Gathered by the opening of the line and in the order of the messages, so each one can be
        // held against the finding at the same place.
        std::vector<std::string> told;
        for (const Message& m : lines)
            if (m.Line.rfind("670 670 (", 0) == 0) told.push_back(m.Line);
        // The counts must agree before the loop below uses one index for both lists. A message too
        // many would also be caught here.
        ASSERT_EQ(told.size(), c.findings.size()) << c.fields.front().second << "\n" << Join(lines);
        for (size_t k = 0; k < told.size(); ++k) {
            EXPECT_NE(told[k].find(c.findings[k]), std::string::npos) << told[k];
            // The excerpt must not contain the Cyrillic letter, which shows that the message does
            // not come from a field that should have been passed over.
            EXPECT_EQ(told[k].find(zhe), std::string::npos) << told[k];
        }
    }
}

// Every single mark of the shipped table, in UTF-8, set on a digit (no mark's base): the
// test finds each one wherever it stands in the record, at the end of a field, between
// letters of a later field, and beside another mark rightly set.
TEST_F(Checks, EveryMarkOfTheTableIsFoundOnADigitWhereverItStands) {
    std::ifstream in(folder_ / "diacritics.cfg", std::ios::binary);
    ASSERT_TRUE(in) << "diacritics.cfg";
    // Writes a code point as two octets below 0x800 and as three above. U+0301 becomes CC 81, and
    // U+FE20 becomes EF B8 A0. It does not cover ASCII or code points beyond U+FFFF.
    const auto utf8 = [](unsigned long cp) {
        std::string out;
        if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
        } else {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        }
        out += static_cast<char>(0x80 | (cp & 0x3F));
        return out;
    };
    struct Mark {
        std::string name, code;
    };
    std::vector<Mark> marks;
    std::string line;
    bool single = false;
    while (std::getline(in, line)) {
        // The file is opened in binary mode, so a carriage return at the end of a line is not
        // removed by the stream and has to go here.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Each section heading sets the flag anew, so the rows after the next heading are no
        // longer taken for single marks.
        if (!line.empty() && line[0] == '[') {
            single = line.rfind("[Single marks", 0) == 0;
            continue;
        }
        // A line without a tab gives npos for the first search. Adding 1 wraps to 0, the second
        // search then fails as well, and the line is skipped below.
        const size_t tab1 = line.find('\t'), tab2 = line.find('\t', tab1 + 1);
        if (!single || tab2 == std::string::npos || line.compare(tab2 + 1, 2, "&H") != 0) continue;
        // The name is the first column, and the four hexadecimal digits after "&H" in the third
        // column give the character.
        marks.push_back({line.substr(0, tab1), utf8(std::stoul(line.substr(tab2 + 3, 4), nullptr, 16))});
    }
    // LC's ANSEL table: the combining marks 0xE0-0xFB and 0xFE.
    ASSERT_EQ(marks.size(), 29u);
    const std::string acute = "\xCC\x81";
    for (const Mark& mark : marks) {
        // Three surroundings: the mark at the end of the only field, the mark in a second field
        // with a letter behind it, and the mark behind another one that is set correctly.
        const Fields placements[] = {
            {{"670", "  $aAbc 7" + mark.code}},
            {{"670", "  $aAbc"}, {"670", "  $aAb 7" + mark.code + "z"}},
            {{"670", "  $aCafe" + acute + " 7" + mark.code + " x"}},
        };
        for (const Fields& fields : placements) {
            const std::vector<Message> lines = Run(Record(fields), true);
            bool found = false;
            // Only the opening quotation mark is compared in front of the name. The digit 7 as the
            // base ties the message to the mark under test and not to the acute on the "e".
            for (const Message& m : lines)
                found = found || (m.Line.rfind("670 670 (", 0) == 0 && m.Line.find("'" + mark.name) != std::string::npos &&
                                  m.Line.find("on unrecognized base character '7'") != std::string::npos);
            EXPECT_TRUE(found) << mark.name << " in " << fields.back().second << "\n" << Join(lines);
        }
    }
}

TEST_F(Checks, Linkage880) {
    // A $6 holds a tag, a hyphen and a two-digit number. The field points to 880, and the 880
    // names the field's tag with the same number. The numbers need not follow the order of the
    // fields. Number 00 in an 880 stands for no partner and passes, and a script code may follow
    // only in the 880.
    struct Case {
        Fields fields;
        std::vector<std::string> messages;
    } cases[] = {
        {{{"100", "1 $6880-01$aOrwin, Jasper"}, {"880", "1 $6100-01/(N$a\xD0\x9E\xD1\x80\xD0\xB2\xD0\xB8\xD0\xBD"}}, {}},
        {{{"100", "1 $6880-01$aOrwin, Jasper"}}, {"100 100 subfield $6 refers to non-existent 880 field"}},
        {{{"100", "1 $6880-01$aOrwin, Jasper"}, {"880", "1 $6100-02$aX"}},
         {"100 100 subfield $6 refers to non-existent 880 field",
          "880 880 subfield $6 (100-02) doesn't match corresponding field information"}},
        {{{"100", "1 $6880-01$aOrwin"}, {"400", "1 $6880-01$aOrwin, J."}, {"880", "1 $6100-01$aX"}},
         {"400 400 contains '880-1'; already used once"}},
        {{{"100", "1 $6880-02$aOrwin"}, {"400", "1 $6880-01$aOrwin, J."}, {"880", "1 $6100-02$aX"}, {"880", "1 $6400-01$aY"}}, {}},
        {{{"880", "1 $6880-01$aX"}}, {"880 880 has nonsensical tag in subfield $6"}},
        {{{"100", "1 $6245-01$aX"}}, {"100 100 has nonsensical tag in subfield $6"}},
        {{{"100", "1 $6880-1$aX"}}, {"100 100 has improperly-formatted subfield $6 (length not correct)"}},
        {{{"100", "1 $6880-0a$aX"}}, {"100 100 has improperly-formatted subfield $6 (sequence number must be numeric)"}},
        {{{"100", "1 $6880-01/(N$aX"}}, {"100 100 has improperly-formatted subfield $6 (script code only allowed in 880 fields)"}},
        {{{"100", "1 $6880-01$aX"}, {"880", "1 $6100-01/(Q$aX"}},
         {"100 100 subfield $6 refers to non-existent 880 field",
          "880 880 has improperly-formatted subfield $6 (script code (Q not recognized)"}},
        {{{"100", "1 $6880-01$aX"}, {"880", "1 $6100-01\xE2\x80\x8F$aX"}}, {}},
        {{{"880", "1 $6100-00/(N$aX"}}, {}},
        {{{"100", "1 $6880-01$aX"}, {"880", "0 $6100-01$aX"}}, {"880 880 indicators (100-01) don't match corresponding field"}},
        {{{"100", "1 $6880-01$aX"}, {"700", "1 $6880-02$aX"}, {"880", "1 $6100-01$aX"}, {"880", "0 $6700-02$aX"}}, {}},
        {{{"100", "1 $6880-01$aX"}, {"880", "1 $6100-01$aX"}, {"880", "1 $6100-01$aY"}},
         {"880 880 subfield $6 (100-01) doesn't match corresponding field information"}},
        {{{"880", "1 $aX"}}, {"880 880 has no subfield $6"}},
        // A $6 that follows a doubled delimiter is still read as one; the field as loaded
        // opens with the delimiter's own code, not its $a.
        {{{"100", "1 $$6880-01$aX"}},
         {"100 100 subfield $6 refers to non-existent 880 field", "100 Subfields out of order in 100",
          "100 100 began with unexpected subfield $|"}},
    };
    for (const Case& c : cases) {
        const std::vector<Message> lines = Run(Record(c.fields), true);
        // Messages of other checks on the same small records are left out, so that the comparison
        // below can demand the complete list of linkage messages.
        std::vector<std::string> found;
        for (const Message& m : lines)
            if (m.Line.find(" not defined") == std::string::npos && m.Line.find("unbalanced") == std::string::npos &&
                m.Line.rfind("1XX ", 0) != 0)
                found.push_back(m.Line);
        std::vector<std::string> expected = c.messages;
        // Both lists are sorted because the order is not the point here. Duplicates stay in, so a
        // message given twice still fails.
        std::sort(found.begin(), found.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(found, expected) << Join(lines);
    }
    // Each message points at the field it concerns.
    const std::vector<Message> lines = Run(Record({{"100", "1 $6880-01$aOrwin"}, {"880", "1 $aX"}}), true);
    const Message* noSix = Find(lines, "880 has no subfield $6");
    const Message* noLink = Find(lines, "refers to non-existent 880 field");
    ASSERT_NE(noSix, nullptr);
    ASSERT_NE(noLink, nullptr);
    // The five standard fields take positions 0 to 4, so the 100 has 5 and the 880 has 6.
    EXPECT_EQ(noSix->Pointer, 6);
    EXPECT_EQ(noLink->Pointer, 5);
}

// An 880 is checked as the field its $6 names: that field's indicators, subfields and
// repeatable subfields; it repeats as 880s do.
TEST_F(Checks, An880IsCheckedAsTheFieldItLinksTo) {
    const std::string cyrillic = "\xD0\x9E\xD1\x80\xD0\xB2\xD0\xB8\xD0\xBD";
    // The 372 may repeat $a and the 100 may not, and the 880 linked to each follows suit. Two 880
    // fields that stand for two 400 fields are no repetition fault.
    struct Case {
        Fields fields;
        const char* message;  // "" for no 880 message
    } cases[] = {
        {{{"100", "1 $6880-01$aOrwin, Jasper,$d1900-1990"}, {"880", "1 $6100-01$a" + cyrillic + ",$d1900-1990"}}, ""},
        {{{"100", "1 $aOrwin, Jasper"}, {"372", "  $6880-01$aPainting$aPoetry"}, {"880", "  $6372-01$a" + cyrillic + "$a" + cyrillic}},
         ""},
        {{{"100", "1 $aOrwin, Jasper"}, {"400", "1 $6880-01$aOrwin, J."}, {"400", "1 $6880-02$aOrwin, Jas."},
          {"880", "1 $6400-01$a" + cyrillic}, {"880", "1 $6400-02$a" + cyrillic + ", J."}},
         ""},
        {{{"100", "5 $6880-01$aOrwin, Jasper"}, {"880", "5 $6100-01$a" + cyrillic}}, "880 First indicator (5) in 880 field not defined"},
        {{{"100", "1 $6880-01$aOrwin, Jasper"}, {"880", "1 $6100-01$a" + cyrillic + "$i" + cyrillic}},
         "880 Subfield $i in 880 field not defined"},
        {{{"100", "1 $6880-01$aOrwin, Jasper"}, {"880", "1 $6100-01$a" + cyrillic + "$a" + cyrillic}},
         "880 Subfield $a not repeatable in 880 field"},
        // Linked to a local field the tables do not define: the 880 entry (any indicator
        // and subfield of the format, each repeatable) serves.
        {{{"100", "1 $aOrwin, Jasper"}, {"901", "1 $6880-01$aOrwin$aJasper"}, {"880", "1 $6901-01$a" + cyrillic + "$a" + cyrillic}},
         ""},
    };
    for (const Case& c : cases) {
        const std::vector<Message> lines = Run(Record(c.fields), true);
        // Only lines for tag 880 are kept. The 100 with the undefined indicator 5 may draw
        // messages of its own, and these are not the subject here.
        std::vector<std::string> found;
        for (const Message& m : lines)
            if (m.Line.rfind("880 ", 0) == 0) found.push_back(m.Line);
        if (*c.message) {
            // The expected line has to match in full, yet other messages on the 880 may stand
            // beside it.
            EXPECT_NE(std::find(found.begin(), found.end(), c.message), found.end()) << c.message << "\n" << Join(lines);
        } else {
            EXPECT_TRUE(found.empty()) << Join(lines);
        }
    }
}

// A local field (9XX, and every tag whose second digit is 9, which MARC 21 leaves to local
// use) that the tables do not define is accepted; with no local tags set it is reported; a
// tag outside the patterns is reported either way.
TEST_F(Checks, UndefinedLocalFieldsAreAcceptedByTheirPattern) {
    // One field for each pattern and the 586 for contrast, which is undefined and fits none of
    // them.
    const Fields fields = {{"100", "1 $aOrwin, Jasper"}, {"901", "  $c111$tauthority"}, {"599", "  $aLocal"},
                           {"690", "  $aLocal subject"}, {"099", "  $aLocal number"}, {"586", "  $aUndefined"}};
    std::vector<Message> lines = Run(Record(fields), true);
    for (const char* local : {"901", "599", "690", "099"}) EXPECT_EQ(Find(lines, std::string(local) + " not defined"), nullptr) << Join(lines);
    EXPECT_NE(Find(lines, "586 586 not defined"), nullptr) << Join(lines);
    // An X stands for any digit, so 59X covers the 599 but neither the 901 nor the 690, and these
    // are reported from now on.
    v_->SetLocalFieldTags("59X");
    lines = Run(Record(fields), true);
    EXPECT_NE(Find(lines, "901 901 not defined"), nullptr) << Join(lines);
    EXPECT_NE(Find(lines, "690 690 not defined"), nullptr) << Join(lines);
    EXPECT_EQ(Find(lines, "599 not defined"), nullptr) << Join(lines);
    // An empty list accepts no undefined tag as local, so the 901 is still reported.
    v_->SetLocalFieldTags("");
    lines = Run(Record(fields), true);
    EXPECT_NE(Find(lines, "901 901 not defined"), nullptr) << Join(lines);
    // Puts both patterns back, so that code added below would start from the accepting state
    // again.
    v_->SetLocalFieldTags("X9X 9XX");
}

// Only setters and getters are tried here and no record is validated. Setting one switch back to
// false shows that it can also be turned off.
TEST_F(Checks, StructuralSwitchesAreKept) {
    v_->SetTestFixedFieldLength(true);
    v_->SetTestUrlsForParens(true);
    v_->SetTestAuthority670WithNoBForParens(true);
    EXPECT_TRUE(v_->TestFixedFieldLength() && v_->TestUrlsForParens() && v_->TestAuthority670WithNoBForParens());
    v_->SetTestUrlsForParens(false);
    EXPECT_FALSE(v_->TestUrlsForParens());
}

TEST_F(Checks, RealAuthorityRecordsGetNoFalseMessagesFromTheChecks) {
    // What the tag tables say of these records (local tags, indicators the tables lack,
    // subfield order, Leader and 008 codes) is left aside, and so is what is said of the
    // fields of a local tag (a local 103 that opens with $b): the checks add nothing but
    // one offer on each 100 of the IISH subset, which enters a surname written first with
    // first indicator 0 (all 17 of them; the 1066 records tag their headings 103).
    std::vector<std::string> others;
    int surnamesAsForenames = 0, referencesAsForenames = 0;
    for (const char* file : {"auth-1066.mrc", "auth-subset100.mrc"}) {
        for (const std::string& iso : ReadRecords(std::string(DARO_FIXTURES_DIR) + "/records/" + file)) {
            const std::vector<Message> lines = Run(iso, true);
            // Gathered in a pass of its own before the messages are sorted out, since a message
            // about a local field may come before the one that says its tag is not defined.
            std::set<std::string> localTags;
            // The line must have exactly the form "901 901 not defined". A message on an undefined
            // subfield also ends in "not defined" but must not turn its whole tag into a local
            // one.
            for (const Message& m : lines)
                if (m.Line.size() > 8 && m.Line.compare(3, 1, " ") == 0 && m.Line.substr(4) == m.Line.substr(0, 3) + " not defined")
                    localTags.insert(m.Line.substr(0, 3));
            for (const Message& m : lines) {
                const std::string& l = m.Line;
                if (l.find(" not defined") != std::string::npos || l.find("Subfields out of order") != std::string::npos ||
                    l.rfind("000 ", 0) == 0 || l.rfind("008 ", 0) == 0 || localTags.count(l.substr(0, 3)) > 0)
                    continue;
                // These are counted and kept out of the remainder, so the total below stays exact:
                // one more or one fewer is as much a failure as an unexpected message.
                if (l.starts_with("100 100 first indicator 0 (forename) before a surname written first in $a (")) {
                    ++surnamesAsForenames;
                    continue;
                }
                // And the one 400 of the subset that does the same ("Smoliartchouk, V.").
                if (l.starts_with("400 400 first indicator 0 (forename) before a surname written first in $a (")) {
                    ++referencesAsForenames;
                    continue;
                }
                others.push_back(l);
            }
        }
    }
    // The totals belong to the two record files above. Records added to those files change them.
    EXPECT_EQ(surnamesAsForenames, 17);
    EXPECT_EQ(referencesAsForenames, 1);
    EXPECT_TRUE(others.empty()) << others.size() << " messages, the first: " << (others.empty() ? "" : others[0]);
    // The LC records: no diacritic message (the dot above a "u" of a romanized 670 is an
    // ALA-LC combination the diacritics table takes from the romanization tables).
    for (const char* file : {"evergreen-auth_lc.xml", "n2015013824.marcxml.xml"}) {
        std::ifstream in(std::string(DARO_FIXTURES_DIR) + "/records/" + file, std::ios::binary);
        const std::string xml((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The records are cut out by searching for their start and end tags, without an XML
        // parser. The prefix of the tags must therefore be written exactly like this in the files.
        for (size_t at = xml.find("<marcxml:record"); at != std::string::npos; at = xml.find("<marcxml:record", at + 1)) {
            const size_t end = xml.find("</marcxml:record>", at);
            ASSERT_NE(end, std::string::npos);
            record_ = std::make_unique<Utf8MarcRecordClass>();
            record_->SetCharacterSetOut("U");
            // The end tag is 17 characters long, so adding 17 to its position includes it in the
            // text that is passed on.
            record_->SetXmlRecordIn(xml.substr(at, end + 17 - at));
            // For these records no list of local tags is kept. Only undefined codes, subfield
            // order and the two fixed areas are left aside.
            for (const Message& m : Run(*record_, true)) {
                const std::string& l = m.Line;
                if (l.find(" not defined") == std::string::npos && l.find("Subfields out of order") == std::string::npos &&
                    l.rfind("000 ", 0) != 0 && l.rfind("008 ", 0) != 0)
                    others.push_back(l);
            }
        }
    }
    // And the fix-ups: one record repeats its death date in a second 046, and one 377 is
    // offered the URI of its language.
    for (const char* found : {"046 046 subfield $g 1616-04-23 is redundant",
                              "377 377 change to $a eng $0 https://id.loc.gov/vocabulary/languages/eng"}) {
        // Each expected message is searched for by its full text and removed once. If it came
        // twice, the second would remain and fail the last check.
        const auto at = std::find(others.begin(), others.end(), found);
        // Must hold before the erase, because erasing at the end position is undefined behaviour.
        ASSERT_NE(at, others.end()) << found;
        others.erase(at);
    }
    EXPECT_TRUE(others.empty()) << others.size() << " messages, the first: " << (others.empty() ? "" : others[0]);
}

TEST_F(Checks, ACodedSubfieldAddedToTheListIsLookedUpInTheNextValidation) {
    // The walk keeps, per tag, whether the list of coded subfields names any of its codes:
    // a list that changes between two records is asked again.
    const Fields volumes = {{"100", "1 $aOrwin, Jasper"}, {"644", "  $af (selected volumes)$5DLC"}};
    const std::string undefined = "in subfield $a of 644 field not defined";
    // With this code the 644 does not fall under the exception for the local prefix, so the value
    // will be reported as soon as the subfield is looked up.
    v_->SetNucCode("DLC");
    std::vector<Message> lines = Run(Record(volumes), true);
    EXPECT_EQ(Find(lines, undefined), nullptr) << "the shipped list names no 644 code\n" << Join(lines);
    // Adds 644 $a to the subfields whose values are looked up. The value in the record is no
    // listed code, so it is now bound to be reported.
    ASSERT_TRUE(Ini::WriteIniValue((folder_ / "codes.cfg").string(), "CodedSubfields", "104", "A644/a"));
    v_ = std::make_unique<CertanClassUtf8>();
    // The new validator knows nothing of the earlier settings, so folder and mode are configured
    // again and the code is set once more before the run.
    ConfigureForAuthorityWork(*v_, folder_.string() + "/", "", true);
    v_->SetNucCode("DLC");
    lines = Run(Record(volumes), true);
    EXPECT_NE(Find(lines, undefined), nullptr) << Join(lines);
}

TEST_F(Checks, VolumeNotesIn644AreAcceptedOnlyForTheLocalNacoPrefix) {
    // 644 $a made a coded subfield, so its value is looked up and not found.
    const std::string codes = (folder_ / "codes.cfg").string();
    // Written before the validator is created, so that 644 $a already counts as a coded subfield
    // in its first run.
    ASSERT_TRUE(Ini::WriteIniValue(codes, "CodedSubfields", "104", "A644/a"));
    v_ = std::make_unique<CertanClassUtf8>();
    ConfigureForAuthorityWork(*v_, folder_.string() + "/", "", true);
    const Fields volumes = {{"100", "1 $aOrwin, Jasper"}, {"644", "  $af (selected volumes)$5DLC"}};
    // The prefix is compared with the start of the code: AB accepts ABCD and refuses QZX. An empty
    // prefix, with which each code begins, switches the exception off instead of accepting
    // everything.
    struct Case {
        const char* nuc;
        const char* prefix;  // nullptr: as the settings give it
        bool accepted;
    } cases[] = {
        {"QZX", nullptr, true},  // the default prefix
        {"DLC", nullptr, false},
        {"ABCD", "AB", true},
        {"QZX", "AB", false},
        {"QZX", "", false},      // empty: no exception
    };
    for (const Case& c : cases) {
        v_->SetNucCode(c.nuc);
        // The prefix stays in force on the one validator used here. The rows that rely on the
        // default must therefore stand before the first row that sets a prefix.
        if (c.prefix) v_->SetLocal644NacoPrefix(c.prefix);
        const std::vector<Message> lines = Run(Record(volumes), true);
        const Message* m = Find(lines, "in subfield $a of 644 field not defined");
        // No message means that the note was accepted, so the comparison covers both outcomes in
        // one check.
        EXPECT_EQ(m == nullptr, c.accepted) << c.nuc << " " << (c.prefix ? c.prefix : "(default)") << "\n" << Join(lines);
    }
}
