# Sourced by the scripts that run a program under Wine.
#
#     retry_if_wine_did_not_start NAME COMMAND [ARGUMENT...]
#
# Runs the command, passing its errors on. Wine sometimes fails to start its server when many
# programs start at once; if the command fails with an error that names the server (Wine's own
# start-up failures do, a failing program's never do), it runs once more. Returns the status of
# the last run. NAME says who retried.
retry_if_wine_did_not_start() {
    local name=$1 errors status
    shift
    errors=$(mktemp)
    "$@" 2>"$errors"
    status=$?
    cat "$errors" >&2
    if [ "$status" -ne 0 ] && grep -q -i 'wineserver\|wine: .*server' "$errors"; then
        echo "$name: Wine did not start (status $status); retrying once" >&2
        "$@"
        status=$?
    fi
    rm -f "$errors"
    return "$status"
}
