#!/usr/bin/env bash
# The layers' include rules: game/ sees only engine types (no SDL, Box2D, SQLite or curl
# header), and engine/ includes nothing above it. Prints each offending line; exit 1 if any.
set -euo pipefail
cd "$(dirname "$0")/.."

status=0
report() {  # what, then grep output
  local what=$1 hits=$2
  if [ -n "$hits" ]; then
    echo "layering: $what:" >&2
    echo "$hits" >&2
    status=1
  fi
}

include='^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]'
report "game/ includes a platform header" "$(grep -rnE --include='*.h' --include='*.cpp' \
  "${include}(SDL2?/|SDL[_.]|box2d/|sqlite3|curl/)" game || true)"
report "engine/ includes a header from above it" "$(grep -rnE --include='*.h' --include='*.cpp' \
  "${include}(game|scenes|services|app|tools|bench|tests)/" engine || true)"

[ $status -eq 0 ] && echo "layering: ok"
exit $status
