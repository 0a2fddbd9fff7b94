#include "validation/verification/conference_373.h"

#include <cctype>
#include <vector>

#include "platform/events.h"
#include "record/model/record_cursor_guard.h"
#include "record/model/record_view.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/text_helpers.h"
#include "validation/verification/web_verification.h"

namespace {

bool MentionsCorporateName(std::string detail) {
  for (char& c : detail) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return detail.find("as corporate name") != std::string::npos;
}

struct Sub {
  std::string code, text, norm;
};

}  // namespace

namespace WebVerificationAssistant1 {

bool Add370373FromConference(Utf8MarcRecordClass& record, const VerificationDetailLookup& detail) {
  bool qualifies = false;
  std::vector<int> fields370;
  bool first11Seen = false;
  for (const FieldView field : record.Fields()) {
    if (!first11Seen && field.Tag().substr(0, 2) == "11") {
      first11Seen = true;
      for (const SubfieldView sub : field.Subfields())
        if (sub.Code == "c") qualifies = true;
    }
    if (field.Tag() == "370") fields370.push_back(field.Index());
  }
  if (!qualifies) return false;

  const std::string delimiter = record.MarcDelimiter();
  std::vector<std::string> noted;
  std::vector<std::pair<int, std::string>> rewritten;
  std::vector<int> doomed;
  {
    RecordCursorGuard guard(record);
    for (int index : fields370) {
      YieldToEvents();
      record.SetFldPointer(index);
      std::vector<Sub> subs;
      for (bool more = record.SfdMoveFirst(true); more; more = record.SfdMoveNext(true))
        subs.push_back({record.SfdCode(), record.SfdText(), record.SfdCode() == "e" ? record.SfdNorm() : ""});
      bool has2 = false;
      std::string trailer;
      for (const Sub& s : subs) {
        if (s.code == "2") has2 = true;
        if (std::string("abcefg").find(s.code) == std::string::npos || s.code.empty())
          trailer += delimiter + s.code + s.text;
      }
      if (!has2) continue;
      bool namesPlace = false;
      int moved = 0;
      std::string kept;
      for (const Sub& s : subs) {
        if (s.code.size() == 1 && std::string("abcfg").find(s.code) != std::string::npos) namesPlace = true;
        if (s.code == "e" && MentionsCorporateName(detail(s.norm, record))) {
          noted.push_back(delimiter + "a" + s.text + trailer);
          ++moved;
          continue;
        }
        kept += delimiter + s.code + s.text;
      }
      if (moved == 0) continue;
      if (namesPlace)
        rewritten.emplace_back(index, kept);
      else
        doomed.push_back(index);
    }
    for (const auto& [index, text] : rewritten) {
      record.SetFldPointer(index);
      record.SetFldText(text);
    }
    for (int index : doomed) {
      record.SetFldPointer(index);
      record.FldDelete();
    }
  }
  for (const std::string& text : noted) record.FldAdd("373", "  ", text);
  return !noted.empty();
}

bool Add370373FromConference(Utf8MarcRecordClass& record) {
  return Add370373FromConference(record, [](const std::string& heading, Utf8MarcRecordClass& r) {
    return WebVerifier().ExposeVerificationDetail(heading, r);
  });
}

}  // namespace WebVerificationAssistant1
