#!/bin/sh
# Instructions per append of one creation of the reading service (and per
# string of the baseline's fill), split by object and by function. Counted
# by callgrind, so the same on a loaded machine; slow (about a minute).
#   instructions_per_append.sh <cold_start program>
set -eu
program="$1"
entries=125412
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# The baseline's fill (and the vector's release at the end of its scope) is
# all its main does besides printing two numbers.
# Sums a callgrind profile's exclusive costs by object and by function (the
# line after calls= is a call's inclusive cost and is skipped).
split() {
  awk -v entries="$entries" -v what="$2" '
    function named(kind, field,   id, rest) {
      if (field ~ /^\(/) {
        id = field; sub(/\).*/, ")", id); rest = field; sub(/^\([0-9]+\) ?/, "", rest)
        if (rest != "") names[kind id] = rest
        return names[kind id]
      }
      return field
    }
    /^ob=/ { object = named("ob", substr($0, 4)); next }
    /^fn=/ { function_ = named("fn", substr($0, 4)); next }
    /^cob=/ { named("ob", substr($0, 5)); next }
    /^cfn=/ { named("fn", substr($0, 5)); next }
    /^calls=/ { skip = 1; next }
    /^[0-9+*-]/ {
      if (skip) { skip = 0; next }
      name = function_ ~ /^AppendReadings[0-9A-F]+\(/ ? "the generators (AppendReadings...)" : function_
      byObject[object] += $NF; byFunction[name "  [" object "]"] += $NF; total += $NF
    }
    END {
      printf "%s: %.1f instructions per entry\n", what, total / entries
      for (o in byObject) printf "  %7.1f  %s\n", byObject[o] / entries, o | "sort -rn"
      close("sort -rn")
      for (f in byFunction) if (byFunction[f] / entries >= 1) printf "  %7.1f    %s\n", byFunction[f] / entries, f | "sort -rn"
      close("sort -rn")
    }' "$1"
}

valgrind --tool=callgrind --callgrind-out-file="$out/service" --toggle-collect='CreateRubydata*' \
  "$program" service >/dev/null 2>&1
valgrind --tool=callgrind --callgrind-out-file="$out/baseline" --toggle-collect=main \
  "$program" baseline >/dev/null 2>&1
split "$out/service" "creation through the module"
split "$out/baseline" "baseline fill and release"
