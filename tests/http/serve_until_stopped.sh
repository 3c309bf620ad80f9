#!/bin/sh
# Runs a server program until a stop file appears, then ends it and removes
# the file. The interop tests start servers through it: a Windows test
# program under Wine can start a native program but gets no handle to end
# it. The time limit ends a server whose test never came back.
#
#   serve_until_stopped.sh STOP_FILE PROGRAM [ARGUMENT...]
stop_file=$1
shift
PATH=$PATH:/usr/local/bin:/usr/bin:/bin:/usr/local/sbin:/usr/sbin:/sbin
export PATH
"$@" >"$stop_file.log" 2>&1 &
server=$!
tenths=1200
while [ ! -e "$stop_file" ] && [ "$tenths" -gt 0 ] && kill -0 "$server" 2>/dev/null; do
  sleep 0.1
  tenths=$((tenths - 1))
done
kill "$server" 2>/dev/null
wait "$server" 2>/dev/null
rm -f "$stop_file"
