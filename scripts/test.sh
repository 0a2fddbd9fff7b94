#!/usr/bin/env bash
# Installs what is missing, builds everything with AddressSanitizer and
# UndefinedBehaviorSanitizer, runs every test through CTest, then runs each fuzz
# target for a bounded time. Debug information is line tables only (-g1): the sanitizers'
# reports keep their file and line, and the builds take about a quarter less time. Each
# library compiles in one to three units, each test program as one, the test programs and
# the fuzz targets share precompiled headers, and so do the libraries and the drivers
# compiled with their flags (the standard headers; DARO_UNITY), and lld links. Each step prints its start time and the disk space left; where the minutes go:
# tests/README.md.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen
# Where a compiler cache is installed, it may serve the precompiled test headers too.
export CCACHE_SLOPPINESS=${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

# Each step also prints the disk space left, which a failed link may not name.
step() {
  echo "== $1: $(date -u +%T), $(df -Pm . | awk 'NR == 2 { print $4 }') MB free"
}

step "sanitized tree configure"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DDARO_SANITIZE=ON -DDARO_UNITY=ON \
      -DDARO_LINKER=lld -DCMAKE_CXX_FLAGS_DEBUG="-Og -g1"
step "sanitized tree build"
cmake --build build-asan -j "$jobs"
step "sanitized tree tests"
# Two tests a core: a fifth of a one-a-core run leaves the cores idle, its tests waiting on
# servers that stall, time-outs and the windows' timers. The fuzz runs below are bound by
# the processor and keep one a core.
ctest --test-dir build-asan --output-on-failure -j "$((jobs * 2))"

if ls tests/fuzz/fuzz_*.cpp >/dev/null 2>&1; then
  # The two trees take about 3 and 2.5 GB. On a disk with less than 8 GB free the
  # sanitized tree, whose tests have passed, is removed before the fuzz tree is built:
  # a link that finds the disk full dies of a bus error, naming nothing.
  free_kb=$(df -Pk . | awk 'NR == 2 { print $4 }')
  if [ "${free_kb:-0}" -lt $((8 * 1024 * 1024)) ]; then
    echo "Less than 8 GB free ($((free_kb / 1024)) MB): build-asan is removed before the fuzz tree is built."
    rm -rf build-asan
  fi
  step "fuzz tree configure and build"
  cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=Debug -DDARO_FUZZ=ON -DDARO_UNITY=ON \
        -DDARO_LINKER=lld -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1"
  cmake --build build-fuzz -j "$jobs" --target fuzz_all
  step "fuzz runs"
  ctest --test-dir build-fuzz --output-on-failure -j "$jobs"
fi
step "done"
