#!/usr/bin/env bash
# Prints the folder of Google Benchmark's source, the version of the installed
# libbenchmark-dev, taken once from Debian's source package of it into build/third-party.
# The benchmarks build it in Release: Debian's library is built with assertions on, and
# says "Library was built as DEBUG" at every run. Apt runs with lists and caches of its
# own there, so the system's sources are left as they are.
set -euo pipefail
cd "$(dirname "$0")/.."
version=$(dpkg-query -W -f='${Version}' libbenchmark-dev)
upstream=${version%-*}
dest=$PWD/build/third-party/benchmark-$upstream
if [[ ! -f $dest/CMakeLists.txt ]]; then
  work=$PWD/build/third-party/apt
  rm -rf "$work"
  mkdir -p "$work/lists/partial" "$work/cache/archives/partial" "$work/download"
  codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
  echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg]" \
    "http://deb.debian.org/debian $codename main" >"$work/sources.list"
  apt=(apt-get -qq -o "Dir::Etc::SourceList=$work/sources.list" -o Dir::Etc::SourceParts=/dev/null
       -o "Dir::State::Lists=$work/lists" -o "Dir::Cache=$work/cache" -o APT::Sandbox::User=root)
  "${apt[@]}" update
  (cd "$work/download" && "${apt[@]}" source --download-only "benchmark=$version" >/dev/null)
  mkdir -p "$dest.partial"
  tar -xf "$work"/download/benchmark_"$upstream".orig.tar.* -C "$dest.partial" --strip-components=1
  rm -rf "$dest" && mv "$dest.partial" "$dest"
  rm -rf "$work"
fi
echo "$dest"
