#!/usr/bin/env bash
# The layer check on a small made-up tree: it must name exactly the includes that go upward.
set -euo pipefail
check="$(cd "$(dirname "$0")" && pwd)/check-layers.sh"
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT

mkdir -p "$tree"/src/{shell,scene,menus,display,engine,platform}
cat >"$tree/README.md" <<'TEXT'
shell → scene → menus → display → engine → platform

Open to every game folder: `scene/ScreenState.h`,
`scene/FrameClock.h`.
TEXT
printf '#include "menus/Menu.h"\n#include "engine/Api.h"\n' >"$tree/src/scene/Run.cpp"
printf '#include "scene/ScreenState.h"\n#include "scene/Run.h"\n' >"$tree/src/menus/Menu.cpp"
printf '#include "scene/FrameClock.h"\n#include "display/Sprite.h"\n' >"$tree/src/scene/ScreenState.h"
printf '#include "menus/Menu.h"\n' >"$tree/src/scene/FrameClock.h"
printf '#include "scene/ScreenState.h"\n#include "platform/Clock.h"\n' >"$tree/src/engine/Api.cpp"
printf '#include "engine/Api.h"\n' >"$tree/src/platform/Clock.cpp"

expected='src/engine/Api.cpp:1: engine may not include scene/ScreenState.h
src/menus/Menu.cpp:2: menus may not include scene/Run.h
src/platform/Clock.cpp:1: platform may not include engine/Api.h
src/scene/FrameClock.h:1: leaf header includes menus/Menu.h'

if found=$(bash "$check" "$tree"); then
  echo "the check passed a tree with upward includes" >&2
  exit 1
fi
if [ "$found" != "$expected" ]; then
  printf 'expected:\n%s\nfound:\n%s\n' "$expected" "$found" >&2
  exit 1
fi
echo "the check names exactly the upward includes"
