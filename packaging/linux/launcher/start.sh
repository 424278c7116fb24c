# shellcheck shell=sh disable=SC2034,SC2154 # its variables are set and read across tervix and its parts
# Part of the launcher (sourced by tervix): the trainer's start in the ready prefix, under
# the start lock (fd 8), with the record of the Wine server whose session showed the
# trainer's window; the server is kept for the next starts (server-keep.sh).

# Wine's server begins its session (wineboot) with its first program. A start ended during
# that, by a logout for example, leaves a server on which every later program waits for a
# session that never comes, with no window and no message. The server whose session showed
# the trainer's window is recorded; a start that finds another one running, with no other
# start under way, ends it and starts afresh. A start under way holds the start lock (fd 8)
# until its window is there.
# The prefix's Wine server as "pid start-time", or nothing when none runs.
prefix_server() {
  for comm in $(grep -l '^wineserver' /proc/[0-9]*/comm 2>/dev/null || true); do
    dir=${comm%/comm}
    tr '\0' '\n' 2>/dev/null <"$dir/environ" | grep -qxF "WINEPREFIX=$prefix" || continue
    # The start time tells a server from a later process given the same id.
    echo "${dir#/proc/} $(cut -d' ' -f22 "$dir/stat" 2>/dev/null)"
    return 0
  done
}
# Whether the recorded server runs still: the same process id with the same start time.
# The shell reads it alone, as the start after every earlier one finds it.
recorded_server_runs() {
  read -r recorded_pid recorded_start 2>/dev/null <"$session" || return 1
  read -r name 2>/dev/null <"/proc/$recorded_pid/comm" || return 1
  case $name in wineserver*) ;; *) return 1 ;; esac
  read -r line 2>/dev/null <"/proc/$recorded_pid/stat" || return 1
  # The fields after the name (Wine's server's has no space): the start is the 22nd.
  set -- ${line#*) }
  # One that has ended, but whose parent has not yet collected it, runs no more.
  case $1 in Z | X) return 1 ;; esac
  [ $# -ge 20 ] && shift 19 && [ "$1" = "$recorded_start" ]
}
check_session() {  # the launcher's arguments
  session=$state/session
  opened=$state/opened
  start_args=$*
  exec 8>"$start_lock"
  # Another start's window may take a while under load; a start that waited that long leaves
  # the server alone. A start that waited for one started the same way (a double click)
  # leaves the window to it, once it has opened.
  unrecorded=1
  waited=
  if ! flock -n 8; then
    say "Тервикс уже запускается в другом окне: жду."
    waited=1
  fi
  if [ -z "$waited" ] || flock -w 60 8; then
    if [ -n "$waited" ] && [ "$(cat "$opened" 2>/dev/null)" = "$start_args" ]; then
      say "Тервикс открывается в окне первого запуска."
      exit 0
    fi
    : >"$opened" 2>/dev/null || true
    if recorded_server_runs; then
      unrecorded=
    elif server=$(prefix_server) && [ -n "$server" ]; then
      printf 'tervix: Wine server %s showed no trainer window: ended\n' "$server" >>"$log"
      wine_run "$prefix" wineserver -k || true
    fi
  fi
}
# Once the trainer's window is there: the server recorded, and the start lock left to the
# next start, with what this one was started with.
record_session() {
  printf '%s\n' "$start_args" >"$opened" 2>/dev/null || true
  if [ -n "$unrecorded" ]; then
    { prefix_server >"$session.new" && mv -f "$session.new" "$session"; } 2>/dev/null || true
    unrecorded=
  fi
  exec 8>&-
}

# The trainer's window is up when the X server lists a window of the class Wine gives it
# whose process (_NET_WM_PID, which Wine sets) is this account's in this prefix: on a shared
# display another account's trainer, or this account's in another prefix, is not this
# start's. Without xwininfo and xprop the window counts as shown once Wine starts the program.
trainer_window_shown() {
  command -v xwininfo >/dev/null 2>&1 && command -v xprop >/dev/null 2>&1 || return 0
  for window in $(xwininfo -root -tree 2>/dev/null |
    sed -n '/"Default IME"/d; s/^ *\(0x[0-9a-f]*\) .*("tervix\.exe" .*/\1/p'); do
    pid=$(xprop -id "$window" _NET_WM_PID 2>/dev/null | sed -n 's/^.* = \([0-9][0-9]*\)$/\1/p')
    [ -n "$pid" ] && [ -O "/proc/$pid" ] || continue
    tr '\0' '\n' 2>/dev/null <"/proc/$pid/environ" | grep -qxF "WINEPREFIX=$prefix" && return 0
  done
  return 1
}

# What Wine writes into its log when its session could not begin (its desktop found no
# display driver): a start that failed so is tried once more, on a new server.
session_failed() {  # log offset
  tail -c +"$(($1 + 1))" "$log" 2>/dev/null | grep -qF 'no driver could be loaded'
}

# One run of the program, to its end: window_seen says whether its window was there. Once
# it is, the preparation's window closes, the server is recorded and Wine's files are linked.
run_trainer() {
  log_offset=$(wc -c <"$log" 2>/dev/null || echo 0)
  wine_run "$prefix" wineserver -p"$server_keep_seconds" || true
  status=0
  window_seen=
  LANG=$wine_locale LC_ALL=$wine_locale wine "$program" >>"$log" 2>&1 </dev/null 8>&- 9>&- & wine_pid=$!
  while kill -0 "$wine_pid" 2>/dev/null; do
    if trainer_window_shown; then
      window_seen=1
      close_preparing
      record_session
      prefix_linked || link_prefix
      break
    fi
    sleep 0.2
  done
  wait "$wine_pid" || status=$?
}

# Ends the launcher: with 0 once the program has closed, its window having been there.
start_trainer() {
  cd "$picture_dir" || exit
  run_trainer
  if [ -z "$window_seen" ] && session_failed "$log_offset"; then
    printf 'tervix: Wine began no session (above): tried again on a new server\n' >>"$log"
    wine_run "$prefix" wineserver -k || true
    wine_run "$prefix" wineserver -w || true
    run_trainer
  fi
  # A program that ended before its window was seen leaves the linking to now.
  prefix_linked || link_prefix
  [ "$status" = 0 ] ||
    fail_with "$exit_wine_failed" "Wine не смог запустить Тервикс (код $status). Сообщения Wine: $log
Если это повторяется, удалите папку $prefix: Тервикс подготовит её заново."
  [ -n "$window_seen" ] ||
    fail_with "$exit_no_window" "Wine не показал окно Тервикса. Сообщения Wine: $log
Запустите Тервикс ещё раз; если это повторяется, удалите папку $prefix: Тервикс подготовит её заново."
  shorten_server_keep
  exit 0
}
