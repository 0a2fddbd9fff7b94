#pragma once

// Batch heading correction: a list of one new heading (from a 1XX) and its old forms
// (from 4XX fields), carried into other authority records: every 1XX, 4XX and 5XX
// that begins with an old form gets the new form in its place, and a corrected 1XX
// leaves its old form behind as a former-heading 4XX.

#include <string>
#include <vector>

class Utf8MarcRecordClass;

class AuthorityBatchClass {
public:
    void Clear();
    // A 1XX becomes the new heading; a 4XX is added as an old heading. A tag that is
    // not three characters with digits in positions 2 and 3, any other first digit,
    // or a text of two characters or fewer is ignored.
    void AddHeading(const std::string& tag, const std::string& indicators, const std::string& fieldText);
    // The number of headings with the new one: 0 until an old heading is added.
    long CorrectionFieldCount() const { return last_ + 1; }
    // Index 1 the new heading, 2 onwards the old ones; three empty texts otherwise.
    void CorrectionFieldData(long index, std::string& tag, std::string& indicators, std::string& fieldText) const;
    // Corrects the record in place; true when a field changed.
    bool CorrectThisRecord(Utf8MarcRecordClass& record);
    bool NoFormerHeadingForNameTitle() const { return noFormerHeadingForNameTitle_; }
    void SetNoFormerHeadingForNameTitle(bool value) { noFormerHeadingForNameTitle_ = value; }

private:
    struct Entry {
        std::string tag, indicators, text;
        std::string family, match, codes;
        long matchLength = 0;
    };
    int CorrectCurrentField(Utf8MarcRecordClass& record);
    void NormalizeHeadingText(Utf8MarcRecordClass& record, const std::string& text, std::string& match,
                              std::string& codes) const;
    static std::string JoinWithFollowingSubfields(const std::string& family, const std::string& heading,
                                                  const std::string& following);
    static bool TagFamilyMatches(const std::string& headingFamily, const std::string& fieldFamily);

    std::vector<Entry> entries_;
    long last_ = -1;
    bool noFormerHeadingForNameTitle_ = false;
};

// The shared instance, created on first use.
AuthorityBatchClass& AuthorityBatch();
