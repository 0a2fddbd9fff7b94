#pragma once

// The candidate lines of a Wikidata digestion: the review panel's three tabs (aliases,
// descriptions, identifiers) and the held-back descriptions, the selections and lists
// that go with them, the statement being read, and the cleaner of raw JSON values.
// All of it is module state that lives for the run and serves one digestion at a time.

#include <map>
#include <string>
#include <vector>

class Utf8MarcRecordClass;

struct WikimediaLine {
  std::string Text;
  std::string SortKey;
  bool Marked = false;
  bool Core = false;
  std::string Identifier;
  std::string SourceCode;
  std::string Kind;      // "(alias)", "(description)", "(identifier)"; empty on the Wikidata ID line
  std::string Language;  // "en: " and the like; empty on identifier lines
  std::string PropertyCode;
};

// Lines are numbered from 1; slot 0 exists and stays empty.
struct WikimediaTab {
  std::vector<WikimediaLine> Lines = std::vector<WikimediaLine>(1);
  int Count = 0;
  std::string Rtf;
  int Capacity() const { return static_cast<int>(Lines.size()) - 1; }
  // Appends a line, growing the room by `step` when it is full.
  void Append(const WikimediaLine& line, int step = 15);
  void RemoveAt(int number);  // later lines move up
  void Clear() { Count = 0; }
};

// The statement the JSON reader is reading; clearing keeps PropertyCode.
struct WikidataClaim {
  std::string PropertyCode, StatementId, SnakType, SnakProperty, DataType, Value, ValueType, EntityType, NumericId,
      Time, TimeZone, Before, After, Precision, CalendarModel, Longitude, Latitude, Altitude, Globe, StatementType,
      Rank;
  std::string Text;  // the text of a monolingual-text value
  void Clear();
};

enum WikimediaTabIndex { kAliasTab = 0, kDescriptionTab = 1, kIdentifierTab = 2 };

struct WikimediaState {
  WikimediaTab AliasTab, DescriptionTab, IdentifierTab, ReserveDescriptions;
  std::string WikimediaSelection[3];
  std::string RemovedIdentifiers;
  std::string Record024List = "\n";  // "\n" + ($a TAB $2 "\n") per 024 with a $a
  std::string SeenAliasForms = "\n", SeenDescriptionForms = "\n", SeenReserveForms = "\n";
  WikidataClaim Claim;
  // Reader position.
  int Section = 0;
  int SkipDepth = 0;
  std::string LanguagePrefix;
  std::string DescriptionLanguage;
  // Claims and targets.
  std::map<std::string, int> WikidataFieldByTag;  // tag -> field position in the gathered record
  std::string ViafFollowUp;
  // The 4XX choice list (the entries the choice dialog shows, from 1).
  std::vector<std::string> ChoiceList;
  WikimediaTab& Tab(int index);
};
WikimediaState& Wikimedia();

namespace HandleWebResource1 {

// Sorts lines 1 to Count by SortKey (character codes); equal keys keep their order.
void SortWikimediaTab(WikimediaTab& tab);
// The tab as rich text: an empty paragraph (line 0), then one paragraph with a hanging
// indent per line, a marked line followed by a blank and the marker. The text is
// escaped for rich text. Kept in the tab's Rtf.
std::string RenderWikimediaTab(WikimediaTab& tab, const std::string& marker);
// The record text of one value of an entity document as the JSON reader decoded it: "0"
// read as empty, then read as outside text (`DecodeOutsideText`: references, markup, TAB
// and control characters), hex notations decoded and the text decomposed.
std::string CleanWikidataValue(Utf8MarcRecordClass& record, const std::string& text);

// The review panel's commands on one tab (selection: blank-separated line numbers).
// Each re-renders what it changed and says what it refused through the session view.
void MoveWikimediaLines(int sourceTab, int targetTab, bool clearMarks);
std::string DeleteWikimediaLines(int tab);  // gives back the removed texts
void ToggleIdentifierMarker(int tab, const std::string& marker);
std::string KeepHighlightedWikimediaLines(int tab);
// "(4XX)", "(024)" or "" by tab.
std::string WikimediaTabMarker(int tab);

}  // namespace HandleWebResource1
