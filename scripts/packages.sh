#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the Debian packages given as arguments when any of them is missing.
# Sourced by scripts/run and scripts/test; safe to run again.

pelor_ensure_packages() {
    local missing=()
    local pkg
    for pkg in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$pkg")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0

    echo "Installing missing packages: ${missing[*]}"
    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        sudo=(sudo)
    fi
    "${sudo[@]}" apt-get update -q
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
}

# What building the program needs.
PELOR_BUILD_PACKAGES=(
    cmake make g++
    qt6-base-dev qt6-charts-dev libqt6opengl6-dev libqt6svg6-dev qt6-qpa-plugins
    libgtest-dev libbenchmark-dev
    libboost-dev
    fonts-dejavu-core
)
# What the tests need beyond that: a virtual X server and an X client library for the
# end-to-end start-up test.
PELOR_TEST_PACKAGES=(xvfb xauth xdotool libx11-dev)
