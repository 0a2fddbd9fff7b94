// Forms of an authority record's heading, references and places beyond the punctuation
// between their subfields: the closing full stop of the personal name and of the tracings
// (4XX, 5XX), the first indicator of a personal name against its form, a 370 $c
// (associated country) that names a place within a country, the form of 008/00-05, and the
// LC control number an LC record's 001 repeats.

#include <algorithm>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "platform/events.h"
#include "record/cataloguing/place_names_record.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/text_helpers.h"
#include "settings/config_lists.h"
#include "settings/message_central.h"
#include "validation/certan.h"
#include "validation/checks/checks_common.h"
#include "validation/validation_steps.h"

using namespace checks;

namespace {

struct FormSubfield {
    char Code = ' ';
    std::string Text;
};

std::vector<FormSubfield> FormSubfieldsOf(const FieldView& field) {
    std::vector<FormSubfield> out;
    for (const SubfieldView s : field.Subfields())
        out.push_back({s.Code.empty() ? ' ' : s.Code[0], std::string(s.Text)});
    return out;
}

std::string FieldTextOfForms(const std::vector<FormSubfield>& subfields) {
    std::string text;
    for (const FormSubfield& s : subfields) text += Sf(s.Code) + s.Text;
    return text;
}

// Whether the full stop that ends `text` belongs to its last word: an initial (one
// character, also one outside ASCII), an abbreviation of names, or one of the words that
// abbreviate a date (b. 1950, d. 1820, fl. 1750, ca. 1600, 16th cent.).
bool FullStopBelongsToWord(const std::string& text) {
    if (EndsWithAbbreviationStop(text) || EndsWith(text, "...")) return true;
    const std::string t = TrimBlanks(text);
    const size_t from = t.find_last_of(" ,(", t.size() - 2);
    const size_t start = from == std::string::npos ? 0 : from + 1;
    const std::string word = start + 1 < t.size() ? t.substr(start, t.size() - 1 - start) : std::string();
    if (word.empty()) return true;
    if (static_cast<size_t>(Utf8OctetCountOf(static_cast<unsigned char>(word[0]))) == word.size()) return true;
    for (const char* date : {"b", "d", "fl", "ca", "cent"})
        if (word == date) return true;
    return false;
}

// The references of older records abbreviate freely ("London Symphony Orch.", "Metro-Goldwyn-
// Mayer, inc."): a tracing's closing stop is named only where it follows a date or number,
// a closing parenthesis, or a word of five letters or more that no abbreviation list holds
// in any case ("Orwin, Jasper.").
bool StopEndsWholeWord(const std::string& text) {
    const char before = text[text.size() - 2];
    if (IsDigit(before) || before == ')') return true;
    const size_t from = text.find_last_of(" ,(-", text.size() - 2);
    const std::string word = text.substr(from == std::string::npos ? 0 : from + 1);
    if (word.size() < 6) return false;  // the word with its stop
    const std::string capitalised = std::string(1, UpperAscii(word[0])) + word.substr(1);
    return !EndsWithAbbreviationStop(capitalised);
}

// A 100 closes without a full stop of its own: the stop after the last subfield of the
// name (dates, fuller form, title of the person) is punctuation of a catalogue's display,
// not of the heading, unless an abbreviation or initial ends there.
// A tracing (4XX, 5XX) closes the same way: LC's references end without the full stop a
// display adds, whatever subfield ends them. The relator and relationship subfields ($e,
// $j of a meeting, $i, $4, $w) and the control subfields are not the heading's own text.
void TestClosingFullStop(const FieldView& field, const std::vector<FormSubfield>& subfields, bool tracing) {
    size_t last = subfields.size();
    const bool meeting = field.Tag().size() == 3 && field.Tag().substr(1) == "11";
    for (size_t k = subfields.size(); k-- > 0;) {
        const char code = subfields[k].Code;
        // A tracing's code 9 or blank is no control subfield: a code lost there (the record
        // model keeps a blank as 9) is named by itself, and the text before it is no end.
        if (tracing && (code == '9' || code == ' ')) return;
        if (IsDigit(code) || code == 'w' || code == 'i' || code == 'e' || code == '4' || (meeting && code == 'j')) continue;
        last = k;
        break;
    }
    if (last == subfields.size()) return;
    if (!tracing && std::string_view("abcdgq").find(subfields[last].Code) == std::string_view::npos) return;
    const std::string text = TrimTrailingBlanks(subfields[last].Text);
    if (text.size() < 2 || text.back() != '.' || FullStopBelongsToWord(text)) return;
    if (tracing && !StopEndsWholeWord(text)) return;
    std::vector<FormSubfield> mended = subfields;
    mended[last].Text = text.substr(0, text.size() - 1);
    const std::string tag(field.Tag());
    MessageCentral().AddErrorMessage(
        tag, 0, 0,
        tag + " $" + std::string(1, subfields[last].Code) + " ends in a full stop that no abbreviation or initial needs (" +
            text + (tracing ? "): a reference has no closing full stop" : "): a heading has no closing full stop"),
        "%F " + std::to_string(field.Index()) + " " + tag + std::string(field.Indicators()) + FieldTextOfForms(mended),
        field.Index());
}

// First indicator 0 (forename) before a name written surname first ("Yāsīn, Qays"): the
// comma inside $a sets the surname off from the forenames, and a surname takes first
// indicator 1. A forename heading's $a ends at its comma ("John," before $c the Baptist),
// so a comma at the end of $a says nothing. Offered, not refused: the cataloguer knows
// the name.
// The same holds for the personal names of the tracings (400, 500).
void TestFirstIndicatorOfName(const FieldView& field, const std::vector<FormSubfield>& subfields) {
    const std::string indicators(field.Indicators());
    if (indicators.empty() || indicators[0] != '0') return;
    for (const FormSubfield& s : subfields) {
        if (s.Code != 'a') continue;
        std::string name = TrimBlanks(s.Text);
        while (!name.empty() && (name.back() == ',' || name.back() == ' ')) name.pop_back();
        const size_t comma = name.find(", ");
        if (comma == std::string::npos || comma == 0) return;
        const std::string tag(field.Tag());
        MessageCentral().AddErrorMessage(
            tag, 0, 0,
            tag + " first indicator 0 (forename) before a surname written first in $a (" + name +
                "): a surname takes first indicator 1",
            "%F " + std::to_string(field.Index()) + " " + tag + "1" + indicators.substr(1, 1) +
                FieldTextOfForms(subfields),
            field.Index());
        return;
    }
}

// 370 $c holds a country; a place qualified by its country ("Baghdad (Iraq)") is a city or
// other place within it, which goes in $f (other associated place), the country in $c.
// Offered: the cataloguer may have meant $e or $a.
void TestCountryOf370(CertanClassUtf8& v, Utf8MarcRecordClass& record, const FieldView& field,
                      const std::vector<FormSubfield>& subfields) {
    const std::string folder = v.ConfigurationFilePath() == "/" ? "" : v.ConfigurationFilePath();
    if (folder.empty()) return;
    for (size_t k = 0; k < subfields.size(); ++k) {
        const FormSubfield& s = subfields[k];
        if (s.Code != 'c') continue;
        const std::string text = TrimBlanks(s.Text);
        const size_t open = text.find(" (");
        if (open == std::string::npos || text.back() != ')') continue;
        std::string qualifier = TrimBlanks(text.substr(open + 2, text.size() - open - 3));
        std::string copy = qualifier;
        ExpandPlaceAbbreviation(record, qualifier, "", copy);
        if (qualifier.empty() || Preview_GacForCountry(qualifier, folder).empty()) continue;
        std::vector<FormSubfield> mended = subfields;
        mended[k].Text = qualifier;
        mended.insert(mended.begin() + static_cast<long>(k) + 1, FormSubfield{'f', text});
        MessageCentral().AddErrorMessage(
            "370", 0, 0,
            "370 $c (associated country) holds a place within " + qualifier + " (" + text +
                "): the country goes in $c, the place in $f (other associated place)",
            "%F " + std::to_string(field.Index()) + " 370" + std::string(field.Indicators()) + FieldTextOfForms(mended),
            field.Index());
    }
}

// The tracings whose closing full stop is tested: the names, titles, terms and places of
// the see-from (4XX) and see-also-from (5XX) tracings. A tracing whose $a is in another
// script than Latin is passed over, as the punctuation test of references passes it over:
// its comparison form (diacritics dropped) keeps characters above ASCII.
bool IsTracingOfHeading(std::string_view tag) {
    if (tag.size() != 3 || (tag[0] != '4' && tag[0] != '5')) return false;
    static constexpr std::string_view kEndings[] = {"00", "10", "11", "30", "47", "48", "50", "51", "55", "62", "80", "81", "82", "85"};
    return std::find(std::begin(kEndings), std::end(kEndings), tag.substr(1)) != std::end(kEndings);
}

bool InLatinScript(CertanClassUtf8& v, const std::vector<FormSubfield>& subfields) {
    for (const FormSubfield& s : subfields) {
        if (s.Code != 'a') continue;
        const std::string form = v.WorkingRecord1().NormString(s.Text, true, "V");
        return !form.empty() && static_cast<unsigned char>(form[0]) < 0x80;
    }
    return true;
}

bool IsDateOfDays(const std::string& yymmdd) {
    if (yymmdd.size() != 6 || !AllDigits(yymmdd)) return false;
    const int month = std::stoi(yymmdd.substr(2, 2)), day = std::stoi(yymmdd.substr(4, 2));
    static constexpr int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month >= 1 && month <= 12 && day >= 1 && day <= kDays[month - 1];
}

// 008/00-05, the date the record was entered on file: six digits, year, month and day
// (yymmdd); no fill character, which the format does not allow there. Judged as the record
// holds it, not the stand-in date of a run that reports every obsolete element.
void TestDateEnteredOnFile(const CertanClassUtf8& v, const FieldView& field) {
    const std::string text = v.FixedFieldTextAsRecorded("008", std::string(field.Text()));
    if (text.size() < 6) return;  // an 008 too short is named for its length
    const std::string date = text.substr(0, 6);
    if (IsDateOfDays(date)) return;
    MessageCentral().AddErrorMessage("008", 0, 6,
                                     "008/00-05 (date entered on file) is not a date written yymmdd (" + date + ")", "",
                                     field.Index());
}

// An LC record (003 DLC) is numbered by its LC control number: its 001 is the 010 $a
// without the blanks of the number's structure (010 "n  78095332 ", 001 "n78095332").
void TestControlNumberOfLcRecord(Utf8MarcRecordClass& record) {
    std::string control, agency, lccn;
    int controlIndex = 0;
    for (const FieldView field : record.Fields()) {
        const std::string_view tag = field.Tag();
        if (tag == "001" && controlIndex == 0) {
            control = std::string(field.Text());
            controlIndex = field.Index();
        } else if (tag == "003" && agency.empty()) {
            agency = TrimBlanks(std::string(field.Text()));
        } else if (tag == "010" && lccn.empty()) {
            for (const SubfieldView s : field.Subfields())
                if (s.Code == "a") {
                    lccn = std::string(s.Text);
                    break;
                }
        } else if (tag > "010") {
            break;
        }
    }
    if (agency != "DLC" || control.empty() || lccn.empty()) return;
    auto compact = [](const std::string& t) {
        std::string out;
        for (const char c : t)
            if (c != ' ') out += c;
        return out;
    };
    if (compact(control) == compact(lccn)) return;
    MessageCentral().AddErrorMessage("001", 0, 0,
                                     "001 (" + control + ")" + kLcControlNumberPairing + lccn + ")",
                                     "", controlIndex);
}

}  // namespace

void TestHeadingForms(CertanClassUtf8& v, Utf8MarcRecordClass& record) {
    if (v.MarcRecordFormat() != "A") return;
    bool headingSeen = false, dateSeen = false;
    for (const FieldView field : record.Fields()) {
        const std::string_view tag = field.Tag();
        if (tag == "008" && !dateSeen) {
            dateSeen = true;
            TestDateEnteredOnFile(v, field);
            continue;
        }
        const bool heading = tag == "100" && !headingSeen;
        const bool tracing = IsTracingOfHeading(tag);
        if (!heading && !tracing && tag != "370") continue;
        YieldToEvents();
        const std::vector<FormSubfield> subfields = FormSubfieldsOf(field);
        if (heading) {
            headingSeen = true;
            TestClosingFullStop(field, subfields, false);
            TestFirstIndicatorOfName(field, subfields);
        } else if (tracing) {
            if (!InLatinScript(v, subfields)) continue;
            TestClosingFullStop(field, subfields, true);
            if (tag.substr(1) == "00") TestFirstIndicatorOfName(field, subfields);
        } else {
            TestCountryOf370(v, record, field, subfields);
        }
    }
    TestControlNumberOfLcRecord(record);
}
