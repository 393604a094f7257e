#!/usr/bin/env bash
# Writes a picture as a player with a red-green colour-vision deficiency sees
# it: ImageMagick applies a simulation matrix of dichromacy (Machado, Oliveira
# and Fernandes, 2009, severity 1.0) to the linear RGB values.
#   bash tests/e2e/simulate_cvd.sh IN.png OUT.png [deuteranopia|protanopia]
set -euo pipefail
in="${1:?usage: simulate_cvd.sh IN.png OUT.png [deuteranopia|protanopia]}"
out="${2:?usage: simulate_cvd.sh IN.png OUT.png [deuteranopia|protanopia]}"
case "${3:-deuteranopia}" in
  deuteranopia)
    matrix="0.367322 0.860646 -0.227968  0.280085 0.672501 0.047413  -0.011820 0.042940 0.968881" ;;
  protanopia)
    matrix="0.152286 1.052583 -0.204868  0.114503 0.786281 0.099216  -0.003882 -0.048116 1.051998" ;;
  *)
    echo "simulate_cvd.sh: unknown deficiency ${3}" >&2
    exit 2 ;;
esac
# "-colorspace RGB" is linear RGB in ImageMagick 6.7.7 and later.
# No time stamps in the file, so the same picture gives the same bytes.
convert "$in" -colorspace RGB -color-matrix "3x3: $matrix" -colorspace sRGB \
  -define png:exclude-chunk=date,time "$out"
