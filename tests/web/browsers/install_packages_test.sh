#!/usr/bin/env bash
# Where npm's registry cannot be reached, install_packages.sh skips (77) and says why, with npm's
# cache empty, and leaves no packages behind; a test that needs them then skips too.
#
#     install_packages_test.sh NPM WORK_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
npm=$1
work=$2
rm -rf "$work"
mkdir -p "$work"
# A certificate authority that signed no registry's certificate, as a proxy's is to npm.
openssl req -x509 -newkey rsa:2048 -nodes -subj /CN=untrusted -days 1 \
    -keyout "$work/ca.key" -out "$work/untrusted-ca.pem" 2>/dev/null

# case | npm's settings | what the skip says
cases=(
    "no registry|registry=http://127.0.0.1:9/|ECONNREFUSED"
    "untrusted proxy|cafile=$work/untrusted-ca.pem|"
)
failed=0
for case in "${cases[@]}"; do
    IFS='|' read -r name setting expected <<<"$case"
    folder="$work/${name// /-}"
    mkdir -p "$folder"
    cp "$here/package.json" "$here/package-lock.json" "$folder/"
    status=0
    output=$(cd "$folder" && env "npm_config_${setting%%=*}=${setting#*=}" "npm_config_cache=$folder/cache" \
        "$here/install_packages.sh" "$npm") || status=$?
    needs=0
    (cd "$folder" && "$here/needs_packages.sh" true >/dev/null) || needs=$?
    if [ "$status" -ne 77 ] || ! grep -q "cannot be reached (.*$expected" <<<"$output" ||
        [ -e "$folder/node_modules" ] || [ "$needs" -ne 77 ]; then
        echo "$name: exit $status, then $needs from needs_packages.sh; said: $output" >&2
        failed=1
    fi
done
exit "$failed"
