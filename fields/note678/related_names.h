#pragma once

// What the 678 note takes from the record's references and notes: related bodies (5XX),
// the variant names offered for "also known as" (4XX), languages (377), pseudonym links
// (500, 663) and the texts of 663 and 665.

#include <string>
#include <vector>

#include "record/model/record_view.h"

class Utf8MarcRecordClass;

namespace Generate678FromAuthority1 {

struct VariantCandidate {
    std::string Tag;
    std::string Indicators;
    std::string NoteText;  // display form
};

// The candidates offered in the choice dialog, numbered from 1; line n of DisplayList
// (each line opened by "<RIVEZOZ>") is candidate n.
struct VariantChoiceState {
    std::vector<VariantCandidate> Candidates;  // its size is the table's capacity
    int Count = 0;
    std::string DisplayList;
    std::string Title = "Select 4XX to include";
    std::string Instruction = "Click on one or more lines, then click 'OK'";
    void Add(const std::string& tag, const std::string& indicators, const std::string& noteText,
             const std::string& displayLine);
};
VariantChoiceState& VariantChoices();

// The name the field holds (its subfields but $w, $i and the digits, in display form),
// added to the list by the article rule of `mode`.
std::string AddFieldNameToPhraseList(const std::string& list, int mode, Utf8MarcRecordClass& record,
                                     const FieldView& field);

// The 5XX relations and the 4XX candidates. Every list comes back finished; `tense` may
// become "was"; `associated` (already finished) gains the 51X bodies without $w.
void CollectRelatedNamesAndVariants(Utf8MarcRecordClass& record, std::string& predecessors, std::string& successors,
                                    std::string& mergees, std::string& products, std::string& superiors,
                                    std::string& founders, std::string& tense, std::string& associated);

// The 377 $a languages by name ("English, French and German").
void LanguagesFrom377(Utf8MarcRecordClass& record, std::string& languages);
// 500 $i pseudonym and real-identity links, or the lead sentence of a 663 about a
// pseudonym; lists keep their "{COM}" separators.
void PseudonymLinksFrom500(Utf8MarcRecordClass& record, std::string& pseudonyms, std::string& realNames,
                           bool& several);
void Get663665Text(Utf8MarcRecordClass& record, std::string& text663, std::string& text665);

}  // namespace Generate678FromAuthority1
