/*
 * Keeps the lines of the review panel's tabs and carries out the panel's commands on them. Each
 * command reads the tab's entry in WikimediaSelection from the one shared state, changes the tab's
 * lines and rebuilds its rich text. Lines are addressed by position, so the commands that take
 * lines out work from the highest number down. Refused lines are counted on the way and reported
 * in one message after the redraw.
 */
#include "sources/wikimedia/wikimedia_lines.h"

#include <sstream>

#include "chars/utf8_char.h"
#include "platform/events.h"
#include "record/display/rtf.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/outside_text.h"
#include "record/text/text_helpers.h"
#include "session/session_view.h"

// A full tab has Lines.size() equal to Count + 1 because slot 0 is unused, so the next line would
// fall just past the end. A new tab has capacity 0; its first append with step 15 gives 16 slots,
// numbers 1 to 15. `step` must be at least 1.
void WikimediaTab::Append(const WikimediaLine& line, int step) {
  if (Count >= Capacity()) Lines.resize(Lines.size() + static_cast<size_t>(step));
  Lines[static_cast<size_t>(++Count)] = line;
}

// Numbers outside 1..Count are ignored. The vacated last slot is blanked but not given up, so
// Capacity() stays as it was.
void WikimediaTab::RemoveAt(int number) {
  if (number < 1 || number > Count) return;
  for (int k = number; k < Count; ++k) Lines[static_cast<size_t>(k)] = Lines[static_cast<size_t>(k + 1)];
  Lines[static_cast<size_t>(Count)] = WikimediaLine{};
  --Count;
}

void WikidataClaim::Clear() {
  // Saved first because the assignment below resets every field.
  const std::string keep = PropertyCode;
  *this = WikidataClaim{};
  PropertyCode = keep;
}

WikimediaTab& WikimediaState::Tab(int index) {
  switch (index) {
    case kAliasTab: return AliasTab;
    case kDescriptionTab: return DescriptionTab;
    // Any index but the alias and description ones lands here; ReserveDescriptions cannot be
    // reached through this method.
    default: return IdentifierTab;
  }
}

WikimediaState& Wikimedia() {
  static WikimediaState state;
  return state;
}

namespace {

// The numbers of a selection from its last to its first, within 1..count.
std::vector<int> SelectedNumbers(const std::string& selection, int count) {
  std::vector<int> numbers;
  std::istringstream words(selection);
  std::string word;
  while (words >> word) {
    const long n = LeadingDigitsValue(word);
    if (n >= 1 && n <= count) numbers.insert(numbers.begin(), static_cast<int>(n));
  }
  return numbers;
}

// Chooses the wording by count: 1 of 1 gives `one`, 1 of 3 `oneOf`, 3 of 3 `all`, and 2 of 3 the
// number followed by `some`, which must therefore begin with a blank.
void ReportRefusals(int refused, int tried, const std::string& title, const std::string& one, const std::string& oneOf,
                    const std::string& all, const std::string& some) {
  if (refused == 0) return;
  std::string text;
  if (refused == 1 && tried < 2)
    text = one;
  else if (refused == 1)
    text = oneOf;
  else if (refused == tried)
    text = all;
  else
    text = std::to_string(refused) + some;
  View().ShowMessage(text, title);
}

void Rerender(int tab) {
  HandleWebResource1::RenderWikimediaTab(Wikimedia().Tab(tab), HandleWebResource1::WikimediaTabMarker(tab));
}

}  // namespace

