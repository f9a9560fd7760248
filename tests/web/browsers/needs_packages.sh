#!/usr/bin/env bash
# Runs a test that needs the npm packages which install_packages.sh installs into the current
# folder; where that could not reach npm's registry, it exits with 77, which CTest reports as a skip.
#
#     needs_packages.sh COMMAND [ARGUMENT...]
if [ ! -e node_modules/installed.stamp ]; then
    echo "The npm packages are not installed: web_test_packages could not reach npm's registry."
    exit 77
fi
exec "$@"
