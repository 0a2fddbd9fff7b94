// Links: fields
// Arbitrary text as a 046 date: the single-date check and the arrival check must
// end in an answer, a refused value must come back untouched, and an accepted
// value must be accepted again in the form it was handed back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fields/dates/edtf_date_validation.h"
#include "fields/dates/iso8601_validation.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    ISO8601ValidationClass check;
    std::string value = input;
    if (check.ValidateMARC_OneSubfield("046", "f", value)) {
        std::string again = value;
        if (!check.ValidateMARC_OneSubfield("046", "f", again)) std::abort();
    } else if (value != input) {
        std::abort();
    }
    check.ISO8601_Time(input);
    const EdtfDateValidation::Field046Check arrival = EdtfDateValidation::Validate046Field(input);
    if ((arrival.Result == 1) != arrival.Messages.empty()) std::abort();
    return 0;
}
