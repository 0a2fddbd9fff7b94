// Specials that delete, trim or add fields (27, 37), test the language of $l (17), wrap a
// subfield (22 as a force) and check the second indicator of name-title references (32).

#include "chars/utf8_char.h"
#include "record/model/record_view.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/ini.h"
#include "record/text/text_helpers.h"
#include "settings/message_central.h"
#include "validation/certan.h"
#include "validation/rules/rule_engine.h"
#include "validation/table_text.h"

namespace {

// Makes field text readable for a message: each delimiter becomes "$", with a blank after its code
// and, except at the start, a blank before it. With | as the delimiter, "|aCats|bdogs" gives "$a
// Cats $b dogs". A delimiter at the very end gives a bare "$".
std::string DisplayForm(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == kDelimiter) {
            if (i > 0) out += ' ';
            out += '$';
            if (i + 1 < text.size()) {
                out += text[++i];
                out += ' ';
            }
        } else {
            out += text[i];
        }
    }
    return out;
}

}  // namespace

// "TTT" deletes the field, "TTT/s" removes each subfield s, and "TTT/s=value" removes one subfield
// with that value. Without force nothing in the entry changes: a message goes out with a command
// holding the proposed result. With force the entry itself is changed and RecordModified is set.
// The first entry with the tag is the one treated.
void RuleEngine::SpecialDeleteOrReplaceField(Utf8MarcRecordClass&, bool force) {
    if (MatchSpecDigestion == -1) return;
    const std::string& p = MatchSpecCode;
    // The form is found once and kept in MatchSpecDigestion for later calls. A length that fits no
    // form leaves it at 0 and does nothing.
    if (MatchSpecDigestion == 0) {
        if (p.size() == 3) MatchSpecDigestion = 1;
        else if (p.size() == 4 && p[3] == '/') return BadParameter("a subfield code must follow \"/\"");
        else if (p.size() == 5 && p[3] == '/') MatchSpecDigestion = 2;
        else if (p.size() >= 7 && p[3] == '/') MatchSpecDigestion = 3;
        else return;
    }
    const std::string tag = p.substr(0, 3);
    const int entry = FirstEntry(*this, tag);
    if (entry == 0) return;
    FieldInvolved& f = aFieldsInvolved[static_cast<size_t>(entry)];
    const std::string pointer = std::to_string(f.FldPointer);
    // Shared by the three forms, since removing subfields can also leave a field with no text. A
    // ChangeState of 2 marks the entry as deleted, where 1 marks it as changed.
    auto deleteField = [&](const std::string& reportText, const std::string& changeText) {
        if (!force) {
            MessageCentral().AddErrorMessage(tag, 0, 0, reportText, "-F " + pointer, f.FldPointer);
            return;
        }
        f.ChangeState = 2;
        ChangeLine(tag, tag + " field deleted");
        RecordModified = true;
        // The field goes; its one change message is the relayed one.
        (void)changeText;
    };
    if (MatchSpecDigestion == 1) return deleteField(tag + ": delete the field", tag + ": deleted");
    const char code = p[4];
    const std::string marker{kDelimiter, code};
    if (MatchSpecDigestion == 2) {
        // Works on a copy, so the result can be compared with the old text and the entry stays as
        // it was when the change is only reported.
        std::string text = f.FieldText;
        // Each pass cuts one subfield up to the next delimiter, so searching again from the start
        // comes to an end. With $ as the delimiter, removing a from "$aX$bY$aZ" gives "$bY$aZ" and
        // then "$bY".
        for (size_t at = text.find(marker); at != std::string::npos; at = text.find(marker)) {
            const size_t next = text.find(kDelimiter, at + 2);
            text = text.substr(0, at) + (next == std::string::npos ? std::string() : text.substr(next));
        }
        if (text.empty()) return deleteField("Delete " + tag, tag + " deleted");
        // The subfield was not there, so there is nothing to report or change.
        if (text == f.FieldText) return;
        if (!force) {
            v_.SetCurrentFldPointer(f.FldPointer);
            MessageCentral().AddErrorMessage(tag, 0, 0, "Delete " + tag + "/" + std::string(1, code),
                                             "%F " + pointer + " " + tag + f.Indicators + text, 0);
            return;
        }
        f.FieldText = text;
        f.ChangeState = 1;
        RecordModified = true;
        ChangeLine(tag, tag + "/" + std::string(1, code) + " deleted");
        return;
    }
    // The value starts after the separator at position 5, which is not itself checked:
    // "500/a=Note" gives "Note".
    std::string value = p.substr(6);
    Utf8MarcRecordClass& norm = v_.WorkingRecord1();
    // A value that starts with "{" is compared in normalized form, so each candidate goes through
    // the same NormString call. Other values are compared exactly, apart from blanks around the
    // candidate.
    const bool normalized = !value.empty() && value[0] == '{';
    if (normalized) value = TrimBlanks(norm.NormString(value, true, "V"));
    const std::string& text = f.FieldText;
    size_t found = std::string::npos;
    // Searches backwards, so of several equal subfields the last is removed. The size test keeps
    // size() - 2 from wrapping on short text, and the stops at position 0 do the same for at - 1.
    for (size_t at = text.size() >= 2 ? text.rfind(marker, text.size() - 2) : std::string::npos; at != std::string::npos;
         at = at == 0 ? std::string::npos : text.rfind(marker, at - 1)) {
        const size_t next = text.find(kDelimiter, at + 2);
        const std::string candidate = text.substr(at + 2, next == std::string::npos ? std::string::npos : next - at - 2);
        const std::string compared = normalized ? TrimBlanks(norm.NormString(candidate, true, "V")) : TrimBlanks(candidate);
        if (compared == value) {
            found = at;
            break;
        }
        if (at == 0) break;
    }
    if (found == std::string::npos) return;
    const std::string before = text.substr(0, found);
    const size_t next = text.find(kDelimiter, found + 2);
    const std::string after = next == std::string::npos ? std::string() : text.substr(next);
    std::string newText = before + after;
    // When the removed subfield was the last one, the text before it becomes the end of the field
    // and gets a period unless it ends in "-", "." or ")". With $ as the delimiter, "$aCats$bdogs"
    // without its $b becomes "$aCats.".
    if (after.empty() && !before.empty() && before.back() != '-' && before.back() != '.' && before.back() != ')')
        newText += ".";
    if (newText.empty()) return deleteField("Delete " + tag, tag + " deleted");
    if (!force) {
        MessageCentral().AddErrorMessage(tag, 0, 0, "Replace " + tag + "/" + std::string(1, code) + " " + value,
                                         "%F " + pointer + " " + tag + f.Indicators + newText, f.FldPointer);
        return;
    }
    f.FieldText = newText;
    f.ChangeState = 1;
    RecordModified = true;
    ChangeLine(tag, tag + "/" + std::string(1, code) + "=" + value + " replaced");
}

