/*
 * Carries one web digestion from the session's record to the finished change. PrepareWebDigestion
 * resets the shared state, reloads the working record, clears the gathered elements and fills
 * source row 1; the digester then adds its elements, and ReviewGatheredElements turns them into
 * 670 text or chosen lines and hands the working record to the finish. Elements added before the
 * preparation are lost, because it clears them. Both steps share one module-wide state, so two
 * digestions cannot be interleaved. The VIAF routines, the date and the finish can each be
 * replaced, and the built-in one serves when nothing is installed.
 */
#include "sources/web/web_digestion.h"

#include <algorithm>
#include <ctime>
#include <sstream>

#include "platform/service_slots.h"
#include "record/model/field_text_guard.h"
#include "record/model/record_view.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/text_helpers.h"
#include "record/text/utli_misc_non_utf8.h"
#include "session/preview.h"
#include "session/session_services.h"
#include "session/session_state.h"
#include "session/session_view.h"
#include "settings/main_window_lists.h"
#include "settings/pellworth_state.h"
#include "sources/viaf/viaf_class.h"
#include "web/gathered/gathered_elements.h"

namespace {

using namespace std::chrono;

// A null viaf, an empty today and an empty finish each mean that the built-in behaviour applies;
// the choice is made at every use, so an installed replacement works from the next call on.
struct WebDigestionModule {
  WebDigestionState state;
  WebDigestionViaf own;
  WebDigestionViaf* viaf = nullptr;
  std::function<year_month_day()> today;
  std::function<void(Utf8MarcRecordClass&, int, const std::string&)> finish;
  bool noteWikidata670 = false;
};

// The module is built on first use and lives until the program ends, so references into it, such
// as the one WebDigestion returns, stay valid.
WebDigestionModule& Module() {
  static WebDigestionModule module;
  return module;
}

constexpr size_t kSourceRowStep = 25;

// Makes `row` a valid index by adding blocks of 25: row 1 in an empty list gives 25 rows, row 25
// then gives 50. Growing moves the rows, so take a reference to a row only after this call.
void EnsureSourceRow(size_t row) {
  std::vector<WebDigestionSource>& sources = Module().state.sources;
  while (sources.size() <= row) sources.resize(sources.size() + kSourceRowStep);
}

year_month_day Today() {
  if (Module().today) return Module().today();
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // The C calendar counts years from 1900 and months from 0: tm_year 123 and tm_mon 4 become May
  // 2023.
  return year_month_day{year{local.tm_year + 1900}, month{static_cast<unsigned>(local.tm_mon + 1)},
                        day{static_cast<unsigned>(local.tm_mday)}};
}

// "May 5, 2023".
std::string LongDate(const year_month_day& date) {
  // Months run from 1 but the table is read from 0, so May (5) takes entry 4.
  return std::string(kBuiltInMonthsAndSeasons[static_cast<unsigned>(date.month()) - 1]) + " " +
         std::to_string(static_cast<unsigned>(date.day())) + ", " + std::to_string(static_cast<int>(date.year()));
}

// Adds one normalized name per subfield, each closed by a line break. Since the list starts with a
// line break, every name stands between two of them and can be searched for as a whole line.
void AppendNames(Utf8MarcRecordClass& record, const FieldView& field, std::string& names) {
  for (const SubfieldView sub : field.Subfields()) {
    if (std::string("0124w").find(sub.Code) != std::string::npos) continue;
    const std::string text(sub.Text);
    const long paren = InStr(text, "(");
    // The qualifier is cut off before normalizing: in "Paris (France)" the parenthesis is at
    // position 7, so the first six characters are kept.
    names += record.NormString(paren > 0 ? Left(text, paren - 1) : text, true, "V") + "\n";
  }
}

// Compares whole blank-separated words, so "37" does not match "370"; if either list is empty the
// answer is false.
bool AnyTagAmong(const std::string& tags, const std::string& wanted) {
  std::istringstream words(tags);
  std::string tag;
  while (words >> tag) {
    std::istringstream among(wanted);
    std::string other;
    while (among >> other) {
      if (other == tag) return true;
    }
  }
  return false;
}

}  // namespace

void WebDigestionViaf::Reset() { SharedViafClass().Reset(); }

void WebDigestionViaf::SetCurrentSourceCode(const std::string& code) { ViafState().SourceCode = code; }

// Rows below 1 are ignored, as row 0 belongs to the authority record. The entry is emptied before
// it is filled, so nothing from an earlier source in that row survives.
void WebDigestionViaf::SetSource(int row, const WebDigestionSource& source) {
  ViafClassAssistant1State& s = ViafState();
  if (row < 1) return;
  while (s.Sources.size() <= static_cast<size_t>(row)) s.Sources.resize(s.Sources.size() + 25);
  GatheredSource& entry = s.Sources[static_cast<size_t>(row)];
  entry = GatheredSource{};
  entry.Url = source.url;
  entry.Citation = source.citation670a;
  entry.Summary = source.text670b;
  // The count only rises here: setting row 1 when it is 3 leaves it at 3.
  s.SourceCount = std::max<long>(s.SourceCount, row);
}

