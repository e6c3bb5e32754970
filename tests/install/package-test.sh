#!/usr/bin/env bash
# Builds the two Debian packages with cpack and checks them: lintian finds no error in either,
# and systemd-analyze verify passes the score server's unit as the package ships it.
# Usage: package-test.sh BUILD_DIR VERSION
set -uo pipefail
build=$(realpath "$1") version=$2
sandbox=$(mktemp -d)
trap 'rm -rf "$sandbox"' EXIT
fail() { echo "FAILED: $*" >&2; exit 1; }
for tool in cpack lintian systemd-analyze dpkg-deb; do
  command -v "$tool" >/dev/null || fail "$tool is missing (scripts/install-deps.sh installs it)"
done

(cd "$build" && cpack -G DEB -B "$sandbox/out") >"$sandbox/cpack.log" 2>&1 ||
  { cat "$sandbox/cpack.log"; fail "cpack"; }
status=0
for package in brellomantikor brelloscore; do
  deb="$sandbox/out/${package}_${version}_amd64.deb"
  [ -f "$deb" ] || fail "no $(basename "$deb"): $(ls "$sandbox/out")"
  lintian --tag-display-limit 0 "$deb" >"$sandbox/$package.lintian" 2>&1
  cat "$sandbox/$package.lintian"
  if grep -q '^E:' "$sandbox/$package.lintian"; then
    echo "FAILED: lintian finds errors in $package"
    status=1
  fi
done

# The unit as installed, beside this machine's targets that it is ordered against. Its manual
# page is checked by lintian, since "man" would look for it outside the root.
root="$sandbox/root"
mkdir -p "$root/lib/systemd/system"
cp /lib/systemd/system/*.target "$root/lib/systemd/system/"
dpkg-deb -x "$sandbox/out/brelloscore_${version}_amd64.deb" "$root"
unit=$(find "$root/usr" -name brelloscore.service)
[ -n "$unit" ] || fail "brelloscore ships no brelloscore.service"
if ! systemd-analyze verify --man=no --root="$root" "$unit" >"$sandbox/verify.log" 2>&1 ||
  [ -s "$sandbox/verify.log" ]; then
  cat "$sandbox/verify.log"
  echo "FAILED: systemd-analyze verify"
  status=1
fi
exit $status
