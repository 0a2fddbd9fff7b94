#pragma once

// The one reading of a JSON answer: the whole text parsed by nlohmann-json into a
// document (members in the answer's order), or refused with the reason. The readers take
// their values from the document, never from the text.

#include <cstddef>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace JsonAssistant {

using JsonValue = nlohmann::ordered_json;

// An answer longer than this (in octets) is refused before it is parsed.
constexpr std::size_t kJsonAnswerLimit = 8u * 1024u * 1024u;
// Containers nested deeper than this are refused.
constexpr int kJsonDeepest = 64;
// The most members the objects of one answer may hold, counted as each member's place in
// its object: an object of n members counts n(n-1)/2, so one object of 10,000 members (or
// a hundred of 1,000) is the most; a real entity document counts about a million.
constexpr std::size_t kJsonMemberWork = 50u * 1000u * 1000u;

// "" when `text` (an optional byte-order mark, then one JSON value and white space) parsed
// into `document`; else why not, and `document` is null: "an empty answer", "the answer is
// not JSON: parse error at line 1, column 7: ...", "the JSON answer is nested deeper than
// 64 levels", "the JSON answer names the member "name" twice in one object", "the JSON
// answer's objects hold more members than the reader takes", "the JSON answer of 9000000 octets is longer than the 8388608 the reader
// takes". No exception leaves it.
std::string ParseJsonAnswer(std::string_view text, JsonValue& document);

// The member `key` of `value`; nullptr when `value` is no object or has no such member.
const JsonValue* JsonMember(const JsonValue& value, std::string_view key);
// The text of the string member `key` as the parser decoded it; "" when the member is
// absent or no string.
std::string JsonString(const JsonValue& value, std::string_view key);
// The text of a scalar: a string's text, a number as the shortest text that reads back
// to it ("51.5", "-0.1278", "1e+300"), "true"/"false"; "" for null, an object or an array.
std::string JsonScalarText(const JsonValue& value);
// The elements of an array, the members' values of an object, nothing for a scalar
// (a range over which a reader walks without asking for the kind first).
const JsonValue& JsonElements(const JsonValue& value);
// The first member named `key` anywhere in `value`, in document order, depth first
// (the member of an outer object before those inside its earlier members' values only
// when it comes first); nullptr when there is none.
const JsonValue* FindJsonMember(const JsonValue& value, std::string_view key);
// Whether a string anywhere in `value` (a member's value or an array's element, not a
// member's name) contains `part`.
bool AnyJsonStringContains(const JsonValue& value, std::string_view part);

}  // namespace JsonAssistant
