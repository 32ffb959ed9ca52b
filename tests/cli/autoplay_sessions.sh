#!/usr/bin/env bash
# The executable's autoplay, record and replay: a recorded autoplay replays to the same save files
# byte for byte; a session cut in half or from another version is refused before anything is played;
# the day lines and the report come out.
# Usage: autoplay_sessions.sh BUILD_DIR
set -uo pipefail
game="$1/bin/antfoundry"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
unset DISPLAY WAYLAND_DISPLAY
export HOME="$work/home" XDG_DATA_HOME="$work/xdg" SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

out=$("$game" --headless --autoplay 2 --seed 5 --data-dir "$work/played" --record "$work/s.session" \
  --report "$work/report" 2>"$work/err")
rc=$?
[ $rc -eq 0 ] || fail "--autoplay 2 exited $rc: $(tail -3 "$work/err")"
[ "$(grep -c '^day [0-9]* (DAY [0-9]*): money ' <<<"$out")" -eq 2 ] || fail "expected two day lines, got: $out"
grep -q '^day 2 ' <<<"$out" || fail "no line for shop day 2: $out"
head -1 "$work/report/days.csv" | grep -q '^shop_day,day,money,earnings,' || fail "days.csv has no header"
[ "$(wc -l <"$work/report/days.csv")" -eq 3 ] || fail "days.csv should hold a header and two rows"
grep -q '<svg' "$work/report/report.html" || fail "report.html has no charts"

"$game" --headless --replay "$work/s.session" --data-dir "$work/replayed" >/dev/null 2>"$work/err" ||
  fail "the replay exited $?: $(tail -3 "$work/err")"
diff -r "$work/played/ConfigFolder" "$work/replayed/ConfigFolder" >/dev/null ||
  fail "the replay did not end in the same save files"

# Refused before anything is played: nothing is written into the data folder.
size=$(wc -c <"$work/s.session")
head -c $((size / 2)) "$work/s.session" >"$work/half.session"
sed 's/^\([0-9]*\) down /\1 up /' "$work/s.session" >"$work/edited.session"
for bad in "half|cut off" "edited|damaged"; do
  name=${bad%%|*} expect=${bad#*|}
  msg=$("$game" --headless --replay "$work/$name.session" --data-dir "$work/bad-$name" 2>&1)
  rc=$?
  [ $rc -eq 2 ] || fail "the $name session exited $rc, not 2"
  grep -q "$expect" <<<"$msg" || fail "the $name session said: $msg"
  [ ! -e "$work/bad-$name/ConfigFolder" ] || fail "the $name session still played"
done

# A replay or a recording does not start over a game already in the folder.
"$game" --headless --replay "$work/s.session" --data-dir "$work/played" >/dev/null 2>&1
[ $? -eq 2 ] || fail "a replay over an existing game was not refused"
"$game" --headless --report "$work/r2" >/dev/null 2>&1
[ $? -eq 2 ] || fail "--report without --autoplay was not refused"

[ $failures -eq 0 ] && echo "autoplay sessions: all good"
exit $((failures > 0))
