#!/usr/bin/env bash
# Installs what is missing, builds the program (release) and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DDARO_WITH_TESTS=OFF
cmake --build build --target DaroridudAvirad
exec ./build/bin/DaroridudAvirad
