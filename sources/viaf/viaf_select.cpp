// What is offered and what is written: elimination of what the working record has, the
// dated copies of undated references, the lines of the selection dialog, the writing of
// the chosen fields and the citations of their sources.

#include <algorithm>
#include <sstream>

#include "platform/events.h"
#include "record/display/rtf.h"
#include "record/model/record_cursor_guard.h"
#include "record/model/record_view.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/text_helpers.h"
#include "record/text/utli_misc_non_utf8.h"
#include "session/session_services.h"
#include "session/session_view.h"
#include "settings/pellworth_state.h"
#include "sources/viaf/viaf_class.h"
#include "sources/viaf/viaf_internal.h"
#include "validation/verification/web_verification.h"
#include "web/fetch/web_fetch.h"

using namespace viaf_internal;

namespace {

bool TagAmong(const std::string& tag, const std::string& tags) {
  // Blanks around both strings make this a whole-word search: "40" is not found in "400 410",
  // while the first and last tags of the list still are. The list must therefore be separated by
  // single blanks.
  return (" " + tags + " ").find(" " + tag + " ") != std::string::npos;
}

// "$a" display form: a blank before every delimiter but a leading one and after each
// code, each delimiter shown as "$".
std::string DisplayText(const std::string& text) {
  std::string shown = AddSpacesAroundDelimiters(text);
  for (char& c : shown)
    if (c == kDelimiter) c = '$';
  return shown;
}

// Builds the field as $a citation, $b summary in parentheses and $u address, leaving out $b or $u
// when its part is empty: citation "X" with summary "Y" gives $aX$b(Y). The tag is noted in
// AddedTags with a trailing blank, the separator that list uses.
void Add670(Utf8MarcRecordClass& record, const GatheredSource& source) {
  std::string text = Sf('a') + source.Citation;
  if (!source.Summary.empty()) text += Sf('b') + "(" + source.Summary + ")";
  if (!source.Url.empty()) text += Sf('u') + source.Url;
  AddWebField(record, "670", "  ", text);
  ViafState().AddedTags += "670 ";
}

// A 046 date that reads as one plain date: an optional "-", four digits, an optional
// month and day, and the uncertainty marks.
bool PlainDate(const std::string& text) {
  // The position i is shared with the lambda below, which moves it past each digit it accepts, so
  // every later test starts where the last one stopped.
  size_t i = text.size() > 0 && text[0] == '-' ? 1 : 0;
  auto digits = [&text, &i](size_t n) {
    for (size_t k = 0; k < n; ++k, ++i)
      if (i >= text.size() || text[i] < '0' || text[i] > '9') return false;
    return true;
  };
  if (!digits(4)) return false;
  // At most two "-NN" parts are taken, so "1850", "1850-03" and "1850-03-12" all get through.
  // Whatever follows them must consist of uncertainty marks: "1850-03~" is accepted, while
  // "1850/1860" fails at the slash.
  for (int part = 0; part < 2 && i < text.size() && text[i] == '-'; ++part) {
    ++i;
    if (!digits(2)) return false;
  }
  for (; i < text.size(); ++i)
    if (text[i] != '?' && text[i] != '~' && text[i] != '%') return false;
  return true;
}

}  // namespace

