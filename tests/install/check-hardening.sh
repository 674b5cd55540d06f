#!/bin/sh
# check-hardening.sh <program>...: each program is built with the distribution's hardening, as
# its ELF file shows: a position-independent executable, a read-only relocation table bound at
# start-up (full RELRO, BIND_NOW), stack protection and the checked (fortified) C functions.
set -eu
fail() { echo "FAIL: $*" >&2; exit 1; }
for program in "$@"; do
    readelf -hW "$program" | grep -q 'Type:[[:space:]]*DYN' || fail "$program is not position-independent"
    readelf -lW "$program" | grep -q 'GNU_RELRO' || fail "$program has no RELRO segment"
    readelf -dW "$program" | grep -q 'FLAGS_1.*NOW.*PIE' || fail "$program is not bound at start-up (no BIND_NOW)"
    symbols=$(readelf --dyn-syms -W "$program")
    printf '%s\n' "$symbols" | grep -q '__stack_chk_fail' || fail "$program has no stack protection"
    printf '%s\n' "$symbols" | grep -q '__[a-z]*_chk@' || fail "$program calls no fortified function"
    echo "$program: PIE, full RELRO, BIND_NOW, stack protector, fortified"
done
