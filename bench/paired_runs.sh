# shellcheck shell=bash disable=SC2154 # ours, floor and the names are the caller's
# Sourced by the start-up benchmarks (bash): runs the commands in the arrays
# ours and floor in turn, RUNS times each after one unmeasured run each,
# alternating which goes first so that neither always follows the other, and
# reports medians of the FIELD=value figures that bench/map_probe.cpp prints.
# Set ours_name and floor_name to what report calls them; the caller removes
# $results.
results=$(mktemp)

paired_runs() { # RUNS
  "${ours[@]}" >/dev/null
  "${floor[@]}" >/dev/null
  local i who line order
  for ((i = 1; i <= $1; i++)); do
    if ((i % 2)); then order=(ours floor); else order=(floor ours); fi
    for who in "${order[@]}"; do
      if [ "$who" = ours ]; then line=$("${ours[@]}"); else line=$("${floor[@]}"); fi
      echo "$who $i $line" >>"$results"
    done
  done
}

values() { # WHO FIELD: "run value", one line per run
  grep "^$1 " "$results" | sed -n "s/^[a-z]* \([0-9]*\) .*$2=\([0-9.]*\).*/\1 \2/p"
}

median() { # reads numbers, one a line
  sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

report() { # TEXT FIELD UNIT
  local a b paired
  a=$(values ours "$2" | cut -d' ' -f2 | median)
  b=$(values floor "$2" | cut -d' ' -f2 | median)
  # Each run's ratio to the floor's run next to it: drift of the machine
  # between runs cancels out.
  paired=$(join <(values ours "$2" | sort) <(values floor "$2" | sort) | awk '{ print $2 / $3 }' | median)
  printf '%-24s %s %8.1f %s, %s %8.1f %s, ratio %.3f, paired ratio %.3f\n' \
    "$1" "$ours_name" "$a" "$3" "$floor_name" "$b" "$3" \
    "$(awk -v a="$a" -v b="$b" 'BEGIN { print a / b }')" "$paired"
}
