#pragma once

// The RDA assistant's field pipeline as the record operations call it. The pipeline
// itself joins later; until then it adds nothing and reports success.

#include <string>
#include <vector>

class Utf8MarcRecordClass;

namespace RdaAssistant {

// Adds the RDA fields the switches ask for to authorityRecord (ISO 2709 text, changed
// in place), reading the bibliographic record. Returns false when a step failed
// (AuthorityAddFieldsErrorMessage names it).
bool AuthorityAddFields(std::string& authorityRecord, const std::string& bibliographicRecord,
                        bool operatorInterventionPossible, Utf8MarcRecordClass& scratchRecord,
                        bool makeNoChange);
// The name of the step that failed last; empty when none did.
std::string AuthorityAddFieldsErrorMessage();
// Whether the pipeline adds 382 fields on its next run.
void SetAuthorityAdd382(bool value);
bool AuthorityAdd382();
// Hierarchical superiors gathered by the last run (510 headings to examine).
std::vector<std::string> HierarchicalSuperiors();
// What the 510 builder gathered in its run (it keeps the list until its next run).
void SetHierarchicalSuperiors(std::vector<std::string> superiors);

// The configuration folder the assistant reads its vocabularies from.
void SetFldOrderFolder(const std::string& folder);
// Splits and tidies the fields of an existing record before its fields are added.
void DiscombobulateFieldsInRecord(Utf8MarcRecordClass& record);

}  // namespace RdaAssistant

// The extra RDA fields an existing record may get.
namespace RdaAddExtraFields {

// 383 from the 1XX's numeric designation; 1 when it added the field itself (otherwise
// it may leave a candidate in candidate383).
int Add383NumericDesignation(Utf8MarcRecordClass& record, std::string& candidate383);
// 384 from the 1XX's $r.
void Add384Key(Utf8MarcRecordClass& record);
// 510 for the hierarchical superior of a subordinate body.
void Add510ForHierarchicalSuperior(Utf8MarcRecordClass& record, Utf8MarcRecordClass& scratch, bool makeNoChange);

}  // namespace RdaAddExtraFields
