#include "sources/gazetteers/gnis_report.h"

#include "platform/events.h"
#include "record/cataloguing/place_names_record.h"
#include "record/model/field_text_guard.h"
#include "record/model/record_view.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/text_helpers.h"
#include "session/session_view.h"
#include "settings/pellworth_state.h"
#include "sources/viaf/viaf_class.h"
#include "sources/web/web_digestion.h"
#include "sources/wikimedia/web_chain.h"
#include "sources/wikimedia/wikimedia_host.h"
#include "web/gathered/gathered_elements.h"

namespace {

constexpr const char* kDegree = "\xC2\xB0";

bool IsSeparator(char c) { return c == '\n' || c == '\r' || c == '\t'; }

// The 034 of one coordinate pair "lat, long" in the form given; false when the pair gives none.
bool AddCoordinatePair(Utf8MarcRecordClass& gathered, const std::string& pair, bool decimal) {
  const size_t comma = pair.find(',');
  if (comma == std::string::npos) return false;
  const std::string lat = HandleWebResource1::GnisCoordinateTo034(pair.substr(0, comma), decimal);
  const std::string lon = HandleWebResource1::GnisCoordinateTo034(pair.substr(comma + 1), decimal);
  if (lat.empty() || lon.empty()) return false;
  gathered.FldAdd("034", "  ", Sf('d') + GuardOutsideText(lon) + Sf('e') + GuardOutsideText(lon) + Sf('f') + GuardOutsideText(lat) + Sf('g') +
                                   GuardOutsideText(lat) + Sf('2') + "gnis");
  return true;
}

}  // namespace

namespace HandleWebResource1 {

std::string NextSummaryReportCell(std::string& text) {
  size_t start = 0;
  while (start < text.size() && IsSeparator(text[start])) {
    YieldToEvents();
    ++start;
  }
  size_t end = start;
  while (end < text.size() && !IsSeparator(text[end])) ++end;
  std::string cell = text.substr(start, end - start);
  text.erase(0, end);
  if (!cell.empty() && cell[0] == '*') cell.erase(0, 1);
  return cell;
}

std::string GnisCoordinateTo034(const std::string& textIn, bool decimal) {
  const std::string text = TrimBlanks(textIn);
  if (text.empty()) return text;
  if (decimal) {
    std::string sign, rest = text;
    if (rest[0] == '+' || rest[0] == '-') {
      sign = rest.substr(0, 1);
      rest = TrimBlanks(rest.substr(1));
    }
    const size_t dot = rest.find('.');
    if (dot == std::string::npos || dot > 3) return text;
    return sign + std::string(3 - dot, '0') + rest;
  }
  const char hemisphere = text.back();
  if (hemisphere != 'N' && hemisphere != 'E' && hemisphere != 'W' && hemisphere != 'S') return text;
  std::string rest = TrimBlanks(text.substr(0, text.size() - 1));
  auto part = [&](const std::string& mark) {
    const size_t at = rest.find(mark);
    if (at == std::string::npos) return std::string();
    std::string value = TrimBlanks(rest.substr(0, at));
    rest = rest.substr(at + mark.size());
    return value;
  };
  const std::string degrees = part(kDegree), minutes = part("'"), seconds = part("\"");
  std::string s = seconds.empty() ? "00" : seconds;
  if (!seconds.empty()) {
    const size_t dot = seconds.find('.');
    if (dot == std::string::npos) s = LeftPad(seconds, 2);
    else if (dot == 0) s = "00" + seconds;
    else if (dot == 1) s = "0" + seconds;
    else if (dot > 2) s = seconds.substr(0, 2);
  }
  return std::string(1, hemisphere) + LeftPad(degrees.empty() ? "000" : degrees, 3) +
         LeftPad(minutes.empty() ? "00" : minutes, 2) + s;
}

namespace {

// One digestion of a summary report: the records, the report text still to read (cell by
// cell) and the heading the report's names are compared with.
struct GnisDigestion {
  Utf8MarcRecordClass working, gathered;
  std::string names;
  std::string heading, headingForm, qualifier;
  bool hasLccn = false;
  std::string text;
  std::string variants;
  int variantCount = 0;
  std::string cell;
  // "Retain only the first longitude/latitude": the report's first row makes the one 034,
  // from its decimal form when it has one, else from its degrees.
  bool firstCoordinatesOnly = PellworthState().GnisRetainFirstCoordinatesOnly;
  bool has034 = false;

