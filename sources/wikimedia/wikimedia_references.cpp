/*
 * Turns the marked lines of the alias and identifier tabs into MARC fields: aliases become 4XX
 * fields of the gathered record, identifiers become 024 fields of the working record. Both paths
 * first list what the working record already holds, in normalized form, and use that list to keep
 * duplicates out. The working record's first heading decides the tag, indicators and additions of
 * the references. Aliases that could be inverted wait in ChoiceList until the dialog is answered;
 * the others are written at once.
 */
#include "sources/wikimedia/wikimedia_references.h"

#include <string>
#include <vector>

#include "platform/events.h"
#include "record/model/field_text_guard.h"
#include "record/model/record_view.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/text_helpers.h"
#include "record/text/utli_misc_non_utf8.h"
#include "session/session_services.h"
#include "session/session_state.h"
#include "session/session_view.h"
#include "settings/pellworth_state.h"
#include "sources/wikimedia/wikidata_claims.h"
#include "sources/wikimedia/wikimedia_host.h"
#include "sources/wikimedia/wikimedia_lines.h"

namespace {

// Also recognized by its value when the dialog's answer is read, so that a chosen separator never
// becomes a field.
const std::string kSeparator(46, '-');

// Works only on lists that start with "\n" and end every entry with "\n"; the enclosing breaks
// make the match cover a whole entry, not a part of one.
bool Listed(const std::string& list, const std::string& entry) {
  return list.find("\n" + entry + "\n") != std::string::npos;
}

// The defaults stand when the record has no 1XX field.
struct ReferenceShape {
  std::string tag = "400", indicators = "1 ", qualifier, nameTitlePrefix;
};

// Only the first 1XX counts; the loop ends after it. Its last two digits carry over, so 151 gives
// 451.
ReferenceShape ShapeFor(const Utf8MarcRecordClass& working, int headingType) {
  ReferenceShape shape;
  for (const FieldView field : working.FindFields("1XX")) {
    const std::string tag(field.Tag());
    shape.tag = "4" + tag.substr(1);
    if (tag == "100") shape.indicators = "1 ";
    else if (tag == "110" || tag == "111") shape.indicators = "2 ";
    else if (tag == "130" || tag == "150" || tag == "151") shape.indicators = "  ";
    else shape.indicators = "";
    if (tag == "151") {
      for (const SubfieldView sub : field.Subfields()) {
        if (sub.Code != "a") continue;
        const std::string a(sub.Text);
        // The qualifier keeps its leading blank: "Springfield (Ill.)" gives " (Ill.)", ready to be
        // put straight after an alias.
        if (const size_t paren = a.find(" ("); paren != std::string::npos) shape.qualifier = a.substr(paren);
        break;
      }
    }
    // Gathers the subfields before the first $t, so that an alias can take the title's place after
    // the same name. Without a $t the prefix stays empty and the alias goes into $a.
    if (headingType == 3) {
      std::string prefix;
      for (const SubfieldView sub : field.Subfields()) {
        if (sub.Code == "t") {
          shape.nameTitlePrefix = prefix + Sf('t');
          break;
        }
        prefix += kDelim + std::string(sub.Code) + std::string(sub.Text);
      }
    }
    break;
  }
  return shape;
}

// Completes a new reference: the record's own additions, then it is dropped again when
// the record (or an earlier proposal) already has it.
void CheckNewReference(Utf8MarcRecordClass& gathered, std::string& references) {
  // Relies on the field pointer standing on the field just added. It is put back after the call
  // because the normalizing and the deletion below act on the current field.
  const int pointer = gathered.FldPointer();
  SessionFields().Preview_AddMissing400Fields(gathered, pointer);
  gathered.SetFldPointer(pointer);
  const std::string form = gathered.FldNormNaco();
  if (Listed(references, form))
    gathered.FldDelete();
  else
    references += form + "\n";
}

std::string CleanCandidate(std::string text) {
  // Splitting a name that already has a comma doubles or strands it: "Berg, Anna" yields "Berg,,
  // Anna" and "Anna, Berg,", which become "Berg, Anna" and "Anna, Berg".
  for (size_t at; (at = text.find(",,")) != std::string::npos;) text.erase(at, 1);
  if (!text.empty() && text.back() == ',') text.pop_back();
  return text;
}

}  // namespace

