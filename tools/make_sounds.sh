#!/usr/bin/env bash
# Regenerates the game's sound effects and music loop in content/sounds with
# sox. The outputs are committed, so building the game does not need sox; run
# this only after changing a sound here.
set -euo pipefail

out="$(cd "$(dirname "$0")/.." && pwd)/content/sounds"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"

rate=44100
# One mono note: name, seconds, synth type, frequency, then extra effects.
note() {
  local name=$1 len=$2 kind=$3 freq=$4
  shift 4
  sox -n -r $rate -c 1 "$work/$name.wav" synth "$len" "$kind" "$freq" "$@"
}
# Delays a file by some seconds (so notes can be mixed into chords and runs).
later() { sox "$work/$1.wav" "$work/$2.wav" pad "$3" 0; }
mix() {
  local dest=$1
  shift
  local files=()
  for f in "$@"; do files+=("$work/$f.wav"); done
  if [ ${#files[@]} -eq 1 ]; then cp "${files[0]}" "$work/$dest.wav"; else sox -m "${files[@]}" "$work/$dest.wav"; fi
}
ogg() { sox "$work/$1.wav" -C 4 "$out/$2.ogg" "${@:3}"; }

# Button click: a short, soft pluck.
note click_a 0.07 pluck 1320 fade q 0.002 0.07 0.05
note click_b 0.07 sine 2640 fade q 0.001 0.04 0.035 gain -14
mix click click_a click_b
ogg click click gain -n -4

# Coin tick: a bright two-tone ping.
note tick_a 0.12 sine 1976 fade q 0.002 0.12 0.1
note tick_b 0.12 sine 2637 fade q 0.002 0.09 0.08 gain -6
mix coin_tick tick_a tick_b
ogg coin_tick coin_tick gain -n -5

# Coins counting up: ten ticks 0.1 s apart, rising, for the one-second count-up.
ticks=()
freq=1568
for i in 0 1 2 3 4 5 6 7 8 9; do
  note "t$i" 0.14 sine "$freq" fade q 0.002 0.14 0.12
  later "t$i" "d$i" "$(echo "$i * 0.1" | bc -l)"
  ticks+=("d$i")
  freq=$(echo "$freq * 1.045" | bc -l)
done
mix coins_count "${ticks[@]}"
ogg coins_count coins_count gain -n -5

# Item chosen: a quick sparkle of three high notes.
note s0 0.25 pluck 1568 fade q 0.002 0.25 0.2
note s1 0.25 pluck 1976 fade q 0.002 0.25 0.2
note s2 0.35 pluck 2349 fade q 0.002 0.35 0.3
later s1 s1d 0.06
later s2 s2d 0.12
mix item_select s0 s1d s2d
ogg item_select item_select gain -n -5

# Purchase or reward: a cash-register style chime.
note p0 0.4 sine 1319 fade q 0.002 0.4 0.35
note p1 0.6 sine 1760 fade q 0.002 0.6 0.5
later p1 p1d 0.09
mix purchase p0 p1d
ogg purchase purchase gain -n -4

# Score burst: a soft rising swish with a ping on top.
sox -n -r $rate -c 1 "$work/swish.wav" synth 0.45 pinknoise band 2500 1200 fade q 0.05 0.45 0.3 gain -8
note ping 0.5 sine 2093 fade q 0.002 0.5 0.45 gain -4
later ping pingd 0.2
mix score_burst swish pingd
ogg score_burst score_burst gain -n -5

# Win fanfare: a rising major arpeggio into a held chord.
notes=(523.25 659.25 783.99 1046.5)
parts=()
for i in 0 1 2 3; do
  note "w$i" 1.6 pluck "${notes[$i]}" fade q 0.005 1.6 1.2
  later "w$i" "wd$i" "$(echo "$i * 0.12" | bc -l)"
  parts+=("wd$i")
done
note wpad 1.8 sine 1046.5 sine 1318.5 fade q 0.3 1.8 1.0 gain -16
later wpad wpadd 0.36
mix win "${parts[@]}" wpadd
ogg win win gain -n -3

# Loss: a gentle falling pair, not harsh.
note l0 0.5 pluck 659.25 fade q 0.005 0.5 0.4
note l1 0.9 pluck 493.88 fade q 0.005 0.9 0.7
later l1 l1d 0.28
mix lose l0 l1d
ogg lose lose gain -n -5

# Background music: sixteen seconds of soft pads and a light arpeggio over
# C - Am - F - G, four seconds each, ending where it began so it loops cleanly.
chords=("261.63 329.63 392.00" "220.00 261.63 329.63" "174.61 220.00 261.63" "196.00 246.94 293.66")
bars=()
for c in 0 1 2 3; do
  read -r a b d <<<"${chords[$c]}"
  note "pa$c" 4 sine "$a" fade q 0.6 4 0.6 gain -20
  note "pb$c" 4 sine "$b" fade q 0.6 4 0.6 gain -22
  note "pc$c" 4 sine "$d" fade q 0.6 4 0.6 gain -22
  arp=()
  k=0
  for f in "$a" "$b" "$d" "$b" "$a" "$b" "$d" "$b"; do
    hi=$(echo "$f * 2" | bc -l)
    note "n$c$k" 0.5 pluck "$hi" fade q 0.004 0.5 0.45 gain -14
    later "n$c$k" "nd$c$k" "$(echo "$k * 0.5" | bc -l)"
    arp+=("nd$c$k")
    k=$((k + 1))
  done
  mix "bar$c" "pa$c" "pb$c" "pc$c" "${arp[@]}"
  sox "$work/bar$c.wav" "$work/barx$c.wav" trim 0 4
  bars+=("$work/barx$c.wav")
done
sox "${bars[@]}" "$work/music.wav"
sox "$work/music.wav" -r 22050 -C 3 "$out/music_loop.ogg" gain -n -8

ls -l "$out"
