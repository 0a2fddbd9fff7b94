/*
 * Runs Add370373FromConference over small records built from a table of cases, and checks both its
 * return value and the 370 and 373 fields left behind. Detail takes the place of the name lookup,
 * so its answer depends on the heading text alone. Each case builds a new record, so none sees
 * another's fields.
 */
#include "validation/verification/conference_373.h"

#include <gtest/gtest.h>

#include "record/model/record_view.h"
#include "record/model/utf8_marc_record.h"
#include "record_lines.h"
#include "validation_test_support.h"

namespace {

using validation_test::D;

// Bodies the verifier "found": any heading whose comparison form names QUILLON SOCIETY
// or RAVENS GUILD.
std::string Detail(const std::string& heading, Utf8MarcRecordClass&) {
  if (heading.find("QUILLON SOCIETY") != std::string::npos || heading.find("RAVENS GUILD") != std::string::npos)
    return "'x' found in naf record n 99001 AS CORPORATE NAME";
  // "RAVENSHOLM" ends here, as it holds "RAVENS" but not "RAVENS GUILD": found, yet not as a
  // corporate name.
  return heading.empty() ? "" : "'x' found in naf record n 99002 as geographic name";
}

TEST(ConferenceGroups, MovedTo373) {
  struct Case {
    std::string heading;  // the 111 text
    std::vector<std::string> fields370;
    bool changed;
    std::vector<std::string> after;  // the 370 and 373 fields afterwards
  };
  // Each moved $e becomes the $a of its own 373, with the $2 and $0 repeated, so two $e give two
  // 373s. The 370 stays only where another subfield, such as $c, is left.
  const Case cases[] = {
      {"$aQuillon Symposium$d(2020 :$cRavensholm)", {"$eQuillon Society$2naf"}, true, {"373    $aQuillon Society$2naf"}},
      {"$aQuillon Symposium$cRavensholm",
       {"$cEngland$eQuillon Society$2naf"},
       true,
       {"370    $cEngland$2naf", "373    $aQuillon Society$2naf"}},
      {"$aQuillon Symposium$cRavensholm",
       {"$eQuillon Society$eRavens Guild$2naf$0http://x/1"},
       true,
       {"373    $aQuillon Society$2naf$0http://x/1", "373    $aRavens Guild$2naf$0http://x/1"}},
      // No $2: not examined.
      {"$aQuillon Symposium$cRavensholm", {"$eQuillon Society"}, false, {"370    $eQuillon Society"}},
      // Not found as a corporate name: stays.
      {"$aQuillon Symposium$cRavensholm", {"$eRavensholm$2naf"}, false, {"370    $eRavensholm$2naf"}},
      // The 11X has no $c: not a record this concerns.
      {"$aQuillon Symposium", {"$eQuillon Society$2naf"}, false, {"370    $eQuillon Society$2naf"}},
      {"", {"$eQuillon Society$2naf"}, false, {"370    $eQuillon Society$2naf"}},
  };
  for (const Case& c : cases) {
    Utf8MarcRecordClass record;
    record.NewRecord("z", "n");
    // An empty heading means a record with no 111 at all.
    if (!c.heading.empty()) record.FldAdd("111", "2 ", D(c.heading));
    for (const std::string& f : c.fields370) record.FldAdd("370", "  ", D(f));
    EXPECT_EQ(WebVerificationAssistant1::Add370373FromConference(record, Detail), c.changed) << c.heading;
    std::vector<std::string> after;
    // A prefix test: the 111 is left out of the comparison.
    for (const std::string& line : DataFieldLines(record))
      if (line.rfind("37", 0) == 0) after.push_back(line);
    EXPECT_EQ(after, c.after) << c.heading;
  }
}

}  // namespace