  std::string Next() {
    YieldToEvents();
    return NextSummaryReportCell(text);
  }
  bool Known(const std::string& form) const { return names.find("\n" + form + "\n") != std::string::npos; }

  void Offer451(const std::string& name, const std::string& suffix) {
    const std::string form = working.NormString(name, true, "V");
    // No reference without a name.
    if (form.empty() || Known(form)) return;
    names += form + "\n";
    gathered.FldAdd("451", "  ", Sf('a') + GuardOutsideText(name + suffix));
  }

  void DeleteMatching451(const std::string& form) {
    if (!working.FldFindFirst("451", "")) return;
    do {
      if (working.SfdFindFirst("a", "") && working.SfdNorm() == form) working.FldDelete();
    } while (working.FldFindNext("451", ""));
  }

  // The $a of the first 151; false without a 151.
  bool Has151Heading() {
    bool has151 = false;
    for (const FieldView field : working.FindFields("151")) {
      has151 = true;
      for (const SubfieldView sub : field.Subfields()) {
        if (sub.Code != "a") continue;
        heading = std::string(sub.Text);
        break;
      }
      break;
    }
    return has151;
  }

  // Without a 151, a 110 of $a alone will do; false (reported) otherwise.
  bool Usable110Heading() {
    bool has110 = false;
    int subfields = 0;
    for (const FieldView field : working.FindFields("110")) {
      has110 = true;
      for (const SubfieldView sub : field.Subfields()) {
        (void)sub;
        ++subfields;
      }
      break;
    }
    if (!has110) {
      View().ShowMessage("You can only apply GNIS data to an authority record if the record contains a 151 or 110 field",
                         "");
      return false;
    }
    if (subfields > 1) {
      View().ShowMessage("You cannot apply GNIS data to an authority record if the record's 110 field record contains "
                         "more than just subfield $a",
                         "");
      return false;
    }
    return true;
  }

  void SplitHeadingQualifier() {
    const size_t paren = heading.find('(');
    headingForm = working.NormString(paren == std::string::npos ? heading : heading.substr(0, paren), true, "V");
    if (paren != std::string::npos) qualifier = " " + heading.substr(paren);
  }

  void NoteLccn() {
    for (const FieldView field : working.FindFields("010")) {
      (void)field;
      hasLccn = true;
    }
  }

  // The report from its "Feature ID" (or "Antarctica ID") line on; false (reported) without one.
  bool StartAtFeatureId(const std::string& input) {
    long found = InStrNoCase(input, "Feature ID");
    if (found == 0) found = InStrNoCase(input, "Antarctica ID");
    if (found == 0) {
      View().ShowMessage("Can't use the text in the clipboard.\n\nTo translate GNIS data into authority fields, copy the "
                         "entire text of the 'summary report' screen, beginning before the 'Feature ID' line, then "
                         "invoke the GNIS feature.",
                         "");
      return false;
    }
    text = input.substr(static_cast<size_t>(found - 1));
    return true;
  }

  // The report's name: a change of name or a flip of the 151 when the cataloguer says so
  // and the name differs from the heading, a 451 otherwise.
  void HandleName(const std::string& value) {
    AddGatheredElement("name", value);
    const std::string form = working.NormString(value, true, "V");
    if (form != headingForm) {
      const std::string newForm = value + qualifier;
      const std::string question = "The name given here differs from the name in the authority record.\n\nExisting: " +
                                   heading + "\nNew: " + newForm + "\n\n" +
                                   (hasLccn ? "Does the new form represent a change of name?"
                                            : "Do you want to 'flip' the 151 in this record?");
      if (CurrentWikimediaDialogs().AskYesNo(question, "Digest geographic data")) {
        ApplyNewName(newForm);
        return;
      }
    }
    Offer451(value, "");
  }

