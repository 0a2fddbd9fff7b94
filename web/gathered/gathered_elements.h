#pragma once

// The gathered web elements: what a Web-tab digester found about an entity, as labelled
// texts ("birth date", "variant", "ISBN" ...) in one dictionary for the whole program.
// Labels compare exactly and keep their insertion order, which is the order of the
// 670 $b text built from them.

#include <functional>
#include <string>
#include <utility>
#include <vector>

class GatheredWebElements {
 public:
  // Adds the text under the label by the value rule: a label added again gets the new
  // text after `separator`; an empty text or "-" is ignored.
  void Add(const std::string& label, const std::string& text, const std::string& separator);
  bool Has(const std::string& label) const;
  std::string Value(const std::string& label) const;  // "" for an absent label
  const std::vector<std::pair<std::string, std::string>>& Items() const { return items_; }
  bool Empty() const { return items_.empty(); }
  void Clear() { items_.clear(); }

 private:
  std::vector<std::pair<std::string, std::string>> items_;
};

GatheredWebElements& GatheredElements();

// The label pairs ("label: value") joined by "; ", grouped by the option
// `Wikidata670Order`: 0 (or any value outside 0-3) dictionary order; 1 labels that begin
// with "alias" first; 2 labels that begin with "description" first; 3 labels that begin
// with neither first. Beginnings compare without case; each group keeps the dictionary
// order.
std::string GatheredElements670b(int wikidata670Order);

// The validator's conversion of a decimal coordinate into degrees, minutes and seconds
// for one 034 subfield; it answers false when it cannot convert. The validator installs
// it; an empty function removes it.
using DecimalCoordinateConverter =
    std::function<bool(const std::string& text, const std::string& subfieldCode, std::string& converted)>;
void SetDecimalCoordinateConverter(DecimalCoordinateConverter converter);
// The installed conversion of a decimal coordinate ("d" longitude, "f" latitude)
// whatever the options say; the text unchanged when there is none or it fails.
std::string ConvertDecimalCoordinate(const std::string& text, const std::string& subfieldCode);

namespace HandleWebResource1 {

// Adds one element: after "; " to a "variant" when `SeparateVariantsWithSemicolons` is
// on, after ", " otherwise.
void AddGatheredElement(const std::string& label, const std::string& text);
// The text for a 034 $d, $e, $f or $g from a coordinate read on a page: "453015N"
// gives "N0453015", "0753015W" gives "W0753015"; other texts ending in a hemisphere
// letter stay; a decimal coordinate goes through the validator's conversion when its
// option `ConvertDecimalCoordinates` is on.
std::string CoordinateFor034(const std::string& text, const std::string& subfieldCode);

}  // namespace HandleWebResource1
