#!/usr/bin/env bash
# Builds everything and runs all tests: the Linux build's, then the Windows
# build's under Wine (tools/test-windows.sh). With --sanitize, builds into
# build-sanitize/ with AddressSanitizer and UndefinedBehaviorSanitizer. With
# --sanitize-threads, builds into build-tsan/ with ThreadSanitizer and runs
# the same tests but for the window's (Qt itself is not instrumented). Every
# test has a time limit, so that a deadlock fails instead of hanging.
set -euo pipefail
cd "$(dirname "$0")/.."
# fish and groff let the tests load the fish completion and check the manual
# page's roff, which they would otherwise skip.
tools/setup.sh fish groff-base
case ${1:-} in
  --sanitize)
    export BUILD_DIR=build-sanitize
    tools/build.sh -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVORLANE_SANITIZE=ON
    ;;
  --sanitize-threads)
    export BUILD_DIR=build-tsan
    tools/build.sh -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVORLANE_SANITIZE_THREADS=ON -DVORLANE_DESKTOP=OFF
    ;;
  *)
    export BUILD_DIR=build
    tools/build.sh
    ;;
esac
ctest --test-dir "$BUILD_DIR" --output-on-failure --timeout 600 -j"$(nproc)"
if [[ -z ${1:-} ]]; then
  BUILD_DIR=build-windows tools/test-windows.sh
fi
