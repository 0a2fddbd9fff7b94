// Gathering: a record walked through the element label table into labelled elements,
// filed once per key with the sources that hold them.

#include <algorithm>
#include <vector>

#include "platform/events.h"
#include "record/model/record_cursor_guard.h"
#include "record/model/record_view.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/text_helpers.h"
#include "settings/pellworth_state.h"
#include "sources/viaf/viaf_class.h"
#include "sources/viaf/viaf_internal.h"
#include "web/gathered/gathered_elements.h"

using namespace viaf_internal;

namespace {

// `codes` names the subfields that make up an element's text and its key; `other` names those
// carried beside it, which do not affect whether two elements count as the same. A subfield in
// neither is left out.
struct LabelRule {
  const char* label;
  const char* codes;
  const char* other;
};

struct TableRow {
  const char* tag;
  bool each;           // one element per subfield (else one per field)
  bool indicators;     // indicators belong to the element's identity
  std::vector<LabelRule> labels;
};

// The element label table. Other codes given per label (386 is the one tag whose labels
// keep different subfields beside them).
const std::vector<TableRow>& LabelTable() {
  // Several rules on one row are applied in turn to the same field, so an 046 with ‡f and ‡g gives
  // a "born" and a "died" element. The 1XX rows carry two rules with equal codes: both reach the
  // same stored element, but a web source's heading is listed under "preferred" and under
  // "variant". Tags 024, 034 and 670 have no row because GatherRecordElements handles them itself.
  static const std::vector<TableRow> table = {
      {"016", true, false, {{"national bibliog. number", "a", "2"}}},
      {"020", false, false, {{"ISBN", "a", "cqz"}}},
      {"022", false, false, {{"ISSN", "a", "l"}}},
      {"031", false, false, {{"incipit", "abcdegmnopqrst", "uyz2"}}},
      {"035", true, false, {{"ISNI", "a", "uyz2"}}},
      {"043", false, false, {{"GAC", "abc", "02"}}},
      {"045", false, false, {{"time period", "abc", "02"}}},
      {"046", true, false,
       {{"born", "f", "uv2"}, {"died", "g", "uv2"}, {"began", "k", "uv2"}, {"ended", "l", "uv2"},
        {"began", "o", "uv2"}, {"ended", "p", "uv2"}, {"began", "q", "uv2"}, {"ended", "r", "uv2"},
        {"began", "s", "uv2"}, {"ended", "t", "uv2"}}},
      {"050", false, true, {{"LC call #", "ab", "d5"}}},
      {"052", false, true, {{"geog. class #", "abd", "2"}}},
      {"053", false, true, {{"LC class #", "abc", "5"}}},
      {"055", false, true, {{"LAC call #", "abd", "5"}}},
      {"060", false, true, {{"NLM call #", "abd", "5"}}},
      {"065", false, false, {{"other class #", "abc2", "5"}}},
      {"070", false, false, {{"NAL call #", "abd", ""}}},
      {"072", false, true, {{"subject category", "ax2", ""}}},
      {"073", false, false, {{"subdivision usage", "az", ""}}},
      {"080", false, true, {{"UDC #", "abx2", ""}}},
      {"082", false, true, {{"Dewey call #", "abd2", "5"}}},
      {"083", false, true, {{"Dewey class #", "abcyz2", "5"}}},
      {"086", false, true, {{"document #", "ad2", "5"}}},
      {"087", false, true, {{"document class #", "ab2", "5"}}},
      {"100", false, false, {{"preferred", "abcdq", "w"}, {"variant", "abcdq", "w"}}},
      {"110", false, false, {{"preferred", "abcdgn", "w"}, {"variant", "abcdgn", "w"}}},
      {"111", false, false, {{"preferred", "acdegn", "w"}, {"variant", "acdegn", "w"}}},
      {"151", false, false, {{"preferred", "a", "w"}, {"variant", "a", "w"}}},
      {"336", false, false, {{"content type", "ab02", "3"}}},
      {"348", false, false, {{"music format", "ab02", "3"}}},
      {"368", true, false,
       {{"type of body", "a", "stuv02"}, {"type of jurisdiction", "b", "stuv02"},
        {"other designation", "c", "stuv02"}, {"title of person", "d", "stuv02"}}},
      {"370", true, false,
       {{"birthplace", "a", "stuv02"}, {"place of death", "b", "stuv02"}, {"country", "c", "stuv02"},
        {"other place", "f", "stuv02"}, {"place of origin", "g", "stuv02"}}},
      {"371", true, false,
       {{"address", "a", "stuvz"}, {"city", "b", "stuvz"}, {"intermediate jurisdiction", "c", "stuvz"},
        {"country", "d", "stuvz"}, {"postal code", "e", "stuvz"}, {"e-mail address", "m", "stuvz"}}},
      {"372", true, false, {{"field of activity", "a", "stuv02"}}},
      {"373", true, false, {{"associated group", "a", "stuv02"}}},
      {"374", true, false, {{"occupation", "a", "stuv02"}}},
      {"376", true, false,
       {{"type of family", "a", "stuv02"}, {"name of family member", "b", "stuv02"},
        {"hereditary title", "c", "stuv02"}}},
      {"377", true, false, {{"lang. code", "a", "l2"}}},
      {"378", false, false, {{"fuller name", "q", "uv"}}},
      {"380", true, false, {{"form of work", "a", "02"}}},
      {"381", false, false, {{"other characteristics", "a", "uv02"}}},
      {"382", false, false, {{"medium of performance", "abdenps02", "v"}}},
      {"383", false, false, {{"numeric designation", "abcde2", ""}}},
      {"384", true, true, {{"key", "a", ""}}},
      {"385", true, false, {{"audience", "ab", "023"}, {"audience demographic group", "mn", "023"}}},
      {"386", true, false,
       {{"creator/contributor", "ab", "023"}, {"creator/contributor demographic group", "mn", "02"}}},
      {"388", true, true, {{"time of creation", "a", "023"}}},
      {"400", false, false, {{"variant", "abcq", "w"}}},
      {"410", false, false, {{"variant", "abcdgn", "w"}}},
      {"411", false, false, {{"variant", "acdegn", "w"}}},
      {"451", false, false, {{"variant", "a", "w"}}},
      {"500", false, false, {{"related", "abcdq", "iw"}}},
      {"510", false, false, {{"related", "abcdgn", "iw"}}},
      {"511", false, false, {{"related", "abcdegn", "iw"}}},
      {"551", false, false, {{"related", "a", "iw"}}},
      {"663", false, false, {{"see also", "abt", ""}}},
      {"664", false, false, {{"see", "abt", ""}}},
      {"665", false, false, {{"history", "a", ""}}},
      {"666", false, false, {{"reference", "a", ""}}},
      {"667", false, false, {{"note", "a", "5"}}},
      {"672", false, false, {{"related title", "ab", "fw0"}}},
      {"673", false, false, {{"title not related", "ab", "fw0"}}},
      {"678", false, false, {{"biographical/historical", "a", "u"}}},
      {"680", false, false, {{"note", "ai", "5"}}},
      {"681", false, false, {{"subject example", "ai", ""}}},
      {"682", false, false, {{"deleted information", "ai0", ""}}},
      {"688", false, false, {{"application history", "a", "5"}}},
  };
  return table;
}

// Returns nullptr for a tag without a row, which GatherRecordElements takes as "skip this field".
// The calls for 035, 510 and 511 use the result untested, so those rows must stay in the table.
const TableRow* RowFor(const std::string& tag) {
  for (const TableRow& row : LabelTable())
    if (tag == row.tag) return &row;
  return nullptr;
}

void ApplyRow(const TableRow& row, Utf8MarcRecordClass& record, long source) {
  // The callee takes the indicators flag before the per-subfield flag, the reverse of their order
  // in TableRow. The empty presets make it read the subfields from the record.
  for (const LabelRule& rule : row.labels)
    ViafClassAssistant1::GatherFieldElements(rule.label, row.indicators, row.each, record, rule.codes, rule.other,
                                             source, "", "", "", "");
}

// `found` tells a missing ‡a from an empty one, as both return "". The subfield pointer is put
// back, so the look leaves the caller's position unchanged.
std::string FirstA(Utf8MarcRecordClass& record, bool& found) {
  found = false;
  const int keep = record.SfdPointer();
  std::string text;
  if (record.SfdFindFirst("a", "")) {
    found = true;
    text = record.SfdText();
  }
  record.SetSfdPointer(keep);
  return text;
}

// The identifier is kept as one whole field. Its key joins the normalized text of all subfields
// without their codes, so the source named in ‡2 counts: the same number under two different ‡2
// values makes two elements.
void Gather024(Utf8MarcRecordClass& record, long source) {
  std::string norm;
  if (record.SfdMoveFirst(true)) {
    do {
      norm += " " + record.SfdNorm();
    } while (record.SfdMoveNext(true));
  }
  record.SetSfdPointer(-1);
  ViafClassAssistant1::GatherFieldElements("identifier", false, false, record, "", "", source, record.FldText(),
                                           TrimBlanks(norm), "", "");
}

void Gather034(Utf8MarcRecordClass& record, long source) {
  if (ViafState().WebSourceMode) {
    std::string first;
    // In web source mode the field becomes one element: the first subfield is its text and the
    // other listed ones go beside it. The first code may also stand in the second list, since
    // SplitFieldForElement tests the text codes first.
    if (record.SfdMoveFirst(true)) first = record.SfdCode();
    if (first.empty()) return;
    ViafClassAssistant1::GatherFieldElements("longitude", false, false, record, first, "defgxyz23", source, "", "",
                                             "", "");
    return;
  }
  static const std::pair<const char*, const char*> kParts[] = {
      {"longitude", "d"}, {"longitude", "e"}, {"latitude", "f"}, {"latitude", "g"},
      {"declination", "j"}, {"declination", "k"}, {"right ascension", "m"}, {"right ascension", "n"},
      {"equinox", "p"}, {"distance from earth", "r"}, {"g-ring latitude", "s"}, {"g-ring longitude", "t"}};
  // Outside that mode each coordinate is an element of its own, so a field with ‡d, ‡e, ‡f and ‡g
  // gives four, each carrying the field's ‡x, ‡y, ‡z, ‡2 and ‡3.
  for (const auto& [label, code] : kParts)
    ViafClassAssistant1::GatherFieldElements(label, false, false, record, code, "xyz23", source, "", "", "", "");
}

// With the option off, both tags follow the table. With it on, a source whose code lacks "ISNI"
// gathers 511 only. For an ISNI source the heading decides: a personal name (kind 1, the odd
// value) turns the body into a 373 "associated group", while kinds 2, 4 and 32 keep it as
// "related".
void GatherRelated51X(Utf8MarcRecordClass& record, const std::string& tag, long source) {
  ViafClassAssistant1State& s = ViafState();
  const bool option = PellworthState().ViafIsni510To373;
  const bool isni = InStr(s.SourceCode, "ISNI") > 0;
  const TableRow* row = RowFor(tag);
  if (!option) {
    ApplyRow(*row, record, source);
    return;
  }
  if (!isni) {
    if (tag == "511") ApplyRow(*row, record, source);
    return;
  }
  if ((s.HeadingKind & 1) == 0) {
    ViafClassAssistant1::GatherFieldElements("related", false, false, record, "abcdgn", "iw", source, "", "", "", "");
    return;
  }
  std::string text;
  for (const Subfield& sub : SplitSubfields(record.FldText()))
    if (std::string("abcdgn").find(sub.code) != std::string::npos && sub.code) text += Sf(sub.code) + sub.text;
  if (text.empty()) return;
  // Mid counts from 1, so position 3 skips the delimiter and the first code. The "a" in front
  // gives the key the shape of one gathered from a real 373 ‡a, which lets equal names meet in one
  // element.
  const std::string norm = "a" + Norm(record, Mid(text, 3));
  ViafClassAssistant1::GatherFieldElements("associated group", false, false, record, "", "", source, text, norm, "",
                                           "373");
}

}  // namespace

