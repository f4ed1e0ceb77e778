#!/usr/bin/env bash
# Installs what is missing, checks the format and the source tree's rules (SDL and OpenGL only
# in platform/, no upward includes; scripts/check-boundaries.sh), builds everything and runs
# every test: once in a normal build with Clang and once with GCC under AddressSanitizer and
# UndefinedBehaviorSanitizer, warnings as errors in both.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

echo "== format"
files=$(git ls-files '*.cpp' '*.h' 2>/dev/null || find . -name '*.cpp' -o -name '*.h')
clang-format --dry-run --Werror $files

echo "== source tree rules"
bash scripts/check-boundaries.sh

export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
jobs=$(nproc)

echo "== normal build (Clang)"
bash scripts/build.sh build-clang -DHG_WERROR=ON -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
ctest --test-dir build-clang --output-on-failure -j "$jobs"

echo "== sanitizer build (GCC)"
bash scripts/build.sh build-asan -DHG_WERROR=ON -DHG_SANITIZE=ON -DHG_BENCHMARKS=OFF \
    -DCMAKE_C_COMPILER=gcc -DCMAKE_CXX_COMPILER=g++
# The compiler's sanitizer runtime takes a dynamic TLS block (the OpenGL driver's) that happens
# to start at a certain offset in its page for one with an old C library's header, and reads
# bounds from before it: the leak check at exit then crashes, by chance of the memory layout
# (the length of the command line is enough). intercept_tls_get_addr=0 leaves such blocks be.
ASAN_OPTIONS=detect_leaks=1:intercept_tls_get_addr=0 LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp \
UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --test-dir build-asan --output-on-failure -j "$jobs"
echo "all tests passed"
