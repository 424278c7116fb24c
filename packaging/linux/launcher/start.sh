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
check_session() {
  session=$state/session
  exec 8>"$start_lock"
  # Another start's window may take a while under load; a start that waited that long leaves
  # the server alone.
  unrecorded=1
  if flock -w 60 8; then
    if recorded_server_runs; then
      unrecorded=
    elif server=$(prefix_server) && [ -n "$server" ]; then
      printf 'tervix: Wine server %s showed no trainer window: ended\n' "$server" >>"$log"
      wine_run "$prefix" wineserver -k || true
    fi
  fi
  [ -n "$unrecorded" ] || exec 8>&-
}
record_session() {
  [ -n "$unrecorded" ] || return 0
  { prefix_server >"$session.new" && mv -f "$session.new" "$session"; } 2>/dev/null || true
  unrecorded=
  exec 8>&-
}

# The trainer's window is up when the X server lists a window of the class Wine gives it.
# Without xwininfo the window closes as Wine starts the program.
trainer_window_shown() {
  command -v xwininfo >/dev/null 2>&1 || return 0
  xwininfo -root -tree 2>/dev/null | grep -qF '("tervix.exe" '
}

# Ends the launcher: with 0 once the program has closed.
start_trainer() {
  cd "$picture_dir" || exit
  wine_run "$prefix" wineserver -p"$server_keep_seconds" || true
  status=0
  LANG=$wine_locale LC_ALL=$wine_locale wine "$program" >>"$log" 2>&1 </dev/null 8>&- 9>&- & wine_pid=$!
  # While the program runs: once the trainer's window is there, the preparation's window
  # closes, the server is recorded and Wine's files are linked.
  if [ -n "$preparing_dialog" ] || [ -n "$unrecorded" ] || ! prefix_linked; then
    while kill -0 "$wine_pid" 2>/dev/null; do
      if trainer_window_shown; then
        close_preparing
        record_session
        prefix_linked || link_prefix
        break
      fi
      sleep 0.2
    done
  fi
  wait "$wine_pid" || status=$?
  # A program that ended before its window was seen leaves the linking to now.
  prefix_linked || link_prefix
  [ "$status" = 0 ] ||
    fail_with "$exit_wine_failed" "Wine не смог запустить Тервикс (код $status). Сообщения Wine: $log
Если это повторяется, удалите папку $prefix: Тервикс подготовит её заново."
  exit 0
}
