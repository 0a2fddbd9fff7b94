#include "web/json/json_document.h"

#include <unordered_set>
#include <vector>

namespace JsonAssistant {

std::string ParseJsonAnswer(std::string_view text, JsonValue& document) {
  document = nullptr;
  if (text.size() > kJsonAnswerLimit)
    return "the JSON answer of " + std::to_string(text.size()) + " octets is longer than the " +
           std::to_string(kJsonAnswerLimit) + " the reader takes";
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) return "an empty answer";
  // The parser takes a NUL for the end of its input; JSON has none, in a string or out.
  if (const size_t nul = text.find('\0'); nul != std::string_view::npos)
    return "the answer is not JSON: a NUL octet at octet " + std::to_string(nul + 1);
  bool tooDeep = false;
  std::string twice;  // a member name an object gives twice
  std::vector<std::unordered_set<std::string>> names;  // of each open object
  std::size_t work = 0;  // members looked through so far
  bool tooMany = false;
  using Event = nlohmann::json::parse_event_t;
  // The parser itself walks without recursion; the document it builds must stay shallow
  // for the readers, so anything deeper is discarded and the answer refused. An object
  // that names a member twice says two things: which one a reader takes would be the
  // library's choice, so the answer is refused.
  // The document keeps members in the answer's order, and its objects look a new member up
  // among those before it: the work grows with the square of an object's members, and
  // once it passes kJsonMemberWork the answer is refused (a refused member is not stored,
  // so the rest is only read through).
  const JsonValue::parser_callback_t check = [&](int depth, Event event, JsonValue& parsed) {
    if (tooDeep || !twice.empty() || tooMany) return false;
    if ((event == Event::object_start || event == Event::array_start) && depth >= kJsonDeepest) {
      tooDeep = true;
      return false;
    }
    if (event == Event::object_start) names.emplace_back();
    if (event == Event::object_end && !names.empty()) names.pop_back();
    if (event == Event::key && !names.empty() && parsed.is_string()) {
      work += names.back().size();
      if (work > kJsonMemberWork) {
        tooMany = true;
        return false;
      }
      if (!names.back().insert(parsed.get_ref<const std::string&>()).second) {
        twice = parsed.get_ref<const std::string&>();
        return false;
      }
    }
    return true;
  };
  try {
    JsonValue parsed = JsonValue::parse(text.begin(), text.end(), check, true, false);
    if (tooDeep) return "the JSON answer is nested deeper than " + std::to_string(kJsonDeepest) + " levels";
    if (!twice.empty()) return "the JSON answer names the member \"" + twice.substr(0, 64) + "\" twice in one object";
    if (tooMany) return "the JSON answer's objects hold more members than the reader takes";
    document = std::move(parsed);
    return "";
  } catch (const nlohmann::json::exception& e) {
    std::string reason = e.what();
    // "[json.exception.parse_error.101] parse error at line 1, column 7: ..."
    if (const size_t bracket = reason.find("] "); reason.rfind("[json.exception.", 0) == 0 && bracket != std::string::npos)
      reason.erase(0, bracket + 2);
    // The library echoes the token it last read, which may be most of the answer.
    if (const size_t echo = reason.find("; last read: '"); echo != std::string::npos) {
      const size_t expected = reason.rfind("'; expected ");
      reason.erase(echo, expected != std::string::npos && expected >= echo ? expected + 1 - echo : std::string::npos);
    }
    if (tooDeep) return "the JSON answer is nested deeper than " + std::to_string(kJsonDeepest) + " levels";
    return "the answer is not JSON: " + reason;
  }
}

const JsonValue* JsonMember(const JsonValue& value, std::string_view key) {
  if (!value.is_object()) return nullptr;
  const auto found = value.find(key);
  return found == value.end() ? nullptr : &*found;
}

std::string JsonString(const JsonValue& value, std::string_view key) {
  const JsonValue* member = JsonMember(value, key);
  return member && member->is_string() ? member->get_ref<const std::string&>() : std::string();
}

std::string JsonScalarText(const JsonValue& value) {
  if (value.is_string()) return value.get_ref<const std::string&>();
  if (value.is_number() || value.is_boolean()) return value.dump();
  return "";
}

const JsonValue& JsonElements(const JsonValue& value) {
  static const JsonValue kNone = JsonValue::array();
  return value.is_array() || value.is_object() ? value : kNone;
}

const JsonValue* FindJsonMember(const JsonValue& value, std::string_view key) {
  if (!value.is_object() && !value.is_array()) return nullptr;
  for (auto it = value.begin(); it != value.end(); ++it) {
    if (value.is_object() && it.key() == key) return &*it;
    if (const JsonValue* inner = FindJsonMember(*it, key)) return inner;
  }
  return nullptr;
}

bool AnyJsonStringContains(const JsonValue& value, std::string_view part) {
  if (value.is_string()) return value.get_ref<const std::string&>().find(part) != std::string::npos;
  for (const JsonValue& inner : JsonElements(value))
    if (AnyJsonStringContains(inner, part)) return true;
  return false;
}

}  // namespace JsonAssistant
