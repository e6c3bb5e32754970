#!/usr/bin/env bash
# The layer check on small made-up trees: it must name exactly the includes that go upward and
# the loops between folders, and pass a tree that keeps the order.
set -euo pipefail
check="$(cd "$(dirname "$0")" && pwd)/check-layers.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# make_tree NAME FILE=INCLUDES...: a tree whose README holds the order below (and the exception
# an older README had, which the check must not honour); INCLUDES separated by commas.
make_tree() {
  local tree="$work/$1"
  shift
  mkdir -p "$tree"/src/{shell,scene,menus,records,gameplay,objects,display,engine,platform}
  cat >"$tree/README.md" <<'TEXT'
shell → scene → menus → records → gameplay → objects → display → engine → platform

Open to every game folder: `scene/ScreenState.h`, `records/StoredFiles.h`.
TEXT
  local entry
  for entry in "$@"; do
    local file=${entry%%=*} includes=${entry#*=}
    printf '#include "%s"\n' ${includes//,/ } >"$tree/src/$file"
  done
  echo "$tree"
}

failures=0
# expect_check NAME EXPECTED TREE: the check fails on TREE naming exactly EXPECTED, or passes
# when EXPECTED is empty.
expect_check() {
  local name=$1 expected=$2 tree=$3 found
  if found=$(bash "$check" "$tree"); then
    if [ -n "$expected" ]; then
      printf '%s: the check passed the tree; expected:\n%s\n' "$name" "$expected" >&2
      failures=1
    fi
    return
  fi
  if [ -z "$expected" ] || [ "$found" != "$expected" ]; then
    printf '%s: expected:\n%s\nfound:\n%s\n' "$name" "${expected:-(a pass)}" "$found" >&2
    failures=1
  fi
}

expect_check "downward only" "" "$(make_tree downward \
  scene/Run.cpp=menus/Menu.h,engine/Api.h \
  menus/Menu.cpp=display/Sprite.h,records/Table.h \
  engine/Api.cpp=platform/Clock.h)"

expect_check "upward includes" \
  'src/display/Sprite.cpp:1: display may not include menus/Menu.h
src/platform/Clock.cpp:2: platform may not include engine/Api.h' \
  "$(make_tree upward \
    menus/Menu.cpp=engine/Api.h \
    display/Sprite.cpp=menus/Menu.h \
    platform/Clock.cpp=platform/Clock.h,engine/Api.h)"

# A loop through a header of shared state high in the order, as the old exception allowed.
expect_check "a loop between folders" \
  'src/objects/Bita.cpp:1: objects may not include records/StoredFiles.h
loop between folders: gameplay → objects → records → gameplay
  src/gameplay/Game.cpp:1 includes objects/Bita.h
  src/objects/Bita.cpp:1 includes records/StoredFiles.h
  src/records/Table.cpp:1 includes gameplay/Game.h' \
  "$(make_tree loop \
    objects/Bita.cpp=records/StoredFiles.h \
    records/Table.cpp=gameplay/Game.h \
    gameplay/Game.cpp=objects/Bita.h)"

if ((failures)); then
  exit 1
fi
echo "the check names exactly the upward includes and the loops between folders"
