// Broken copies of the LC RDA records of the fixtures: each copy carries one fault of the
// table, and draws a message naming the faulty tag that the unbroken record does not
// draw, in report mode; in change mode the fault is still named (by an error message or
// by the change that mends it).

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "iso2709_builder.h"
#include "platform/files.h"
#include "record/xml/marcxml_collection.h"
#include "validation/validation_test_support.h"

namespace {

namespace fs = std::filesystem;
using validation_test::NewAuthorityValidator;

using test_records::Fields;

// "$" for the delimiter, in the fields the faults add.
using validation_test::D;

// The record as ISO 2709 in UTF-8 (Leader/09 "a"); the texts hold their delimiters. A
// fault that sets Leader/09 to "M" labels the record MARC-8 (Leader/09 blank).
std::string Build(std::string leader, const Fields& fields) {
    leader.resize(24, ' ');
    leader[9] = leader[9] == 'M' ? ' ' : 'a';
    return test_records::BuildRecordOfTexts(leader, fields);
}

using LcRecord = validation_test::FixtureRecord;

// The RDA records (040 $e rda) of the LC files of the fixtures, as leader and fields.
std::vector<LcRecord> LcRdaRecords() {
    std::vector<LcRecord> out;
    for (LcRecord& r : validation_test::MarcXmlFixtureRecords(
             {"evergreen-auth_lc.xml", "evergreen-concerto_enhanced-authorities.xml", "n2015013824.marcxml.xml",
              "no2021084916.marcxml.xml", "sh2001011656.marcxml.xml"})) {
        const bool rda = std::any_of(r.fields.begin(), r.fields.end(), [](const auto& f) {
            return f.first == "040" && f.second.find("\x1F" "erda") != std::string::npos;
        });
        if (rda) out.push_back(std::move(r));
    }
    return out;
}

struct TableOutcome {
    std::vector<std::string> errors;   // "TAG text"
    std::vector<std::string> changes;  // change texts
};

TableOutcome ValidateIso(CertanClassUtf8& v, const std::string& iso, bool makeNoChange) {
    // Read in the character set its label names, as validate_records reads a file.
    Utf8MarcRecordClass record;
    record.SetCharacterSetOut(iso.size() > 9 && iso[9] == ' ' ? "M" : "U");
    record.SetMarcRecordIn(iso);
    // The window and validate_records write the record out before they validate it (for
    // the assistant's settled copy), which gives its leader the counts and entry map every
    // written record has: what the file held there is still to be judged.
    record.MarcRecordOut();
    MessageCentralClass& m = MessageCentral();
    m.ResetAll();
    v.ResetForNewRecord();
    v.SetMakeNoChange(makeNoChange);
    v.ValidateMarcRecordUsingMarcObject(record);
    TableOutcome out;
    for (int i = 1; i <= m.ErrorMessageCount(); ++i) {
        m.SetErrorMessageIndex(i);
        out.errors.push_back(m.ErrorMessageTag() + " " + m.ErrorMessageText());
    }
    for (int i = 1; i <= m.ChangeMessageCount(); ++i) {
        m.SetChangeMessageIndex(i);
        out.changes.push_back(m.ChangeMessageText());
    }
    return out;
}

Fields::iterator FindTag(Fields& f, const std::string& tag) {
    return std::find_if(f.begin(), f.end(), [&](const auto& x) { return x.first == tag; });
}

Fields::iterator Heading(Fields& f) {
    return std::find_if(f.begin(), f.end(), [](const auto& x) { return x.first[0] == '1'; });
}

// Puts a field in tag order (before the first field of a higher tag).
void Insert(Fields& f, const std::string& tag, const std::string& body) {
    auto at = std::find_if(f.begin(), f.end(), [&](const auto& x) { return x.first > tag; });
    f.insert(at, {tag, D(body)});
}

// Takes every subfield of the code out of the field text.
void DropSubfield(std::string& body, char code) {
    for (size_t at = body.find(std::string("\x1F") + code); at != std::string::npos;
         at = body.find(std::string("\x1F") + code)) {
        const size_t end = body.find('\x1F', at + 1);
        body.erase(at, end == std::string::npos ? std::string::npos : end - at);
    }
}

// A record given a reference has its references evaluated (008/29 "a"), as the
// cataloguer who adds one codes it.
void Evaluated(Fields& f) {
    if (auto at = FindTag(f, "008"); at != f.end() && at->second.size() > 29 && at->second[29] == 'n')
        at->second[29] = 'a';
}

// The record's 010 with $a as given (one is added where the record has none).
void SetLccn(Fields& f, const std::string& lccn) {
    if (auto at = FindTag(f, "010"); at != f.end()) f.erase(at);
    Insert(f, "010", "  $a" + lccn);
}

struct Fault {
    const char* what;
    const char* tag;  // the tag a message must name ("1XX": the heading)
    std::function<void(std::string& leader, Fields& fields)> breakIt;
    // Only on records of ASCII text: read under the other character set, a record's own
    // non-Latin references draw messages of their own.
    bool asciiRecordsOnly = false;
};

const Fault kFaults[] = {
    {"missing 040", "040", [](std::string&, Fields& f) { f.erase(FindTag(f, "040")); }},
    {"040 $b not a language code", "040",
     [](std::string&, Fields& f) {
         std::string& body = FindTag(f, "040")->second;
         const size_t b = body.find("\x1F" "b");
         if (b == std::string::npos) {
             body += D("$bxxx");
         } else {
             const size_t end = body.find('\x1F', b + 1);
             body.replace(b + 2, (end == std::string::npos ? body.size() : end) - b - 2, "xxx");
         }
     }},
    {"1XX missing", "1XX", [](std::string&, Fields& f) { f.erase(Heading(f)); }},
    {"two 1XX", "1XX",
     [](std::string&, Fields& f) {
         // A second heading after the first (the first 1XX is the record's heading).
         if (Heading(f)->first < "151") Insert(f, "151", "  $aOrwin Island");
         else Insert(f, "162", "  $aOrwin horn");
     }},
    {"undefined first indicator of the heading", "1XX", [](std::string&, Fields& f) { Heading(f)->second[0] = '5'; }},
    {"undefined 008 code (kind of record)", "008", [](std::string&, Fields& f) { FindTag(f, "008")->second[9] = 'x'; }},
    {"undefined subfield", "040", [](std::string&, Fields& f) { FindTag(f, "040")->second += D("$zXyZ"); }},
    {"non-repeatable field repeated", "010",
     [](std::string&, Fields& f) {
         if (FindTag(f, "010") == f.end()) Insert(f, "010", "  $an  00000001 ");
         Insert(f, "010", "  $an  00000002 ");
     }},
    {"670 without $a", "670", [](std::string&, Fields& f) { Insert(f, "670", "  $bp. 1 (Orwin, Jasper)"); }},
    {"046 not EDTF", "046",
     [](std::string&, Fields& f) {
         // The date subfield the heading takes: $f (birth) of a person, $k (creation) of a
         // work, $q (establishment) of a body, $s (start of period) of any other.
         const auto& [tag, body] = *Heading(f);
         const bool work = tag == "130" || (tag[1] != '5' && body.find("\x1F" "t") != std::string::npos);
         const char* code = work ? "k" : tag == "100" ? "f" : tag == "110" || tag == "111" ? "q" : "s";
         if (auto at = FindTag(f, "046"); at != f.end()) f.erase(at);
         Insert(f, "046", std::string("  $") + code + "19th century");
     }},
    {"043 not a geographic area code", "043",
     [](std::string&, Fields& f) {
         if (auto at = FindTag(f, "043"); at != f.end()) f.erase(at);
         Insert(f, "043", "  $ax-xx---");
     }},
    // The mandatory fields and subfields of a national-level record.
    {"missing 001", "001", [](std::string&, Fields& f) { f.erase(FindTag(f, "001")); }},
    {"missing 008", "008", [](std::string&, Fields& f) { f.erase(FindTag(f, "008")); }},
    {"040 without $a", "040", [](std::string&, Fields& f) { DropSubfield(FindTag(f, "040")->second, 'a'); }},
    {"040 without $c", "040", [](std::string&, Fields& f) { DropSubfield(FindTag(f, "040")->second, 'c'); }},
    {"024 of a source in $2 without $2", "024",
     [](std::string&, Fields& f) { Insert(f, "024", "7 $ahttps://www.wikidata.org/wiki/Q42"); }},
    {"024 with an undefined first indicator", "024",
     [](std::string&, Fields& f) { Insert(f, "024", "9 $aQ42$2wikidata"); }},
    // The LC control number.
    {"010 without the blank that closes the older form", "010",
     [](std::string&, Fields& f) { SetLccn(f, "n  79021164"); }},
    {"010 of an undefined prefix", "010", [](std::string&, Fields& f) { SetLccn(f, "qq2010000123"); }},
    {"010 with a hyphen in its serial number", "010", [](std::string&, Fields& f) { SetLccn(f, "n  79-021164"); }},
    {"010 with a supplement", "010", [](std::string&, Fields& f) { SetLccn(f, "n  79021164 /AC"); }},
    // Characters.
    {"tab inside a 670", "670",
     [](std::string&, Fields& f) { Insert(f, "670", "  $aOrwin, J. Tales,\t2001:$bt.p. (Jasper Orwin)"); }},
    {"control character inside a 667", "667",
     [](std::string&, Fields& f) { Insert(f, "667", "  $aNot the same as Orwin, J.\x07"); }},
    {"UTF-8 data under a MARC-8 label", "000",
     [](std::string& l, Fields& f) {
         l[9] = 'M';
         Insert(f, "670", "  $aOrwin, J. Caf\xC3\xA9 stories, 2001:$bt.p. (Jasper Orwin)");
     },
     true},
    {"MARC-8 octets under a UTF-8 label", "000",
     [](std::string&, Fields& f) {
         Insert(f, "670", "  $aOrwin, J. Caf\xE2" "e stories, 2001:$bt.p. (Jasper Orwin)");
     },
     true},
    // Indicators and subfields.
    {"see-from reference with an undefined second indicator", "400",
     [](std::string&, Fields& f) {
         Insert(f, "400", "15$aOrwin, J.");
         Evaluated(f);
     }},
    {"670 with an undefined subfield", "670",
     [](std::string&, Fields& f) { Insert(f, "670", "  $aOrwin, J. Tales, 2001:$bt.p. (Jasper Orwin)$zx"); }},
    {"670 with an empty $a", "670", [](std::string&, Fields& f) { Insert(f, "670", "  $a$bt.p. (Jasper Orwin)"); }},
    {"670 with a blank subfield code", "670",
     [](std::string&, Fields& f) { Insert(f, "670", "  $aOrwin, J. Tales, 2001:$ t.p. (Jasper Orwin)"); }},
    {"670 repeated", "670",
     [](std::string&, Fields& f) {
         Insert(f, "670", "  $aOrwin, J. Tales, 2001:$bt.p. (Jasper Orwin)");
         Insert(f, "670", "  $aOrwin, J. Tales, 2001:$bt.p. (Jasper Orwin)");
     }},
    {"670 with an unbalanced parenthesis", "670",
     [](std::string&, Fields& f) { Insert(f, "670", "  $aOrwin, J. Tales, 2001:$bt.p. (Jasper Orwin"); }},
    {"see-also tracing with an undefined $w code", "500",
     [](std::string&, Fields& f) {
         Insert(f, "500", "1 $wq$aOrwin, Jasper");
         Evaluated(f);
     }},
    {"see-from reference equal to the heading", "4XX",
     [](std::string&, Fields& f) {
         const auto [tag, body] = *Heading(f);
         Insert(f, "4" + tag.substr(1), body);
         Evaluated(f);
     }},
    {"three see-from references equal to the heading", "4XX",
     [](std::string&, Fields& f) {
         const auto [tag, body] = *Heading(f);
         for (int k = 0; k < 3; ++k) Insert(f, "4" + tag.substr(1), body);
         Evaluated(f);
     }},
    {"667 with an empty $a", "667", [](std::string&, Fields& f) { Insert(f, "667", "  $a"); }},
    // Coded values.
    {"377 not a language code", "377", [](std::string&, Fields& f) { Insert(f, "377", "  $aqqq"); }},
    {"040 $e not a description convention", "040", [](std::string&, Fields& f) { FindTag(f, "040")->second += D("$eqqqq"); }},
    {"046 date that is no date", "046",
     [](std::string&, Fields& f) {
         const auto& [tag, body] = *Heading(f);
         const bool work = tag == "130" || (tag[1] != '5' && body.find("\x1F" "t") != std::string::npos);
         const char* code = work ? "k" : tag == "100" ? "f" : tag == "110" || tag == "111" ? "q" : "s";
         if (auto at = FindTag(f, "046"); at != f.end()) f.erase(at);
         Insert(f, "046", std::string("  $") + code + "1950-13-45$2edtf");
     }},
    {"undefined 008 code (subject heading system)", "008", [](std::string&, Fields& f) { FindTag(f, "008")->second[11] = 'q'; }},
    {"undefined 008 code (type of series)", "008", [](std::string&, Fields& f) { FindTag(f, "008")->second[12] = 'q'; }},
    {"undefined 008 code (level of establishment)", "008", [](std::string&, Fields& f) { FindTag(f, "008")->second[33] = 'q'; }},
    {"undefined 008 code (modified record)", "008", [](std::string&, Fields& f) { FindTag(f, "008")->second[38] = 'q'; }},
    {"undefined 008 code (cataloging source)", "008", [](std::string&, Fields& f) { FindTag(f, "008")->second[39] = 'q'; }},
    {"undefined Leader code (record status)", "000", [](std::string& l, Fields&) { l[5] = 'q'; }},
    {"undefined Leader code (encoding level)", "000", [](std::string& l, Fields&) { l[17] = 'q'; }},
    {"005 not a date and time", "005", [](std::string&, Fields& f) { FindTag(f, "005")->second = "2011"; }},
    {"880 without its $6 link", "880", [](std::string&, Fields& f) { Insert(f, "880", "1 $aOrwin, Jasper"); }},
};

// A message line ("TAG text") about the tag; "1XX" stands for any heading tag.
bool Names(const std::string& line, const std::string& tag) {
    if (tag == "1XX") return line.starts_with("1");
    return line.starts_with(tag + " ");
}

// A change text about the tag; an "X" of the tag stands for any digit.
bool ChangeNames(const std::string& change, const std::string& tag) {
    if (change.size() < 3) return false;
    for (size_t k = 0; k < 3; ++k)
        if (tag[k] != 'X' && tag[k] != change[k]) return false;
    return true;
}

TEST(FaultTable, EveryBrokenCopyOfAnLcRdaRecordNamesItsFault) {
    validation_test::fs::path folder;
    auto v = NewAuthorityValidator(folder);
    const std::vector<LcRecord> records = LcRdaRecords();
    ASSERT_GE(records.size(), 50u);
    EXPECT_GE(std::size(kFaults), 45u);  // 47 faults
    int copies = 0;
    for (const LcRecord& r : records) {
        const std::string whole = Build(r.leader, r.fields);
        const TableOutcome unbroken = ValidateIso(*v, whole, true);
        const bool ascii = std::all_of(r.fields.begin(), r.fields.end(), [](const auto& x) {
            return std::all_of(x.second.begin(), x.second.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
        });
        for (const Fault& fault : kFaults) {
            if (fault.asciiRecordsOnly && !ascii) continue;
            std::string leader = r.leader;
            Fields fields = r.fields;
            if (std::string(fault.tag) == "040" && FindTag(fields, "040") == fields.end()) continue;
            fault.breakIt(leader, fields);
            const std::string broken = Build(leader, fields);
            const TableOutcome report = ValidateIso(*v, broken, true);
            std::vector<std::string> fresh;
            for (const std::string& e : report.errors)
                if (Names(e, fault.tag) &&
                    std::find(unbroken.errors.begin(), unbroken.errors.end(), e) == unbroken.errors.end())
                    fresh.push_back(e);
            EXPECT_FALSE(fresh.empty()) << r.id << ", " << fault.what << ":\n"
                                        << ::testing::PrintToString(report.errors);
            // One fault, one message: nothing else is new. Each quotes the record as it is:
            // the record's own 008 date, a bar as a bar.
            int added = 0;
            for (const std::string& e : report.errors) {
                added += std::find(unbroken.errors.begin(), unbroken.errors.end(), e) == unbroken.errors.end();
                EXPECT_EQ(e.find("601231"), std::string::npos) << e;
                EXPECT_EQ(e.find("&H7C"), std::string::npos) << e;
            }
            EXPECT_EQ(added, 1) << r.id << ", " << fault.what << ":\n" << ::testing::PrintToString(report.errors);
            // In change mode the fault is not passed over in silence.
            const TableOutcome change = ValidateIso(*v, broken, false);
            bool named = false;
            for (const std::string& e : change.errors) named = named || Names(e, fault.tag);
            for (const std::string& c : change.changes) named = named || ChangeNames(c, fault.tag);
            EXPECT_TRUE(named) << r.id << ", " << fault.what << " (change mode):\n"
                               << ::testing::PrintToString(change.errors) << ::testing::PrintToString(change.changes);
            ++copies;
        }
    }
    EXPECT_GE(copies, 500);
}

}  // namespace

namespace {

// The indicator message quotes the indicator as the record holds it: a digit, a letter
// (set on the record object: keeping a letter on reading is the reader's business), and
// a blank named 'blank', never "( )".
TEST(FaultTable, IndicatorMessagesQuoteTheRecordedValue) {
    validation_test::fs::path folder;
    auto v = NewAuthorityValidator(folder);
    LcRecord base;
    for (const LcRecord& r : LcRdaRecords())
        if (r.id == "n2015013824") base = r;
    ASSERT_FALSE(base.fields.empty());
    struct Case {
        const char* tag;
        const char* indicators;
        const char* message;
    } cases[] = {
        {"100", "5 ", "100 First indicator (5) in 100 field not defined"},
        {"100", "a ", "100 First indicator (a) in 100 field not defined"},
        {"100", "1z", "100 Second indicator (z) in 100 field not defined"},
        {"053", "  ", "053 Second indicator 'blank' in 053 field not defined"},
    };
    for (const Case& c : cases) {
        Utf8MarcRecordClass record;
        record.SetCharacterSetOut("U");
        record.SetMarcRecordIn(Build(base.leader, base.fields));
        ASSERT_TRUE(record.FldFindFirst(c.tag, ""));
        record.SetFldInd(c.indicators);
        ASSERT_EQ(record.FldInd(), c.indicators) << "the record object holds the indicators as set";
        MessageCentralClass& m = MessageCentral();
        m.ResetAll();
        v->ResetForNewRecord();
        v->ValidateMarcRecordUsingMarcObject(record);
        std::vector<std::string> errors;
        for (int i = 1; i <= m.ErrorMessageCount(); ++i) {
            m.SetErrorMessageIndex(i);
            errors.push_back(m.ErrorMessageTag() + " " + m.ErrorMessageText());
        }
        EXPECT_NE(std::find(errors.begin(), errors.end(), c.message), errors.end())
            << c.indicators << ":\n" << ::testing::PrintToString(errors);
        for (const std::string& e : errors) EXPECT_EQ(e.find("( )"), std::string::npos) << e;
    }
}

}  // namespace

namespace {

// What cataloguers get wrong in LC RDA records, each fault in one broken copy: the copy
// draws exactly one message more than the unbroken record, and that message names the
// tag and says the fault (the expected words come from the MARC 21 authority format and
// LC/PCC practice, not from the program). A fault applies only to the records it can be
// made in (a personal name heading, a record without 042, ...).
struct NamedFault {
    const char* what;
    const char* tag;
    const char* words;  // in the one new message
    std::function<bool(const Fields&)> applies;
    std::function<void(std::string& leader, Fields& fields)> breakIt;
};

const std::string& HeadingTag(const Fields& f) {
    static const std::string none;
    for (const auto& x : f)
        if (x.first[0] == '1') return x.first;
    return none;
}
bool HasSubfield(const std::string& body, char code) { return body.find(std::string("\x1F") + code) != std::string::npos; }
const std::string* Body(const Fields& f, const std::string& tag) {
    for (const auto& x : f)
        if (x.first == tag) return &x.second;
    return nullptr;
}
// A heading that is no series: a name without $t, or a term or place heading.
bool NonSeries(const Fields& f) {
    const std::string& tag = HeadingTag(f);
    if (tag == "130" || tag.empty()) return false;
    if (tag == "100" || tag == "110" || tag == "111") return !HasSubfield(*Body(f, tag), 't');
    return true;
}
bool PersonalName(const Fields& f) { return HeadingTag(f) == "100" && !HasSubfield(*Body(f, "100"), 't'); }
bool Code008(const Fields& f, size_t at, char c) {
    const std::string* b = Body(f, "008");
    return b && b->size() > at && (*b)[at] == c;
}
void Set008(Fields& f, size_t at, char c) { FindTag(f, "008")->second[at] = c; }
bool Any(const Fields&) { return true; }

const NamedFault kNamedFaults[] = {
    // The relationship subfields of the tracings.
    {"500 $w r without $i or $4", "500", "$w r says the relationship is named in $i or $4", Any,
     [](std::string&, Fields& f) { Insert(f, "500", "1 $wr$aOrwin, Jasper");
         Evaluated(f);
     }},
    {"400 $w r without $i or $4", "400", "$w r says the relationship is named in $i or $4", Any,
     [](std::string&, Fields& f) {
         Insert(f, "400", "1 $wr$aOrwin, J.");
         Evaluated(f);
     }},
    {"500 $i without $w r", "500", "$i (relationship) needs $w r", Any,
     [](std::string&, Fields& f) { Insert(f, "500", "1 $iAlternate identity:$aOrwin, Jasper");
         Evaluated(f);
     }},
    {"510 $i without $w r", "510", "$i (relationship) needs $w r", Any,
     [](std::string&, Fields& f) { Insert(f, "510", "2 $iPredecessor:$aOrwin Society");
         Evaluated(f);
     }},
    {"500 designator without its final colon", "500", "$i relationship designator does not end with a colon", Any,
     [](std::string&, Fields& f) { Insert(f, "500", "1 $wr$iAlternate identity$aOrwin, Jasper");
         Evaluated(f);
     }},
    // 008 positions against the heading and the rules.
    {"008/32 b (undifferentiated) in an RDA record", "008", "008/32 is b (undifferentiated)",
     [](const Fields& f) { return PersonalName(f) && Code008(f, 32, 'a'); },
     [](std::string&, Fields& f) { Set008(f, 32, 'b'); }},
    {"008/12 a (monographic series) on a personal name", "008", "008/12 (type of series) must be n",
     [](const Fields& f) { return PersonalName(f) && Code008(f, 12, 'n'); },
     [](std::string&, Fields& f) { Set008(f, 12, 'a'); }},
    {"008/12 c (series-like phrase) on a heading that is no series", "008", "008/12 (type of series) must be n",
     [](const Fields& f) { return NonSeries(f) && !PersonalName(f) && Code008(f, 12, 'n'); },
     [](std::string&, Fields& f) { Set008(f, 12, 'c'); }},
    {"008/16 a (series added entry) on a heading that is no series", "008", "008/16 (heading use, series) must be b",
     [](const Fields& f) { return NonSeries(f) && Code008(f, 16, 'b'); },
     [](std::string&, Fields& f) { Set008(f, 16, 'a'); }},
    {"008/11 z (other) without 040 $f", "008", "008/11 is z (other) but 040 has no $f",
     [](const Fields& f) { return Body(f, "040") && !HasSubfield(*Body(f, "040"), 'f'); },
     [](std::string&, Fields& f) { Set008(f, 11, 'z'); }},
    // An 008 cut short is named once, for its length, not position by position.
    {"008 of 30 characters", "008", "Length of 008 field (30 characters) improper: it must be 40", Any,
     [](std::string&, Fields& f) { FindTag(f, "008")->second.resize(30); }},
    {"046 birth date later than the death date", "046", "046 birth date ($f) is later than the death date ($g)",
     [](const Fields& f) { return PersonalName(f) && !Body(f, "046"); },
     [](std::string&, Fields& f) { Insert(f, "046", "  $f1990$g1980$2edtf"); }},
    // The order of the name subfields.
    {"400 $q after $d", "400", "400 $q (fuller form of name) comes after the dates", Any,
     [](std::string&, Fields& f) {
         Insert(f, "400", "1 $aOrwin, J.,$d1900-1980$q(Jasper)");
         Evaluated(f);
     }},
    {"100 $q after $d", "100", "100 $q (fuller form of name) comes after the dates",
     [](const Fields& f) {
         if (!PersonalName(f)) return false;
         const std::string& b = *Body(f, "100");
         return HasSubfield(b, 'd') && !HasSubfield(b, 'q') && !HasSubfield(b, 'c');
     },
     [](std::string&, Fields& f) { FindTag(f, "100")->second += D("$q(Jasper)"); }},
    {"400 $b after $d", "400", "400 $b (numeration) comes after the titles, dates or fuller form", Any,
     [](std::string&, Fields& f) {
         Insert(f, "400", "0 $aJasper,$d1900-1980$bII");
         Evaluated(f);
     }},
    {"411 $n after $d", "411", "411 $n (number of meeting) comes after the date or place", Any,
     [](std::string&, Fields& f) {
         Insert(f, "411", "2 $aOrwin Conference$d(1990 :$n2nd)");
         Evaluated(f);
     }},
    // Codes and identifiers.
    {"042 code that is none", "042", "Code (pcx) in subfield $a of 042 field not defined", [](const Fields& f) { return !Body(f, "042"); },
     [](std::string&, Fields& f) { Insert(f, "042", "  $apcx"); }},
    {"377 two-letter code", "377", "Undefined language code 'en' in 377 $a", Any,
     [](std::string&, Fields& f) { Insert(f, "377", "  $aen"); }},
    {"377 discontinued code", "377", "377 $a 'esp' is a discontinued language code: use 'epo'", Any,
     [](std::string&, Fields& f) { Insert(f, "377", "  $aesp"); }},
    {"377 discontinued code of several successors", "377", "377 $a 'esk' is a discontinued language code: use one of 'iku ipk ypk'", Any,
     [](std::string&, Fields& f) { Insert(f, "377", "  $aesk"); }},
    // ORCID and ISNI carry an ISO 7064 MOD 11-2 check character: 0000-0002-1825-0097 is
    // ORCID's own sample identifier, 0000 0001 2103 2683 an ISNI of the ISNI database.
    {"024 ORCID with a wrong check character", "024", "ORCID (https://orcid.org/0000-0002-1825-0098) has the wrong check character",
     Any, [](std::string&, Fields& f) { Insert(f, "024", "7 $ahttps://orcid.org/0000-0002-1825-0098$2orcid"); }},
    {"024 ISNI with a wrong check character", "024", "ISNI (0000000121032684) has the wrong check character", Any,
     [](std::string&, Fields& f) { Insert(f, "024", "7 $a0000000121032684$2isni"); }},
    {"024 ISNI of fifteen characters", "024", "is not 16 characters", Any,
     [](std::string&, Fields& f) { Insert(f, "024", "7 $a000000012103268$2isni"); }},
    // Addresses.
    {"670 $u with a blank", "670", "670 $u URL (https://www.example.org/Jasper Orwin) holds a blank", Any,
     [](std::string&, Fields& f) {
         Insert(f, "670", "  $aOrwin, J. website, viewed 1 May 2020:$bhome page (Jasper Orwin)$uhttps://www.example.org/Jasper Orwin");
     }},
    {"856 $u with a blank", "856", "856 $u URL", Any,
     [](std::string&, Fields& f) { Insert(f, "856", "4 $uhttps://www.example.org/orwin papers"); }},
    // The kind of record.
    {"Leader/06 of a bibliographic record among authority records", "000", "Leader/06 (type of record) is 'a', not 'z'", Any,
     [](std::string& l, Fields&) { l[6] = 'a'; }},
    // The leader's counts and entry map, MARC 21 Leader/10-11 "22" and 20-23 "4500", as
    // the file holds them (the IISH records leave Leader/22 blank).
    {"Leader/22 blank", "000", "Undefined code ([blank]) in Length of the implementation-defined portion of Leader", Any,
     [](std::string& l, Fields&) { l[22] = ' '; }},
    {"Leader/10 3", "000", "Undefined code (3) in Indicator count of Leader", Any, [](std::string& l, Fields&) { l[10] = '3'; }},
    {"Leader/21 4", "000", "Undefined code (4) in Length of the starting-character-position portion of Leader", Any,
     [](std::string& l, Fields&) { l[21] = '4'; }},
    // 008 against the kind of record (008/09) and the heading.
    {"008/09 d (subdivision) on a personal name", "100", "008/09 (kind of record) is d (subdivision), which goes with an 18X heading",
     [](const Fields& f) { return PersonalName(f) && Code008(f, 9, 'a'); }, [](std::string&, Fields& f) { Set008(f, 9, 'd'); }},
    {"008/14 b on an established personal name", "008",
     "008/14 (heading use, main or added entry) is b (not appropriate); an established personal name is usually",
     [](const Fields& f) { return PersonalName(f) && Code008(f, 9, 'a') && Code008(f, 14, 'a'); },
     [](std::string&, Fields& f) { Set008(f, 14, 'b'); }},
    {"008/33 n on an established heading", "008", "008/33 (level of establishment) is n (not applicable), but 008/09 a",
     [](const Fields& f) { return Code008(f, 9, 'a') && Code008(f, 33, 'a'); }, [](std::string&, Fields& f) { Set008(f, 33, 'n'); }},
    // The pairs of a start and an end (046, 034), given in EDTF ($2 edtf) as LC gives them.
    {"046 start period after the end period", "046", "046 start period ($s) is later than the end period ($t)",
     [](const Fields& f) { return HeadingTag(f) == "151" || HeadingTag(f) == "150"; },
     [](std::string&, Fields& f) {
         if (auto at = FindTag(f, "046"); at != f.end()) f.erase(at);
         Insert(f, "046", "  $s1862$t1850$2edtf");
     }},
    {"046 establishment after the termination", "046", "046 establishment date ($q) is later than the termination date ($r)",
     [](const Fields& f) { return HeadingTag(f) == "110"; },
     [](std::string&, Fields& f) {
         if (auto at = FindTag(f, "046"); at != f.end()) f.erase(at);
         Insert(f, "046", "  $q1990$r1985$2edtf");
     }},
    {"046 creation begun after it ended", "046", "046 beginning or single date created ($k) is later than the ending date created ($l)",
     [](const Fields& f) { return HeadingTag(f) == "130"; },
     [](std::string&, Fields& f) {
         if (auto at = FindTag(f, "046"); at != f.end()) f.erase(at);
         Insert(f, "046", "  $k1937$l1920$2edtf");
     }},
    {"034 beginning date after the ending date", "034", "034 beginning date ($x) is later than the ending date ($y)",
     [](const Fields& f) { return Body(f, "034") != nullptr; },
     [](std::string&, Fields& f) { FindTag(f, "034")->second += D("$x18620101$y18500101"); }},
    // Places and addresses.
    {"370 $c holding a city", "370", "370 $c (associated country) holds a place within Iraq (Baghdad (Iraq))", Any,
     [](std::string&, Fields& f) { Insert(f, "370", "  $cBaghdad (Iraq)"); }},
    {"670 $u without a scheme", "670", "670 $u URL (www.example.org/orwin) names no scheme", Any,
     [](std::string&, Fields& f) {
         Insert(f, "670", "  $aOrwin, J. website, viewed 1 May 2020:$bhome page (Jasper Orwin)$uwww.example.org/orwin");
     }},
    // The personal name's own form.
    {"100 closing full stop", "100", "100 $a ends in a full stop that no abbreviation or initial needs",
     [](const Fields& f) {
         if (!PersonalName(f)) return false;
         const std::string& body = *Body(f, "100");
         return body.rfind('\x1F') == 2 && std::isalpha(static_cast<unsigned char>(body.back()));
     },
     [](std::string&, Fields& f) { FindTag(f, "100")->second += "."; }},
    {"100 first indicator 0 before an inverted surname", "100", "100 first indicator 0 (forename) before a surname written first in $a",
     [](const Fields& f) { return PersonalName(f) && (*Body(f, "100"))[0] == '1' && Body(f, "100")->find(", ") != std::string::npos; },
     [](std::string&, Fields& f) { FindTag(f, "100")->second[0] = '0'; }},
    {"100 $A for $a", "100", "Subfield $A in 100 field not defined: a subfield code is a lower-case letter or a digit ($a)",
     PersonalName, [](std::string&, Fields& f) { FindTag(f, "100")->second[3] = 'A'; }},
    // The tracings' own form: LC's references close without a full stop (DCM Z1: the 4XX
    // and 5XX of LC's records end in the name, date or qualifier), and a personal name
    // written surname first takes first indicator 1 there too.
    {"400 closing full stop", "400",
     "400 $a ends in a full stop that no abbreviation or initial needs (Orwin, Jasper.): a reference has no closing full stop", Any,
     [](std::string&, Fields& f) {
         Insert(f, "400", "1 $aOrwin, Jasper.");
         Evaluated(f);
     }},
    {"500 closing full stop after dates", "500",
     "500 $d ends in a full stop that no abbreviation or initial needs (1901-1977.): a reference has no closing full stop", Any,
     [](std::string&, Fields& f) {
         Insert(f, "500", "1 $aOrwin, Jasper,$d1901-1977.");
         Evaluated(f);
     }},
    {"410 closing full stop after a qualifier", "410",
     "410 $a ends in a full stop that no abbreviation or initial needs (Orwin Society (Leeds, England).): a reference has no "
     "closing full stop",
     Any,
     [](std::string&, Fields& f) {
         Insert(f, "410", "2 $aOrwin Society (Leeds, England).");
         Evaluated(f);
     }},
    {"400 first indicator 0 before an inverted surname", "400",
     "400 first indicator 0 (forename) before a surname written first in $a (Orwin, Jasper)", Any,
     [](std::string&, Fields& f) {
         Insert(f, "400", "0 $aOrwin, Jasper");
         Evaluated(f);
     }},
    // $w/3 c: the see-also reference is displayed by the 663 (complex see-also reference),
    // whose other headings the 5XX coded c trace; a 663 beside no such 5XX is named.
    {"663 without a 5XX coded c", "663", "If record contains 663 field Byte 3 in control subfield $w of a 5XX field must be c",
     [](const Fields& f) { return !Body(f, "663"); },
     [](std::string&, Fields& f) {
         Insert(f, "663", "  $aFor works of this author written under another name, search also under$bOrwin, Jasper");
     }},
    // $w/3 b: the see-from reference is displayed by a 664 (complex see reference), which a
    // see-also tracing has no use of.
    {"500 $w/3 b", "500", "Code (b) in byte 3 of control subfield $w cannot be used in 500 field", Any,
     [](std::string&, Fields& f) {
         Insert(f, "500", "1 $wnnnb$aOrwin, Jasper");
         Evaluated(f);
     }},
    // 008/00-05 is the date entered on file, yymmdd.
    {"008/00-05 not a date", "008", "008/00-05 (date entered on file) is not a date written yymmdd", Any,
     [](std::string&, Fields& f) { FindTag(f, "008")->second.replace(2, 2, "13"); }},
    // An LC record's 001 is its LCCN (010 $a) without blanks.
    {"001 of an LC record that is not its LCCN", "001", "of an LC record (003 DLC) is not the LC control number of 010 $a",
     [](const Fields& f) { return Body(f, "003") && *Body(f, "003") == "DLC" && Body(f, "010") && Body(f, "001"); },
     [](std::string&, Fields& f) { FindTag(f, "001")->second += "9"; }},
};

TEST(FaultTable, EachCataloguersFaultDrawsOneMessageNamingIt) {
    validation_test::fs::path folder;
    auto v = NewAuthorityValidator(folder);
    v->SetAuthorityRecordsOnly(true);  // as validate_records reads a file of authority records
    const std::vector<LcRecord> records = LcRdaRecords();
    // Each record's unbroken outcome is validated once, at its first fault, not again for
    // each of the faults it takes.
    std::map<const LcRecord*, TableOutcome> unbrokenOutcomes;
    for (const NamedFault& fault : kNamedFaults) {
        int copies = 0;
        for (const LcRecord& r : records) {
            if (!fault.applies(r.fields)) continue;
            auto known = unbrokenOutcomes.find(&r);
            if (known == unbrokenOutcomes.end())
                known = unbrokenOutcomes.emplace(&r, ValidateIso(*v, Build(r.leader, r.fields), true)).first;
            const TableOutcome& unbroken = known->second;
            std::string leader = r.leader;
            Fields fields = r.fields;
            fault.breakIt(leader, fields);
            const TableOutcome report = ValidateIso(*v, Build(leader, fields), true);
            std::vector<std::string> fresh;
            for (const std::string& e : report.errors)
                if (std::find(unbroken.errors.begin(), unbroken.errors.end(), e) == unbroken.errors.end())
                    fresh.push_back(e);
            EXPECT_EQ(fresh.size(), 1u) << r.id << ", " << fault.what << ":\n" << ::testing::PrintToString(fresh);
            if (fresh.size() != 1) continue;
            EXPECT_TRUE(Names(fresh[0], fault.tag)) << r.id << ", " << fault.what << ": " << fresh[0];
            EXPECT_NE(fresh[0].find(fault.words), std::string::npos) << r.id << ", " << fault.what << ": " << fresh[0];
            ++copies;
        }
        EXPECT_GE(copies, 1) << fault.what << ": no LC RDA record of the fixtures takes the fault";
    }
}

}  // namespace

namespace {

// A bibliographic 008 element is named for itself: "Target audience", as MARC 21 names
// 008/22 of books, not with the 006 position that holds it too ("(006/05)").
TEST(FaultTable, BibliographicFixedFieldElementsAreNamedForThemselves) {
    validation_test::fs::path folder;
    auto v = NewAuthorityValidator(folder);
    std::string f008 = "860211s1986    nyu           000 0 eng d";
    f008[22] = 'q';
    const std::string iso = Build("00000nam a2200000 a 4500",
                                  {{"001", "ocm00000001"}, {"008", f008}, {"245", D("10$aOrwin tales.")}});
    const TableOutcome report = ValidateIso(*v, iso, true);
    bool named = false;
    for (const std::string& e : report.errors) {
        named = named || (e.starts_with("008 ") && e.find("Undefined code (q) in Target audience of field") != std::string::npos);
        EXPECT_EQ(e.find("(006/"), std::string::npos) << e;
    }
    EXPECT_TRUE(named) << ::testing::PrintToString(report.errors);
}

// A control character is named wherever it stands in a subfield, by its hexadecimal form
// and its octet's position (from 1): in runs of plain characters longer than eight octets,
// at their ends and after UTF-8 characters. TAB (09), BEL (07) and DEL (7F) are control
// characters; ESC (1B) is not, for MARC-8 opens its other character sets with it.
TEST(FaultTable, EveryControlCharacterOfASubfieldIsNamedAtItsPosition) {
    validation_test::fs::path folder;
    auto v = NewAuthorityValidator(folder);
    const std::string run = "Orwin tales and other stories";  // 29 plain characters
    struct Case {
        std::string text;  // of 245 $a
        std::vector<std::string> named;
    } cases[] = {
        {run, {}},
        {run + "abc", {}},  // four words of eight, nothing after them
        {"\x07" + run, {"hex 07) at position 1"}},
        {run.substr(0, 8) + "\t" + run.substr(8), {"hex 09) at position 9"}},
        {run.substr(0, 7) + "\x7F" + run.substr(7) + "\x07", {"hex 07) at position 31", "hex 7F) at position 8"}},
        {run.substr(0, 16) + "\x1B" + run.substr(16), {}},
        // A decomposed "é" (e and the combining acute, as MARC 21 records in UTF-8 hold it).
        {"Cafe\xCC\x81 " + run.substr(0, 12) + "\x01" + run, {"hex 01) at position 20"}},
        {run + run + "\t", {"hex 09) at position 59"}},
    };
    for (const Case& c : cases) {
        const std::string iso = Build("00000nam a2200000 a 4500",
                                      {{"001", "ocm00000001"},
                                       {"008", "860211s1986    nyu           000 0 eng d"},
                                       {"245", "10\x1F" "a" + c.text + "."}});
        const TableOutcome report = ValidateIso(*v, iso, true);
        std::vector<std::string> named;
        for (const std::string& e : report.errors)
            if (e.starts_with("245 245 $a holds a control character ("))
                named.push_back(e.substr(std::string("245 245 $a holds a control character (").size()));
        // Compared as sets: the order of the messages is the message list's own.
        std::sort(named.begin(), named.end());
        EXPECT_EQ(named, c.named) << ::testing::PrintToString(c.text);
    }
}

}  // namespace

namespace {

// The 046 and 034 pairs of a start and an end compare years before the common era as
// years (EDTF writes them with a "-": Plato, born 427 BCE, died 347 BCE, is 046 $f -0427
// $g -0347): the larger digits are the earlier year. Each row on a real LC personal name
// record (n2015013824), its own 046 put in; whether the one "later than" message comes.
TEST(FaultTable, DatesBeforeTheCommonEraOrderAsYears) {
    validation_test::fs::path folder;
    auto v = NewAuthorityValidator(folder);
    LcRecord base;
    for (LcRecord& r : LcRdaRecords())
        if (r.id == "n2015013824") base = std::move(r);
    ASSERT_FALSE(base.fields.empty());
    const struct {
        const char* dates;
        bool later;
    } cases[] = {
        {"$f-0427$g-0347", false}, {"$f-0347$g-0427", true},  {"$f-0050$g0020", false},
        {"$f0020$g-0050", true},   {"$f1892-01-03$g1973-09-02", false}, {"$f1973$g1892", true},
        {"$s-0500$t-0400", false}, {"$s-0400$t-0500", true},
    };
    for (const auto& c : cases) {
        Fields fields = base.fields;
        Insert(fields, "046", std::string("  ") + c.dates + "$2edtf");
        const TableOutcome report = ValidateIso(*v, Build(base.leader, fields), true);
        const bool later = std::any_of(report.errors.begin(), report.errors.end(),
                                       [](const std::string& e) { return e.starts_with("046 ") && Contains(e, " is later than the "); });
        EXPECT_EQ(later, c.later) << c.dates << ": " << ::testing::PrintToString(report.errors);
    }
}

}  // namespace