  void ApplyNewName(const std::string& newForm) {
    const std::string newNorm = working.NormString(newForm, true, "V");
    // The change is made in the working record: it reaches the record under edit
    // only through the review.
    if (hasLccn) {
      DeleteMatching451(newNorm);
      working.FldAdd("551", "  ", Sf('w') + "b" + Sf('a') + GuardOutsideText(newForm));
    } else {
      if (working.FldFindFirst("151", "") && working.SfdFindFirst("a", "")) {
        const std::string old = working.SfdText();
        working.SetSfdText(GuardOutsideText(newForm));
        DeleteMatching451(newNorm);
        if (!TrimBlanks(old).empty()) working.FldAdd("451", "  ", Sf('w') + "nne" + Sf('a') + old);
        if (working.FldFindFirst("781", "")) {
          working.FldDelete();
          working.FldAdd("781", " 0", IndirectSubdivisionForm(working, newForm));
        }
      }
    }
    names += newNorm + "\n";
  }

  void GatherLabelledFact() {
    static const char* const kLabels[][2] = {{"Feature ID", "Feature ID"}, {"Antarctica ID", "Antarctica ID"},
                                             {"Class", "class"},           {"Feature Code", "feature code"},
                                             {"Location", "location"},     {"Elevation", "elevation"},
                                             {"History", "history"},       {"Description", "description"}};
    const std::string value = Next();
    for (const auto& label : kLabels) {
      if (cell == label[0]) AddGatheredElement(label[1], value);
    }
  }

  // The citation block up to its "Entry Date"; true when it ends at a cell that is not its
  // own, left in `cell` to be read as a label.
  bool SkipCitation() {
    for (;;) {
      cell = Next();
      if (cell.empty() && text.empty()) break;
      if (cell == "Source Type" || cell == "Reference" || cell == "Originator" || cell == "Distribution Date" ||
          cell == "Publication Date" || cell == "Title" || cell == "Original Citation") {
        Next();
      } else if (cell == "Edition") {
        if (Next() == "Original Citation") Next();
      } else if (cell.rfind("Elevations ", 0) == 0) {
      } else if (cell == "Entry Date") {
        Next();
        break;
      } else {
        return true;
      }
    }
    return false;
  }

  // Label state and the citation block, up to the census codes or the variant names.
  void ReadLabelsAndCitation() {
    cell = Next();
    bool reexamine = false;
    for (;;) {
      if (!reexamine) {
        if (text.empty() && cell.empty()) break;
      }
      reexamine = false;
      if (cell == "Feature ID" || cell == "Antarctica ID" || cell == "Class" || cell == "Feature Code" ||
          cell == "Location" || cell == "Elevation" || cell == "History" || cell == "Description") {
        GatherLabelledFact();
      } else if (cell == "Name" || cell == "Feature Name") {
        HandleName(Next());
      } else if (cell == "Entry Date") {
        Next();
      } else if (cell == "Designations") {
        cell = Next();
        if (cell == "History") {
          reexamine = true;
          continue;
        }
      } else if (cell == "Citation") {
        if (SkipCitation()) {
          reexamine = true;
          continue;
        }
      } else if (cell == "Census Code" || cell == "Variant Names") {
        break;
      }
      if (text.empty()) {
        cell.clear();
        break;
      }
      cell = Next();
    }
  }

  void ReadCensusCodes() {
    if (cell != "Census Code") return;
    for (int i = 0; i < 3; ++i) Next();
    static const char* const kCensus[] = {"census code", "census class code", "GSA code", "OPM code"};
    for (int column = 0; !text.empty(); column = (column + 1) % 4) {
      cell = Next();
      if (cell == "Variant Names") break;
      AddGatheredElement(kCensus[column], cell);
    }
  }

