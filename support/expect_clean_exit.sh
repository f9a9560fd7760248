# Sourced by the tests that close a program's window as a window manager would.
#
#     expect_clean_exit PID LOG
#
# Gives the program a few seconds to leave by itself and fails unless it has left with status 0,
# showing its log if it left with another.
expect_clean_exit() {
    local pid=$1 log=$2 status _
    for _ in $(seq 200); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.05
    done
    if kill -0 "$pid" 2>/dev/null; then
        echo "the program was still running after its window was closed" >&2
        return 1
    fi
    wait "$pid"
    status=$?
    if [ "$status" -ne 0 ]; then
        echo "the program ended with status $status" >&2
        cat "$log" >&2
        return 1
    fi
    echo "window closed, exit status 0"
}
