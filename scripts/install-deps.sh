#!/usr/bin/env bash
# Installs the Debian packages the game needs to build, run and test, if any is missing.
set -euo pipefail

packages=(
  build-essential cmake pkg-config        # compiler and build
  libsdl2-dev libsdl2-image-dev           # window, drawing, sound device, pictures in tests
  libpng-dev                              # reading PNG pictures
  libcurl4-openssl-dev                    # sending scores to the score server
  xdg-utils                               # opening web pages and the mail program
  libcairo2-dev libfreetype-dev libjpeg-dev  # drawing the game's pictures at build time
  fonts-bebas-neue fonts-league-spartan fonts-jetbrains-mono fonts-dejavu-core  # lettering
  libgtest-dev libbenchmark-dev           # tests and the frame-cost benchmark
)

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
    missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update
  apt-get install -y --no-install-recommends "${missing[@]}"
fi
