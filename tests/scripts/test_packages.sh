#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The package check of scripts/run and scripts/test: every name it lists is a real package,
# installed here (a virtual name never shows as installed and had every start run apt-get);
# with everything present it runs no apt-get; with a package missing it installs just that one.
set -euo pipefail
root=$1
source "$root/scripts/packages.sh"

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

missing=$(pelor_missing_packages "${PELOR_BUILD_PACKAGES[@]}" "${PELOR_TEST_PACKAGES[@]}")
[ -z "$missing" ] || fail "listed but not installed (virtual or misspelt?): $missing"

# Stand-ins for dpkg-query, apt-get and sudo: the packages named in $STUB_MISSING are absent
# until the fake apt-get installs them; apt-get logs its calls.
stubs=$(mktemp -d)
trap 'rm -rf "$stubs"' EXIT
cat >"$stubs/dpkg-query" <<'STUB'
#!/usr/bin/env bash
shift 2 # -W -f=...
for pkg in "$@"; do
    if grep -qxF "$pkg" "$STUB_MISSING" 2>/dev/null; then
        echo "dpkg-query: no packages found matching $pkg" >&2
    else
        echo "ii $pkg"
    fi
done
STUB
cat >"$stubs/apt-get" <<'STUB'
#!/usr/bin/env bash
echo "apt-get $*" >>"$STUB_LOG"
if [ "$1" = install ]; then
    for pkg in "$@"; do sed -i "/^$pkg\$/d" "$STUB_MISSING"; done
fi
STUB
printf '#!/usr/bin/env bash\n"$@"\n' >"$stubs/sudo"
chmod +x "$stubs"/*
export STUB_MISSING="$stubs/missing" STUB_LOG="$stubs/log"

: >"$STUB_MISSING"
PATH="$stubs:$PATH" pelor_ensure_packages cmake g++ qt6-svg-dev >/dev/null
[ ! -s "$STUB_LOG" ] || fail "apt-get ran with everything present: $(cat "$STUB_LOG")"

echo qt6-svg-dev >"$STUB_MISSING"
: >"$STUB_LOG"
PATH="$stubs:$PATH" pelor_ensure_packages cmake g++ qt6-svg-dev >/dev/null
grep -q '^apt-get update' "$STUB_LOG" || fail "no apt-get update before the install"
grep -qE '^apt-get install .* qt6-svg-dev$' "$STUB_LOG" || fail "qt6-svg-dev not installed"
grep -qE 'install .*(cmake|g\+\+)' "$STUB_LOG" && fail "installed packages that were present"

# A name that apt-get cannot install is reported, not taken for done.
echo no-such-package >"$STUB_MISSING"
printf '#!/usr/bin/env bash\necho "apt-get $*" >>"$STUB_LOG"\n' >"$stubs/apt-get"
if PATH="$stubs:$PATH" pelor_ensure_packages no-such-package >/dev/null 2>&1; then
    fail "a package still missing after apt-get passed as installed"
fi

[ "$failures" -eq 0 ] && echo "package check: all passed"
exit "$failures"