// Adds a subfield when the text after "TTT," starts with a delimiter, and otherwise a whole field.
// In the parameter "_" stands for a blank and, outside 00X fields, "|" for the delimiter. A
// parameter of the wrong shape is passed over without a BadParameter call.
void RuleEngine::SpecialAddFieldOrSubfield(Utf8MarcRecordClass& record, bool force) {
    const std::string& p = MatchSpecCode;
    if (p.size() < 5 || p[3] != ',') return;
    const std::string tag = p.substr(0, 3);
    const bool control = tag.starts_with("00");
    std::string text = p.substr(4);
    for (char& c : text) {
        if (c == '_') c = ' ';
        else if (c == '|' && !control) c = kDelimiter;
    }
    // Report-only validation reports; so does a test, which never changes the record.
    const bool report = v_.MakeNoChange() || !force;
    if (text[0] == kDelimiter) {
        if (control) return;
        const int entry = FirstEntry(*this, tag);
        if (entry == 0 || text.size() < 2) return;
        // The subfield goes at the end of the first entry with the tag: "500,|aMore_text" appends
        // the delimiter, "a" and "More text". Without such an entry no field is created.
        FieldInvolved& f = aFieldsInvolved[static_cast<size_t>(entry)];
        const std::string c(1, text[1]);
        if (report) {
            MessageCentral().AddErrorMessage(tag, 0, 0, tag + " add $" + c + " " + Mid(text, 3),
                                             "+S " + std::to_string(f.FldPointer) + " " + Mid(text, 2), f.FldPointer);
            return;
        }
        f.FieldText += text;
        f.ChangeState = 1;
        RecordModified = true;
        ChangeLine(tag, "Subfield " + c + " added to " + tag + " field");
        return;
    }
    std::string indicators, fieldText;
    // Two indicators and a comma come before the field text: "500,_0,|aNote" gives a blank and "0"
    // as indicators. In a 00X field those two characters are dropped.
    if (text.size() >= 3 && text[2] == ',') {
        if (control) {
            fieldText = Mid(text, 4);
        } else {
            indicators = text.substr(0, 2);
            fieldText = text.substr(3);
            // Outside 00X fields the text must begin with a delimiter, or nothing is added.
            if (fieldText.empty() || fieldText[0] != kDelimiter) return;
        }
    } else {
        if (!control || text.find(kDelimiter) != std::string::npos) return;
        fieldText = Mid(text, 2);
    }
    if (report) {
        // The message shows the readable form, while the command keeps the real delimiters.
        MessageCentral().AddErrorMessage(tag, 0, 0, "Add " + tag + DisplayForm(fieldText),
                                         "+F " + tag + indicators + fieldText, 0);
        return;
    }
    // The new field goes straight into the record, whereas the subfield branch above edits an
    // entry of aFieldsInvolved.
    record.FldAdd(tag, indicators, fieldText, false);
    RecordModified = true;
    ChangeLine(tag, tag + " added");
}

