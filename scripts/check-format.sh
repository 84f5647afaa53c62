#!/usr/bin/env bash
# Checks that every C++ source and header under src/, sim/, tests/ and bench/
# is laid out as the repository's .clang-format wants. Lists the files that
# are not and exits non-zero; reformat them with
#   clang-format -i <file>...
# The tree is formatted with Debian 12's clang-format (version 14); another
# version may lay out a few constructs differently.
set -euo pipefail
cd "$(dirname "$0")/.."

CLANG_FORMAT=${CLANG_FORMAT:-clang-format}
if ! command -v "$CLANG_FORMAT" >/dev/null; then
  echo "check-format: $CLANG_FORMAT not found (scripts/deps.sh installs it)" >&2
  exit 2
fi

status=0
report=$(find src sim tests bench -type f \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z |
  xargs -0 -r "$CLANG_FORMAT" --dry-run --Werror 2>&1) || status=$?
[ "$status" -eq 0 ] && exit 0

# Each violation is reported as "file:line:column: error: ... [-Wclang-format-violations]".
unformatted=$(grep -- '-Wclang-format-violations' <<<"$report" | sed 's/:[0-9]*:[0-9]*: .*//' | sort -u || true)
if [ -z "$unformatted" ]; then
  # clang-format failed for another reason: show what it said.
  echo "$report" >&2
  exit 2
fi
echo "Not formatted with clang-format:" >&2
sed 's/^/  /' <<<"$unformatted" >&2
exit 1