namespace ViafClassAssistant1 {

void GatherRecordElements(Utf8MarcRecordClass& record, long sourceNumber, std::string& summary, bool check670,
                          bool emptyFirst) {
  ViafClassAssistant1State& s = ViafState();
  // Without `emptyFirst` the labelled texts of earlier records stay and new ones are added to
  // them. The key list starts afresh either way, so variants are compared within one record only.
  if (emptyFirst) GatheredElements().Clear();
  summary.clear();
  s.KeyList = "\n";
  {
    RecordCursorGuard guard(record);
    // The field numbers are collected before the work starts, because gathering moves the record's
    // pointers and events are let through between fields. Deletion is tested at each field's turn
    // for the same reason.
    std::vector<int> fields;
    for (const FieldView field : record.Fields()) fields.push_back(field.Index());
    for (const int index : fields) {
      YieldToEvents();
      record.SetFldPointer(index);
      if (record.FldDeleted()) continue;
      record.SetSfdPointer(-1);
      const std::string tag = record.FldTag();
      if (tag == "024") {
        Gather024(record, sourceNumber);
      } else if (tag == "034") {
        Gather034(record, sourceNumber);
      } else if (tag == "035") {
        bool found = false;
        // An 035 is gathered only when its first ‡a contains "(ISNI)"; then every ‡a of that field
        // becomes an element.
        if (InStr(FirstA(record, found), "(ISNI)") > 0) ApplyRow(*RowFor(tag), record, sourceNumber);
      } else if (tag == "510" || tag == "511") {
        GatherRelated51X(record, tag, sourceNumber);
      } else if (tag == "670") {
        bool found = false;
        const std::string a = FirstA(record, found);
        if (check670 && found) {
          long at = InStr(a, "Wikimedia");
          if (at == 0) at = InStr(a, "Wikidata");
          // InStr counts from 1 and gives 0 for no match, so the name must begin within the first
          // nine characters: "Wikidata, 2 May" gives 1 and sets the flag. The flag is only raised
          // here; ResetViafElements lowers it. A 670 yields no element.
          if (at >= 1 && at <= 9) s.RecordCitesWikidata = true;
        }
      } else if (const TableRow* row = RowFor(tag)) {
        ApplyRow(*row, record, sourceNumber);
      }
    }
  }
  summary = GatheredElements670b(0);
}

// There are three ways in. A preset text is stored as given; otherwise the whole field gives one
// element, or each matching subfield gives one. An 372 "‡aMusic‡aHistory‡2lcsh", read per
// subfield, stores "‡aMusic" and "‡aHistory", both with "‡2lcsh" beside them. A field without a
// matching subfield stores nothing.
void GatherFieldElements(const std::string& label, bool indicatorsCount, bool eachSubfield,
                         Utf8MarcRecordClass& record, const std::string& codes, const std::string& otherCodes,
                         long sourceNumber, const std::string& presetText, const std::string& presetNorm,
                         const std::string& presetOther, const std::string& tagOverride) {
  if (!presetText.empty()) {
    record.SetSfdPointer(-1);
    StoreGatheredElement(label, record, presetText, presetNorm, presetOther, indicatorsCount, sourceNumber,
                         tagOverride);
    return;
  }
  if (!eachSubfield) {
    std::string text, norm, other;
    SplitFieldForElement(record, codes, otherCodes, text, norm, other);
    // The walk has passed the field's last subfield: no marker follows a whole field.
    record.SetSfdPointer(-1);
    if (!text.empty())
      StoreGatheredElement(label, record, text, norm, other, indicatorsCount, sourceNumber, tagOverride);
    return;
  }
  std::string other;
  for (const Subfield& sub : SplitSubfields(record.FldText()))
    if (sub.code && otherCodes.find(sub.code) != std::string::npos) other += Sf(sub.code) + sub.text;
  if (!record.SfdMoveFirst(true)) return;
  // Positions are noted first and stored afterwards, since StoreGatheredElement moves the subfield
  // pointer to look at the next subfield.
  std::vector<int> positions;
  do {
    if (codes.find(record.SfdCode()) != std::string::npos && record.SfdCode().size() == 1)
      positions.push_back(record.SfdPointer());
  } while (record.SfdMoveNext(true));
  for (const int position : positions) {
    record.SetSfdPointer(position);
    const std::string code = record.SfdCode();
    const std::string text = kDelim + code + record.SfdText();
    const std::string norm = code + record.SfdNorm();
    // The pointer must stand on this very subfield when the element is stored, because a Wikidata
    // marker is looked for directly after it.
    record.SetSfdPointer(position);
    StoreGatheredElement(label, record, text, norm, other, indicatorsCount, sourceNumber, tagOverride);
  }
}

// Sorts one field's subfields into text and companions in field order. The normalized form keeps
// each code but no delimiter, so equal words under different codes stay different keys. For a 100
// "‡aBach‡d1685‡wn" the text is "‡aBach‡d1685" and `other` is "‡wn".
void SplitFieldForElement(Utf8MarcRecordClass& record, const std::string& codes, const std::string& otherCodes,
                          std::string& text, std::string& norm, std::string& other) {
  text.clear();
  norm.clear();
  other.clear();
  if (!record.SfdMoveFirst(true)) return;
  do {
    const std::string code = record.SfdCode();
    // In a do-while loop `continue` goes to the condition, so the walk still moves to the next
    // subfield.
    if (code.size() != 1) continue;
    if (codes.find(code) != std::string::npos) {
      text += kDelim + code + record.SfdText();
      norm += code + record.SfdNorm();
    } else if (otherCodes.find(code) != std::string::npos) {
      other += kDelim + code + record.SfdText();
    }
  } while (record.SfdMoveNext(true));
}

void StoreGatheredElement(const std::string& label, Utf8MarcRecordClass& record, std::string text,
                          const std::string& norm, const std::string& other, bool indicatorsCount,
                          long sourceNumber, const std::string& tagOverride) {
  ViafClassAssistant1State& s = ViafState();
  // A marker subfield has the same code as the subfield it belongs to, so the walk meets it too;
  // it must not become an element itself.
  if (Mid(text, 3, 4) == "WIKI") return;
  // The final comma leaves the text only; the key arrives already normalized.
  if (!text.empty() && text.back() == ',') text.pop_back();
  // Source 0 is the working record, whose elements are filed below but do not enter the labelled
  // web texts.
  if (sourceNumber != 0) {
    const std::string readable =
        TrimBlanks(RemoveRepeatedCharacters(RemoveDelimiters(AddSpacesAroundDelimiters(text), ""), " "));
    // The newlines on both sides make the search match whole keys, so "abach" is not taken as
    // present because "abacharach" is. A variant already in the list is not added to the labelled
    // texts again.
    const std::string line = "\n" + norm + "\n";
    GatheredWebElements& dictionary = GatheredElements();
    if (dictionary.Has(label) && label != "variant") {
      s.KeyList += norm + "\n";
      dictionary.Add(label, readable, ", ");
    } else if (dictionary.Has(label)) {
      if (s.KeyList.find(line) == std::string::npos) {
        s.KeyList += norm + "\n";
        dictionary.Add(label, readable, ViafPushes().SeparateVariantsWithSemicolons ? "; " : ", ");
      }
    } else {
      if (label == "variant") s.KeyList += norm + "\n";
      dictionary.Add(label, readable, ", ");
    }
  }
  // A Wikidata marker after the subfield: a replacement, or a qualifier.
  std::string replacement, qualifier;
  const int at = record.SfdPointer();
  if (at >= 0) {
    const std::string code = record.SfdCode();
    if (record.SfdMoveNext(true) && record.SfdCode() == code && Left(record.SfdText(), 4) == "WIKI") {
      const std::string marker = record.SfdText();
      // The fifth character gives the kind and the text starts at the seventh: "WIKI1:Physics"
      // after an ‡a replaces the text by "‡aPhysics", and "WIKI2:physics" appends " (physics)" to
      // it. The sixth character is skipped, whatever it is.
      if (Mid(marker, 5, 1) == "1") replacement = kDelim + code + Mid(marker, 7);
      if (Mid(marker, 5, 1) == "2") qualifier = " (" + Mid(marker, 7) + ")";
    }
    record.SetSfdPointer(at);
  }
  const std::string fieldTag = record.FldTag();
  std::string tag = tagOverride;
  // A heading is stored as the matching variant tag, 100 as 400. A source's preferred name and
  // another source's variant with the same normalized text therefore become one element.
  if (tag.empty()) tag = !fieldTag.empty() && fieldTag[0] == '1' ? "4" + fieldTag.substr(1) : fieldTag;
  // The field behind a 373 made here is a 510 or 511, whose indicators do not belong to the new
  // tag, so blanks replace them.
  const std::string indicators = tagOverride == "373" ? "  " : record.FldInd();
  // The key uses the text as found, before any marker is applied, so a later occurrence without a
  // marker still joins the same element. Where indicators count, two otherwise equal fields with
  // different indicators stay apart.
  const std::string key = tag + (indicatorsCount ? record.FldInd() : "") + norm;
  long number;
  const auto found = s.ElementIndex.find(key);
  if (found != s.ElementIndex.end()) {
    number = found->second;
    GatheredElement& element = s.Scratch[static_cast<size_t>(number)];
    // Of the companions seen for one element the longest set is kept; the element's text remains
    // that of the first find.
    if (other.size() > element.OtherSubfields.size()) element.OtherSubfields = other;
  } else {
    number = s.ScratchCount() + 1;
    if (s.Scratch.capacity() == s.Scratch.size()) s.Scratch.reserve(s.Scratch.size() + 50);
    s.ElementIndex.emplace(key, number);
    GatheredElement element;
    element.Tag = tag;
    element.Indicators = indicators;
    element.FromWebSource = s.WebSourceMode;
    element.NormalizedText = norm;
    element.OtherSubfields = other;
    element.Number = number;
    if (!replacement.empty()) {
      element.Text = replacement;
      // A replacement text without companions of its own gets ‡2 "naf" as its vocabulary.
      if (element.OtherSubfields.empty()) element.OtherSubfields = Sf('2') + "naf";
    } else if (!qualifier.empty()) {
      element.Text = text + qualifier;
      // The qualifier is part of the text now, so the normalized form is made again to agree with
      // it; the index key stays as it was.
      element.NormalizedText = Norm(record, element.Text);
    } else {
      element.Text = text;
    }
    s.Scratch.push_back(std::move(element));
  }
  // The element is looked up again by number because push_back may have moved the list's storage.
  GatheredElement& element = s.Scratch[static_cast<size_t>(number)];
  if (std::find(element.Sources.begin(), element.Sources.end(), sourceNumber) == element.Sources.end())
    element.Sources.push_back(sourceNumber);
  if (sourceNumber >= 0) {
    // The list grows with spare entries: source 1 arriving at a list of size 1 makes it 26. The
    // size is therefore no count of sources. A negative source number is recorded in the element
    // but has no entry here.
    if (s.Sources.size() <= static_cast<size_t>(sourceNumber)) s.Sources.resize(static_cast<size_t>(sourceNumber) + 25);
    std::vector<long>& numbers = s.Sources[static_cast<size_t>(sourceNumber)].ElementNumbers;
    if (std::find(numbers.begin(), numbers.end(), number) == numbers.end()) numbers.push_back(number);
  }
}

}  // namespace ViafClassAssistant1