namespace ViafClassAssistant1 {

// Copies the wanted scratch elements into Elements, numbers them anew without gaps and translates
// the element numbers that the sources hold. It must run once per gathering: a second run would
// translate numbers that are already translated.
void VIAF_30_EliminateUnneededElements() {
  ViafClassAssistant1State& s = ViafState();
  s.Renumbering.clear();
  // Slot 0 stays as an unused entry, because elements are numbered from 1 and the number serves as
  // the index.
  s.Elements.resize(1);
  for (long e = 1; e <= s.ScratchCount(); ++e) {
    const GatheredElement& element = s.Scratch[static_cast<size_t>(e)];
    // A first source number of 0 marks an element as dropped. An element with no sources at all is
    // kept.
    if (!element.Sources.empty() && element.Sources[0] == 0) continue;
    GatheredElement copy = element;
    copy.Number = s.ElementCount() + 1;
    s.Renumbering[e] = copy.Number;
    s.Elements.push_back(std::move(copy));
  }
  for (long k = 1; k <= s.SourceCount && static_cast<size_t>(k) < s.Sources.size(); ++k) {
    for (long& number : s.Sources[static_cast<size_t>(k)].ElementNumbers) {
      const auto it = s.Renumbering.find(number);
      // With scratch elements 1 to 3 and element 2 dropped, the map is 1 to 1 and 3 to 2, so a
      // source listing 2 and 3 ends with 0 and 2. The 0 matches no element later, since selections
      // hold numbers from 1 up.
      number = it == s.Renumbering.end() ? 0 : it->second;
    }
  }
}

// An exchange sort over slots 1 and up, by tag and then by text. Number moves along with its
// element and is not rewritten, so after the sort it no longer equals the position;
// CiteMinimumContributors relies on it to get back to the order the sources know.
void SortElementsByTagAndText() {
  std::vector<GatheredElement>& list = ViafState().Elements;
  const long count = static_cast<long>(list.size()) - 1;
  if (count < 2) return;
  for (long last = count; last > 1; --last) {
    bool exchanged = false;
    for (long i = 1; i < last; ++i) {
      GatheredElement& a = list[static_cast<size_t>(i)];
      GatheredElement& b = list[static_cast<size_t>(i + 1)];
      // Only a strictly greater neighbour is exchanged, so elements with equal tag and text keep
      // their order, and a pass without an exchange ends the sort.
      if (a.Tag > b.Tag || (a.Tag == b.Tag && a.Text > b.Text)) {
        std::swap(a, b);
        exchanged = true;
      }
    }
    if (!exchanged) break;
  }
}

// Turns a 046 date into heading wording and gives an empty string for anything PlainDate refuses.
// Only the year is used: "1850-03-12" becomes "1850", and "1850~" becomes "approximately 1850".
std::string HeadingDateFrom046(const std::string& text) {
  if (text.empty() || !PlainDate(text)) return "";
  std::string worded;
  if (text[0] == '-')
    worded = std::to_string(LeadingDigitsValue(Mid(text, 2, 4)) + 1) + " B.C.";
  else
    worded = std::to_string(LeadingDigitsValue(Left(text, 4)));
  if (text.find('?') != std::string::npos) worded += "?";
  if (text.find('~') != std::string::npos) worded = "approximately " + worded;
  return worded;
}

// Offers each undated 400 a second time with the heading's dates: "$aSmith, John" with dates
// "1850-1912" also yields "$aSmith, John,$d1850-1912". The dates come from $d of the first 100 or,
// without one there, from $f and $g of the first 046. The undated original stays in the list.
void AddDatedReferenceCandidates(Utf8MarcRecordClass& record) {
  ViafClassAssistant1State& s = ViafState();
  const long n = s.ElementCount();
  if (n == 0) return;
  std::string dates;
  bool haveDates = false;
  for (const FieldView field : record.FindFields("100")) {
    haveDates = FirstSubfieldText(field, 'd', dates);
    if (!haveDates) {
      for (const FieldView f046 : record.FindFields("046")) {
        std::string f, g;
        FirstSubfieldText(f046, 'f', f);
        FirstSubfieldText(f046, 'g', g);
        const std::string start = HeadingDateFrom046(f), end = HeadingDateFrom046(g);
        // The hyphen shows which end is known: 1850 and 1912 give "1850-1912", a start alone gives
        // "1850-", an end alone gives "-1912". If both are empty no dates are set and no copies
        // are made.
        std::string worded = start.empty() ? "" : start + "-";
        if (!end.empty()) worded += start.empty() ? "-" + end : end;
        if (!worded.empty()) dates = worded, haveDates = true;
        break;
      }
    }
    break;
  }
  if (haveDates) {
    // The bound n was taken before any copy was added, so the copies appended here are not visited
    // themselves. The push may move the whole list, which is why the candidate reference is
    // fetched afresh in each round and not used after the push.
    for (long i = 1; i <= n; ++i) {
      const GatheredElement& candidate = s.Elements[static_cast<size_t>(i)];
      if (candidate.Tag != "400" || candidate.Text.find(Sf('d')) != std::string::npos) continue;
      GatheredElement copy = candidate;
      // No blank before the delimiter: it would end the name's subfield.
      copy.Text += "," + Sf('d') + dates;
      // The sources list the number of the original only. AltNumber leads from the dated copy back
      // to it, so that choosing the copy still counts for the sources of the original.
      copy.AltNumber = candidate.Number;
      s.Elements.push_back(std::move(copy));
    }
  }
  // Numbers are given before the sort. The originals are still in their places and keep the
  // numbers the sources refer to, and the copies get the numbers after them.
  for (long i = 1; i <= s.ElementCount(); ++i) s.Elements[static_cast<size_t>(i)].Number = i;
  SortElementsByTagAndText();
}

// Tells whether a field with the same tag already covers the candidate. The $2 must agree, or be
// absent on both sides; then the subfields both have must be equal and at least one must be
// shared. A code the field lacks is no difference, so "$aX$d1850" counts as present when the
// record has "$aX". Indicators are not compared.
bool CandidateInRecord(Utf8MarcRecordClass& record, const GatheredElement& candidate) {
  const std::vector<Subfield> pieces = SplitSubfields(candidate.Text + candidate.OtherSubfields);
  std::string candidate2;
  bool candidateHas2 = false;
  for (const Subfield& p : pieces) {
    if (p.code == '2') {
      candidate2 = p.text;
      candidateHas2 = true;
      break;
    }
  }
  for (const FieldView field : record.FindFields(candidate.Tag)) {
    YieldToEvents();
    std::vector<Subfield> subs;
    for (const SubfieldView sub : field.Subfields())
      subs.push_back({sub.Code.empty() ? '\0' : sub.Code[0], std::string(sub.Text)});
    auto first = [&subs](char code, std::string& text) {
      for (const Subfield& sub : subs)
        if (sub.code == code) return text = sub.text, true;
      return false;
    };
    std::string field2;
    if (first('2', field2)) {
      if (!candidateHas2 || candidate2 != field2) continue;
    } else if (candidateHas2) {
      continue;
    }
    bool differs = false, matched = false;
    for (const Subfield& p : pieces) {
      if (p.code == '2') continue;
      std::string text;
      // The candidate's piece is held against the field's first subfield with that code, and the
      // texts must be identical, with no normalizing.
      if (!first(p.code, text)) continue;
      if (text != p.text) {
        differs = true;
        break;
      }
      matched = true;
    }
    // Without the demand for a match, a field sharing no code with the candidate would count as
    // equal, since nothing in it differs.
    if (!differs && matched) return true;
  }
  return false;
}

// Lines of up to 75 bytes stay whole. Longer ones are cut at the first blank or hyphen from index
// 70 on, so a blank at index 72 leaves 72 bytes before the dots; without such a place the first 71
// bytes are kept.
std::string ShortenDialogLine(const std::string& line) {
  if (line.size() <= 75) return line;
  for (size_t i = 70; i < line.size(); ++i)
    if (line[i] == ' ' || line[i] == '-') return line.substr(0, i) + " ...";
  return line.substr(0, 71) + " ...";
}

// Drops the candidates not worth offering, then builds one RTF line for each that is left and
// decides which are chosen. Dropping closes the gaps in Elements, so row numbers, the preset and
// the returned selection all mean positions after this step. The chosen count is added to, not
// reset, so callers start it at 0.
void ShowElementLines(std::string& selection, std::string& dialogText, long& lineCount, long& chosenCount,
                      Utf8MarcRecordClass& record, bool& anyVerifiable, bool& anyChosenVerifiable,
                      const std::string& preset, bool byChoiceFlags) {
  ViafClassAssistant1State& s = ViafState();
  const std::string presetList = preset.empty() ? "" : " " + preset + " ";
  // Candidates not offered.
  std::vector<GatheredElement> kept(1);
  for (long i = 1; i <= s.ElementCount(); ++i) {
    GatheredElement& candidate = s.Elements[static_cast<size_t>(i)];
    // A 024 without "2viaf" in its text is offered only when Add024ForDataFound is set. Candidates
    // with empty text, and those the record already covers, are dropped whatever their tag.
    candidate.Discard = (candidate.Tag == "024" && candidate.Text.find("2viaf") == std::string::npos &&
                         !s.Add024ForDataFound) ||
                        candidate.Text.empty() || CandidateInRecord(record, candidate);
    if (!candidate.Discard) kept.push_back(candidate);
  }
  s.Elements = std::move(kept);
  anyVerifiable = anyChosenVerifiable = false;
  selection = " ";
  lineCount = 0;
  const std::string verificationTags = SessionVerifier().VerificationTags();
  const int bold = ViafBoldOption();
  const std::string boldTags = ViafBoldTags();
  // Each line is RTF-escaped on its own, so a name on a page cannot change the layout.
  std::string body;
  for (long i = 1; i <= s.ElementCount(); ++i) {
    GatheredElement& candidate = s.Elements[static_cast<size_t>(i)];
    candidate.Line = i;
    ++lineCount;
    const bool verifiable = TagAmong(candidate.Tag, verificationTags);
    if (verifiable) anyVerifiable = true;
    const bool given = !presetList.empty() || byChoiceFlags;
    bool chosen;
    // The sources of the choice are tried in order: a preset list, then the Unchosen flags, then
    // the option. Option 0 chooses every line, 2 chooses the lines whose tag is in the bold tags,
    // and other values choose none.
    if (!presetList.empty())
      chosen = InSelection(presetList, i);
    else if (byChoiceFlags)
      chosen = !candidate.Unchosen;
    else
      chosen = bold == 0 || (bold == 2 && TagAmong(candidate.Tag, boldTags));
    std::string line = candidate.Tag + " " + DisplayText(candidate.Text);
    // The other subfields are only shown here. They are not part of Text, so a row handed to the
    // dialog for changing does not contain them, and DigestSourceElements adds them again when it
    // writes the field.
    if (candidate.FromWebSource && (given || bold == 0) && chosen && !candidate.OtherSubfields.empty())
      line += " " + DisplayText(candidate.OtherSubfields);
    line = RemoveRepeatedCharacters(ShortenDialogLine(line), " ");
    body += "\\pard\\nowrap\\li500\\fi-500\\par ";
    if (chosen) {
      ++chosenCount;
      selection += std::to_string(i) + " ";
      if (verifiable) anyChosenVerifiable = true;
      body += "\\b " + Utf8TextToRtf(line) + "\\b0 ";
    } else {
      body += Utf8TextToRtf(line);
    }
  }
  body += "\\pard\\nowrap\\li500\\fi-500\\par ";
  // The list was built with a blank on both sides of each number but leaves trimmed, "1 3" for
  // instance. A caller that looks numbers up by " n " has to put the outer blanks back.
  selection = TrimBlanks(selection);
  const int size = PellworthState().DisplayFontSize > 0 ? PellworthState().DisplayFontSize : 10;
  dialogText = RtfSingleFieldDocument(body, size);
}

// Hands the dialog the editable parts of a row. A number outside the list returns false and leaves
// the row as it was.
bool ViafElementRow(long number, ChoiceDialogRow& row) {
  const ViafClassAssistant1State& s = ViafState();
  if (number < 1 || number > s.ElementCount()) return false;
  const GatheredElement& candidate = s.Elements[static_cast<size_t>(number)];
  row = {candidate.Tag, candidate.Indicators, candidate.Text};
  return true;
}

// Writes an edited row back, sorts the list again and returns freshly built lines. The edit may
// move the row, so the caller must go on with the returned selection, not with the one it passed
// in.
ChoiceDialogDisplay ChangeViafElementRow(long number, const ChoiceDialogRow& changed, const std::string& selection,
                                         Utf8MarcRecordClass& reference) {
  ViafClassAssistant1State& s = ViafState();
  ChoiceDialogDisplay shown;
  if (number < 1 || number > s.ElementCount()) return shown;
  GatheredElement& candidate = s.Elements[static_cast<size_t>(number)];
  // Other subfields (a $2, say) belong to what the candidate was; a new tag drops them.
  if (changed.Tag != candidate.Tag) candidate.OtherSubfields.clear();
  candidate.Tag = changed.Tag;
  candidate.Indicators = changed.Indicators;
  candidate.Text = changed.Text;
  // The edited row is added to the chosen ones: selection "1 3" with row 2 edited becomes " 1 3 2
  // ". The flags must be set before the sort, while these numbers still match the positions.
  const std::string chosen = " " + selection + " " + std::to_string(number) + " ";
  for (long i = 1; i <= s.ElementCount(); ++i) {
    YieldToEvents();
    s.Elements[static_cast<size_t>(i)].Unchosen = !InSelection(chosen, i);
  }
  SortElementsByTagAndText();
  // The choices travel with the candidates through the sort: the cataloguer's stay.
  long lines = 0;
  ShowElementLines(shown.Selection, shown.Rtf, lines, shown.ChosenCount, reference, shown.AnyVerifiable,
                   shown.AnyChosenVerifiable, "", true);
  return shown;
}

namespace {

// The candidate's other subfields with the verifier's $2 in place of its own; what
// follows the old $2 stays behind the new one.
std::string WithVocabulary(const std::string& others, const std::string& vocabulary) {
  const std::string mark = std::string(1, kDelimiter) + "2";
  const size_t at = others.find(mark);
  if (at == std::string::npos) return vocabulary;
  // The search starts one past the old $2's own delimiter, so it finds the next subfield:
  // "$2old$5X" with "$2new" gives "$2new$5X".
  const size_t next = others.find(kDelimiter, at + 1);
  return others.substr(0, at) + vocabulary + (next == std::string::npos ? "" : others.substr(next));
}

}  // namespace

// Copies the chosen rows with a verifiable tag into a scratch record, has the session's verifier
// work on that, and carries its $2 and any changed text back to the candidates. The reader's
// record is not touched. The result is the rebuilt dialog text, or an empty string when no
// candidate's other subfields changed.
std::string VerifyViafElementRows(const std::string& selection, const std::string& verifiableTags,
                                  Utf8MarcRecordClass& reference) {
  ViafClassAssistant1State& s = ViafState();
  Utf8MarcRecordClass scratch;
  scratch.NewRecord("z", "m");
  AddWebField(scratch, "100", "1 ", Sf('a') + "Placeholder, Verifying," + Sf('c') + "Mr.");
  std::istringstream numbers(selection);
  std::string token;
  while (numbers >> token) {
    YieldToEvents();
    const long n = LeadingDigitsValue(token);
    if (n < 1 || n > s.ElementCount()) continue;
    const GatheredElement& candidate = s.Elements[static_cast<size_t>(n)];
    // The row's number rides along in a $0, so that the verified field finds its row.
    if (TagAmong(candidate.Tag, verifiableTags))
      AddWebField(scratch, candidate.Tag, candidate.Indicators, candidate.Text + Sf('0') + std::to_string(n));
  }
  // Verification may show its progress in the window's caption.
  const std::string caption = View().Caption();
  View().SetBusyCursor(true);
  SessionWebVerifier& verifier = SessionVerifier();
  // The session's verifier is shared, so its options and tags are set here before each
  // verification rather than taken as they were left.
  verifier.SetVerificationOf372AllowsNafSeries(PellworthState().NafSeriesMayMatch372);
  verifier.SetVerificationReportIncludeOnlyNotFound(PellworthState().VerificationReportIncludeOnlyNotFound);
  verifier.SetVerificationTags(verifiableTags);
  verifier.SecondaryRdaVerification(scratch);
  verifier.FixSubfield2AndShowChanges(scratch);
  bool changed = false;
  for (const FieldView field : scratch.Fields()) {
    YieldToEvents();
    if (field.IsControl()) continue;
    std::string vocabulary, number;
    // Both subfields are needed: $2 is the vocabulary to store, $0 says which row the field came
    // from. Fields lacking either leave their candidate unchanged.
    if (!FirstSubfieldText(field, '2', vocabulary) || !FirstSubfieldText(field, '0', number)) continue;
    const long n = LeadingDigitsValue(number);
    if (n < 1 || n > s.ElementCount()) continue;
    GatheredElement& candidate = s.Elements[static_cast<size_t>(n)];
    const std::string trailing = Sf('2') + vocabulary;
    if (candidate.OtherSubfields.find(trailing) == std::string::npos) {
      candidate.OtherSubfields = WithVocabulary(candidate.OtherSubfields, trailing);
      changed = true;
    }
    // The text is rebuilt from the verified field without its first $0, the row number, and its
    // first $2, which is now kept in OtherSubfields. Left in, the row number would end up in the
    // user's record.
    std::vector<Subfield> kept;
    bool dropped0 = false, dropped2 = false;
    for (const SubfieldView sub : field.Subfields()) {
      const char code = sub.Code.empty() ? '\0' : sub.Code[0];
      if (code == '0' && !dropped0) {
        dropped0 = true;
        continue;
      }
      if (code == '2' && !dropped2) {
        dropped2 = true;
        continue;
      }
      kept.push_back({code, std::string(sub.Text)});
    }
    candidate.Text = JoinSubfields(kept);
  }
  for (long i = 1; i <= s.ElementCount(); ++i) {
    std::string& others = s.Elements[static_cast<size_t>(i)].OtherSubfields;
    const size_t at = others.find(Sf('0'));
    // Everything from the $0 to the end goes, not just that subfield.
    if (at != std::string::npos) others.erase(at);
  }
  std::string rtf;
  if (changed) {
    std::string shownSelection;
    long lines = 0, chosen = 0;
    bool anyVerifiable = false, anyChosenVerifiable = false;
    ShowElementLines(shownSelection, rtf, lines, chosen, reference, anyVerifiable, anyChosenVerifiable, selection);
  }
  View().SetCaption(caption);
  View().SetBusyCursor(false);
  return rtf;
}

// Cites sources until each chosen element that has a source is accounted for, starting with the
// source that holds the most chosen elements. With 1, 2 and 3 chosen and sources A {1,2}, B {2,3}
// and C {3}, A is cited for 1 and 2, B for 3, and C not at all. The selection is used up on the
// way and must come in with blanks around each number.
void CiteMinimumContributors(Utf8MarcRecordClass& record, std::string& selection) {
  ViafClassAssistant1State& s = ViafState();
  std::vector<GatheredElement>& list = s.Elements;
  const long count = s.ElementCount();
  if (count >= 2) {
    // The selection holds row positions, so the choice is noted on the elements before the sort by
    // Number moves them.
    for (long i = 1; i <= count; ++i) list[static_cast<size_t>(i)].Unchosen = !InSelection(selection, i);
    for (long last = count; last > 1; --last) {
      bool exchanged = false;
      for (long i = 1; i < last; ++i) {
        if (list[static_cast<size_t>(i)].Number > list[static_cast<size_t>(i + 1)].Number) {
          std::swap(list[static_cast<size_t>(i)], list[static_cast<size_t>(i + 1)]);
          exchanged = true;
        }
      }
      if (!exchanged) break;
    }
    selection = " ";
    for (long i = 1; i <= count; ++i) {
      const GatheredElement& e = list[static_cast<size_t>(i)];
      // From here on the selection holds the numbers the sources use. A chosen row with Number 5
      // and AltNumber 1 enters as 1; if its original is chosen too, 1 stands in the list twice.
      if (!e.Unchosen) selection += std::to_string(e.AltNumber > 0 ? e.AltNumber : e.Number) + " ";
    }
  }
  // Sources also start at slot 1, hence the size less one; the smaller value keeps the loops
  // inside the list.
  const long sources = std::min<long>(s.SourceCount, static_cast<long>(s.Sources.size()) - 1);
  for (long k = 1; k <= sources; ++k) {
    GatheredSource& source = s.Sources[static_cast<size_t>(k)];
    source.ChosenCount = 0;
    for (const long number : source.ElementNumbers)
      if (InSelection(selection, number)) ++source.ChosenCount;
  }
  // Most chosen elements first, ties in their old order. This reorders the state's own source
  // list, so the source numbers stored in the elements no longer serve as indexes into it
  // afterwards.
  for (long last = sources; last > 1; --last) {
    bool exchanged = false;
    for (long k = 1; k < last; ++k) {
      if (s.Sources[static_cast<size_t>(k + 1)].ChosenCount > s.Sources[static_cast<size_t>(k)].ChosenCount) {
        std::swap(s.Sources[static_cast<size_t>(k)], s.Sources[static_cast<size_t>(k + 1)]);
        exchanged = true;
      }
    }
    if (!exchanged) break;
  }
  for (long k = 1; k <= sources; ++k) {
    YieldToEvents();
    const GatheredSource& source = s.Sources[static_cast<size_t>(k)];
    bool removed = false;
    for (const long number : source.ElementNumbers) {
      const std::string entry = " " + std::to_string(number) + " ";
      size_t at;
      // Repeated because a number can occur twice. One blank is put back each time so that the
      // neighbours keep theirs: " 1 1 3 " becomes " 1 3 " and then " 3 ".
      while ((at = selection.find(entry)) != std::string::npos) {
        selection.replace(at, entry.size(), " ");
        removed = true;
      }
    }
    if (removed) Add670(record, source);
    if (TrimBlanks(selection).empty()) break;
  }
}

bool MatchesWildcardPattern(const std::string& pattern, const std::string& text) {
  return WebVerificationClass::CompareTextUnderPattern(pattern, text);
}

// Adds to the current field the URIs that the configuration derives from its $a and $2. It does
// nothing without a current field or when either subfield is missing.
void Subfield2ToUri(Utf8MarcRecordClass& record) {
  const int fieldAt = record.FldPointer();
  if (fieldAt < 0) return;
  std::vector<Subfield> subs = SplitSubfields(record.FldText());
  std::string identifier, source;
  bool haveA = false, have2 = false;
  for (const Subfield& sub : subs) {
    if (sub.code == 'a' && !haveA) identifier = sub.text, haveA = true;
    if (sub.code == '2' && !have2) source = sub.text, have2 = true;
  }
  if (!haveA || !have2) return;
  std::string headingTag;
  for (const FieldView field : record.FindFields("1XX")) {
    headingTag = std::string(field.Tag());
    break;
  }
  auto rule = [&record, &source](long n, long m) {
    return WebVerificationAssistant1::SupplyField024Configuration(
        &record, "Field024Subfield2ToURI", source + "_" + std::to_string(n) + "_" + std::to_string(m), "");
  };
  // Rules are looked up by source and two counters: for source "abc", "abc_1_1", "abc_1_2" and so
  // on until one is empty, then "abc_2_1". The first group without a rule 1 ends the search, so
  // the numbering in the configuration must have no gaps.
  for (long n = 1; !rule(n, 1).empty(); ++n) {
    for (long m = 1;; ++m) {
      YieldToEvents();
      std::string text = rule(n, m);
      if (text.empty()) break;
      std::string verify, textPattern, tagPattern, piece;
      // A rule opens with four words separated by blanks: a verify setting, a pattern for the
      // identifier, a mask for the heading's tag and a piece whose second character is the
      // subfield code. What remains in text is the URI template.
      UtliMiscNonUtf8::SplitAtFirst(text, verify, " ");
      UtliMiscNonUtf8::SplitAtFirst(text, textPattern, " ");
      UtliMiscNonUtf8::SplitAtFirst(text, tagPattern, " ");
      UtliMiscNonUtf8::SplitAtFirst(text, piece, " ");
      if (!MatchesWildcardPattern(textPattern, identifier)) continue;
      if (!TagFitsMaskOfThree(headingTag, tagPattern)) continue;
      if (piece.size() < 2) continue;
      const char code = piece[1];
      bool has = false;
      for (const Subfield& sub : subs) has = has || sub.code == code;
      if (has) continue;
      const size_t star = text.find('*');
      const std::string uri = star == std::string::npos ? text + identifier : text.replace(star, 1, identifier);
      if (record.IsTrue(verify)) return;
      // SfdAdd writes to the current field, and the record has been through other calls since, so
      // the field is made current again first.
      record.SetFldPointer(fieldAt);
      record.SfdAdd(std::string(1, code), uri);
      // Noting the new subfield here makes later rules for the same code skip the field, so the
      // first fitting rule wins.
      subs.push_back({code, uri});
    }
  }
  record.SetFldPointer(fieldAt);
}

// Offers the candidates in the choice dialog, writes the chosen ones and cites their sources. It
// returns 0 when nothing is offered or chosen, -3 when the dialog is not confirmed, and 1 after
// writing. AddedTags collects the tags of what was written.
long DigestSourceElements(const std::string& sourceName, Utf8MarcRecordClass& record, long retention) {
  ViafClassAssistant1State& s = ViafState();
  if (s.ElementCount() == 0) return 0;
  std::string selection, dialogText;
  long lines = 0, chosen = 0;
  bool anyVerifiable = false, anyChosenVerifiable = false;
  ShowElementLines(selection, dialogText, lines, chosen, record, anyVerifiable, anyChosenVerifiable, "");
  if (s.ElementCount() == 0) return 0;
  ChoiceDialogRequest request;
  request.Caption = "Digest " + sourceName + " information";
  request.Instruction = "Select items to transfer into your authority record";
  request.Rtf = dialogText;
  request.CancelCaption = "&None";
  request.OkEnabled = chosen > 0;
  request.OkCaption = chosen == 0 ? "&OK" : chosen == 1 ? "&OK (Add 1 line)" : "&OK (Add " + std::to_string(chosen) + " lines)";
  request.PreChosen = selection;
  request.HelpAnchor = "select4xxfor678";
  request.ExtraCaption = "&670 fields only";
  // Change edits the candidates themselves; the lines it rebuilds are tested against an
  // empty record, so an edited candidate stays on the list.
  Utf8MarcRecordClass changeReference;
  request.ShowChange = true;
  request.CallerRow = [](int number, ChoiceDialogRow& row) { return ViafElementRow(number, row); };
  // This record is captured by reference, which holds because the dialog is run and answered
  // before the function returns.
  request.ChangeCallerRow = [&changeReference](int number, const ChoiceDialogRow& changed,
                                               const std::string& chosen) {
    return ChangeViafElementRow(number, changed, chosen, changeReference);
  };
  const std::string verificationTags = SessionVerifier().VerificationTags();
  if (!TrimBlanks(verificationTags).empty()) {
    request.VerifiableTags = verificationTags;
    request.VerifyChosen = [&changeReference, verificationTags](const std::string& chosen) {
      return VerifyViafElementRows(chosen, verificationTags, changeReference);
    };
  }
  View().SetBusyCursor(false);
  const ChoiceDialogResult answer = View().ShowChoiceDialog(request);
  // The extra button is recognized by its caption coming back as the selection, so this text must
  // stay identical to ExtraCaption. It is tested before DialogResult, which would otherwise decide
  // the outcome.
  const bool only670 = answer.Selection == "&670 fields only";
  if (!only670) {
    if (answer.DialogResult != "OK") return -3;
    if (TrimBlanks(answer.Selection).empty()) return 0;
  }
  View().SetBusyCursor(true);
  const long sources = std::min<long>(s.SourceCount, static_cast<long>(s.Sources.size()) - 1);
  std::vector<bool> contributes(static_cast<size_t>(sources) + 1, false);
  if (!only670) {
    std::istringstream numbers(answer.Selection);
    std::string token;
    while (numbers >> token) {
      const long n = LeadingDigitsValue(token);
      if (n < 1 || n > s.ElementCount()) continue;
      YieldToEvents();
      // The numbers are positions in the list as last shown, after any changes made in the dialog,
      // so the element is read from the state only now.
      const GatheredElement candidate = s.Elements[static_cast<size_t>(n)];
      AddWebField(record, candidate.Tag, candidate.Indicators, candidate.Text + candidate.OtherSubfields);
      // This must follow the adding directly, because Subfield2ToUri works on whichever field is
      // current.
      if (candidate.Tag == "024") Subfield2ToUri(record);
      s.AddedTags += candidate.Tag + " ";
      for (const long source : candidate.Sources)
        if (source >= 1 && source <= sources) contributes[static_cast<size_t>(source)] = true;
    }
    // With two or more sources, retention 1 cites those that gave a chosen element, 2 only as many
    // as CiteMinimumContributors needs, and 3 none. Other values fall through to the loop at the
    // end, which cites all of them.
    if (sources >= 2 && (retention == 1 || retention == 2 || retention == 3)) {
      if (retention == 1) {
        for (long k = 1; k <= sources; ++k)
          if (contributes[static_cast<size_t>(k)]) Add670(record, s.Sources[static_cast<size_t>(k)]);
      } else if (retention == 2) {
        // A copy with blanks around it is passed, since CiteMinimumContributors searches for " n "
        // and empties the list as it goes.
        std::string list = " " + TrimBlanks(answer.Selection) + " ";
        CiteMinimumContributors(record, list);
      }
      View().SetBusyCursor(false);
      return 1;
    }
    if (sources < 2 && retention == 3) {
      View().SetBusyCursor(false);
      return 1;
    }
  }
  // Reached with the 670-only button whatever the retention, with a retention other than 1 to 3,
  // and with a single source unless retention is 3.
  for (long k = 1; k <= sources; ++k) Add670(record, s.Sources[static_cast<size_t>(k)]);
  View().SetBusyCursor(false);
  return 1;
}

}  // namespace ViafClassAssistant1
