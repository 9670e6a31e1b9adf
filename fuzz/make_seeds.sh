#!/usr/bin/env bash
# Makes the seed corpus of the fuzz targets: demo boards of 0, 5 and 50 users written by
# mkboard, the screens the generator writes for them, their configuration files, and the key
# sequences of the common terminals.
# Usage: make_seeds.sh MKBOARD TLY OUT
set -euo pipefail
mkboard=$1 tly=$2 out=$3
rm -rf "$out"
mkdir -p "$out"/{generator_run,screen_decoder,config_load,editor_run,key_decoder,web_page}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
separator='=TLYFILE='

for users in 0 5 50; do
  board=$work/board$users
  "$mkboard" "$board" --users "$users" >/dev/null
  (cd "$board" && "$tly" TLY.CFG </dev/null >/dev/null)
  # A flag byte (0: plain terminal, 1: full screen), then the six files between separators.
  for flags in 0 1; do
    {
      printf "\\x0$flags"
      cat "$board/TLY.CFG"
      for f in RA/CONFIG.RA RA/MESSAGES.RA RA/SYSINFO.BBS MSGBASE/MSGINFO.BBS MSGBASE/USERS.BBS; do
        printf '%s' "$separator"
        cat "$board/$f"
      done
    } >"$out/generator_run/board${users}_$flags"
  done
  cp "$board/TLY.CFG" "$out/config_load/tly$users.cfg"
  # CONFIG.RA, the configuration file, then keys: Enter through every field and screen (the
  # Alt-D of the directories screen and F10 between), or ESC at the first field.
  for keys in "$(printf '\r%.0s' {1..120})" '\x1b' '\r\r\r\r\r\r\xa0\r\r\r\r\xc4\r\r\r\r'; do
    {
      cat "$board/RA/CONFIG.RA"
      printf '%s' "$separator"
      cat "$board/TLY.CFG"
      printf '%s' "$separator"
      printf "$keys"
    } >"$out/editor_run/board${users}_${#keys}"
  done
  # The first byte picks where the decoder target cuts the screen in two, and for an .AVT
  # screen (bit 7) that AVATAR commands act.
  for screen in "$board"/SCREENS/*; do
    case $screen in
      *.AVT) codes='\xaa' ;;
      *) codes='\x2a' ;;
    esac
    { printf "$codes"; cat "$screen"; } >"$out/screen_decoder/$(basename "$screen")_$users"
    # The web page's: an odd first byte gives the screen a title of its own.
    { printf '\x2b'; cat "$screen"; } >"$out/web_page/$(basename "$screen")_$users"
  done
done
# Pictures that scroll: a tall coloured one, and line feeds alone.
for i in $(seq 1 120); do printf '\x1b[1;3%dmrow %d of a tall picture\r\n' $((i % 8)) "$i"; done |
  { printf '\x40'; cat; } >"$out/screen_decoder/tall_picture"
{ printf '\x10'; head -c 2000 /dev/zero | tr '\0' '\n'; } >"$out/screen_decoder/line_feeds"
head -c 100 "$work/board5/TLY.CFG" >"$out/config_load/short.cfg"

# Keys as terminals send them; 0xFF is the escape delay passing.
i=0
for keys in 'abc\r\n' '\x1b' '\x1b\xff' '\x1b[H\x1bOH\x1b[1~\x1b[7~' '\x1b[F\x1bOF\x1b[4~\x1b[8~' \
    '\x1b[21~' '\x1bd' '\x1b[A\x1b[B\x1b[C\x1b[D' '\x1b[2~\x1b[3~\x1b[Z' '\x1b[[A\x1b[11~' \
    '\x1b[1;5A\x1b[200~x\x1b[201~' '\x1bO\xff\x1b[1\xff' '\x7f\x08\t\r'; do
  printf "$keys" >"$out/key_decoder/keys$i"
  i=$((i + 1))
done
touch "$out/stamp"
