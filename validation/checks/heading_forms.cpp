// Forms of an authority record's heading and places beyond the punctuation between their
// subfields: the personal name's closing full stop and its first indicator against the
// form of the name, and a 370 $c (associated country) that names a place within a country.

#include <string>
#include <string_view>
#include <vector>

#include "platform/events.h"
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

// A 100 closes without a full stop of its own: the stop after the last subfield of the
// name (dates, fuller form, title of the person) is punctuation of a catalogue's display,
// not of the heading, unless an abbreviation or initial ends there.
void TestClosingFullStop(const FieldView& field, const std::vector<FormSubfield>& subfields) {
    size_t last = subfields.size();
    for (size_t k = subfields.size(); k-- > 0;) {
        const char code = subfields[k].Code;
        if (IsDigit(code) || code == 'w' || code == 'i' || code == 'e' || code == '4') continue;
        last = k;
        break;
    }
    if (last == subfields.size() || std::string_view("abcdgq").find(subfields[last].Code) == std::string_view::npos) return;
    const std::string text = TrimTrailingBlanks(subfields[last].Text);
    if (text.size() < 2 || text.back() != '.' || FullStopBelongsToWord(text)) return;
    std::vector<FormSubfield> mended = subfields;
    mended[last].Text = text.substr(0, text.size() - 1);
    const std::string tag(field.Tag());
    MessageCentral().AddErrorMessage(
        tag, 0, 0,
        tag + " $" + std::string(1, subfields[last].Code) + " ends in a full stop that no abbreviation or initial needs (" +
            text + "): a heading has no closing full stop",
        "%F " + std::to_string(field.Index()) + " " + tag + std::string(field.Indicators()) + FieldTextOfForms(mended),
        field.Index());
}

// First indicator 0 (forename) before a name written surname first ("Yāsīn, Qays"): the
// comma inside $a sets the surname off from the forenames, and a surname takes first
// indicator 1. A forename heading's $a ends at its comma ("John," before $c the Baptist),
// so a comma at the end of $a says nothing. Offered, not refused: the cataloguer knows
// the name.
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
        record.ExpandPlaceAbbreviation(qualifier, "", copy);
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

}  // namespace

void TestHeadingForms(CertanClassUtf8& v, Utf8MarcRecordClass& record) {
    if (v.MarcRecordFormat() != "A") return;
    bool headingSeen = false;
    for (const FieldView field : record.Fields()) {
        const std::string_view tag = field.Tag();
        const bool heading = tag == "100" && !headingSeen;
        if (!heading && tag != "370") continue;
        YieldToEvents();
        const std::vector<FormSubfield> subfields = FormSubfieldsOf(field);
        if (heading) {
            headingSeen = true;
            TestClosingFullStop(field, subfields);
            TestFirstIndicatorOfName(field, subfields);
        } else {
            TestCountryOf370(v, record, field, subfields);
        }
    }
}