void IdentifierParts(const FieldView& field, std::string& a, bool& hasA, std::string& source, bool& has2) {
  // `a` and `source` are left untouched when their subfield is missing, so callers must go by the
  // flags.
  hasA = has2 = false;
  for (const SubfieldView sub : field.Subfields()) {
    if (sub.Code == "a" && !hasA) {
      a = std::string(sub.Text);
      hasA = true;
    } else if (sub.Code == "2" && !has2) {
      source = std::string(sub.Text);
      has2 = true;
    }
  }
}

namespace HandleWebResource1 {

const char* WriteMarkedAliasesAs4XX(Utf8MarcRecordClass& gathered, Utf8MarcRecordClass& working) {
  WikimediaState& s = Wikimedia();
  s.ChoiceList.clear();
  std::string references = "\n", handled = "\n";
  for (const FieldView field : working.FindFields("4XX")) {
    YieldToEvents();
    // A one-field scratch record, since FldNormNaco works on a record's current field; existing
    // and new references thus get comparable forms.
    Utf8MarcRecordClass one;
    one.NewRecord("z", "n");
    std::string text;
    for (const SubfieldView sub : field.Subfields()) text += kDelim + std::string(sub.Code) + std::string(sub.Text);
    one.FldAdd(std::string(field.Tag()), std::string(field.Indicators()), text);
    references += one.FldNormNaco() + "\n";
  }
  const int headingType = Session().SessionHeadingType;
  const ReferenceShape shape = ShapeFor(working, headingType);
  for (int k = 1; k <= s.AliasTab.Count; ++k) {
    const WikimediaLine& line = s.AliasTab.Lines[static_cast<size_t>(k)];
    if (!line.Marked) continue;
    const std::string text = TrimBlanks(line.Text);
    // `handled` holds raw texts and `references` normalized fields. An alias equal to an inversion
    // already offered is skipped here too and gets no group of its own.
    if (text.empty() || Listed(handled, text)) continue;
    handled += text + "\n";
    if (headingType == 4 && text.find(' ') != std::string::npos) {
      if (!s.ChoiceList.empty()) s.ChoiceList.push_back(kSeparator);
      s.ChoiceList.push_back(text);
      // Splits at each blank in turn and offers both orders. "Anna Maria Berg" gives "Maria Berg,
      // Anna", "Anna, Maria Berg", "Berg, Anna Maria" and "Anna Maria, Berg", after the name as it
      // stands.
      for (size_t blank = text.find(' '); blank != std::string::npos; blank = text.find(' ', blank + 1)) {
        const std::string before = UCaseFirstWord(true, text.substr(0, blank));
        const std::string after = UCaseFirstWord(true, text.substr(blank + 1));
        for (const std::string& candidate : {after + ", " + before, before + ", " + after}) {
          const std::string cleaned = CleanCandidate(candidate);
          if (Listed(handled, cleaned)) continue;
          handled += cleaned + "\n";
          s.ChoiceList.push_back(cleaned);
        }
      }
      continue;
    }
    // The qualifier is added only in the $a form, not after a name-title prefix.
    if (headingType == 3 && !shape.nameTitlePrefix.empty())
      gathered.FldAdd(shape.tag, shape.indicators, shape.nameTitlePrefix + GuardOutsideText(text));
    else
      gathered.FldAdd(shape.tag, shape.indicators, Sf('a') + GuardOutsideText(text + shape.qualifier));
    CheckNewReference(gathered, references);
  }
  const char* result = "OK";
  if (headingType == 4 && !s.ChoiceList.empty()) {
    View().SetBusyCursor(false);
    const ChoiceDialogAnswer answer = CurrentWikimediaDialogs().ShowChoiceDialog(
        "Select 4XX from Wikimedia data", "Choose as many of these potential 4XX fields as you wish", s.ChoiceList);
    View().SetBusyCursor(true);
    if (answer.result == "OK") {
      for (const std::string& word : UtliMiscNonUtf8::BlankSeparatedWords(answer.selection)) {
        YieldToEvents();
        const long n = LeadingDigitsValue(word);
        // Entries are numbered from 1 with separators included, hence the n - 1 below; numbers out
        // of range are passed over.
        if (n < 1 || n > static_cast<long>(s.ChoiceList.size())) continue;
        const std::string& entry = s.ChoiceList[static_cast<size_t>(n - 1)];
        if (entry == kSeparator) continue;
        gathered.FldAdd(shape.tag, shape.indicators, Sf('a') + GuardOutsideText(entry + shape.qualifier));
        CheckNewReference(gathered, references);
      }
    } else {
      // Fields written directly in the loop above stay in the gathered record; cancelling drops
      // only the offered choices.
      result = "CANCEL";
    }
  }
  View().SetBusyCursor(false);
  return result;
}

void AddConfigured024Uris(Utf8MarcRecordClass& record) {
  std::string headingTag;
  for (const FieldView field : record.FindFields("1XX")) {
    headingTag = std::string(field.Tag());
    break;
  }
  if (!record.FldFindFirst("024", "")) return;
  do {
    // Remembered because the subfield work below must start from this field each time, and
    // FldFindNext must go on from it.
    const int pointer = record.FldPointer();
    std::string a, source;
    if (record.SfdFindFirst("a", "")) a = record.SfdText();
    if (record.SfdFindFirst("2", "")) source = record.SfdText();
    // In a do-while loop this still runs the FldFindNext condition, so the search moves on to the
    // next 024.
    if (a.empty() || source.empty()) continue;
    std::string uris = Field024UriSubfields(source, "", a, headingTag);
    // Each URI subfield the field lacks.
    while (!uris.empty()) {
      // The search starts at 1 to pass over the piece's own leading delimiter. Each piece is
      // delimiter, one-character code, then text.
      const size_t next = uris.find(kDelimiter, 1);
      const std::string one = uris.substr(0, next);
      uris = next == std::string::npos ? "" : uris.substr(next);
      record.SetFldPointer(pointer);
      const std::string code = one.substr(1, 1);
      // Tests for the code alone, whatever the text: an existing subfield is kept, and of two URIs
      // with the same code the second is not added.
      if (!record.SfdFindFirst(code, "")) record.SfdAdd(code, one.substr(2));
    }
    record.SetFldPointer(pointer);
  } while (record.FldFindNext("024", ""));
}

void WriteMarkedIdentifiersAs024(Utf8MarcRecordClass& gathered, Utf8MarcRecordClass& working) {
  WikimediaState& s = Wikimedia();
  s.ChoiceList.clear();
  std::string existing = "\n";
  for (const FieldView field : working.FindFields("024")) {
    YieldToEvents();
    std::string a, source;
    bool hasA = false, has2 = false;
    IdentifierParts(field, a, hasA, source, has2);
    // Fields lacking $a or $2 are left out, as they cannot equal a key built from both.
    if (hasA && has2) existing += working.NormString(a, true, "V") + ":" + working.NormString(source, true, "V") + "\n";
  }
  bool added = false;
  for (int k = 1; k <= s.IdentifierTab.Count; ++k) {
    WikimediaLine& line = s.IdentifierTab.Lines[static_cast<size_t>(k)];
    if (!line.Marked) continue;
    const std::string key = gathered.NormString(line.Identifier, true, "V") + ":" +
                            gathered.NormString(line.SourceCode, true, "V");
    if (Listed(existing, key)) continue;
    // The same identifier marked twice still makes one field.
    existing += key + "\n";
    working.FldAdd("024", "7 ", Sf('a') + GuardOutsideText(line.Identifier) + Sf('2') + GuardOutsideText(line.SourceCode));
    // Only a line that was written loses its mark; one skipped as already present keeps it.
    line.Marked = false;
    added = true;
  }
  const std::string& switches = PellworthState().VerificationGenerateSubfield0;
  // An empty setting counts as on; otherwise its first character decides. The call covers every
  // 024 of the working record, not just the new ones.
  if (added && (switches.empty() || IsTrue(Left(switches, 1)))) AddConfigured024Uris(working);
  View().SetBusyCursor(false);
}

}  // namespace HandleWebResource1
