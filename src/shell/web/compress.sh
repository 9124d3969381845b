#!/bin/sh
# Writes a brotli (.br) and a gzip (.gz) copy beside each file of the page whose copy is older, for a
# server that sends them to browsers that take them.
set -eu
cd "$1"
for file in *.html *.js *.wasm *.data *.webmanifest *.png; do
  [ -f "$file" ] || continue
  [ "$file.br" -nt "$file" ] || brotli -f -k -q 11 -o "$file.br" "$file"
  [ "$file.gz" -nt "$file" ] || gzip -f -k -n -9 "$file"
done
