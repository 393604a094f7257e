#!/bin/sh
# Makes the game's four sound effects from sox recipes and encodes them as
# MP3 with lame (mono, 44.1 kHz, 96 kbit/s). Usage: make-sounds.sh OUTDIR
#   click.mp3   every button: a short, soft tick
#   pop.mp3     a board cell tapped: a rising bubble pop
#   pop02.mp3   a hint earned: a bright two-note chime
#   finish.mp3  a puzzle solved: a plucked C major arpeggio
# sox runs repeatable (-R), so every build makes the same sounds. Every note
# starts and ends in silence (fades); the pop, heard most often
# and loudest for its peak, is set 4 dB below the others.
set -eu
out=${1:?usage: make-sounds.sh OUTDIR}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"

synth() { # wav name, then the synth and effect arguments; ':' joins notes
    name=$1
    shift
    sox -q -R -n -r 44100 -c 1 -b 16 "$work/$name.wav" "$@"
}

# A little room around the notes: a tail of silence for the reverb to ring
# into, then a fade to silence over the last 0.15 s.
room() { # wav name, output name, tail and total length in seconds
    sox -q -R "$work/$1.wav" "$work/$2.wav" pad 0 "$3" reverb 30 50 40 fade 0 "$4" 0.15
}

# The level, after a high-pass below hearing takes out the plucks' offset.
level() { # wav name, peak in dBFS
    sox -q -R "$work/$1.wav" "$work/$1-level.wav" highpass 25 gain -n "$2"
    mv "$work/$1-level.wav" "$work/$1.wav"
}

synth click synth 0.05 sine 1700-1100 sine mix 3400-2200 fade l 0.001 0.05 0.046
level click -3
synth pop synth 0.11 sine 260-820 fade q 0.004 0.11 0.085
level pop -7
synth chime synth 0.09 pluck E5 fade l 0 0.09 0.03 : synth 0.4 pluck B5 fade l 0 0.4 0.35
room chime pop02 0.11 0.6
level pop02 -3
synth arpeggio synth 0.11 pluck C5 fade 0 0.11 0.02 : synth 0.11 pluck E5 fade 0 0.11 0.02 \
    : synth 0.11 pluck G5 fade 0 0.11 0.02 : synth 0.55 pluck C6 fade l 0 0.55 0.45
room arpeggio finish 0.17 1.05
level finish -3

for name in click pop pop02 finish; do
    lame --quiet -m m -b 96 "$work/$name.wav" "$out/$name.mp3"
done
