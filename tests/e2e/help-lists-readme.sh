#!/usr/bin/env bash
# "pondlet --help" lists every command and flag that README's "pondlet in a terminal"
# section lists, and that section's table lists every command --help lists. Exit
# status: 1 naming each one missing.
#   help-lists-readme.sh PONDLET_BINARY README
set -euo pipefail
help=$("$1" --help)
section=$(sed -n '/^## pondlet in a terminal/,/^## [^p]/p' "$2")
commands=$(grep -o '^| `[a-z]*' <<<"$section" | sed 's/^| `//' || true)
flags=$(grep -o -- '`--[a-z-]*' <<<"$section" | tr -d '`' | sort -u || true)
if [ -z "$commands" ] || [ -z "$flags" ]; then
  echo "README has no command table or flags under \"pondlet in a terminal\""
  exit 1
fi
missing=0
for command in $commands; do
  if ! grep -qE "^  $command( |$)" <<<"$help"; then
    echo "pondlet --help lacks the command $command"
    missing=1
  fi
done
for command in $(grep -oE '^  [a-z]+' <<<"$help" | tr -d ' '); do
  if ! grep -qx "$command" <<<"$commands"; then
    echo "README's command table lacks the command $command"
    missing=1
  fi
done
for flag in $flags; do
  if ! grep -q -- "$flag" <<<"$help"; then
    echo "pondlet --help lacks the flag $flag"
    missing=1
  fi
done
# The defaults are printed as they are, not described.
for flag in --base-url --positioning-url; do
  if ! grep -qE -- "^  $flag .*\(default: https?://" <<<"$help"; then
    echo "pondlet --help does not print the default of $flag"
    missing=1
  fi
done
exit "$missing"