// Looks up the name of the record's language by its code and checks the words of the first $l
// against it: 3 if each word occurs in the name, 4 at the first that does not. If the field or its
// $l is absent, TestResult stays as it was.
void RuleEngine::SpecialLanguageCode(Utf8MarcRecordClass& record) {
    if (MatchSpecDigestion != 0 && MatchSpecDigestion != 1) return;
    if (MatchSpecDigestion == 0) {
        if (MatchSpecCode.size() != 3) return BadParameter("expected the tag whose $l is tested");
        MatchSpecDigestion = 1;
    }
    std::string code;
    const FieldRange f041 = record.FindFields("041");
    if (!f041.empty()) {
        const std::string text = (*f041.begin()).SubfieldText();
        // The first 041 takes precedence over 008/35-37. Mid skips its first delimiter and code,
        // and three characters are kept. With fewer than three the test ends without a result and
        // does not fall back to 008.
        code = Left(TrimBlanks(Mid(text, 3)), 3);
        if (code.size() < 3) return;
    } else {
        code = record.Get008Value(35, 3);
    }
    const int entry = FirstEntry(*this, MatchSpecCode);
    if (entry == 0) return;
    const std::string& text = aFieldsInvolved[static_cast<size_t>(entry)].FieldText;
    const size_t at = text.find(std::string{kDelimiter, 'l'});
    if (at == std::string::npos) return;
    const size_t next = text.find(kDelimiter, at + 2);
    std::string l = TrimBlanks(text.substr(at + 2, next == std::string::npos ? std::string::npos : next - at - 2));
    // With two languages the first is tested: "English & French" is cut to "English". This comes
    // before NormString, while the " & " is still as it was entered.
    const size_t amp = l.find(" & ");
    if (amp != std::string::npos) l = l.substr(0, amp);
    Utf8MarcRecordClass& norm = v_.WorkingRecord1();
    l = TrimBlanks(norm.NormString(l, true, "V"));
    // Each code is read from codes.cfg once and kept in normalized form, so it can be compared
    // with the normalized $l. A code that is not listed is cached as well, with "NONE" as its
    // name.
    auto it = v_.LanguagesByCodeCache.find(code);
    if (it == v_.LanguagesByCodeCache.end()) {
        const std::string value = Ini::ReadIniValue(v_.ConfigurationFilePath() + "codes.cfg", "LanguagesByCode", code, "NONE", 80);
        it = v_.LanguagesByCodeCache.emplace(code, TrimBlanks(norm.NormString(value, true, "V"))).first;
    }
    TestResult = 3;
    size_t from = 0;
    // Takes the words one by one and skips the empty ones that double blanks produce. A word may
    // match inside a longer one, so "ENG" is found in "ENGLISH". An empty $l has no words and
    // keeps the 3.
    while (from < l.size()) {
        const size_t blank = l.find(' ', from);
        const std::string word = l.substr(from, blank == std::string::npos ? std::string::npos : blank - from);
        from = blank == std::string::npos ? l.size() : blank + 1;
        if (!word.empty() && it->second.find(word) == std::string::npos) {
            TestResult = 4;
            return;
        }
    }
}

