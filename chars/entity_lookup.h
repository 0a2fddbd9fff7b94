#pragma once

// The one table of named character references (entity_tables.cpp), looked up.

#include <string_view>

#include "chars/entity_tables.h"

// The row of the name (case matters: "ETH" and "eth" are two rows), or nullptr.
const EntityRow* FindEntityRow(std::string_view name);

// The row whose decimal key is the code point, or nullptr (most code points have none).
const EntityRow* FindEntityRowByDecimalKey(char32_t codePoint);
