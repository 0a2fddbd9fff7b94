#pragma once

// Text from a web service's answer on its way into a field.
//
// Every digester that takes a name, a label or a note from an answer passes it through
// `DecodeOutsideText` before it builds a subfield, so that the same answer gives the same
// field text on every road:
// - the text is a value as its reader gave it (`kDecoded`): a JSON string's escapes were
//   read by the JSON reader (web/json/json_document.h), and its backslashes stay;
// - markup (`<b>`, `</span>`, `<br/>`, `<!-- -->`) is read by libxml2's HTML parser
//   (`TextOfHtml`) and dropped, its text kept; a line break or a paragraph's end between
//   two words becomes a blank, a script or a style sheet shows nothing;
// - character references, named (the one entity table, chars/entity_tables.cpp)
//   and numeric (`&#8225;`, `&#x2021;`), are read once (`ReadCharacterReferences`), as an
//   XML or HTML reader reads them: a reference escaped twice (`&amp;amp;`) gives the
//   reference it escapes (`&amp;`), and one no table holds (`&bogus;`, `&x2021;`) stays;
// - TAB, line breaks, the other control characters and the no-break space become a blank,
//   and a run of such blanks one blank;
// - last, the field text guard: a delimiter in the text is shown as "[U+001F]", and the
//   double dagger and "$" stay characters of the text, never a subfield's start.
// A reference is read after the markup is dropped: "&lt;i&gt;" is text that shows "<i>".

#include <string>
#include <string_view>

struct FieldTextGuardReport;

enum class OutsideTextForm {
  kDecoded,  // a value as a reader gave it (XML text, a decoded JSON string, a page)
  kShown,    // the text of an element as the HTML reader gave it: its markup was read
             // there, so a "<" in it is a character the page shows ("&lt;b&gt;"), never a tag
};

std::string DecodeOutsideText(std::string_view text, OutsideTextForm form, FieldTextGuardReport& report);
std::string DecodeOutsideText(std::string_view text, OutsideTextForm form = OutsideTextForm::kDecoded);

// The octets of a text as the record's XML reading takes them, its references not yet
// read: a lead octet the text ends on goes (a character cut short), with the blanks its end
// then has; line breaks are dropped and a no-break space becomes a blank
// (xml_uncondition_text.cpp). XmlUnconditionText is this, then the references read.
std::string XmlUnconditionOctets(std::string text);

// Whether an element of that (lower-case) name ends a line or a block where a page is
// shown ("br", "p", "li", "td" ...): the words either side of it stay apart.
bool MarkupElementBreaksText(std::string_view name);

// Whether what an element of that (lower-case) name holds is never shown: a script or a
// style sheet. It parts the words either side.
bool MarkupElementShowsNothing(std::string_view name);

// Whether the text breaks off inside a tag: a "<" after its last ">".
bool MarkupCutShort(std::string_view text);

// The text a piece of HTML shows, read by libxml2's HTML parser: tags, comments,
// processing instructions and what a script or a style sheet holds are dropped; an element
// that breaks text, a script and a style sheet leave `breakMark` between the words either
// side (none at either end). What the parser would change stays as it was: white space,
// every octet (a control character, NUL, text that is not UTF-8), a "<" whose tag the text
// never closes ("a<b" at its end, a comment never ended); a CDATA section gives its content.
// Character references are left as written, for the caller's reading of them.
std::string TextOfHtml(std::string_view markup, char breakMark);

// The one reader of character references: each reference of the text ("&amp;", "&#233;",
// "&#xE9;"), left to right, replaced by the character it names. What a reference gives is
// not read again, so "&amp;amp;" gives "&amp;"; a "&" that opens no reference a table
// holds ("AT&T", "&bogus;", "&x2021;") stays as written. The first form gives the text of
// a page ("&#x1F;" is U+001F); the second, for field content, makes what each reference
// gives safe as field content (`GuardOutsideText`, its changes told in `report`: "&#x1F;"
// gives "[U+001F]") and leaves the text's own octets as they are.
std::string ReadCharacterReferences(std::string_view text);
std::string ReadCharacterReferences(std::string_view text, FieldTextGuardReport& report);
// The same reading, the caller choosing what a reference gives: `choose` gets the
// reference's name ("eacute", "#233") and the text `CharacterReferenceText` gives it; it
// may change that text, or answer false to keep the reference as written.
using ReferenceTextChoice = bool (*)(std::string_view name, std::string& text);
std::string ReadCharacterReferences(std::string_view text, ReferenceTextChoice choose);

// The UTF-8 text a character reference's name stands for ("amp", "Dagger", "#8225",
// "#x2021", without "&" and ";"); false for a name the entity table does not hold and a
// number that is no character (NUL, a surrogate, beyond U+10FFFF). Leading zeros of a
// number count for nothing ("#00038" is "&").
bool CharacterReferenceText(std::string_view name, std::string& output);
