#include "session/assist/address_371.h"

#include "platform/events.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/text_helpers.h"
#include "session/assist/field371_code.h"
#include "session/editing/brace_notation.h"
#include "session/preview.h"
#include "session/session_state.h"

namespace Assist371 {
namespace {

constexpr int kCountryList = 4;
constexpr int kFirstJurisdictionList = 5;
constexpr int kLastJurisdictionList = 8;
constexpr int kJurisdictionText = 6;
constexpr int kCountryText = 7;
constexpr int kJurisdictionBesideList = 8;

// The field form of the selected entry of a list, "" for entry 0 or none.
std::string FieldFormOf(const Address371View& view, int cmb) {
    const int index = view.ListIndex(cmb);
    const Field371Code::CountryList& list =
        Field371Code::List(static_cast<Field371Code::ListIndex>(cmb - kCountryList));
    if (index < 1 || index >= static_cast<int>(list.size())) return "";
    return list[static_cast<size_t>(index)].DecomposedName;
}

std::string Jurisdiction(const Address371View& view) {
    if (view.TextVisible(kJurisdictionText)) return view.Text(kJurisdictionText);
    if (view.TextVisible(kJurisdictionBesideList)) return view.Text(kJurisdictionBesideList);
    for (int cmb = kFirstJurisdictionList; cmb <= kLastJurisdictionList; ++cmb) {
        if (!view.ListVisible(cmb)) continue;
        // Text typed into the list's edit field, with no entry chosen, is the jurisdiction.
        if (view.ListIndex(cmb) < 0) return view.ListText(cmb);
        return FieldFormOf(view, cmb);
    }
    return "";
}

std::string Subfield(char code, const std::string& text) {
    const std::string trimmed = TrimBlanks(Preview_ExpandMyTextsPlaceholders(TrimBlanks(text), true, false));
    return trimmed.empty() ? "" : Sf(code) + trimmed;
}

}  // namespace

std::string Build371Text(const Address371View& view) {
    const std::string country =
        view.ListIndex(kCountryList) < 1 ? view.Text(kCountryText) : FieldFormOf(view, kCountryList);
    const std::string required = Subfield('a', view.Text(9)) + Subfield('b', view.Text(10)) +
                                 Subfield('c', Jurisdiction(view)) + Subfield('d', country) +
                                 Subfield('e', view.Text(11)) + Subfield('m', view.Text(12));
    if (required.empty()) return "";
    return required + Subfield('s', view.Text(13)) + Subfield('t', view.Text(14)) + Subfield('v', view.Text(15)) +
           Subfield('z', view.Text(16));
}

bool Add371(Address371View& view) {
    const std::string text = Build371Text(view);
    if (text.empty()) {
        view.ShowMessage("You must provide something for at least one of the following subfields: $a, b, $c, $d, $e, $m",
                         "Build 371 field");
        return false;
    }
    Utf8MarcRecordClass& record = MyMarcRecord2();
    record.SetMarcRecordIn(Session().SessionSlots[0].RecordText());
    record.FldAdd("371", "  ", text, false);
    Preview_GenericFinishForChanges(record, 0, "", true);
    Reset371(view);
    return true;
}

void Reset371(Address371View& view) {
    for (int txt = 7; txt <= 16; ++txt) view.SetText(txt, "");
}

void Insert371Diacritic(Address371View& view, const std::string& diacriticName) {
    for (int txt = 6; txt <= 16; ++txt) {
        YieldToEvents();
        if (view.TextTag(txt).empty()) continue;
        const std::string insertion = "{" + diacriticName + "}";
        const long start = view.TextSelectionStart(txt);
        view.SetText(txt, SafeStuff(view.Text(txt), start + 1, 0, insertion));
        view.FocusText(txt);
        view.SetTextSelectionStart(txt, start + static_cast<long>(insertion.size()));
        return;
    }
    view.ShowMessage("You need to click the cursor at an appropriate point in one of the text boxes first, then "
                     "insert a diacritic",
                     "371 field");
}

void AddressListClick(int cmb, Address371View& view) {
    if (cmb == kCountryList) {
        const int position = view.ListIndex(kCountryList);
        // The country's own list, by its place after "Use box at right": the United
        // States, Canada, the United Kingdom, Australia.
        int shown = -1;
        std::string caption = "$c Intermediate jurisdiction";
        switch (position) {
            case 1: shown = 5; caption = "$c State or other intermediate jurisdiction"; break;
            case 2: shown = 6; caption = "$c Province or other intermediate jurisdiction"; break;
            case 3: shown = 8; break;
            case 4: shown = 7; caption = "$c State or other intermediate jurisdiction"; break;
            default: break;
        }
        view.SetJurisdictionCaption(caption);
        for (int list = kFirstJurisdictionList; list <= kLastJurisdictionList; ++list)
            view.SetListVisible(list, list == shown);
        view.SetTextVisible(kCountryText, position < 1);
        view.SetTextVisible(kJurisdictionText, shown < 0);
        view.SetTextVisible(kJurisdictionBesideList, shown >= 0 && view.ListIndex(shown) == 0);
        return;
    }
    if (cmb >= kFirstJurisdictionList && cmb <= kLastJurisdictionList && view.ListVisible(cmb))
        view.SetTextVisible(kJurisdictionBesideList, view.ListIndex(cmb) == 0);
}

}  // namespace Assist371