  void ReadVariantNames() {
    if (cell != "Variant Names") return;
    Next();
    std::string last;
    do {
      if (TrimBlanks(Next()).empty()) Next();
      Next();
      last = Next();
    } while (last == "Asc" && !text.empty());
    for (int i = 0; i < 8; ++i) Next();
    while (!text.empty()) {
      cell = Next();
      if (cell == "Decisions") break;
      const std::string variant = TrimBlanks(cell);
      if (!variant.empty()) {
        variants += (variants.empty() ? "" : "; ") + variant;
        ++variantCount;
        Offer451(variant, qualifier);
      }
      for (int i = 0; i < 10; ++i) Next();
    }
  }

  // The decisions are passed over, up to the coordinates.
  void SkipDecisions() {
    if (cell != "Decisions") return;
    Next();
    while (!text.empty()) {
      Next();
      Next();
      Next();
      if (Next() == "Decision Cards") break;
    }
    while (!text.empty() && cell != "Coordinates") cell = Next();
  }

  void ReadCoordinates() {
    if (cell != "Coordinates") return;
    for (int i = 0; i < 4; ++i) Next();
    while (!text.empty()) {
      cell = Next();
      if (cell == "Government Units" || cell == "Map") break;
      ReadCoordinateRow();
    }
  }

  // One row of the coordinates table: the decimal and the degree forms, either first, as
  // one cell "a / b" or as three cells.
  void ReadCoordinateRow() {
    std::string coordinate = Next(), dms, dd;
    if (const size_t slash = coordinate.find('/'); slash != std::string::npos) {
      const std::string before = TrimBlanks(coordinate.substr(0, slash)), after = TrimBlanks(coordinate.substr(slash + 1));
      if (before.find(kDegree) != std::string::npos) {
        dms = before;
        dd = after;
      } else {
        dd = before;
        dms = after;
      }
    } else {
      const bool isDms = coordinate.find(kDegree) != std::string::npos;
      (isDms ? dms : dd) = TrimBlanks(coordinate);
      if (TrimBlanks(Next()) == "/") (isDms ? dd : dms) = TrimBlanks(Next());
    }
    AddGatheredElement("coordinates", !dd.empty() && !dms.empty() ? dd + " / " + dms : dd.empty() ? dms : dd);
    if (!(firstCoordinatesOnly && has034)) has034 = AddCoordinatePair(gathered, dd, true) || has034;
    if (!(firstCoordinatesOnly && has034)) has034 = AddCoordinatePair(gathered, dms, false) || has034;
    Next();
    Next();
  }

  void ReadGovernmentUnits() {
    if (cell != "Government Units") return;
    for (int i = 0; i < 3; ++i) Next();
    while (!text.empty()) {
      if (Next() == "Map") break;
      AddGatheredElement("state", Next());
      AddGatheredElement("county", Next());
    }
  }

  void GatherVariants() {
    if (variantCount == 1) AddGatheredElement("variant", variants);
    if (variantCount > 1) AddGatheredElement("variants", variants);
  }
};

}  // namespace

bool DigestGnisSummaryText(const std::string& input) {
  View().SetBusyCursor(true);
  GnisDigestion digestion;
  PrepareWebDigestion(digestion.working, digestion.gathered, "GNIS", "", "", digestion.names, true, false);
  if (!digestion.Has151Heading() && !digestion.Usable110Heading()) return false;
  digestion.SplitHeadingQualifier();
  digestion.NoteLccn();
  if (!digestion.StartAtFeatureId(input)) return false;
  digestion.ReadLabelsAndCitation();
  digestion.ReadCensusCodes();
  digestion.ReadVariantNames();
  digestion.SkipDecisions();
  digestion.ReadCoordinates();
  digestion.ReadGovernmentUnits();
  digestion.GatherVariants();
  GazetteerReviewScope gazetteer;
  WebTabChoices choices;
  choices.suggestSecondaryUses = true;
  choices.silent = WebChain().SilentWebDigestion;
  const bool reviewed = ReviewGatheredElements("GNIS", digestion.working, digestion.gathered, 1, choices);
  View().SetBusyCursor(false);
  return reviewed;
}

}  // namespace HandleWebResource1
