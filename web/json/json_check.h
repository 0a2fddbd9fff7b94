#pragma once

// Whether an answer is one whole JSON text (RFC 8259): the digesters scan answers with
// searches that cannot tell a cut-off document from a short one, so a fetch checks the
// answer to its end first. Nesting deeper than 512 levels is refused.

#include <string>

namespace JsonAssistant {

// True when `text` (after an optional byte-order mark and white space) is exactly one
// JSON value followed only by white space.
bool IsCompleteJson(const std::string& text);

}  // namespace JsonAssistant
