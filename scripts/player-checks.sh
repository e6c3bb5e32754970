# shellcheck shell=bash
# Sourced by play.sh and test.sh, which build and run the game as the player who starts them;
# install-deps.sh asks sudo for the missing packages alone.

# require_player SCRIPT FOLDER...: ends the calling script, with a line that says why, when an
# ordinary user started it through sudo, or when a build FOLDER cannot be written (as after a
# build as root).
require_player() {
  local script="$1"
  shift
  if [ "$(id -u)" -eq 0 ] && [ -n "${SUDO_USER:-}" ] && [ "$SUDO_USER" != root ]; then
    echo "Run $script as yourself, without sudo: it asks sudo only to install missing packages." >&2
    exit 1
  fi
  local folder
  for folder in "$@"; do
    if [ -e "$folder" ] && [ ! -w "$folder" ]; then
      echo "$folder belongs to $(stat -c %U "$folder"), not to you: remove it (sudo rm -rf $folder) and run $script again." >&2
      exit 1
    fi
  done
}
