#!/bin/sh
# layer_hides.sh COMPILER [-Idir ...] -- HEADER ...
# Passes when none of the headers can be found with the given include path, as a target of the
# build sees it: an #include of them from that target's sources would not build. Names each one
# that is found, and fails too when the preprocessor stops for any other reason.
compiler=$1
shift
includes=""
while [ $# -gt 0 ] && [ "$1" != "--" ]; do
  case $1 in
    -I/usr/include | -I/usr/include/*) ;;  # the compiler's own, searched anyway
    *) includes="$includes $1" ;;
  esac
  shift
done
shift
status=0
for header in "$@"; do
  # Only the preprocessor runs: a header it finds is a header the target could include.
  # shellcheck disable=SC2086
  errors=$(printf '#include "%s"\n' "$header" | "$compiler" -std=c++20 -E -x c++ $includes - -o /dev/null 2>&1)
  if [ $? -eq 0 ]; then
    echo "layer_hides: \"$header\" is within reach of$includes"
    status=1
  elif ! printf '%s\n' "$errors" | head -n 1 | grep -q "^<stdin>:1:10: fatal error: $header: No such file"; then
    printf 'layer_hides: could not tell whether "%s" is within reach:\n%s\n' "$header" "$errors"
    status=1
  fi
done
[ $status -eq 0 ] && echo "layer_hides: none of the $# headers is within reach of$includes"
exit $status
