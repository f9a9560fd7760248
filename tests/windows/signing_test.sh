#!/usr/bin/env bash
# The release's signing (scripts/sign.sh) with a throw-away certificate made here: the program
# and the MSI signed with a PEM certificate and key and with a PKCS#12 file, each signature
# verified by osslsigncode against that certificate, a signed file changed afterwards failing
# verification, and without a certificate the files left as they are, with a plain message.
#
#     signing_test.sh SIGN_SCRIPT PROGRAM MSI WORK_DIR
set -u
sign=$1 program=$2 msi=$3 work=$4
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}
rm -rf "$work"
mkdir -p "$work"
cd "$work" || exit 1
unset PROJECT1_SIGNING_CERTIFICATE PROJECT1_SIGNING_KEY PROJECT1_SIGNING_PASSWORD_FILE PROJECT1_SIGNING_TIMESTAMP_URL

# A self-signed code-signing certificate that lives as long as the test.
openssl req -x509 -newkey rsa:2048 -nodes -keyout key.pem -out certificate.pem -days 1 \
    -subj "/CN=Throw-away test signer/O=project1 tests" -addext "extendedKeyUsage=codeSigning" \
    -addext "keyUsage=digitalSignature" 2>openssl.log || { cat openssl.log; exit 1; }
echo secret >password
openssl pkcs12 -export -inkey key.pem -in certificate.pem -out certificate.p12 -passout file:password ||
    exit 1

verify() { # FILE
    osslsigncode verify -CAfile certificate.pem -in "$1" >verify.log 2>&1 &&
        grep -q "Signature verification: ok" verify.log && grep -q "Throw-away test signer" verify.log
}

echo "== without a certificate"
cp "$program" unsigned.exe
cp "$msi" unsigned.msi
"$sign" unsigned.exe unsigned.msi 2>message.txt || fail "signing without a certificate failed"
cat message.txt
[ "$(grep -c 'is NOT signed' message.txt)" -eq 2 ] || fail "no plain message that the files are not signed"
cmp -s unsigned.exe "$program" && cmp -s unsigned.msi "$msi" || fail "files changed without a certificate"
verify unsigned.exe && fail "an unsigned program verified"

echo "== a PEM certificate and key"
cp "$program" project1.exe
cp "$msi" project1.msi
PROJECT1_SIGNING_CERTIFICATE=certificate.pem PROJECT1_SIGNING_KEY=key.pem "$sign" project1.exe project1.msi ||
    fail "signing with a PEM certificate failed"
for file in project1.exe project1.msi; do
    if verify "$file"; then
        echo "$file: $(grep -m1 'Signature verification' verify.log)"
    else
        cat verify.log
        fail "$file: the signature does not verify"
    fi
done
# Signed a second time, as a release run again does: one signature, still good.
PROJECT1_SIGNING_CERTIFICATE=certificate.pem PROJECT1_SIGNING_KEY=key.pem "$sign" project1.exe 2>/dev/null
verify project1.exe && [ "$(grep -c "Signature verification: ok" verify.log)" -eq 1 ] || fail "signing twice broke the signature"
# A byte of the program changed after signing: the signature no longer holds.
cp project1.exe changed.exe
printf '\x90' | dd of=changed.exe bs=1 seek=4096 conv=notrunc 2>/dev/null
verify changed.exe && fail "a changed program still verified"

echo "== a PKCS#12 file with a password"
cp "$program" from-p12.exe
PROJECT1_SIGNING_CERTIFICATE=certificate.p12 PROJECT1_SIGNING_PASSWORD_FILE=password "$sign" from-p12.exe ||
    fail "signing with a PKCS#12 file failed"
verify from-p12.exe || fail "from-p12.exe: the signature does not verify"

if [ "$failures" -ne 0 ]; then
    exit 1
fi
echo "signed and verified"
