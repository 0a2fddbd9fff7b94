#pragma once

// The authority records fetched during a verification run, keyed by LCCN, so that each
// record is asked of the web only once. Records are kept in ISO 2709 transmission form;
// the first record stored under a key stays until the cache is emptied.

#include <string>
#include <unordered_map>
#include <vector>

class Utf8MarcRecordClass;

class AuthorityCacheClass {
 public:
  AuthorityCacheClass() { Reset(); }

  // False when the key is empty or not cached (the record untouched); otherwise loads the
  // cached record unless the record's 010 $a already has this key.
  bool ExistsAndReturnMARC(const std::string& lccn, Utf8MarcRecordClass& localMarc) const;
  // Stores the record's transmission form; nothing when that form is empty.
  void AddByMARC(const std::string& lccn, Utf8MarcRecordClass& localMarc);
  void Reset();
  bool ExistsAndReturnRecord(const std::string& lccn, std::string& record) const;
  bool ExistsOnly(const std::string& lccn) const;
  // Trimmed, upper case, inner blanks removed (other white space stays).
  static std::string SuperNormalizedLCCN(const std::string& lccn);
  // Nothing for an empty key, a key already cached, or a text that is not an ISO 2709
  // record (an empty text included).
  void AddByString(const std::string& lccn, const std::string& record);

  int Count() const { return count_; }
  // The entry number of a key, 0 when it is not cached.
  int EntryNumber(const std::string& lccn) const;

 private:
  struct Entry {
    std::string key;
    std::string record;
  };
  std::vector<Entry> entries_;  // places grow by 10 and stay allocated across resets
  std::unordered_map<std::string, int> index_;
  int count_ = 0;
};

// The one cache of the program, created on first use.
AuthorityCacheClass& AuthorityCache();
