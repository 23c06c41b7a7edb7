#!/bin/sh
# Stands in for the desktop's "open" command in the update test: records what it was given.
printf '%s\n' "$@" > "$TALVERA_TEST_OPEN_RECORD.tmp" && mv "$TALVERA_TEST_OPEN_RECORD.tmp" "$TALVERA_TEST_OPEN_RECORD"
