#!/usr/bin/env bash
# Installs the locked npm packages of the browser tests into the current folder: from npm's cache
# alone where it holds them all, from npm's registry otherwise. Where the registry cannot be
# reached (no network, or a proxy whose certificate authority is not trusted), it says why and
# exits with 77, which CTest reports as a skip, and the tests that need the packages skip with it
# (needs_packages.sh). Any other failure fails.
#
#     install_packages.sh NPM
set -uo pipefail
npm=$1
stamp=node_modules/installed.stamp
if [ "$stamp" -nt package.json ] && [ "$stamp" -nt package-lock.json ]; then
    exit 0
fi
install() { # NPM_OPTION...
    "$npm" ci --no-audit --no-fund --loglevel=error "$@" && touch "$stamp"
}
install --offline 2>/dev/null && exit 0
# One retry: a registry that does not answer twice is taken for unreachable.
if ! answer=$("$npm" ping --fetch-retries=1 2>&1); then
    rm -rf node_modules
    reason=$(sed -n 's/.*, reason: //p' <<<"$answer" | head -n 1)
    echo "npm's registry $("$npm" config get registry) cannot be reached (${reason:-$answer}), and npm's cache lacks the packages"
    exit 77
fi
install --prefer-offline
