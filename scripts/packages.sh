#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the Debian packages given as arguments when any of them is missing.
# Sourced by scripts/run and scripts/test; safe to run again.

# The names must be real packages, never virtual ones (a name only provided by another package
# never shows as installed, and would have every start run apt-get).
pelor_missing_packages() {
    # One dpkg-query for all names: "ii name" for each installed package.
    local listed
    listed=$(dpkg-query -W -f='${db:Status-Abbrev}${Package}\n' "$@" 2>/dev/null || true)
    local pkg
    for pkg in "$@"; do
        grep -qxF "ii $pkg" <<<"$listed" || printf '%s\n' "$pkg"
    done
}

pelor_ensure_packages() {
    local missing
    mapfile -t missing < <(pelor_missing_packages "$@")
    [ ${#missing[@]} -eq 0 ] && return 0

    echo "Installing missing packages: ${missing[*]}"
    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        sudo=(sudo)
    fi
    "${sudo[@]}" apt-get update -q
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
    mapfile -t missing < <(pelor_missing_packages "${missing[@]}")
    if [ ${#missing[@]} -ne 0 ]; then
        echo "Still not installed after apt-get: ${missing[*]}" >&2
        return 1
    fi
}

# What building the program needs.
PELOR_BUILD_PACKAGES=(
    cmake make g++
    qt6-base-dev qt6-charts-dev libqt6opengl6-dev qt6-svg-dev qt6-qpa-plugins
    qt6-translations-l10n
    libgtest-dev libbenchmark-dev
    libboost-dev libpng-dev
    fonts-dejavu-core
)
# What the tests need beyond that: a virtual X server and an X client library for the
# end-to-end start-up test; a window manager and xwininfo to measure the windows' frames;
# poppler-utils and unzip to read the lab report's PDF and ODT back; desktop-file-utils to check
# the menu entry.
PELOR_TEST_PACKAGES=(xvfb xauth xdotool x11-utils openbox libx11-dev poppler-utils unzip
    desktop-file-utils)