// Puts an opening and a closing character around the first subfield s of a field. The parameter is
// "TTT/s,oc": "245/h,[]" wraps $h of 245 in square brackets.
void RuleEngine::Special245hWrappers(Utf8MarcRecordClass&) {
    if (MatchSpecDigestion != 0 && MatchSpecDigestion != 1) return;
    const std::string& p = MatchSpecCode;
    if (MatchSpecDigestion == 0) {
        if (p.size() != 8 || p[3] != '/' || p[5] != ',') return BadParameter("expected TTT/s,oc");
        MatchSpecDigestion = 1;
    }
    const std::string tag = p.substr(0, 3);
    const char code = p[4], opening = p[6], closing = p[7];
    const int entry = FirstEntry(*this, tag);
    if (entry == 0) return;
    FieldInvolved& f = aFieldsInvolved[static_cast<size_t>(entry)];
    const size_t at = f.FieldText.find(std::string{kDelimiter, code});
    if (at == std::string::npos) return;
    // The text is split in three: a runs through the subfield's code, d is its data, and r starts
    // at the next delimiter. Only d is wrapped.
    const std::string a = f.FieldText.substr(0, at + 2);
    const std::string remainder = TrimBlanks(f.FieldText.substr(at + 2));
    const size_t delimiter = remainder.find(kDelimiter);
    std::string d = delimiter == std::string::npos ? remainder : remainder.substr(0, delimiter);
    std::string r = delimiter == std::string::npos ? std::string() : remainder.substr(delimiter);
    // Data that already starts with the opening character is left alone, so a second run does not
    // wrap it again.
    if (!d.empty() && d[0] == opening) return;
    if (tag == "245" && code == 'h') {
        const bool utf8 = v_.CharacterSetOut() == "U";
        Utf8CharClass& ch = v_.CharObject();
        // Moves punctuation at the end of 245 $h out of the wrapper, one character at a time,
        // until a letter, digit or period is reached. With $ as the delimiter, "videorecording
        // /$cX" loses "/" and then the blank to r and ends as "[videorecording] /$cX".
        while (d.size() >= 2) {
            size_t start = d.size() - 1;
            // UTF-8 continuation bytes have the form 10xxxxxx. Stepping back over them finds the
            // first byte, so a character is moved whole.
            if (utf8)
                while (start > 0 && (static_cast<unsigned char>(d[start]) & 0xC0) == 0x80) --start;
            const std::string last = d.substr(start);
            bool keep;
            if (utf8 && static_cast<unsigned char>(last[0]) >= 0x80) {
                const std::string category = CharCategory(true, last, "U", &ch);
                keep = category == "Ll" || category == "Lm" || category == "Lo" || category == "Lu" || category == "Lt" ||
                       category == "Nd";
            } else {
                const char u = UpperAscii(last[0]);
                keep = (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '.';
            }
            if (keep) break;
            // Put in front of r, because characters come off the end of d in reverse order.
            r = last + r;
            d.resize(start);
        }
    }
    const std::string text = a + opening + d + (!d.empty() && d.back() == closing ? "" : std::string(1, closing)) + r;
    if (text == f.FieldText) return;
    f.FieldText = text;
    f.ChangeState = 1;
    ChangeLine(tag, "Wrapper characters added to " + tag + "/" + std::string(1, code));
}

// Handles 400, 410 and 411 fields whose name part is a pronoun such as "His" standing for the
// record's 1XX heading. Second indicator "1" goes with a pronoun, so the test reports a "1"
// without one and a pronoun without "1". With force the pronoun is replaced by the 1XX text and
// the indicator becomes "0".
void RuleEngine::Special4xxSecondIndicator(Utf8MarcRecordClass& record, bool force) {
    const std::string tag = MatchSpecCode;
    if (tag.size() != 3 || std::string("*400*410*411*").find("*" + tag + "*") == std::string::npos) return;
    const int entry = FirstEntry(*this, tag);
    if (entry == 0) return;
    FieldInvolved& f = aFieldsInvolved[static_cast<size_t>(entry)];
    const std::string body = Mid(f.FieldText, 3);
    const size_t t = body.find(std::string{kDelimiter, 't'});
    if (t == std::string::npos) return;
    const std::string title = body.substr(t);
    const std::string name = TrimBlanks(body.substr(0, t));
    // Remembers a bracket that opens before the pronoun and is not closed before $t. The pronoun
    // is about to go, and its bracket would go with it.
    char bracket = 0;
    if (name.starts_with("[") && name.find(']') == std::string::npos) bracket = '[';
    else if (name.starts_with("(") && name.find(')') == std::string::npos) bracket = '(';
    const std::string second = Mid(f.Indicators, 2, 1);
    const std::string pronoun = TrimBlanks(v_.WorkingRecord1().NormString(name, true, "V"));
    // The asterisks make this a match on whole words, so "HE" does not pass as part of "HER". A
    // name that is no pronoun ends here even with force, so such a field gets the message at most.
    if (pronoun.empty() || std::string("*HIS*HER*ITS*THEIR*").find("*" + pronoun + "*") == std::string::npos) {
        if (second == "1") ErrorLine(tag, "Second indicator of " + tag + " improperly '1'");
        return;
    }
    std::string tag1xx, ind1xx, text1xx;
    Find1xx(record, tag1xx, ind1xx, text1xx);
    CheckTagAgainst1xx(text1xx, tag, tag1xx);
    // A message at this point means the 1XX does not serve for this tag, so neither the indicator
    // test nor the replacement goes ahead.
    if (!DllErrorMessageText.empty()) return;
    if (!force) {
        if (second != "1") ErrorLine(tag, "Indicator 2 of " + tag + " should be '1'");
        return;
    }
    std::string text;
    // The bracket goes back in after the first delimiter and code of the 1XX text, and title still
    // holds its closing partner. With $ as the delimiter, "$a[His$tPoems]" and "$aSmith, John"
    // give "$a[Smith, John$tPoems]".
    if (bracket == '[') text = Left(text1xx, 2) + "[" + Mid(text1xx, 3) + title;
    else if (bracket == '(' && title.ends_with(")")) text = text1xx + title.substr(0, title.size() - 1);
    else if (bracket == '(') text = Left(text1xx, 2) + "(" + Mid(text1xx, 3) + title;
    else text = text1xx + title;
    f.Indicators = Left(f.Indicators, 1) + "0";
    f.FieldText = text;
    f.ChangeState = 1;
    ChangeLine(tag, tag + " field changed");
}

// Runs the check without force and reads the outcome from DllErrorMessageText. That text must be
// empty beforehand, because an early return leaves it as it was and old text would give 4. A field
// the check does not apply to gives 3.
void RuleEngine::SpecialTest32(Utf8MarcRecordClass& record) {
    Special4xxSecondIndicator(record, false);
    TestResult = DllErrorMessageText.empty() ? 3 : 4;
}
