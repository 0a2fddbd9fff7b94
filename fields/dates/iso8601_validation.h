#pragma once

// The date check for a single date value: is the text an EDTF expression of
// level 0, 1 or 2 (with the ISO 8601 times that EDTF admits), and if so in what
// normalized form. Only the message and level of the last call are kept.
//
// Impossible dates are never valid: 29 February only in leap years, no day past
// its month's end, no unspecified-digit month or day that no calendar date fits,
// no empty exponent in a long year, no zone sign without an offset.

#include <string>

class ISO8601ValidationClass {
public:
    // Validates `inSfd` (the date text of subfield `sfc` of field `tag`; both serve
    // only the message). On success `inSfd` becomes the normalized text; on failure
    // it is left as it was and ReturnMessages() says why.
    bool ValidateMARC_OneSubfield(const std::string& tag, const std::string& sfc, std::string& inSfd);
    // The message of the last ValidateMARC_OneSubfield; empty after a success.
    const std::string& ReturnMessages() const { return returnMessages_; }
    // A time of day ('10:00:00', '24:00:00') with an optional zone ('Z', '+05:30').
    bool ISO8601_Time(const std::string& sfd) const;
    // The level (0, 1, 2) the last validation accepted; -1 when none did.
    int ISO8601Level() const { return level_; }

    // The grammar's named steps, open for the arrival check and for tests.
    // Bare and requalified forms of a value's qualifiers ("?", "~", "%").
    static void SplitQualifiers(const std::string& value, std::string& bare, std::string& requalified);
    // A year, a year-month or a calendar date; at level 0 a compact date (eight
    // digits) is rewritten into `value`.
    static bool ValidateSimpleDate(std::string& value, int level);
    static bool ValidateDateTime(const std::string& value);
    static bool ValidateTimeOfDay(const std::string& value);
    static bool ValidateTimeZone(const std::string& value);
    static bool ValidateQualifiedYear(std::string& value, int level);
    static bool ValidateUnspecifiedMonthDay(const std::string& value, int level);
    static bool ValidateInterval(std::string& value, int level);
    static bool ValidateQualifiedDate(const std::string& value);
    static bool ValidateUnspecifiedDigits(const std::string& value);
    static bool ValidateOneOfSet(const std::string& value);
    static bool ValidateAllOfSet(const std::string& value);
    static bool ValidateSetMembers(const std::string& body);
    static bool ValidateSetRange(const std::string& member);
    static bool ValidateLongYear(const std::string& value);
    static bool ValidateSeasonForm(const std::string& value);
    // The grammar: the level (0, 1, 2) that accepts `value`, -1 for none; `value`
    // becomes the form that level hands back.
    static int ValidateEdtf(std::string& value);
    // One level of the grammar; `value` is rewritten only when it accepts.
    static bool ValidateLevel(std::string& value, int level);

private:
    std::string returnMessages_;
    int level_ = -1;
};

// The program's shared instance, created on first use.
ISO8601ValidationClass& SharedISO8601Validation();
