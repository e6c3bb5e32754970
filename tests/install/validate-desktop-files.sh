#!/usr/bin/env bash
# The desktop entry and the AppStream metainfo pass their validators without a word.
# Usage: validate-desktop-files.sh DESKTOP_FILE METAINFO_FILE
set -uo pipefail
# The publisher's domain ends in .example, which is reserved and so missing from appstream's
# list of top-level domains; it would say the id may not be reverse-DNS.
checks=("desktop-file-validate $1"
  "appstreamcli validate --no-net --strict --override=cid-maybe-not-rdns=pedantic $2")
status=0
for check in "${checks[@]}"; do
  tool=${check%% *}
  command -v "$tool" >/dev/null ||
    { echo "$tool is missing (scripts/install-deps.sh installs it)"; exit 1; }
  said=$($check 2>&1)
  code=$?
  # appstreamcli ends a clean run with one line of praise; anything else is a finding.
  said=$(grep -v -e '^✔ Validation was successful' -e '^$' <<<"$said")
  if [ "$code" -ne 0 ] || [ -n "$said" ]; then
    echo "$check:"
    echo "$said"
    status=1
  fi
done
exit $status
