// DecodeOutsideText on any text: its result is field content (no record structure octet,
// no NUL, no TAB or other control character) and never longer than the input allows (a
// reference never gives more octets than it is written with, bar a delimiter's display).
// Markup is read by libxml2's HTML parser, which must lose nothing of the text around it:
// a text without markup gives the same inside an element as alone.
#include <cstddef>
#include <cstdint>
#include <string>

#include "record/model/field_text_guard.h"
#include "record/text/outside_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 4096) return 0;
  const std::string input(reinterpret_cast<const char*>(data), size);
  for (OutsideTextForm form : {OutsideTextForm::kDecoded}) {
    FieldTextGuardReport report;
    const std::string out = DecodeOutsideText(input, form, report);
    for (unsigned char c : out)
      if (c < 0x20 || c == 0x7F) __builtin_trap();
    // "[U+001F]" is 8 octets for one.
    if (out.size() > 8 * input.size() + 8) __builtin_trap();
    if (input.find('<') == std::string::npos && DecodeOutsideText("<i>" + input + "</i>", form) != out)
      __builtin_trap();
    std::string decoded;
    (void)CharacterReferenceText(input.substr(0, 16), decoded);
  }
  return 0;
}
