#!/usr/bin/env bash
# Regenerates the game's sound effects and music loop in content/sounds with
# sox. The outputs are committed, so building the game does not need sox; run
# this only after changing a sound here.
set -euo pipefail
# The comment above, as the usage text.
usage() { echo "usage: tools/make_sounds.sh"; sed -n '2,/^set -e/{/^#/{s/^# \{0,1\}//;p}}' "$0"; }
refuse() { echo "$(basename "$0"): $1" >&2; usage >&2; exit 2; }
case "${1:-}" in -h | --help) usage; exit 0 ;; esac
[ $# -eq 0 ] || refuse "it takes no arguments"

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
# Two notes, the second after a gap: name, synth type, then frequency and
# seconds of each, the gap and the attack.
pair() {
  local name=$1 kind=$2 f1=$3 l1=$4 f2=$5 l2=$6 gap=$7 attack=$8
  note "${name}_a" "$l1" "$kind" "$f1" fade q "$attack" "$l1" "$(echo "$l1 * 0.8" | bc -l)"
  note "${name}_b" "$l2" "$kind" "$f2" fade q "$attack" "$l2" "$(echo "$l2 * 0.8" | bc -l)"
  later "${name}_b" "${name}_bd" "$gap"
  mix "$name" "${name}_a" "${name}_bd"
}
# A run of notes a fixed step apart, left in the array `parts` for mixing:
# tag, step, seconds per note, synth type, then the frequencies.
arpeggio() {
  local tag=$1 step=$2 len=$3 kind=$4 i=0
  shift 4
  parts=()
  for fr in "$@"; do
    note "$tag$i" "$len" "$kind" "$fr" fade q 0.004 "$len" "$(echo "$len * 0.8" | bc -l)"
    later "$tag$i" "${tag}d$i" "$(echo "$i * $step" | bc -l)"
    parts+=("${tag}d$i")
    i=$((i + 1))
  done
}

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
arpeggio w 0.12 1.6 pluck 523.25 659.25 783.99 1046.5
note wpad 1.8 sine 1046.5 sine 1318.5 fade q 0.3 1.8 1.0 gain -16
later wpad wpadd 0.36
mix win "${parts[@]}" wpadd
ogg win win gain -n -3

# Loss: a gentle falling pair, not harsh.
pair lose pluck 659.25 0.5 493.88 0.9 0.28 0.005
ogg lose lose gain -n -5

# Category switched: a soft two-note blip, lighter than an item choice.
pair category_switch sine 1175 0.09 1568 0.12 0.05 0.002
ogg category_switch category_switch gain -n -7

# Panel opens: a quick upward bubble.
sox -n -r $rate -c 1 "$work/po.wav" synth 0.16 sine 520-1400 fade q 0.005 0.16 0.1
note po2 0.12 sine 2093 fade q 0.002 0.12 0.1 gain -10
later po2 po2d 0.08
mix panel_open po po2d
ogg panel_open panel_open gain -n -8

# Whoosh as the model slides: a band of noise sweeping up and fading.
sox -n -r $rate -c 1 "$work/wh.wav" synth 0.5 pinknoise sinc 400-3000 fade h 0.12 0.5 0.3 tremolo 3 30 gain -6
ogg wh whoosh gain -n -9

# Item unlocked: a rising sparkle run over a warm chord.
arpeggio u 0.05 0.3 pluck 1046.5 1244.5 1480 1760 2093 2489
note upad 0.9 sine 523.25 sine 659.25 fade q 0.02 0.9 0.6 gain -14
mix item_unlock "${parts[@]}" upad
ogg item_unlock item_unlock gain -n -4

# Not enough coins or no video: a gentle low double boop, not a buzzer.
pair denied sine 392 0.14 330 0.22 0.16 0.005
ogg denied denied gain -n -8

# Judging drum roll: three seconds of quick snare strokes swelling, then a hit.
strokes=()
for i in $(seq 0 59); do
  g=$(echo "-26 + $i * 0.4" | bc -l)
  sox -n -r $rate -c 1 "$work/sn$i.wav" synth 0.05 whitenoise lowpass 5000 fade q 0.001 0.05 0.045 gain "$g"
  later "sn$i" "snd$i" "$(echo "$i * 0.05" | bc -l)"
  strokes+=("snd$i")
done
sox -n -r $rate -c 1 "$work/hit.wav" synth 0.9 whitenoise lowpass 7000 fade q 0.002 0.9 0.85 gain -6
note boom 0.5 sine 90 fade q 0.002 0.5 0.45 gain -2
mix hitb hit boom
later hitb hitd 3.0
mix drum_roll "${strokes[@]}" hitd
ogg drum_roll drum_roll gain -n -4

# A total ticking up during judging: a light wood-block tick.
note st0 0.05 sine 1760 fade q 0.001 0.05 0.045
sox -n -r $rate -c 1 "$work/st1.wav" synth 0.03 whitenoise bandpass 3000 600 fade q 0.001 0.03 0.025 gain -12
mix score_tick st0 st1
ogg score_tick score_tick gain -n -8

# Confetti pop: a cork pop and a shimmer of tiny bells.
sox -n -r $rate -c 1 "$work/pop.wav" synth 0.08 whitenoise lowpass 1800 fade q 0.001 0.08 0.07 gain -2
note pop2 0.1 sine 180-60 fade q 0.001 0.1 0.09 gain -4
parts=(pop pop2)
k=0
for fr in 2637 3136 3520 2794 3951 3322; do
  note "cb$k" 0.35 sine "$fr" fade q 0.002 0.35 0.3 gain -12
  later "cb$k" "cbd$k" "$(echo "0.06 + $k * 0.045" | bc -l)"
  parts+=("cbd$k")
  k=$((k + 1))
done
mix confetti_pop "${parts[@]}"
ogg confetti_pop confetti_pop gain -n -5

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
