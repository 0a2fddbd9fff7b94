#include "fields/note678/phrase_assembly.h"

#include "record/model/record_view.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/text_helpers.h"
#include "settings/pellworth_state.h"

namespace Generate678FromAuthority1 {
namespace {

const std::string kArabicComma = "\xD8\x8C";
const std::string kArabicCommaDisplay = "\\&HD8\\&H8C";


}  // namespace

void GenderFrom375(Utf8MarcRecordClass& record, int& code) {
    code = 0;
    for (const FieldView field : record.FindFields("375")) {
        for (const SubfieldView sub : field.Subfields()) {
            if (sub.Code != "a") continue;
            const std::string form = record.NormString(std::string(sub.Text), true, "V");
            if (form == "MALE" || form == "MAN" || form == "MEN" || form == "MALES") code = 2;
            if (form == "FEMALE" || form == "WOMAN" || form == "WOMEN" || form == "FEMALES") code = 1;
            break;
        }
        break;  // only the first 375 is read
    }
}

std::string UninvertPersonalName(const std::string& name, std::string& entryElement) {
    entryElement.clear();
    std::string t = name;
    if (t.ends_with(",")) {
        t = TrimBlanks(t.substr(0, t.size() - 1));
    } else if (t.ends_with(kArabicComma)) {
        t = TrimBlanks(t.substr(0, t.size() - kArabicComma.size()));
    } else if (t.ends_with(kArabicCommaDisplay)) {
        t.erase(t.size() - kArabicCommaDisplay.size());
    } else if (t.rfind(kArabicCommaDisplay, 0) == 0) {
        t.erase(0, kArabicCommaDisplay.size());
    }
    size_t at = t.find(", ");
    size_t length = 2;
    if (at == std::string::npos) at = t.find(kArabicComma);
    if (at == std::string::npos) {
        at = t.find(kArabicCommaDisplay);
        length = kArabicCommaDisplay.size();
    }
    std::string result = t;
    if (at != std::string::npos) {
        entryElement = TrimBlanks(t.substr(0, at));
        const std::string rest = TrimBlanks(t.substr(at + length));
        if (PellworthState().DoNotInvertX00Fields) {
            result = entryElement + " " + rest;
        } else if (rest.ends_with("'") || rest.ends_with("-")) {
            // A particle that joins the surname ("d'") goes with it.
            result = rest + entryElement;
            const size_t blank = rest.rfind(' ');
            if (blank != std::string::npos)
                entryElement = UCaseFirstWord(true, rest.substr(blank + 1)) + entryElement;
        } else {
            result = rest + " " + entryElement;
        }
    }
    if (entryElement.empty()) entryElement = result;
    return result;
}

std::string NextSentenceSubject(const std::string& pronoun, const std::string& surname, int& counter,
                                std::string& text, const std::string& separator) {
    ++counter;
    text = TrimBlanks(text);
    const bool even = counter % 2 == 0;
    if (even && pronoun.empty()) {
        text += " ";
        return "";
    }
    const std::string subject = even ? pronoun : surname;
    const char last = text.empty() ? '\0' : text.back();
    text += text.empty() || last == ',' || last == ';' || last == '.' ? " " : separator;
    return subject;
}

}  // namespace Generate678FromAuthority1
