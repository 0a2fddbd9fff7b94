// Links: sources
// Arbitrary text as a VIAF cluster page, and as every record view it links to: the
// digestion ends with one of its result codes, writes nothing when the cataloguer
// declines, and what it writes when every line is taken keeps the record sound.
#include <cstddef>
#include <cstdint>
#include <string>

#include "record/text/text_helpers.h"
#include "session/session_view.h"
#include "settings/pellworth_state.h"
#include "sources/viaf/viaf_class.h"
#include "viaf_fuzz_support.h"
#include "../silent_session_hosts.h"

namespace {

struct Dialog : SilentSessionView {
  ChoiceDialogResult ShowChoiceDialog(const ChoiceDialogRequest& request) override {
    if (!takeAll) return {};
    return {"OK", request.PreChosen, {}};
  }
  bool takeAll = false;
};

void Working(Utf8MarcRecordClass& record) {
  PrepareScratch(record);
  record.NewRecord("z", "n");
  record.Change008Value(9, "a");
  record.Change008Value(12, "n");
  record.FldAdd("010", "  ", Sf('a') + "no 89018685");
  record.FldAdd("100", "1 ", Sf('a') + "Arago, Jacques," + Sf('d') + "1790-1855");
  record.FldAdd("400", "1 ", Sf('a') + "Arago, J.");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  static Dialog dialog;
  SetSessionView(&dialog);
  SetViafBase("http://viaf.invalid");
  SetViafPageFetcher([&input](const std::string&) { return input; });
  PellworthState().ViafBoldOption = 0;
  PellworthState().FldOrderFolder = DARO_CONFIG_DIR;
  for (const bool takeAll : {false, true}) {
    dialog.takeAll = takeAll;
    Utf8MarcRecordClass working, scratch;
    Working(working);
    const std::string before = working.MarcRecordOut();
    std::string message;
    const long result = SharedViafClass().ViafAddInfo("17281333", working, scratch, 2, message, true, true);
    // A page without the markers every cluster page has is an unusable answer.
    if (result != 0 && result != 1 && result != -3 && result != -7 && result != -9 &&
        result != ViafClassAssistant1::kViafServiceFailed)
      __builtin_trap();
    if (!takeAll && working.MarcRecordOut() != before) __builtin_trap();
    CheckRecordFromPage(working);
  }
  SetViafPageFetcher(nullptr);
  SetSessionView(nullptr);
  return 0;
}
