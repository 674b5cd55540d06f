#!/bin/sh
# check-hardening.sh <program>...: each program is built with the hardening that Debian's next
# release builds packages with. hardening-check (devscripts) reads from the ELF file a
# position-independent executable, stack protection, the checked (fortified) C functions and a
# read-only relocation table bound at start-up (full RELRO, BIND_NOW).
#
# Control-flow protection shows as the landing pads (endbr64) that it puts where indirect
# branches may land. The ELF note that marks a whole program as protected (IBT, SHSTK) is not
# asked for: the linker writes it only when every object carries it, and Debian 12's C start
# files (Scrt1.o, crti.o, crtn.o) carry none, so no program of this release has it
# (hardening-check says "no" of /usr/bin/ls too).
#
# Stack clash protection shows in code only where a stack frame is larger than a page, which
# ours may never be; so for a program with its debugging information, every unit compiled is
# checked to have been compiled with -fstack-clash-protection and -fcf-protection (the compiler
# records its options there). The packaged, stripped programs are the same files without it.
set -eu
fail() { echo "FAIL: $*" >&2; exit 1; }
for program in "$@"; do
    report=$(hardening-check --nocfprotection "$program" 2>&1) || fail "$report"
    landing_pads=$(objdump -d --no-show-raw-insn "$program" | grep -c 'endbr64') || true
    [ "$landing_pads" -gt 100 ] || fail "$program has $landing_pads landing pads: no control-flow protection"
    checked="PIE, stack protector, fortified, full RELRO, BIND_NOW, $landing_pads landing pads"
    if readelf -SW "$program" | grep -q '\.debug_info'; then
        units=$(readelf --debug-dump=info "$program" | grep 'DW_AT_producer' | sed 's/.*DW_AT_producer[^:]*: *//')
        [ -n "$units" ] || fail "$program names no compiler options"
        for option in -fstack-clash-protection -fcf-protection; do
            without=$(printf '%s\n' "$units" | grep -cv -- "$option") || true
            [ "$without" -eq 0 ] || fail "$program has $without units compiled without $option"
        done
        checked="$checked, every unit compiled with -fstack-clash-protection and -fcf-protection"
    fi
    echo "$program: $checked"
done
