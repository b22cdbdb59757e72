#!/usr/bin/env bash
# Plays one session of korvel on the X display the caller provides (xvfb-run): New Game of
# the first module, one piece dragged from the palette onto the board with the real mouse,
# Save Game, Exit; then korvel again with the saved file on its command line, a screenshot,
# and Exit. Writes the saved game to $OUT/turn1.qxf, the screenshot to $OUT/reopened.xwd and
# each run's exit status to $OUT/status. Every step waits for what it needs and tries
# again, so that a slow machine only makes the session longer.
#   play.sh <korvel> <out folder>     (KORVEL_HOME and XDG_CONFIG_HOME set by the caller)
set -u
korvel=$1
out=$2

# Prints the id of a shown window whose name matches, waiting up to tries x 0.2 seconds.
wait_window() {
    for _ in $(seq "${2:-150}"); do
        local id
        id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1)
        if [ -n "$id" ]; then echo "$id"; return 0; fi
        sleep 0.2
    done
    return 1
}

# Without a window manager the keyboard focus goes only where it is put.
focus() {
    for _ in $(seq 50); do
        xdotool windowfocus --sync "$1" 2>/dev/null && { sleep 0.3; return 0; }
        sleep 0.2
    done
    return 1
}

# Types the keys into the window until a window of the name shows; prints its id.
keys_until() {
    local window=$1 name=$2
    shift 2
    for _ in $(seq 5); do
        focus "$window"
        xdotool key --delay 300 "$@"
        wait_window "$name" 25 && return 0
        xdotool key Escape Escape
    done
    echo "no window named '$name'" >&2
    return 1
}

# Chooses File > Exit until the program has ended; writes its exit status.
exit_program() {
    local window=$1 pid=$2 run=$3
    for _ in $(seq 5); do
        focus "$window"
        xdotool key --delay 300 alt+f x
        for _ in $(seq 50); do
            if ! kill -0 "$pid" 2>/dev/null; then
                wait "$pid"
                echo "$run $?" >> "$out/status"
                return 0
            fi
            sleep 0.2
        done
        xdotool key Escape Escape
    done
    echo "korvel did not end" >&2
    return 1
}

"$korvel" > "$out/first.log" 2>&1 &
pid=$!
main=$(wait_window '^ Zentavo$') || exit 1
keys_until "$main" '^ New Game$' alt+f n > /dev/null || exit 1
for _ in $(seq 5); do
    xdotool key Return
    wait_window 'Zentavo \[' 25 > /dev/null && break
done
sleep 1

# The palette's second token (INF) dragged step by step onto the sea of the map.
xdotool mousemove 25 191 mousedown 1
sleep 0.5
for step in $(seq 10); do
    xdotool mousemove $((25 + step * 38)) $((191 + step * 11))
    sleep 0.05
done
sleep 0.3
xdotool mouseup 1
sleep 1

save=$(keys_until "$main" '^Save' alt+f s) || exit 1
focus "$save"
xdotool key ctrl+a
xdotool type --delay 20 "$out/turn1"
xdotool key Return
for _ in $(seq 100); do [ -s "$out/turn1.qxf" ] && break; sleep 0.2; done
sleep 0.5
exit_program "$main" "$pid" first || exit 1

"$korvel" "$out/turn1.qxf" > "$out/second.log" 2>&1 &
pid=$!
main=$(wait_window 'Zentavo \[') || exit 1
sleep 3 # painted
xwd -root -silent > "$out/reopened.xwd"
exit_program "$main" "$pid" second || exit 1
