#!/usr/bin/env bash
# Installs the build into STAGE (as DESTDIR, prefix /usr, as the packages do) and checks that
# every file a desktop and a service manager look for is where they look.
# Usage: install-into-scratch.sh BUILD_DIR STAGE APP_ID
set -uo pipefail
build=$1 stage=$2 id=$3
rm -rf "$stage"
DESTDIR="$stage" cmake --install "$build" --prefix /usr >"$stage.log" 2>&1 ||
  { cat "$stage.log"; echo "FAILED: cmake --install"; exit 1; }
expected=(
  usr/bin/brellomantikor usr/bin/brelloscore usr/bin/brellocheck
  usr/share/brellomantikor/data/Levels.dat usr/share/brellomantikor/play.url
  "usr/share/applications/$id.desktop" "usr/share/metainfo/$id.metainfo.xml"
  usr/share/man/man6/brellomantikor.6.gz usr/share/man/man8/brelloscore.8.gz
  usr/share/man/man8/brellocheck.8.gz
  usr/lib/systemd/system/brelloscore.service etc/brelloscore.conf
)
for size in 16 24 32 48 64 128 256 512; do
  expected+=("usr/share/icons/hicolor/${size}x$size/apps/$id.png")
done
status=0
for file in "${expected[@]}"; do
  [ -s "$stage/$file" ] || { echo "missing from the install: /$file"; status=1; }
done
for file in settings.dat records.dat boss.dat; do
  [ ! -e "$stage/usr/share/brellomantikor/data/$file" ] ||
    { echo "a player's file was installed: $file"; status=1; }
done
exit $status
