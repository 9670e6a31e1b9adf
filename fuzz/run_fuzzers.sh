#!/usr/bin/env bash
# Runs every fuzz target for the given number of seconds, all at once (one process each), and
# fails when any of them finds something. Each target keeps its growing corpus between runs
# (BUILD/fuzz/corpus/NAME, started from the seeds) and leaves what it found, the input that
# crashed, leaked or hung, in BUILD/fuzz/findings/NAME/.
# Usage: run_fuzzers.sh BUILD SECONDS
set -uo pipefail
build=$1 duration=$2
fuzzers=(generator_run_fuzzer screen_decoder_fuzzer config_load_fuzzer editor_run_fuzzer
         key_decoder_fuzzer web_page_fuzzer)
here=$build/fuzz
source_dir=$(dirname "$0")
pids=()
for fuzzer in "${fuzzers[@]}"; do
  name=${fuzzer%_fuzzer}
  mkdir -p "$here/corpus/$name" "$here/findings/$name" "$here/logs"
  # A target with a dictionary of its input's tokens (NAME.dict beside this script) gets it.
  dict=()
  if [ -f "$source_dir/$name.dict" ]; then dict=(-dict="$source_dir/$name.dict"); fi
  "$here/$fuzzer" -max_total_time="$duration" -timeout=25 -rss_limit_mb=2048 "${dict[@]}" \
    -print_final_stats=1 -artifact_prefix="$here/findings/$name/" \
    "$here/corpus/$name" "$here/seeds/$name" >"$here/logs/$name.log" 2>&1 &
  pids+=($!)
done
failed=0
for i in "${!fuzzers[@]}"; do
  name=${fuzzers[$i]%_fuzzer}
  if wait "${pids[$i]}"; then
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$here/logs/$name.log" | grep -o '[0-9]*$')
    speed=$(grep -o 'stat::average_exec_per_sec: *[0-9]*' "$here/logs/$name.log" | grep -o '[0-9]*$')
    cov=$(grep -o 'cov: [0-9]* ft: [0-9]*' "$here/logs/$name.log" | tail -1)
    echo "fuzz $name: nothing found in ${duration} s, ${runs:-?} runs, ${speed:-?}/s, ${cov:-}"
  else
    failed=1
    echo "fuzz $name: FOUND A FAULT (log: $here/logs/$name.log, input: $here/findings/$name/)" >&2
    grep -m1 -A12 -E '^==[0-9]+==ERROR|runtime error|deadly signal|ALARM|out-of-memory' \
      "$here/logs/$name.log" >&2
  fi
done
exit $failed
