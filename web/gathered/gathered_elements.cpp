#include "web/gathered/gathered_elements.h"

#include "platform/service_slots.h"
#include "record/text/text_helpers.h"
#include "settings/pellworth_state.h"

namespace {

struct GatheredModule {
  GatheredWebElements elements;
  DecimalCoordinateConverter converter;
};

GatheredModule& Module() {
  static GatheredModule module;
  return module;
}

bool BeginsNoCase(const std::string& text, const std::string& start) {
  return LowerAscii(Left(text, static_cast<long>(start.size()))) == start;
}

}  // namespace

void GatheredWebElements::Add(const std::string& label, const std::string& text, const std::string& separator) {
  if (text.empty() || text == "-") return;
  for (auto& [key, value] : items_) {
    if (key == label) {
      value += separator + text;
      return;
    }
  }
  items_.emplace_back(label, text);
}

bool GatheredWebElements::Has(const std::string& label) const {
  for (const auto& item : items_) {
    if (item.first == label) return true;
  }
  return false;
}

std::string GatheredWebElements::Value(const std::string& label) const {
  for (const auto& item : items_) {
    if (item.first == label) return item.second;
  }
  return "";
}

GatheredWebElements& GatheredElements() { return Module().elements; }

std::string GatheredElements670b(int order) {
  if (order < 0 || order > 3) order = 0;
  // Group 0 of each element comes first.
  auto group = [order](const std::string& label) {
    const bool alias = BeginsNoCase(label, "alias");
    const bool description = BeginsNoCase(label, "description");
    switch (order) {
      case 1: return alias ? 0 : 1;
      case 2: return description ? 0 : 1;
      case 3: return alias || description ? 1 : 0;
      default: return 0;
    }
  };
  std::string text;
  for (int pass = 0; pass < 2; ++pass) {
    for (const auto& [label, value] : GatheredElements().Items()) {
      if (group(label) != pass) continue;
      if (!text.empty()) text += "; ";
      text += label + ": " + value;
    }
  }
  return text;
}

void SetDecimalCoordinateConverter(DecimalCoordinateConverter converter) {
  NoteServiceSlot("SetDecimalCoordinateConverter", static_cast<bool>(converter));
  Module().converter = std::move(converter);
}

std::string ConvertDecimalCoordinate(const std::string& text, const std::string& subfieldCode) {
  std::string converted;
  if (Module().converter && Module().converter(text, subfieldCode, converted)) return converted;
  return text;
}

namespace HandleWebResource1 {

void AddGatheredElement(const std::string& label, const std::string& text) {
  const bool semicolons = label == "variant" && PellworthState().SeparateVariantsWithSemicolons;
  GatheredElements().Add(label, text, semicolons ? "; " : ", ");
}

std::string CoordinateFor034(const std::string& text, const std::string& subfieldCode) {
  const std::string trimmed = TrimBlanks(text);
  if (trimmed.empty()) return trimmed;
  const char letter = trimmed.back();
  if (letter == 'N' || letter == 'E' || letter == 'W' || letter == 'S') {
    if (trimmed.size() == 7) return std::string(1, letter) + "0" + Left(trimmed, 6);
    if (trimmed.size() == 8) return std::string(1, letter) + TrimBlanks(Left(trimmed, 7));
    return trimmed;
  }
  std::string converted;
  if (PellworthState().Validator.ConvertDecimalCoordinates && Module().converter &&
      Module().converter(trimmed, subfieldCode, converted))
    return converted;
  return trimmed;
}

}  // namespace HandleWebResource1
