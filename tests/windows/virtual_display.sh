# SPDX-License-Identifier: MIT
# Sourced by the end-to-end scripts: a virtual X server of their own.
#
# Xvfb picks a free display number itself and writes it to a descriptor once it accepts
# connections (-displayfd). xvfb-run -a instead guesses a number from the lock files in /tmp, and
# two runs that start together (ctest -j) can pick the same one: one of them then ends up with a
# display whose server is gone, and nothing it starts on it ever shows.

# start_virtual_display WxHxDEPTH: starts the server, exports DISPLAY and sets virtual_display_pid;
# fails, with the server's own messages, when no server is up within 20 s.
start_virtual_display() {
    local dir
    dir=$(mktemp -d) || return 1
    Xvfb -displayfd 3 -screen 0 "$1" -nolisten tcp 3>"$dir/display" 2>"$dir/log" &
    virtual_display_pid=$!
    for _ in $(seq 200); do
        [ -s "$dir/display" ] && break
        kill -0 "$virtual_display_pid" 2>/dev/null || break
        sleep 0.1
    done
    if [ ! -s "$dir/display" ]; then
        echo "Xvfb did not start:" >&2
        cat "$dir/log" >&2
        kill "$virtual_display_pid" 2>/dev/null
        rm -rf "$dir"
        return 1
    fi
    DISPLAY=:$(head -n 1 "$dir/display")
    export DISPLAY
    rm -rf "$dir"
}
