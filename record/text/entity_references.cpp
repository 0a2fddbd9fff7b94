/*
 * Scans a copy of the input left to right, offering each span from '&' to the next ';' for
 * translation and guarding the replacement.
 */
#include "record/text/entity_references.h"

#include <string_view>

#include "chars/utf8_char.h"
#include "record/model/field_text_guard.h"

std::string Preview_TranslateEntityReferences(const std::string& input) {
    std::string text = input;
    Utf8CharClass character;
    size_t amp = 0;
    while ((amp = text.find('&', amp)) != std::string::npos) {
        const size_t semi = text.find(';', amp);
        if (semi == std::string::npos) break;
        std::string replacement;
        if (character.TranslateEntityReference(std::string_view(text).substr(amp, semi - amp + 1), replacement)) {
            FieldTextGuardReport report;
            text.replace(amp, semi - amp + 1, GuardOutsideText(replacement, report));
        }
        // Moves on even when nothing was replaced, or the loop would never end; a decoded '&' is
        // not read again, so "&amp;lt;" gives "&lt;".
        ++amp;
    }
    return text;
}
