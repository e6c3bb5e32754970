#!/usr/bin/env bash
# Installs the Debian packages the game needs to build, run and test, if any is missing. As root
# it runs apt-get itself; as anyone else it asks sudo to, for the missing packages only.
set -euo pipefail

packages=(
  build-essential cmake pkg-config        # compiler and build
  libsdl2-dev libsdl2-image-dev           # window, drawing, sound device, pictures in tests
  libpng-dev                              # reading PNG pictures
  libcurl4-openssl-dev                    # sending scores to the score server
  libmicrohttpd-dev libsqlite3-dev        # the score server (HTTP and its database)
  libpq-dev                               # the score server on PostgreSQL
  libssl-dev                              # signing p (score server), level file hashes (game)
  libseccomp-dev                          # the score server: no network or processes for its checker
  zlib1g-dev                              # packing the game's recordings
  postgresql-15                           # the score server's tests: a PostgreSQL of their own
  iproute2                                # the score server's tests: its listen backlog (ss)
  wrk                                     # the score server's load driver and its short test run
  sqlite3                                 # the load and fault runs: counting the stored scores
  xdg-utils                               # opening web pages and the mail program
  libcairo2-dev libfreetype-dev libjpeg-dev  # drawing the game's pictures at build time
  fonts-bebas-neue fonts-league-spartan fonts-jetbrains-mono fonts-dejavu-core  # lettering
  libgtest-dev                            # tests
  xvfb openbox                            # the window test: a screen of its own and a window manager
  xdotool wmctrl                          # the window test: keys, finding the window, closing it
  x11-utils                               # the window test: window sizes and states (xwininfo, xprop)
  imagemagick                             # the window test: pictures of the window, compared
  desktop-file-utils appstream            # checking the desktop entry and the metainfo
  lintian systemd                         # checking the Debian packages and the service unit
)

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
    missing+=("$package")
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

as_root=()
if [ "$(id -u)" -eq 0 ]; then
  echo "Installing the missing packages: ${missing[*]}"
elif command -v sudo >/dev/null; then
  echo "Installing the missing packages with sudo (it may ask for your password): ${missing[*]}"
  as_root=(sudo)
else
  echo "These packages are missing: ${missing[*]}" >&2
  echo "Install them as root (apt-get install ${missing[*]}), then run this again." >&2
  exit 1
fi
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
  apt-get install -y --no-install-recommends "${missing[@]}"
