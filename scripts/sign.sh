#!/usr/bin/env bash
# Signs Windows files (the program, the MSI) in place with an Authenticode signature, using
# osslsigncode, when a certificate is given; says so plainly when none is, and leaves them as
# they are.
#
#     PROJECT1_SIGNING_CERTIFICATE=cert.pem PROJECT1_SIGNING_KEY=key.pem scripts/sign.sh FILE...
#     PROJECT1_SIGNING_CERTIFICATE=cert.p12 [PROJECT1_SIGNING_PASSWORD_FILE=pass] scripts/sign.sh FILE...
#
# The certificate is a PEM file with its chain and a PEM private key, or a PKCS#12 file (.p12,
# .pfx) holding both. With PROJECT1_SIGNING_TIMESTAMP_URL the signature is also timestamped
# there, so that it stays valid after the certificate expires.
set -euo pipefail
if [ "$#" -eq 0 ]; then
    echo "usage: $0 FILE..." >&2
    exit 2
fi
certificate=${PROJECT1_SIGNING_CERTIFICATE:-}
if [ -z "$certificate" ]; then
    for file in "$@"; do
        echo "No signing certificate given (PROJECT1_SIGNING_CERTIFICATE): $file is NOT signed." >&2
    done
    exit 0
fi
if [ ! -r "$certificate" ]; then
    echo "$0: cannot read the certificate $certificate" >&2
    exit 1
fi
case "$certificate" in
*.p12 | *.pfx | *.P12 | *.PFX)
    with=(-pkcs12 "$certificate")
    [ -n "${PROJECT1_SIGNING_PASSWORD_FILE:-}" ] && with+=(-readpass "$PROJECT1_SIGNING_PASSWORD_FILE")
    ;;
*)
    if [ -z "${PROJECT1_SIGNING_KEY:-}" ]; then
        echo "$0: a PEM certificate needs its private key in PROJECT1_SIGNING_KEY" >&2
        exit 1
    fi
    with=(-certs "$certificate" -key "$PROJECT1_SIGNING_KEY")
    [ -n "${PROJECT1_SIGNING_PASSWORD_FILE:-}" ] && with+=(-readpass "$PROJECT1_SIGNING_PASSWORD_FILE")
    ;;
esac
[ -n "${PROJECT1_SIGNING_TIMESTAMP_URL:-}" ] && with+=(-ts "$PROJECT1_SIGNING_TIMESTAMP_URL")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for file in "$@"; do
    signed=$work/$(basename "$file")
    # A file signed before gets the new signature in place of the old one.
    if ! osslsigncode sign "${with[@]}" -h sha256 -n "Управление без обратной связи" -in "$file" \
        -out "$signed" >"$work/log" 2>&1; then
        cat "$work/log" >&2
        echo "$0: signing $file failed" >&2
        exit 1
    fi
    chmod --reference="$file" "$signed"
    mv "$signed" "$file"
    echo "Signed $file" >&2
done
