#!/usr/bin/env bash
# Builds the browser version into build/web: index.html, mergeline.js, .wasm, .data and the
# threads' worker script. The libraries come from scripts/web/build-deps.sh (built once into
# a cache folder, reused afterwards).
#   JOBS  parallel compile jobs (default: nproc)
set -euo pipefail
cd "$(dirname "$0")/../.."
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
jobs=${JOBS:-$(nproc)}
JOBS=$jobs ./scripts/web/build-deps.sh
# Configured once; CMake configures again by itself when its files change.
if [ ! -f build/web-obj/build.ninja ]; then
  mkdir -p build
  emcmake cmake -S . -B build/web-obj -G Ninja -DCMAKE_BUILD_TYPE=Release -DMERGELINE_WERROR=ON \
    >build/web-obj.configure.log 2>&1 || { tail -30 build/web-obj.configure.log; exit 1; }
fi
cmake --build build/web-obj -j "$jobs" --target mergeline
mkdir -p build/web
cp web/index.html build/web/index.html
for f in mergeline.js mergeline.wasm mergeline.data mergeline.worker.js; do
  cp "build/web-obj/$f" "build/web/$f"
done
total=0
for f in mergeline.js mergeline.wasm mergeline.data mergeline.worker.js; do
  size=$(gzip -9 -c "build/web/$f" | wc -c)
  total=$((total + size))
  printf 'web: %-22s %9d bytes, %8d gzipped\n' "$f" "$(stat -c %s "build/web/$f")" "$size"
done
echo "web: download ${total} bytes gzipped; serve it with: make web-serve"
