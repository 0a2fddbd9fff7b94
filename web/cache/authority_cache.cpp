/*
 * Keeps MARC records in memory, found by an upper-case, blank-free form of the LCCN. index_ maps
 * that key to a 1-based entry number, and the record sits in entries_ one slot lower, so 0 can
 * mean "not held". Lookups and adds build the key the same way, so spacing and case don't matter.
 */
#include "web/cache/authority_cache.h"

#include "record/model/utf8_marc_record.h"
#include "record/text/text_helpers.h"

namespace {

// The key form of the record's own LCCN, "" when its first 010 has no $a.
std::string RecordKey(Utf8MarcRecordClass& record) {
  for (const FieldView field : record.FindFields("010")) {
    for (const SubfieldView sub : field.Subfields())
      if (sub.Code == "a") {
        std::string norm = record.NormString(std::string(sub.Text), true, "V");
        std::string key;
        for (char c : norm)
          if (c != ' ') key += c;
        return key;
      }
    // Only the first 010 counts; a later one is not tried.
    return "";
  }
  return "";
}

}  // namespace

bool AuthorityCacheClass::ExistsAndReturnMARC(const std::string& lccn, Utf8MarcRecordClass& localMarc) const {
  const std::string key = SuperNormalizedLCCN(lccn);
  auto found = key.empty() ? index_.end() : index_.find(key);
  if (found == index_.end()) return false;
  const std::string held = RecordKey(localMarc);
  // A localMarc whose own 010 already gives this key is left untouched, so its content may differ
  // from the cached copy.
  if (held.empty() || held != key) localMarc.SetMarcRecordIn(entries_[static_cast<size_t>(found->second - 1)].record);
  return true;
}

void AuthorityCacheClass::AddByMARC(const std::string& lccn, Utf8MarcRecordClass& localMarc) {
  AddByString(lccn, localMarc.MarcRecordOut());
}

void AuthorityCacheClass::Reset() {
  // entries_ keeps its size and old text; with the index empty nothing reaches them, and new adds
  // overwrite from slot 0.
  count_ = 0;
  index_.clear();
}

bool AuthorityCacheClass::ExistsAndReturnRecord(const std::string& lccn, std::string& record) const {
  int number = EntryNumber(lccn);
  if (number == 0) return false;
  record = entries_[static_cast<size_t>(number - 1)].record;
  return true;
}

bool AuthorityCacheClass::ExistsOnly(const std::string& lccn) const { return EntryNumber(lccn) != 0; }

// For example, " n  123 " becomes "N123"; an all-blank LCCN gives "", which is never stored or
// found.
std::string AuthorityCacheClass::SuperNormalizedLCCN(const std::string& lccn) {
  std::string upper = UpperAscii(TrimBlanks(lccn));
  std::string key;
  for (char c : upper)
    if (c != ' ') key += c;
  return key;
}

void AuthorityCacheClass::AddByString(const std::string& lccn, const std::string& record) {
  const std::string key = SuperNormalizedLCCN(lccn);
  // The first record stored under a key stays until Reset.
  if (key.empty() || index_.count(key)) return;
  // One form only: a failed fetch or a page of another kind is never cached.
  if (record.empty() || !Utf8MarcRecordClass::IsMarcProblem(record).empty()) return;
  // With 10 slots full, the vector grows to 20 and the new record becomes number 11 in slot 10.
  if (static_cast<size_t>(count_) == entries_.size()) entries_.resize(entries_.size() + 10);
  ++count_;
  index_[key] = count_;
  entries_[static_cast<size_t>(count_ - 1)] = {key, record};
}

int AuthorityCacheClass::EntryNumber(const std::string& lccn) const {
  const std::string key = SuperNormalizedLCCN(lccn);
  if (key.empty()) return 0;
  auto found = index_.find(key);
  return found == index_.end() ? 0 : found->second;
}

AuthorityCacheClass& AuthorityCache() {
  static AuthorityCacheClass cache;
  return cache;
}
