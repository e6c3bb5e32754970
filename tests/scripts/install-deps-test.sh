#!/usr/bin/env bash
# scripts/install-deps.sh and the player checks of play.sh and test.sh, run against stand-ins for
# id, dpkg-query, sudo and apt-get: who installs which packages, and what the player is told.
# Usage: install-deps-test.sh SCRIPTS_FOLDER
set -uo pipefail
scripts="$(cd "$1" && pwd)"
sandbox="$(mktemp -d)"
trap 'rm -rf "$sandbox"' EXIT
mkdir "$sandbox/bin" "$sandbox/sudo"
ln -s "$(command -v grep)" "$(command -v env)" "$sandbox/bin/"

# The user id is $AS_UID; the packages named in $MISSING are not installed.
cat > "$sandbox/bin/id" <<'STANDIN'
#!/bin/sh
echo "$AS_UID"
STANDIN
cat > "$sandbox/bin/dpkg-query" <<'STANDIN'
#!/bin/sh
for package; do :; done
case " $MISSING " in *" $package "*) exit 1 ;; esac
printf 'install ok installed'
STANDIN
cat > "$sandbox/bin/apt-get" <<'STANDIN'
#!/bin/sh
echo "apt-get $* (DEBIAN_FRONTEND=$DEBIAN_FRONTEND)"
STANDIN
cat > "$sandbox/sudo/sudo" <<'STANDIN'
#!/bin/sh
echo "sudo $*"
exec "$@"
STANDIN
chmod +x "$sandbox"/bin/* "$sandbox/sudo/sudo"

failures=0
# check NAME EXPECTED_STATUS EXPECTED_OUTPUT COMMAND...: the command's status and its output and
# errors, in the order written.
check() {
  local name="$1" status="$2" expected="$3"
  shift 3
  local output actual
  output="$("$@" 2>&1)"
  actual=$?
  if [ "$actual" != "$status" ] || [ "$output" != "$expected" ]; then
    echo "FAILED: $name"
    echo "  status $actual, expected $status"
    diff <(echo "$expected") <(echo "$output") | sed 's/^/  /'
    failures=$((failures + 1))
  fi
}

install_deps() {
  env -i PATH="$1" AS_UID="$2" MISSING="$3" "$BASH" "$scripts/install-deps.sh"
}
no_sudo="$sandbox/bin"
with_sudo="$sandbox/bin:$sandbox/sudo"

check "root, nothing missing: nothing to do" 0 "" install_deps "$no_sudo" 0 ""

check "root without sudo: apt-get itself, for the missing packages only" 0 \
"Installing the missing packages: cmake libgtest-dev
apt-get update (DEBIAN_FRONTEND=noninteractive)
apt-get install -y --no-install-recommends cmake libgtest-dev (DEBIAN_FRONTEND=noninteractive)" \
  install_deps "$no_sudo" 0 "cmake libgtest-dev"

check "player, nothing missing: no sudo" 0 "" install_deps "$with_sudo" 1000 ""

check "player: says so, then sudo apt-get for the missing packages only" 0 \
"Installing the missing packages with sudo (it may ask for your password): libgtest-dev
sudo env DEBIAN_FRONTEND=noninteractive apt-get update
apt-get update (DEBIAN_FRONTEND=noninteractive)
sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends libgtest-dev
apt-get install -y --no-install-recommends libgtest-dev (DEBIAN_FRONTEND=noninteractive)" \
  install_deps "$with_sudo" 1000 "libgtest-dev"

check "player without sudo: told what to install, nothing run" 1 \
"These packages are missing: libgtest-dev
Install them as root (apt-get install libgtest-dev), then run this again." \
  install_deps "$no_sudo" 1000 "libgtest-dev"

require_player() {
  env -i PATH="$no_sudo" AS_UID="$1" SUDO_USER="$2" \
    "$BASH" -c 'source "$0/player-checks.sh" && require_player scripts/play.sh "$1"' \
    "$scripts" "$sandbox/none"
}
check "started through sudo: refused" 1 \
  "Run scripts/play.sh as yourself, without sudo: it asks sudo only to install missing packages." \
  require_player 0 alice
check "root itself: goes on" 0 "" require_player 0 ""

exit $((failures > 0))
