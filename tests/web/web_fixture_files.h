#pragma once

// The web answers kept in tests/fixtures/web/.

#include <fstream>
#include <sstream>
#include <string>

inline std::string ReadWebFixture(const std::string& name) {
  std::ifstream in(std::string(DARO_FIXTURES_DIR) + "/web/" + name, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}
