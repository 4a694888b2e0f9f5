#!/bin/sh
# Instructions per append of one creation of the reading service (and per
# string of the baseline's fill), split by object and by function. Counted
# by callgrind, so the same on a loaded machine; slow (20 to 40 s).
# Fails when a profile counts nothing or the service's counts no generator:
# both are found by name, and a rename would leave figures of nothing.
#   instructions_per_append.sh <cold_start program>
set -eu
program="$1"
entries=125412
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# Sums a callgrind profile's exclusive costs by object and by function (the
# line after calls= is a call's inclusive cost and is skipped).
#   split <profile> <label> [generators]   the last: the generators must count
split() {
  awk -v entries="$entries" -v what="$2" -v needGenerators="${3:+1}" '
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
      generator = function_ ~ /^AppendReadings[0-9A-F]+\(/
      name = generator ? "the generators (AppendReadings...)" : function_
      byObject[object] += $NF; byFunction[name "  [" object "]"] += $NF; total += $NF
      if (generator) generators += $NF
    }
    END {
      if (total == 0 || (needGenerators && generators == 0)) {
        printf("%s: %s\n", what, total == 0 ? "nothing counted" : "no generator (AppendReadings...) counted") > "/dev/stderr"
        exit 1
      }
      printf "%s: %.1f instructions per entry\n", what, total / entries
      for (o in byObject) printf "  %7.1f  %s\n", byObject[o] / entries, o | "sort -rn"
      close("sort -rn")
      for (f in byFunction) if (byFunction[f] / entries >= 1) printf "  %7.1f    %s\n", byFunction[f] / entries, f | "sort -rn"
      close("sort -rn")
    }' "$1"
}

# Profiles the program's mode, counting inside the functions toggle names;
# shows callgrind's and the program's messages when the run fails.
profile() {
  valgrind --tool=callgrind --callgrind-out-file="$out/$1" --toggle-collect="$2" \
    "$program" "$1" >/dev/null 2>"$out/$1.log" || { cat "$out/$1.log" >&2; exit 1; }
}

profile service 'CreateRubydata*'
# The baseline's fill and the vector's release, without the checks around them.
profile baseline 'Baseline*'
split "$out/service" "creation through the module" generators
split "$out/baseline" "baseline fill and release"