// The two flags change places in the call below, check670 before emptyFirst; as both are bool, a
// mix-up would compile unnoticed. The summary is required by the callee and dropped here.
void WebDigestionViaf::GatherRecordElements(Utf8MarcRecordClass& record, int row, bool emptyFirst, bool check670) {
  std::string summary;
  ViafClassAssistant1::GatherRecordElements(record, row, summary, check670, emptyFirst);
}

void WebDigestionViaf::RemoveHeadingsAlreadyInRecord(Utf8MarcRecordClass& working, Utf8MarcRecordClass& gathered) {
  ViafClassAssistant1::RemoveHeadingsAlreadyInRecord(working, gathered);
}

void WebDigestionViaf::VIAF_30_EliminateUnneededElements() { ViafClassAssistant1::VIAF_30_EliminateUnneededElements(); }

void WebDigestionViaf::AddDatedReferenceCandidates(Utf8MarcRecordClass& gathered) {
  ViafClassAssistant1::AddDatedReferenceCandidates(gathered);
}

int WebDigestionViaf::DigestSourceElements(const std::string& sourceLabel, int retention, Utf8MarcRecordClass& working,
                                           std::string& addedTags) {
  ViafClassAssistant1State& s = ViafState();
  // Every line starts chosen, and the configuration folder is the options' own.
  const std::string folder = s.ConfigFolder;
  // The folder and the bold override are changed for this one call and put back after it.
  // AddedTags is emptied first, so that only tags written by this call are passed on.
  s.ConfigFolder = PellworthState().FldOrderFolder;
  s.ViafBoldOptionOverride = 0;
  s.AddedTags.clear();
  const long result = ViafClassAssistant1::DigestSourceElements(sourceLabel, working, retention);
  s.ViafBoldOptionOverride = -1;
  s.ConfigFolder = folder;
  // Appends to what the caller already has: "670" followed by a written 400 becomes "670 400".
  for (const std::string& tag : UtliMiscNonUtf8::BlankSeparatedWords(s.AddedTags))
    addedTags += (addedTags.empty() ? "" : " ") + tag;
  return static_cast<int>(result);
}

// Leaves exactly one entry, at index 0, and drops the lines behind it.
void WebDigestionViaf::ClearElementLines() { ViafState().Elements.resize(1); }

void FinishWebDigestion(Utf8MarcRecordClass& working, int changeKind, const std::string& tag) {
  WebDigestionModule& m = Module();
  if (m.finish)
    m.finish(working, changeKind, tag);
  else
    Preview_GenericFinishForChanges(working, changeKind, tag, true);
}

WebDigestionViaf& CurrentWebDigestionViaf() {
  WebDigestionModule& m = Module();
  return m.viaf ? *m.viaf : m.own;
}

// The pointer is borrowed and never deleted here: the object must outlive its use, and nullptr
// brings back the module's own.
void SetWebDigestionViaf(WebDigestionViaf* viaf) {
  NoteServiceSlot("SetWebDigestionViaf", viaf != nullptr);
  Module().viaf = viaf;
}

WebDigestionState& WebDigestion() { return Module().state; }

void SetWebDigestionToday(std::function<year_month_day()> today) {
  NoteServiceSlot("SetWebDigestionToday", static_cast<bool>(today));
  Module().today = std::move(today);
}

void SetWebDigestionFinish(std::function<void(Utf8MarcRecordClass&, int, const std::string&)> finish) {
  NoteServiceSlot("SetWebDigestionFinish", static_cast<bool>(finish));
  Module().finish = std::move(finish);
}

