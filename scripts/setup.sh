#!/usr/bin/env bash
# Installs every Debian package the project needs to build, run and test. Idempotent:
# it installs only what is missing and says nothing when everything is present.
set -euo pipefail

packages=(
  # toolchain and build (Clang builds the sanitized and the Release configurations, with
  # its sanitizers' runtime; LLVM's linker links faster)
  build-essential clang libclang-rt-dev lld cmake ninja-build ccache pkg-config git
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev
  # independent oracles of the big-integer and crypto tests, and peers in their benchmark
  libgmp-dev libssl-dev nettle-dev
  # an independent oracle of the JSON tests and a peer in their benchmark
  nlohmann-json3-dev
  # a non-C locale for the tests that number parsing ignores the process locale
  locales-all
  # libraries
  zlib1g-dev
  # GLES 3 through EGL (headless on Mesa's software drivers), OpenAL Soft, and ALSA to quiet it
  libegl-dev libgles-dev libgl1-mesa-dri libegl-mesa0 libopenal-dev libasound2-dev
  # the window (SDL2), and a virtual display server for running it without one
  libsdl2-dev xvfb xauth
  # sound: libvorbisfile decoding and libvorbis encoding of the bundle's sounds, SDL2_mixer music
  libvorbis-dev libogg-dev libsdl2-mixer-dev
  # images: libpng, libjpeg-turbo and libwebp decoding; stb_image_write in the content builder
  libpng-dev libjpeg62-turbo-dev libwebp-dev libstb-dev
  # text in the platform fonts: Pango and Cairo over fontconfig, Latin and CJK families
  libpango1.0-dev libcairo2-dev fonts-dejavu-core fonts-noto-cjk
  # HTTP: libcurl; the tests' HTTP server and stand-in web service, and its JSON
  libcurl4-openssl-dev libcpp-httplib-dev nlohmann-json3-dev
)

# One query for them all: every build script runs this, and a query for each package
# took two seconds in all.
declare -A installed=()
while read -r status name; do
  if [[ $status == ii ]]; then installed[$name]=1; fi
done < <(dpkg-query -W -f='${db:Status-Abbrev} ${Package}\n' "${packages[@]}" 2>/dev/null || true)
missing=()
for p in "${packages[@]}"; do
  [[ -n ${installed[$p]:-} ]] || missing+=("$p")
done

if ((${#missing[@]})); then
  echo "setup: installing ${missing[*]}"
  sudo_cmd=()
  if [[ $(id -u) -ne 0 ]]; then sudo_cmd=(sudo); fi
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends \
    "${missing[@]}" >/dev/null
fi