namespace HandleWebResource1 {

void SortWikimediaTab(WikimediaTab& tab) {
  // After each pass the greatest key of the first `pass` lines stands at `pass`, so the next pass
  // stops one earlier. The comparison must stay strict, or lines with equal keys would change
  // places.
  for (int pass = tab.Count; pass > 1; --pass) {
    for (int k = 1; k < pass; ++k) {
      auto& a = tab.Lines[static_cast<size_t>(k)];
      auto& b = tab.Lines[static_cast<size_t>(k + 1)];
      if (a.SortKey > b.SortKey) std::swap(a, b);
    }
  }
}

std::string RenderWikimediaTab(WikimediaTab& tab, const std::string& marker) {
  // \par ends the paragraph before it; put in front of each line, it leaves paragraph 0 empty and
  // makes paragraph k hold line k.
  static const std::string kParagraph = "\\pard\\nowrap\\li500\\fi-500\\par ";
  std::string rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 ";
  for (int k = 1; k <= tab.Count; ++k) {
    const WikimediaLine& line = tab.Lines[static_cast<size_t>(k)];
    std::string text = line.Text;
    // The marker is joined before the escaping so that it is escaped too. With an empty marker,
    // marks stay set but do not show.
    if (line.Marked && !marker.empty()) text += " " + marker;
    rtf += kParagraph + Utf8TextToRtf(text);
  }
  rtf += kParagraph + "}";
  tab.Rtf = rtf;
  return rtf;
}

std::string CleanWikidataValue(Utf8MarcRecordClass& record, const std::string& text) {
  std::string t = text;
  // Tested before any decoding, so only a raw value of exactly "0" is emptied.
  if (t == "0") t.clear();
  t = DecodeOutsideText(t, OutsideTextForm::kDecoded);
  record.TranslateMarc2Utf8HexNotation(t);
  bool changed = false;
  return record.DecomposeUnicodeCharactersInString(t, changed);
}

std::string WikimediaTabMarker(int tab) {
  if (tab == kAliasTab) return "(4XX)";
  if (tab == kIdentifierTab) return "(024)";
  return "";
}

void MoveWikimediaLines(int sourceTab, int targetTab, bool clearMarks) {
  WikimediaState& s = Wikimedia();
  WikimediaTab& source = s.Tab(sourceTab);
  WikimediaTab& target = s.Tab(targetTab);
  const std::vector<int> numbers = SelectedNumbers(s.WikimediaSelection[sourceTab], source.Count);
  // Looks at the selection text, not at the numbers: a selection with only out-of-range numbers
  // brings no message and moves nothing.
  if (TrimBlanks(s.WikimediaSelection[sourceTab]).empty()) {
    View().ShowMessage("Highlight one or more lines, then click the Move button", "Move Wikimedia data");
    return;
  }
  for (int k : numbers) {
    // A copy, because RemoveAt overwrites this slot and the cleared mark belongs to the moved
    // line.
    WikimediaLine copy = source.Lines[static_cast<size_t>(k)];
    if (clearMarks) copy.Marked = false;
    target.Append(copy, 10);
    source.RemoveAt(k);
  }
  Rerender(sourceTab);
  // The lines arrived in descending order. Sorting puts them in key order, while the source needs
  // none since removal keeps its order.
  SortWikimediaTab(target);
  Rerender(targetTab);
}

std::string DeleteWikimediaLines(int tab) {
  WikimediaState& s = Wikimedia();
  WikimediaTab& t = s.Tab(tab);
  std::string removed;
  if (TrimBlanks(s.WikimediaSelection[tab]).empty()) {
    View().ShowMessage("Highlight one or more lines, then click the Delete button", "Delete Wikimedia data");
    return removed;
  }
  int tried = 0, refused = 0;
  for (int k : SelectedNumbers(s.WikimediaSelection[tab], t.Count)) {
    ++tried;
    if (t.Lines[static_cast<size_t>(k)].Core) {
      ++refused;
      continue;
    }
    removed += (removed.empty() ? "" : "\n") + t.Lines[static_cast<size_t>(k)].Text;
    t.RemoveAt(k);
  }
  Rerender(tab);
  ReportRefusals(refused, tried, "Delete", "Your element could not be deleted, because it is a 'core' element",
                 "One of your elements could not be deleted, because it is a 'core' element",
                 "Your elements could not be deleted, because they are all 'core' elements",
                 " of your elements could not be deleted, because they are 'core' elements");
  // Identifier texts pile up here over successive commands; nothing is cleared by this method.
  if (tab == kIdentifierTab && !removed.empty())
    s.RemovedIdentifiers += (s.RemovedIdentifiers.empty() ? "" : "\n") + removed;
  return removed;
}

void ToggleIdentifierMarker(int tab, const std::string& marker) {
  WikimediaState& s = Wikimedia();
  WikimediaTab& t = s.Tab(tab);
  int tried = 0, refused = 0;
  for (int k : SelectedNumbers(s.WikimediaSelection[tab], t.Count)) {
    ++tried;
    WikimediaLine& line = t.Lines[static_cast<size_t>(k)];
    // Only the "(024)" marker needs a source code, which later becomes the $2 of the field.
    if (marker == "(024)" && line.SourceCode.empty()) {
      ++refused;
      continue;
    }
    line.Marked = !line.Marked;
  }
  if (tried == 0) return;
  RenderWikimediaTab(t, marker);
  ReportRefusals(refused, tried, "Delete",
                 "Your identifier cannot become an 024 field, because the quillane does not yet know its $2 code",
                 "One of your identifiers cannot become an 024 field, because the quillane does not yet know its $2 code",
                 "None of these identifiers can become 024 fields, because the quillane does not yet know any of their "
                 "$2 codes",
                 " of your identifiers cannot become 024 fields, because the quillane does not yet know their $2 codes");
}

std::string KeepHighlightedWikimediaLines(int tab) {
  WikimediaState& s = Wikimedia();
  WikimediaTab& t = s.Tab(tab);
  std::string removed;
  const std::string selection = " " + s.WikimediaSelection[tab] + " ";
  // An empty selection leaves the tab alone instead of emptying it.
  if (TrimBlanks(s.WikimediaSelection[tab]).empty()) return removed;
  // Going down means a removal shifts only lines already looked at. Core is not consulted here,
  // unlike in DeleteWikimediaLines.
  for (int k = t.Count; k >= 1; --k) {
    if (selection.find(" " + std::to_string(k) + " ") != std::string::npos) continue;
    removed += (removed.empty() ? "" : "\n") + t.Lines[static_cast<size_t>(k)].Text;
    t.RemoveAt(k);
  }
  Rerender(tab);
  if (tab == kIdentifierTab && !removed.empty())
    s.RemovedIdentifiers += (s.RemovedIdentifiers.empty() ? "" : "\n") + removed;
  return removed;
}

}  // namespace HandleWebResource1