namespace HandleWebResource1 {

// Whatever the caller had in `working` is replaced by the record of session slot 0, and `gathered`
// is started anew. The caller gets a copy of the names list; the module's own stays in the state.
void PrepareWebDigestion(Utf8MarcRecordClass& working, Utf8MarcRecordClass& gathered, const std::string& sourceName,
                         const std::string& noteText, const std::string& url, std::string& namesList,
                         bool copyHeading, bool noteWikidata670) {
  WebDigestionModule& m = Module();
  WebDigestionState& s = m.state;
  WebDigestionViaf& viaf = CurrentWebDigestionViaf();
  m.noteWikidata670 = noteWikidata670;
  // 1-2.
  viaf.Reset();
  s.namesList = "\n";
  s.addedTags.clear();
  s.sourceName = sourceName;
  EnsureSourceRow(1);
  s.sourceCount = 0;
  viaf.SetCurrentSourceCode("LC");
  // 3-4.
  working.SetMarcRecordIn(Session().SessionSlots[0].RecordText());
  GatheredElements().Clear();
  // Row 0 is the authority record itself. It is gathered before any web element is added, since
  // this call also empties the gathered web elements.
  viaf.GatherRecordElements(working, 0, true, noteWikidata670);
  // 5. The names the record already has.
  std::string headingTag, headingIndicators, headingText;
  // Only the first 1XX counts, hence the break. Its tag also decides whether names are collected
  // at all: for a tag other than 151 or 110 the list stays a single line break.
  for (const FieldView field : working.FindFields("1XX")) {
    headingTag = std::string(field.Tag());
    headingIndicators = std::string(field.Indicators());
    headingText += field.SubfieldText();
    if (headingTag == "151" || headingTag == "110") AppendNames(working, field, s.namesList);
    break;
  }
  if (headingTag == "151" || headingTag == "110") {
    for (const FieldView field : working.FindFields("451 410")) AppendNames(working, field, s.namesList);
  }
  // 6.
  s.sources[1] = WebDigestionSource{url, sourceName + ", " + LongDate(Today()), ""};
  s.sourceCount = 1;
  // 7.
  gathered.NewRecord("z", "m");
  gathered.FldAdd("040", "  ", Sf('a') + sourceName + Sf('c') + sourceName);
  if (copyHeading && !headingTag.empty()) gathered.FldAdd(headingTag, headingIndicators, headingText);
  // 8.
  if (!noteText.empty()) {
    std::string note = noteText;
    while (!note.empty() && (note.back() == '\n' || note.back() == '\r')) note.pop_back();
    // The first indicator of 678 depends on the heading in `working`, so the record must be loaded
    // by now: 0 for a person, 1 otherwise.
    const bool personal = SessionFields().Preview_HeadingType(working) == 4;
    gathered.FldAdd("678", personal ? "0 " : "1 ", Sf('a') + GuardOutsideText(note) + Sf('u') + GuardOutsideText(url));
  }
  namesList = s.namesList;
}

bool ReviewGatheredElements(const std::string& sourceLabel, Utf8MarcRecordClass& working,
                            Utf8MarcRecordClass& gathered, int row, const WebTabChoices& choices) {
  WebDigestionModule& m = Module();
  WebDigestionState& s = m.state;
  WebDigestionViaf& viaf = CurrentWebDigestionViaf();
  if (row < 0) row = 1;
  EnsureSourceRow(static_cast<size_t>(row));
  // 1-2.
  std::string text670b;
  // Without gathered elements the review goes on only if the option for an empty 670 is set; the
  // placeholder then ends up as $b "(...)".
  if (GatheredElements().Empty()) {
    if (!PellworthState().WikipediaCreateEmpty670Field) {
      if (!choices.silent) View().ShowMessage("Didn't recognize any information in this web resource; sorry.", "");
      return false;
    }
    text670b = "...";
  } else {
    text670b = GatheredElements670b(PellworthState().Wikidata670Order);
  }
  // The reference stays good because the list was grown above and does not grow again in this
  // function.
  WebDigestionSource& source = s.sources[static_cast<size_t>(row)];
  source.text670b = text670b;
  viaf.SetSource(row, source);
  // 3-4.
  viaf.RemoveHeadingsAlreadyInRecord(working, gathered);
  // The gathered record joins the elements the digester has already added, so emptyFirst must be
  // false here, unlike in the preparation.
  viaf.GatherRecordElements(gathered, row, false, false);
  viaf.VIAF_30_EliminateUnneededElements();
  viaf.AddDatedReferenceCandidates(gathered);
  // 5-6.
  int chosen = 0;
  // Without this option `chosen` stays 0, which leaves the decision to the "Build 670" box.
  if (choices.suggestSecondaryUses) chosen = viaf.DigestSourceElements(sourceLabel, 2, working, s.addedTags);
  // Written lines (1) rule out the plain citation below; 0 and -3 both fall through to it when
  // "Build 670" is checked.
  if (chosen == 1) {
    SessionFields().Preview_AddMissing400Fields(working, 0);
  } else if (choices.build670) {
    std::string field = Sf('a') + GuardOutsideText(source.citation670a);
    if (!source.text670b.empty()) field += Sf('b') + GuardOutsideText("(" + source.text670b + ")");
    if (!source.url.empty()) field += Sf('u') + GuardOutsideText(source.url);
    working.FldAdd("670", "  ", field);
    s.addedTags += s.addedTags.empty() ? "670" : " 670";
  }
  // 7.
  View().SetBusyCursor(true);
  const std::string tag = AnyTagAmong(s.addedTags, SessionVerifier().VerificationTags()) ? "372" : "";
  // The finish also runs when no line was chosen and no 670 was built, so true means only that the
  // review went through.
  FinishWebDigestion(working, 4, tag);
  viaf.ClearElementLines();
  return true;
}

}  // namespace HandleWebResource1
