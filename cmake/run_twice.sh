#!/bin/sh
# run_twice.sh <test program> [arguments...]: runs two copies of the program
# at the same time; passes only when both pass.
"$@" &
first=$!
"$@"
second=$?
wait "$first"
[ $? -eq 0 ] && [ "$second" -eq 0 ]
